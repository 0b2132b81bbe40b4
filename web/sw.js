// The page's service worker: it keeps this build's files so the game starts
// and plays with no network, and lets a new build take over at once.
//
// The build's name and file list are written in by web/stamp_worker.py: a
// rebuilt page has a new worker, which installs beside the old one, caches
// its own files in one step (all or none) and then takes the page over; the
// old build's cache is removed.
//
// Requests go to the network first, so a page online always loads what the
// server has now (a new build after one reload); only when the network
// cannot answer does the worker answer from this build's cache. Answers
// from the network are not cached: the cache holds exactly one build,
// whole, and an offline start never mixes two builds.
'use strict';

const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
const CACHE = 'ambrell-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('ambrell-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cached answer for a request: the page itself whatever its query
// (?autoplay=...), every other file by its address.
function fromCache(request) {
  return caches.open(CACHE).then((cache) => {
    if (request.mode === 'navigate') return cache.match('index.html', { ignoreSearch: true });
    return cache.match(request, { ignoreSearch: true });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request).catch(() => fromCache(request).then((cached) => cached || Response.error())));
});
