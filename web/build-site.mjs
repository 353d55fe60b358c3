// SPDX-License-Identifier: MIT
// Finishes a built site: `node build-site.mjs SW_TEMPLATE SITE`. Writes SITE/sw.js from the
// template with the site's files, each with its SHA-256, and a cache named by all of them and
// the worker's own code (two builds that differ in any byte get two names), then a .gz and a .br beside each file
// that compresses, for servers that send a file's precompressed twin as it is.
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [template, dir] = process.argv.slice(2);
if (!template || !dir) {
  console.error("usage: node build-site.mjs SW_TEMPLATE SITE");
  process.exit(2);
}

const twins = [".gz", ".br"];
for (const name of readdirSync(dir)) if (twins.includes(extname(name))) unlinkSync(join(dir, name));

const sha256 = (data) => createHash("sha256").update(data).digest("hex");
const files = readdirSync(dir)
  .filter((name) => name !== "sw.js" && statSync(join(dir, name)).isFile())
  .sort();
const list = files.map((name) => [name, sha256(readFileSync(join(dir, name)))]);
let sw = readFileSync(template, "utf8");
// The worker's own code is part of the version too.
const version = sha256(list.map(([name, hash]) => `${name} ${hash}\n`).join("") + sw).slice(0, 16);

const fill = (pattern, value) => {
  if (!pattern.test(sw)) throw new Error(`${template}: no line ${pattern}`);
  sw = sw.replace(pattern, value);
};
fill(/^const CACHE = .*;$/m, `const CACHE = "ampworks-${version}";`);
fill(/^const FILES = .*;$/m, `const FILES = ${JSON.stringify(list)};`);
writeFileSync(join(dir, "sw.js"), sw);

// Text and the module; the images are compressed already.
const compressible = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".svg", ".txt"]);
for (const name of [...files, "sw.js"]) {
  if (!compressible.has(extname(name))) continue;
  const data = readFileSync(join(dir, name));
  const packed = {
    ".gz": gzipSync(data, { level: 9 }),
    ".br": brotliCompressSync(data, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }),
  };
  for (const [ext, bytes] of Object.entries(packed)) if (bytes.length < data.length) writeFileSync(join(dir, name + ext), bytes);
}
console.log(`site: ${files.length + 1} files, cache ampworks-${version}`);
