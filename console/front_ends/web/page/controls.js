// What the page's user works beside the window: the keys and pastes for the program, clicks
// that give the window the keyboard, the close button, the paste's stop button, the reader's
// switch, the report box's answer, run again and saving the transcript.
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
  // that the device's keyboard comes up. A button used with the mouse gives the keyboard back to
  // the window, so that the next key typed reaches the program; one worked from the keyboard
  // keeps it. A click between the buttons (the second of a double click on one that went away)
  // leaves it where it is.
  function focusOnClicks(page) {
    const screen = page.win.screen;
    const coarse = window.matchMedia("(pointer: coarse)");
    document.querySelector(".console-window").addEventListener("click", function (event) {
      if (event.target.closest("button") !== null) return;
      if (coarse.matches) page.parts.touchForm.querySelector("input").focus();
      else screen.focus({ preventScroll: true });
    });
    const backToWindow = function (event) {
      if (event.detail > 0 && page.phase() !== "ended") screen.focus({ preventScroll: true });
    };
    for (const button of document.querySelectorAll(".controls button")) {
      button.addEventListener("click", backToWindow);
    }
    document.querySelector(".controls").addEventListener("mousedown", function (event) {
      if (event.target.closest("button, input, label, a") === null && event.detail > 1) {
        event.preventDefault();
      }
    });
  }

  function pasteStopButton(page) {
    page.parts.pasteStatus.querySelector("button").addEventListener("click", function () {
      if (page.run()) page.run().stopPaste();
      page.dueThisFrame();
    });
  }

  function readerSwitch(page) {
    const readerSwitch = page.parts.readerSwitch;
    readerSwitch.checked = localStorage.getItem(kReaderSetting) !== "off";
    page.announcer.enable(readerSwitch.checked);
    readerSwitch.addEventListener("change", function () {
      page.announcer.enable(readerSwitch.checked);
      localStorage.setItem(kReaderSetting, readerSwitch.checked ? "on" : "off");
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

  function saveButton(page, program) {
    page.parts.save.addEventListener("click", function () {
      const run = page.run();
      const text = run ? run.transcript() : "";
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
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
    pasteStopButton(page);
    readerSwitch(page);
    reportBox(page);
    runAgainButton(page);
    saveButton(page, program);
  };
})(window.Senarai = window.Senarai || {});
