// The module's key ring (page_layout.hpp, by way of layout.js) as the page fills it: typed keys
// wait in the page until the ring has room for them, and the window's closing is marked there.
// A paste's keys go into the ring as it has room, each marked as pasted (layout.pastedKey): the
// program takes a marked key only as it waits for one, never while output runs, so the 64 keys
// that the console keeps typed ahead never drop a pasted one, and a paste is read at the
// program's own pace. While the program sleeps (the page runs only then), the marked keys it has
// not taken can be taken back out of the ring: to stop a paste, at once or at a line's end.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;
  const kEnter = 13;

  // module: the running module, whose memory view HEAPU32 is a new one whenever its memory
  // grows, so it is looked up at each use.
  Senarai.makeKeyFeed = function (module) {
    let ring = 0;  // where the ring lies; 0 until the program has shown its window
    const waiting = [];  // keys that did not fit into the ring yet, from waiting[waitingFrom] on
    let waitingFrom = 0;
    let closed = false;
    let pasted = [];  // pasted keys not in the ring yet, from pasted[pastedFrom] on
    let pastedFrom = 0;

    const word = (at) => (ring + at) >> 2;
    const isPasted = (code) => code !== layout.otherKey && (code & layout.pastedKey) !== 0;
    const unmarked = (code) => (isPasted(code) ? (code & ~layout.pastedKey) >>> 0 : code);

    // The keys in the ring that the program has not taken, oldest first.
    function untaken() {
      const words = module.HEAPU32;
      const taken = words[word(layout.ringTakenAt)];
      const written = words[word(layout.ringWrittenAt)];
      const keys = [];
      for (let at = taken; at !== written; at = (at + 1) >>> 0) {
        keys.push(words[word(layout.ringKeysAt) + (at % layout.ringSize)]);
      }
      return keys;
    }

    // Puts `codes` into the ring from `taken` on, in place of what was there.
    function rewrite(codes) {
      const words = module.HEAPU32;
      let at = words[word(layout.ringTakenAt)];
      for (const code of codes) {
        words[word(layout.ringKeysAt) + (at % layout.ringSize)] = code;
        at = (at + 1) >>> 0;
      }
      words[word(layout.ringWrittenAt)] = at;
    }

    // Moves waiting keys, then pasted ones, into the ring while it has room, and marks the
    // closing.
    function moveWaitingKeysIn() {
      if (ring === 0) return;
      const words = module.HEAPU32;
      let written = words[word(layout.ringWrittenAt)];
      const taken = words[word(layout.ringTakenAt)];
      const keys = word(layout.ringKeysAt);
      const room = () => ((written - taken) >>> 0) < layout.ringSize;
      while (waitingFrom < waiting.length && room()) {
        words[keys + (written % layout.ringSize)] = waiting[waitingFrom++];
        written = (written + 1) >>> 0;
      }
      if (waitingFrom === waiting.length) {
        waiting.length = 0;
        waitingFrom = 0;
      }
      while (waitingFrom === waiting.length && pastedFrom < pasted.length && room()) {
        words[keys + (written % layout.ringSize)] = (pasted[pastedFrom++] | layout.pastedKey) >>> 0;
        written = (written + 1) >>> 0;
      }
      if (pastedFrom === pasted.length) {
        pasted = [];
        pastedFrom = 0;
      }
      words[word(layout.ringWrittenAt)] = written;
      if (closed) words[word(layout.ringClosedAt)] = 1;
    }

    // Takes the pasted keys that the program has not taken back out of the ring, in order.
    function takePastedBack() {
      if (ring === 0) return [];
      const keys = untaken();
      rewrite(keys.filter((code) => !isPasted(code)));
      return keys.filter(isPasted).map(unmarked);
    }

    // Whether the program stands inside a pasted line: the last key it took was pasted, and no
    // line end.
    function amidPastedLine() {
      if (ring === 0) return false;
      const words = module.HEAPU32;
      const taken = words[word(layout.ringTakenAt)];
      const written = words[word(layout.ringWrittenAt)];
      if (taken === 0 || ((written - taken) >>> 0) >= layout.ringSize) return false;
      const last = words[word(layout.ringKeysAt) + ((taken - 1) >>> 0) % layout.ringSize];
      return isPasted(last) && unmarked(last) !== kEnter;
    }

    return {
      attach: function (ringAt) { ring = ringAt; },
      moveWaitingKeysIn: moveWaitingKeysIn,
      // Keys as code points, in the order typed.
      add: function (codes) {
        for (const code of codes) waiting.push(code >>> 0);
        moveWaitingKeysIn();
      },
      close: function () {
        closed = true;
        moveWaitingKeysIn();
      },
      closed: function () { return closed; },
      // Pasted keys, behind those pasted before.
      paste: function (codes) {
        for (const code of codes) pasted.push(code >>> 0);
        moveWaitingKeysIn();
      },
      // Keys typed while a paste is fed follow it, so that they are not read inside its lines.
      pasting: function () {
        return pastedFrom < pasted.length || (ring !== 0 && untaken().some(isPasted));
      },
      // The line ends of the paste that the program has not read yet.
      pastedLinesLeft: function () {
        let lines = 0;
        for (let at = pastedFrom; at < pasted.length; ++at) lines += pasted[at] === kEnter ? 1 : 0;
        if (ring !== 0) {
          for (const code of untaken()) lines += isPasted(code) && unmarked(code) === kEnter ? 1 : 0;
        }
        return lines;
      },
      dropPaste: function () {
        takePastedBack();
        pasted = [];
        pastedFrom = 0;
      },
      // Stops the paste at the end of the line being read, so that no line is cut.
      stopPasteAtLineEnd: function () {
        const amid = amidPastedLine();
        const rest = takePastedBack().concat(pasted.slice(pastedFrom));
        const lineEnd = rest.indexOf(kEnter);
        pasted = amid && lineEnd >= 0 ? rest.slice(0, lineEnd + 1) : [];
        pastedFrom = 0;
        moveWaitingKeysIn();
      },
      // Whether the program, looking into the ring, finds a key there or the window closed.
      programHasKey: function () {
        if (closed) return true;
        if (ring === 0) return false;
        const words = module.HEAPU32;
        return ((words[word(layout.ringWrittenAt)] - words[word(layout.ringTakenAt)]) >>> 0) > 0;
      },
    };
  };
})(window.Senarai = window.Senarai || {});
