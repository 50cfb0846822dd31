// A program's page: loads the program's module once (loading.js), and runs it in the window as
// often as the user asks (run_page.js, run_end.js, controls.js); a start that failed says why and
// tries again.
"use strict";
(function (Senarai) {
  const program = document.body.dataset.program;

  function start(loaded) {
    const page = Senarai.makeRunPage(loaded);
    Senarai.connectControls(page, program);
    page.panel.start();
    page.begin();
  }

  function boot(again) {
    document.getElementById("status").replaceChildren("Memuat… ", Senarai.english("Loading…"));
    Senarai.loadProgram(program, again).then(start, function (error) {
      document.getElementById("status").replaceChildren("Program tidak dapat dimuat. ",
        Senarai.english("The program could not be loaded."));
      Senarai.showFailure(error, function () { boot(true); });
    });
  }
  boot(false);

  // The worker that keeps the site offline; a browser that blocks the site's storage refuses it,
  // in some at the very look at it, and the page runs without it.
  const single = document.getElementById("program-wasm") !== null;
  try {
    if (!single && "serviceWorker" in navigator && location.protocol.startsWith("http")) {
      navigator.serviceWorker.register("sw.js").catch(function () {});
    }
  } catch (error) {
    // Without the worker, the page needs the network each time.
  }
})(window.Senarai = window.Senarai || {});
