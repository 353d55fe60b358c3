// SPDX-License-Identifier: MIT
// The page's side of the web console: draws what the program presents, queues keys from
// the keyboard, the on-page keys and the soft keyboard, sounds the beeps, keeps the settings
// in local storage and hands saved screens over as downloads.
import { handOver, keys } from "./constants.js";
import { mapInput, mapKey, pageKeys } from "./keymap.js";
import { Renderer, attributeStyles } from "./renderer.js";
import { Speaker } from "./speaker.js";

const app = document.getElementById("app");
const screen = document.getElementById("screen");
const input = document.getElementById("input");
const endedPage = document.getElementById("ended");
const row = document.getElementById("keys");

const sheet = document.createElement("style");
sheet.textContent = attributeStyles();
document.head.appendChild(sheet);
// The screen's size for a font size of 1px, from one row of 80 cells measured at 100px while
// the page is still empty, so that the first size is set without laying out the screen twice.
const cell = (() => {
  const probe = document.createElement("div");
  probe.id = "probe";
  probe.className = "row";
  probe.textContent = "0".repeat(80);
  screen.appendChild(probe);
  const box = probe.getBoundingClientRect();
  probe.remove();
  return { w: box.width / 100, h: (box.height / 100) * 25 };
})();
const renderer = new Renderer(screen, document.getElementById("cursor"));
const speaker = new Speaker(document.getElementById("said"));

// keys: how many the program has read; firstPaint: the frame after the first draw;
// wasmMemory: the module's memory, in bytes.
const stats = { loaded: performance.now(), started: null, firstFrame: null, firstPaint: null, presents: 0, beeps: 0, keys: 0, wasmMemory: 0, downloads: [] };
const queue = [];
let waiting = null; // the program's pending key read
let idleWaiters = [];
let fromUnicode = null;
let ended = false;
let firstPainted;
const painted = new Promise((resolve) => (firstPainted = resolve));

function press(code) {
  if (ended || code === null) return;
  if (waiting) {
    const resolve = waiting;
    waiting = null;
    ++stats.keys;
    resolve(code);
  } else {
    queue.push(code);
  }
}

// Sound: made after the first key or tap, as browsers allow. Making the audio context can
// take tens of milliseconds, so it is made (and left suspended until a beep) once the page is
// idle after that first key, not on the key that beeps.
let audio = null;
let audioAsked = false;
function prepareAudio() {
  if (audioAsked) return;
  audioAsked = true;
  const make = () => {
    if (audio || ended) return;
    try {
      audio = new AudioContext();
      audio.suspend();
    } catch {
      // No audio on this device: a beep tries again, and is silent.
    }
  };
  if (window.requestIdleCallback) requestIdleCallback(make, { timeout: 2000 });
  else setTimeout(make, 200);
}
function tone(hz, ms) {
  ++stats.beeps;
  try {
    audio ??= new AudioContext();
    if (audio.state === "suspended") audio.resume();
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = "square";
    osc.frequency.value = hz > 0 ? hz : 800;
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    const t = audio.currentTime;
    osc.start(t);
    osc.stop(t + (ms > 0 ? ms : 120) / 1000);
  } catch {
    // No audio on this device: the program goes on silently.
  }
}

const storagePrefix = "ampworks/";

const host = {
  init(glyphs) {
    stats.started = performance.now();
    renderer.setGlyphs(glyphs);
    fromUnicode = new Map();
    glyphs.forEach((cp, code) => {
      if (!fromUnicode.has(cp)) fromUnicode.set(cp, code);
    });
  },
  present(cells, row, col, cursor) {
    renderer.present(cells, row, col, cursor);
    ++stats.presents;
    stats.wasmMemory = cells.buffer.byteLength;
    if (stats.firstFrame === null) {
      stats.firstFrame = performance.now();
      // After the frame's paint: a message sent from the frame's animation callback.
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          stats.firstPaint = performance.now();
          firstPainted();
        };
        channel.port2.postMessage(0);
      });
    }
  },
  readKey() {
    if (queue.length > 0) {
      ++stats.keys;
      return Promise.resolve(queue.shift());
    }
    // The first screen is described once it is on the screen: its first description (cold
    // code) would hold back the first paint.
    if (stats.firstPaint === null) painted.then(() => speaker.say(renderer));
    else speaker.say(renderer);
    const idle = idleWaiters;
    idleWaiters = [];
    idle.forEach((resolve) => resolve());
    return new Promise((resolve) => {
      waiting = resolve;
    });
  },
  tone,
  download(name, text) {
    stats.downloads.push(name);
    const url = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  },
  store(name, text) {
    try {
      localStorage.setItem(storagePrefix + name, text);
    } catch {
      // Storage refused (private window, full): kept for this visit only.
    }
  },
  load(name) {
    try {
      return localStorage.getItem(storagePrefix + name);
    } catch {
      return null;
    }
  },
  ended() {
    ended = true;
    idleWaiters.forEach((resolve) => resolve());
    idleWaiters = [];
    app.hidden = true;
    endedPage.hidden = false;
    document.getElementById("restart").focus();
  },
};

// The module (loaded at once, beside this script) waits in its preRun until the page is ready.
Object.assign(window.Module, {
  host,
  printErr: (text) => console.error(text),
  onAbort: () => host.ended(),
});
window.Module.hostReady?.();

// For tests and the bench: the screen as text and attributes, and a promise that resolves
// once the program waits for a key with none queued.
window.ampworks = {
  stats,
  text: () => renderer.text(),
  attributes: () => renderer.attributes(),
  idle: () => (ended || (waiting && queue.length === 0) ? Promise.resolve() : new Promise((r) => idleWaiters.push(r))),
  get ended() {
    return ended;
  },
};

function selectionText() {
  const s = document.getSelection();
  return s && !s.isCollapsed ? s.toString() : "";
}

document.addEventListener("keydown", (e) => {
  if (ended || e.isComposing || e.keyCode === 229) return;
  const code = mapKey(e, fromUnicode);
  if (code === null) return;
  prepareAudio();
  // Of the Ctrl letters the program takes only Ctrl+P; the others stay the browser's
  // (copy, paste, find, reload ...).
  if (e.ctrlKey && /^[a-z]$/i.test(e.key) && code !== keys.ctrlP) return;
  e.preventDefault();
  press(code);
});
document.addEventListener("pointerdown", prepareAudio, { capture: true, passive: true });

document.addEventListener("paste", (e) => {
  if (ended) return;
  e.preventDefault();
  mapInput("insertFromPaste", e.clipboardData?.getData("text") ?? "", fromUnicode).forEach(press);
});

// A soft keyboard sends input events rather than key codes. One blank stays in the box so
// that Backspace always has something to delete.
const keep = " ";
function resetInput() {
  input.value = keep;
  input.setSelectionRange(keep.length, keep.length);
}
input.addEventListener("input", (e) => {
  prepareAudio();
  mapInput(e.inputType, e.data, fromUnicode).forEach(press);
  resetInput();
});
input.addEventListener("focus", resetInput);
screen.addEventListener("pointerup", (e) => {
  if (e.pointerType !== "mouse" && !selectionText()) input.focus({ preventScroll: true });
});

// Pointing: a click or a tap on a cell, and the wheel, reach the program as a terminal's
// mouse does (presses only). A press that ends in a text selection, moves away or is held
// (a long press) stays the browser's, as do the other mouse buttons.
const pointerKey = (r, c, button) => handOver.pointer + button * handOver.pointerButton + r * handOver.pointerRow + c;
const { wheelUp, wheelDown } = handOver;
// The cell under the event, from where it is on the screen (a span holds a run of cells).
function cellAt(e) {
  const b = screen.getBoundingClientRect();
  if (!(b.width > 0 && b.height > 0)) return null;
  const col = Math.floor(((e.clientX - b.left) / b.width) * 80) + 1;
  const row = Math.floor(((e.clientY - b.top) / b.height) * 25) + 1;
  return row >= 1 && row <= 25 && col >= 1 && col <= 80 ? { row, col } : null;
}
let down = null;
let lastPointerType = "mouse";
screen.addEventListener("pointerdown", (e) => {
  lastPointerType = e.pointerType;
  down = e.isPrimary && e.button === 0
    ? { id: e.pointerId, x: e.clientX, y: e.clientY, at: e.timeStamp, cell: cellAt(e), selected: selectionText() }
    : null;
});
screen.addEventListener("pointercancel", () => {
  down = null;
});
screen.addEventListener("pointerup", (e) => {
  const d = down;
  down = null;
  if (!d || !d.cell || e.pointerId !== d.id) return;
  const selected = selectionText();
  if (selected && selected !== d.selected) return; // text was selected
  const moved = Math.hypot(e.clientX - d.x, e.clientY - d.y);
  if (moved > Math.max(8, screen.getBoundingClientRect().height / 25) || e.timeStamp - d.at > 500) return;
  press(pointerKey(d.cell.row, d.cell.col, 0));
});
// A long press opens no menu over the screen.
screen.addEventListener("contextmenu", (e) => {
  if (lastPointerType !== "mouse") e.preventDefault();
});
// One turn of the wheel a line, as a terminal reports it, however finely the device scrolls;
// however far one event says it scrolled, no more than a screen's rows of turns.
let wheelRest = 0;
const wheelMost = 25 * 100;
screen.addEventListener(
  "wheel",
  (e) => {
    const cell = cellAt(e);
    if (!cell || e.ctrlKey) return;
    e.preventDefault();
    const delta = e.deltaMode === 0 ? e.deltaY : e.deltaY * 33;
    if (!Number.isFinite(delta)) return;
    wheelRest = Math.max(-wheelMost, Math.min(wheelMost, wheelRest + delta));
    for (; Math.abs(wheelRest) >= 100; wheelRest -= Math.sign(wheelRest) * 100)
      press(pointerKey(cell.row, cell.col, wheelRest < 0 ? wheelUp : wheelDown));
  },
  { passive: false },
);

// The on-page keys: every key the screens use, the soft keyboard and Save. A key's label
// may be two lines; read together they are its name.
const spoken = { "↑": "Up", "↓": "Down", "←": "Left", "→": "Right" };
pageKeys.forEach(([lines], i) => {
  const b = document.createElement("button");
  b.type = "button";
  for (const line of lines) b.appendChild(document.createElement("span")).textContent = line;
  b.dataset.key = i;
  const name = lines.join("");
  if (spoken[name]) b.setAttribute("aria-label", spoken[name]);
  row.appendChild(b);
});
const extra = [
  ["⌨", "keyboard", "Show the keyboard"],
  ["Save", "save", "Save the screen as text (Ctrl+P)"],
];
for (const [label, action, title] of extra) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = label;
  b.title = title;
  b.setAttribute("aria-label", title);
  b.dataset.action = action;
  row.appendChild(b);
}
// A key acts as it is touched (and takes no focus from the soft keyboard); a click with no
// pointer is a button worked from the keyboard.
function pressButton(b) {
  if (b.dataset.key) press(mapKey(pageKeys[Number(b.dataset.key)][1], fromUnicode));
  else if (b.dataset.action === "save") press(keys.ctrlP);
  else if (b.dataset.action === "keyboard") input.focus({ preventScroll: true });
}
row.addEventListener("pointerdown", (e) => {
  const b = e.target.closest("button");
  if (!b || e.button > 0) return;
  e.preventDefault();
  pressButton(b);
});
row.addEventListener("mousedown", (e) => e.preventDefault());
row.addEventListener("click", (e) => {
  const b = e.target.closest("button");
  if (b && e.detail === 0) pressButton(b);
});

document.getElementById("restart").addEventListener("click", () => location.reload());

// The screen and the keys fill the window both ways, the screen keeping its cells'
// proportions. With a keyboard at hand only Save shows, under the screen; on a touch screen
// every key shows, at least a thumb's 44 px each way, under the screen or beside it,
// whichever leaves the screen larger (beside it on a phone turned sideways). A touch screen
// is one that says so, or a window of a phone's or a tablet's size with no fine pointer.
const touchScreen = matchMedia("(pointer: coarse)");
const finePointer = matchMedia("(pointer: fine)");
const touching = () =>
  touchScreen.matches || navigator.maxTouchPoints > 0 || (!finePointer.matches && (innerWidth < 1000 || innerHeight < 600));
const thumb = 44, gap = 4, pad = 4;
function fit() {
  // The window's size, read without laying the page out (nothing scrolls: no scroll bars).
  const width = innerWidth, height = innerHeight;
  const touch = touching();
  app.classList.toggle("touch", touch);
  const buttons = [...row.children].filter((b) => touch || b.dataset.action === "save");
  const n = buttons.length;
  const screenSize = (w, h) => Math.max(4, Math.floor(Math.min(w / cell.w, h / cell.h) * 4) / 4);
  const span = (room) => Math.max(1, Math.floor((room - 2 * pad + gap) / (thumb + gap)));
  const lines = (count, per) => Math.ceil(count / per);
  const extent = (count) => count * (thumb + gap) - gap + 2 * pad;
  // Under: as many to a row as the width holds. Beside: as many to a column as the height does.
  const perRow = touch ? span(width) : n;
  const underHeight = extent(lines(n, perRow));
  const under = screenSize(width, height - underHeight);
  const perColumn = span(height);
  const besideWidth = extent(lines(n, perColumn));
  const beside = touch ? screenSize(width - besideWidth, height) : 0;
  const side = beside > under;
  const size = side ? beside : under;
  app.classList.toggle("beside", side);
  screen.style.fontSize = size + "px";
  // The lines the page draws: device pixels thick, the double ones a little apart.
  const px = 1 / (devicePixelRatio || 1);
  const t = Math.max(px, Math.round(size / 14 / px) * px);
  screen.style.setProperty("--t", t + "px");
  screen.style.setProperty("--d", Math.max(t + px, Math.round((size * 0.14) / px) * px) + "px");
  // The keys take the room the screen leaves, up to a size.
  const screenWidth = size * cell.w, screenHeight = size * cell.h;
  if (!touch) {
    row.style.gridTemplateColumns = `repeat(${n}, auto)`;
    row.style.gridAutoRows = "";
    return;
  }
  const across = side ? lines(n, perColumn) : perRow;
  const down = lines(n, across);
  const roomW = side ? width - screenWidth : width;
  const roomH = side ? height : height - screenHeight;
  const keyW = Math.max(thumb, Math.min(side ? 80 : 120, Math.floor((roomW - 2 * pad + gap) / across - gap)));
  const keyH = Math.max(thumb, Math.min(64, Math.floor((roomH - 2 * pad + gap) / down - gap)));
  row.style.gridTemplateColumns = `repeat(${across}, ${keyW}px)`;
  row.style.gridAutoRows = `${keyH}px`;
}
fit();
window.addEventListener("resize", fit);
touchScreen.addEventListener("change", fit);
finePointer.addEventListener("change", fit);

// Offline (sw.js). A version installed on an earlier visit and waiting takes over as the page
// starts, before anything is typed, and the page loads again on it.
if ("serviceWorker" in navigator && (location.protocol === "https:" || location.hostname === "localhost" || location.hostname === "127.0.0.1")) {
  const controlled = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (controlled && stats.keys === 0) location.reload();
  });
  window.addEventListener("load", () =>
    navigator.serviceWorker
      .register("sw.js")
      .then((r) => {
        if (r.waiting && stats.keys === 0) r.waiting.postMessage("take over");
      })
      .catch(() => {}),
  );
}
