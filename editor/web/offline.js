// Keeps the site's files, so the editor opens again without a network. Each file comes from the
// network while there is one, so a new build is used at once; the copy kept answers otherwise.
"use strict";

const Kept = "morvane-site";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// The level the editor's window loads at its start, level 0 of the start folder, is read here as
// soon as the editor's page is asked for: the browser answers a page's own storage only once it
// is done opening the page, and this worker is running already. The page then fetches
// StartLevelAnswer, which this worker answers from what it read for that page, with the level's
// bytes or 404 and the header StartLevelHeader saying which; page.js takes it only for the very
// name it would read. A fetch reaches the worker at once, where a message waits on the browser.
const StartLevel = "/junk/map0.z80";
const StartLevelAnswer = "morvane-start-level";
const StartLevelHeader = "X-Morvane-Start-Level";
let own = null;
const startReads = new Map();

async function readStartLevel() {
  try {
    if (!own) {
      own = navigator.storage.getDirectory();
    }
    const names = StartLevel.split("/").filter((part) => part !== "");
    const name = names.pop();
    let folder = await own;
    for (const part of names) {
      folder = await folder.getDirectoryHandle(part);
    }
    const file = await (await folder.getFileHandle(name)).getFile();
    return new Response(await file.arrayBuffer(), { headers: { [StartLevelHeader]: StartLevel } });
  } catch (error) {
    if (error && error.name === "NotFoundError") {
      return new Response(null, { status: 404, headers: { [StartLevelHeader]: StartLevel } });
    }
    own = null;
    return null; // the page reads it itself, and says why it could not
  }
}

function inScope(url, name) {
  return url.pathname === new URL(self.registration.scope).pathname + name;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  const client = event.resultingClientId;
  if (request.mode === "navigate" && client && navigator.storage &&
      (inScope(url, "") || inScope(url, "index.html"))) {
    startReads.set(client, readStartLevel());
    // A page that never asks leaves nothing behind.
    setTimeout(() => startReads.delete(client), 10000);
  }
  if (inScope(url, StartLevelAnswer)) {
    const reading = startReads.get(event.clientId) || Promise.resolve(null);
    startReads.delete(event.clientId);
    event.respondWith(reading.then((answer) => answer || new Response(null, { status: 404 })));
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
