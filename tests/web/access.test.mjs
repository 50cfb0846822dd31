// The page for every student: axe finds nothing in any state, in light and dark;
// forced colours keep the caret and the keyboard's ring; a screen reader hears the program's
// lines and its list's changes; the buttons give the keyboard back; runs leave nothing behind.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";

import { openPage, openProgram, startBrowser, workedExamples, withProgramPage }
  from "./harness.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

const withProgram = (name, body, options) => withProgramPage(session, name, body, options);

// axe's findings on the page as it stands, at every level of impact, one line each.
async function findings(page) {
  if (!(await page.page.evaluate(() => "axe" in window))) {
    await page.page.addScriptTag({ content: axeSource });
  }
  const violations = await page.page.evaluate(async () =>
    (await window.axe.run(document, { resultTypes: ["violations"] })).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ") + " " +
        (n.any[0]?.message ?? "")).join("; ")}`));
  return violations;
}

describe("axe finds nothing while running, in the error box and once inactive", () => {
  for (const scheme of ["light", "dark"]) {
    test(scheme, () => withProgram("midsplice", async (page) => {
      await page.page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.typeLines(["10", "20"]);
      await page.waitFor((s) => s.waiting && s.panel !== null, "the list drawn");
      assert.deepEqual(await findings(page), [], "running");
      await page.typeLines(["9999", "1x"]);
      await page.waitFor((s) => s.report !== null, "the report box");
      assert.deepEqual(await findings(page), [], "the error box");
      await page.press("Enter");
      await page.waitFor((s) => s.exitCode !== null, "the end");
      assert.deepEqual(await findings(page), [], "ended");
    }));
  }
  test("inactive, on a phone", () => withProgram("midsplice", async (page) => {
    await page.page.emulate({ viewport: { width: 390, height: 844, hasTouch: true, isMobile: true },
      userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await page.page.tap(".touch-line input");
    await page.type("9999");
    await page.press("Enter");
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.deepEqual(await findings(page), []);
  }));
});

test("axe finds nothing on the landing page", async () => {
  const page = await openPage(session, "index.html");
  try {
    assert.deepEqual(await findings(page), []);
  } finally {
    await page.close();
  }
});

test("dark mode darkens the page and the window", () => withProgram("antri", async (page) => {
  const colours = () => page.page.evaluate(() => [document.body, document.querySelector(".screen")]
    .map((e) => getComputedStyle(e).backgroundColor));
  const light = await colours();
  await page.page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  const dark = await colours();
  const brightness = (rgb) => rgb.match(/\d+/g).slice(0, 3).reduce((a, b) => a + Number(b), 0);
  for (const [index, colour] of dark.entries()) {
    assert.ok(brightness(colour) < 150 && brightness(light[index]) > 600, `${light} → ${dark}`);
  }
}));

test("forced colours keep the caret and the keyboard's ring in system colours", () =>
  withProgram("antri", async (page) => {
    const cdp = await page.cdp();
    await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors",
      value: "active" }] });
    const look = await page.page.evaluate(() => {
      const screen = document.querySelector(".screen");
      const caret = getComputedStyle(screen.querySelector(".caret"));
      const shown = getComputedStyle(screen);
      return { caret: caret.backgroundColor, paper: shown.backgroundColor, focused:
        document.activeElement === screen, ring: shown.outlineStyle, width: shown.outlineWidth,
        ringColour: shown.outlineColor };
    });
    assert.ok(look.focused);
    assert.notEqual(look.caret, look.paper, "the caret differs from the screen's paper");
    assert.notEqual(look.ring, "none", "the keyboard's ring");
    assert.ok(parseFloat(look.width) >= 2, `a ring of ${look.width}`);
    assert.notEqual(look.ringColour, look.paper);
  }));

test("a screen reader hears the program's new lines and each change of the list", () =>
  withProgram("midsplice", async (page) => {
    const heard = () => page.page.$$eval("#announcements > *", (ps) => ps.map((p) => p.textContent));
    const region = await page.page.$eval("#announcements", (r) => ({ live: r.getAttribute("aria-live"),
      role: r.getAttribute("role") }));
    assert.deepEqual(region, { live: "polite", role: "log" });
    await page.typeLines(["10", "20", "30", "9999", "2", "25"]);
    await page.waitFor((s) => s.windowState === "inactive", "the end");
    await page.page.waitForFunction(() => [...document.querySelectorAll("#announcements > *")]
      .some((p) => p.textContent.startsWith("25 disisipkan setelah 20")), { timeout: 5000 });
    const said = await heard();
    assert.ok(said.includes("Jumlah Elemen Senarai = 4"), said.join(" | "));
    assert.ok(said.includes("Data yang akan disisipkan :"), said.join(" | "));
    // The typed echo is not said again.
    assert.ok(!said.some((s) => s.trim() === "25"), said.join(" | "));
    // And nothing once the reader's switch is off.
    await page.page.click("#reader-mode");
    assert.deepEqual(await heard(), []);
  }));

describe("the reader hears each program's last line, which has no line end", () => {
  for (const example of workedExamples().filter((e) => e.program !== "midsplice")) {
    test(example.program, () => withProgram(example.program, async (page) => {
      await page.typeLines(example.typed);
      await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
      await page.page.waitForFunction(() =>
        document.querySelector("#announcements > :last-child")?.textContent === "SELESAI",
      { timeout: 5000 });
    }));
  }
});

test("at a person's pace, a change of the list is said after the lines that made it", () =>
  withProgram("tailprune", async (page) => {
    await page.typeLines(["5", "7", "9999", ""]);
    await page.waitFor((s) => s.waiting && s.panel === "theList 5 null | 7(dilepas) | 1 2 1 0",
      "the first removal");
    await page.page.waitForFunction(() => [...document.querySelectorAll("#announcements > *")]
      .some((p) => p.textContent.startsWith("7 dilepas")), { timeout: 5000 });
    const said = await page.page.$$eval("#announcements > *", (ps) => ps.map((p) => p.textContent));
    const at = (start) => said.findIndex((text) => text.startsWith(start));
    assert.ok(at("Proses Hapus ke : 1") >= 0 && at("Proses Hapus ke : 1") < at("7 dilepas"),
      said.join(" | "));
    assert.ok(at("MENGHAPUS EKOR") < at("7 dilepas"), said.join(" | "));
  }));

test("the keyboard's ring on a button stands apart from the button's own border", () =>
  withProgram("antri", async (page) => {
    await page.press("Tab");
    const ring = await page.page.$eval("#toggle-panel", (button) => {
      const look = getComputedStyle(button);
      return { focused: button === document.activeElement, style: look.outlineStyle,
        width: parseFloat(look.outlineWidth), offset: parseFloat(look.outlineOffset) };
    });
    assert.ok(ring.focused, "the list's switch has the keyboard");
    assert.equal(ring.style, "solid");
    assert.ok(ring.width >= 3 && ring.offset >= 2, JSON.stringify(ring));
  }));

test("the window is an application with a label; each language is marked", () =>
  withProgram("antri", async (page) => {
    const marks = await page.page.evaluate(() => {
      const screen = document.querySelector(".screen");
      return {
        role: screen.getAttribute("role"),
        label: screen.getAttribute("aria-label"),
        page: document.documentElement.lang,
        english: [...document.querySelectorAll("[lang=en]")].length,
        status: document.querySelector("#status [lang=en]")?.textContent,
      };
    });
    assert.equal(marks.role, "application");
    assert.match(marks.label, /^Layar program/);
    assert.equal(marks.page, "id");
    assert.ok(marks.english >= 8, `${marks.english} English parts`);
    assert.equal(marks.status, "The program is running.");
    // The console's own English texts keep their words and carry an Indonesian description.
    await page.control("KeyC");
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    const ended = await page.page.evaluate(() => {
      const title = document.querySelector(".title");
      const note = document.getElementById(title.getAttribute("aria-describedby"));
      return { lang: title.lang, text: title.textContent, note: note.textContent,
        noteLang: note.closest("[lang]").lang };
    });
    assert.equal(ended.lang, "en");
    assert.match(ended.text, /^\(Inactive /);
    assert.match(ended.note, /^Jendela tidak aktif/);
    assert.equal(ended.noteLang, "id");
    const box = await page.page.$eval("#report", (dialog) => ({
      title: dialog.querySelector("h2").textContent, lang: dialog.querySelector("h2").lang,
      described: dialog.getAttribute("aria-describedby").split(" ")
        .map((id) => document.getElementById(id).textContent) }));
    assert.deepEqual(box.title, "Error");
    assert.equal(box.lang, "en");
    assert.match(box.described[0], /^Kesalahan saat program berjalan/);
    // The Indonesian words are shown beside the report, not only read.
    assert.ok(await page.page.$eval("#report-title-note", (p) => !p.matches(".sr-only")));
  }));

test("a button used with the mouse gives the keyboard back to the window", () =>
  withProgram("tailprune", async (page) => {
    await page.page.click("#toggle-panel");
    assert.ok((await page.state()).focused, "after the list's switch");
    await page.typeLine("5");
    await page.waitForText("Masukan data : 5");
    await page.transcript();  // the save button, clicked
    assert.ok((await page.state()).focused, "after saving the transcript");
    await page.typeLine("9999");
    await page.waitForText("Jumlah Elemen Senarai = 1");
    await page.control("KeyC");
    await page.waitFor((s) => s.againShown, "run again");
    await page.page.click("#run-again", { clickCount: 2 });
    const state = await page.waitFor((s) => s.windowState === "running" && s.waiting, "a new run");
    assert.ok(state.focused, "after a double click on run again");
    await page.typeLine("7");
    await page.waitForText("Masukan data : 7");
  }));

test("runs again and again leave no listener or channel behind", { timeout: 120000 }, () =>
  withProgram("antri", async (page) => {
    const cdp = await page.cdp();
    const listeners = async () => {
      await cdp.send("HeapProfiler.collectGarbage");
      return (await cdp.send("Memory.getDOMCounters")).jsEventListeners;
    };
    const runAgain = async () => {
      await page.control("KeyC");
      await page.waitFor((s) => s.againShown, "run again");
      await page.runAgain();
      await page.waitFor((s) => s.windowState === "running" && s.waiting, "a new run");
    };
    await runAgain();
    const first = await listeners();
    for (let run = 0; run < 20; ++run) await runAgain();
    const later = await listeners();
    assert.ok(later <= first, `${first} listeners after one run again, ${later} after 21`);
  }));
