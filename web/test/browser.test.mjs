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

const skip = await reasonToSkip();
if (skip) console.log(`# browser tests skipped: ${skip}`);

const K = (key) => ({ key });
const enter = K("enter");
const down = K("down");
const downs = (n) => Array(n).fill(down);
// A pick list opened with its key, item k taken.
const choose = (fkey, k) => [K(fkey), ...downs(k - 1), enter];
// Quantities typed into the conduit grid's fields, moving down from field 1.
function fillGrid(quantities) {
  const steps = [];
  let at = 1;
  for (const [field, q] of quantities) {
    steps.push(...downs(field - at), String(q));
    at = field;
  }
  return steps;
}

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

// A fresh context (its own storage) per test, so settings never leak from one to the next.
async function withPage(t, site, name, body, { context: given } = {}) {
  const context = given ?? (await site.browser.createBrowserContext());
  const page = await context.newPage();
  try {
    await body(page, context);
  } catch (e) {
    await screenshotOnFailure(t, page, name);
    throw e;
  } finally {
    if (!given) await context.close();
  }
}

async function open(page, site) {
  await page.goto(site.url, { waitUntil: "load" });
  await settle(page);
}

const rows = (page) => page.evaluate(() => window.ampworks.text());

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
  const idle = (page) => page.evaluate(() => window.ampworks.idle());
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

async function waitForFile(dir, name) {
  for (let i = 0; i < 100; ++i) {
    if (readdirSync(dir).includes(name)) {
      const text = readFileSync(join(dir, name), "utf8");
      if (text.length > 0) return text;
    }
    await new Promise((ok) => setTimeout(ok, 50));
  }
  throw new Error(`${name} was not downloaded (found: ${readdirSync(dir).join(", ")})`);
}
