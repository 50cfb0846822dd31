// How the page shows each end of a run (run.js's hooks): the inactive window with its exit code,
// the run-time error's report box, the end of the program, and a start that failed.
"use strict";
(function (Senarai) {
  // page: the run's page object (run_page.js).
  Senarai.runEndHooks = function (page) {
    const parts = page.parts;
    return {
      inactive: function (title, exitCode) {
        page.win.setTitle(title);
        page.setPhase("inactive", "Program selesai, kode keluar " + exitCode +
          ". Tutup jendela (" + page.closeHint() + ") atau jalankan lagi.",
          "The program has ended, exit code " + exitCode + ".");
        // Nothing more is fed once the program has ended: the note goes with the run.
        parts.pasteStatus.hidden = true;
        page.dueThisFrame();
      },
      report: function (text, exitCode) {
        page.setPhase("report", "Kesalahan saat berjalan.", "Run-time error.");
        parts.reportText.textContent = text;
        parts.dialog.dataset.exitCode = exitCode;
        parts.dialog.showModal();
        parts.dialog.querySelector("button").focus();
      },
      exit: function (exitCode) {
        page.setPhase("ended", "Program berakhir, kode keluar " + exitCode + ".",
          "The program has ended, exit code " + exitCode + ".");
        page.win.setState("closed");
        document.body.dataset.exitCode = exitCode;
        parts.pasteStatus.hidden = true;
        parts.again.focus();
      },
      failed: function (error) {
        page.setPhase("ended", "Program tidak dapat berjalan.", "The program failed.");
        Senarai.showFailure(error, page.begin);
      },
    };
  };
})(window.Senarai = window.Senarai || {});
