// The side picture's text, as the module hands it over (page_picture.hpp: a record a line,
// fields apart by tabs), made into the object the list panel draws.
"use strict";
(function (Senarai) {
  // An object: title, head, before, after ({count, caption}), boxes and loose ({mark, label,
  // note}; loose may be null), end, figures ({caption, value}).
  Senarai.parsePicture = function (text) {
    const picture = { boxes: [], loose: null, figures: [] };
    const box = (f) => ({ mark: f[1], label: f[2], note: f[3] });
    for (const line of text.split("\n")) {
      const f = line.split("\t");
      if (f[0] === "title" || f[0] === "head" || f[0] === "end") picture[f[0]] = f[1];
      else if (f[0] === "before" || f[0] === "after") {
        picture[f[0]] = { count: Number(f[1]), caption: f[2] };
      } else if (f[0] === "box") picture.boxes.push(box(f));
      else if (f[0] === "loose") picture.loose = box(f);
      else if (f[0] === "figure") picture.figures.push({ caption: f[1], value: Number(f[2]) });
    }
    return picture;
  };
})(window.Senarai = window.Senarai || {});
