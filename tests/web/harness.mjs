// The programs' pages in real headless Chromium: a private static server for the built site, one
// browser, and a page per program that is typed into with real key events and read back from the
// window's text. Every wait has a time bound.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

import { serveSite } from "../../scripts/serve-site.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const siteDir = process.env.SENARAI_SITE || join(root, "build/web/site");
const nativeBuild = process.env.SENARAI_NATIVE_BUILD || join(root, "build/default");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export function chromiumArguments(userDataDir) {
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--user-data-dir=" + userDataDir];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// One server (of the built site, unless told another directory) and one browser, for a whole
// file of tests. host: the server's options (serve-site.mjs: under, intercept); preferences: the
// browser profile's own, as its settings page would write them.
export async function startBrowser(site = siteDir, host = {}, { preferences } = {}) {
  const server = await serveSite(site, 0, host);
  const scratch = mkdtempSync(join(tmpdir(), "senarai-web-"));
  if (preferences) {
    mkdirSync(join(scratch, "profile", "Default"), { recursive: true });
    writeFileSync(join(scratch, "profile", "Default", "Preferences"), JSON.stringify(preferences));
  }
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: chromiumArguments(join(scratch, "profile")),
    timeout: 30000,
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    browser,
    scratch,
    origin,
    site: origin + [host.under ?? "/"].flat()[0],  // where the site's pages are
    async stop() {
      await browser.close();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

// What the page shows, read from its elements. The list panel is read back in the one-line form
// of the tables of pictures (programs/NAME/list_pictures.txt), or null while it is hidden or empty.
export function readState() {
  const panelOneLine = () => {
    const panel = document.getElementById("list-panel");
    if (!panel || panel.hidden || panel.querySelector(".figures") === null) return null;
    const text = (selector, within) => within.querySelector(selector)?.textContent ?? "";
    const boxText = (box) => text(".value", box) + (text(".note", box) ? `(${text(".note", box)})` : "");
    const chain = [];
    for (const part of panel.querySelectorAll(".chain > *")) {
      if (part.matches(".nodes")) chain.push(...[...part.children].map(boxText));
      else if (part.matches(".skipped")) chain.push("+" + part.dataset.count);
      else chain.push(part.textContent);
    }
    const loose = panel.querySelector(".loose");
    const figures = [...panel.querySelectorAll(".figures dd")].map((d) => d.textContent);
    const chains = chain.length > 0 ? chain.join(" ") : "-";
    return `${chains} | ${loose ? boxText(loose) : "-"} | ${figures.join(" ")}`;
  };
  const screen = document.querySelector(".screen");
  const dialog = document.getElementById("report");
  return {
    lines: [...document.querySelectorAll(".screen .line")].map((l) => l.textContent.trimEnd()),
    waiting: screen ? screen.dataset.waiting === "true" : false,
    title: document.querySelector(".title")?.textContent ?? "",
    status: document.getElementById("status")?.textContent ?? "",
    phase: document.body.dataset.phase ?? "",
    windowState: document.querySelector(".console-window")?.dataset.state ?? "",
    exitCode: document.body.dataset.exitCode ?? null,
    report: dialog && dialog.open ? document.getElementById("report-text").textContent : null,
    againShown: document.getElementById("run-again") ? !document.getElementById("run-again").hidden
      : false,
    focused: document.activeElement === screen,
    panel: panelOneLine(),
    timeline: (() => {
      const timeline = document.getElementById("timeline");
      if (!timeline || timeline.hidden) return null;
      const slider = timeline.querySelector("input[type=range]");
      return { value: Number(slider.value), max: Number(slider.max),
        text: timeline.querySelector(".step-text").textContent,
        marks: timeline.querySelectorAll(".marks span").length };
    })(),
    announced: [...document.querySelectorAll("#announcements p")].map((p) => p.textContent),
    caret: (() => {
      const caret = document.querySelector(".caret");
      if (!caret || caret.hidden) return null;
      return { line: Number(caret.style.getPropertyValue("--line")),
        column: Number(caret.style.getPropertyValue("--column")) };
    })(),
  };
}

export class ProgramPage {
  constructor(context, page, downloads) {
    this.context = context;
    this.page = page;
    this.downloads = downloads;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  state() { return this.page.evaluate(readState); }

  // Waits until `predicate(state)` holds; fails with the last state seen after `ms`.
  async waitFor(predicate, what, ms = 30000) {
    const deadline = Date.now() + ms;
    let state;
    for (;;) {
      state = await this.state();
      if (predicate(state)) return state;
      if (Date.now() > deadline) {
        throw new Error(`timed out waiting for ${what}; the page shows:\n` +
          state.lines.join("\n") + `\n[title: ${state.title}] [status: ${state.status}]` +
          `\n[panel: ${state.panel}]` +
          (this.errors.length ? `\n[page errors: ${this.errors.join("; ")}]` : ""));
      }
      await new Promise((done) => setTimeout(done, 15));
    }
  }

  waitForText(text, ms) {
    return this.waitFor((s) => s.lines.some((l) => l.includes(text)), JSON.stringify(text), ms);
  }

  // The program waits for a key with nothing typed ahead.
  waitForPrompt(ms) { return this.waitFor((s) => s.waiting, "the program to wait for a key", ms); }

  async type(text) {
    for (const character of text) {
      if (character.charCodeAt(0) < 128) {
        await this.page.keyboard.type(character);
        continue;
      }
      // A key of another layout: the browser's own key events, as that keyboard would send them.
      const cdp = await this.cdp();
      const key = { key: character, text: character, unmodifiedText: character };
      await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...key });
      await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: character });
    }
  }

  async cdp() {
    if (!this.session) this.session = await this.page.createCDPSession();
    return this.session;
  }
  async press(key) { await this.page.keyboard.press(key); }
  async typeLine(text) {
    if (text !== "") await this.page.keyboard.type(text);
    await this.page.keyboard.press("Enter");
  }
  // Types each line at the prompt that waits for it.
  async typeLines(lines) {
    for (const line of lines) {
      await this.waitForPrompt();
      await this.typeLine(line);
    }
  }

  async control(key) {
    await this.page.keyboard.down("Control");
    await this.page.keyboard.press(key);
    await this.page.keyboard.up("Control");
  }

  // Keys typed all at once, as a fast typist's reach a program that is busy: handed to the run
  // together, as the page hands it the keys typed while the program had no turn to take them.
  async typeAtOnce(text) {
    await this.page.evaluate((typed) =>
      window.Senarai.currentRun.type(window.Senarai.codesOfText(typed)), text);
  }

  // A real paste: the text goes to the clipboard, and Ctrl+V pastes it into the window.
  async paste(text) {
    await this.page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await this.page.keyboard.down("Control");
    await this.page.keyboard.press("KeyV", { commands: ["paste"] });
    await this.page.keyboard.up("Control");
  }

  async closeWindow() { await this.page.click(".close"); }
  async runAgain() { await this.page.click("#run-again"); }

  // Saves the transcript with the page's button and reads the file it downloads.
  transcript() { return this.download("#save-transcript"); }

  // Clicks the button `selector` and reads the one file it downloads: {name, text}.
  async download(selector) {
    for (const name of readdirSync(this.downloads)) rmSync(join(this.downloads, name));
    await this.page.click(selector);
    const deadline = Date.now() + 10000;
    for (;;) {
      const names = readdirSync(this.downloads).filter((n) => !n.endsWith(".crdownload"));
      if (names.length === 1) {
        const file = join(this.downloads, names[0]);
        const size = statSync(file).size;
        await new Promise((done) => setTimeout(done, 50));
        if (statSync(file).size === size) return { name: names[0], text: readFileSync(file, "utf8") };
      }
      if (Date.now() > deadline) throw new Error(`nothing was downloaded by ${selector}`);
      await new Promise((done) => setTimeout(done, 20));
    }
  }

  async close() { await this.context.close(); }
}

// Opens a program's page (or any page of the site, or a file: URL) in a fresh browser context.
// options: viewport, and beforeLoad (a function run in the page before any of its scripts).
export async function openPage(session, path,
  { viewport = { width: 1280, height: 900 }, beforeLoad = null } = {}) {
  const context = await session.browser.createBrowserContext();
  const url = path.startsWith("file:") ? path : session.site + path;
  if (!path.startsWith("file:")) {
    await context.overridePermissions(session.origin,
      ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  }
  const page = await context.newPage();
  await page.setViewport(viewport);
  const downloads = mkdtempSync(join(session.scratch, "downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
    { behavior: "allow", downloadPath: downloads, browserContextId: context.id });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const program = new ProgramPage(context, page, downloads);
  await page.goto(url, { waitUntil: "load", timeout: 15000 });
  return program;
}

// options: those of openPage, and query (what follows "?" in the page's address).
export async function openProgram(session, name, options = {}) {
  const query = options.query ? "?" + options.query : "";
  const program = await openPage(session, name + ".html" + query, options);
  await program.waitForPrompt();
  return program;
}

// Opens a program's page, runs `body` on it, holds that the page met no error, and closes it
// whatever happened.
export async function withProgramPage(session, name, body, options) {
  const page = await openProgram(session, name, options);
  try {
    await body(page);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
}

// The programs of programs/programs.txt, in its order: each line's name, before a tab.
export function programNames() {
  return readFileSync(join(root, "programs/programs.txt"), "utf8").split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => line.split("\t")[0]);
}

const programFile = (program, name) => readFileSync(join(root, "programs", program, name), "utf8");

// Each program's list's pictures, step by step, that every front end's panel is held against
// (programs/NAME/list_pictures.txt): cases of {name, program, steps: [{typed, atEnd, expected}]}.
export function listViewCases() {
  const cases = [];
  for (const program of programNames()) {
    for (const line of programFile(program, "list_pictures.txt").split("\n")) {
      if (line === "" || line.startsWith("#")) continue;
      if (line.startsWith("== ")) {
        cases.push({ name: line.slice(3), program, steps: [] });
        continue;
      }
      const bar = line.indexOf("|");
      const typed = line.slice(0, bar).trim();
      cases.at(-1).steps.push({ typed: typed === "<Enter>" || typed === "<end>" ? "" : typed,
        atEnd: typed === "<end>", expected: line.slice(bar + 1).trim() });
    }
  }
  return cases;
}

// The same program run natively with its input on a pipe: what it writes on standard output.
export function runNatively(name, input) {
  const path = join(nativeBuild, "programs", name, name);
  if (!existsSync(path)) throw new Error(`${path} is missing: build the default preset first`);
  const run = spawnSync(path, [], { input, timeout: 60000, maxBuffer: 1 << 30 });
  return { output: run.stdout.toString("latin1"), errors: run.stderr.toString("latin1"),
    exitCode: run.status };
}

// Each program's worked example, which every front end runs (programs/NAME/worked_example.txt).
export function workedExamples() {
  return programNames().map((program) => {
    const example = { program, typed: [], screen: [], exitCode: 0 };
    let inScreen = false;
    for (const line of programFile(program, "worked_example.txt").split("\n")) {
      if (inScreen) {
        if (line === "end") inScreen = false;
        else example.screen.push(line);
      } else if (line === "type" || line.startsWith("type ")) {
        example.typed.push(line.slice(5));
      } else if (line === "screen") {
        inScreen = true;
      } else if (line.startsWith("exit ")) {
        example.exitCode = Number(line.slice(5));
      }
    }
    return example;
  });
}
