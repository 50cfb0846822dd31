// Pasted text and typed keys in the page, held against the same keys through a pipe: a paste is
// fed to the program as it reads (all of it, never a line cut), a typed Backspace is saved as
// the pipe writes it, and a copied line has no blanks behind it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { openProgram, runNatively, startBrowser, withProgramPage } from "./harness.mjs";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

const withProgram = (name, body, options) => withProgramPage(session, name, body, options);

const pasteShown = (page) => page.page.$eval("#paste-status", (p) => !p.hidden);
const valuesFrom = (first, count) => Array.from({ length: count }, (_, i) => String(first + i));

describe("a paste is read whole, and saved as the pipe writes the same text", () => {
  for (const count of [40, 3000]) {
    test(`${count} values into tailprune`, { timeout: 120000 }, () =>
      withProgram("tailprune", async (page) => {
        const text = [...valuesFrom(1000, count), "9999"].join("\n") + "\n";
        await page.paste(text);
        const state = await page.waitFor((s) => s.waiting &&
          s.lines.some((l) => l.startsWith("Tekan Sembarang Kunci")), "the list printed", 60000);
        assert.ok(state.lines.includes(`Jumlah Elemen Senarai = ${count}`), state.lines.join("\n"));
        assert.equal((await page.transcript()).text, runNatively("tailprune", text).output);
        assert.equal(await pasteShown(page), false, "the paste's note goes once it is fed");
      }));
  }
});

// tailprune with a list of 10,000 values, pasted, and then 3,000 Enters pasted: each writes the
// whole list again, so that the paste is fed for far longer than a click or a key takes to get
// in, however fast the program writes.
const longList = Array.from({ length: 10000 }, (_, i) => String(i % 10));
async function longPaste(page) {
  await page.paste([...longList, "9999"].join("\n") + "\n");
  await page.waitFor((s) => s.waiting && s.lines.includes("Jumlah Elemen Senarai = 10000"),
    "the list built", 60000);
  await page.paste("\n".repeat(3000));
  await page.page.waitForFunction(() => !document.getElementById("paste-status").hidden,
    { timeout: 10000 });
}
const removals = (text) => text.split("Proses Hapus ke : ").length - 1;

test("a paste being fed is shown; Ctrl+C stops it and the program", { timeout: 60000 }, () =>
  withProgram("tailprune", async (page) => {
    await longPaste(page);
    const left = Number(await page.page.$eval("#paste-status .left", (e) => e.textContent));
    assert.ok(left > 0 && left <= 3000, `lines left: ${left}`);
    await page.control("KeyC");
    const state = await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.match(state.status, /kode keluar 255\b/);
    assert.equal(await pasteShown(page), false);
    const steps = removals((await page.transcript()).text);
    assert.ok(steps >= 1 && steps < 3000, `stopped after ${steps} of 3000 removals`);
  }));

test("the paste's stop button ends it at a line's end, and the program goes on", { timeout: 60000 },
  () => withProgram("tailprune", async (page) => {
    await longPaste(page);
    await page.page.click("#paste-status button");
    await page.page.waitForFunction(() => document.getElementById("paste-status").hidden,
      { timeout: 10000 });
    let state = await page.waitForPrompt();
    assert.equal(state.windowState, "running");
    assert.ok(state.focused, "the window has the keyboard back");
    const steps = removals((await page.transcript()).text);
    assert.ok(steps >= 1 && steps < 3000, `stopped after ${steps} of 3000 removals`);
    // It waits for the key of the next step, as the pipe does after as many Enters.
    await new Promise((done) => setTimeout(done, 200));
    const input = [...longList, "9999", ...Array(steps).fill("")].join("\n") + "\n";
    const native = runNatively("tailprune", input).output;
    const saved = (await page.transcript()).text;
    // A run that went on past the transcript's bound before the stop keeps its start (see the
    // test of the bound below).
    if (native.length <= 64 * 1048576) {
      assert.equal(saved, native);
    } else {
      assert.ok(native.startsWith(saved), "the transcript is the start of the pipe's output");
    }
    state = await page.state();
    assert.ok(state.waiting && state.lines[24].startsWith("Tekan Sembarang Kunci"));
  }));

test("a typed Backspace is saved as the pipe writes it", () =>
  withProgram("tailprune", async (page) => {
    await page.type("1");
    await page.press("Backspace");
    await page.typeLine("0");
    await page.typeLines(["9999", "", ""]);
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    const native = runNatively("tailprune", "1\b0\n9999\n\n\n");
    assert.ok(native.output.includes("Masukan data : 1\b \b0\n"));
    assert.equal((await page.transcript()).text, native.output);
  }));

test("a triple-click copies a line without the blanks that fill it", () =>
  withProgram("antri", async (page) => {
    const box = await page.page.$eval(".screen .line", (line) => line.getBoundingClientRect().toJSON());
    await page.page.mouse.click(box.left + 20, box.top + box.height / 2, { clickCount: 3 });
    await page.control("KeyC");
    const copied = await page.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied.replace(/\n$/, ""), "Menu Data Antrian Elemen Senarai");
  }));

test("a run longer than the transcript's bound keeps its first 64 MiB, and the page says so",
  { timeout: 180000 }, () => withProgram("tailprune", async (page) => {
    // 3,000 values, and 2,000 Enters each of which writes what is left of the list: 72 MB.
    const values = valuesFrom(1, 3000);
    await page.paste([...values, "9999"].join("\n") + "\n");
    await page.waitFor((s) => s.waiting && s.lines.includes("Jumlah Elemen Senarai = 3000"),
      "the list built", 60000);
    await page.paste("\n".repeat(2000));
    await page.waitFor((s) => s.waiting && s.lines.includes("Jumlah Elemen Senarai = 1000"),
      "the 2,000 removals", 120000);
    const saved = (await page.transcript()).text;
    const bound = 64 * 1048576;
    assert.ok(saved.length <= bound && saved.length > bound - 1048576, `${saved.length} bytes`);
    const input = [...values, "9999", ...Array(2000).fill("")].join("\n") + "\n";
    const native = runNatively("tailprune", input).output;
    assert.ok(native.length > bound, `the pipe's output: ${native.length} bytes`);
    assert.ok(native.startsWith(saved), "the transcript is the start of the pipe's output");
    const note = await page.page.$eval("#save-note", (p) => p.hidden ? null : p.textContent);
    assert.match(note ?? "", /Transkrip dipotong: hanya 64 MiB pertama.*The transcript is cut/s);
    const memory = await page.page.evaluate(() => window.Senarai.currentRun.memoryBytes());
    // The run's record keeps its own share, at most 32 MiB in a page.
    const recordBound = 32 * 1048576;
    assert.ok(memory <= bound + recordBound + 32 * 1048576, `the module's memory: ${memory} bytes`);
  }));

test("keys typed while a paste is fed go behind it, never into its lines", { timeout: 120000 }, () =>
  withProgram("tailprune", async (page) => {
    // 100,000 values are fed for a while, at the program's pace: far longer than three keys take
    // to be typed on a busy machine.
    const text = Array.from({ length: 100000 }, (_, i) => String(10000 + i % 20000)).join("\n") +
      "\n";
    await page.paste(text);
    await page.type("77");
    await page.press("Enter");
    assert.ok(await pasteShown(page), "the paste is still fed as the keys are typed");
    await page.typeLine("9999");
    await page.waitFor((s) => s.waiting && s.lines.includes("Jumlah Elemen Senarai = 100001"),
      "the list printed", 60000);
    assert.equal((await page.transcript()).text, runNatively("tailprune", text + "77\n9999\n").output);
  }));
