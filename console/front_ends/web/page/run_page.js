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
      saveNote: document.getElementById("save-note"),
      dialog: document.getElementById("report"),
      reportText: document.getElementById("report-text"),
      titleNote: document.getElementById("title-note"),
      touchForm: document.querySelector(".touch-line"),
      pasteStatus: document.getElementById("paste-status"),
      readerSwitch: document.getElementById("reader-mode"),
      storageNote: document.getElementById("storage-note"),
    };
    const win = Senarai.makeWindow(document.querySelector(".console-window"),
      document.querySelector(".dock"));
    const announcer = Senarai.makeAnnouncer(document.getElementById("announcements"));
    const panel = Senarai.makePanel(document.getElementById("list-panel"),
      document.getElementById("toggle-panel"), document.querySelector(".workspace"),
      function (boxes, shown) { if (run) run.showPanel(boxes, shown); });
    const coarse = window.matchMedia("(pointer: coarse)");
    let run = null;
    let phase = "loading";  // running, inactive, report, ended
    let announced = 0;  // the bytes of the run's transcript that the announcer has been given
    let cutAnnounced = false;  // the reader has been told that the transcript keeps no more
    let waiting = false;  // the program waits for a key, as last presented

    // On a touch device the window is closed with its button only: no key is named for it.
    function closeHint() { return coarse.matches ? "tombol ×" : "tombol × atau Esc"; }

    function setPhase(next, indonesian, inEnglish) {
      phase = next;
      win.setState(next);
      parts.status.replaceChildren(indonesian + " / ", Senarai.english(inEnglish));
      parts.again.hidden = !(next === "inactive" || next === "ended" || next === "replay");
      document.body.dataset.phase = next;
      parts.titleNote.textContent = next === "inactive"
        ? "Jendela tidak aktif: program telah selesai. Tutup dengan " + closeHint() + "." : "";
    }

    // Tells the reader what the program wrote since it was last told: its whole lines, and the
    // line it stands on as well when `standing` (it waits for a key there, or has ended).
    function announceOutput(standing) {
      if (!run || !announcer.enabled()) return;
      const news = run.transcriptSince(announced);
      announced = news.end;
      announcer.output(news, standing);
      if (run.transcriptCut() && !cutAnnounced) {
        cutAnnounced = true;
        announcer.say("(Transkrip penuh: keluaran berikutnya tidak dibacakan.)");
      }
    }

    // What changed in a frame and is not the window's: the paste's progress, the announcements.
    let frameWorkDue = false;
    function frameWork() {
      frameWorkDue = false;
      if (!run) return;
      const left = run.pasteLeft();
      parts.pasteStatus.hidden = left === null;
      if (left !== null) parts.pasteStatus.querySelector(".left").textContent = String(left);
      announceOutput(waiting || run.ended() || phase === "inactive");
    }
    function dueThisFrame() {
      if (frameWorkDue) return;
      frameWorkDue = true;
      requestAnimationFrame(frameWork);
    }

    // The keyboard to the window, or on a touch device to the line field, whose focus brings up
    // the device's keyboard when a tap asked for it.
    function giveKeyboard() {
      if (coarse.matches) parts.touchForm.querySelector("input").focus({ preventScroll: true });
      else win.screen.focus({ preventScroll: true });
    }

    function begin() {
      page.record.begin();
      page.live = { lines: [], cursor: { line: 0, column: 0 }, caret: false, picture: null, title: "" };
      win.clear();
      panel.clear();
      win.setTitle("");
      announcer.reset();
      announced = 0;
      cutAnnounced = false;
      parts.saveNote.hidden = true;
      delete document.body.dataset.exitCode;
      setPhase("loading", "Memuat…", "Loading…");
      run = Senarai.startRun(loaded.factory, loaded.module, loaded.location, hooks);
      run.showPanel(panel.boxes(), panel.shown());
      Senarai.currentRun = run;
      giveKeyboard();
    }

    const page = {
      parts: parts,
      win: win,
      panel: panel,
      announcer: announcer,
      run: function () { return run; },
      phase: function () { return phase; },
      closeHint: closeHint,
      setPhase: setPhase,
      dueThisFrame: dueThisFrame,
      giveKeyboard: giveKeyboard,
      begin: begin,
      // The announcer is told the run's output from now on, none of what came before.
      announceFromNow: function () { if (run) announced = run.transcriptSince(Infinity).end; },
      // The run as it stands, drawn again when the timeline comes back to the present.
      live: { lines: [], cursor: { line: 0, column: 0 }, caret: false, picture: null, title: "" },
      // The window's title as the run gives it, shown unless a step of the record is.
      setLiveTitle: function (title) {
        page.live.title = title;
        if (!page.record.stepping()) win.setTitle(title);
      },
    };
    const hooks = Object.assign({
      show: function (title) {
        page.setLiveTitle(title);
        setPhase("running", "Program berjalan.", "The program is running.");
      },
      present: function (lines, changed, cursor, caret) {
        page.live.lines = lines.slice();
        page.live.cursor = cursor;
        page.live.caret = caret;
        if (!page.record.stepping()) win.draw(lines, changed, cursor, caret);
        waiting = caret;
        if (caret && run) page.record.waiting(run.recordSteps());
        dueThisFrame();
      },
      // The lines that led to a change of the list are said before the change.
      picture: function (picture) {
        page.live.picture = picture;
        if (page.record.stepping()) return;
        panel.draw(picture);
        if (!panel.shown()) return;
        announceOutput(false);
        announcer.list(picture);
      },
      record: function (lines, steps, whole) { page.record.take(lines, steps, whole); },
    }, Senarai.runEndHooks(page));
    page.record = Senarai.makeRecordPage(page, loaded);
    return page;
  };
})(window.Senarai = window.Senarai || {});
