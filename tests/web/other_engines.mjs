// The worked examples, what differs between engines (code from a host that names its type
// wrongly, the offline file), and what a class met in each engine (the zoom, the fold, the worker
// beside another app at the origin's root, a stalled download, the panel after the end, the
// reader's last line), in an engine other than Chromium (engines.mjs).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { serveSite } from "../../scripts/serve-site.mjs";
import { kKeys } from "./engines.mjs";
import { readState, runNatively, siteDir, workedExamples } from "./harness.mjs";
import { assertZoomOnlyGrows, inView, keptAddresses, kLaptops, kScreens, kZooms, otherAppsData,
  percent, textSizes, zoomed } from "./views.mjs";

export function engineTests(startEngine) {
  let engine;
  let server;
  let origin;
  // How the host misbehaves: the code sent as application/octet-stream, or never sent; and
  // another app beside the site, at /lain/, whose data is `lainData`, never sent while `lainHangs`.
  const host = { wrongType: false, stall: false, lainData: "1", lainHangs: false };
  const hanging = new Set();  // responses never to be answered
  const endHanging = () => {
    for (const response of hanging) response.destroy();
    hanging.clear();
  };
  function intercept(request, response) {
    const path = new URL(request.url, "http://localhost").pathname;
    if (path.startsWith("/lain/")) {
      if (host.lainHangs) return hanging.add(response);
      const json = path.endsWith(".json");
      response.writeHead(200, { "content-type": json ? "application/json" : "text/html",
        "cache-control": "no-store" }).end(json ? host.lainData : "<!doctype html><title>lain</title>");
      return true;
    }
    if (!path.endsWith(".wasm")) return false;
    if (host.stall) return hanging.add(response);
    if (!host.wrongType) return false;
    response.writeHead(200, { "content-type": "application/octet-stream" })
      .end(readFileSync(join(siteDir, path.split("/").pop())));
    return true;
  }
  before(async () => {
    server = await serveSite(siteDir, 0, { intercept });
    origin = `http://127.0.0.1:${server.address().port}`;
    engine = await startEngine();
  });
  after(async () => {
    endHanging();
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
          state.lines.join("\n") + `\n[title: ${state.title}] [status: ${state.status}]` +
          `\n[panel: ${state.panel}]`);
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
    host.wrongType = true;
    try {
      await engine.open(`${origin}/antri.html?type=wrong`);
      await waitFor((s) => s.waiting, "the first prompt");
      await engine.type("5\n");
      await waitFor((s) => s.windowState === "inactive", "the inactive window");
    } finally {
      host.wrongType = false;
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

  test("an ended run steps through its record with the keys", async () => {
    await engine.open(`${origin}/tailprune.html`);
    for (const line of ["5", "7", "9999", "", "", ""]) {
      await waitFor((s) => s.waiting, "a prompt");
      await engine.type(line + "\n");
    }
    await waitFor((s) => s.windowState === "inactive" && s.timeline?.max === 22, "the timeline");
    await engine.type(kKeys.home);
    // The list panel draws at most once a frame: a step's picture may come a frame after it.
    const state = await waitFor((s) => s.timeline.value === 1 &&
      s.panel === "theList null | - | 0 0 0 0", "the first step, with its picture");
    assert.equal(state.title, "(Langkah 1/22: senarai dikosongkan) tailprune");
    await engine.type("]" + kKeys.right + kKeys.right);
    await waitFor((s) => s.timeline.value === 5 && s.panel === "theList 5(baru) null | - | 1 1 0 0",
      "the first append, with its picture");
    await engine.type(kKeys.end);
    await waitFor((s) => s.title.startsWith("(Inactive") &&
      s.panel === "theList null | 5(dilepas) | 0 2 2 0", "back to the present, with its picture");
  });

  classroomTests(() => ({ engine: () => engine, origin: () => origin, host, endHanging, waitFor }));

  test("the offline file runs from disk, its title the file's name", async () => {
    await engine.open(pathToFileURL(join(siteDir, "offline", "midsplice.html")).href);
    const state = await waitFor((s) => s.waiting, "the first prompt");
    assert.equal(state.title, "midsplice.html");
    await engine.type("9999\n");
    await waitFor((s) => s.lines.some((l) => l.includes("Senarai kosong, penyisipan")),
      "the empty list's message");
  });
}

// What a class met in each engine; `engine`, `origin`, `host` and `waitFor` as above.
function classroomTests(context) {
  const { engine, origin, host, endHanging, waitFor } = context();
  const untilTrue = async (what, check, ms = 15000) => {
    const deadline = Date.now() + ms;
    while (!(await engine().evaluate(check))) {
      if (Date.now() > deadline) throw new Error(`${engine().name}: timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  };
  const lines = (count, first) => Array.from({ length: count }, (_, i) => `${first + i}\n`).join("");

  describe("zooming in never makes the window's text smaller, nor smaller than the prose", () => {
    for (const [width, height] of kScreens) {
      test(`${width}×${height}, ${kZooms.map(percent).join(", ")}`, async (t) => {
        if (!engine().zoom) return t.skip(`${engine().name}'s driver cannot zoom`);
        const seen = [];
        try {
          for (const zoom of kZooms) {
            await engine().zoom(zoomed(width, height, zoom));
            await engine().open(`${origin()}/antri.html`);
            await waitFor((s) => s.waiting, "the first prompt");
            seen.push(await engine().evaluate(textSizes));
          }
        } finally {
          await engine().zoom({ width: 1280, height: 900, deviceScaleFactor: 1 });
        }
        t.diagnostic(seen.map((m, i) => `${percent(kZooms[i])}: ${m.cell.toFixed(1)} px`).join(", "));
        assertZoomOnlyGrows(assert, seen);
      });
    }
  });

  describe("what a student typing needs stays in view without scrolling", () => {
    for (const [width, height] of kLaptops) {
      for (const zoom of [1, 2]) {
        test(`${width}×${height} at ${percent(zoom)}`, async (t) => {
          if (!engine().zoom) return t.skip(`${engine().name}'s driver cannot zoom`);
          try {
            await engine().zoom(zoomed(width, height, zoom));
            await engine().open(`${origin()}/midsplice.html`);
            await waitFor((s) => s.waiting, "the first prompt");
            await engine().type(lines(25, 1));
            await waitFor((s) => s.waiting && s.caret?.line === 24 &&
              s.lines[23] === "Masukan data : 25", "the cursor on the last line");
            assert.deepEqual(await engine().evaluate(inView, ["#status"]),
              { "#status": true, caret: true });
            await engine().type("9999\n1\n5\n");
            await waitFor((s) => s.windowState === "inactive", "the inactive window");
            assert.deepEqual(await engine().evaluate(inView, ["#status", "#run-again"]),
              { "#status": true, "#run-again": true });
          } finally {
            await engine().zoom({ width: 1280, height: 900, deviceScaleFactor: 1 });
          }
        });
      }
    }
  });

  test("at the origin's root, the site's worker leaves another app's requests to the network",
    async (t) => {
      await engine().open(`${origin()}/antri.html`);
      await waitFor((s) => s.waiting, "the first prompt");
      if (!(await engine().evaluate(() => "serviceWorker" in navigator))) {
        return t.skip(`${engine().name} has no service worker here`);
      }
      await untilTrue("the worker in control", () => navigator.serviceWorker.controller !== null);
      await engine().open(`${origin()}/lain/`);
      const data = () => engine().evaluate(otherAppsData);
      try {
        host.lainData = "1";
        assert.equal(await data(), "1");
        host.lainData = "2";
        assert.equal(await data(), "2", "the other app's data is its server's, not a kept copy");
        host.lainHangs = true;
        assert.match(await data(), /^(TimeoutError|AbortError)$/);
      } finally {
        host.lainHangs = false;
        endHanging();
      }
      const kept = await engine().evaluate(keptAddresses);
      assert.ok(kept.length > 0 && kept.every((url) => !url.includes("/lain/")), kept.join(" "));
    });

  test("a first download of the code that never comes ends in the failure box, and tries again",
    { timeout: 60000 }, async () => {
      // No worker and no kept copy: a first visit.
      await engine().open(`${origin()}/index.html`);
      await engine().evaluate(async () => {
        if (!("serviceWorker" in navigator)) return;
        for (const registration of await navigator.serviceWorker.getRegistrations()) {
          await registration.unregister();
        }
        for (const name of await caches.keys()) await caches.delete(name);
      });
      host.stall = true;
      try {
        const started = Date.now();
        await engine().open(`${origin()}/tailprune.html`);
        await untilTrue("the failure box", () => !document.getElementById("failure").hidden, 20000);
        const waited = Date.now() - started;
        assert.ok(waited < 13000, `the failure box after ${waited} ms`);
        const reason = await engine().evaluate(() =>
          document.querySelector("#failure .reason").textContent);
        assert.match(reason, /^Server tidak menjawab selama 10 detik.* \/ No answer from the host/);
      } finally {
        host.stall = false;
        endHanging();
      }
      await engine().click("#failure button");
      await waitFor((s) => s.waiting, "the first prompt after trying again");
    });

  test("the list panel shows the run as it ended when shown after the end", async () => {
    await engine().open(`${origin()}/midsplice.html?kotak=4`);
    await waitFor((s) => s.waiting, "the first prompt");
    await engine().type("10\n20\n");
    await waitFor((s) => s.waiting && s.panel === "theList 10 20(baru) null | - | 2 2 0 0",
      "two values");
    await engine().click("#toggle-panel");
    await waitFor((s) => s.panel === null && s.focused, "the panel hidden, the window focused");
    await engine().type("30\n9999\n2\n25\n");
    await waitFor((s) => s.windowState === "inactive", "the inactive window");
    await engine().type("\u001b");
    // The timeline comes under the window once the record's player has the run, which moves
    // what is below it: the click waits for the page to stand still.
    await waitFor((s) => s.exitCode !== null && s.timeline !== null,
      "the end of the run, with its timeline");
    await engine().click("#toggle-panel");
    await waitFor((s) => s.panel === "theList 10 20(titik sisip) 25(disisipkan) 30 null | - | 4 4 0 0",
      "the list as the run ended");
  });

  test("the reader hears the program's last line, which has no line end", async () => {
    const example = workedExamples().find((e) => e.program === "tailprune");
    await engine().open(`${origin()}/tailprune.html`);
    for (const line of example.typed) {
      await waitFor((s) => s.waiting, "a prompt");
      await engine().type(line + "\n");
    }
    await waitFor((s) => s.windowState === "inactive", "the inactive window");
    await untilTrue("SELESAI announced", () =>
      document.querySelector("#announcements > :last-child")?.textContent === "SELESAI", 5000);
  });
}
