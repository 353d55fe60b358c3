// Browser build benchmark: `node bench/web_bench.mjs [SITE]` (default build-web/site). Each
// figure beside the same figure for a plain page, an 80x25 <pre> holding a form's text served
// the same way: the floor any page of this size stands on.
//   * transfer: the bytes the browser received on a first visit (headers and bodies, as
//     web/serve.mjs sends them: compressed where the browser takes it), target 250 KB;
//   * first paint: from navigation to the frame after the first draw (the page's first
//     present, or the plain page's first frame), the median of nine loads, first visit and
//     from the service worker's cache, the site's and the plain page's alternating, with the
//     fastest and slowest of them; target twice the plain page's;
//   * time per key: real key events through the browser (CDP Input.dispatchKeyEvent), from the
//     event's time stamp to the program waiting for the next key with its screen presented and
//     laid out (the plain page: one cell changed and laid out), median and 95th percentile over
//     a few hundred keys through the menu bar's pull-downs and a form; target 1 ms median;
//   * memory after those keys: the JS heap in use after a collection and the module's wasm
//     memory.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
// The site is named before the harness is loaded: it reads it once, as it loads.
if (process.argv[2]) process.env.AMPWORKS_SITE = resolve(process.argv[2]);
const { missing, openSite, settle } = await import("../web/test/harness.mjs");
const { startServer } = await import("../web/serve.mjs");

const kb = (n) => (n / 1024).toFixed(1) + " KB";
const ms = (n, digits = 0) => n.toFixed(digits) + " ms";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * 0.95))];

const why = await missing();
if (why) {
  console.log(`web page figures skipped: ${why}`);
  process.exit(0);
}

// The plain page: the voltage drop form's text in a <pre>, in the page's font and colours; a
// key changes one cell of it.
const plainDir = mkdtempSync(join(tmpdir(), "ampworks-plain-"));
const formText = readFileSync(join(repo, "tests/golden/voltage_drop_copper.txt"), "utf8")
  .split("\n")
  .slice(0, 25)
  .map((line) => line.slice(1, -1))
  .join("\n");
const escapeHtml = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;");
writeFileSync(
  join(plainDir, "index.html"),
  `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>plain</title>
<style>body{margin:0;background:#000;color:#aaa}pre{margin:0;font:16px "DejaVu Sans Mono",monospace}</style></head>
<body><pre id="screen">${escapeHtml(formText)}</pre><script>
const pre = document.getElementById("screen");
requestAnimationFrame(() => { const c = new MessageChannel(); c.port1.onmessage = () => { window.painted = performance.now(); }; c.port2.postMessage(0); });
let n = 0;
document.addEventListener("keydown", (e) => {
  e.preventDefault();
  const t = pre.firstChild.data;
  const at = 6 * 81 + 60 + (n++ % 10);
  pre.firstChild.data = t.slice(0, at) + (e.key.length === 1 ? e.key : "#") + t.slice(at + 1);
  void document.body.offsetHeight;
  window.keyTimes.push(performance.now() - e.timeStamp);
});
window.keyTimes = [];
</script></body></html>
`,
);

const s = await openSite();
const plainServer = await startServer(plainDir, 0);
const plainUrl = `http://127.0.0.1:${plainServer.address().port}/`;
try {
  // The bytes received on a first visit, headers included.
  const transfer = async (url, ready) => {
    const context = await s.browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    let bytes = 0;
    const files = new Map();
    const urls = new Map();
    cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
    cdp.on("Network.loadingFinished", (e) => {
      bytes += e.encodedDataLength;
      const name = (urls.get(e.requestId) ?? "?").replace(/^.*\//, "") || "index.html";
      files.set(name, (files.get(name) ?? 0) + e.encodedDataLength);
    });
    await page.goto(url, { waitUntil: "networkidle0" });
    await ready(page);
    await context.close();
    return { bytes, files };
  };
  const site = await transfer(s.url, (page) => settle(page));
  const plain = await transfer(plainUrl, async () => {});
  const biggest = [...site.files].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([n, b]) => `${n} ${kb(b)}`).join(", ");
  console.log(`web transfer on a first visit: ${kb(site.bytes)} (${biggest}, ...; plain page ${kb(plain.bytes)}; target 250 KB)`);

  // Navigation to the frame after the first draw.
  const paints = async (page, url, runs, read) => {
    const out = [];
    for (let i = 0; i < runs; ++i) {
      await page.goto(url, { waitUntil: "load" });
      out.push(await read(page));
    }
    return out;
  };
  const readSite = async (page) => {
    await settle(page);
    await page.waitForFunction(() => window.ampworks.stats.firstPaint !== null);
    return page.evaluate(() => window.ampworks.stats.firstPaint);
  };
  const readPlain = async (page) => {
    await page.waitForFunction(() => window.painted !== undefined);
    return page.evaluate(() => window.painted);
  };
  // The site's and the plain page's loads alternate, so that a machine busy with other work
  // weighs on both alike; the spread (fastest to slowest) shows how steady the figures are.
  const runs = 9;
  const spread = (xs) => `${Math.min(...xs).toFixed(0)}-${ms(Math.max(...xs))}`;
  const cold = [], plainCold = [];
  for (let i = 0; i < runs; ++i) {
    for (const [url, read, out] of i % 2 ? [[plainUrl, readPlain, plainCold], [s.url, readSite, cold]] : [[s.url, readSite, cold], [plainUrl, readPlain, plainCold]]) {
      const context = await s.browser.createBrowserContext();
      out.push(...(await paints(await context.newPage(), url, 1, read)));
      await context.close();
    }
  }
  // Each page in a browser context of its own, so each has a renderer (and a JS heap) of its own.
  const context = await s.browser.createBrowserContext();
  const page = await context.newPage();
  const plainContext = await s.browser.createBrowserContext();
  const plainPage = await plainContext.newPage();
  // A page behind another draws no frames: each is brought to the front for its loads.
  const inFront = async (p, url, n, read) => {
    await p.bringToFront();
    return paints(p, url, n, read);
  };
  await inFront(page, s.url, 2, readSite);
  await inFront(plainPage, plainUrl, 2, readPlain);
  const warm = [], plainWarm = [];
  for (let i = 0; i < runs; ++i) {
    warm.push(...(await inFront(page, s.url, 1, readSite)));
    plainWarm.push(...(await inFront(plainPage, plainUrl, 1, readPlain)));
  }
  await page.bringToFront();
  console.log(`web first paint after navigation: ${ms(median(cold))} first visit (${spread(cold)}), ${ms(median(warm))} from the cache (${spread(warm)}) ` +
              `(medians of ${runs}; plain page ${ms(median(plainCold))} (${spread(plainCold)}) and ${ms(median(plainWarm))} (${spread(plainWarm)}); ` +
              `target ${ms(2 * median(plainCold))}, twice the plain page)`);

  // Real key events, timed in the page from each event's time stamp.
  const keysThrough = async (p, keys, after) => {
    for (const key of keys) {
      await p.keyboard.press(key);
      await after(p);
    }
  };
  await page.evaluate(() => {
    window.keyTimes = [];
    document.addEventListener("keydown", (e) => {
      const t0 = e.timeStamp;
      window.ampworks.idle().then(() => {
        void document.body.offsetHeight;
        window.keyTimes.push(performance.now() - t0);
      });
    });
  });
  const idle = (p) => p.evaluate(() => window.ampworks.idle());
  const menuKeys = [];
  for (let round = 0; round < 20; ++round)
    menuKeys.push("ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowDown", "ArrowUp");
  await keysThrough(page, menuKeys, idle);
  await keysThrough(page, ["g", "d"], idle);
  const formKeys = [];
  for (let round = 0; round < 10; ++round)
    formKeys.push("1", "0", "0", "Enter", "1", "2", "0", "Enter", "2", "0", "Enter", "1", "2", "Enter", "c", "Enter", "ArrowDown", "Backspace", "Backspace", "Backspace");
  await keysThrough(page, formKeys, idle);
  const times = await page.evaluate(() => window.keyTimes);
  const cdp = await page.createCDPSession();
  // The heap in use after a collection: what the page keeps, not what it has yet to free.
  const heapOf = async (c) => {
    await c.send("HeapProfiler.collectGarbage");
    return (await c.send("Runtime.getHeapUsage")).usedSize;
  };
  const heap = await heapOf(cdp);
  const wasm = await page.evaluate(() => window.ampworks.stats.wasmMemory);
  await plainPage.bringToFront();
  await keysThrough(plainPage, [...menuKeys, ...formKeys], async () => {});
  const plainTimes = await plainPage.evaluate(() => window.keyTimes);
  const plainHeap = await heapOf(await plainPage.createCDPSession());
  console.log(`web time per key (real key events): ${ms(median(times), 2)} median, ${ms(p95(times), 2)} p95 over ` +
              `${times.length} keys (plain page ${ms(median(plainTimes), 2)} and ${ms(p95(plainTimes), 2)}; target 1 ms median)`);
  console.log(`web memory after the keys: JS heap ${kb(heap)}, wasm memory ${kb(wasm)} (plain page JS heap ${kb(plainHeap)})`);
  await context.close();
  await plainContext.close();
} finally {
  await s.close();
  await new Promise((ok) => plainServer.close(ok));
  rmSync(plainDir, { recursive: true, force: true });
}
