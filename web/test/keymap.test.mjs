// SPDX-License-Identifier: MIT
// The page's key mapping on its own: browser key events and input events to the program's keys.
// The key codes come from the program (constants.js, made at build), so the mapping is read
// from the built site.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { test as testCase } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

const site = resolve(process.env.AMPWORKS_SITE ?? join(dirname(fileURLToPath(import.meta.url)), "../../build-web/site"));

const built = existsSync(join(site, "constants.js"));
if (!built) console.log(`# key mapping tests skipped: no site built in ${site} (make web)`);
const { EXTENDED, mapInput, mapKey, pageKeys } = built ? await import(pathToFileURL(join(site, "keymap.js")).href) : {};
const test = (name, body) => testCase(name, { skip: !built }, body);

const ext = (scan) => EXTENDED + scan;
// A few code page characters beyond ASCII, as the page builds the table from the program's glyphs.
const fromUnicode = new Map([[0xe9, 130], [0xb0, 248], [0xbd, 171], [0x2550, 205]]);

test("keydown to key", () => {
  const cases = [
    // [event, expected, why]
    [{ key: "Enter" }, 13],
    [{ key: "Escape" }, 27],
    [{ key: "Backspace" }, 8],
    [{ key: "Tab" }, 9],
    [{ key: "Tab", shiftKey: true }, ext(15), "Shift+Tab is the back-tab scan code"],
    [{ key: "ArrowUp" }, ext(72)],
    [{ key: "ArrowDown" }, ext(80)],
    [{ key: "ArrowLeft" }, ext(75)],
    [{ key: "ArrowRight" }, ext(77)],
    [{ key: "ArrowUp", shiftKey: true }, ext(72), "Shift with a cursor key is the plain key"],
    [{ key: "Home" }, ext(71)],
    [{ key: "End" }, ext(79)],
    [{ key: "End", ctrlKey: true }, ext(117)],
    [{ key: "Home", ctrlKey: true }, ext(119)],
    [{ key: "PageUp" }, ext(73)],
    [{ key: "PageDown" }, ext(81)],
    [{ key: "PageUp", ctrlKey: true }, ext(132)],
    [{ key: "PageDown", ctrlKey: true }, ext(118)],
    [{ key: "Insert" }, ext(82)],
    [{ key: "Delete" }, ext(83)],
    [{ key: "ArrowLeft", ctrlKey: true }, ext(115)],
    [{ key: "ArrowRight", ctrlKey: true }, ext(116)],
    [{ key: "ArrowLeft", altKey: true }, ext(155)],
    [{ key: "End", ctrlKey: true, altKey: true }, ext(117), "Ctrl wins over Alt, as in the terminal"],
    [{ key: "F1" }, ext(59)],
    [{ key: "F2" }, ext(60)],
    [{ key: "F10" }, ext(68)],
    [{ key: "F1", shiftKey: true }, ext(84)],
    [{ key: "F10", shiftKey: true }, ext(93)],
    [{ key: "F1", ctrlKey: true }, ext(94)],
    [{ key: "F10", altKey: true }, ext(113)],
    [{ key: "F11" }, null, "left to the browser (full screen)"],
    [{ key: "F12" }, null],
    [{ key: "a" }, 97],
    [{ key: "A", shiftKey: true }, 65, "a capital stays a capital (H is not Up here)"],
    [{ key: "H", shiftKey: true }, 72],
    [{ key: " " }, 32],
    [{ key: "~" }, 126],
    [{ key: "é" }, 130, "beyond ASCII through the code page"],
    [{ key: "°" }, 248],
    [{ key: "\u00a0" }, 255],
    [{ key: "€" }, null, "not in the code page"],
    [{ key: "p", ctrlKey: true }, 16, "Ctrl+P saves the screen"],
    [{ key: "P", ctrlKey: true, shiftKey: true }, 16],
    [{ key: "c", ctrlKey: true }, 3],
    [{ key: "1", ctrlKey: true }, null],
    [{ key: "@", ctrlKey: true, altKey: true }, 64, "AltGr gives its character"],
    [{ key: "x", altKey: true }, null],
    [{ key: "x", metaKey: true }, null, "the system's shortcuts stay the system's"],
    [{ key: "Enter", altKey: true }, null],
    [{ key: "Tab", ctrlKey: true }, null],
    [{ key: "Shift", shiftKey: true }, null],
    [{ key: "Control", ctrlKey: true }, null],
    [{ key: "Dead" }, null],
    [{ key: "Unidentified" }, null, "a soft keyboard's keydown: its text comes as input"],
    [{ key: "Process" }, null],
    [{}, null],
  ];
  for (const [event, expected, why] of cases) {
    assert.equal(mapKey(event, fromUnicode), expected, `${JSON.stringify(event)} ${why ?? ""}`);
  }
});

test("input events from a soft keyboard to keys", () => {
  const cases = [
    [["insertText", "7"], [55]],
    [["insertText", "12.5"], [49, 50, 46, 53], "a word or a pasted number is each of its characters"],
    [["insertText", "é°"], [130, 248]],
    [["insertText", "€x"], [120], "characters the code page lacks are dropped"],
    [["insertText", null], []],
    [["insertCompositionText", "c"], [99]],
    [["insertReplacementText", "A"], [65]],
    [["deleteContentBackward", null], [8]],
    [["deleteContentForward", null], [ext(83)]],
    [["insertLineBreak", null], [13]],
    [["insertParagraph", null], [13]],
    [["insertFromPaste", "10\n20"], [49, 48, 13, 50, 48]],
    [["historyUndo", null], []],
    [["formatBold", null], []],
  ];
  for (const [[type, data], expected, why] of cases) {
    assert.deepEqual(mapInput(type, data, fromUnicode), expected, `${type} ${JSON.stringify(data)} ${why ?? ""}`);
  }
});

test("the on-page keys: every key the screens use, each a key the program knows, none twice", () => {
  const names = pageKeys.map(([lines]) => lines.join(""));
  const wanted = ["Esc", "Enter", "Tab", "Shift+Tab", "↑", "↓", "←", "→", "Home", "End", "Ctrl+End", "PgUp", "PgDn", "Ins", "Del", "Backspace", "Space"];
  for (let n = 1; n <= 10; ++n) wanted.push(`F${n}`);
  assert.deepEqual([...names].sort(), wanted.sort());
  const codes = pageKeys.map(([lines, event]) => {
    const code = mapKey(event);
    assert.notEqual(code, null, lines.join(""));
    return code;
  });
  assert.equal(new Set(codes).size, codes.length);
  assert.equal(mapKey(pageKeys[names.indexOf("Ctrl+End")][1]), ext(117));
  assert.equal(mapKey(pageKeys[names.indexOf("Shift+Tab")][1]), ext(15));
});
