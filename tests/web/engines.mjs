// The pages in the other engines a class uses: Firefox ESR (puppeteer-core over WebDriver BiDi)
// and WebKitGTK, Safari's engine (WebKitWebDriver, W3C WebDriver over HTTP, on a private Xvfb
// display). Each engine gives the same small driver: open(url), evaluate(function, ...args),
// type(text) with real key events ("\n" for Enter, "\u001b" for Esc), click(selector) with the
// pointer, close(); Firefox also zoom(viewport), a viewport of CSS pixels at a device scale, as
// the browser's zoom makes it. Every wait has a time bound.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const firefox = process.env.FIREFOX || "/usr/bin/firefox-esr";
const webkitDriver = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const miniBrowser = process.env.WEBKIT_BROWSER ||
  ["4.1", "4.0", "6.0"].map((v) => `/usr/lib/x86_64-linux-gnu/webkit2gtk-${v}/MiniBrowser`)
    .find((path) => existsSync(path));

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Keys that type no character, as `type` takes them: WebDriver's codes for them (which WebKit's
// driver takes as they are), and the key each names.
export const kKeys = { left: "\uE012", right: "\uE014", home: "\uE011", end: "\uE010" };
const kNamedKeys = { "\n": "Enter", "\u001b": "Escape", [kKeys.left]: "ArrowLeft",
  [kKeys.right]: "ArrowRight", [kKeys.home]: "Home", [kKeys.end]: "End" };

// prefs: the profile's preferences beside puppeteer's own (about:config's names).
export async function startFirefox(prefs = {}) {
  const scratch = mkdtempSync(join(tmpdir(), "senarai-firefox-"));
  const browser = await puppeteer.launch({ browser: "firefox", executablePath: firefox,
    headless: true, userDataDir: join(scratch, "profile"), timeout: 60000,
    extraPrefsFirefox: prefs });
  const page = await browser.newPage();
  return {
    name: "Firefox",
    open: (url) => page.goto(url, { waitUntil: "load", timeout: 15000 }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    click: (selector) => page.click(selector),
    zoom: (viewport) => page.setViewport(viewport),
    async type(text) {
      for (const character of text) {
        const named = kNamedKeys[character];
        if (named) await page.keyboard.press(named);
        else await page.keyboard.type(character);
      }
    },
    async close() {
      await browser.close();
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

function freePort() {
  return new Promise((done, failed) => {
    const probe = createServer().once("error", failed).listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

function freeDisplay() {
  for (let number = 140; number < 200; ++number) {
    if (!existsSync(`/tmp/.X11-unix/X${number}`) && !existsSync(`/tmp/.X${number}-lock`)) {
      return `:${number}`;
    }
  }
  throw new Error("no free X display");
}

async function until(what, ms, check) {
  const deadline = Date.now() + ms;
  for (;;) {
    try {
      if (await check()) return;
    } catch {
      // not up yet
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// WebDriver's keys for the characters that are keys of their own.
const kWebDriverKeys = { "\n": "\uE007", "\u001b": "\uE00C", "\b": "\uE003" };

export async function startWebKit() {
  const display = freeDisplay();
  const children = [];
  const end = () => { for (const child of children.reverse()) child.kill("SIGTERM"); };
  try {
    // -noreset: a server that resets when its last client leaves refuses, now and then, a
    // client that connects meanwhile.
    children.push(spawn("Xvfb", [display, "-screen", "0", "1280x900x24", "-nolisten", "tcp",
      "-noreset"], { stdio: "ignore" }));
    await until("Xvfb", 30000, () => existsSync(`/tmp/.X11-unix/X${display.slice(1)}`));
    const port = await freePort();
    children.push(spawn(webkitDriver, [`--port=${port}`, "--host=local"],
      { stdio: "ignore", env: { ...process.env, DISPLAY: display } }));
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, path, body) => {
      const response = await fetch(base + path, { method, signal: AbortSignal.timeout(30000),
        headers: { "content-type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body) });
      const answer = await response.json();
      if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
      return answer.value;
    };
    await until("WebKitWebDriver", 30000, () => call("GET", "/status"));
    const session = await call("POST", "/session", { capabilities: { alwaysMatch: {
      "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } } } });
    const at = `/session/${session.sessionId}`;
    return {
      name: "WebKit",
      open: (url) => call("POST", `${at}/url`, { url }),
      evaluate: (fn, ...args) => call("POST", `${at}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve((${fn.toString()}).apply(null, [...arguments].slice(0, -1)))
            .then(done, (error) => done({ failed: String(error) }));`,
        args }),
      async click(selector) {
        const found = await call("POST", `${at}/element`, { using: "css selector", value: selector });
        await call("POST", `${at}/element/${Object.values(found)[0]}/click`, {});
      },
      async type(text) {
        const actions = [];
        for (const character of text) {
          const value = kWebDriverKeys[character] ?? character;
          actions.push({ type: "keyDown", value }, { type: "keyUp", value });
        }
        await call("POST", `${at}/actions`, { actions: [{ type: "key", id: "keyboard", actions }] });
      },
      async close() {
        try {
          await call("DELETE", at);
        } finally {
          end();
        }
      },
    };
  } catch (error) {
    end();
    throw error;
  }
}
