// The page's side of a program's runs, one at a time: the window, the list panel, the status
// line and what a screen reader hears, as the run tells them (run.js's hooks); a new run each
// time `begin` is called. The ends of a run are in run_end.js, the buttons in controls.js.
"use strict";
(function (Senarai) {
  // loaded: the program's module and location (loading.js).
  Senarai.makeRunPage = function (loaded) {
    const parts = {
      status: document.getElementById("status"),
      again: document.getElementById("run-again"),
      save: document.getElementById("save-transcript"),
      dialog: document.getElementById("report"),
      reportText: document.getElementById("report-text"),
      titleNote: document.getElementById("title-note"),
      touchForm: document.querySelector(".touch-line"),
      pasteStatus: document.getElementById("paste-status"),
      readerSwitch: document.getElementById("reader-mode"),
    };
    const win = Senarai.makeWindow(document.querySelector(".console-window"),
      document.querySelector(".controls"));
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
      parts.status.replaceChildren(indonesian + " / ", Senarai.english(inEnglish));
      parts.again.hidden = !(next === "inactive" || next === "ended");
      document.body.dataset.phase = next;
      parts.titleNote.textContent = next === "inactive"
        ? "Jendela tidak aktif: program telah selesai. Tutup dengan tombol × atau Esc." : "";
    }

    // What changed in a frame and is not the window's: the paste's progress, the announcements.
    let frameWorkDue = false;
    function frameWork() {
      frameWorkDue = false;
      if (!run) return;
      const left = run.pasteLeft();
      parts.pasteStatus.hidden = left === null;
      if (left !== null) parts.pasteStatus.querySelector(".left").textContent = String(left);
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

    const page = {
      parts: parts,
      win: win,
      panel: panel,
      announcer: announcer,
      run: function () { return run; },
      phase: function () { return phase; },
      setPhase: setPhase,
      dueThisFrame: dueThisFrame,
      begin: begin,
      // The announcer is told the run's output from now on, none of what came before.
      announceFromNow: function () { if (run) announced = run.transcriptSince(Infinity).end; },
    };
    const hooks = Object.assign({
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
    }, Senarai.runEndHooks(page));
    return page;
  };
})(window.Senarai = window.Senarai || {});
