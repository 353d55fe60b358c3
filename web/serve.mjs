// SPDX-License-Identifier: MIT
// A static server for the built site: `node serve.mjs DIR [PORT [ADDRESS]]`, on the loopback
// address unless another is given (0.0.0.0 for the whole network).
// A file the build precompressed (FILE.br, FILE.gz) is sent as it is to a browser that takes
// that encoding. The tests start one of their own on port 0.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// The encodings a request takes, best first, of those the build makes.
function encodings(header) {
  const taken = new Map();
  for (const part of String(header ?? "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    taken.set(name, q ? Number(q[1]) : 1);
  }
  const ok = (name) => (taken.get(name) ?? taken.get("*") ?? 0) > 0;
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => ok(name));
}

function sizeOf(file) {
  try {
    const st = statSync(file);
    return st.isFile() ? st.size : -1;
  } catch {
    return -1;
  }
}

export function startServer(dir, port = 0, host = "127.0.0.1") {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    const size = file.startsWith(root + sep) && ![".br", ".gz"].includes(extname(file)) ? sizeOf(file) : -1;
    if (size < 0 || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "content-type": types[extname(file)] ?? "application/octet-stream",
      "content-length": size,
      "cache-control": "no-cache",
      vary: "accept-encoding",
    };
    let sent = file;
    for (const [name, ext] of encodings(req.headers["accept-encoding"])) {
      const packed = sizeOf(file + ext);
      if (packed < 0) continue;
      sent = file + ext;
      headers["content-encoding"] = name;
      headers["content-length"] = packed;
      break;
    }
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else createReadStream(sent).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  const dir = process.argv[2] ?? ".";
  const server = await startServer(dir, Number(process.argv[3] ?? 8080), process.argv[4] ?? "127.0.0.1");
  const { address, port } = server.address();
  console.log(`ampworks: http://${address}:${port}/ (Ctrl+C to stop)`);
}
