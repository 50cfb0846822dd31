// What a screen reader hears of the run, in the manner of xterm.js's screen reader mode: the
// lines the program writes and each change of its list, as polite announcements in a live region.
// The echo of keys typed at the keyboard is not announced again (the reader has said them), nor
// a backspace's erasing; while output runs, only the last lines of a frame are read.
"use strict";
(function (Senarai) {
  const kKeptAnnouncements = 20;  // older ones leave the live region
  const kLinesAtOnce = 8;  // of the lines written since the last announcement
  const kEnter = 13;

  // The list's last change in words, from the picture's own texts: "25 disisipkan setelah 20".
  Senarai.listChangeText = function (picture) {
    const added = picture.boxes.find((box) => box.mark === "added");
    const anchor = picture.boxes.find((box) => box.mark === "anchor");
    const parts = [];
    if (added && anchor) parts.push(`${added.label} ${added.note} setelah ${anchor.label}`);
    else if (added) parts.push(`${added.label} ${added.note}`);
    if (picture.loose !== null) parts.push(`${picture.loose.label} ${picture.loose.note}`);
    const count = picture.figures[0];
    if (count) parts.push(`${count.caption} ${count.value}`);
    return parts.join(", ");
  };

  // region: the live region's element.
  Senarai.makeAnnouncer = function (region) {
    let enabled = false;
    let line = "";  // the current line as written so far
    let told = 0;  // how much of it has been announced
    let echo = "";  // typed characters whose echo is not to be announced
    let lastList = "";

    function say(text) {
      if (!enabled || text.trim() === "") return;
      const item = document.createElement("p");
      item.textContent = text;
      region.appendChild(item);
      while (region.childElementCount > kKeptAnnouncements) region.firstElementChild.remove();
    }

    // Takes `text`'s characters one by one, leaving out the echo of what was typed.
    function take(text, done) {
      for (const character of text.replace(/\b \b/g, "")) {
        if (character === "\f" || character === "\a") continue;
        if (echo !== "" && character === echo[0]) {
          echo = echo.slice(1);
          if (character === "\n") {
            line = "";
            told = 0;
          } else {
            line += character;
            told = line.length;
          }
          continue;
        }
        echo = "";
        if (character === "\n") {
          done.push(line.slice(told));
          line = "";
          told = 0;
        } else {
          line += character;
        }
      }
    }

    return {
      enabled: function () { return enabled; },
      enable: function (on) {
        enabled = on;
        if (!on) region.replaceChildren();
      },
      // A new run: nothing of the last one is pending.
      reset: function () {
        line = "";
        told = 0;
        echo = "";
        lastList = "";
      },
      typed: function (codes) {
        for (const code of codes) {
          if (code === kEnter) echo += "\n";
          else if (code >= 32) echo += String.fromCodePoint(code);
        }
      },
      // What the program wrote since the last call ({text, skipped}: skipped when text before
      // it was left out); `waiting`: it now waits for a key, so the line it stands on (a prompt)
      // is announced too.
      output: function (news, waiting) {
        let text = news.text;
        if (news.skipped) {
          line = "";
          told = 0;
          echo = "";
          text = text.slice(text.indexOf("\n") + 1);
        }
        const done = [];
        take(text, done);
        const lines = done.filter((l) => l.trim() !== "");
        if (news.skipped || lines.length > kLinesAtOnce) {
          say("(… baris lainnya)");
          lines.splice(0, Math.max(0, lines.length - kLinesAtOnce));
        }
        for (const l of lines) say(l);
        if (waiting && told < line.length) {
          say(line.slice(told));
          told = line.length;
        }
      },
      list: function (picture) {
        const text = Senarai.listChangeText(picture);
        if (text === lastList) return;
        lastList = text;
        say(text);
      },
      say: say,
    };
  };
})(window.Senarai = window.Senarai || {});
