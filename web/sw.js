// Keeps this build of the page in the browser's cache so the game opens and plays offline after its
// first load. The list of files and the version are filled in when the page is built.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'simmer-' + VERSION;

self.addEventListener('install', (event) => {
  // All or nothing: a page half in the cache would not start offline. Past the browser's HTTP cache,
  // which may still hold an earlier build's files.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('simmer-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// This build's files come from the cache; anything else (the game's web services) goes to the
// network as it is, so offline it fails the way the game already handles.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
