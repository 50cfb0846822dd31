// One run of a program module: starts it, answers its calls into the page, and tells the page
// what it draws, how it ends and what the run cost. Knows nothing of the page's elements. The
// module's memory (memory.js), the key ring (key_ring.js), the side picture's text (picture.js)
// and the program's sleeps (sleeps.js) are jobs of their own.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;
  const kRecentBytes = 16384;

  // hooks: show(title), present(lines, changed, cursor, caret), picture(picture),
  // inactive(title, exitCode), report(text, exitCode), exit(exitCode), failed(error).
  Senarai.startRun = function (factory, wasmModule, location, hooks) {
    let view = null;  // the module's view of the window (memory.js), once the program shows it
    let transcriptAt = 0;  // the transcript's first block, as the last presentation told it
    let panel = { boxes: 0, shown: false };  // the page's list panel: the boxes it has room for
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
      if (ended) return;
      end();
      hooks.failed(error);
    }

    // Leaves nothing of the run that could hold it: the sleeps' channel, the paste.
    function end() {
      ended = true;
      keys.dropPaste();
      sleeps.close();
    }

    const Module = {
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasmModule, imports).then(function (instance) {
          receive(instance, wasmModule);
        }, fail);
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
      view.setPanel(panel.boxes, panel.shown);
      hooks.show(view.decode(title, titleLength));
    }

    function present(caret, line, column, transcript, pieces, picture) {
      transcriptAt = transcript;  // before the picture, which the output that changed it precedes
      if (picture !== null) {
        stats.pictures += 1;
        hooks.picture(Senarai.parsePicture(picture));
      }
      stats.presents += 1;
      stats.pieces = pieces;
      const screen = view.readLines();
      hooks.present(screen.lines, screen.changed, { line: line, column: column }, caret);
    }

    function finish(code) {
      if (ended) return;
      end();
      hooks.exit(code);
    }

    factory(Module).catch(fail);

    return {
      stats: stats,
      // Keys as code points (Enter 13, Backspace 8, Ctrl+C 3), in the order typed. The break
      // stops a paste; other keys typed while a paste is fed follow it.
      type: function (keyCodes) {
        if (ended || keys.closed()) return;
        if (keyCodes.includes(Senarai.breakCode)) keys.dropPaste();
        if (keys.pasting()) keys.paste(keyCodes);
        else keys.add(keyCodes);
        if (keys.programHasKey()) sleeps.wake(layout.waitKey);
      },
      // Pasted text as code points: read by the program as it waits for keys, all of it.
      paste: function (keyCodes) {
        if (ended || keys.closed()) return;
        keys.paste(keyCodes);
        sleeps.wake(layout.waitKey);
      },
      // The lines of a paste still to be fed, or null when none is fed.
      pasteLeft: function () { return keys.pasting() ? keys.pastedLinesLeft() : null; },
      // Stops a paste once the line being fed is complete.
      stopPaste: function () { keys.stopPasteAtLineEnd(); },
      close: function () {
        if (ended || keys.closed()) return;
        keys.close();
        sleeps.wake(layout.waitKey);
      },
      answer: function () { sleeps.wake(layout.waitAnswer); },
      // The list panel has room for `boxes` boxes, and shows from now on or is hidden. A wait
      // for a key wakes to hand the page the picture it now shows. Hidden, it is handed the
      // picture only at the run's end.
      showPanel: function (boxes, shown) {
        panel = { boxes: boxes, shown: shown };
        if (view === null || ended) return;
        view.setPanel(boxes, shown);
        if (shown) sleeps.wake(layout.waitKey);
      },
      ended: function () { return ended; },
      // The module's memory in bytes, which the transcript's bound keeps bounded.
      memoryBytes: function () { return Module.HEAPU8 ? Module.HEAPU8.length : 0; },
      // The run's text so far, as plain text: form feeds for cleared windows, \n line ends.
      transcript: function () { return view === null ? "" : view.transcriptText(transcriptAt); },
      // The same in pieces, for a text longer than a string holds.
      transcriptPieces: function () {
        return view === null ? [] : view.transcriptPieces(transcriptAt);
      },
      // Whether the transcript has stopped at its bound (layout.transcriptBytesKept).
      transcriptCut: function () { return view !== null && view.transcriptCut(); },
      // The run's text from its byte `from` on, but no more than its last `kRecentBytes`, which
      // is all that a reader is told of a long output: {text, end}, end the bytes so far, and
      // skipped whether some text before `text` was left out.
      transcriptSince: function (from) {
        if (view === null) return { text: "", end: 0, skipped: false };
        const end = view.transcriptLength(transcriptAt);
        const start = Math.max(Math.min(from, end), end - kRecentBytes);
        return { text: view.transcriptText(transcriptAt, start), end: end, skipped: start > from };
      },
    };
  };
})(window.Senarai = window.Senarai || {});
