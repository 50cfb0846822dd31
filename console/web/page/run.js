// One run of a program module: starts it, answers its calls into the page, and tells the page
// what it draws, how it ends and what the run cost. Knows nothing of the page's elements. The
// module's memory (memory.js), the key ring (key_ring.js), the side picture's text (picture.js)
// and the program's sleeps (sleeps.js) are jobs of their own.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;

  // hooks: show(title), present(lines, changed, cursor, caret), picture(picture),
  // inactive(title, exitCode), report(text, exitCode), exit(exitCode), failed(error).
  Senarai.startRun = function (factory, wasmModule, location, hooks) {
    let view = null;  // the module's view of the window (memory.js), once the program shows it
    let transcriptAt = 0;  // the transcript's first block, as the last presentation told it
    let panelBoxes = 0;  // the boxes the page's list panel has room for; 0 while it is hidden
    let ended = false;
    // What the run cost the page: its calls into the page, of which presents, turns (once a
    // frame while output runs) and key waits; and the pieces of output (and clears) that the
    // console told the module's front end, each one or more output operations along a line.
    const stats = { calls: 0, presents: 0, turns: 0, keyWaits: 0, pieces: 0, pictures: 0 };
    function counted(call) {
      return function () {
        stats.calls += 1;
        return call.apply(null, arguments);
      };
    }

    function fail(error) {
      ended = true;
      hooks.failed(error);
    }

    const Module = {
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasmModule, imports).then(function (instance) {
          receive(instance, wasmModule);
        }, hooks.failed);
        return {};
      },
      onExit: function (code) { finish(code); },
      onAbort: fail,
      page: {
        show: counted(show),
        present: counted(present),
        endInactive: counted(function (title, length, exitCode) {
          hooks.inactive(view.decode(title, length), exitCode);
        }),
        endReport: counted(function (text, exitCode) { hooks.report(text, exitCode); }),
        sleep: counted(function (what, wakeUp) { sleeps.sleep(what, wakeUp); }),
        location: counted(function () { return location; }),
        now: counted(function () { return performance.now(); }),
      },
    };
    // The factory makes the object it is given the module itself, with its memory views on it.
    const keys = Senarai.makeKeyFeed(Module);
    const sleeps = Senarai.makeSleeps(keys, stats, fail);

    function show(title, titleLength, viewAt, ringAt) {
      view = Senarai.makeViewReader(Module, viewAt);
      keys.attach(ringAt);
      view.setPanelBoxes(panelBoxes);
      hooks.show(view.decode(title, titleLength));
    }

    function present(caret, line, column, transcript, pieces, picture) {
      if (picture !== null) {
        stats.pictures += 1;
        hooks.picture(Senarai.parsePicture(picture));
      }
      transcriptAt = transcript;
      stats.presents += 1;
      stats.pieces = pieces;
      const screen = view.readLines();
      hooks.present(screen.lines, screen.changed, { line: line, column: column }, caret);
    }

    function finish(code) {
      if (ended) return;
      ended = true;
      hooks.exit(code);
    }

    factory(Module).catch(hooks.failed);

    return {
      stats: stats,
      // Keys as code points (Enter 13, Backspace 8, Ctrl+C 3), in the order typed.
      type: function (keyCodes) {
        if (ended || keys.closed()) return;
        keys.add(keyCodes);
        if (keys.programHasKey()) sleeps.wake(layout.waitKey);
      },
      close: function () {
        if (ended || keys.closed()) return;
        keys.close();
        sleeps.wake(layout.waitKey);
      },
      answer: function () { sleeps.wake(layout.waitAnswer); },
      // The list panel shows `boxes` boxes from now on, or is hidden (0). A wait for a key wakes
      // to hand the page the picture it now shows.
      showPanel: function (boxes) {
        panelBoxes = boxes;
        if (view === null || ended) return;
        view.setPanelBoxes(boxes);
        if (boxes > 0) sleeps.wake(layout.waitKey);
      },
      ended: function () { return ended; },
      // The run's text so far, as plain text: form feeds for cleared windows, \n line ends.
      transcript: function () { return view === null ? "" : view.transcriptText(transcriptAt); },
    };
  };
})(window.Senarai = window.Senarai || {});
