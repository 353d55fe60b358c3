// SPDX-License-Identifier: MIT
// The 80x25 cell screen as text: one row element per screen row, a span per run of cells of
// one attribute, so the screen can be selected, copied and read aloud. A run's class names
// its attribute byte (a07, a1f, ...); the colours come from one generated style sheet.

export const ROWS = 25;
export const COLS = 80;

// The text-mode palette.
export const palette = [
  "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
  "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
];

// The class of a run of cells of attribute byte a.
const attributeClass = (a) => "a" + a.toString(16).padStart(2, "0");

// Rules for all 256 attribute bytes: foreground low nibble, background bits 4-6, blink bit 7.
export function attributeStyles() {
  const rules = [];
  for (let a = 0; a < 256; ++a) {
    const blink = a & 0x80 ? "animation:blink 1.07s step-end infinite;" : "";
    rules.push(`.${attributeClass(a)}{color:${palette[a & 15]};background:${palette[(a >> 4) & 7]};${blink}}`);
  }
  return rules.join("\n");
}

// Each row is rebuilt from its runs of one attribute when any of its cells changes: a span
// per run, as wide as its cells (so a wider fallback glyph cannot shift the grid), the
// fewer elements the faster the page lays out.
export class Renderer {
  constructor(root, cursor) {
    this.root = root;
    this.cursor = cursor;
    this.glyphs = null;
    this.shown = new Uint8Array(ROWS * COLS * 2);
    this.rows = [];
    const frag = document.createDocumentFragment();
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement("div");
      row.className = "row";
      this.rows.push(row);
      frag.appendChild(row);
    }
    root.appendChild(frag);
    // Nothing shown yet: every row differs from the first screen.
    this.shown.fill(0xff);
    this.cursorAt = [0, 0, 0];
  }

  // glyphs: the Unicode code point of each code page 437 character.
  setGlyphs(glyphs) {
    this.glyphs = Array.from(glyphs, (cp) => String.fromCodePoint(cp));
  }

  drawRow(r, cells) {
    const base = r * COLS * 2;
    const spans = [];
    for (let c = 0; c < COLS; ) {
      const attr = cells[base + 2 * c + 1];
      let text = "";
      let n = 0;
      while (c + n < COLS && cells[base + 2 * (c + n) + 1] === attr) {
        text += this.glyphs[cells[base + 2 * (c + n)]];
        ++n;
      }
      const span = document.createElement("span");
      span.className = attributeClass(attr);
      span.style.width = n + "ch";
      span.textContent = text;
      spans.push(span);
      c += n;
    }
    this.rows[r].replaceChildren(...spans);
  }

  // cells: character, attribute pairs in reading order; cursor 0 hidden, 1 underline, 2 block.
  present(cells, row, col, cursor) {
    const shown = this.shown;
    for (let r = 0; r < ROWS; ++r) {
      const from = r * COLS * 2, to = from + COLS * 2;
      let same = true;
      for (let i = from; i < to; ++i) {
        if (shown[i] !== cells[i]) {
          same = false;
          break;
        }
      }
      if (same) continue;
      shown.set(cells.subarray(from, to), from);
      this.drawRow(r, shown);
    }
    const visible = cursor !== 0 && row >= 1 && row <= ROWS && col >= 1 && col <= COLS;
    if (!visible) {
      this.cursor.hidden = true;
      return;
    }
    const [r0, c0, k0] = this.cursorAt;
    const attr = shown[2 * ((row - 1) * COLS + (col - 1)) + 1];
    if (this.cursor.hidden || r0 !== row || c0 !== col || k0 !== cursor || this.cursorColour !== attr) {
      this.cursorAt = [row, col, cursor];
      this.cursorColour = attr;
      this.cursor.hidden = false;
      this.cursor.className = cursor === 2 ? "block" : "underline";
      this.cursor.style.setProperty("--row", row - 1);
      this.cursor.style.setProperty("--col", col - 1);
      this.cursor.style.background = palette[attr & 15];
    }
  }

  // The screen as the user sees it: each row's text, each cell's attribute.
  text() {
    return this.rows.map((row) => row.textContent);
  }
  attributes() {
    return Array.from(this.shown.filter((_, i) => i % 2 === 1));
  }
}
