// The page's side of the run's record: the timeline (timeline.js) over the record's steps as the
// player (player.js) makes them again; it shows once the run has ended, and while the run waits
// for a line from the first step back (← or Home at the window), so that a run nobody steps back
// through looks and tabs as it did. Each step is drawn in the window and the list panel with its
// title, its words read out; the record of the page's own run, as the module hands its lines
// on (when a step is to be shown, and at its end), or a file opened by its button or dropped on the
// page; #langkah=N in the address opens step N; and saving the record, as its file or as an
// asciicast.
"use strict";
(function (Senarai) {
  const kAllLines = [...Array(Senarai.pageLayout.screenLines).keys()];

  // page: the run's page object (run_page.js); loaded: the program's module (loading.js).
  Senarai.makeRecordPage = function (page, loaded) {
    const program = document.body.dataset.program;
    const element = document.getElementById("timeline");
    const saveButtons = document.querySelectorAll("[data-save-record]");
    const openInput = document.getElementById("open-record");
    let player = null;
    let playerReady = null;
    let source = "run";  // whose record the timeline steps through: the page's run, or a file
    let fileName = "";
    let askedStep = stepInAddress();
    let inputs = [];  // the steps at which a line was taken, of those the player has
    let liveSteps = 0;  // the steps of the page's own run so far, as the module last told
    let fetched = null;  // what to do once the lines asked for have come
    const timeline = Senarai.makeTimeline(element, showStep, showPresent, fetchThen);

    // Every step of the page's own run is the player's once the module hands on the lines it has
    // not yet; they are asked for only when a step is to be shown, so that a run nobody steps
    // through hands on nothing until its end.
    function fetchThen(then) {
      const run = page.run();
      if (source === "file" || player !== null && player.steps() >= liveSteps || !run || run.ended()) {
        if (player !== null) then();
        // The player is still loading (player.js, NAME_player): the move waits for it, behind the
        // lines already on their way to it.
        else if (playerReady !== null) playerReady.then(then, function () {});
        return;
      }
      fetched = then;
      run.wantRecord();
    }

    function stepInAddress() {
      const asked = /(?:^#|&)langkah=(\d+)/.exec(location.hash);
      return asked ? Number(asked[1]) - 1 : null;
    }

    function withPlayer(work) {
      if (playerReady === null) {
        playerReady = Senarai.loadPlayer(program, loaded).then(function (code) {
          return Senarai.makePlayer(code.factory, code.module);
        }).then(function (made) {
          player = made;
        }, function (error) {
          // The next step back tries again.
          playerReady = null;
          throw error;
        });
      }
      return playerReady.then(function () { return work(player); });
    }

    function setAddress(step) {
      const base = location.pathname + location.search;
      history.replaceState(null, "", step === null ? base : base + "#langkah=" + (step + 1));
    }

    function drawStep(step) {
      const made = player.step(step, page.panel.boxes());
      page.win.draw(made.lines, kAllLines, made.cursor, false);
      if (made.picture) page.panel.draw(made.picture);
      timeline.describe(step, made.text);
      return made;
    }

    function showStep(step) {
      const made = drawStep(step);
      const name = source === "file" ? fileName : program;
      page.win.setTitle(`(Langkah ${step + 1}/${timeline.steps()}: ${made.text}) ${name}`);
      page.announcer.say(`Langkah ${step + 1} dari ${timeline.steps()}: ${made.text}`);
      setAddress(step);
      // On a laptop's screen the window fills the view and the timeline under it would stay
      // behind the dock: a step brings it into view (its scroll margin keeps it above the dock).
      element.scrollIntoView({ block: "nearest" });
    }

    // The run as it stands, or a file's last step.
    function showPresent() {
      if (source === "file") {
        showStep(timeline.steps() - 1);
        return;
      }
      const live = page.live;
      page.win.draw(live.lines, kAllLines, live.cursor, live.caret);
      if (live.picture) page.panel.draw(live.picture);
      page.win.setTitle(live.title);
      const last = timeline.steps() - 1;
      timeline.describe(last, "saat ini / now");
      page.announcer.say(`Langkah ${last + 1} dari ${timeline.steps()}: saat ini`);
      setAddress(null);
    }

    // The steps the player has; the one the address asks for once the record is whole.
    function showSteps(made, whole) {
      inputs = made.inputs();
      liveSteps = Math.max(liveSteps, made.steps());
      timeline.setSteps(made.steps(), inputs, whole || source === "file");
      for (const button of saveButtons) button.hidden = made.steps() === 0;
      if (!timeline.stepping() && made.steps() > 0) {
        timeline.describe(made.steps() - 1, source === "file" ? "langkah terakhir / the last step"
          : "saat ini / now");
      }
      if (whole && askedStep !== null && made.steps() > 0) {
        const step = askedStep;
        askedStep = null;
        timeline.go(step);
      }
    }

    function open(file) {
      file.text().then(function (text) {
        const run = page.run();
        if (run && !run.ended()) run.close();
        source = "file";
        fileName = file.name;
        timeline.clear();
        page.win.clear();
        page.panel.clear();
        return withPlayer(function (made) {
          made.open();
          if (!made.add(text) || made.steps() === 0) {
            page.setPhase("ended", "Berkas ini bukan riwayat yang dapat dibuka.",
              "This file is no record that can be opened.");
            return;
          }
          page.setPhase("replay", `Riwayat ${file.name} dibuka: ${made.steps()} langkah.`,
            "A saved run is open.");
          if (askedStep === null) askedStep = 0;
          showSteps(made, true);
        });
      });
    }

    function save(asciicast) {
      if (player === null) return;
      const text = player.file(asciicast);
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], {
        type: asciicast ? "application/x-asciicast" : "application/jsonl" }));
      link.download = program + (asciicast ? "-riwayat.cast" : "-riwayat.jsonl");
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }

    for (const button of saveButtons) {
      button.addEventListener("click", function () { save(button.dataset.saveRecord === "cast"); });
    }
    openInput.addEventListener("change", function () {
      if (openInput.files.length > 0) open(openInput.files[0]);
      openInput.value = "";
    });
    document.addEventListener("dragover", function (event) {
      if (event.dataTransfer && [...event.dataTransfer.types].includes("Files")) event.preventDefault();
    });
    document.addEventListener("drop", function (event) {
      if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
      event.preventDefault();
      open(event.dataTransfer.files[0]);
    });
    // The timeline's own keys, where the slider does not take them itself.
    element.addEventListener("keydown", function (event) {
      if (event.target.matches("input[type=range]") && !["[", "]", "Escape"].includes(event.key)) return;
      if (timeline.key(event, false)) event.preventDefault();
    });

    return {
      // A new run of the page's own: its record starts again.
      begin: function () {
        source = "run";
        inputs = [];
        liveSteps = 0;
        fetched = null;
        timeline.clear();
        for (const button of saveButtons) button.hidden = true;
        if (player !== null) player.open();
      },
      // More of the run's record's lines from the module: `whole` once the run has ended.
      take: function (lines, steps, whole) {
        if (source !== "run") return;
        withPlayer(function (made) {
          if (made.add(lines)) showSteps(made, whole);
          const then = fetched;
          fetched = null;
          if (then) then();
        });
      },
      // The run waits with `steps` steps so far: the timeline reaches them, their lines asked
      // for once one is to be shown.
      waiting: function (steps) {
        if (source !== "run") return;
        liveSteps = steps;
        if (!timeline.stepping()) timeline.setSteps(steps, inputs, false);
      },
      // The run has ended: its record's lines are wanted, whole.
      ended: function () {
        const run = page.run();
        if (source !== "run" || !run) return;
        // Once the program sleeps: the call that tells the page of the end comes before it.
        queueMicrotask(function () { run.wantRecord(); });
      },
      stepping: function () { return timeline.stepping(); },
      present: function () { timeline.present(); },
      // A key at the window: true when the timeline took it. `typing`: the program takes typed
      // characters now.
      key: function (event, typing) { return timeline.key(event, typing); },
    };
  };
})(window.Senarai = window.Senarai || {});
