// SPDX-License-Identifier: MIT
// What the page tests share: keys as the harness types them, a fresh page per test, its rows.
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { screenshotOnFailure, settle } from "./harness.mjs";

export const K = (key) => ({ key });
export const enter = K("enter");
export const down = K("down");
export const downs = (n) => Array(n).fill(down);
// A pick list opened with its key, item k taken.
export const choose = (fkey, k) => [K(fkey), ...downs(k - 1), enter];
// Quantities typed into the conduit grid's fields, moving down from field 1.
export function fillGrid(quantities) {
  const steps = [];
  let at = 1;
  for (const [field, q] of quantities) {
    steps.push(...downs(field - at), String(q));
    at = field;
  }
  return steps;
}


// A fresh context (its own storage) per test, so settings never leak from one to the next.
export async function withPage(t, site, name, body, { context: given } = {}) {
  const context = given ?? (await site.browser.createBrowserContext());
  const page = await context.newPage();
  try {
    await body(page, context);
  } catch (e) {
    await screenshotOnFailure(t, page, name);
    throw e;
  } finally {
    if (!given) await context.close();
  }
}

export async function open(page, site) {
  await page.goto(site.url, { waitUntil: "load" });
  await settle(page);
}

export const rows = (page) => page.evaluate(() => window.ampworks.text());
// Until the program waits for a key again.
export const idle = (page) => page.evaluate(() => window.ampworks.idle());

export async function waitForFile(dir, name) {
  for (let i = 0; i < 100; ++i) {
    if (readdirSync(dir).includes(name)) {
      const text = readFileSync(join(dir, name), "utf8");
      if (text.length > 0) return text;
    }
    await new Promise((ok) => setTimeout(ok, 50));
  }
  throw new Error(`${name} was not downloaded (found: ${readdirSync(dir).join(", ")})`);
}
