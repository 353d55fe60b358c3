// SPDX-License-Identifier: MIT
// The built site as files and as served: the service worker's list and cache name made from
// the files' content, the precompressed twins, and the server choosing among them.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { startServer } from "../serve.mjs";

// Plain node: the built site where the browser tests find it.
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = resolve(process.env.AMPWORKS_SITE ?? join(repo, "build-web/site"));

const built = existsSync(join(site, "sw.js")) && existsSync(join(site, "ampworks.wasm"));
if (!built) console.log(`# site tests skipped: no site built in ${site} (make web)`);

const sha256 = (data) => createHash("sha256").update(data).digest("hex");
// The service worker's cache name and list of files, as the build wrote them.
function worker(dir) {
  const sw = readFileSync(join(dir, "sw.js"), "utf8");
  return { cache: /^const CACHE = "(.*)";$/m.exec(sw)[1], files: JSON.parse(/^const FILES = (.*);$/m.exec(sw)[1]) };
}
function finish(dir) {
  execFileSync(process.execPath, [join(repo, "web/build-site.mjs"), join(repo, "web/sw.js"), dir], { stdio: "pipe" });
}

describe("the built site", { skip: !built }, () => {
  let copy;
  before(() => {
    copy = mkdtempSync(join(tmpdir(), "ampworks-site-"));
    cpSync(site, copy, { recursive: true });
  });
  after(() => rmSync(copy, { recursive: true, force: true }));

  test("the service worker lists every file with its hash, under a name made from them", () => {
    const { cache, files } = worker(site);
    const expected = readdirSync(site).filter((n) => !/\.(gz|br)$/.test(n) && n !== "sw.js").sort();
    assert.deepEqual(files.map(([name]) => name), expected);
    for (const [name, hash] of files) assert.equal(hash, sha256(readFileSync(join(site, name))), name);
    assert.match(cache, /^ampworks-[0-9a-f]{16}$/);
  });

  test("two builds that differ in one byte get two cache names; the same build the same name", () => {
    finish(copy);
    const first = worker(copy).cache;
    assert.equal(first, worker(site).cache, "the same files, the same name");
    writeFileSync(join(copy, "style.css"), readFileSync(join(copy, "style.css"), "utf8") + " ");
    finish(copy);
    assert.notEqual(worker(copy).cache, first);
  });

  test("every text file and the module have .gz and .br twins that unpack to them", () => {
    for (const name of ["ampworks.wasm", "ampworks.js", "index.html", "host.js", "style.css", "sw.js", "constants.js"]) {
      const data = readFileSync(join(site, name));
      assert.deepEqual(gunzipSync(readFileSync(join(site, name + ".gz"))), data, `${name}.gz`);
      assert.deepEqual(brotliDecompressSync(readFileSync(join(site, name + ".br"))), data, `${name}.br`);
    }
    assert.ok(!existsSync(join(site, "icon-192.png.gz")), "images are sent as they are");
  });

  test("the server sends the twin the browser takes, and says so", async () => {
    const server = await startServer(site, 0);
    const fetchRaw = (path, acceptEncoding) =>
      new Promise((ok, fail) => {
        const headers = acceptEncoding === null ? {} : { "accept-encoding": acceptEncoding };
        get({ host: "127.0.0.1", port: server.address().port, path, headers }, (res) => {
          const parts = [];
          res.on("data", (d) => parts.push(d));
          res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
        }).on("error", fail);
      });
    try {
      const wasm = readFileSync(join(site, "ampworks.wasm"));
      const cases = [
        // [Accept-Encoding, the encoding sent]
        ["gzip, deflate, br, zstd", "br"],
        ["gzip", "gzip"],
        ["br;q=0, gzip;q=0.5", "gzip"],
        ["identity", undefined],
        [null, undefined],
        ["*", "br"],
      ];
      for (const [accept, encoding] of cases) {
        const r = await fetchRaw("/ampworks.wasm", accept);
        assert.equal(r.status, 200);
        assert.equal(r.headers["content-encoding"], encoding, String(accept));
        assert.equal(r.headers["content-type"], "application/wasm");
        assert.equal(r.headers.vary, "accept-encoding");
        assert.equal(Number(r.headers["content-length"]), r.body.length);
        const body = encoding === "br" ? brotliDecompressSync(r.body) : encoding === "gzip" ? gunzipSync(r.body) : r.body;
        assert.ok(body.equals(wasm), String(accept));
      }
      assert.equal((await fetchRaw("/", "gzip")).headers["content-type"], "text/html; charset=utf-8");
      assert.equal((await fetchRaw("/ampworks.wasm.gz", "gzip")).status, 404, "the twins are not pages of their own");
      assert.equal((await fetchRaw("/icon-192.png", "br")).headers["content-encoding"], undefined);
    } finally {
      await new Promise((ok) => server.close(ok));
    }
  });
});
