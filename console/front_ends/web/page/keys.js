// Keys as the page's user gives them: typed at the keyboard, pasted, or composed in a line on a
// touch device. Each becomes a code point (Enter 13, Backspace 8, the break keys 3) for the run.
// Typed keys are typing; a paste and a composed line are text, which the run feeds to the
// program as it reads.
"use strict";
(function (Senarai) {
  const kBreak = 3;
  const kBackspace = 8;
  const kEnter = 13;
  const kEscape = 27;

  // The code point a key event stands for, or null when the page should let the browser have it
  // (Tab moves the focus; a shortcut of the browser; Ctrl+C with text selected copies it).
  Senarai.codeOfKeyEvent = function (event) {
    const key = event.key;
    if (event.isComposing || key === "Dead" || key === "Unidentified") return null;
    if (key === "Pause" || key === "Cancel") return kBreak;  // Ctrl+Break
    const control = event.ctrlKey && !event.altKey;  // Ctrl+Alt is AltGr on some systems
    if (control && (event.code === "KeyC" || key === "c" || key === "C")) {
      return window.getSelection().toString() !== "" ? null : kBreak;
    }
    if (control || event.metaKey) return null;
    if (key === "Enter") return kEnter;
    if (key === "Backspace") return kBackspace;
    if (key === "Escape") return kEscape;
    if ([...key].length === 1) return key.codePointAt(0);
    return null;
  };

  // A pasted or composed text as typed keys: each line end (CR LF, CR or LF) is one Enter.
  Senarai.codesOfText = function (text) {
    const codes = [];
    for (const character of text.replace(/\r\n?/g, "\n")) {
      codes.push(character === "\n" ? kEnter : character.codePointAt(0));
    }
    return codes;
  };

  Senarai.breakCode = kBreak;

  // Ctrl+A (Cmd+A): the screen's text, and not the whole page's.
  function isSelectAll(event) {
    return (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
      (event.code === "KeyA" || event.key === "a" || event.key === "A");
  }

  function selectScreen(screen) {
    const range = document.createRange();
    range.selectNodeContents(screen);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  // Whether an element takes a paste of its own: a field for text.
  function takesText(element) {
    return element !== null && (element.isContentEditable ||
      element.matches("textarea, input:not([type=checkbox], [type=radio], [type=button], " +
        "[type=submit])"));
  }

  // Listens on the screen element (keys, paste) and on the touch line's form; hands typed keys to
  // `type(codes)` and pasted or composed text to `paste(codes)`.
  Senarai.listenForKeys = function (screen, touchForm, type, paste) {
    screen.addEventListener("keydown", function (event) {
      if (isSelectAll(event)) {
        event.preventDefault();
        selectScreen(screen);
        return;
      }
      const code = Senarai.codeOfKeyEvent(event);
      if (code === null) return;
      event.preventDefault();
      type([code]);
    });
    // A paste goes to the program, unless a field for text has the focus (the line field) or a
    // box is open over the page; the keyboard goes back to the window with it.
    document.addEventListener("paste", function (event) {
      if (takesText(document.activeElement) || document.querySelector("dialog[open]")) return;
      event.preventDefault();
      if (document.activeElement !== screen) screen.focus({ preventScroll: true });
      paste(Senarai.codesOfText(event.clipboardData.getData("text/plain")));
    });
    if (!touchForm) return;
    const field = touchForm.querySelector("input");
    touchForm.addEventListener("submit", function (event) {
      event.preventDefault();
      paste(Senarai.codesOfText(field.value + "\n"));
      field.value = "";
    });
  };
})(window.Senarai = window.Senarai || {});
