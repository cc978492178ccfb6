// Keeps every file of the site in one cache named after the build's
// content, so that after one visit the game plays offline, and a new build
// (a new name) replaces the old cache and removes it. The build fills in
// the name and the list.
const CACHE = '@CACHE_NAME@';
const FILES = [@FILES@];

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

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(CACHE)
        .then(cache => cache.match(event.request, { ignoreSearch: true, ignoreVary: true }))
        .then(hit => hit || fetch(event.request)));
});
