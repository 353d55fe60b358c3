// The 80x25 cell screen as text: one row element per screen row, one span per cell, so the
// screen can be selected, copied and read aloud. Each cell's class names its attribute
// byte (a07, a1f, ...); the colours come from one generated style sheet.

export const ROWS = 25;
export const COLS = 80;

// The text-mode palette.
export const palette = [
  "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
  "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
];

// Rules for all 256 attribute bytes: foreground low nibble, background bits 4-6, blink bit 7.
export function attributeStyles() {
  const rules = [];
  for (let a = 0; a < 256; ++a) {
    const name = "a" + a.toString(16).padStart(2, "0");
    const blink = a & 0x80 ? "animation:blink 1.07s step-end infinite;" : "";
    rules.push(`.${name}{color:${palette[a & 15]};background:${palette[(a >> 4) & 7]};${blink}}`);
  }
  return rules.join("\n");
}

export class Renderer {
  constructor(root, cursor) {
    this.root = root;
    this.cursor = cursor;
    this.glyphs = null;
    this.shown = new Uint8Array(ROWS * COLS * 2);
    this.cells = [];
    this.rows = [];
    const frag = document.createDocumentFragment();
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement("div");
      row.className = "row";
      for (let c = 0; c < COLS; ++c) {
        const cell = document.createElement("span");
        cell.className = "a07";
        cell.textContent = " ";
        row.appendChild(cell);
        this.cells.push(cell);
      }
      this.rows.push(row);
      frag.appendChild(row);
    }
    root.appendChild(frag);
    for (let i = 0; i < ROWS * COLS; ++i) {
      this.shown[2 * i] = 32;
      this.shown[2 * i + 1] = 7;
    }
    this.cursorAt = [0, 0, 0];
  }

  // glyphs: the Unicode code point of each code page 437 character.
  setGlyphs(glyphs) {
    this.glyphs = Array.from(glyphs, (cp) => String.fromCodePoint(cp));
  }

  // cells: character, attribute pairs in reading order; cursor 0 hidden, 1 underline, 2 block.
  present(cells, row, col, cursor) {
    const shown = this.shown;
    for (let i = 0, n = ROWS * COLS; i < n; ++i) {
      const ch = cells[2 * i];
      const attr = cells[2 * i + 1];
      if (shown[2 * i] !== ch) {
        shown[2 * i] = ch;
        this.cells[i].textContent = this.glyphs[ch];
      }
      if (shown[2 * i + 1] !== attr) {
        shown[2 * i + 1] = attr;
        this.cells[i].className = "a" + attr.toString(16).padStart(2, "0");
      }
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
