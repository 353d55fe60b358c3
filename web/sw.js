// SPDX-License-Identifier: MIT
// Offline: the site's files kept as one version. The build fills in the list (each file with
// its SHA-256) and the cache's name, made from them. A version is installed whole or not at
// all: every file is fetched afresh and checked against its hash before any is kept, so a
// visit cut short (or a server caught between two builds) leaves the version before it as it
// was. Within a version every file comes from the cache. A new version waits while a page
// of the old one is open, takes over when no page is or when a page starting on the old one
// asks it to (before anything was typed: that page then loads again), so a page never runs
// on the files of two; the old caches go.
const CACHE = "ampworks-dev";
const FILES = [];

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function install() {
  const fetched = await Promise.all(
    FILES.map(async ([name, hash]) => {
      const response = await fetch(new Request(name, { cache: "reload" }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const body = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest("SHA-256", body)) !== hash) throw new Error(`${name}: not this version's`);
      const headers = { "content-type": response.headers.get("content-type") ?? "application/octet-stream" };
      return [name, new Response(body, { headers })];
    }),
  );
  const cache = await caches.open(CACHE);
  try {
    for (const [name, response] of fetched) await cache.put(name, response);
    await cache.put("./", (await cache.match("index.html")).clone());
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener("install", (e) => e.waitUntil(install()));

self.addEventListener("message", (e) => {
  if (e.data === "take over") e.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("ampworks-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// This version's cache, opened once for all the requests it serves.
let kept = null;
self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET" || new URL(e.request.url).origin !== location.origin) return;
  kept ??= caches.open(CACHE);
  e.respondWith(
    kept
      .then((cache) => cache.match(e.request, { ignoreSearch: true }))
      .then((found) => found ?? fetch(e.request)),
  );
});
