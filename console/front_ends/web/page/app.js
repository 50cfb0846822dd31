// A program's page: loads the program's module once, and runs it in the window as often as the
// user asks; the status line, the error report box, the close button, run again, the transcript,
// a paste being fed, what a screen reader hears, and a start that failed with its retry.
"use strict";
(function (Senarai) {
  const program = document.body.dataset.program;
  const kReaderSetting = "senarai-pembaca-layar";

  // The code from `url`, compiled: as it streams in when the host says it is WebAssembly, from
  // its bytes when the host names it otherwise (many static hosts send application/octet-stream).
  function compileFrom(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": HTTP " + response.status);
      const type = (response.headers.get("content-type") || "").split(";")[0].trim();
      if (WebAssembly.compileStreaming && type === "application/wasm") {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  // The program's compiled module, and where the program lives, for its window title: the code's
  // address on a host, the file's name for a file opened from disk (its path would show the
  // user's folders to a room).
  function loadProgram() {
    const embedded = document.getElementById("program-wasm");
    if (embedded) {
      const bytes = Uint8Array.from(atob(embedded.textContent.trim()), function (c) {
        return c.charCodeAt(0);
      });
      const name = decodeURIComponent(location.pathname.split("/").pop() || program + ".html");
      return WebAssembly.compile(bytes).then(function (module) {
        return { module: module, location: name };
      });
    }
    const url = new URL(program + ".wasm", document.baseURI).href;
    return compileFrom(url).then(function (module) { return { module: module, location: url }; });
  }

  function english(text) {
    const span = document.createElement("span");
    span.lang = "en";
    span.textContent = text;
    return span;
  }

  // Says in both languages why the program cannot run, with a button that tries again.
  function showFailure(reason, retry) {
    const box = document.getElementById("failure");
    box.querySelector(".reason").textContent = String(reason && reason.message || reason);
    box.hidden = false;
    const button = box.querySelector("button");
    button.onclick = function () {
      box.hidden = true;
      retry();
    };
    document.body.dataset.phase = "failed";
  }

  function start(loaded) {
    const win = Senarai.makeWindow(document.querySelector(".console-window"),
      document.querySelector(".controls"));
    const status = document.getElementById("status");
    const again = document.getElementById("run-again");
    const save = document.getElementById("save-transcript");
    const dialog = document.getElementById("report");
    const reportText = document.getElementById("report-text");
    const titleNote = document.getElementById("title-note");
    const touchForm = document.querySelector(".touch-line");
    const pasteStatus = document.getElementById("paste-status");
    const readerSwitch = document.getElementById("reader-mode");
    const announcer = Senarai.makeAnnouncer(document.getElementById("announcements"));
    const panel = Senarai.makePanel(document.getElementById("list-panel"),
      document.getElementById("toggle-panel"), document.querySelector(".workspace"),
      function (boxes) { if (run) run.showPanel(boxes); });
    let run = null;
    let phase = "loading";  // running, inactive, report, ended
    let announced = 0;  // the bytes of the run's transcript that the announcer has been given
    let waiting = false;  // the program waits for a key, as last presented

    function setPhase(next, indonesian, inEnglish) {
      phase = next;
      win.setState(next);
      status.replaceChildren(indonesian + " / ", english(inEnglish));
      again.hidden = !(next === "inactive" || next === "ended");
      document.body.dataset.phase = next;
      titleNote.textContent = next === "inactive"
        ? "Jendela tidak aktif: program telah selesai. Tutup dengan tombol × atau Esc." : "";
    }

    // What changed in a frame and is not the window's: the paste's progress, the announcements.
    let frameWorkDue = false;
    function frameWork() {
      frameWorkDue = false;
      if (!run) return;
      const left = run.pasteLeft();
      pasteStatus.hidden = left === null;
      if (left !== null) pasteStatus.querySelector(".left").textContent = String(left);
      if (announcer.enabled()) {
        const news = run.transcriptSince(announced);
        announced = news.end;
        announcer.output(news, waiting);
      }
    }
    function dueThisFrame() {
      if (frameWorkDue) return;
      frameWorkDue = true;
      requestAnimationFrame(frameWork);
    }

    const hooks = {
      show: function (title) {
        win.setTitle(title);
        setPhase("running", "Program berjalan.", "The program is running.");
      },
      present: function (lines, changed, cursor, caret) {
        win.draw(lines, changed, cursor, caret);
        waiting = caret;
        dueThisFrame();
      },
      picture: function (picture) {
        panel.draw(picture);
        announcer.list(picture);
      },
      inactive: function (title, exitCode) {
        win.setTitle(title);
        setPhase("inactive", "Program selesai, kode keluar " + exitCode +
          ". Tutup jendela (× atau Esc) atau jalankan lagi.",
          "The program has ended, exit code " + exitCode + ".");
        // Nothing more is fed once the program has ended: the note goes with the run.
        pasteStatus.hidden = true;
        dueThisFrame();
      },
      report: function (text, exitCode) {
        setPhase("report", "Kesalahan saat berjalan.", "Run-time error.");
        reportText.textContent = text;
        dialog.dataset.exitCode = exitCode;
        dialog.showModal();
        dialog.querySelector("button").focus();
      },
      exit: function (exitCode) {
        setPhase("ended", "Program berakhir, kode keluar " + exitCode + ".",
          "The program has ended, exit code " + exitCode + ".");
        win.setState("closed");
        document.body.dataset.exitCode = exitCode;
        pasteStatus.hidden = true;
        again.focus();
      },
      failed: function (error) {
        setPhase("ended", "Program tidak dapat berjalan.", "The program failed.");
        showFailure(error, begin);
      },
    };

    function begin() {
      win.clear();
      panel.clear();
      win.setTitle("");
      announcer.reset();
      announced = 0;
      delete document.body.dataset.exitCode;
      setPhase("loading", "Memuat…", "Loading…");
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
      if (phase !== "running") return;
      announcer.typed(codes);
      run.type(codes);
    }, function (codes) {
      if (phase === "running") run.paste(codes);
      dueThisFrame();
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
    // A button used with the mouse gives the keyboard back to the window, so that the next key
    // typed reaches the program; one worked from the keyboard keeps it. A click between the
    // buttons (the second of a double click on one that went away) leaves it where it is.
    const backToWindow = function (event) {
      if (event.detail > 0 && phase !== "ended") win.screen.focus({ preventScroll: true });
    };
    for (const button of document.querySelectorAll(".controls button")) {
      button.addEventListener("click", backToWindow);
    }
    document.querySelector(".controls").addEventListener("mousedown", function (event) {
      if (event.target.closest("button, input, label, a") === null && event.detail > 1) {
        event.preventDefault();
      }
    });
    pasteStatus.querySelector("button").addEventListener("click", function () {
      if (run) run.stopPaste();
      dueThisFrame();
    });
    readerSwitch.checked = localStorage.getItem(kReaderSetting) !== "off";
    announcer.enable(readerSwitch.checked);
    readerSwitch.addEventListener("change", function () {
      announcer.enable(readerSwitch.checked);
      localStorage.setItem(kReaderSetting, readerSwitch.checked ? "on" : "off");
      if (run) announced = run.transcriptSince(Infinity).end;  // from now on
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

  function boot() {
    document.getElementById("status").replaceChildren("Memuat… ", english("Loading…"));
    loadProgram().then(start, function (error) {
      document.getElementById("status").replaceChildren("Program tidak dapat dimuat. ",
        english("The program could not be loaded."));
      showFailure(error, boot);
    });
  }
  boot();

  const single = document.getElementById("program-wasm") !== null;
  if (!single && "serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }
})(window.Senarai = window.Senarai || {});
