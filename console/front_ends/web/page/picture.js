// The side picture's text, as the module hands it over (page_picture.hpp: a record a line,
// fields apart by tabs), made into the object the list panel draws.
"use strict";
(function (Senarai) {
  // An object: title; chains, each with head, before and after ({count, caption, bound}),
  // boxes ({mark, label, note}) and end; loose boxes; figures ({caption, value, bound}). A bound
  // is "exact", "atLeast" or "atMost".
  Senarai.parsePicture = function (text) {
    const picture = { chains: [], loose: [], figures: [] };
    const box = (f) => ({ mark: f[1], label: f[2], note: f[3] });
    let chain = null;
    for (const line of text.split("\n")) {
      const f = line.split("\t");
      if (f[0] === "title") picture.title = f[1];
      else if (f[0] === "head") {
        chain = { head: f[1], boxes: [] };
        picture.chains.push(chain);
      } else if (f[0] === "end") chain.end = f[1];
      else if (f[0] === "before" || f[0] === "after") {
        chain[f[0]] = { count: Number(f[1]), caption: f[2], bound: f[3] };
      } else if (f[0] === "box") chain.boxes.push(box(f));
      else if (f[0] === "loose") picture.loose.push(box(f));
      else if (f[0] === "figure") {
        picture.figures.push({ caption: f[1], value: Number(f[2]), bound: f[3] });
      }
    }
    return picture;
  };
})(window.Senarai = window.Senarai || {});
