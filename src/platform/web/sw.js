// The site's service worker: keeps every file of one build, checked against its
// checksum, in a cache named after the build, and answers the page from it, so
// the second visit plays without the network. A new build's worker fetches its
// own files whole before it takes over, then drops the older builds' caches; the
// page loads again at once when it does (index.html). tools/web/site.mjs fills
// in the build's name and files.
"use strict";
const SITE = /*build*/{ build: "unbuilt", files: {} }/*end*/;
const CACHE = "lumora-vexmoor-" + SITE.build;
const PREFIX = "lumora-vexmoor-";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(Object.entries(SITE.files).map(([name, integrity]) =>
      new Request(name, { cache: "reload", integrity })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    // The page asks for its files with their checksums; the cached copies are the same bytes.
    // The game page is kept under the folder's address, whether asked for by it or
    // as index.html (a shared level's link); another page, the studio, under its own name.
    const path = new URL(request.url).pathname;
    const page = request.mode === "navigate" && (/\/index\.html$/.test(path) || !/\.[A-Za-z0-9]+$/.test(path));
    // caches.match, not caches.open: an evicted or dropped cache is not made anew empty.
    const kept = await caches.match(page ? "./" : request.url, { cacheName: CACHE, ignoreSearch: true });
    return kept || fetch(request);
  })());
});
