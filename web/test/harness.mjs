// SPDX-License-Identifier: MIT
// Shared by the browser tests and the bench: the built site on a server of its own, headless
// Chromium from the PATH (never a downloaded one), and the page's screen read as text.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
export const site = resolve(process.env.AMPWORKS_SITE ?? join(repo, "build-web/site"));
export const goldenDir = join(repo, "tests/golden");

export function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

async function loadPuppeteer() {
  try {
    return (await import("puppeteer-core")).default;
  } catch {
    return null;
  }
}

// Why these tests cannot run here, or null when they can.
export async function missing() {
  if (!existsSync(join(site, "ampworks.wasm"))) return `no site built in ${site} (make web)`;
  if (!findChromium()) return "chromium not found on the PATH";
  if (!(await loadPuppeteer())) return "puppeteer-core not installed (npm ci in web/)";
  return null;
}

// CI says so with CI=true (any value but "", "false" or "0").
export function underCI() {
  return !["", "false", "0"].includes(process.env.CI ?? "");
}

// For a suite run straight under node --test: why its tests are to be skipped here, or null
// when they can run. Under CI a suite that cannot run fails: this throws.
export async function reasonToSkip() {
  const why = await missing();
  if (why && underCI()) throw new Error(`the browser tests cannot run under CI: ${why}`);
  return why;
}

// The exit status by which ctest shows a suite as skipped (its SKIP_RETURN_CODE).
export const SKIPPED = 77;

// node harness.mjs SUITE, as ctest runs a suite that needs the page: the suite under node's
// test runner where it can run. Where it cannot, it says why and ends as skipped, never as
// passed; under CI a suite that cannot run is a failure.
async function gate(suite) {
  const why = await missing();
  if (why) {
    if (underCI()) {
      console.error(`${basename(suite)} cannot run: ${why}`);
      return 1;
    }
    console.log(`${basename(suite)} skipped: ${why}`);
    return SKIPPED;
  }
  const run = spawnSync(process.execPath, ["--test", suite], { stdio: "inherit" });
  return run.status ?? 1;
}

// A server on 127.0.0.1 (port 0) and a fresh headless browser with a profile of its own.
export async function openSite() {
  const puppeteer = await loadPuppeteer();
  const server = await startServer(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "ampworks-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    protocolTimeout: 30000,
    args,
    defaultViewport: { width: 1024, height: 640 },
  });
  return {
    browser,
    server,
    url,
    profile,
    async close() {
      await browser.close().catch(() => {});
      await new Promise((ok) => server.close(ok));
      server.closeAllConnections?.();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits until the program waits for its first key.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  await settle(page);
  return page;
}

export async function settle(page) {
  await page.waitForFunction(() => window.ampworks && window.ampworks.stats.firstFrame !== null, { timeout: 15000 });
  await page.evaluate(() => window.ampworks.idle());
}

// Puppeteer's names for the keys scripts use.
const keyNames = {
  enter: "Enter", esc: "Escape", tab: "Tab", backspace: "Backspace", up: "ArrowUp", down: "ArrowDown",
  left: "ArrowLeft", right: "ArrowRight", home: "Home", end: "End", pgUp: "PageUp", pgDn: "PageDown",
  ins: "Insert", del: "Delete",
};

// Types a script: plain strings as text, {key: "f2"} / {key: "enter"} / {key: "shiftTab"}
// / {key: "ctrlEnd"} as keys. Waits until the program waits again after each step.
export async function typeScript(page, script) {
  for (const step of script) {
    if (typeof step === "string") {
      for (const ch of step) {
        await page.keyboard.type(ch);
        await page.evaluate(() => window.ampworks.idle());
      }
      continue;
    }
    const k = step.key;
    if (k === "shiftTab") {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
    } else if (k === "ctrlEnd" || k === "ctrlP") {
      await page.keyboard.down("Control");
      await page.keyboard.press(k === "ctrlEnd" ? "End" : "p");
      await page.keyboard.up("Control");
    } else {
      await page.keyboard.press(keyNames[k] ?? k.toUpperCase());
    }
    await page.evaluate(() => window.ampworks.idle());
  }
}

// The page's screen in the golden files' form: 25 framed text rows, a blank line, the
// attribute rows (one letter per attribute in reading order) and the legend.
export async function pageDump(page) {
  const { text, attrs } = await page.evaluate(() => ({ text: window.ampworks.text(), attrs: window.ampworks.attributes() }));
  let out = text.map((row) => `|${row}|\n`).join("") + "\n";
  const letters = new Map();
  for (let r = 0; r < 25; ++r) {
    out += "|";
    for (let c = 0; c < 80; ++c) {
      const a = attrs[r * 80 + c];
      if (!letters.has(a)) letters.set(a, String.fromCharCode(65 + letters.size));
      out += letters.get(a);
    }
    out += "|\n";
  }
  out += [...letters].map(([a, l]) => `${l}=${a.toString(16).toUpperCase().padStart(2, "0")}`).join(" ") + "\n";
  return out;
}

export function golden(name) {
  return readFileSync(join(goldenDir, `${name}.txt`), "utf8");
}

// Kept for a reader when a test fails.
export async function screenshotOnFailure(t, page, name) {
  if (!page) return;
  const dir = process.env.AMPWORKS_WEB_ARTIFACTS ?? join(repo, "build-web/test-artifacts");
  try {
    mkdirSync(dir, { recursive: true });
    const file = join(dir, `${name.replace(/[^a-z0-9_-]+/gi, "_")}.png`);
    await page.screenshot({ path: file });
    t.diagnostic(`screenshot: ${file}`);
  } catch {
    // the page is gone
  }
}

// Node names the module by its real path, whatever link the command went through.
const main = process.argv[1] && existsSync(process.argv[1]) ? realpathSync(process.argv[1]) : null;
if (main === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error("usage: node harness.mjs SUITE.test.mjs");
    process.exit(2);
  }
  process.exit(await gate(resolve(process.argv[2])));
}
