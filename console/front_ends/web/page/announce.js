// What a screen reader hears of the run, in the manner of xterm.js's screen reader mode: the
// lines the program writes and each change of its list, as polite announcements in a live region.
// The echo of keys typed at the keyboard is not announced again (the reader has said them), nor
// a backspace's erasing; of a long output, only its last lines are read.
"use strict";
(function (Senarai) {
  const kKeptAnnouncements = 20;  // older ones leave the live region
  const kLinesAtOnce = 8;  // of the lines written since the last announcement
  const kEnter = 13;
  const kBackspace = 8;

  // The list's last change in words, from the picture's own texts: "25 disisipkan setelah 20".
  Senarai.listChangeText = function (picture) {
    const boxes = picture.chains.flatMap((chain) => chain.boxes);
    const added = boxes.find((box) => box.mark === "added");
    const anchor = boxes.find((box) => box.mark === "anchor");
    const parts = [];
    if (added && anchor) parts.push(`${added.label} ${added.note} setelah ${anchor.label}`);
    else if (added) parts.push(`${added.label} ${added.note}`);
    // The first loose box is the one the last step took off, when it took one off.
    const loose = picture.loose[0];
    if (loose && loose.note !== "") parts.push(`${loose.label} ${loose.note}`);
    const count = picture.figures[0];
    if (count) parts.push(`${count.caption} ${count.value}`);
    return parts.join(", ");
  };

  // region: the live region's element.
  Senarai.makeAnnouncer = function (region) {
    let enabled = false;
    let line = "";  // the current line as written so far
    let told = 0;  // how much of it has been announced
    let typing = "";  // the line being typed at the keyboard
    let typedLines = [];  // lines typed and ended, whose echo is still to come
    let lastList = "";

    function say(text) {
      if (!enabled || text.trim() === "") return;
      const item = document.createElement("p");
      item.textContent = text.trimEnd();
      region.appendChild(item);
      while (region.childElementCount > kKeptAnnouncements) region.firstElementChild.remove();
    }

    // A line ended: what of it was not announced yet, without the echo of the line typed.
    function lineEnded(done) {
      const rest = line.slice(told);
      const typed = typedLines.length > 0 ? typedLines.shift() : "";
      done.push(withoutEcho(rest, typed));
      line = "";
      told = 0;
    }

    // `text` without its end where that is a piece of what was typed: the typed keys' echo.
    function withoutEcho(text, typed) {
      for (let length = Math.min(text.length, typed.length); length > 0; --length) {
        if (typed.includes(text.slice(-length))) return text.slice(0, -length);
      }
      return text;
    }

    // Every line end ends a line; a backspace's erasing, a cleared window and a bell are left
    // out. Line by line, not character by character: a long output's text comes in large pieces.
    function take(text, done) {
      const parts = text.replace(/\x08 \x08/g, "").replace(/[\f\x07]/g, "").split("\n");
      for (let part = 0; part < parts.length - 1; ++part) {
        line += parts[part];
        lineEnded(done);
      }
      line += parts[parts.length - 1];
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
        typing = "";
        typedLines = [];
        lastList = "";
      },
      // Keys typed at the keyboard, whose echo the reader has said already.
      typed: function (codes) {
        for (const code of codes) {
          if (code === kEnter) {
            typedLines.push(typing);
            typing = "";
          } else if (code === kBackspace) {
            typing = typing.slice(0, -1);
          } else if (code >= 32) {
            typing += String.fromCodePoint(code);
          }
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
          typedLines = [];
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
          say(withoutEcho(line.slice(told), typedLines[0] ?? typing));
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
