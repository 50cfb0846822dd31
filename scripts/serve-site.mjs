// A static server for the built site, on 127.0.0.1 only; sends no special headers, as any
// plain static host would. Used by scripts/web and by the page tests.
//   node scripts/serve-site.mjs <site directory> [port]
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};

function kindOf(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? { size: stat.size } : stat.isDirectory() ? "folder" : null;
  } catch {
    return null;
  }
}

// Serves `root` on `port` (0: a free one); resolves to the server once it listens. Options, for
// the tests' hosts: `under`, the path the site lives at ("/" unless given, else such as
// "/kelas/senarai/"), or a list of them; `intercept(request, response)`, asked first, true when
// it has answered (or chosen never to answer).
export function serveSite(root, port = 0, { under = "/", intercept = () => false } = {}) {
  const base = resolve(root);
  const mounts = [under].flat();
  const server = createServer((request, response) => {
    if (intercept(request, response)) return;
    const url = new URL(request.url, "http://localhost");
    let path = decodeURIComponent(url.pathname);
    const notFound = () => response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
    // A folder asked for without its slash is sent to the folder, as static hosts do, so that
    // the addresses in its pages resolve inside it.
    const toFolder = () => response.writeHead(301, { location: url.pathname + "/" + url.search }).end();
    if (mounts.includes(path + "/")) return toFolder();
    const mount = mounts.find((m) => path.startsWith(m));
    if (mount === undefined) return notFound();
    const file = normalize(join(base, path.slice(mount.length)));
    if (!file.startsWith(base)) return notFound();
    const kind = kindOf(file);
    if (kind === "folder" && !path.endsWith("/")) return toFolder();
    const target = kind === "folder" ? join(file, "index.html") : file;
    const found = kind === "folder" ? kindOf(target) : kind;
    if (found === null || found === "folder") return notFound();
    response.writeHead(200, {
      "content-type": kTypes[extname(target)] || "application/octet-stream",
      "content-length": found.size,
      "cache-control": "no-cache",
    });
    createReadStream(target).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8080"] = process.argv.slice(2);
  const server = await serveSite(root, Number(port));
  console.log(`Serving ${root} at http://127.0.0.1:${server.address().port}/`);
}
