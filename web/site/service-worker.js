// The site's service worker: keeps every file of the site, so that once the
// page has been opened from a web server it opens and solves with the
// network gone. web/assemble_site.py fills in SITE: the site's files, a
// cache name that carries a hash of them all, and the prefix of every
// version's cache name. A new version of the site is
// thus a new worker with a cache of its own; it takes over at once and
// deletes the caches of the versions before it.
const SITE = { cache: "", cachePrefix: "", files: [] };

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(SITE.cache)
    .then((cache) => cache.addAll(SITE.files))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(SITE.cachePrefix) && name !== SITE.cache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache, whether or not the network is
// there; anything else (nothing, today) from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(SITE.cache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});
