// What the page's user works beside the window: the keys and pastes for the program, clicks
// that give the window the keyboard, the close button, the line field's minus sign, the paste's
// stop button, the reader's switch, the report box's answer, run again and saving the transcript.
"use strict";
(function (Senarai) {
  const kReaderSetting = "senarai-pembaca-layar";

  function listenForProgramKeys(page) {
    Senarai.listenForKeys(page.win.screen, page.parts.touchForm, function (codes) {
      const run = page.run();
      if (page.phase() === "inactive") {
        // The break keys are off; Esc closes the window, as on a terminal.
        if (codes.includes(27)) run.close();
        return;
      }
      if (page.phase() !== "running") return;
      page.announcer.typed(codes);
      run.type(codes);
    }, function (codes) {
      if (page.phase() === "running") page.run().paste(codes);
      page.dueThisFrame();
    });
    page.win.close.addEventListener("click", function () { if (page.run()) page.run().close(); });
  }

  // A click gives the window the keyboard; a tap on a touch device goes to the line field, so
  // that the device's keyboard comes up. A button used with the mouse or a finger gives the
  // keyboard back, so that the next key typed reaches the program; one worked from the keyboard
  // keeps it. A click between the buttons (the second of a double click on one that went away)
  // leaves it where it is.
  function focusOnClicks(page) {
    document.querySelector(".console-window").addEventListener("click", function (event) {
      if (event.target.closest("button") === null) page.giveKeyboard();
    });
    const backToWindow = function (event) {
      if (event.detail > 0 && page.phase() !== "ended") page.giveKeyboard();
    };
    for (const button of document.querySelectorAll(".dock button, .controls button")) {
      button.addEventListener("click", backToWindow);
    }
    for (const area of document.querySelectorAll(".dock, .controls")) {
      area.addEventListener("mousedown", function (event) {
        if (event.target.closest("button, input, label, a") === null && event.detail > 1) {
          event.preventDefault();
        }
      });
    }
  }

  // The minus sign, which a phone's keyboard for numbers may lack: put before the line's number,
  // or taken away again.
  function minusButton(page) {
    const field = page.parts.touchForm.querySelector("input");
    page.parts.touchForm.querySelector(".sign").addEventListener("click", function () {
      const text = field.value.trimStart();
      field.value = text.startsWith("-") ? text.slice(1) : "-" + text;
    });
  }

  function pasteStopButton(page) {
    page.parts.pasteStatus.querySelector("button").addEventListener("click", function () {
      if (page.run()) page.run().stopPaste();
      page.dueThisFrame();
    });
  }

  // The reader's switch, kept for the next visit where the site may keep anything; where not,
  // a quiet note beside it says so.
  function readerSwitch(page) {
    const readerSwitch = page.parts.readerSwitch;
    readerSwitch.checked = Senarai.settings.get(kReaderSetting) !== "off";
    page.parts.storageNote.hidden = Senarai.settings.stored;
    page.announcer.enable(readerSwitch.checked);
    readerSwitch.addEventListener("change", function () {
      page.announcer.enable(readerSwitch.checked);
      Senarai.settings.set(kReaderSetting, readerSwitch.checked ? "on" : "off");
      page.announceFromNow();
    });
  }

  function reportBox(page) {
    const dialog = page.parts.dialog;
    dialog.addEventListener("cancel", function (event) {
      event.preventDefault();  // Esc answers the box, as OK does
      dialog.close();
    });
    dialog.addEventListener("close", function () { page.run().answer(); });
  }

  function runAgainButton(page) {
    page.parts.again.addEventListener("click", function () {
      const run = page.run();
      if (run && !run.ended()) run.close();
      page.begin();
    });
  }

  // Saves the run's text as a file, from its pieces: a long run's is more than one string holds.
  // One that has reached its bound says so.
  function saveButton(page, program) {
    const note = page.parts.saveNote;
    page.parts.save.addEventListener("click", function () {
      const run = page.run();
      const pieces = run ? run.transcriptPieces() : [];
      note.hidden = !(run && run.transcriptCut());
      if (!note.hidden) {
        const mib = Senarai.pageLayout.transcriptBytesKept / 1048576;
        note.replaceChildren("Transkrip dipotong: hanya " + mib + " MiB pertama dari keluaran " +
          "yang disimpan. ", Senarai.english("The transcript is cut: only the first " + mib +
          " MiB of the output are kept."));
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob(pieces, { type: "text/plain;charset=utf-8" }));
      link.download = program + "-transkrip.txt";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    });
  }

  // page: the run's page object (run_page.js); program: the program's name.
  Senarai.connectControls = function (page, program) {
    listenForProgramKeys(page);
    focusOnClicks(page);
    minusButton(page);
    pasteStopButton(page);
    readerSwitch(page);
    reportBox(page);
    runAgainButton(page);
    saveButton(page, program);
  };
})(window.Senarai = window.Senarai || {});
