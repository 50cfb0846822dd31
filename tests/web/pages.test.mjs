// The programs in their pages, in headless Chromium, typed into with real key events and
// read back from the window's text.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { join } from "node:path";

import { listViewCases, openPage, openProgram, programNames, runNatively, siteDir, startBrowser,
  workedExamples, withProgramPage } from "./harness.mjs";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

// antri's menu, as its worked example ends: the prompt with nothing typed behind it.
const menu = [
  ...workedExamples().find((e) => e.program === "antri").screen.slice(0, 10),
  "Pilihan Anda ? :",
];

// The window title: where the program's code came from, cut to 79 characters.
const titleOf = (name) => `${session.origin}/${name}.wasm`.slice(0, 79);

const withProgram = (name, body, options) => withProgramPage(session, name, body, options);

describe("worked examples, as in the other front ends", () => {
  for (const example of workedExamples()) {
    test(example.program, () => withProgram(example.program, async (page) => {
      let state = await page.state();
      assert.equal(state.title, titleOf(example.program));
      assert.ok(state.focused, "the window has the keyboard on load");
      await page.typeLines(example.typed);
      state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
      assert.deepEqual(state.lines, example.screen);
      assert.equal(state.title, `(Inactive ${titleOf(example.program)})`);
      assert.match(state.status, new RegExp(`kode keluar ${example.exitCode}\\b`));
      assert.equal(state.caret, null);

      // The transcript is what the same keys make the program write into a pipe.
      const transcript = await page.transcript();
      assert.equal(transcript.name, `${example.program}-transkrip.txt`);
      const native = runNatively(example.program, example.typed.join("\n") + "\n");
      assert.equal(transcript.text, native.output);
      assert.equal(native.exitCode, example.exitCode);

      await page.closeWindow();
      state = await page.waitFor((s) => s.exitCode !== null, "the end of the run");
      assert.equal(state.exitCode, String(example.exitCode));
      assert.match(state.status, new RegExp(`kode keluar ${example.exitCode}\\b`));
    }));
  }
});

describe("the list beside the window, step by step, as in the table of pictures", () => {
  for (const viewCase of listViewCases()) {
    // The table's pictures are a terminal panel's, whose room is its rows: a picture that shows
    // every node is the page's too when it has room for seven boxes; one that leaves nodes out
    // (a "+N") the page's room draws otherwise.
    test(viewCase.name, () => withProgram(viewCase.program, async (page) => {
      for (const [number, step] of viewCase.steps.entries()) {
        const ready = step.atEnd ? (s) => s.windowState === "inactive" : (s) => s.waiting;
        const whole = !/ \+[0-9]/.test(step.expected);
        await page.waitFor((s) => ready(s) && (!whole || s.panel === step.expected),
          `step ${number + 1}: ${step.expected}`);
        if (!step.atEnd) await page.typeLine(step.typed);
      }
    }, { query: "kotak=7" }));
  }
});

test("the switch beside the window hides the list and shows it again as it stands", () =>
  withProgram("tailprune", async (page) => {
    const toggle = () => page.page.$eval("#toggle-panel", (b) => ({ text: b.textContent,
      expanded: b.getAttribute("aria-expanded"), focused: b === document.activeElement }));
    const pictures = () => page.page.evaluate(() => window.Senarai.currentRun.stats.pictures);
    await page.typeLines(["5", "7"]);
    await page.waitFor((s) => s.waiting && s.panel === "theList 5 7(baru) null | - | 2 2 0 0", "two nodes");
    // The keyboard reaches it from the window, and Space works it.
    await page.press("Tab");
    assert.deepEqual(await toggle(), { text: "Sembunyikan senarai / hide the list", expanded: "true",
      focused: true });
    await page.press("Space");
    let state = await page.waitFor((s) => s.panel === null, "the hidden panel");
    assert.deepEqual(await toggle(), { text: "Tampilkan senarai / show the list", expanded: "false",
      focused: true });
    assert.ok(!state.focused);
    // While hidden, the page is handed no picture, and the program goes on as before.
    const handed = await pictures();
    await page.page.click(".screen");
    await page.typeLines(["9999", ""]);
    await page.waitForText("Proses Hapus ke : 1");
    await page.waitForPrompt();
    assert.equal(await pictures(), handed);
    // Shown again while the program waits, it shows the list as it is now.
    await page.page.click("#toggle-panel");
    state = await page.waitFor((s) => s.panel === "theList 5 null | 7(dilepas) | 1 2 1 0",
      "the panel shown again, as the list stands");
    assert.ok(state.waiting);
    await page.page.click(".screen");
    await page.typeLine("");
    await page.waitFor((s) => s.panel === "theList null | 5(dilepas) | 0 2 2 0", "the last removal");
  }));

describe("the list panel shows the run as it ended, whenever it is shown after the end", () => {
  const ended = "theList 10 20(titik sisip) 25(disisipkan) 30 null | - | 4 4 0 0";
  const showPanel = (page) => page.page.click("#toggle-panel");
  for (const [name, hideAfter] of [["hidden from the start", 0], ["hidden after two values", 2]]) {
    test(name, () => withProgram("midsplice", async (page) => {
      const typed = ["10", "20", "30", "9999", "2", "25"];
      for (const [number, line] of typed.entries()) {
        if (number === hideAfter) {
          await page.waitFor((s) => s.waiting && s.panel !== null, "the panel drawn");
          await showPanel(page);
          await page.waitFor((s) => s.panel === null, "the panel hidden");
        }
        await page.typeLines([line]);
      }
      await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
      await page.press("Escape");
      // The timeline comes under the window once the record's player has the run, which moves
      // what is below it: the click waits for the page to stand still.
      await page.waitFor((s) => s.exitCode !== null && s.timeline !== null,
        "the end of the run, with its timeline");
      await showPanel(page);
      await page.waitFor((s) => s.panel === ended, `the panel as the run ended: ${ended}`);
    }, { query: "kotak=4" }));
  }
});

test("typing follows the line editing, and the caret stands at the cursor", () =>
  withProgram("tailprune", async (page) => {
    let state = await page.state();
    assert.deepEqual(state.caret, { line: 3, column: 15 });
    await page.type("12");
    await page.press("Backspace");
    await page.press("ArrowLeft");
    await page.press("Escape");
    // Tab moves the keyboard on, out of the window; a click gives it back.
    await page.press("Tab");
    assert.equal((await page.state()).focused, false);
    await page.page.click(".screen");
    assert.ok((await page.state()).focused);
    await page.type("3");
    state = await page.waitForText("Masukan data : 13");
    assert.deepEqual(state.caret, { line: 3, column: 17 });
    await page.typeLine("");
    await page.typeLine("9999");
    await page.waitForText("data -  1 :  13");
    // Characters beyond ASCII are stored and shown through the console's character set.
    await page.type("é€ß");
    await page.waitForText("Melanjutkan.é€ß");
    await page.control("KeyC");
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
  }));

describe("a run-time error shows the report in a box until it is answered", () => {
  for (const answer of ["Enter", "Space", "Escape"]) {
    test(`answered with ${answer}`, () => withProgram("antri", async (page) => {
      await page.typeLine("abc");
      let state = await page.waitFor((s) => s.report !== null, "the report box");
      assert.match(state.report, /^Runtime error 106 at 0001:[0-9A-F]{4}\.$/);
      // The same report as the program gives through a pipe, for the same call site.
      assert.equal(state.report + "\n", runNatively("antri", "abc\n").errors);
      await page.type("x");
      state = await page.state();
      assert.notEqual(state.report, null, "only OK, Enter, Space or Esc answer the box");
      await page.press(answer);
      state = await page.waitFor((s) => s.exitCode !== null, "the end of the run");
      assert.equal(state.exitCode, "106");
      assert.equal(state.windowState, "closed");
      assert.equal(state.report, null);
      assert.match(state.status, /kode keluar 106\b/);
    }));
  }
});

test("Ctrl+C at a prompt leaves an inactive window, and the run ends with 255", () =>
  withProgram("antri", async (page) => {
    await page.type("1");
    await page.control("KeyC");
    let state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.equal(state.title, `(Inactive ${titleOf("antri")})`);
    assert.deepEqual(state.lines.slice(0, menu.length - 1), menu.slice(0, -1));
    assert.equal(state.lines[10], "Pilihan Anda ? : 1");
    assert.match(state.status, /kode keluar 255\b/);
    assert.ok(state.againShown);
    await page.control("KeyC");  // the break keys are off in the inactive window
    await page.typeLine("5");    // and typed keys are dropped
    state = await page.state();
    assert.equal(state.windowState, "inactive");
    assert.equal(state.lines[10], "Pilihan Anda ? : 1");
    await page.press("Escape");
    state = await page.waitFor((s) => s.exitCode !== null, "the end of the run");
    assert.equal(state.exitCode, "255");
  }));

test("the screen is text: a selection copies it, and Ctrl+C then copies instead of breaking", () =>
  withProgram("antri", async (page) => {
    const box = await page.page.$eval(".screen .line", (line) => {
      const range = document.createRange();
      range.setStart(line.firstChild, 0);
      range.setEnd(line.firstChild, 32);
      return range.getBoundingClientRect().toJSON();
    });
    const middle = box.top + box.height / 2;
    await page.page.mouse.move(box.left + 1, middle);
    await page.page.mouse.down();
    await page.page.mouse.move(box.right - 1, middle, { steps: 5 });
    await page.page.mouse.up();
    await page.control("KeyC");
    const copied = await page.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, menu[0]);
    let state = await page.state();
    assert.equal(state.windowState, "running");
    // With nothing selected, Ctrl+C is the break key again.
    await page.page.evaluate(() => window.getSelection().removeAllRanges());
    await page.control("KeyC");
    state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.match(state.status, /kode keluar 255\b/);
  }));

test("closing the window while the program runs ends it at once with 255", () =>
  withProgram("midsplice", async (page) => {
    await page.typeLine("10");
    await page.waitForText("Masukan data : 10");
    await page.closeWindow();
    const state = await page.waitFor((s) => s.exitCode !== null, "the end of the run");
    assert.equal(state.exitCode, "255");
    assert.equal(state.windowState, "closed");
    assert.match(state.status, /kode keluar 255\b/);
  }));

test("keys typed while output runs: the console keeps the 64 that find its buffer", () =>
  withProgram("tailprune", async (page) => {
    // Typed in one go, as a fast typist's keys reach a busy program: the first line is read as
    // it comes; the output behind it finds the other 80 keys waiting and keeps the first 64 of
    // them: 32 more lines of "1". (A paste is not typing: it is fed as the program reads.)
    await page.typeAtOnce("5\n" + "1\n".repeat(40));
    await page.waitFor((s) => s.lines[23] === "Masukan data : 1" && s.lines[24] === "Masukan data :" &&
      s.waiting, "the typed-ahead lines");
    await page.typeLine("9999");
    await page.waitForText("Jumlah Elemen Senarai = 33");
  }));

test("run again starts a fresh run without reloading", () =>
  withProgram("antri", async (page) => {
    await page.typeLine("1");
    await page.typeLine("42");
    await page.typeLine("9999");
    await page.typeLine("");
    await page.typeLine("5");
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    await page.runAgain();
    let state = await page.waitFor((s) => s.windowState === "running" && s.waiting, "a new run");
    assert.deepEqual(state.lines.slice(0, menu.length), menu);
    assert.equal(state.title, titleOf("antri"));
    assert.ok(state.focused);
    assert.ok(!state.againShown);
    // The new run has a new list: choice 4 shows it empty.
    await page.typeLine("4");
    await page.waitForText("Senarai Kosong");
    const transcript = await page.transcript();
    assert.ok(!transcript.text.includes("42"), "the transcript is the new run's");
  }));

// Types `lines` as fast as the 64-key rule lets a typist who pastes: at each prompt, one line
// and at most 64 keys behind it.
async function feed(page, lines) {
  let next = 0;
  while (next < lines.length) {
    await page.waitForPrompt(20000);
    let text = lines[next++] + "\n";
    let ahead = 0;
    while (next < lines.length && ahead + lines[next].length + 1 <= 64) {
      ahead += lines[next].length + 1;
      text += lines[next++] + "\n";
    }
    await page.paste(text);
  }
}

// The page's clock as a machine too slow for any stretch of output to fit in a frame shows it:
// a frame goes by at every look. The page's turns while output runs then come however fast the
// program writes here.
function aFrameAtEveryLook() {
  const real = performance.now.bind(performance);
  let ahead = 0;
  performance.now = () => real() + (ahead += 16);
}

test("tailprune with 2,000 values ends with the screen the pipe shows", { timeout: 120000 }, () =>
  withProgram("tailprune", async (page) => {
    const values = Array.from({ length: 2000 }, (_, i) => String((i + 1) % 500));
    const lines = [...values, "9999", ...Array(2001).fill("")];
    await feed(page, lines);
    // The list panel, shown all along, ends empty, the first node released last; it is drawn at
    // most once a frame, so it may come a frame after the window.
    const state = await page.waitFor((s) => s.windowState === "inactive" &&
      s.panel === "theList null | 1(dilepas) | 0 2000 2000 0", "the end, and the empty list", 60000);
    const native = runNatively("tailprune", lines.join("\n") + "\n").output.split("\n");
    assert.deepEqual(state.lines, native.slice(-25).map((l) => l.trimEnd()));
    assert.equal(state.lines[24], "SELESAI");
    const stats = await page.page.evaluate(() => window.Senarai.currentRun.stats);
    assert.ok(stats.turns > 0, "long output gives the page its turn");
    assert.ok(stats.pictures > 0 && stats.pictures <= stats.presents,
      `the picture is handed over with a presentation, not per operation (${stats.pictures})`);
  }, { beforeLoad: aFrameAtEveryLook }));

test("Ctrl+C during long output ends the run before the output does", { timeout: 60000 }, () =>
  withProgram("tailprune", async (page) => {
    // A list of 10,000 values: each Enter at a pause writes it all again, and a paste of 2,000
    // of them, fed as the program reads, is a long output, far longer than the time Ctrl+C takes
    // to get in on a busy machine.
    const values = Array.from({ length: 10000 }, (_, i) => String(i % 10));
    await page.paste([...values, "9999"].join("\n") + "\n");
    await page.waitFor((s) => s.waiting && s.lines.includes("Jumlah Elemen Senarai = 10000"),
      "the list built", 30000);
    await page.paste("\n".repeat(2000));
    await page.control("KeyC");
    const state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.match(state.status, /kode keluar 255\b/);
    const steps = (await page.transcript()).text.split("Proses Hapus ke : ").length - 1;
    assert.ok(steps >= 1 && steps < 2000, `stopped after ${steps} of 2,000 removals`);
  }));

test("the window keeps its grid from a phone to a projector", async () => {
  for (const viewport of [{ width: 360, height: 640 }, { width: 1280, height: 800 },
    { width: 1920, height: 1080 }]) {
    const page = await openProgram(session, "antri", { viewport });
    try {
      const geometry = await page.page.evaluate(() => {
        const screen = document.querySelector(".screen");
        const lines = [...screen.querySelectorAll(".line")];
        const cell = (line, column) => {
          const range = document.createRange();
          range.setStart(lines[line].firstChild, column);
          range.setEnd(lines[line].firstChild, column + 1);
          return range.getBoundingClientRect();
        };
        const caret = screen.querySelector(".caret").getBoundingClientRect();
        return {
          screen: screen.getBoundingClientRect().toJSON(),
          tops: lines.map((l) => l.getBoundingClientRect().top),
          heights: lines.map((l) => l.getBoundingClientRect().height),
          first: cell(0, 0).toJSON(),
          last: cell(24, 79).toJSON(),
          cursor: cell(10, 17).toJSON(),
          caret: caret.toJSON(),
          window: document.querySelector(".console-window").getBoundingClientRect().toJSON(),
          panel: document.getElementById("list-panel").getBoundingClientRect().toJSON(),
          overflow: document.documentElement.scrollWidth - window.innerWidth,
        };
      });
      const label = `${viewport.width}×${viewport.height}`;
      assert.ok(geometry.overflow <= 0, `${label}: the page is no wider than the viewport`);
      assert.ok(geometry.last.right <= geometry.screen.right + 0.5, `${label}: column 80 fits`);
      const height = geometry.heights[0];
      assert.ok(geometry.heights.every((h) => Math.abs(h - height) < 0.01), `${label}: even lines`);
      assert.ok(geometry.last.bottom <= geometry.screen.bottom + 0.5, `${label}: line 25 fits`);
      const cellWidth = (geometry.last.right - geometry.first.left) / 80;
      assert.ok(Math.abs(geometry.cursor.left - (geometry.first.left + 17 * cellWidth)) < 0.5,
        `${label}: the cells are one grid`);
      assert.ok(Math.abs(geometry.caret.left - geometry.cursor.left) < 1 &&
        geometry.caret.top >= geometry.cursor.top && geometry.caret.bottom <= geometry.cursor.bottom + 1,
      `${label}: the caret stands in the cursor's cell`);
      const { panel, window: win } = geometry;
      assert.ok(panel.height > 0 && panel.right <= viewport.width, `${label}: the list panel in the page`);
      assert.ok(panel.left >= win.right || panel.top >= win.bottom,
        `${label}: the list panel beside or below the window, not over it`);
      if (viewport.width >= 1280) {
        assert.ok(panel.left >= win.right, `${label}: the list panel beside the window`);
        assert.ok(geometry.screen.bottom <= viewport.height, `${label}: the whole window in view`);
      }
    } finally {
      await page.close();
    }
  }
});

test("on a touch device a line is composed in a field and sent on Enter", () =>
  withProgram("tailprune", async (page) => {
    await page.page.emulate({ viewport: { width: 390, height: 844, hasTouch: true, isMobile: true },
      userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    const visible = await page.page.$eval(".touch-line", (f) => getComputedStyle(f).display !== "none");
    assert.ok(visible, "the field shows on a touch device");
    const fieldFocused = () => page.page.$eval(".touch-line input", (f) => f === document.activeElement);
    await page.page.tap(".screen");  // a tap on the window brings the field the keyboard
    assert.ok(await fieldFocused());
    // The device's keyboard for numbers, and a minus sign beside the field for one that has none.
    assert.equal(await page.page.$eval(".touch-line input", (f) => f.inputMode), "numeric");
    await page.type("5 7");
    await page.press("Enter");
    await page.waitForText("Masukan data : 5 7");
    let state = await page.waitFor((s) => s.lines[4] === "Masukan data :", "the next prompt");
    assert.equal(state.lines[3], "Masukan data : 5 7");
    await page.type("12");
    await page.page.tap(".touch-line .sign");
    assert.ok(await fieldFocused(), "the field keeps the keyboard after the minus sign");
    await page.press("Enter");
    await page.waitForText("Masukan data : -12");
    // The close button is a finger's size; the end names no key that a phone lacks.
    const close = await page.page.$eval(".close", (b) => b.getBoundingClientRect().toJSON());
    assert.ok(close.width >= 44 && close.height >= 44, `the close button ${close.width}×${close.height}`);
    await page.page.tap(".touch-line input");
    await page.type("9999");
    await page.press("Enter");
    // An empty line for each of the two removals, and one at the end.
    for (let line = 0; line < 3; ++line) {
      await page.waitForPrompt();
      await page.press("Enter");
    }
    state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    const said = await page.page.evaluate(() => document.getElementById("status").textContent +
      document.getElementById("title-note").textContent);
    assert.ok(!said.includes("Esc") && said.includes("×"), said);
    // Run again gives the field the keyboard back, so that the device's keyboard stays up.
    await page.page.tap("#run-again");
    await page.waitFor((s) => s.windowState === "running" && s.waiting, "a new run");
    assert.ok(await fieldFocused(), "the field has the keyboard after run again");
  }));

test("a paste with a page button focused goes to the program, and Ctrl+A selects the window", () =>
  withProgram("tailprune", async (page) => {
    await page.page.focus("#save-transcript");
    await page.paste("41\n42\n");
    await page.waitFor((s) => s.lines[4] === "Masukan data : 42" && s.waiting, "the pasted lines");
    assert.ok((await page.state()).focused, "the window has the keyboard after the paste");
    await page.control("KeyA");
    const selected = await page.page.evaluate(() => {
      const range = window.getSelection().getRangeAt(0);
      const screen = document.querySelector(".screen");
      return { inside: screen.contains(range.commonAncestorContainer) ||
        range.commonAncestorContainer === screen, text: window.getSelection().toString() };
    });
    assert.ok(selected.inside, "the selection lies in the window");
    assert.match(selected.text, /^Masukan data, jika selesai ketik 9999 :/m);
    assert.ok(!selected.text.includes("semua program"), "nothing of the page around it");
  }));

test("printed, the page is the window and the list, dark on white", () =>
  withProgram("midsplice", async (page) => {
    await page.typeLines(["10", "9999"]);
    await page.waitFor((s) => s.waiting && s.panel !== null, "the list drawn");
    await page.page.emulateMediaType("print");
    const printed = await page.page.evaluate(() => {
      const shown = (selector) => [...document.querySelectorAll(selector)]
        .some((e) => e.getClientRects().length > 0);
      const title = getComputedStyle(document.querySelector(".titlebar"));
      const win = document.querySelector(".console-window").getBoundingClientRect();
      return { buttons: shown("button"), intro: shown(".intro"), window: shown(".screen"),
        panel: shown(".side-panel"), titleInk: title.color, titlePaper: title.backgroundColor,
        width: win.width };
    });
    assert.deepEqual({ ...printed, width: 0 }, { buttons: false, intro: false, window: true,
      panel: true, titleInk: "rgb(0, 0, 0)", titlePaper: "rgb(255, 255, 255)", width: 0 });
    // 80 columns on a page of A4 (its 190 mm of width inside the margins, 718 CSS pixels).
    assert.ok(printed.width <= 718, `the window ${printed.width} px wide`);
  }));

test("the offline file runs a program from disk with nothing else loaded", () => {
  return (async () => {
    const url = pathToFileURL(join(siteDir, "offline", "tailprune.html")).href;
    const page = await openPage(session, url);
    const requested = [];
    page.page.on("request", (request) => requested.push(request.url()));
    try {
      await page.page.reload({ waitUntil: "load" });
      await page.waitForPrompt();
      const example = workedExamples().find((e) => e.program === "tailprune");
      await page.typeLines(example.typed);
      const state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
      assert.deepEqual(state.lines, example.screen);
      // The file's name, not its path, which would show the user's folders.
      assert.equal(state.title, "(Inactive tailprune.html)");
      // Alone in a folder, it has no other programs to link to.
      assert.equal(await page.page.$$eval("a[href]", (as) => as.length), 0);
      assert.deepEqual(requested.filter((u) => !u.startsWith("data:")), [url]);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  })();
});

test("once loaded, a program's page works offline", async () => {
  const page = await openPage(session, "midsplice.html");
  try {
    await page.page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
      navigator.serviceWorker.ready.then(() => true), { timeout: 10000 });
    await page.page.evaluate(() => navigator.serviceWorker.ready);
    await page.page.setOfflineMode(true);
    await page.page.reload({ waitUntil: "load" });
    await page.waitForPrompt();
    await page.typeLine("9999");
    await page.waitForText("Senarai kosong, penyisipan tidak dapat dilakukan.");
  } finally {
    await page.close();
  }
});

test("the landing page links every program of the list, in its order", async () => {
  const page = await openPage(session, "index.html");
  try {
    const links = await page.page.$$eval(".programs a", (as) => as.map((a) => a.getAttribute("href")));
    assert.deepEqual(links, programNames().map((name) => name + ".html"));
  } finally {
    await page.close();
  }
});
