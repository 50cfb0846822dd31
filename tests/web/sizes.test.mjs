// The window's size for a room: a laptop and a projector, zoomed as a teacher zooms (the browser's
// zoom makes the viewport smaller in CSS pixels and each CSS pixel larger), and a phone upright
// and sideways. Sizes are measured in the screen's own pixels.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { openProgram, startBrowser } from "./harness.mjs";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session?.stop(); });

// A screen of width × height device pixels at `zoom`.
const zoomed = (width, height, zoom) => ({ width: Math.round(width / zoom),
  height: Math.round(height / zoom), deviceScaleFactor: zoom });

// The sizes of the window's text, the title, the status, the buttons and the prose, in device
// pixels.
function sizes() {
  const px = (selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize) *
    window.devicePixelRatio;
  return { cell: px(".screen"), title: px(".title"), status: px("#status"),
    button: px("#toggle-panel"), prose: px(".intro p") };
}

async function measured(viewport, body) {
  const page = await openProgram(session, "antri", { viewport });
  try {
    return await page.page.evaluate(sizes).then(async (measure) => {
      if (body) await body(page);
      return measure;
    });
  } finally {
    await page.close();
  }
}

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
