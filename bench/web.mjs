// The programs' pages in headless Chromium, each figure against a floor measured in the same run:
//   node bench/web.mjs [NATIVE_BUILD [WEB_BUILD]]
// - page weight: every file a program's page loads, gzip'd, and each offline file, against the
//   80 KB target;
// - the first drawn screen after navigation, against a blank page of the same server;
// - key echo: from the key event to the redrawn text, against one frame (16.7 ms);
// - tailprune with 2,000 values in the page, against the same run natively through a pipe and
//   against its plain peer: the transcript benchmark's stdio port of tailprune (printf, puts,
//   scanf) as plain WebAssembly without Asyncify, its standard streams given by the page; beside
//   them the program's floor, the same program with the stream front end as WebAssembly without
//   Asyncify (bench/web). Both run in the same browser, each one's output checked identical to
//   tailprune's first; page, port, floor and native run alternate in rounds, and each ratio is
//   the median of the rounds' ratios;
// - the calls into the page that output made, against the pieces of output that the console told
//   the module's front end (each one or more output operations along a line).
import { spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { siteDir, startBrowser } from "../tests/web/harness.mjs";

const nativeBuild = process.argv[2] || "build/bench";
const webBuild = process.argv[3] || "build/web";
// The programs' names: the first field of each line of their list.
const programList = join(dirname(fileURLToPath(import.meta.url)), "../programs/programs.txt");
const programs = readFileSync(programList, "utf8").split("\n")
  .filter((line) => line !== "" && !line.startsWith("#")).map((line) => line.split("\t")[0]);
const kFrameMs = 1000 / 60;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const spreadOf = (values) => ({ median: median(values), least: Math.min(...values), most: Math.max(...values) });
const ratiosOf = (a, b) => spreadOf(a.map((value, i) => value / b[i]));
const shown = (spread) => `${spread.median.toFixed(2)} (${spread.least.toFixed(2)} to ${spread.most.toFixed(2)})`;

// A copy of the site with a blank page beside the programs' pages.
const scratch = mkdtempSync(join(tmpdir(), "senarai-bench-"));
cpSync(siteDir, scratch, { recursive: true });
writeFileSync(join(scratch, "blank.html"),
  "<!doctype html><html lang=\"id\"><meta charset=\"utf-8\"><title>blank</title><p>Kosong</p>\n");
// The plain modules the page is held against, each in a page of its own: the name its streams go
// by in the module (Module.floor, Module.port) and the factory its script defines.
const peers = {
  floor: { code: "tailprune_floor", factory: "SenaraiFloor" },
  port: { code: "tailprune_port", factory: "SenaraiPort" },
};
for (const [name, peer] of Object.entries(peers)) {
  for (const file of [peer.code + ".js", peer.code + ".wasm"]) {
    cpSync(join(webBuild, "bench/web", file), join(scratch, file));
  }
  writeFileSync(join(scratch, name + ".html"), "<!doctype html><html lang=\"id\"><meta charset=\"utf-8\">" +
    `<title>${name}</title><script src="${peer.code}.js"></script>\n`);
}
const session = await startBrowser(scratch);

async function withPage(body) {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    return await body(page);
  } finally {
    await context.close();
  }
}

async function pageWeight(name) {
  return withPage(async (page) => {
    const bodies = [];
    page.on("response", (response) => bodies.push(response.buffer().catch(() => Buffer.alloc(0))));
    await page.goto(`${session.origin}/${name}.html`, { waitUntil: "networkidle0" });
    const buffers = await Promise.all(bodies);
    return { files: buffers.length, bytes: buffers.reduce((sum, b) => sum + gzipSync(b, { level: 9 }).length, 0) };
  });
}

// Milliseconds from the start of navigation until `ready` holds and a frame has been drawn.
async function timeToDrawn(path, ready) {
  return withPage(async (page) => {
    await page.evaluateOnNewDocument((readySource) => {
      const isReady = new Function("return (" + readySource + ")()");
      const look = () => {
        if (!isReady()) return false;
        requestAnimationFrame(() => setTimeout(() => { window.__drawnAt = performance.now(); }));
        return true;
      };
      new MutationObserver((_, observer) => { if (look()) observer.disconnect(); })
        .observe(document, { subtree: true, childList: true, characterData: true });
    }, ready.toString());
    await page.goto(`${session.origin}/${path}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.__drawnAt !== undefined, { timeout: 10000 });
    return page.evaluate(() => window.__drawnAt);
  });
}

function firstScreen() {
  const line = document.querySelector(".screen .line");
  return line !== null && line.textContent.trim() !== "";
}
function blankShown() {
  return document.querySelector("p") !== null;
}

// Key event to redrawn text, for characters typed at a prompt.
async function echoLatencies(count) {
  return withPage(async (page) => {
    await page.goto(`${session.origin}/tailprune.html`, { waitUntil: "load" });
    await page.waitForFunction(() => document.querySelector(".screen").dataset.waiting === "true");
    await page.evaluate(() => {
      window.__latencies = [];
      let typedAt = null;
      window.addEventListener("keydown", (event) => { typedAt = event.timeStamp; }, true);
      new MutationObserver(() => {
        if (typedAt === null) return;
        window.__latencies.push(performance.now() - typedAt);
        typedAt = null;
      }).observe(document.querySelector(".screen"), { subtree: true, characterData: true, childList: true });
    });
    for (let i = 0; i < count; ++i) {
      await page.keyboard.type(String(i % 10));
      if (i % 3 === 2) await page.keyboard.press("Enter");
    }
    return page.evaluate(() => window.__latencies);
  });
}

// The 2,000-value input of the transcript benchmark, as lines.
const lines = [...Array.from({ length: 2000 }, (_, i) => String((i + 1) % 500)), "9999",
  ...Array(2001).fill("")];

// The whole run in the page, pasted in as fast as the 64-key rule allows: at each prompt one line
// and 64 keys behind it, through the page's own paste handling. Milliseconds from the first paste
// to the end, and the run's figures.
async function pageRun(query = "") {
  return withPage(async (page) => {
    await page.goto(`${session.origin}/tailprune.html${query}`, { waitUntil: "load" });
    await page.waitForFunction(() => document.querySelector(".screen").dataset.waiting === "true");
    return page.evaluate((all) => new Promise((done) => {
      const screen = document.querySelector(".screen");
      let next = 0;
      const started = performance.now();
      const paste = () => {
        let text = all[next++] + "\n";
        let ahead = 0;
        while (next < all.length && ahead + all[next].length + 1 <= 64) {
          ahead += all[next].length + 1;
          text += all[next++] + "\n";
        }
        const data = new DataTransfer();
        data.setData("text/plain", text);
        screen.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
      };
      new MutationObserver(() => {
        if (document.body.dataset.phase === "inactive") {
          done({ ms: performance.now() - started, stats: window.Senarai.currentRun.stats });
        } else if (screen.dataset.waiting === "true" && next < all.length) {
          queueMicrotask(paste);
        }
      }).observe(document.body, { subtree: true, attributes: true, attributeFilter: ["data-waiting", "data-phase"] });
      paste();
    }), lines);
  });
}

// FNV-1a of bytes, to hold one output against another without keeping both.
function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
  return hash;
}

const inputText = lines.join("\n") + "\n";
const nativeInput = join(scratch, "input");
writeFileSync(nativeInput, inputText);
const nativeProgram = join(nativeBuild, "programs/tailprune/tailprune");

function nativeRun() {
  const started = process.hrtime.bigint();
  const run = spawnSync("bash", ["-c", `"${nativeProgram}" < "${nativeInput}" | cat > /dev/null`]);
  if (run.status !== 0) throw new Error("the native run failed");
  return Number(process.hrtime.bigint() - started) / 1e6;
}

// A plain module (the floor or the port) in a page of its own, loaded and its code compiled
// afresh for each run, as the program's page is for each of its runs: milliseconds from the
// module's start to its exit, the bytes it wrote and, when asked, their FNV-1a.
async function peerRun(name, hashed) {
  const peer = peers[name];
  return withPage(async (page) => {
    await page.goto(`${session.origin}/${name}.html`, { waitUntil: "load" });
    await page.evaluate(async (code) => {
      window.peerCode = await WebAssembly.compileStreaming(fetch(code + ".wasm"));
    }, peer.code);
    return page.evaluate((text, hashed, name, factory) => new Promise((done, failed) => {
      const input = new TextEncoder().encode(text);
      let at = 0;
      let bytes = 0;
      let hash = 0x811c9dc5;
      const started = performance.now();
      const Module = {
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(window.peerCode, imports)
            .then((instance) => receive(instance, window.peerCode), failed);
          return {};
        },
      };
      Module[name] = {
        read(into, size) {
          const count = Math.min(size, input.length - at);
          Module.HEAPU8.set(input.subarray(at, at + count), into);
          at += count;
          return count;
        },
        write(from, size) {
          bytes += size;
          if (!hashed) return;
          const heap = Module.HEAPU8;
          for (let i = from; i < from + size; ++i) hash = Math.imul(hash ^ heap[i], 0x01000193) >>> 0;
        },
      };
      Module.onExit = (code) => done({ ms: performance.now() - started, bytes, hash, code });
      window[factory](Module).catch(failed);
    }), inputText, hashed, name, peer.factory);
  });
}

try {
  for (const name of programs) {
    const weight = await pageWeight(name);
    console.log(`web weight: ${name} ${(weight.bytes / 1024).toFixed(1)} KB gzip'd in ${weight.files} files, ` +
      `ratio ${(weight.bytes / (80 * 1024)).toFixed(2)} of the 80 KB target`);
  }

  for (const name of programs) {
    const single = gzipSync(readFileSync(join(siteDir, "offline", name + ".html")), { level: 9 });
    console.log(`web offline file: ${name}.html ${(single.length / 1024).toFixed(1)} KB gzip'd, ` +
      `ratio ${(single.length / (80 * 1024)).toFixed(2)} of the 80 KB target`);
  }

  const drawn = [];
  const blank = [];
  for (let i = 0; i < 7; ++i) {
    drawn.push(await timeToDrawn("tailprune.html", firstScreen));
    blank.push(await timeToDrawn("blank.html", blankShown));
  }
  console.log(`web first screen: tailprune ${median(drawn).toFixed(1)} ms, blank page ${median(blank).toFixed(1)} ms, ` +
    `ratio ${shown(ratiosOf(drawn, blank))} over 7 rounds`);

  const latencies = await echoLatencies(100);
  console.log(`web key echo: median ${median(latencies).toFixed(2)} ms, worst ${Math.max(...latencies).toFixed(2)} ms ` +
    `over ${latencies.length} keys, ratio ${(median(latencies) / kFrameMs).toFixed(3)} of a frame (target <= 1)`);

  // The port's and the floor's output, first, held against the native program's.
  const nativeOutput = spawnSync(nativeProgram, { input: inputText, maxBuffer: 1 << 27 }).stdout;
  for (const name of Object.keys(peers)) {
    const check = await peerRun(name, true);
    if (check.code !== 0 || check.bytes !== nativeOutput.length || check.hash !== fnv1a(nativeOutput)) {
      throw new Error(`the ${name} wrote other bytes than tailprune (${check.bytes}, exit ${check.code})`);
    }
  }
  const rounds = 9;
  const pageTimes = [];
  const portTimes = [];
  const floorTimes = [];
  const nativeTimes = [];
  const unrecordedTimes = [];
  let stats = null;
  for (let i = 0; i < rounds; ++i) {
    const run = await pageRun();
    pageTimes.push(run.ms);
    stats = run.stats;
    unrecordedTimes.push((await pageRun("?riwayat=0")).ms);
    portTimes.push((await peerRun("port", false)).ms);
    floorTimes.push((await peerRun("floor", false)).ms);
    nativeTimes.push(nativeRun());
  }
  console.log(`web long run: tailprune 2,000 values in the page ${median(pageTimes).toFixed(0)} ms, the stdio ` +
    `port as plain WebAssembly ${median(portTimes).toFixed(0)} ms, the stream front end's floor ` +
    `${median(floorTimes).toFixed(0)} ms (each ${nativeOutput.length} bytes, identical), natively through a ` +
    `pipe ${median(nativeTimes).toFixed(0)} ms; medians of ${rounds} rounds`);
  console.log(`web long run: page/native ${shown(ratiosOf(pageTimes, nativeTimes))} (target <= 2.00), ` +
    `page/port ${shown(ratiosOf(pageTimes, portTimes))}, port/native ${shown(ratiosOf(portTimes, nativeTimes))}`);
  console.log(`web long run: floor/native ${shown(ratiosOf(floorTimes, nativeTimes))}, ` +
    `page/floor ${shown(ratiosOf(pageTimes, floorTimes))}`);
  console.log(`web long run: with the run's record ${median(pageTimes).toFixed(0)} ms, without it ` +
    `(?riwayat=0) ${median(unrecordedTimes).toFixed(0)} ms, ratio ${shown(ratiosOf(pageTimes, unrecordedTimes))} ` +
    "(target <= 1.15)");
  console.log(`web calls: ${stats.pieces} pieces of output told to the front end, ${stats.calls} calls into ` +
    `the page (${stats.presents} presents, ${stats.turns} turns, ${stats.keyWaits} key waits), ` +
    `one call per ${(stats.pieces / stats.calls).toFixed(0)} pieces`);
} finally {
  await session.stop();
  rmSync(scratch, { recursive: true, force: true });
}
