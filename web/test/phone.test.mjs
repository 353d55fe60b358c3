// SPDX-License-Identifier: MIT
// The page at the sizes people have, and for those who listen to it: the screen and keys in
// view at every size and turn, the keys reaching the program, the box lines joined, nothing
// serious for accessibility checkers, and a screen reader told what changed.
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

describe("the page on phones and for screen readers", { skip: skip ?? false }, () => {
  let site;
  before(async () => {
    site = await openSite();
  });
  after(async () => {
    await site?.close();
  });

  // Every size a page is seen at: phones both ways, a tablet, laptops, a desktop window.
  const viewports = [
    { width: 390, height: 844, isMobile: true, hasTouch: true, layout: "under" },
    { width: 844, height: 390, isMobile: true, hasTouch: true, layout: "beside" },
    { width: 360, height: 640, isMobile: true, hasTouch: true, layout: "under" },
    // the smallest phone turned: 29 thumb-sized keys leave the screen 60 % of the height
    { width: 640, height: 360, isMobile: true, hasTouch: true, layout: "beside", fill: 0.6 },
    { width: 768, height: 1024, isMobile: true, hasTouch: true, layout: "under" },
    { width: 1024, height: 768, isMobile: true, hasTouch: true, layout: "under" },
    { width: 1366, height: 768 },
    { width: 1280, height: 800 },
    { width: 1024, height: 640 },
    // a phone's size with no touch said and no fine pointer: the keys all the same
    { width: 390, height: 844, layout: "under", keys: true },
    { width: 844, height: 390, layout: "beside", keys: true },
  ];
  const layout = (page) =>
    page.evaluate(() => {
      const box = (e) => {
        const b = e.getBoundingClientRect();
        return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height };
      };
      const shown = [...document.querySelectorAll("#keys button")].filter((b) => getComputedStyle(b).display !== "none");
      return {
        view: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
        screen: box(document.getElementById("screen")),
        keys: shown.map((b) => ({ name: b.textContent, ...box(b) })),
        scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
      };
    });

  test("at every size and turn the whole screen and every key are in view, the keys a thumb's size", async (t) => {
    await withPage(t, site, "fit", async (page) => {
      for (const { layout: where, fill: least = 0.85, keys: allKeys, ...viewport } of viewports) {
        const at = `${viewport.width}x${viewport.height}`;
        await page.setViewport(viewport);
        await open(page, site);
        const m = await layout(page);
        const inside = (b, what) =>
          assert.ok(b.left >= -0.5 && b.top >= -0.5 && b.right <= m.view.width + 0.5 && b.bottom <= m.view.height + 0.5, `${at}: ${what} ${JSON.stringify(b)}`);
        inside(m.screen, "the screen");
        assert.ok(!m.scrolls, `${at}: nothing to scroll to`);
        // The screen as large as the room left allows, one way or the other.
        const keysBox = m.keys.reduce((a, b) => ({ left: Math.min(a.left, b.left), top: Math.min(a.top, b.top), right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom) }), { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity });
        for (const k of m.keys) inside(k, `key ${k.name}`);
        if (!(allKeys ?? viewport.hasTouch)) {
          assert.deepEqual(m.keys.map((k) => k.name), ["Save"], `${at}: with a keyboard at hand only Save`);
          assert.ok(m.screen.width > 0.95 * m.view.width || m.screen.height > 0.9 * m.view.height, `${at}: the screen fills the window`);
          continue;
        }
        assert.equal(m.keys.length, 29, `${at}: every key at once`);
        for (const k of m.keys) assert.ok(k.width >= 44 && k.height >= 44, `${at}: ${k.name} is ${k.width}x${k.height}`);
        if (where === "under") assert.ok(keysBox.top >= m.screen.bottom - 0.5, `${at}: the keys under the screen`);
        else assert.ok(keysBox.left >= m.screen.right - 0.5, `${at}: the keys beside the screen`);
        const fill = where === "under" ? m.screen.width / m.view.width : m.screen.height / m.view.height;
        assert.ok(fill > least, `${at}: the screen fills ${fill} of the room`);
      }
      // A turn of the phone lays the page out again.
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
      await open(page, site);
      await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
      await page.waitForFunction(() => document.getElementById("app").classList.contains("beside"));
      const m = await layout(page);
      assert.ok(m.screen.bottom <= 390.5 && m.keys.every((k) => k.right <= 844.5 && k.bottom <= 390.5));
    });
  });

  test("the on-page keys reach the program: the goldens tapped out, and F1 to F10, Space and Shift+Tab read", async (t) => {
    const tapScripts = [
      ["cost_results", ["go", "1500\r24\r365\r", "Home", "Ctrl+End", ".08\r"]],
      ["lighting_results", ["l", "Enter", "40\r25\r12\r10\r3\r70\r70\r50\r20\r", "Backspace", "Backspace", ".7\r", "F2", "Enter", "↓", "Enter", "↓", "↓", "↓", "↓", "Enter"]],
      ["motor_results", ["m", "Enter", "7.4\r1.0\r40\r90\r", "F4", ...Array(5).fill("↓"), "Enter", "F5", ...Array(8).fill("↓"), "Enter", "F6", "Enter", "F7", "↓", "↓", "↓", "Enter", "F8", "↓", "Enter"]],
      ["reference_transformer_page3", ["rt", "PgDn", "PgDn"]],
    ];
    const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };
    const tap = async (page, name) => {
      const handle = await page.evaluateHandle((n) => [...document.querySelectorAll("#keys button")].find((k) => k.textContent === n), name);
      assert.ok(await handle.evaluate((k) => k !== undefined), `an on-page key ${name}`);
      await handle.asElement().tap();
      await idle(page);
    };
    const soft = async (page, text) => {
      await page.focus("#input");
      for (const ch of text) {
        await page.keyboard.sendCharacter(ch === "\r" ? "\n" : ch);
        await idle(page);
      }
    };
    for (const [name, script] of tapScripts) {
      await withPage(t, site, `tap-${name}`, async (page) => {
        await page.setViewport(phone);
        await open(page, site);
        for (const step of script) {
          if (/^(Home|End|Ctrl\+End|Backspace|Enter|F\d+|PgDn|PgUp|[↑↓←→])$/.test(step)) await tap(page, step);
          else for (const part of step.split(/(\r)/)) if (part === "\r") await tap(page, "Enter"); else if (part) await soft(page, part);
        }
        assert.equal(await pageDump(page), golden(name), name);
      });
    }
    await withPage(t, site, "tap-read", async (page) => {
      await page.setViewport(phone);
      await open(page, site);
      const before = await pageDump(page);
      for (const name of ["F1", "F3", "F9", "F10", "Space", "Shift+Tab", "End", "Ins"]) {
        const read = await page.evaluate(() => window.ampworks.stats.keys);
        await tap(page, name);
        assert.equal(await page.evaluate(() => window.ampworks.stats.keys), read + 1, `${name} was read`);
      }
      assert.equal(await pageDump(page), before, "keys the menu bar does not use change nothing");
    });
  });

  test("F1 from the keyboard goes to the program, not to the browser's help", async (t) => {
    await withPage(t, site, "f1", async (page) => {
      await open(page, site);
      await page.evaluate(() => document.addEventListener("keydown", (e) => (window.f1Taken = e.key === "F1" && e.defaultPrevented)));
      const read = await page.evaluate(() => window.ampworks.stats.keys);
      await page.keyboard.press("F1");
      await idle(page);
      assert.equal(await page.evaluate(() => window.f1Taken), true);
      assert.equal(await page.evaluate(() => window.ampworks.stats.keys), read + 1);
      assert.equal(await pageDump(page), golden("main_mono"), "F1 on the menu bar changes nothing");
    });
  });

  test("the box lines are the page's own and join: the frame's double lines unbroken at every size", async (t) => {
    await withPage(t, site, "lines", async (page) => {
      const touch = { isMobile: true, hasTouch: true };
      for (const viewport of [
        { width: 1366, height: 768 }, { width: 1280, height: 800 }, { width: 1024, height: 640 }, { width: 700, height: 500 },
        { width: 390, height: 844, ...touch }, { width: 390, height: 844, ...touch, deviceScaleFactor: 3 },
        { width: 844, height: 390, ...touch }, { width: 768, height: 1024, ...touch, deviceScaleFactor: 2 },
      ]) {
        await page.setViewport(viewport);
        await open(page, site);
        const at = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor ?? 1}`;
        // The text stays the text; the characters are unseen, the lines drawn behind them.
        const cells = await page.evaluate(() => {
          const span = (ch) => [...document.querySelectorAll("#screen .row > span")].find((s) => s.textContent.startsWith(ch));
          const s = span("║");
          return { className: s.className, colour: getComputedStyle(s).color, image: getComputedStyle(s).backgroundImage };
        });
        assert.match(cells.className, /\bg2551\b/);
        assert.equal(cells.colour, "rgba(0, 0, 0, 0)");
        assert.match(cells.image, /linear-gradient/);
        assert.equal((await rows(page))[1][0], "╔");
        // In a screenshot: across each pixel row of the left frame column (rows 3 to 24),
        // two lit runs; down each of the top frame row's pixel columns, two.
        const shot = await page.screenshot({ encoding: "base64" });
        const runs = await page.evaluate(async (png) => {
          const img = new Image();
          img.src = "data:image/png;base64," + png;
          await img.decode();
          const canvas = document.createElement("canvas");
          canvas.width = img.width;
          canvas.height = img.height;
          const g = canvas.getContext("2d");
          g.drawImage(img, 0, 0);
          const scale = img.width / innerWidth;
          const b = document.getElementById("screen").getBoundingClientRect();
          const cw = b.width / 80, rh = b.height / 25;
          const lit = (x, y) => {
            const [r] = g.getImageData(x, y, 1, 1).data;
            return r > 85;
          };
          const count = (points) => {
            let n = 0, on = false;
            for (const [x, y] of points) {
              const l = lit(x, y);
              if (l && !on) ++n;
              on = l;
            }
            return n;
          };
          const px = (v) => Math.round(v * scale);
          const across = [], down = [];
          for (let y = px(b.top + 2 * rh) + 1; y < px(b.top + 24 * rh) - 1; ++y) {
            const xs = [];
            for (let x = px(b.left); x < px(b.left + cw); ++x) xs.push([x, y]);
            across.push(count(xs));
          }
          for (let x = px(b.left + cw) + 1; x < px(b.left + 79 * cw) - 1; ++x) {
            const ys = [];
            for (let y = px(b.top + rh) + 1; y < px(b.top + 2 * rh) - 1; ++y) ys.push([x, y]);
            down.push(count(ys));
          }
          return { across, down };
        }, shot);
        const broken = (list) => list.map((n, i) => [i, n]).filter(([, n]) => n !== 2);
        assert.deepEqual(broken(runs.across), [], `${at}: the left double line`);
        assert.deepEqual(broken(runs.down), [], `${at}: the top double line`);
      }
    });
  });

  // axe-core's checks, run in the page; a serious or critical finding fails.
  test("no serious or critical accessibility finding on the menu, a form, a pick list and a result", async (t) => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
    const states = [
      ["menu", ["g", down]],
      ["form", ["gd", "100\r"]],
      ["pick list", ["m", enter, K("f4")]],
      ["result", ["gd", "100\r120\r20\r12\rc\r"]],
    ];
    for (const [name, script] of states) {
      for (const viewport of [{ width: 1024, height: 640 }, { width: 390, height: 844, isMobile: true, hasTouch: true }]) {
        await withPage(t, site, `axe-${name}`, async (page) => {
          await page.setViewport(viewport);
          await open(page, site);
          await typeScript(page, script);
          await page.evaluate(axeSource);
          const found = await page.evaluate(async () =>
            (await window.axe.run(document)).violations
              .filter((v) => v.impact === "serious" || v.impact === "critical")
              .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`),
          );
          assert.deepEqual(found, [], `${name} at ${viewport.width}x${viewport.height}`);
        });
      }
    }
  });

  test("a screen reader is told the menu item under the bar, the field being typed and the results", async (t) => {
    await withPage(t, site, "said", async (page) => {
      await open(page, site);
      const said = async () => {
        await new Promise((ok) => setTimeout(ok, 20));
        return page.$eval("#said", (e) => e.textContent);
      };
      const region = await page.$eval("#said", (e) => [e.getAttribute("role"), e.getAttribute("aria-live")]);
      assert.deepEqual(region, ["status", "polite"]);
      await typeScript(page, ["g"]);
      assert.match(await said(), /^General. Device Box Fill. Junction, Pull Box -Straight. .*Voltage Drop Calcs$/);
      // Where the bar moved to, and nothing else.
      await typeScript(page, [down]);
      assert.equal(await said(), "Junction, Pull Box -Straight");
      await typeScript(page, [down]);
      assert.equal(await said(), "Junction, Pull Box -Angle Or U");
      await typeScript(page, [K("right")]);
      assert.match(await said(), /^Reference. Metal Device Box Table. Standard Pull/);
      await typeScript(page, [K("left")]);
      assert.match(await said(), /^General. Device Box Fill. Junction/);
      await typeScript(page, ["d"]);
      assert.match(await said(), /VOLTAGE DROP CALCULATOR.*Enter Length Of Run in FEET :$/);
      await typeScript(page, ["100"]);
      assert.equal(await said(), "Enter Length Of Run in FEET : 100");
      await typeScript(page, ["\r120\r20\r12\rc\r"]);
      const result = await said();
      for (const figure of ["Voltage Drop : 7.72 Volts", "Volts at Load : 112.28 Volts", "Percent Drop : 6.43 Percent"]) assert.ok(result.includes(figure), `${figure} in: ${result}`);
      assert.ok(result.endsWith("Enter Length Of Run in FEET : 100"), `the field last: ${result}`);
      const labels = await page.evaluate(() => ({
        screen: document.getElementById("screen").getAttribute("aria-label"),
        keys: [...document.querySelectorAll("#keys button")].map((b) => b.getAttribute("aria-label") ?? b.textContent),
      }));
      assert.match(labels.screen, /ampworks/);
      assert.ok(labels.keys.includes("Up") && labels.keys.includes("Shift+Tab") && labels.keys.includes("Ctrl+End"), labels.keys.join(" "));
    });
  });
});
