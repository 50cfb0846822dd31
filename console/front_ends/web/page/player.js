// The player of a run's record (record_player.cpp): a module of the program's own code that runs
// no program, fed the record's file lines (the page's own run as the module hands them on, or a
// file the user opens) and asked for each step made again: its screen's lines, its cursor, its
// words and its list. Made once, when the first record comes.
"use strict";
(function (Senarai) {
  const layout = Senarai.pageLayout;
  const kInput = 1;  // StepKind::input

  // factory: the program's module factory; wasmModule: its compiled code.
  Senarai.makePlayer = function (factory, wasmModule) {
    const Module = {
      noInitialRun: true,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasmModule, imports).then(function (instance) {
          receive(instance, wasmModule);
        });
        return {};
      },
      page: {},
      print: function () {},
      printErr: function () {},
    };
    return factory(Module).then(function () {
      let reader = null;
      const decoder = new TextDecoder();
      const words = function (at) { return Module.HEAPU32[at >> 2]; };
      const player = {
        // A fresh record, empty.
        open: function () { Module._record_player_open(); },
        // More of the file's lines; false when they are not such lines.
        add: function (text) {
          if (text === "") return true;
          const bytes = new TextEncoder().encode(text);
          const at = Module._malloc(bytes.length);
          if (at === 0) return false;
          Module.HEAPU8.set(bytes, at);
          const ok = Module._record_player_add(at, bytes.length) !== 0;
          Module._free(at);
          return ok;
        },
        steps: function () { return Module._record_player_steps(); },
        // The steps at which a line was taken.
        inputs: function () {
          const marks = [];
          const steps = player.steps();
          for (let step = 0; step < steps; ++step) {
            if (Module._record_player_kind(step) === kInput) marks.push(step);
          }
          return marks;
        },
        // Step `step` made again, its list in the room of `boxes` boxes.
        step: function (step, boxes) {
          const at = Module._record_player_step(step, boxes);
          if (reader === null) reader = Senarai.makeViewReader(Module, at);
          const screen = reader.readLines();
          const pictureLength = words(at + layout.stepPictureLengthAt);
          const pictureAt = words(at + layout.stepPictureAt);
          return {
            lines: screen.lines.slice(),
            cursor: { line: words(at + layout.stepLineAt), column: words(at + layout.stepColumnAt) },
            kind: words(at + layout.stepKindAt),
            text: reader.decode(words(at + layout.stepTextAt), words(at + layout.stepTextLengthAt)),
            picture: pictureLength === 0 ? null : Senarai.parsePicture(
              decoder.decode(Module.HEAPU8.subarray(pictureAt, pictureAt + pictureLength))),
          };
        },
        // The record as its file's text, or as an asciicast.
        file: function (asciicast) {
          const at = Module._record_player_file(asciicast ? 1 : 0);
          const length = Module._record_player_file_length();
          return decoder.decode(Module.HEAPU8.subarray(at, at + length));
        },
      };
      player.open();
      return player;
    });
  };
})(window.Senarai = window.Senarai || {});
