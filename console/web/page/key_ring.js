// The module's key ring (page_layout.hpp, by way of layout.js) as the page fills it: typed keys
// wait in the page until the ring has room for them, and the window's closing is marked there.
// Pasted keys wait in the page until the program waits for a key with the ring empty, and go in
// one at a time: the program never finds them while output runs, so the 64 keys that the
// console keeps typed ahead never drop a pasted one.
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
    let pasted = [];  // pasted keys not yet fed, from pasted[pastedFrom] on
    let pastedFrom = 0;
    let pastedLines = 0;  // line ends among them
    let amidLine = false;  // the last pasted key fed was not a line end

    function dropPasteStorage() {
      pasted = [];
      pastedFrom = 0;
    }

    const word = (at) => (ring + at) >> 2;
    const inRing = (words) =>
      (words[word(layout.ringWrittenAt)] - words[word(layout.ringTakenAt)]) >>> 0;

    // Moves waiting keys into the ring while it has room, and marks the closing.
    function moveWaitingKeysIn() {
      if (ring === 0) return;
      const words = module.HEAPU32;
      let written = words[word(layout.ringWrittenAt)];
      const taken = words[word(layout.ringTakenAt)];
      const keys = word(layout.ringKeysAt);
      while (waitingFrom < waiting.length && ((written - taken) >>> 0) < layout.ringSize) {
        words[keys + (written % layout.ringSize)] = waiting[waitingFrom++];
        written = (written + 1) >>> 0;
      }
      if (waitingFrom === waiting.length) {
        waiting.length = 0;
        waitingFrom = 0;
      }
      words[word(layout.ringWrittenAt)] = written;
      if (closed) words[word(layout.ringClosedAt)] = 1;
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
        for (const code of codes) {
          pasted.push(code >>> 0);
          if (code === kEnter) pastedLines += 1;
        }
      },
      // Keys typed while a paste is fed follow it, so that they are not read inside its lines.
      pasting: function () { return pastedFrom < pasted.length; },
      pastedLinesLeft: function () { return pastedLines; },
      dropPaste: function () {
        dropPasteStorage();
        pastedLines = 0;
      },
      // Stops the paste at the end of the line being fed, so that no line is cut.
      stopPasteAtLineEnd: function () {
        const lineEnd = amidLine ? pasted.indexOf(kEnter, pastedFrom) : pastedFrom - 1;
        if (lineEnd < 0) return;
        pasted.length = lineEnd + 1;
        pastedLines = amidLine ? 1 : 0;
        if (pastedFrom === pasted.length) dropPasteStorage();
      },
      // Puts the next pasted key into the ring when the program would find it empty; false when
      // there is none or the ring has keys.
      feedPastedKey: function () {
        if (ring === 0 || closed || pastedFrom === pasted.length) return false;
        moveWaitingKeysIn();
        if (inRing(module.HEAPU32) > 0) return false;
        const code = pasted[pastedFrom++];
        if (code === kEnter) pastedLines -= 1;
        amidLine = code !== kEnter;
        if (pastedFrom === pasted.length) dropPasteStorage();
        waiting.push(code);
        moveWaitingKeysIn();
        return true;
      },
      // Whether the program, looking into the ring, finds a key there or the window closed.
      programHasKey: function () {
        return closed || (ring !== 0 && inRing(module.HEAPU32) > 0);
      },
    };
  };
})(window.Senarai = window.Senarai || {});
