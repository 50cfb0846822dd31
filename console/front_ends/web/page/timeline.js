// The timeline under the window: once the run has ended (and while it waits for a line, up to the
// present step), a slider over every step of the run's record with a mark at each line taken,
// buttons for the first, the previous and the next step, the line taken before and after, and back
// to the present; the keys ← and → a step, [ and ] a line taken, Home and End. Knows nothing of
// the window or the list: it tells `show(step)` and `present()` which to draw, once `fetchThen(then)`
// has the steps it would move to (the record's lines come from the program only when asked).
"use strict";
(function (Senarai) {
  // element: the timeline's section; show(step): draw the step; present(): draw the run as it
  // stands; fetchThen(then): calls `then` once every step can be shown.
  Senarai.makeTimeline = function (element, show, present, fetchThen) {
    const slider = element.querySelector("input[type=range]");
    const marks = element.querySelector(".marks");
    const stepText = element.querySelector(".step-text");
    let steps = 0;
    let inputs = [];
    let shown = null;  // the step shown, or null for the present

    function last() { return steps - 1; }

    function go(step) {
      if (steps === 0) return;
      element.hidden = false;
      step = Math.max(0, Math.min(last(), step));
      slider.value = String(step + 1);
      if (step === last()) {
        shown = null;
        element.dataset.stepping = "false";
        present();
      } else {
        shown = step;
        element.dataset.stepping = "true";
        show(step);
      }
    }

    function at() { return shown === null ? last() : shown; }
    function inputBefore() {
      const before = inputs.filter((step) => step < at());
      return before.length ? before[before.length - 1] : at();
    }
    function inputAfter() {
      return inputs.find((step) => step > at()) ?? at();
    }

    const goes = {
      first: () => go(0),
      back: () => go(at() - 1),
      on: () => go(at() + 1),
      inputBefore: () => go(inputBefore()),
      inputAfter: () => go(inputAfter()),
      present: () => go(last()),
    };
    const moves = {};
    for (const [name, move] of Object.entries(goes)) moves[name] = () => fetchThen(move);
    for (const button of element.querySelectorAll("button[data-move]")) {
      button.addEventListener("click", function () { moves[button.dataset.move](); });
    }
    slider.addEventListener("input", function () {
      const step = Number(slider.value) - 1;
      fetchThen(() => go(step));
    });

    const api = {
      // The record now has `count` steps, lines taken at `inputSteps`; the timeline shows from now
      // on when `show`, and from the first move otherwise.
      setSteps: function (count, inputSteps, show) {
        steps = count;
        inputs = inputSteps;
        slider.max = String(Math.max(count, 1));
        if (shown === null) slider.value = String(count);
        marks.replaceChildren(...inputs.map(function (step) {
          const mark = document.createElement("span");
          mark.style.setProperty("--at", count > 1 ? String(step / (count - 1)) : "0");
          return mark;
        }));
        element.hidden = count === 0 || (element.hidden && !show);
      },
      // The words beside the slider, and the slider's own for a screen reader.
      describe: function (step, words) {
        const text = `Langkah ${step + 1}/${steps}: ${words}`;
        stepText.textContent = text;
        slider.setAttribute("aria-valuetext", text);
      },
      go: (step) => fetchThen(() => go(step)),
      steps: function () { return steps; },
      stepping: function () { return shown !== null; },
      present: function () { if (shown !== null) go(last()); },
      clear: function () {
        steps = 0;
        inputs = [];
        shown = null;
        element.hidden = true;
        element.dataset.stepping = "false";
        stepText.textContent = "";
      },
      // A key of the timeline's (ArrowLeft and ArrowRight, [ and ], Home, End, and Esc while a
      // step is shown): true when it moved. `typing`: the program may take typed characters, so
      // [ and ] are its.
      key: function (event, typing) {
        if (steps === 0 || event.ctrlKey || event.altKey || event.metaKey) return false;
        const move = { ArrowLeft: "back", ArrowRight: "on", Home: "first", End: "present" }[event.key] ??
          (!typing && event.key === "[" ? "inputBefore" : !typing && event.key === "]" ? "inputAfter"
            : event.key === "Escape" && shown !== null ? "present" : null);
        if (move === null) return false;
        moves[move]();
        return true;
      },
    };
    return api;
  };
})(window.Senarai = window.Senarai || {});
