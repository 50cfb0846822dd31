// The list beside the window (below it on a narrow screen): the program's list as the module
// hands it over, drawn as page elements: for each handle its name with its arrow, a box per node
// with its value and next arrow, the counts of the nodes left out and the chain's end; the nodes
// off every chain (the one just taken off, the unreachable ones); and the figures. Every text
// comes from the picture. A button hides and shows it.
"use strict";
(function (Senarai) {
  const kDefaultBoxes = 6;

  // The boxes the panel shows: ?kotak=N in the address, or the default.
  function boxesWanted() {
    const asked = Number(new URLSearchParams(location.search).get("kotak"));
    return Number.isInteger(asked) && asked >= 1 && asked <= 64 ? asked : kDefaultBoxes;
  }

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // A box: its value, and beside it the word that says what the last step did to it.
  function box(tag, className, picturedBox) {
    const made = element(tag, className);
    made.dataset.mark = picturedBox.mark;
    made.appendChild(element("span", "value", picturedBox.label));
    if (picturedBox.note !== "") {
      made.append(" ");  // so that the value and the note are read as two words
      made.appendChild(element("span", "note", picturedBox.note));
    }
    return made;
  }

  // A count the module could not make whole: "≥" or "≤" before it.
  function bounded(value, bound) {
    return (bound === "atLeast" ? "\u2265 " : bound === "atMost" ? "\u2264 " : "") + value;
  }

  function skipped(hidden) {
    const made = element("p", "skipped", bounded(hidden.count, hidden.bound) + " " + hidden.caption);
    made.dataset.count = hidden.count;
    return made;
  }

  function chainOf(picture) {
    const chain = element("div", "chain");
    chain.appendChild(element("p", "head", picture.head));
    if (picture.before.count > 0) chain.appendChild(skipped(picture.before));
    const nodes = element("ol", "nodes");
    nodes.setAttribute("aria-label", picture.head);
    for (const node of picture.boxes) nodes.appendChild(box("li", "node", node));
    chain.appendChild(nodes);
    const after = picture.after;
    if (after.count > 0 || after.bound !== "exact") chain.appendChild(skipped(after));
    chain.appendChild(element("p", "end", picture.end));
    return chain;
  }

  function drawNow(aside, picture) {
    const title = element("h2", "panel-title", picture.title);
    title.id = "list-panel-title";
    const figures = element("dl", "figures");
    for (const figure of picture.figures) {
      const row = element("div", "figure");
      row.appendChild(element("dt", "", figure.caption));
      row.appendChild(element("dd", "", bounded(figure.value, figure.bound)));
      figures.appendChild(row);
    }
    const parts = [title, ...picture.chains.map(chainOf)];
    for (const loose of picture.loose) parts.push(box("p", "loose node", loose));
    parts.push(figures);
    aside.replaceChildren(...parts);
  }

  // aside: the panel's element; button: the switch; workspace: what lays out window and panel;
  // onChange(boxes, shown): told the boxes the panel has room for, and whether it shows.
  Senarai.makePanel = function (aside, button, workspace, onChange) {
    const boxes = boxesWanted();
    let shown = true;
    let drawnThisFrame = false;
    let pending = null;  // the latest picture that came after this frame's

    function nextFrame() {
      drawnThisFrame = false;
      if (pending === null) return;
      const picture = pending;
      pending = null;
      api.draw(picture);
    }

    function show(next) {
      shown = next;
      aside.hidden = !shown;
      workspace.classList.toggle("with-panel", shown);
      button.setAttribute("aria-expanded", String(shown));
      button.querySelector(".label").textContent = shown ? "Sembunyikan senarai" : "Tampilkan senarai";
      button.querySelector("[lang=en]").textContent = shown ? "/ hide the list" : "/ show the list";
      onChange(boxes, shown);
    }

    button.addEventListener("click", function () { show(!shown); });

    const api = {
      boxes: function () { return boxes; },
      shown: function () { return shown; },
      start: function () { show(shown); },
      clear: function () {
        pending = null;
        aside.textContent = "";
      },
      // Draws at most once a frame: a picture that comes sooner waits for the next frame, and
      // only the latest of them is drawn.
      draw: function (picture) {
        if (!drawnThisFrame) {
          drawNow(aside, picture);
          drawnThisFrame = true;
          requestAnimationFrame(nextFrame);
        } else {
          pending = picture;
        }
      },
    };
    return api;
  };
})(window.Senarai = window.Senarai || {});
