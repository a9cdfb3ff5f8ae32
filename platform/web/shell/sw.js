// The page's service worker: it keeps the page's files, so a second visit loads from the
// browser and a loaded page plays without a network. Every build has a cache of its own
// (the version is the build's files' digest): a new build is fetched whole, then takes over at
// once. A tab already playing has every file it needs in memory and plays on; one still loading
// starts again on the new build (page.js), so no tab mixes one build's program with another's
// data.
'use strict';

var VERSION = '@TILMORAN_VERSION@';
var CACHE = 'tilmoran-' + VERSION;
// What every page needs; the Chinese package is kept when a Chinese page first asks for it.
var CORE = ['tilmoran.html', 'page.js', 'tilmoran.js', 'tilmoran.wasm', 'tilmoran.data',
    'manifest.webmanifest', 'icon.svg'];
var OPTIONAL = ['tilmoran-cn.js', 'tilmoran-cn.data'];

// The page puts what it downloaded into the cache before it starts the worker; the rest is
// fetched here.
self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return Promise.all(CORE.map(function (name) {
            return cache.match(name).then(function (hit) { return hit || cache.add(name); });
        }));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (n) { return n.indexOf('tilmoran-') === 0 && n !== CACHE; })
            .map(function (n) { return caches.delete(n); }));
    }));
});

// The page's own files come from the cache (the address's query, ?lang= and the like, does
// not change a file); a file not kept yet is fetched and kept.
self.addEventListener('fetch', function (event) {
    var url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    var scope = new URL(self.registration.scope);
    var name = url.pathname.slice(scope.pathname.length) || 'tilmoran.html';
    if (CORE.indexOf(name) < 0 && OPTIONAL.indexOf(name) < 0)
        return;
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(name).then(function (hit) {
            if (hit)
                return hit;
            return fetch(event.request).then(function (response) {
                if (response.ok)
                    cache.put(name, response.clone());
                return response;
            });
        });
    }));
});
