// The site on hosts as they are: one that names the code's type wrongly, one that stops
// answering after a first visit, one that serves the site from a folder beside other apps (and
// another version of the site) on the same origin, one that serves it from the origin's root
// beside another app, one that fails to send the code and one that never sends it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { openPage, siteDir, startBrowser } from "./harness.mjs";
import { keptAddresses, otherAppsData } from "./views.mjs";

// How the host misbehaves for the next requests: null for not at all.
let trouble = null;
const hanging = new Set();  // responses never to be answered, ended with the server
// Another app of the same host, with a cache of its own, a page and its data: `lainData`, or
// never an answer while `lainHangs`.
let lainData = "1";
let lainHangs = false;
function intercept(request, response) {
  const path = new URL(request.url, "http://localhost").pathname;
  if (path.startsWith("/lain/")) {
    if (lainHangs) {
      hanging.add(response);
      return true;
    }
    const json = path.endsWith(".json");
    response.writeHead(200, { "content-type": json ? "application/json" : "text/html; charset=utf-8",
      "cache-control": "no-store" })
      .end(json ? lainData : "<!doctype html><title>lain</title><p>lain</p>");
    return true;
  }
  if (trouble === "down") {
    request.socket.destroy();
    return true;
  }
  if (trouble === "hang") {
    hanging.add(response);
    return true;
  }
  if (path.endsWith(".wasm") && trouble === "wrong type") {
    const bytes = readFileSync(join(siteDir, path.split("/").pop()));
    response.writeHead(200, { "content-type": "application/octet-stream" }).end(bytes);
    return true;
  }
  if (path.endsWith(".wasm") && trouble === "stall") {
    hanging.add(response);
    return true;
  }
  if (path.endsWith(".wasm") && trouble === "fail") {
    response.writeHead(503, { "content-type": "text/plain" }).end("busy\n");
    return true;
  }
  return false;
}

const kSite = "/kelas/senarai/";
const kOtherVersion = "/lama/";
let session;
let atRoot;  // the site at the origin's root, beside /lain/
before(async () => {
  session = await startBrowser(siteDir, { under: [kSite, kOtherVersion], intercept });
  atRoot = await startBrowser(siteDir, { under: "/", intercept });
});
after(async () => {
  for (const response of hanging) response.destroy();
  await session?.stop();
  await atRoot?.stop();
});

async function withPage(path, body, { from = session, troubled = null } = {}) {
  trouble = troubled;
  const page = await openPage(from, path);
  try {
    await body(page);
  } finally {
    trouble = null;
    lainHangs = false;
    for (const response of hanging) response.destroy();
    hanging.clear();
    await page.close();
  }
}

// Waits until the site's worker controls the page, its files kept.
async function controlled(page) {
  await page.page.evaluate(() => navigator.serviceWorker.ready);
  await page.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
    { timeout: 30000 });
}

test("a host that names the code application/octet-stream still runs the program", () =>
  withPage("antri.html", async (page) => {
    trouble = "wrong type";
    await page.page.reload({ waitUntil: "load" });
    await page.waitForPrompt();
    await page.typeLine("5");
    await page.waitFor((s) => s.windowState === "inactive", "the inactive window");
    assert.deepEqual(page.errors, []);
  }));

// How long a reload takes until the program waits at its prompt.
async function reloadToPrompt(page) {
  const started = Date.now();
  await page.page.reload({ waitUntil: "load", timeout: 60000 });
  await page.waitForPrompt(60000);
  return Date.now() - started;
}

// The worker's patience with the network (sw.js).
const kNetworkMs = 3000;

// The worker waits for the network once, then takes every kept copy at once: the reload takes
// one patience longer than the same reload from a host that answers, just before it on the same
// machine. A wait for each of the page's files, which come one after another (the page, its
// scripts, the code), would take two more at least, however fast or busy the machine.
test("after a first visit, a host that never answers gives way to the kept copy", () =>
  withPage("midsplice.html", async (page) => {
    await controlled(page);
    const answered = await reloadToPrompt(page);
    trouble = "hang";
    const waited = await reloadToPrompt(page);
    assert.ok(waited < answered + 2 * kNetworkMs,
      `the page ran after ${waited} ms, and after ${answered} ms from a host that answers`);
    await page.typeLine("9999");
    await page.waitForText("Senarai kosong, penyisipan tidak dapat dilakukan.");
  }));

test("the site's worker keeps to its own caches beside other apps and versions", () =>
  withPage("../../lain/", async (page) => {
    const scope = session.site;
    await page.page.evaluate(async (oldCache) => {
      await (await caches.open("lain-data")).put("/lain/data", new Response("42"));
      // The site's own cache of an older version, which the new one removes.
      await (await caches.open(oldCache)).put("/kelas/senarai/x", new Response("old"));
    }, `senarai ${scope} 0000000000000000`);
    await page.page.goto(session.origin + kOtherVersion + "antri.html", { waitUntil: "load" });
    await controlled(page);
    await page.page.goto(scope + "tailprune.html", { waitUntil: "load" });
    await controlled(page);
    await page.waitForPrompt();
    const names = await page.page.evaluate(() => caches.keys());
    assert.ok(names.includes("lain-data"), `another app's cache stays: ${names}`);
    assert.ok(names.some((n) => n.startsWith(`senarai ${session.origin}${kOtherVersion} `)),
      `the other version's cache stays: ${names}`);
    assert.ok(!names.includes(`senarai ${scope} 0000000000000000`),
      `the site's old version is removed: ${names}`);
    assert.equal(names.filter((n) => n.startsWith(`senarai ${scope} `)).length, 1, String(names));
    assert.equal(await page.page.evaluate(async () =>
      (await (await caches.open("lain-data")).match("/lain/data"))?.text()), "42");
  }));

test("the site's folder without its slash is sent to the folder", async () => {
  const response = await fetch(session.origin + kSite.slice(0, -1), { redirect: "manual" });
  assert.equal(response.status, 301);
  assert.equal(response.headers.get("location"), kSite);
});

test("once the landing page is loaded, its offline files download with the host down", () =>
  withPage("index.html", async (page) => {
    await controlled(page);
    trouble = "down";
    const links = await page.page.$$eval("a[download]", (as) => as.map((a) => a.href));
    assert.equal(links.length, 3);
    for (const link of links) {
      const got = await page.page.evaluate(async (url) => {
        const response = await fetch(url);
        return { ok: response.ok, embedded: (await response.text()).includes('id="program-wasm"') };
      }, link);
      assert.deepEqual(got, { ok: true, embedded: true }, link);
    }
  }));

test("a program whose code cannot be had says why, in both languages, and tries again", () =>
  withPage("antri.html", async (page) => {
    trouble = "fail";
    await page.page.reload({ waitUntil: "load" });
    await page.page.waitForFunction(() => !document.getElementById("failure").hidden,
      { timeout: 10000 });
    const said = await page.page.$eval("#failure", (box) => ({
      indonesian: box.querySelector("p").firstChild.textContent.trim(),
      english: box.querySelector("p [lang=en]").textContent.replace(/\s+/g, " "),
      reason: box.querySelector(".reason").textContent,
    }));
    assert.match(said.indonesian, /^Program tidak dapat dimulai\./);
    assert.match(said.english, /^The program cannot start\./);
    assert.match(said.reason, /503/);
    trouble = null;
    await page.page.click("#failure button");
    await page.waitForPrompt();
    assert.deepEqual(page.errors, []);
  }));

test("at the origin's root, the site's worker leaves another app's requests to the network", () =>
  withPage("lain/", async (page) => {
    await page.page.goto(atRoot.origin + "/antri.html", { waitUntil: "load" });
    await controlled(page);
    await page.waitForPrompt();
    await page.page.goto(atRoot.origin + "/lain/", { waitUntil: "load" });
    const data = () => page.page.evaluate(otherAppsData);
    lainData = "1";
    assert.equal(await data(), "1");
    lainData = "2";
    assert.equal(await data(), "2", "the other app's data is its server's, not a kept copy");
    // A server that hangs is waited for, past the worker's three seconds for its own files.
    lainHangs = true;
    assert.equal(await data(), "TimeoutError");
    const kept = await page.page.evaluate(keptAddresses);
    assert.ok(kept.length > 0 && kept.every((url) => !url.includes("/lain/")), kept.join(" "));
  }, { from: atRoot }));

test("a first download of the code that never comes ends in the failure box, and tries again",
  { timeout: 60000 }, () => withPage("antri.html", async (page) => {
    const started = Date.now();
    await page.page.waitForFunction(() => !document.getElementById("failure").hidden,
      { timeout: 20000 });
    const waited = Date.now() - started;
    assert.ok(waited < 13000, `the failure box after ${waited} ms`);
    const said = await page.page.$eval("#failure .reason", (reason) => ({
      indonesian: reason.firstChild.textContent, english: reason.querySelector("[lang=en]").textContent }));
    assert.match(said.indonesian, /^Server tidak menjawab selama 10 detik/);
    assert.match(said.english, /^No answer from the host for 10 s/);
    trouble = null;
    await page.page.click("#failure button");
    await page.waitForPrompt();
    assert.deepEqual(page.errors, []);
  }, { troubled: "stall" }));
