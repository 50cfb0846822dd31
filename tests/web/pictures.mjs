// Pictures of the programs' pages from real runs in headless Chromium, for the README, with the
// site served from a folder as a class's host would serve it:
//   node pictures.mjs <directory>
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { openPage, openProgram, siteDir, startBrowser } from "./harness.mjs";

const out = process.argv[2];
mkdirSync(out, { recursive: true });
const session = await startBrowser(siteDir, { under: "/senarai/" });
const phoneAgent = "Mozilla/5.0 (Linux; Android 14) Mobile";

async function shoot(page, name, fullPage = false) {
  await page.page.screenshot({ path: join(out, name), fullPage });
  console.log(join(out, name));
}

try {
  const landing = await openPage(session, "index.html", { viewport: { width: 900, height: 560 } });
  await shoot(landing, "web-landing.png");
  await landing.close();

  const desktop = { viewport: { width: 1100, height: 760 } };
  // Each program with its list drawn beside the window.
  const antri = await openProgram(session, "antri", desktop);
  await antri.typeLines(["1", "10", "20", "9999", "", "4"]);
  await antri.waitFor((s) => s.waiting && s.lines.some((l) => l.includes("data -  2 :  20")) &&
    s.panel === "theList 10 20(baru) null | - | 2 2 0 0", "the list shown");
  await shoot(antri, "web-antri.png");
  await antri.close();

  const tailprune = await openProgram(session, "tailprune", desktop);
  await tailprune.typeLines(["5", "7", "9999", ""]);
  await tailprune.waitFor((s) => s.waiting && s.panel === "theList 5 null | 7(dilepas) | 1 2 1 0",
    "the first removal");
  await shoot(tailprune, "web-tailprune.png");
  await tailprune.close();

  const inserted = await openProgram(session, "midsplice", desktop);
  await inserted.typeLines(["10", "20", "30", "9999", "2", "25"]);
  await inserted.waitFor((s) => s.windowState === "inactive" &&
    s.panel === "theList 10 20(titik sisip) 25(disisipkan) 30 null | - | 4 4 0 0", "the end");
  await shoot(inserted, "web-midsplice.png");
  await inserted.close();

  // An ended run stepped back to the moment its first value was appended.
  const stepped = await openProgram(session, "tailprune", { viewport: { width: 1100, height: 1040 } });
  await stepped.typeLines(["5", "7", "9999", "", "", ""]);
  await stepped.waitFor((s) => s.windowState === "inactive" && s.timeline?.max === 22,
    "the ended run's timeline");
  await stepped.page.focus(".screen");
  await stepped.press("Home");
  for (let step = 1; step < 5; ++step) await stepped.press("ArrowRight");
  await stepped.waitFor((s) => s.timeline.value === 5 &&
    s.panel === "theList 5(baru) null | - | 1 1 0 0", "step 5, the first append");
  await shoot(stepped, "web-stepping.png");
  await stepped.close();

  const midsplice = await openProgram(session, "midsplice", desktop);
  await midsplice.typeLines(["10", "20", "30", "9999", "2x"]);
  await midsplice.waitFor((s) => s.report !== null, "the report box");
  await shoot(midsplice, "web-midsplice-error.png");
  await midsplice.close();

  // A phone, upright (the whole page: the list below the window) and sideways.
  for (const [name, width, height, full] of [["web-phone.png", 390, 844, true],
    ["web-phone-sideways.png", 844, 390, false]]) {
    const phone = await openProgram(session, "midsplice", { viewport: { width, height } });
    await phone.page.emulate({ viewport: { width, height, hasTouch: true, isMobile: true,
      deviceScaleFactor: 1 }, userAgent: phoneAgent });
    await phone.waitForPrompt();
    await phone.page.tap(".touch-line input");
    for (const line of ["10", "20", "30", "9999", "1"]) {
      await phone.type(line);
      await phone.press("Enter");
      await phone.waitForPrompt();
    }
    await phone.page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
    await shoot(phone, name, full);
    await phone.close();
  }

  // A projector of 1920 × 1080 with the browser zoomed to 200 %.
  const projector = await openProgram(session, "tailprune",
    { viewport: { width: 960, height: 540, deviceScaleFactor: 2 } });
  await projector.typeLines(["5", "7", "9999", ""]);
  await projector.waitFor((s) => s.waiting && s.panel === "theList 5 null | 7(dilepas) | 1 2 1 0",
    "the first removal");
  await shoot(projector, "web-projector-200.png");
  await projector.close();

  // The page in the dark.
  const dark = await openProgram(session, "antri", desktop);
  await dark.page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  await dark.typeLines(["1", "10", "20", "9999", "", "4"]);
  await dark.waitFor((s) => s.waiting && s.panel === "theList 10 20(baru) null | - | 2 2 0 0",
    "the list shown");
  await shoot(dark, "web-dark.png");
  await dark.close();
} finally {
  await session.stop();
}
