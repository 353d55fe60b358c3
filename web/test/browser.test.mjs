// SPDX-License-Identifier: MIT
// The page in headless Chromium: keys typed as a user types them, the screen read back as
// text and attributes and compared with the goldens the C++ screen tests use.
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

// Each golden, reached from the main menu of a fresh page.
const goldenCases = [
  ["main_mono", []],
  ["main_colour", ["sc"]],
  ["pulldown_general", ["g"]],
  ["pulldown_reference_colour", ["sc", "r"]],
  ["voltage_drop_copper", ["gd", "100\r120\r20\r12\rc\r"]],
  ["voltage_drop_working", ["gd", "100\r120\r20\r12\rc\r", K("f1")]],
  ["box_fill_results", ["gb", "\r\r2\r4\r\r\r\r1\r\ry\r\rY\r"]],
  ["pull_straight_result", ["gs", ...downs(3), enter]],
  ["pull_angle_result", ["gu", "\r\r3\r\r\r2\r"]],
  ["cost_results", ["go", "1500\r24\r365\r", K("home"), K("ctrlEnd"), ".08\r"]],
  ["motor_results", ["m", enter, "7.4\r1.0\r40\r90\r", ...choose("f4", 6), ...choose("f5", 9), ...choose("f6", 1), ...choose("f7", 4), ...choose("f8", 2)]],
  ["lighting_results", ["l", enter, "40\r25\r12\r10\r3\r70\r70\r50\r20\r", K("backspace"), K("backspace"), ".7\r", K("f2"), enter, down, enter, ...downs(4), enter]],
  ["conduit_result_listed", ["pc", ...fillGrid([[3, 9], [20, 4], [50, 2], [64, 1]]), K("f2")]],
  ["pipe_wire_results", ["p", down, enter, "4\r45.5\r277\r180\r", ...choose("f2", 6), ...choose("f3", 4), ...choose("f4", 3)]],
  ["reference_fuse_breaker", ["rf"]],
  ["reference_kw_page2", ["rk", K("pgDn")]],
  ["reference_transformer_page3", ["rt", K("pgDn"), K("pgDn")]],
];


describe("the page", { skip: skip ?? false }, () => {
  let site;
  before(async () => {
    site = await openSite();
  });
  after(async () => {
    await site?.close();
  });

  test("every calculator and reference table typed in the page matches its golden", async (t) => {
    for (const [name, script] of goldenCases) {
      await withPage(t, site, name, async (page) => {
        await open(page, site);
        await typeScript(page, script);
        assert.equal(await pageDump(page), golden(name), name);
      });
    }
  });

  test("a refused value rings the bell; the cursor waits underlined in its box", async (t) => {
    await withPage(t, site, "bell", async (page) => {
      await open(page, site);
      await typeScript(page, ["gd", "100\r125\r"]);
      const state = await page.evaluate(() => {
        const c = document.getElementById("cursor");
        return { beeps: window.ampworks.stats.beeps, hidden: c.hidden, shape: c.className, row: c.style.getPropertyValue("--row"), col: c.style.getPropertyValue("--col") };
      });
      // still in the voltage box, after the text: row 8, column 62
      assert.deepEqual(state, { beeps: 1, hidden: false, shape: "underline", row: "7", col: "61" });
    });
  });

  test("the cells: text-mode colours, blinking, one grid whose rows meet and that fills the window", async (t) => {
    await withPage(t, site, "cells", async (page) => {
      for (const viewport of [{ width: 1024, height: 640 }, { width: 390, height: 700 }]) {
        await page.setViewport(viewport);
        await open(page, site);
        const m = await page.evaluate(() => {
          const rowsEl = [...document.querySelectorAll("#screen .row")];
          const runs = [...document.querySelectorAll("#screen .row > span")];
          const box = (e) => e.getBoundingClientRect();
          // every run as wide as its cells, at one cell width; every row as wide as 80 of them
          const cellWidths = new Set(runs.map((s) => (box(s).width / s.textContent.length).toFixed(1)));
          const rowWidths = new Set(rowsEl.map((r) => [...r.children].reduce((w, s) => w + box(s).width, 0).toFixed(0)));
          const gaps = rowsEl.slice(1).map((r, i) => box(r).top - box(rowsEl[i]).bottom);
          const style = (attr) => {
            const probe = document.createElement("span");
            probe.className = "a" + attr.toString(16).padStart(2, "0");
            document.body.appendChild(probe);
            const s = getComputedStyle(probe);
            const out = [s.color, s.backgroundColor, s.animationName];
            probe.remove();
            return out;
          };
          return {
            rows: rowsEl.map((r) => r.textContent.length),
            widths: [...cellWidths],
            rowWidths: [...rowWidths],
            maxGap: Math.max(...gaps.map(Math.abs)),
            screen: box(document.getElementById("screen")).width,
            window: window.innerWidth,
            grey: style(0x07),
            title: style(0x1f),
            brown: style(0x06),
            blinking: style(0x8e),
          };
        });
        assert.deepEqual(m.rows, Array(25).fill(80));
        assert.equal(m.widths.length, 1, `cells of one width: ${m.widths}`);
        assert.equal(m.rowWidths.length, 1, `rows of one width: ${m.rowWidths}`);
        assert.ok(m.maxGap < 0.01, `rows meet: ${m.maxGap}`);
        assert.ok(m.screen <= m.window && m.screen > 0.9 * m.window, `${m.screen} of ${m.window}`);
        assert.deepEqual(m.grey, ["rgb(170, 170, 170)", "rgb(0, 0, 0)", "none"]);
        assert.deepEqual(m.title, ["rgb(255, 255, 255)", "rgb(0, 0, 170)", "none"]);
        assert.deepEqual(m.brown, ["rgb(170, 85, 0)", "rgb(0, 0, 0)", "none"]);
        assert.deepEqual(m.blinking, ["rgb(255, 255, 85)", "rgb(0, 0, 0)", "blink"]);
      }
    });
  });

  test("on a phone: the on-page keys and the soft keyboard's input events drive the form", async (t) => {
    await withPage(t, site, "phone", async (page) => {
      await page.setViewport({ width: 412, height: 860, isMobile: true, hasTouch: true });
      await open(page, site);
      const tap = async (label) => {
        const buttons = await page.$$("#keys button");
        for (const b of buttons) {
          if ((await b.evaluate((e) => e.textContent)) === label) {
            await b.tap();
            await page.evaluate(() => window.ampworks.idle());
            return;
          }
        }
        throw new Error(`no on-page key ${label}`);
      };
      // A soft keyboard sends text as input events with no key codes.
      const soft = async (text) => {
        await page.focus("#input");
        for (const ch of text) {
          await page.keyboard.sendCharacter(ch);
          await page.evaluate(() => window.ampworks.idle());
        }
      };
      await soft("gd");
      assert.match((await rows(page))[1], /VOLTAGE DROP CALCULATOR/);
      for (const v of ["100", "120", "20", "12", "c"]) {
        await soft(v);
        await tap("Enter");
      }
      let screen = await rows(page);
      assert.equal(screen[18].slice(21, 55), "Voltage Drop ..... :    7.72 Volts");
      // ↑ wraps to the material; Backspace from the soft keyboard, then aluminium
      await tap("↑");
      await page.evaluate(() => {
        const input = document.getElementById("input");
        input.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward" }));
      });
      await page.evaluate(() => window.ampworks.idle());
      await soft("A");
      await tap("Enter");
      screen = await rows(page);
      assert.equal(screen[18].slice(42, 55), "  12.72 Volts");
      await tap("Esc");
      screen = await rows(page);
      assert.match(screen[0], /^ {2}Lighting {2}Motor {2}General/);
      // F-keys and paging from the row: the kW table's second page
      await soft("rk");
      await tap("PgDn");
      assert.equal(await pageDump(page), golden("reference_kw_page2"));
      const labels = await page.$$eval("#keys button[data-key]", (bs) => bs.map((b) => b.textContent));
      for (const label of ["Esc", "Tab", "Shift+Tab", "↑", "↓", "←", "→", "Enter", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "PgUp", "PgDn", "Home", "End", "Ctrl+End", "Ins", "Del", "Backspace", "Space"])
        assert.ok(labels.includes(label), label);
    });
  });

  // Pointing: the page hands clicks, taps and the wheel over as the cell under them.
  const cellCentre = (page, row, col) =>
    page.evaluate(
      (r, c) => {
        const b = document.getElementById("screen").getBoundingClientRect();
        return { x: b.left + ((c - 0.5) * b.width) / 80, y: b.top + ((r - 0.5) * b.height) / 25 };
      },
      row,
      col,
    );
  // Where a text first shows, as [row, column].
  const findText = async (page, text) => {
    const screen = await rows(page);
    for (let r = 0; r < screen.length; ++r) {
      const c = screen[r].indexOf(text);
      if (c >= 0) return [r + 1, c + 1];
    }
    throw new Error(`"${text}" is not on the screen:\n${screen.join("\n")}`);
  };
  const clickCell = async (page, row, col) => {
    const p = await cellCentre(page, row, col);
    await page.mouse.click(p.x, p.y);
    await idle(page);
  };
  const clickText = async (page, text, offset = 0) => {
    const [r, c] = await findText(page, text);
    await clickCell(page, r, c + offset);
  };

  test("by mouse alone: a title, an item, the boxes, the hint's keys and list entries give the keys' screen", async (t) => {
    await withPage(t, site, "mouse", async (page) => {
      await open(page, site);
      await clickText(page, "Pipe & Wire");
      await clickText(page, "Pipe & Wire Selector", 3);
      // The four boxes, each after its label's " : ".
      const screen = await rows(page);
      const boxes = [5, 6, 7, 8].map((r) => [r, screen[r - 1].indexOf(" : ") + 4]);
      for (const [[r, c], v] of boxes.map((b, i) => [b, ["4", "45.5", "277", "180"][i]])) {
        await clickCell(page, r, c);
        await page.keyboard.type(v);
        await idle(page);
      }
      await clickCell(page, ...boxes[0]); // back to the first, as Enter on the last goes
      for (const [hint, title, entry] of [["F2 = Circuit", "Select Circuit Type", 6], ["F3 = Wire", "Select Wire Type", 4], ["F4 = Ambient", "Select Ambient Temperature", 3]]) {
        await clickText(page, hint);
        const [r, c] = await findText(page, title);
        await clickCell(page, r + entry, c + 2);
      }
      assert.equal(await pageDump(page), golden("pipe_wire_results"));
      // The wheel turns a paged table's pages; ESC in the hint leaves.
      await clickText(page, "ESC = Quit");
      await page.keyboard.type("rt");
      await idle(page);
      const p = await cellCentre(page, 12, 40);
      await page.mouse.move(p.x, p.y);
      for (let i = 0; i < 2; ++i) {
        await page.mouse.wheel({ deltaY: 100 });
        await idle(page);
      }
      assert.equal(await pageDump(page), golden("reference_transformer_page3"));
      // The motor screen's first hint line stands on row 23, and takes clicks as well.
      await page.keyboard.press("Escape");
      await idle(page);
      await clickText(page, "Motor");
      await clickText(page, "Motor Calcs");
      const [row] = await findText(page, "F4 = Voltage");
      assert.equal(row, 23);
      await clickText(page, "F4 = Voltage", 6);
      await findText(page, "Select Volts");
    });
  });

  test("a wheel event however far it says it scrolled turns no more than a screen's lines", async (t) => {
    await withPage(t, site, "wheel-far", async (page) => {
      await open(page, site);
      await page.keyboard.type("rt");
      await idle(page);
      assert.equal(await pageDump(page), golden("reference_transformer_page1"));
      const { x, y } = await cellCentre(page, 12, 40);
      const spin = (deltaY) =>
        page.evaluate(
          (px, py, d) => {
            const e = new WheelEvent("wheel", { clientX: px, clientY: py, deltaY: d, deltaMode: 0, bubbles: true, cancelable: true });
            document.getElementById("screen").dispatchEvent(e);
          },
          x,
          y,
          deltaY,
        );
      await spin(1e12);
      await idle(page);
      assert.equal(await pageDump(page), golden("reference_transformer_page4"));
      await spin(-1e12);
      await idle(page);
      assert.equal(await pageDump(page), golden("reference_transformer_page1"));
    });
  });

  test("by touch: taps on a title, an item and the boxes; a long press does nothing", async (t) => {
    await withPage(t, site, "touch", async (page) => {
      await page.setViewport({ width: 412, height: 860, isMobile: true, hasTouch: true });
      await open(page, site);
      const tap = async (row, col) => {
        const p = await cellCentre(page, row, col);
        await page.touchscreen.tap(p.x, p.y);
        await idle(page);
      };
      const before = await pageDump(page);
      const held = await cellCentre(page, 1, 21);
      const touch = await page.touchscreen.touchStart(held.x, held.y);
      await new Promise((ok) => setTimeout(ok, 700));
      await touch.end();
      await idle(page);
      assert.equal(await pageDump(page), before);
      await tap(1, 21); // General
      assert.equal(await pageDump(page), golden("pulldown_general"));
      await tap(9, 24); // Voltage Drop Calcs
      for (const [r, v] of [[6, "100"], [8, "120"], [10, "20"], [12, "12"], [14, "c"]]) {
        await tap(r, 59);
        await page.focus("#input"); // the soft keyboard, as the phone test types
        for (const ch of v) {
          await page.keyboard.sendCharacter(ch);
          await idle(page);
        }
      }
      await tap(6, 62);
      assert.equal(await pageDump(page), golden("voltage_drop_copper"));
      const [r, c] = await findText(page, "ESC To Quit");
      await tap(r, c + 5);
      assert.equal(await pageDump(page), golden("main_mono"));
    });
  });

  test("the colour settings are kept across a reload", async (t) => {
    await withPage(t, site, "settings", async (page) => {
      await open(page, site);
      await typeScript(page, ["sc"]);
      assert.equal(await pageDump(page), golden("main_colour"));
      const stored = () => page.evaluate(() => localStorage.getItem("ampworks/ampworks.ini"));
      const colourLine = await stored();
      assert.match(colourLine, /^\d+(,\d+){8}\r\n$/, "the settings file's one line");
      await page.reload({ waitUntil: "load" });
      await settle(page);
      assert.equal(await pageDump(page), golden("main_colour"));
      // and back to mono, kept too
      await typeScript(page, ["sm"]);
      await page.reload({ waitUntil: "load" });
      await settle(page);
      assert.equal(await pageDump(page), golden("main_mono"));
      assert.notEqual(await stored(), colourLine);
    });
  });

  test("Ctrl+P and the Save key offer the screen's text as ampworks-NNN.txt", async (t) => {
    const dir = mkdtempSync(join(tmpdir(), "ampworks-downloads-"));
    try {
      await withPage(t, site, "download", async (page, context) => {
        const cdp = await site.browser.target().createCDPSession();
        await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, browserContextId: context.id });
        await open(page, site);
        await typeScript(page, ["rf", K("ctrlP")]);
        const screen = (await rows(page)).map((r) => r.trimEnd() + "\n").join("");
        const file = await waitForFile(dir, "ampworks-001.txt");
        assert.equal(file, screen);
        assert.equal(await page.evaluate(() => window.ampworks.stats.beeps), 1, "one beep: kept");
        await page.click('#keys button[data-action="save"]');
        await page.evaluate(() => window.ampworks.idle());
        assert.equal(await waitForFile(dir, "ampworks-002.txt"), screen);
        assert.equal((await rows(page)).map((r) => r.trimEnd() + "\n").join(""), screen, "the screen is left as it was");
      });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test("Quit shows the ended page, and Start again starts the program anew", async (t) => {
    await withPage(t, site, "quit", async (page) => {
      await open(page, site);
      await typeScript(page, ["q", enter]);
      await page.waitForFunction(() => window.ampworks.ended);
      assert.equal(await page.$eval("#ended", (e) => e.hidden), false);
      assert.equal(await page.$eval("#app", (e) => e.hidden), true);
      assert.match(await page.$eval("#ended", (e) => e.textContent), /ended/);
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#restart")]);
      await settle(page);
      assert.equal(await pageDump(page), golden("main_mono"));
    });
  });
});
