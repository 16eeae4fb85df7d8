// Keeps the site's files, so the editor opens again without a network. Each file comes from the
// network while there is one, so a new build is used at once; the copy kept answers otherwise.
"use strict";

const Kept = "morvane-site";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// The level the editor's window loads at its start, level 0 of the start folder, is read here as
// soon as the editor's page is asked for: the browser answers a page's own storage only once it
// is done opening the page, and this worker is running already. The page asks for it once, by
// a message; page.js takes it only for the very name it would read.
const StartLevel = "/junk/map0.z80";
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
    return { path: StartLevel, bytes: new Uint8Array(await file.arrayBuffer()) };
  } catch (error) {
    if (error && error.name === "NotFoundError") {
      return { path: StartLevel, missing: true };
    }
    own = null;
    return null; // the page reads it itself, and says why it could not
  }
}

function isEditorPage(url) {
  const scope = new URL(self.registration.scope).pathname;
  return url.pathname === scope || url.pathname === `${scope}index.html`;
}

self.addEventListener("message", (event) => {
  if (!event.data || event.data.startLevel !== true || !event.source || !event.ports[0]) {
    return;
  }
  const reading = startReads.get(event.source.id) || Promise.resolve(null);
  startReads.delete(event.source.id);
  const port = event.ports[0];
  event.waitUntil(reading.then((answer) => {
    port.postMessage(answer, answer && answer.bytes ? [answer.bytes.buffer] : []);
  }));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  const client = event.resultingClientId;
  if (request.mode === "navigate" && client && navigator.storage && isEditorPage(url)) {
    startReads.set(client, readStartLevel());
    // A page that never asks leaves nothing behind.
    setTimeout(() => startReads.delete(client), 10000);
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
