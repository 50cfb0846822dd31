// The console window in the page: a title bar with a close button, and the 80 × 25 screen as
// real text, one element per line, with the caret at the cursor while a read waits. Its text is
// sized for the room it has, from a phone to a projector, and keeps its grid of cells; where it
// cannot fit at a readable size, its view scrolls and follows the cursor.
"use strict";
(function (Senarai) {
  const kColumns = Senarai.pageLayout.screenColumns;
  const kLines = Senarai.pageLayout.screenLines;
  const kLineHeight = 1.25;  // in em, as the style sheet has it
  // The smallest text the window is given, in rem: the prose's size, or three quarters of it on
  // a narrow screen. A rem grows with the browser's zoom, so zooming in makes the window larger
  // even where it no longer fits the viewport.
  const kSmallestRem = 1;
  const kSmallestRemNarrow = 0.75;
  const kNarrowRem = 40;  // a viewport narrower than this is a narrow screen's

  // element: the window's <section>, holding .title, .close and .screen-view with .screen;
  // belowWindow: what must stay in view below it.
  Senarai.makeWindow = function (element, belowWindow) {
    const title = element.querySelector(".title");
    const screen = element.querySelector(".screen");
    const view = element.querySelector(".screen-view");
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
    // the part of the page above it (up to a point) and `below` fit the viewport's height; never
    // below the smallest readable size.
    function fit() {
      const room = element.parentElement.getBoundingClientRect().width;
      const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
      // The screen's padding is half a cell's height on each side, in em.
      const byWidth = (room - 4) / (kColumns * cellPerEm + 1);
      const box = element.getBoundingClientRect();
      const above = Math.min(Math.max(box.top + window.scrollY, 0), 160);
      const reserved = box.height - screen.clientHeight;
      const below = belowWindow ? belowWindow.getBoundingClientRect().height : 0;
      const byHeight = (window.innerHeight - above - reserved - below - 24) /
        (kLines * kLineHeight + 0.8);
      const narrow = window.innerWidth < kNarrowRem * rem;
      const smallest = rem * (narrow ? kSmallestRemNarrow : kSmallestRem);
      const size = Math.max(smallest, Math.min(byWidth, byHeight));
      element.style.setProperty("--cell-font-size", size.toFixed(2) + "px");
    }

    // Brings the caret's cell into the window's view (and the page's), once a frame at most.
    let following = false;
    function followCursor() {
      following = false;
      if (caret.hidden) return;
      const cell = caret.getBoundingClientRect();
      const shown = view.getBoundingClientRect();
      if (cell.left < shown.left) view.scrollLeft -= shown.left - cell.left + cell.width * 4;
      else if (cell.right > shown.right) view.scrollLeft += cell.right - shown.right + cell.width * 4;
      if (document.activeElement === screen || element.contains(document.activeElement) ||
        document.activeElement?.closest(".touch-line")) {
        caret.scrollIntoView({ block: "nearest", inline: "nearest" });
      }
    }

    // A copied part of the screen without the blanks that fill its lines to 80 columns.
    screen.addEventListener("copy", function (event) {
      const text = window.getSelection().toString();
      if (text === "" || !event.clipboardData) return;
      event.clipboardData.setData("text/plain", text.replace(/ +$/gm, ""));
      event.preventDefault();
    });

    measure();
    fit();
    const resized = new ResizeObserver(fit);
    resized.observe(element.parentElement);
    if (belowWindow) resized.observe(belowWindow);
    window.addEventListener("resize", fit);

    let lastCursor = "";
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
        const at = cursor.line + ":" + cursor.column;
        if (caretOn && at !== lastCursor && !following) {
          following = true;
          requestAnimationFrame(followCursor);
        }
        if (caretOn) lastCursor = at;
      },
      setState: function (state) { element.dataset.state = state; },
      clear: function () {
        for (const line of lines) line.textContent = " ".repeat(kColumns);
        caret.hidden = true;
        lastCursor = "";
        view.scrollLeft = 0;
      },
    };
  };
})(window.Senarai = window.Senarai || {});
