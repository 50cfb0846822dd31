// The console window in the page: a title bar with a close button, and the 80 × 25 screen as
// real text, one element per line, with the caret at the cursor while a read waits. It is scaled
// to the room it has, from a phone to a projector, and keeps its grid of cells.
"use strict";
(function (Senarai) {
  const kColumns = Senarai.pageLayout.screenColumns;
  const kLines = Senarai.pageLayout.screenLines;
  const kLineHeight = 1.25;  // in em, as the style sheet has it

  // element: the window's <section>, holding .title, .close and .screen; belowWindow: what
  // must stay in view below it.
  Senarai.makeWindow = function (element, belowWindow) {
    const title = element.querySelector(".title");
    const screen = element.querySelector(".screen");
    const close = element.querySelector(".close");
    const caret = document.createElement("span");
    caret.className = "caret";
    caret.setAttribute("aria-hidden", "true");
    const lines = [];
    screen.textContent = "";
    for (let number = 0; number < kLines; ++number) {
      const line = document.createElement("div");
      line.className = "line";
      line.textContent = " ".repeat(kColumns);
      screen.appendChild(line);
      lines.push(line);
    }
    screen.appendChild(caret);

    // The width of one cell per em of font size, measured once in the font the screen uses.
    let cellPerEm = 0.6;
    function measure() {
      const probe = document.createElement("span");
      probe.className = "probe";
      probe.textContent = "0".repeat(kColumns);
      screen.appendChild(probe);
      const width = probe.getBoundingClientRect().width;
      const size = parseFloat(getComputedStyle(probe).fontSize);
      probe.remove();
      if (width > 0 && size > 0) cellPerEm = width / kColumns / size;
    }

    // The largest font size at which 80 cells fit the window's width, and at which the window,
    // the part of the page above it (up to a point) and `below` fit the viewport's height.
    function fit() {
      const room = element.parentElement.getBoundingClientRect().width;
      // The screen's padding is half a cell's height on each side, in em.
      const byWidth = (room - 4) / (kColumns * cellPerEm + 1);
      const box = element.getBoundingClientRect();
      const above = Math.min(Math.max(box.top + window.scrollY, 0), 160);
      const reserved = box.height - screen.clientHeight;
      const below = belowWindow ? belowWindow.getBoundingClientRect().height : 0;
      const byHeight = (window.innerHeight - above - reserved - below - 24) /
        (kLines * kLineHeight + 0.8);
      const size = Math.max(4, Math.min(byWidth, Math.max(byHeight, 8)));
      element.style.setProperty("--cell-font-size", size.toFixed(2) + "px");
    }

    measure();
    fit();
    new ResizeObserver(fit).observe(element.parentElement);
    if (belowWindow) new ResizeObserver(fit).observe(belowWindow);
    window.addEventListener("resize", fit);

    return {
      screen: screen,
      close: close,
      fit: fit,
      setTitle: function (text) { title.textContent = text; },
      // lines: the 25 texts; changed: the numbers of those to redraw.
      draw: function (texts, changed, cursor, caretOn) {
        for (const number of changed) lines[number].textContent = texts[number];
        caret.style.setProperty("--column", cursor.column);
        caret.style.setProperty("--line", cursor.line);
        caret.hidden = !caretOn;
        screen.dataset.waiting = caretOn ? "true" : "false";
      },
      setState: function (state) { element.dataset.state = state; },
      clear: function () {
        for (const line of lines) line.textContent = " ".repeat(kColumns);
        caret.hidden = true;
      },
    };
  };
})(window.Senarai = window.Senarai || {});
