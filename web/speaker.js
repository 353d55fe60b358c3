// SPDX-License-Identifier: MIT
// What a screen reader is told, through a live region, each time the program waits for a
// key: the text that came up (a screen, a result, a message), the item under the highlight
// bar of a menu or a list, and in a form the field being typed into, its label and value.
// Worked out from the cells alone, as a sighted user reads them.
import { COLS, ROWS } from "./renderer.js";

// Lines, blocks, the dots that lead to a value and runs of blanks say nothing.
const clean = (s) => s.replace(/[\u2500-\u259f]/g, " ").replace(/\.{3,}/g, " ").replace(/\s+/g, " ").trim();

// Runs of cells whose background differs from that of the cells on both sides (which agree),
// not edged by a box's lines: the bar over a menu title or item or a list entry, not a
// pull-down's whole row.
const line = /[\u2500-\u257f]/;
function highlighted({ text, attrs }) {
  const out = [];
  const back = (r, c) => (attrs[r * COLS + c] >> 4) & 7;
  for (let r = 0; r < ROWS; ++r) {
    const chars = [...text[r]];
    for (let c = 0; c < COLS; ) {
      const b = back(r, c);
      let e = c;
      while (e + 1 < COLS && back(r, e + 1) === b) ++e;
      if (c > 0 && e + 1 < COLS && e - c >= 2 && back(r, c - 1) === back(r, e + 1) && !line.test(chars[c]) && !line.test(chars[e])) {
        const said = clean(chars.slice(c, e + 1).join(""));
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
  // The bars in rows that changed (in text or colour): where the bar moved to.
  const moved = (r) => {
    if (!before) return true;
    for (let c = r * COLS; c < (r + 1) * COLS; ++c) if (before.attrs[c] !== now.attrs[c]) return true;
    return before.text[r] !== now.text[r];
  };
  const bars = now.cursor ? [] : highlighted(now).filter((b) => moved(b.row));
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
