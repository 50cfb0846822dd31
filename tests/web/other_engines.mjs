// The worked examples, and what differs between engines (code from a host that names its type
// wrongly, the offline file), in an engine other than Chromium (engines.mjs).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { serveSite } from "../../scripts/serve-site.mjs";
import { readState, runNatively, siteDir, workedExamples } from "./harness.mjs";

export function engineTests(startEngine) {
  let engine;
  let server;
  let origin;
  let wrongType = false;
  before(async () => {
    server = await serveSite(siteDir, 0, { intercept(request, response) {
      if (!wrongType || !request.url.endsWith(".wasm")) return false;
      response.writeHead(200, { "content-type": "application/octet-stream" })
        .end(readFileSync(join(siteDir, request.url.split("/").pop())));
      return true;
    } });
    origin = `http://127.0.0.1:${server.address().port}`;
    engine = await startEngine();
  });
  after(async () => {
    await engine?.close();
    server?.closeAllConnections();
    await new Promise((done) => server ? server.close(done) : done());
  });

  async function waitFor(predicate, what, ms = 30000) {
    const deadline = Date.now() + ms;
    for (;;) {
      const state = await engine.evaluate(readState);
      if (predicate(state)) return state;
      if (Date.now() > deadline) {
        throw new Error(`${engine.name}: timed out waiting for ${what}; the page shows:\n` +
          state.lines.join("\n") + `\n[status: ${state.status}]`);
      }
      await new Promise((done) => setTimeout(done, 25));
    }
  }
  const transcript = () => engine.evaluate(() => window.Senarai.currentRun.transcript());

  describe("worked examples, as in the other front ends", () => {
    for (const example of workedExamples()) {
      test(example.program, async () => {
        await engine.open(`${origin}/${example.program}.html`);
        let state = await waitFor((s) => s.waiting, "the first prompt");
        assert.equal(state.title, `${origin}/${example.program}.wasm`.slice(0, 79));
        for (const line of example.typed) {
          await waitFor((s) => s.waiting, "a prompt");
          await engine.type(line + "\n");
        }
        state = await waitFor((s) => s.windowState === "inactive", "the inactive window");
        assert.deepEqual(state.lines, example.screen);
        assert.match(state.status, new RegExp(`kode keluar ${example.exitCode}\\b`));
        const native = runNatively(example.program, example.typed.join("\n") + "\n");
        assert.equal(await transcript(), native.output);
        await engine.type("\u001b");
        state = await waitFor((s) => s.exitCode !== null, "the end of the run");
        assert.equal(state.exitCode, String(example.exitCode));
      });
    }
  });

  test("code from a host that names it application/octet-stream runs", async () => {
    wrongType = true;
    try {
      await engine.open(`${origin}/antri.html?type=wrong`);
      await waitFor((s) => s.waiting, "the first prompt");
      await engine.type("5\n");
      await waitFor((s) => s.windowState === "inactive", "the inactive window");
    } finally {
      wrongType = false;
    }
  });

  test("a Backspace is saved as the pipe writes it", async () => {
    await engine.open(`${origin}/tailprune.html`);
    await waitFor((s) => s.waiting, "the first prompt");
    await engine.type("1\b0\n");
    await waitFor((s) => s.lines[3] === "Masukan data : 0", "the line typed");
    const saved = await transcript();
    assert.ok(saved.includes("Masukan data : 1\b \b0\n"), JSON.stringify(saved));
    assert.ok(runNatively("tailprune", "1\b0\n").output.startsWith(saved));
  });

  test("the offline file runs from disk, its title the file's name", async () => {
    await engine.open(pathToFileURL(join(siteDir, "offline", "midsplice.html")).href);
    const state = await waitFor((s) => s.waiting, "the first prompt");
    assert.equal(state.title, "midsplice.html");
    await engine.type("9999\n");
    await waitFor((s) => s.lines.some((l) => l.includes("Senarai kosong, penyisipan")),
      "the empty list's message");
  });
}
