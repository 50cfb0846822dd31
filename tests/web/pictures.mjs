// Pictures of the programs' pages from real runs in headless Chromium, for the README:
//   node pictures.mjs <directory>
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { openPage, openProgram, startBrowser } from "./harness.mjs";

const out = process.argv[2];
mkdirSync(out, { recursive: true });
const session = await startBrowser();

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

  const midsplice = await openProgram(session, "midsplice", desktop);
  await midsplice.typeLines(["10", "20", "30", "9999", "2x"]);
  await midsplice.waitFor((s) => s.report !== null, "the report box");
  await shoot(midsplice, "web-midsplice-error.png");
  await midsplice.close();

  const phone = await openProgram(session, "midsplice", { viewport: { width: 390, height: 760 } });
  await phone.page.emulate({ viewport: { width: 390, height: 760, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1 }, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await phone.waitForPrompt();
  await phone.page.tap(".touch-line input");
  for (const line of ["10", "20", "30", "9999", "1"]) {
    await phone.type(line);
    await phone.press("Enter");
    await phone.waitForPrompt();
  }
  await shoot(phone, "web-phone.png", true);  // the list below the window
  await phone.close();
} finally {
  await session.stop();
}
