// SPDX-License-Identifier: MIT
// The 80x25 cell screen as text: one row element per screen row, a span per run of cells of
// one attribute, so the screen can be selected, copied and read aloud. A run's class names
// its attribute byte (a07, a1f, ...); the colours come from one generated style sheet (the
// palette is the program's, in constants.js). The box-drawing and block characters are drawn
// by the page, each kind of cell by a rule of its own over its (transparent) character, so
// lines join at every size in any font and the text stays the text.
import { cursor as cursorShape, palette } from "./constants.js";

export const ROWS = 25;
export const COLS = 80;

// The class of a run of cells of attribute byte a.
const attributeClass = (a) => "a" + a.toString(16).padStart(2, "0");

// Rules for all 256 attribute bytes: foreground low nibble, background bits 4-6, blink bit 7.
export function attributeStyles() {
  const rules = [];
  for (let a = 0; a < 256; ++a) {
    const blink = a & 0x80 ? "animation:blink 1.07s step-end infinite;" : "";
    const fg = palette[a & 15], bg = palette[(a >> 4) & 7];
    rules.push(`.${attributeClass(a)}{--fg:${fg};--bg:${bg};color:${fg};background-color:${bg};${blink}}`);
  }
  return rules.join("\n") + "\n" + glyphStyles();
}

// The box-drawing characters of the code page by the lines leaving the cell's centre, up,
// right, down and left: 1 single, 2 double.
const boxes = {
  0x2500: [0, 1, 0, 1], 0x2502: [1, 0, 1, 0], 0x250c: [0, 1, 1, 0], 0x2510: [0, 0, 1, 1], 0x2514: [1, 1, 0, 0],
  0x2518: [1, 0, 0, 1], 0x251c: [1, 1, 1, 0], 0x2524: [1, 0, 1, 1], 0x252c: [0, 1, 1, 1], 0x2534: [1, 1, 0, 1],
  0x253c: [1, 1, 1, 1], 0x2550: [0, 2, 0, 2], 0x2551: [2, 0, 2, 0], 0x2552: [0, 2, 1, 0], 0x2553: [0, 1, 2, 0],
  0x2554: [0, 2, 2, 0], 0x2555: [0, 0, 1, 2], 0x2556: [0, 0, 2, 1], 0x2557: [0, 0, 2, 2], 0x2558: [1, 2, 0, 0],
  0x2559: [2, 1, 0, 0], 0x255a: [2, 2, 0, 0], 0x255b: [1, 0, 0, 2], 0x255c: [2, 0, 0, 1], 0x255d: [2, 0, 0, 2],
  0x255e: [1, 2, 1, 0], 0x255f: [2, 1, 2, 0], 0x2560: [2, 2, 2, 0], 0x2561: [1, 0, 1, 2], 0x2562: [2, 0, 2, 1],
  0x2563: [2, 0, 2, 2], 0x2564: [0, 2, 1, 2], 0x2565: [0, 1, 2, 1], 0x2566: [0, 2, 2, 2], 0x2567: [1, 2, 0, 2],
  0x2568: [2, 1, 0, 1], 0x2569: [2, 2, 0, 2], 0x256a: [1, 2, 1, 2], 0x256b: [2, 1, 2, 1], 0x256c: [2, 2, 2, 2],
};
// The blocks and shades: the part of the cell in the foreground colour, or how much of it.
const blocks = {
  0x2588: ["100%", "100%", "0 0"], 0x2580: ["100%", "50%", "0 0"], 0x2584: ["100%", "50%", "0 100%"],
  0x258c: ["50%", "100%", "0 0"], 0x2590: ["50%", "100%", "100% 0"],
};
const shades = { 0x2591: 25, 0x2592: 50, 0x2593: 75 };

// A line of the cell as a background layer, upright or across, at m times the double lines'
// spacing (--d) from the centre, --t thick, from the start or end edge to e times --d from the
// centre (and half a line on, so that lines meet), or edge to edge. (A percentage position
// centres the layer, so 50% + m * d puts the line's middle there.)
function bar(vertical, m, from, e) {
  const at = `calc(50% + ${m} * var(--d))`;
  const length = from === "full" ? "100%" : `calc(50% + ${from === "start" ? e : -e} * var(--d) + var(--t) / 2)`;
  const edge = from === "end" ? "100%" : "0";
  return vertical ? { size: `var(--t) ${length}`, position: `${at} ${edge}` } : { size: `${length} var(--t)`, position: `${edge} ${at}` };
}

// The layers of a box character: each arm's lines run from its edge to the lines across,
// stopping at the nearer one where an arm leaves on their side and going on to the farther
// one (to make the outer line of a corner or a join) where none does.
function boxLayers([up, right, down, left]) {
  const layers = [];
  const offsets = (w) => (w === 2 ? [-1, 1] : [0]);
  const arms = (vertical) => {
    const [before, after] = vertical ? [up, down] : [left, right];
    const [sideA, sideB] = vertical ? [left, right] : [up, down];
    const across = Math.max(sideA, sideB);
    const stop = (m, toward) => {
      // toward -1: the arm comes from the start edge; the nearer line across is at -1 (double).
      const mine = m < 0 ? sideA : m > 0 ? sideB : sideA && sideB ? across : 0;
      if (!across) return 0;
      return mine ? (mine === 2 ? toward : 0) : across === 2 ? -toward : 0;
    };
    if (before && before === after && !across) {
      for (const m of offsets(before)) layers.push(bar(vertical, m, "full"));
      return;
    }
    for (const m of before ? offsets(before) : []) layers.push(bar(vertical, m, "start", stop(m, -1)));
    for (const m of after ? offsets(after) : []) layers.push(bar(vertical, m, "end", stop(m, 1)));
  };
  arms(true);
  arms(false);
  return layers;
}

// The class of a drawn character (by its code point), and whether a run of it draws as one.
export const drawnClass = (cp) => (cp in boxes || cp in blocks || cp in shades ? "g" + cp.toString(16) : null);
export const drawnAcross = (cp) => (cp in boxes ? boxes[cp][0] === 0 && boxes[cp][2] === 0 : cp in shades || (cp in blocks && blocks[cp][0] === "100%"));

function glyphStyles() {
  const fill = "linear-gradient(var(--fg),var(--fg))";
  const rules = [];
  for (const [cp, sides] of Object.entries(boxes)) {
    const layers = boxLayers(sides);
    rules.push(`.g${Number(cp).toString(16)}{background-image:${layers.map(() => fill).join(",")};` +
      `background-size:${layers.map((l) => l.size).join(",")};background-position:${layers.map((l) => l.position).join(",")}}`);
  }
  for (const [cp, [w, h, at]] of Object.entries(blocks))
    rules.push(`.g${Number(cp).toString(16)}{background-image:${fill};background-size:${w} ${h};background-position:${at}}`);
  for (const [cp, part] of Object.entries(shades))
    rules.push(`.g${Number(cp).toString(16)}{background-color:color-mix(in srgb,var(--fg) ${part}%,var(--bg))}`);
  // The character stays in the cell to be selected, copied and read, but unseen.
  const all = [...Object.keys(boxes), ...Object.keys(blocks), ...Object.keys(shades)].map((cp) => `.g${Number(cp).toString(16)}`);
  rules.push(`${all.join(",")}{color:transparent;background-repeat:no-repeat}`);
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
    this.spans = Array.from({ length: ROWS }, () => []);
    this.classes = Array.from({ length: 256 }, (_, a) => attributeClass(a));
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
    // Per character: "" for text, else the class that draws it; and whether a run of it
    // draws as one (a line or a block across the whole run).
    this.drawn = Array.from(glyphs, (cp) => drawnClass(cp) ?? "");
    this.across = Array.from(glyphs, (cp) => drawnAcross(cp));
  }

  // A span per run of cells of one attribute that are text, or that are one drawn character
  // drawing across (a drawn character that does not is a span of its own). The row's spans
  // are kept and changed in place where they can be (a new element costs the page far more
  // than a new class, width or text); only the extra ones are made or dropped.
  drawRow(r, cells) {
    const base = r * COLS * 2;
    const row = this.rows[r];
    // What each span shows, kept here: reading it back from the page is slower.
    const spans = this.spans[r];
    let k = 0;
    for (let c = 0; c < COLS; ++k) {
      const attr = cells[base + 2 * c + 1];
      const first = cells[base + 2 * c];
      const drawn = this.drawn[first];
      const joins = drawn === "" ? (ch) => this.drawn[ch] === "" : this.across[first] ? (ch) => ch === first : () => false;
      let text = this.glyphs[first];
      let n = 1;
      while (c + n < COLS && cells[base + 2 * (c + n) + 1] === attr && joins(cells[base + 2 * (c + n)])) {
        text += this.glyphs[cells[base + 2 * (c + n)]];
        ++n;
      }
      const className = drawn === "" ? this.classes[attr] : this.classes[attr] + " " + drawn;
      let span = spans[k];
      if (!span) {
        const el = document.createElement("span");
        const node = el.appendChild(document.createTextNode(""));
        row.appendChild(el);
        span = spans[k] = { el, node, className: "", n: 0, text: "" };
      }
      if (span.className !== className) span.el.className = span.className = className;
      if (span.n !== n) {
        span.n = n;
        span.el.style.width = n + "ch";
      }
      if (span.text !== text) span.node.data = span.text = text;
      c += n;
    }
    while (spans.length > k) spans.pop().el.remove();
  }

  // cells: character, attribute pairs in reading order; cursor: its shape (cursorShape).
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
    const visible = cursor !== cursorShape.hidden && row >= 1 && row <= ROWS && col >= 1 && col <= COLS;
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
      this.cursor.className = cursor === cursorShape.block ? "block" : "underline";
      this.cursor.style.setProperty("--row", row - 1);
      this.cursor.style.setProperty("--col", col - 1);
      this.cursor.style.background = palette[attr & 15];
    }
  }

  // The screen as it stands: each row's text, each cell's attribute, and where the cursor is
  // when it shows (1-based).
  snapshot() {
    const text = [];
    for (let r = 0; r < ROWS; ++r) {
      let line = "";
      for (let c = 0; c < COLS; ++c) line += this.glyphs[this.shown[2 * (r * COLS + c)]];
      text.push(line);
    }
    const [row, col] = this.cursorAt;
    return { text, attrs: this.attributes(), cursor: this.cursor.hidden ? null : { row, col } };
  }

  // The screen as the user sees it: each row's text, each cell's attribute.
  text() {
    return this.rows.map((row) => row.textContent);
  }
  attributes() {
    const out = new Array(ROWS * COLS);
    for (let i = 0; i < out.length; ++i) out[i] = this.shown[2 * i + 1];
    return out;
  }
}
