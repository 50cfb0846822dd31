// The module's memory as the page reads it (page_layout.hpp, by way of layout.js): the view of
// the window with its table of glyphs, the screen's lines that changed, texts in the console's
// character set, the list panel's room, and the run's transcript from its chain of blocks.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;
  const kColumns = layout.screenColumns;
  const kLines = layout.screenLines;
  const kTranscriptPiece = 8192;  // code units made into a string at a time

  // module: the running module, whose memory views (HEAPU8, HEAPU32) are new ones whenever its
  // memory grows, so they are looked up at each use; viewAt: where its view of the window lies.
  Senarai.makeViewReader = function (module, viewAt) {
    // The character of every cell byte, as a UTF-16 code unit: every glyph of the set lies in
    // the first plane.
    const codes = new Uint16Array(layout.glyphCount);
    const table = module.HEAPU32;
    for (let byte = 0; byte < layout.glyphCount; ++byte) {
      codes[byte] = table[((viewAt + layout.viewGlyphsAt) >> 2) + byte];
    }
    // The transcript's bytes as text: cell bytes as their glyphs, its control bytes as they are.
    const transcriptCodes = codes.slice();
    for (const control of [layout.transcriptLineEnd, layout.transcriptClear,
      layout.transcriptBackspace, layout.transcriptBell]) transcriptCodes[control] = control;
    const shownBytes = new Uint8Array(kColumns * kLines).fill(32);
    const lines = new Array(kLines).fill(" ".repeat(kColumns));

    // The bytes from `at` to `end` as text, each byte one code unit by `table`: one string for
    // each piece of them, rather than one for every character.
    const units = new Uint16Array(kTranscriptPiece);
    function textOf(at, end, table) {
      const bytes = module.HEAPU8;
      let text = "";
      for (let from = at; from < end; from += kTranscriptPiece) {
        const stop = Math.min(end, from + kTranscriptPiece);
        for (let i = from; i < stop; ++i) units[i - from] = table[bytes[i]];
        text += String.fromCharCode.apply(null, units.subarray(0, stop - from));
      }
      return text;
    }

    function decode(at, length) { return textOf(at, at + length, codes); }

    // The screen's lines as last presented, and the numbers of those that changed since the
    // last call.
    function readLines() {
      const bytes = module.HEAPU8;
      const changed = [];
      for (let number = 0; number < kLines; ++number) {
        const start = viewAt + layout.viewLinesAt + number * kColumns;
        let same = true;
        for (let i = 0; i < kColumns; ++i) {
          if (bytes[start + i] !== shownBytes[number * kColumns + i]) { same = false; break; }
        }
        if (same) continue;
        shownBytes.set(bytes.subarray(start, start + kColumns), number * kColumns);
        lines[number] = decode(start, kColumns);
        changed.push(number);
      }
      return { lines: lines, changed: changed };
    }

    // The boxes the page's list panel has room for, and whether it shows.
    function setPanel(boxes, shown) {
      module.HEAPU32[(viewAt + layout.viewPanelBoxesAt) >> 2] = boxes;
      module.HEAPU32[(viewAt + layout.viewPanelShownAt) >> 2] = shown ? 1 : 0;
    }

    // The steps the run's record keeps, and the page's wish for their lines.
    function recordSteps() {
      return module.HEAPU32[(viewAt + layout.viewRecordStepsAt) >> 2];
    }
    function wantRecord() {
      module.HEAPU32[(viewAt + layout.viewRecordWantedAt) >> 2] = 1;
    }

    // Whether the transcript keeps nothing more: its bound reached, or no storage.
    function transcriptCut() {
      return module.HEAPU32[(viewAt + layout.viewTranscriptCutAt) >> 2] !== 0;
    }

    // The run's text from the block at `firstBlock` (0 for none) on, as pieces of plain text:
    // form feeds for cleared windows, \n line ends, \b \b for a backspace, as a pipe has it.
    // From its byte `from` on, when given; every byte is one code unit of the text. In pieces,
    // since a long run's text is more than a string can hold.
    function transcriptPieces(firstBlock, from = 0) {
      const pieces = [];
      const words = module.HEAPU32;
      let skip = from;
      for (let block = firstBlock; block !== 0; block = words[(block + layout.blockNextAt) >> 2]) {
        const used = words[(block + layout.blockUsedAt) >> 2];
        if (skip >= used) {
          skip -= used;
          continue;
        }
        const end = block + layout.blockBytesAt + used;
        for (let at = block + layout.blockBytesAt + skip; at < end; at += kTranscriptPiece) {
          pieces.push(textOf(at, Math.min(end, at + kTranscriptPiece), transcriptCodes));
        }
        skip = 0;
      }
      return pieces;
    }

    // The bytes of the run's text from the block at `firstBlock` on.
    function transcriptLength(firstBlock) {
      const words = module.HEAPU32;
      let length = 0;
      for (let block = firstBlock; block !== 0; block = words[(block + layout.blockNextAt) >> 2]) {
        length += words[(block + layout.blockUsedAt) >> 2];
      }
      return length;
    }

    return { decode: decode, readLines: readLines, setPanel: setPanel,
      recordSteps: recordSteps, wantRecord: wantRecord,
      transcriptCut: transcriptCut, transcriptPieces: transcriptPieces,
      transcriptText: function (firstBlock, from) {
        return transcriptPieces(firstBlock, from).join("");
      },
      transcriptLength: transcriptLength };
  };
})(window.Senarai = window.Senarai || {});
