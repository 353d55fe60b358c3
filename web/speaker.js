// SPDX-License-Identifier: MIT
// What a screen reader is told, through a live region, each time the program waits for a
// key: the text that came up (a screen, a result, a message), the item under the highlight
// bar of a menu or a list, and in a form the field being typed into, its label and value.
// Worked out from the cells alone, as a sighted user reads them.
import { COLS, ROWS } from "./renderer.js";

// Lines, blocks, the dots that lead to a value and runs of blanks say nothing.
const clean = (s) => s.replace(/[\u2500-\u259f]/g, " ").replace(/\.{3,}/g, " ").replace(/\s+/g, " ").trim();

// Runs of cells whose background differs from that of the cells on both sides (which agree)
// and from most of the cells above and below them: the bar over a menu item, a title or a
// list entry, not a whole pull-down's row.
function highlighted({ text, attrs }) {
  const out = [];
  const back = (r, c) => (attrs[r * COLS + c] >> 4) & 7;
  const differs = (r, c, e, b) => {
    if (r < 0 || r >= ROWS) return true;
    let same = 0;
    for (let x = c; x <= e; ++x) if (back(r, x) === b) ++same;
    return 2 * same < e - c + 1;
  };
  for (let r = 0; r < ROWS; ++r) {
    for (let c = 0; c < COLS; ) {
      const b = back(r, c);
      let e = c;
      while (e + 1 < COLS && back(r, e + 1) === b) ++e;
      if (c > 0 && e + 1 < COLS && e - c >= 2 && back(r, c - 1) === back(r, e + 1) && differs(r - 1, c, e, b) && differs(r + 1, c, e, b)) {
        const said = clean(text[r].slice(c, e + 1));
        if (/[A-Za-z0-9]/.test(said)) out.push({ row: r, said });
      }
      c = e + 1;
    }
  }
  return out;
}

export function describe(before, now) {
  const changed = [];
  for (let r = 0; r < ROWS; ++r) if (!before || before.text[r] !== now.text[r]) changed.push(r);
  const field = now.cursor ? now.cursor.row - 1 : -1;
  const bars = now.cursor ? [] : highlighted(now);
  const barRows = new Set(bars.map((b) => b.row));
  const parts = bars.map((b) => b.said);
  for (const r of changed) if (r !== field && !barRows.has(r)) parts.push(clean(now.text[r]));
  if (field >= 0 && field < ROWS) parts.push(clean(now.text[field]));
  return parts.filter(Boolean).join(". ");
}

export class Speaker {
  constructor(region) {
    this.region = region;
    this.last = null;
    this.pending = false;
  }

  // Called as the program waits: told once the page is idle, so a key is never slower for it.
  say(renderer) {
    if (this.pending) return;
    this.pending = true;
    setTimeout(() => {
      this.pending = false;
      const now = renderer.snapshot();
      const said = describe(this.last, now);
      this.last = now;
      if (said && said !== this.region.textContent) this.region.textContent = said;
    }, 0);
  }
}
