// A program's page: loads the program's module once, and runs it in the window as often as the
// user asks; the status line, the error report box, the close button, run again and the
// transcript.
"use strict";
(function (Senarai) {
  const program = document.body.dataset.program;

  // The program's compiled module, and where the program lives, for its window title.
  function loadProgram() {
    const embedded = document.getElementById("program-wasm");
    if (embedded) {
      const bytes = Uint8Array.from(atob(embedded.textContent.trim()), function (c) {
        return c.charCodeAt(0);
      });
      return WebAssembly.compile(bytes).then(function (module) {
        return { module: module, location: location.href };
      });
    }
    const url = new URL(program + ".wasm", document.baseURI).href;
    const compiled = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch(url))
      : fetch(url).then(function (response) { return response.arrayBuffer(); })
        .then(WebAssembly.compile);
    return compiled.then(function (module) { return { module: module, location: url }; });
  }

  function start(loaded) {
    const win = Senarai.makeWindow(document.querySelector(".console-window"),
      document.querySelector(".controls"));
    const status = document.getElementById("status");
    const again = document.getElementById("run-again");
    const save = document.getElementById("save-transcript");
    const dialog = document.getElementById("report");
    const reportText = document.getElementById("report-text");
    const touchForm = document.querySelector(".touch-line");
    const panel = Senarai.makePanel(document.getElementById("list-panel"),
      document.getElementById("toggle-panel"), document.querySelector(".workspace"),
      function (boxes) { if (run) run.showPanel(boxes); });
    let run = null;
    let phase = "loading";  // running, inactive, report, ended

    function setPhase(next, message) {
      phase = next;
      win.setState(next);
      status.textContent = message;
      again.hidden = !(next === "inactive" || next === "ended");
      document.body.dataset.phase = next;
    }

    const hooks = {
      show: function (title) {
        win.setTitle(title);
        setPhase("running", "Program berjalan. / The program is running.");
      },
      present: function (lines, changed, cursor, caret) {
        win.draw(lines, changed, cursor, caret);
      },
      picture: function (picture) { panel.draw(picture); },
      inactive: function (title, exitCode) {
        win.setTitle(title);
        setPhase("inactive", "Program selesai, kode keluar " + exitCode +
          ". Tutup jendela (× atau Esc) atau jalankan lagi. / The program has ended, exit code " +
          exitCode + ".");
      },
      report: function (text, exitCode) {
        setPhase("report", "Kesalahan saat berjalan. / Run-time error.");
        reportText.textContent = text;
        dialog.dataset.exitCode = exitCode;
        dialog.showModal();
        dialog.querySelector("button").focus();
      },
      exit: function (exitCode) {
        setPhase("ended", "Program berakhir, kode keluar " + exitCode +
          ". / The program has ended, exit code " + exitCode + ".");
        win.setState("closed");
        document.body.dataset.exitCode = exitCode;
        again.focus();
      },
      failed: function (error) {
        setPhase("ended", "Program tidak dapat berjalan: " + error + " / The program failed.");
      },
    };

    function begin() {
      win.clear();
      panel.clear();
      win.setTitle("");
      delete document.body.dataset.exitCode;
      setPhase("loading", "Memuat… / Loading…");
      run = Senarai.startRun(SenaraiProgram, loaded.module, loaded.location, hooks);
      run.showPanel(panel.boxes());
      Senarai.currentRun = run;
      win.screen.focus({ preventScroll: true });
    }

    Senarai.listenForKeys(win.screen, touchForm, function (codes) {
      if (phase === "inactive") {
        // The break keys are off; Esc closes the window, as on a terminal.
        if (codes.includes(27)) run.close();
        return;
      }
      if (phase === "running") run.type(codes);
    });
    win.close.addEventListener("click", function () { if (run) run.close(); });
    // A click gives the window the keyboard; a tap on a touch device goes to the line field, so
    // that the device's keyboard comes up.
    const coarse = window.matchMedia("(pointer: coarse)");
    document.querySelector(".console-window").addEventListener("click", function (event) {
      if (event.target.closest("button") !== null) return;
      if (coarse.matches) touchForm.querySelector("input").focus();
      else win.screen.focus({ preventScroll: true });
    });
    dialog.addEventListener("cancel", function (event) {
      event.preventDefault();  // Esc answers the box, as OK does
      dialog.close();
    });
    dialog.addEventListener("close", function () { run.answer(); });
    again.addEventListener("click", function () {
      if (run && !run.ended()) run.close();
      begin();
    });
    save.addEventListener("click", function () {
      const text = run ? run.transcript() : "";
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
      link.download = program + "-transkrip.txt";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    });
    panel.start();
    begin();
  }

  loadProgram().then(start, function (error) {
    document.getElementById("status").textContent =
      "Program tidak dapat dimuat: " + error + " / The program could not be loaded.";
  });

  const single = document.getElementById("program-wasm") !== null;
  if (!single && "serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }
})(window.Senarai = window.Senarai || {});
