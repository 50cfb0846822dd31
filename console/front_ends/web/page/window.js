// The console window in the page: a title bar with a close button, and the 80 × 25 screen as
// real text, one element per line, with the caret at the cursor while a read waits. Its text is
// sized for the room it has, from a phone to a projector, and keeps its grid of cells; where it
// cannot fit at a readable size, its view scrolls and follows the cursor.
"use strict";
(function (Senarai) {
  const kColumns = Senarai.pageLayout.screenColumns;
  const kLines = Senarai.pageLayout.screenLines;
  // The smallest text the window is given, in rem: the prose's size, or three quarters of it on
  // a phone. A rem grows with the browser's zoom, so zooming in makes the window larger even
  // where it no longer fits the viewport. A phone is told by its touch and its small screen, not
  // by the view's width, which a laptop zoomed in narrows as well.
  const kSmallestRem = 1;
  const kSmallestRemPhone = 0.75;
  const kPhoneScreenPx = 600;  // a phone's screen is narrower than this on its shorter side
  // Above that, the window's text is a share of the viewport, never the room left beside fixed
  // parts: zooming in shrinks the viewport in CSS pixels and enlarges each of them by the same
  // factor, so a share keeps its size on the screen, where room left beside parts of a fixed
  // CSS size would shrink. The shares leave room, at the laptops' and projectors' sizes at which
  // the share is above the smallest size, for the list panel (a fifth of the viewport's width, at
  // least 12rem) and the page's margins beside the window; and above and below it for the header,
  // the lines about the program and the dock, which the viewport's height holds as 48 ems of the
  // window's text (the window is 34 of them).
  const kWidthShareBesidePanel = 0.72;
  const kWidthShare = 0.94;
  const kViewportHeightEm = 48;

  // element: the window's <section>, holding .title, .close and .screen-view with .screen;
  // dock: what stays in view at the bottom of the viewport under the window, over which the
  // cursor is brought into view.
  Senarai.makeWindow = function (element, dock) {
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

    // The window's text: its share of the viewport, never below the smallest readable size.
    const coarse = window.matchMedia("(pointer: coarse)");
    const panelBelow = window.matchMedia("(max-width: 60rem)");  // as the style sheet has it
    function fit() {
      const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
      const phone = coarse.matches &&
        Math.min(window.screen.width, window.screen.height) < kPhoneScreenPx;
      const smallest = rem * (phone ? kSmallestRemPhone : kSmallestRem);
      const workspace = element.closest(".workspace");
      const besidePanel = workspace !== null && workspace.classList.contains("with-panel") &&
        !panelBelow.matches;
      const share = besidePanel ? kWidthShareBesidePanel : kWidthShare;
      // The screen's padding is half a cell's height on each side, in em.
      const byWidth = share * window.innerWidth / (kColumns * cellPerEm + 1);
      const byHeight = window.innerHeight / kViewportHeightEm;
      // In whole pixels, at which the font's lines and the caret under them meet the grid.
      const size = Math.max(smallest, Math.floor(Math.min(byWidth, byHeight)));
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
    if (dock) {
      new ResizeObserver(function () {
        document.documentElement.style.setProperty("--dock-height",
          dock.getBoundingClientRect().height.toFixed(0) + "px");
      }).observe(dock);
    }
    window.addEventListener("resize", fit);
    coarse.addEventListener("change", fit);

    let lastCursor = "";
    return {
      screen: screen,
      close: close,
      fit: fit,
      setTitle: function (text) { title.textContent = text; },
      // lines: the 25 texts; changed: the numbers of those to redraw.
      draw: function (texts, changed, cursor, caretOn) {
        // A line's one text node takes the new text: no node is made or removed for it (every
        // text is a whole line's, never empty).
        for (const number of changed) lines[number].firstChild.data = texts[number];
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
