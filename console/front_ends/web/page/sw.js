// Keeps the site's files so that its pages work offline once loaded: the network first, for a
// few seconds at most, and what was kept when the network fails or keeps the page waiting.
// A host may serve other sites on the same origin (a university's space, a user's github.io, an
// app beside the site at the origin's root, where this worker's scope is the whole origin), so
// this worker answers only for the site's own files, the list it was built with, and leaves every
// other request to the network untouched and unkept; and it touches only caches of its own, named
// by its scope: a new version of this site removes the old one's, and nothing else.
"use strict";
const kPrefix = "senarai " + self.registration.scope + " ";
const kCache = kPrefix + "@VERSION@";
const kFiles = @FILES@;
// The site's files by their paths, which is how a request for one of them is known: its query
// (a page's ?kotak=N) is the page's own business.
const kPaths = new Set(kFiles.map(function (file) {
  return new URL(file, self.registration.scope).pathname;
}));
const kNetworkMs = 3000;
// Once the network has kept a page waiting, the next requests (the page's style, scripts and
// code) take the kept copies at once for a while, instead of waiting as long again each.
const kSlowNetworkMs = 30000;
let slowUntil = 0;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) { return cache.addAll(kFiles); }));
  self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(kPrefix) && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function kept(request) {
  return caches.open(kCache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true });
  });
}

// The network's answer, kept for later; the kept copy when the network fails, or when it has
// not answered within kNetworkMs and a copy is kept (else the network is waited for).
function networkFirst(request) {
  const fromNetwork = fetch(request).then(function (response) {
    slowUntil = 0;
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then(function (cache) { return cache.put(request, copy); });
    }
    return response;
  });
  const patience = Date.now() < slowUntil ? 0 : kNetworkMs;
  const late = new Promise(function (done) { setTimeout(done, patience); }).then(function () {
    return kept(request).then(function (copy) {
      if (!copy) return fromNetwork;
      slowUntil = Date.now() + kSlowNetworkMs;
      return copy;
    });
  });
  const failed = fromNetwork.catch(function (error) {
    return kept(request).then(function (copy) {
      if (copy) return copy;
      throw error;
    });
  });
  return Promise.race([failed, late]);
}

// A request this worker answers: a GET of one of the site's own files, from this origin.
function isTheSites(request) {
  if (request.method !== "GET") return false;
  const url = new URL(request.url);
  return url.origin === self.location.origin && kPaths.has(url.pathname);
}

self.addEventListener("fetch", function (event) {
  if (isTheSites(event.request)) event.respondWith(networkFirst(event.request));
});
