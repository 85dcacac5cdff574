// The game's service worker: on install it keeps every file of this build in a cache named
// after the build's digest, so a second visit plays with the network off; a newer build's
// worker keeps its own and deletes the older caches once it takes over. Files fetched later
// (a language's font) are kept as they come, and so is one the page fetched before this
// worker took over, once the page names it. Only this site's GET requests are answered from
// the cache; everything else (the game's server) goes to the network untouched.
// tools/web/finish_site.mjs fills in the digest and the list.
const CACHE = 'maze-tower-@BUILD_DIGEST@';
const FILES = @BUILD_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('maze-tower-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A file the page fetched before this worker took it over (a language's font on the first
// visit): the page names it and it is kept too; the answer lists what is kept.
self.addEventListener('message', (event) => {
  const wanted = (event.data && Array.isArray(event.data.keep) ? event.data.keep : [])
    .filter((p) => typeof p === 'string' && /^fonts\/[A-Za-z0-9_.-]+$/.test(p));
  if (!wanted.length) return;
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(wanted.map((p) =>
    cache.match(p).then((kept) => kept || cache.add(p)).then(() => p, () => null))))
    .then((kept) => { if (event.source) event.source.postMessage({ kept: kept.filter(Boolean) }); }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's address carries flags (?lang=ko): any of them is the one page.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: page }).then((kept) => kept || fetch(request).then((response) => {
      if (response.ok && !page && url.search === '') cache.put(request, response.clone());
      return response;
    }))));
});
