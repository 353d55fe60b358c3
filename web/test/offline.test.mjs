// SPDX-License-Identifier: MIT
// The page offline: started from its cache with the server gone, and a new build taken whole or not at all.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { startServer } from "../serve.mjs";
import { golden, openSite, pageDump, reasonToSkip, repo, screenshotOnFailure, settle, site as siteDir, typeScript } from "./harness.mjs";
import { K, choose, down, downs, enter, fillGrid, idle, open, rows, waitForFile, withPage } from "./page_steps.mjs";

const skip = await reasonToSkip();
if (skip) console.log(`# browser tests skipped: ${skip}`);

// The offline reload stops the server, so it has a site of its own.
describe("offline", { skip: skip ?? false }, () => {
  test("after one visit the page starts with the server gone", async (t) => {
    const site = await openSite();
    try {
      await withPage(t, site, "offline", async (page) => {
        await open(page, site);
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller)
            await new Promise((ok) => navigator.serviceWorker.addEventListener("controllerchange", ok, { once: true }));
        });
        await new Promise((ok) => {
          site.server.close(ok);
          site.server.closeAllConnections();
        });
        await page.reload({ waitUntil: "load" });
        await settle(page);
        assert.equal(await pageDump(page), golden("main_mono"));
        await typeScript(page, ["gd", "100\r120\r20\r12\rc\r"]);
        assert.equal(await pageDump(page), golden("voltage_drop_copper"));
      });
    } finally {
      await site.close();
    }
  });

  test("a new build is installed whole or not at all, then takes over with a cache of its own", async (t) => {
    const site = await openSite();
    const work = mkdtempSync(join(tmpdir(), "ampworks-versions-"));
    let server = null;
    const serve = async (dir, port) => {
      if (server) await new Promise((ok) => {
        server.close(ok);
        server.closeAllConnections();
      });
      server = await startServer(dir, port);
      return server.address().port;
    };
    const cacheOf = (dir) => /^const CACHE = "(.*)";$/m.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];
    try {
      const first = join(work, "first"), second = join(work, "second"), cut = join(work, "cut");
      cpSync(siteDir, first, { recursive: true });
      cpSync(siteDir, second, { recursive: true });
      writeFileSync(join(second, "index.html"), readFileSync(join(second, "index.html"), "utf8").replace("</head>", "<!-- the second build -->\n</head>"));
      execFileSync(process.execPath, [join(repo, "web/build-site.mjs"), join(repo, "web/sw.js"), second]);
      // The second build caught half-way: its module cut short.
      cpSync(second, cut, { recursive: true });
      for (const ext of ["", ".gz", ".br"]) rmSync(join(cut, "ampworks.wasm" + ext), { force: true });
      writeFileSync(join(cut, "ampworks.wasm"), readFileSync(join(second, "ampworks.wasm")).subarray(0, 1000));
      assert.notEqual(cacheOf(first), cacheOf(second));

      const port = await serve(first, 0);
      const url = `http://127.0.0.1:${port}/`;
      const context = await site.browser.createBrowserContext();
      let page = await context.newPage();
      await page.goto(url, { waitUntil: "load" });
      await settle(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((ok) => navigator.serviceWorker.addEventListener("controllerchange", ok, { once: true }));
      });
      // Asks for the worker again; waits until the new one is installed or has failed.
      const update = () =>
        page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          await r.update().catch(() => {});
          const worker = r.installing;
          if (worker && worker.state === "installing")
            await new Promise((ok) => worker.addEventListener("statechange", ok, { once: true }));
          return { waiting: r.waiting !== null, state: worker?.state, caches: (await caches.keys()).sort() };
        });
      const marked = () => page.evaluate(() => document.documentElement.outerHTML.includes("the second build"));

      await serve(cut, port);
      assert.deepEqual(await update(), { waiting: false, state: "redundant", caches: [cacheOf(first)] }, "a build cut short is not kept");
      await page.reload({ waitUntil: "load" });
      await settle(page);
      assert.equal(await marked(), false);
      assert.equal(await pageDump(page), golden("main_mono"));

      await serve(second, port);
      assert.deepEqual(await update(), { waiting: true, state: "installed", caches: [cacheOf(first), cacheOf(second)].sort() }, "kept whole, waiting");
      assert.equal(await marked(), false, "the open page stays on its own version");
      // The next start takes the second, loading again before anything is typed.
      await page.reload({ waitUntil: "load" });
      const wait = async (tenths) => {
        for (let i = 0; i < tenths && !(await marked().catch(() => false)); ++i) await new Promise((ok) => setTimeout(ok, 100));
      };
      await wait(50);
      if (!(await marked().catch(() => false))) {
        // A busy machine may keep the old worker until its page is gone: then the next page.
        await page.close();
        await new Promise((ok) => setTimeout(ok, 500));
        page = await context.newPage();
        await page.goto(url, { waitUntil: "load" });
        await wait(50);
      }
      const state = () =>
        page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return { active: r.active?.state, waiting: r.waiting?.state, keys: window.ampworks.stats.keys };
        });
      assert.equal(await marked(), true, JSON.stringify(await state()));
      await settle(page);
      assert.equal(await pageDump(page), golden("main_mono"));
      const left = await page.evaluate(async () => {
        for (let i = 0; i < 100 && (await caches.keys()).length > 1; ++i) await new Promise((ok) => setTimeout(ok, 25));
        return caches.keys();
      });
      assert.deepEqual(left, [cacheOf(second)]);
      await context.close();
    } finally {
      if (server) await new Promise((ok) => server.close(ok));
      await site.close();
      rmSync(work, { recursive: true, force: true });
    }
  });
});
