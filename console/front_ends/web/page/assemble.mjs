// Assembles the web site from the page's sources and the programs' modules:
//   node assemble.mjs <build directory> <site directory> <the programs' list> <layout.js> <esbuild>
// The site holds index.html, a page, a module (.js) and its code (.wasm) per program, the style
// sheet, the scripts, an icon and a service worker; offline/ holds each program as one .html file
// that needs no server. The scripts and the style sheet go out minified (esbuild): their comments
// are for the tree's readers, and every page would otherwise carry them.
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { constants, deflateRawSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const [buildDir, siteDir, programList, layoutJs, esbuild] = process.argv.slice(2);

// Each program's name and its descriptions in English and in Indonesian, from the programs' list.
const programs = readFileSync(programList, "utf8").split("\n")
  .filter((line) => line !== "" && !line.startsWith("#"))
  .map((line) => {
    const [name, en, id] = line.split("\t");
    return { name, id, en };
  });
// In the order they load; layout.js is printed by the build (page_layout_js.cpp).
const scripts = ["layout.js", "window.js", "panel.js", "keys.js", "memory.js", "key_ring.js",
  "picture.js", "sleeps.js", "run.js", "announce.js", "settings.js", "loading.js", "run_end.js",
  "player.js", "timeline.js", "record_page.js", "run_page.js", "controls.js", "app.js"];
const built = { "layout.js": layoutJs };
// Loaded by a page only when the record's player is first needed (loading.js); the offline file
// holds them inline.
const later = ["player.js"];

const read = (path) => readFileSync(path, "utf8");
const source = (name) => read(built[name] ?? join(here, name));
const escapeHtml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;");
// `code` minified as esbuild does it for its loader (js or css).
function minified(code, loader) {
  const run = spawnSync(esbuild, ["--minify", "--log-level=warning", `--loader=${loader}`],
    { input: code, encoding: "utf8", maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`esbuild: ${run.stderr}`);
  return run.stdout;
}
// A script or the style sheet as the site serves it.
const shipped = (name) => {
  const loader = name.endsWith(".css") ? "css" : name.endsWith(".js") ? "js" : null;
  return loader === null ? source(name) : minified(source(name), loader);
};
const inlineScript = (code) => "<script>\n" + code.replace(/<\/(script)/gi, "<\\/$1") + "\n</script>";

function programPage(program, scriptTags) {
  return source("program.html")
    .replaceAll("@PROGRAM@", program.name)
    .replace("@SUMMARY_ID@", escapeHtml(program.id))
    .replace("@SUMMARY_EN@", escapeHtml(program.en))
    .replace("@SCRIPTS@", () => scriptTags);
}

function write(name, content) {
  const path = join(siteDir, name);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
  return name;
}

rmSync(siteDir, { recursive: true, force: true });
const files = [];
const served = Object.fromEntries(["style.css", "icon.svg", ...scripts].map((name) => [name, shipped(name)]));
for (const [name, content] of Object.entries(served)) files.push(write(name, content));

for (const program of programs) {
  // The program's module, and the same program with the record's player (programs/CMakeLists.txt).
  const output = (name) => join(buildDir, "programs", program.name, name);
  const player = program.name + "_player";
  const playerJs = minified(read(output(player + ".js")), "js");
  files.push(write(program.name + ".js", minified(read(output(program.name + ".js")), "js")));
  files.push(write(program.name + ".wasm", readFileSync(output(program.name + ".wasm"))));
  files.push(write(player + ".js", playerJs));
  files.push(write(player + ".wasm", readFileSync(output(player + ".wasm"))));
  const tags = [program.name + ".js", ...scripts.filter((name) => !later.includes(name))]
    .map((name) => `<script src="${name}" defer></script>`).join("\n");
  files.push(write(program.name + ".html", programPage(program, tags)));

  // One file: the style sheet and every script inline, the program with its player, its code
  // deflated and in base64 (base64
  // of the code itself leaves a gzip of the file a third larger than a gzip of the code: its
  // bytes no longer fall on whole characters).
  const style = "<style>\n" + served["style.css"] + "\n</style>";
  const wasm = readFileSync(output(player + ".wasm"));
  const packed = deflateRawSync(wasm, { level: constants.Z_BEST_COMPRESSION });
  const single = programPage(program, [
    `<script type="application/octet-stream" id="program-wasm">${packed.toString("base64")}</script>`,
    inlineScript(playerJs),
    ...scripts.map((name) => inlineScript(served[name])),
  ].join("\n"))
    .replace('<link rel="stylesheet" href="style.css">', () => style)
    .replace(/<link rel="icon"[^>]*>/, () =>
      `<link rel="icon" href="data:image/svg+xml;base64,${Buffer.from(source("icon.svg")).toString("base64")}">`)
    // A file on its own has no other programs beside it to link to.
    .replace(/\s*<a href="index.html">.*?<\/a>/s, "");
  files.push(write(join("offline", program.name + ".html"), single));
}

const list = programs.map((p) =>
  `    <li><a href="${p.name}.html">${p.name}</a><p>${escapeHtml(p.id)} <span class="english" lang="en">${escapeHtml(p.en)}</span></p></li>`).join("\n");
const offline = programs.map((p) =>
  `    <a href="offline/${p.name}.html" download>${p.name}.html</a>`).join("\n");
files.push(write("index.html", source("index.html")
  .replace("@PROGRAM_LIST@", () => list).replace("@OFFLINE_LIST@", () => offline)));

// The service worker keeps the site's files, the offline files among them, so that their links
// work offline too; it answers for these files only.
const version = createHash("sha256");
for (const name of files) version.update(readFileSync(join(siteDir, name)));
write("sw.js", minified(source("sw.js")
  .replace("@VERSION@", version.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...files])), "js"));
