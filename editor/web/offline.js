// Keeps the site's files, so the editor opens again without a network. Each file comes from the
// network while there is one, so a new build is used at once; the copy kept answers otherwise.
"use strict";

const Kept = "morvane-site";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page gets the network's answer at once, while its copy is kept.
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(Kept).then((kept) => kept.put(request, copy)));
      }
      return response;
    } catch (offline) {
      const copy = await (await caches.open(Kept)).match(request, { ignoreSearch: true });
      if (copy) {
        return copy;
      }
      throw offline;
    }
  })());
});
