// Browser build benchmark: `node bench/web_bench.mjs [SITE]` (default build-web/site).
//   * the module's size: ampworks.wasm and ampworks.js, raw and gzipped (level 9);
//   * navigation to the first frame (the program's first present), the median of several
//     loads, first visit and from the service worker's cache, on the loopback address;
//   * time per key in the page: from the keydown to the program waiting for the next key,
//     its screen presented and laid out (median and 95th percentile over a few hundred
//     keys that move through the menu bar's pull-downs and a form).
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { missing, openSite, settle, site } from "../web/test/harness.mjs";

const dir = process.argv[2] ?? site;
process.env.AMPWORKS_SITE = dir;

const kb = (n) => (n / 1024).toFixed(1) + " KB";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * 0.95))];

let total = 0;
for (const name of ["ampworks.wasm", "ampworks.js"]) {
  const data = readFileSync(join(dir, name));
  const gz = gzipSync(data, { level: 9 }).length;
  total += gz;
  console.log(`web ${name}: ${kb(data.length)} raw, ${kb(gz)} gzipped`);
}
console.log(`web wasm + js gzipped: ${kb(total)} (target 250 KB)`);

const why = await missing();
if (why) {
  console.log(`web page figures skipped: ${why}`);
  process.exit(0);
}

const s = await openSite();
try {
  const firstFrames = async (page, runs) => {
    const out = [];
    for (let i = 0; i < runs; ++i) {
      await page.goto(s.url, { waitUntil: "load" });
      await settle(page);
      out.push(await page.evaluate(() => window.ampworks.stats.firstFrame));
    }
    return out;
  };
  const cold = [];
  for (let i = 0; i < 5; ++i) {
    const context = await s.browser.createBrowserContext();
    cold.push(...(await firstFrames(await context.newPage(), 1)));
    await context.close();
  }
  const context = await s.browser.createBrowserContext();
  const page = await context.newPage();
  await firstFrames(page, 2);
  const warm = await firstFrames(page, 10);
  console.log(`web first frame after navigation: ${median(cold).toFixed(0)} ms first visit, ` +
              `${median(warm).toFixed(0)} ms from the cache (medians; target 150 ms)`);

  const times = await page.evaluate(async () => {
    const key = (k) => {
      const t0 = performance.now();
      document.dispatchEvent(new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true }));
      return window.ampworks.idle().then(() => {
        void document.body.offsetHeight;
        return performance.now() - t0;
      });
    };
    const out = [];
    // Across the pull-downs and back, each move a redraw of a pull-down.
    for (let round = 0; round < 20; ++round)
      for (const k of ["ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowDown", "ArrowUp"])
        out.push(await key(k));
    // A form: the voltage drop calculator, filled in again and again.
    await key("g");
    await key("d");
    for (let round = 0; round < 10; ++round)
      for (const k of ["1", "0", "0", "Enter", "1", "2", "0", "Enter", "2", "0", "Enter", "1", "2", "Enter", "c", "Enter", "ArrowDown", "Backspace", "Backspace", "Backspace"])
        out.push(await key(k));
    return out;
  });
  console.log(`web time per key in the page: ${median(times).toFixed(2)} ms median, ${p95(times).toFixed(2)} ms p95 ` +
              `over ${times.length} keys (target 2 ms median)`);
  await context.close();
} finally {
  await s.close();
}
