// The window's size for a room: a laptop and a projector, zoomed as a teacher zooms (the browser's
// zoom makes the viewport smaller in CSS pixels and each CSS pixel larger), and a phone upright
// and sideways. Sizes are measured in the screen's own pixels.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { openProgram, startBrowser } from "./harness.mjs";
import { assertZoomOnlyGrows, inView, kLaptops, kScreens, kZooms, percent, textSizes, zoomed }
  from "./views.mjs";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

async function measured(viewport, body) {
  const page = await openProgram(session, "antri", { viewport });
  try {
    return await page.page.evaluate(textSizes).then(async (measure) => {
      if (body) await body(page);
      return measure;
    });
  } finally {
    await page.close();
  }
}

describe("zooming in never makes the window's text smaller, nor smaller than the prose", () => {
  for (const [width, height] of kScreens) {
    test(`${width}×${height}, ${kZooms.map(percent).join(", ")}`, async (t) => {
      const seen = [];
      for (const zoom of kZooms) seen.push(await measured(zoomed(width, height, zoom)));
      t.diagnostic(seen.map((m, i) => `${percent(kZooms[i])}: ${m.cell.toFixed(1)} px`).join(", "));
      assertZoomOnlyGrows(assert, seen);
    });
  }
});

test("a 1024 × 768 projector at 100 % shows the window and the list side by side, whole", () =>
  measured(zoomed(1024, 768, 1), async (page) => {
    await page.typeLines(["10", "20", "30", "9999", "2"]);
    await page.waitFor((s) => s.waiting && s.panel !== null, "the list drawn");
    const fit = await page.page.evaluate(() => {
      const view = document.querySelector(".screen-view");
      const panel = document.getElementById("list-panel");
      const win = document.querySelector(".console-window").getBoundingClientRect();
      return { page: document.documentElement.scrollWidth - innerWidth,
        view: view.scrollWidth - view.clientWidth, panel: panel.scrollWidth - panel.clientWidth,
        beside: panel.getBoundingClientRect().left >= win.right,
        right: panel.getBoundingClientRect().right };
    });
    assert.deepEqual(fit, { page: 0, view: 0, panel: 0, beside: true, right: fit.right });
    assert.ok(fit.right <= 1024, `the panel ends at ${fit.right}`);
  }));

describe("zooming in makes the window's text larger", () => {
  for (const [name, width, height, zoom] of [["a projector", 1920, 1080, 2],
    ["a laptop", 1366, 768, 1.5]]) {
    test(`${name}, ${width}×${height}, 100 % and ${zoom * 100} %`, async (t) => {
      const plain = await measured(zoomed(width, height, 1));
      const larger = await measured(zoomed(width, height, zoom));
      t.diagnostic(`100 %: ${JSON.stringify(plain)}; ${zoom * 100} %: ${JSON.stringify(larger)}`);
      assert.ok(larger.cell > plain.cell * 1.15,
        `${plain.cell.toFixed(1)} px at 100 %, ${larger.cell.toFixed(1)} px at ${zoom * 100} %`);
      for (const measure of [plain, larger]) {
        for (const part of ["title", "status", "button"]) {
          assert.ok(measure[part] >= measure.prose, `the ${part}: ${measure[part]} px, the prose ` +
            `${measure.prose} px`);
        }
      }
    });
  }
  test("a projector at 100 % shows text for the back of the room", async () => {
    const measure = await measured(zoomed(1920, 1080, 1));
    assert.ok(measure.cell >= 22, `${measure.cell} px`);
  });
});

describe("a phone", () => {
  for (const [name, width, height] of [["upright", 390, 844], ["sideways", 844, 390]]) {
    test(`${name}: readable text, the line field in view, the cursor followed`, async () => {
      const page = await openProgram(session, "midsplice", { viewport: { width, height } });
      try {
        await page.page.emulate({ viewport: { width, height, hasTouch: true, isMobile: true },
          userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
        await page.waitForPrompt();
        const inView = () => page.page.evaluate(() => {
          const field = document.querySelector(".touch-line").getBoundingClientRect();
          const caret = document.querySelector(".caret").getBoundingClientRect();
          return { field: field.top >= 0 && field.bottom <= window.innerHeight + 0.5,
            caret: caret.left >= 0 && caret.right <= window.innerWidth,
            cell: parseFloat(getComputedStyle(document.querySelector(".screen")).fontSize) };
        });
        let seen = await inView();
        assert.ok(seen.cell >= 12, `${seen.cell} px`);
        assert.ok(seen.field, "the line field in view");
        const help = await page.page.evaluate(() => [...document.querySelectorAll(".intro p")]
          .filter((p) => getComputedStyle(p).display !== "none").map((p) => p.textContent).join(" "));
        assert.ok(!help.includes("Ctrl+C") && help.includes("×") && help.includes("kolom"), help);
        // Lines sent from the field; then keys from a keyboard of the device, far to the right
        // of the phone's screen: the window follows the cursor.
        await page.page.tap(".touch-line input");
        for (const line of ["10", "20"]) {
          await page.type(line);
          await page.press("Enter");
          await page.waitForPrompt();
        }
        seen = await inView();
        assert.ok(seen.field && seen.caret, "the line field and the caret in view");
        await page.page.focus(".screen");
        await page.type("1".repeat(60));
        await page.waitFor((s) => s.caret?.column === 75, "the cursor at column 75");
        await page.page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
          requestAnimationFrame(done))));
        seen = await inView();
        assert.ok(seen.caret, "the caret in view at column 75");
        assert.ok(seen.field, "the line field in view");
      } finally {
        await page.close();
      }
    });
  }
});

describe("what a student typing needs stays in view without scrolling", () => {
  for (const [width, height] of kLaptops) {
    for (const zoom of [1, 1.5, 2, 3]) {
      test(`${width}×${height} at ${percent(zoom)}`, async () => {
        const page = await openProgram(session, "tailprune", { viewport: zoomed(width, height, zoom) });
        try {
          // A list of 10,000 values: the cursor goes down to the screen's last line; and a paste of
          // 3,000 Enters, each of which writes the list again, is fed for seconds, however fast
          // the program writes.
          await page.paste(Array.from({ length: 10000 }, (_, i) => String(i % 10) + "\n").join("") +
            "9999\n");
          await page.waitFor((s) => s.waiting && s.caret?.line === 24 &&
            s.lines.includes("Jumlah Elemen Senarai = 10000"), "the list built", 30000);
          await page.page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
            requestAnimationFrame(done))));
          let seen = await page.page.evaluate(inView, ["#status"]);
          assert.deepEqual(seen, { "#status": true, caret: true });
          await page.paste("\n".repeat(3000));
          await page.page.waitForFunction(() => !document.getElementById("paste-status").hidden,
            { timeout: 10000 });
          seen = await page.page.evaluate(inView, ["#status", "#paste-status button"]);
          assert.deepEqual(seen, { "#status": true, "#paste-status button": true });
          await page.control("KeyC");
          await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
          seen = await page.page.evaluate(inView, ["#status", "#run-again"]);
          assert.deepEqual(seen, { "#status": true, "#run-again": true });
          assert.match(await page.page.$eval("#status", (p) => p.textContent), /kode keluar 255/);
          assert.equal((await page.state()).focused, true, "the window kept the keyboard");
        } finally {
          await page.close();
        }
      });
    }
  }
});
