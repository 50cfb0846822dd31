// The pages in Firefox ESR: the worked examples, what differs between engines and what a class
// met; and Firefox set to keep no site storage, as managed school browsers are.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { serveSite } from "../../scripts/serve-site.mjs";
import { startFirefox } from "./engines.mjs";
import { readState, siteDir } from "./harness.mjs";
import { engineTests } from "./other_engines.mjs";

engineTests(startFirefox);

// Waits until the page's state holds `predicate`, for 15 seconds at most.
async function shows(engine, predicate, what) {
  const deadline = Date.now() + 15000;
  while (!predicate(await engine.evaluate(readState))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 25));
  }
}

describe("with the site's storage blocked the program runs, its setting not kept", () => {
  let server;
  before(async () => { server = await serveSite(siteDir, 0); });
  after(async () => {
    server?.closeAllConnections();
    await new Promise((done) => server ? server.close(done) : done());
  });
  for (const [name, prefs, refusal] of [
    ["cookies blocked", { "network.cookie.cookieBehavior": 2 }, "SecurityError"],
    ["storage off", { "dom.storage.enabled": false }, "null"]]) {
    test(name, async () => {
      const engine = await startFirefox(prefs);
      try {
        await engine.open(`http://127.0.0.1:${server.address().port}/tailprune.html`);
        const blocked = await engine.evaluate(() => {
          try {
            return String(window.localStorage);
          } catch (error) {
            return error.name;
          }
        });
        assert.equal(blocked, refusal, "the browser keeps no site storage");
        await shows(engine, (s) => s.waiting, "the first prompt");
        const note = await engine.evaluate(() => {
          const said = document.getElementById("storage-note");
          return said.hidden ? null : said.textContent;
        });
        assert.match(note ?? "", /tidak\s+disimpan/);
        await engine.type("5\n9999\n");
        await shows(engine, (s) => s.lines.includes("Jumlah Elemen Senarai = 1"), "the list");
      } finally {
        await engine.close();
      }
    });
  }
});
