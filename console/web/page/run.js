// One run of a program module: starts it, answers its calls into the page, feeds it keys, and
// tells the page what it draws and how it ends. Knows nothing of the page's elements.
"use strict";
(function (Senarai) {
  // The layout of the module's view (page_link.hpp): 256 glyphs of 4 bytes, then 25 lines of 80.
  const kColumns = 80;
  const kLines = 25;
  const kLinesOffset = 256 * 4;
  const kPanelBoxesOffset = kLinesOffset + kColumns * kLines;
  // The key ring: written, taken, closed, then the keys, each 4 bytes.
  const kRingSize = 4096;
  const kKeysOffset = 12;
  const kWaitKey = 0;
  const kWaitFrame = 1;
  const kWaitAnswer = 2;

  function isExit(error) {
    return error === "unwind" || (error !== null && typeof error === "object" &&
      error.name === "ExitStatus");
  }

  // A way to hand the page its turn and come back at once after it: a message is a task of its
  // own, with rendering and input between tasks, and no timer's minimum delay.
  function makeTurnTaker() {
    const channel = new MessageChannel();
    let pending = null;
    channel.port1.onmessage = function () {
      const next = pending;
      pending = null;
      if (next) next();
    };
    return function (callback) {
      pending = callback;
      channel.port2.postMessage(0);
    };
  }

  // The side picture's text (page_picture.hpp: a record a line, fields apart by tabs) as an
  // object: title, head, before, after ({count, caption}), boxes and loose ({mark, label,
  // note}; loose may be null), end, figures ({caption, value}).
  function parsePicture(text) {
    const picture = { boxes: [], loose: null, figures: [] };
    const box = (f) => ({ mark: f[1], label: f[2], note: f[3] });
    for (const line of text.split("\n")) {
      const f = line.split("\t");
      if (f[0] === "title" || f[0] === "head" || f[0] === "end") picture[f[0]] = f[1];
      else if (f[0] === "before" || f[0] === "after") {
        picture[f[0]] = { count: Number(f[1]), caption: f[2] };
      } else if (f[0] === "box") picture.boxes.push(box(f));
      else if (f[0] === "loose") picture.loose = box(f);
      else if (f[0] === "figure") picture.figures.push({ caption: f[1], value: Number(f[2]) });
    }
    return picture;
  }

  // hooks: show(title), present(lines, changed, cursor, caret), picture(picture),
  // inactive(title, exitCode), report(text, exitCode), exit(exitCode), failed(error).
  Senarai.startRun = function (factory, wasmModule, location, hooks) {
    let view = 0;
    let ring = 0;
    let glyphs = null;  // the character of every cell byte, from the module
    let codes = null;   // the same as UTF-16 code units, for long texts
    let transcriptAt = 0;
    let panelBoxes = 0;  // the boxes the page's list panel has room for; 0 while it is hidden
    const shownBytes = new Uint8Array(kColumns * kLines).fill(32);
    const lines = new Array(kLines).fill(" ".repeat(kColumns));
    const waiting = [];  // keys that did not fit into the ring yet, from waiting[waitingFrom] on
    let waitingFrom = 0;
    let sleeping = null; // {what, wakeUp} while the program sleeps
    let closed = false;
    let ended = false;
    const takeTurn = makeTurnTaker();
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

    const Module = {
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasmModule, imports).then(function (instance) {
          receive(instance, wasmModule);
        }, hooks.failed);
        return {};
      },
      onExit: function (code) { finish(code); },
      onAbort: function (what) { ended = true; hooks.failed(what); },
      page: {
        show: counted(show),
        present: counted(present),
        endInactive: counted(function (title, length, exitCode) {
          hooks.inactive(decode(title, length), exitCode);
        }),
        endReport: counted(function (text, exitCode) { hooks.report(text, exitCode); }),
        sleep: counted(sleep),
        location: counted(function () { return location; }),
        now: counted(function () { return performance.now(); }),
      },
    };

    // The factory makes the object it is given the module itself, with its memory views on it.
    const memory = Module;
    function heap8() { return memory.HEAPU8; }

    function decode(at, length) {
      const bytes = heap8();
      let text = "";
      for (let i = 0; i < length; ++i) text += glyphs[bytes[at + i]];
      return text;
    }

    function show(title, titleLength, viewAt, ringAt) {
      view = viewAt;
      ring = ringAt;
      memory.HEAPU32[(view + kPanelBoxesOffset) >> 2] = panelBoxes;
      const table = memory.HEAPU32;
      glyphs = new Array(256);
      codes = new Uint16Array(256);
      for (let byte = 0; byte < 256; ++byte) {
        const codePoint = table[(view >> 2) + byte];
        glyphs[byte] = String.fromCodePoint(codePoint);
        codes[byte] = codePoint;  // every glyph of the set lies in the first plane
      }
      hooks.show(decode(title, titleLength));
    }

    function present(caret, line, column, transcript, pieces, picture) {
      if (picture !== null) {
        stats.pictures += 1;
        hooks.picture(parsePicture(picture));
      }
      transcriptAt = transcript;
      stats.presents += 1;
      stats.pieces = pieces;
      const bytes = heap8();
      const changed = [];
      for (let number = 0; number < kLines; ++number) {
        const start = view + kLinesOffset + number * kColumns;
        let same = true;
        for (let i = 0; i < kColumns; ++i) {
          if (bytes[start + i] !== shownBytes[number * kColumns + i]) { same = false; break; }
        }
        if (same) continue;
        shownBytes.set(bytes.subarray(start, start + kColumns), number * kColumns);
        lines[number] = decode(start, kColumns);
        changed.push(number);
      }
      hooks.present(lines, changed, { line: line, column: column }, caret);
    }

    function ringWritten() { return memory.HEAPU32[ring >> 2]; }
    function ringTaken() { return memory.HEAPU32[(ring >> 2) + 1]; }

    // Moves waiting keys into the ring while it has room.
    function pump() {
      if (ring === 0) return;
      const words = memory.HEAPU32;
      let written = ringWritten();
      const taken = ringTaken();
      while (waitingFrom < waiting.length && ((written - taken) >>> 0) < kRingSize) {
        words[(ring + kKeysOffset >> 2) + (written % kRingSize)] = waiting[waitingFrom++];
        written = (written + 1) >>> 0;
      }
      if (waitingFrom === waiting.length) {
        waiting.length = 0;
        waitingFrom = 0;
      }
      words[ring >> 2] = written;
      if (closed) words[(ring >> 2) + 2] = 1;
    }

    function keysReady() {
      return closed || ((ringWritten() - ringTaken()) >>> 0) > 0;
    }

    function resume(wakeUp) {
      try {
        wakeUp();
      } catch (error) {
        if (!isExit(error)) { ended = true; hooks.failed(error); }
      }
    }

    function sleep(what, wakeUp) {
      pump();
      if (what === kWaitFrame) {
        stats.turns += 1;
        takeTurn(function () { pump(); resume(wakeUp); });
        return;
      }
      if (what === kWaitKey) {
        stats.keyWaits += 1;
        if (keysReady()) { wakeUp(); return; }
      }
      sleeping = { what: what, wakeUp: wakeUp };
    }

    function wake(what) {
      if (sleeping === null || sleeping.what !== what) return;
      const wakeUp = sleeping.wakeUp;
      sleeping = null;
      resume(wakeUp);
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
        if (ended || closed) return;
        for (const code of keyCodes) waiting.push(code >>> 0);
        pump();
        if (keysReady()) wake(kWaitKey);
      },
      close: function () {
        if (ended || closed) return;
        closed = true;
        pump();
        wake(kWaitKey);
      },
      answer: function () { wake(kWaitAnswer); },
      // The list panel shows `boxes` boxes from now on, or is hidden (0). A wait for a key wakes
      // to hand the page the picture it now shows.
      showPanel: function (boxes) {
        panelBoxes = boxes;
        if (view === 0 || ended) return;
        memory.HEAPU32[(view + kPanelBoxesOffset) >> 2] = boxes;
        if (boxes > 0 && sleeping !== null && sleeping.what === kWaitKey) wake(kWaitKey);
      },
      ended: function () { return ended; },
      // The run's text so far, as plain text: form feeds for cleared windows, \n line ends. It
      // lies in a chain of blocks: the next block's address, the bytes used, then the bytes.
      transcript: function () {
        const pieces = [];
        const kPiece = 8192;
        const units = new Uint16Array(kPiece);
        const words = memory.HEAPU32;
        const bytes = heap8();
        for (let block = transcriptAt; block !== 0; block = words[block >> 2]) {
          const start = block + 8;
          const end = start + words[(block >> 2) + 1];
          for (let at = start; at < end; at += kPiece) {
            const stop = Math.min(end, at + kPiece);
            for (let i = at; i < stop; ++i) {
              const byte = bytes[i];
              units[i - at] = byte === 10 || byte === 12 ? byte : codes[byte];
            }
            pieces.push(String.fromCharCode.apply(null, units.subarray(0, stop - at)));
          }
        }
        return pieces.join("");
      },
    };
  };
})(window.Senarai = window.Senarai || {});
