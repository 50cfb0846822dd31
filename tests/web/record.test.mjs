// The run's record in the page, in headless Chromium: once tailprune's worked example has ended,
// the timeline steps through it with the keys and the buttons, each step's window, list, title
// and words as it was; while the program waits, up to the present, a key for the program coming
// back first; the record saved, and opened again offline with #langkah=N, shows the same steps.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { openPage, openProgram, startBrowser, withProgramPage } from "./harness.mjs";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

const workedExample = ["5", "7", "9999", "", "", ""];

const withProgram = (name, body, options) => withProgramPage(session, name, body, options);

// The list panel draws at most once a frame, so a step's picture may come a frame after its
// window: a step with a picture to check is waited for with that picture.
const atStep = (page, step, what, panel) => page.waitFor((s) => s.timeline &&
  s.timeline.value === step && (panel === undefined || s.panel === panel), `step ${step} (${what})`);
const firstPicture = "theList null | - | 0 0 0 0";
const firstAppendPicture = "theList 5(baru) null | - | 1 1 0 0";
const endPicture = "theList null | 5(dilepas) | 0 2 2 0";

test("an ended run steps back and forth through every step, as it was", () =>
  withProgram("tailprune", async (page) => {
    await page.typeLines(workedExample);
    await page.waitFor((s) => s.phase === "inactive" && s.timeline && s.timeline.max === 22,
      "the timeline of the ended run");
    let state = await page.state();
    assert.equal(state.timeline.marks, 6, "a mark at each line taken");
    await page.page.focus(".screen");
    await page.press("Home");
    state = await atStep(page, 1, "the first", firstPicture);
    assert.match(state.title, /^\(Langkah 1\/22: senarai dikosongkan\) tailprune$/);
    assert.equal(state.lines[0], "Membangun Senarai (LIST) dengan data bil. integer");
    await page.press("]");
    state = await atStep(page, 3, "the first line taken");
    assert.equal(state.title, "(Langkah 3/22: Masukan data : 5) tailprune");
    await page.press("ArrowRight");
    await page.press("ArrowRight");
    state = await atStep(page, 5, "the first append", firstAppendPicture);
    assert.ok(state.announced.includes("Langkah 5 dari 22: 5 ditambahkan di akhir"), state.announced);
    await page.page.focus("#timeline button[data-move=inputAfter]");
    await page.press("Enter");
    state = await atStep(page, 7, "the next line taken, by its button");
    await page.page.focus(".screen");
    assert.ok(state.lines.includes("Masukan data : 7"));
    await page.press("End");
    state = await page.waitFor((s) => s.title.startsWith("(Inactive") && s.panel === endPicture,
      "back to the present, its picture the end's");
    assert.ok(state.lines.some((l) => l.includes("SELESAI")));
    await page.press("Escape");
    await page.waitFor((s) => s.phase === "ended", "Esc at the present closes the window");
  }));

test("on a laptop's screen a step brings the timeline into view, above the dock and under the window's title", () =>
  withProgram("tailprune", async (page) => {
    await page.typeLines(workedExample);
    await page.waitFor((s) => s.phase === "inactive" && s.timeline?.max === 22, "the ended run");
    await page.page.focus(".screen");
    await page.press("Home");
    await atStep(page, 1, "the first", firstPicture);
    const view = await page.page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      return { timeline: box("#timeline"), dock: box(".dock"), title: box(".titlebar"),
        height: window.innerHeight };
    });
    assert.ok(view.timeline.bottom <= view.dock.top + 1 && view.timeline.top >= 0,
      `the timeline in view above the dock: ${JSON.stringify(view)}`);
    assert.ok(view.title.top >= 0, `the window's title in view: ${JSON.stringify(view)}`);
  }, { viewport: { width: 1366, height: 768 } }));

test("while the program waits, a step back shows the steps so far, and a typed key comes back", () =>
  withProgram("tailprune", async (page) => {
    await page.typeLines(["5", "7"]);
    let state = await page.waitForPrompt();
    assert.equal(state.timeline, null, "a run nobody steps back through shows no timeline");
    await page.press("ArrowLeft");
    state = await atStep(page, 9, "the step before the wait");
    assert.equal(state.timeline.max, 10, "every step up to the present wait");
    assert.equal(state.title, "(Langkah 9/10: 7 ditambahkan di akhir) tailprune");
    assert.equal(state.caret, null, "a step shows no caret");
    await page.typeLine("9999");
    state = await page.waitForText("Mencetak isi Senarai (LIST) :");
    assert.ok(!state.title.startsWith("(Langkah"), state.title);
  }));

test("a saved run opens again, at the step its address names, with the same steps", async () => {
  let saved;
  let step5;
  await withProgram("tailprune", async (page) => {
    await page.typeLines(workedExample);
    await page.waitFor((s) => s.phase === "inactive" && s.timeline?.max === 22, "the ended run");
    await page.page.focus(".screen");
    for (let back = 0; back < 17; ++back) await page.press("ArrowLeft");
    step5 = await atStep(page, 5, "step 5 of the run", firstAppendPicture);
    saved = await page.download("[data-save-record=jsonl]");
    assert.equal(saved.name, "tailprune-riwayat.jsonl");
    assert.equal(saved.text.trim().split("\n").length, 23, "a header and a line a step");
    const cast = await page.download("[data-save-record=cast]");
    assert.match(cast.text.split("\n")[0], /"version":2/);
    assert.equal(cast.text.split("\n").filter((l) => l.includes(",\"m\",")).length, 6);
  });
  const file = join(session.scratch, "tailprune-riwayat.jsonl");
  writeFileSync(file, saved.text);
  const page = await openPage(session, "midsplice.html#langkah=5");
  try {
    await page.waitForPrompt();
    const input = await page.page.$("#open-record");
    await input.uploadFile(file);
    const state = await page.waitFor((s) => s.phase === "replay" && s.timeline?.value === 5 &&
      s.panel === step5.panel, "the file opened at step 5, with its picture");
    assert.equal(state.title, "(Langkah 5/22: 5 ditambahkan di akhir) tailprune-riwayat.jsonl");
    assert.deepEqual(state.lines, step5.lines);
    assert.equal(state.panel, step5.panel);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});
