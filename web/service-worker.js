// Keeps every file of the site in one cache named after the build's
// content, so that after one visit the game plays offline, and a new build
// (a new name) replaces the old cache and removes it. The build fills in
// the name and the list (seal.py).
const CACHE = '@CACHE_NAME@';
const FILES = [/* @FILES@ */];

self.addEventListener('install', event => {
    // Straight from the network: an HTTP cache may still hold the old build.
    event.waitUntil(caches.open(CACHE)
        .then(cache => cache.addAll(FILES.map(file => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(keys => Promise.all(keys
            .filter(key => key.startsWith('tictactoe-') && key !== CACHE)
            .map(key => caches.delete(key))))
        .then(() => self.clients.claim()));
});

function fromCache(request, options) {
    return caches.open(CACHE).then(cache => cache.match(request, { ignoreVary: true, ...options }));
}

// A file asked for by its content (?v=) is the same wherever it comes from:
// the cache first. The page and the rest come from the network, so that the
// first visit after a new build shows it, and from the cache offline; asked
// with no-cache, as a server that sends no Cache-Control leaves the browser
// free to take them from its HTTP cache without asking.
self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET')
        return;
    if (new URL(request.url).searchParams.has('v')) {
        event.respondWith(fromCache(request).then(hit => hit || fetch(request)));
        return;
    }
    event.respondWith(fetch(request, { cache: 'no-cache' })
        .catch(error => fromCache(request, { ignoreSearch: true }).then(hit => hit || Promise.reject(error))));
});
