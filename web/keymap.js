// SPDX-License-Identifier: MIT
// Browser key events to the program's keys, as a PC keyboard reports them: an ordinary key
// is its character code, an extended key its scan code. A key goes to the program as one
// number (the codes and how they are handed over come from the program, in constants.js).
// Nothing here touches the page.
import { handOver, keys } from "./constants.js";

export const EXTENDED = handOver.extended;

const ext = (scan) => EXTENDED + scan;

// Scan codes plain, with Ctrl, with Alt (Shift with a cursor key is the plain key).
const named = {
  ArrowUp: [keys.up, keys.ctrlUp, keys.altUp],
  ArrowDown: [keys.down, keys.ctrlDown, keys.altDown],
  ArrowLeft: [keys.left, keys.ctrlLeft, keys.altLeft],
  ArrowRight: [keys.right, keys.ctrlRight, keys.altRight],
  Home: [keys.home, keys.ctrlHome, keys.altHome],
  End: [keys.end, keys.ctrlEnd, keys.altEnd],
  PageUp: [keys.pgUp, keys.ctrlPgUp, keys.altPgUp],
  PageDown: [keys.pgDn, keys.ctrlPgDn, keys.altPgDn],
  Insert: [keys.ins, keys.ctrlIns, keys.altIns],
  Delete: [keys.del, keys.ctrlDel, keys.altDel],
};

const ordinaryNamed = { Enter: keys.enter, Escape: keys.esc, Backspace: keys.backspace };

// A typed character's code page 437 code, through the table of the code page's glyphs
// (unicode code point to code); null for one the code page does not have.
export function characterCode(ch, fromUnicode) {
  const c = ch.codePointAt(0);
  if (c >= 32 && c < 127) return c;
  if (c === 0xa0) return 255;
  const code = fromUnicode?.get(c);
  return code !== undefined && code >= 128 ? code : null;
}

// One keydown (its key, ctrlKey, shiftKey, altKey, metaKey) to the program's key, or null
// for a key the program does not see (modifiers alone, dead keys, the soft keyboard's
// "Unidentified", F11 and F12, anything with the system's Meta key). fromUnicode maps
// characters beyond ASCII to the code page.
export function mapKey(event, fromUnicode) {
  const { key, ctrlKey = false, shiftKey = false, altKey = false, metaKey = false } = event;
  if (typeof key !== "string" || metaKey) return null;
  if (key === "Tab") {
    if (ctrlKey || altKey) return null;
    return shiftKey ? ext(keys.shiftTab) : keys.tab;
  }
  if (key in ordinaryNamed) return altKey ? null : ordinaryNamed[key];
  if (key in named) {
    const [plain, ctrl, alt] = named[key];
    return ext(ctrlKey ? ctrl : altKey ? alt : plain);
  }
  const f = /^F([1-9]|10)$/.exec(key);
  if (f) {
    const n = Number(f[1]);
    // Shift, Ctrl and Alt move the function keys to their own scan codes.
    if (ctrlKey && altKey) return null;
    const first = shiftKey && !ctrlKey && !altKey ? keys.shiftF1 : ctrlKey ? keys.ctrlF1 : altKey ? keys.altF1 : keys.f1;
    return ext(first + n - 1);
  }
  if ([...key].length !== 1) return null;
  if (ctrlKey && !altKey) {
    // Ctrl+letter is its control code (Ctrl+P 16), as a terminal in raw mode gives it.
    const lower = key.toLowerCase();
    if (lower >= "a" && lower <= "z") return lower.charCodeAt(0) - 96;
    return null;
  }
  if (altKey && !ctrlKey) return null;
  // AltGr arrives as Ctrl+Alt with the character it makes.
  return characterCode(key, fromUnicode);
}

// Text from an input event (a soft keyboard sends these instead of key codes) to keys.
export function mapInput(inputType, data, fromUnicode) {
  switch (inputType) {
    case "deleteContentBackward":
      return [keys.backspace];
    case "deleteContentForward":
      return [ext(keys.del)];
    case "insertLineBreak":
    case "insertParagraph":
      return [keys.enter];
    case "insertText":
    case "insertReplacementText":
    case "insertCompositionText":
    case "insertFromPaste": {
      const out = [];
      for (const ch of data ?? "") {
        const code = ch === "\n" ? keys.enter : characterCode(ch, fromUnicode);
        if (code !== null) out.push(code);
      }
      return out;
    }
    default:
      return [];
  }
}

// The on-page keys for phones and tablets, every key the screens use: the label's lines
// (read together they are the key's name) and the keydown it stands for.
export const pageKeys = [
  [["Esc"], { key: "Escape" }],
  ...Array.from({ length: 10 }, (_, i) => [[`F${i + 1}`], { key: `F${i + 1}` }]),
  [["Tab"], { key: "Tab" }],
  [["Shift+", "Tab"], { key: "Tab", shiftKey: true }],
  [["Home"], { key: "Home" }],
  [["End"], { key: "End" }],
  [["Ctrl+", "End"], { key: "End", ctrlKey: true }],
  [["PgUp"], { key: "PageUp" }],
  [["PgDn"], { key: "PageDown" }],
  [["Ins"], { key: "Insert" }],
  [["Del"], { key: "Delete" }],
  [["Back", "space"], { key: "Backspace" }],
  [["Space"], { key: " " }],
  [["↑"], { key: "ArrowUp" }],
  [["↓"], { key: "ArrowDown" }],
  [["←"], { key: "ArrowLeft" }],
  [["→"], { key: "ArrowRight" }],
  [["Enter"], { key: "Enter" }],
];
