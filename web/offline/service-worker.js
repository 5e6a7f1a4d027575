'use strict';
// Keeps every file of the page after the first visit, so that it opens,
// prints and shows a sheet's key with no network. Written by
// scripts/web-offline.sh, which puts in the files and a version made from
// their contents: each build that changes a file is a new version, whose
// cache replaces the one before.
var version = '@VERSION@';
var files = @FILES@;
var cacheName = 'morvela-' + version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // Asked afresh, not from the browser's own cache of the version before.
    return cache.addAll(files.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('morvela-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files from the cache, whatever the address's query; the
// page itself for any address of its folder; anything else from the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      if (kept) return kept;
      if (request.mode === 'navigate') {
        return cache.match('./').then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
