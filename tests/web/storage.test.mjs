// The pages in a browser that blocks the site's storage, as managed school browsers are set to
// (cookies blocked for every site): the program starts, and only the reader's setting is not kept.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { openPage, siteDir, startBrowser } from "./harness.mjs";

let session;
before(async () => {
  session = await startBrowser(siteDir, {},
    { preferences: { profile: { default_content_setting_values: { cookies: 2 } } } });
});
after(async () => { await session?.stop(); });

test("with the site's storage blocked the program runs, and says once that its setting is not kept",
  async () => {
    const page = await openPage(session, "tailprune.html");
    try {
      const blocked = await page.page.evaluate(() => {
        try {
          return window.localStorage === null;
        } catch (error) {
          return error.name;
        }
      });
      assert.equal(blocked, "SecurityError", "the browser blocks the site's storage");
      await page.waitForPrompt();
      const note = () => page.page.$eval("#storage-note", (n) => n.hidden ? null : n.textContent);
      assert.match(await note(), /tidak\s+disimpan/);
      await page.page.click("#reader-mode");  // off, for this page only
      await page.page.click(".screen");
      assert.equal(await page.page.$eval("#reader-mode", (box) => box.checked), false);
      await page.typeLines(["5", "9999"]);
      await page.waitForText("Jumlah Elemen Senarai = 1");
      assert.deepEqual(await page.page.$$eval("#announcements > *", (ps) => ps.length), 0);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
