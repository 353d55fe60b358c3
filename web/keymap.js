// SPDX-License-Identifier: MIT
// Browser key events to the program's keys, as a PC keyboard reports them: an ordinary key
// is its character code, an extended key its scan code. A key goes to the program as one
// number: the code, plus 256 when extended. Nothing here touches the page.

export const EXTENDED = 256;

const ext = (scan) => EXTENDED + scan;

// Scan codes plain, with Shift, with Ctrl, with Alt (null where the PC sends nothing of its own).
const named = {
  ArrowUp: [72, 72, 141, 152],
  ArrowDown: [80, 80, 145, 160],
  ArrowLeft: [75, 75, 115, 155],
  ArrowRight: [77, 77, 116, 157],
  Home: [71, 71, 119, 151],
  End: [79, 79, 117, 159],
  PageUp: [73, 73, 132, 153],
  PageDown: [81, 81, 118, 161],
  Insert: [82, 82, 146, 162],
  Delete: [83, 83, 147, 163],
};

const ordinaryNamed = { Enter: 13, Escape: 27, Backspace: 8 };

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
    return shiftKey ? ext(15) : 9;
  }
  if (key in ordinaryNamed) return altKey ? null : ordinaryNamed[key];
  if (key in named) {
    const [plain, , ctrl, alt] = named[key];
    return ext(ctrlKey ? ctrl : altKey ? alt : plain);
  }
  const f = /^F([1-9]|10)$/.exec(key);
  if (f) {
    const n = Number(f[1]);
    // Shift, Ctrl and Alt move the function keys to their own scan codes.
    if (ctrlKey && altKey) return null;
    if (shiftKey && !ctrlKey && !altKey) return ext(83 + n);
    if (ctrlKey) return ext(93 + n);
    if (altKey) return ext(103 + n);
    return ext(58 + n);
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
      return [8];
    case "deleteContentForward":
      return [ext(83)];
    case "insertLineBreak":
    case "insertParagraph":
      return [13];
    case "insertText":
    case "insertReplacementText":
    case "insertCompositionText":
    case "insertFromPaste": {
      const out = [];
      for (const ch of data ?? "") {
        const code = ch === "\n" ? 13 : characterCode(ch, fromUnicode);
        if (code !== null) out.push(code);
      }
      return out;
    }
    default:
      return [];
  }
}

// The on-page keys for phones and tablets: label and the key they press.
export const pageKeys = [
  ["Esc", "Escape"],
  ["Tab", "Tab"],
  ["↑", "ArrowUp"],
  ["↓", "ArrowDown"],
  ["←", "ArrowLeft"],
  ["→", "ArrowRight"],
  ["Enter", "Enter"],
  ["F2", "F2"],
  ["F3", "F3"],
  ["F4", "F4"],
  ["F5", "F5"],
  ["F6", "F6"],
  ["F7", "F7"],
  ["PgUp", "PageUp"],
  ["PgDn", "PageDown"],
  ["Ins", "Insert"],
  ["Del", "Delete"],
];
