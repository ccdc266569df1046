// Keeps the whole site for play without the network. The build writes into
// this copy (sw.js) the site's version, a hash of all its files, and the list
// of its files with the hash of each: a new build is a new worker, which fills
// a new cache (taking unchanged files from the old one) and deletes the old.
'use strict';

var kVersion = @SITE_VERSION@;
var kFiles = @SITE_FILES@;  // [path, content hash]
var kPrefix = 'chroma-canon-';
var kCache = kPrefix + kVersion;
var kHashHeader = 'X-Chroma-Canon-Hash';
var kParallel = 6;

function urlOf(path) { return new URL(path, self.registration.scope).href; }

var kKept = new Set(kFiles.map(function (f) { return urlOf(f[0]); }));

// A file into the cache: already there (the page puts what it fetched on the
// first visit), unchanged in an older cache, or fetched.
async function keep(cache, older, path, hash) {
  var url = urlOf(path);
  var have = await cache.match(url);
  if (have && have.headers.get(kHashHeader) === hash) return;
  for (var name of older) {
    var old = await (await caches.open(name)).match(url);
    if (old && old.headers.get(kHashHeader) === hash) {
      await cache.put(url, old);
      return;
    }
  }
  var response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(path + ': ' + response.status + ' ' + response.statusText);
  var headers = new Headers(response.headers);
  headers.set(kHashHeader, hash);
  await cache.put(url, new Response(await response.blob(), { headers: headers }));
}

async function fill() {
  var cache = await caches.open(kCache);
  var older = (await caches.keys()).filter(function (k) {
    return k.startsWith(kPrefix) && k !== kCache;
  });
  var todo = kFiles.slice();
  async function worker() {
    while (todo.length) {
      var file = todo.shift();
      await keep(cache, older, file[0], file[1]);
    }
  }
  var workers = [];
  for (var i = 0; i < kParallel; ++i) workers.push(worker());
  await Promise.all(workers);
}

self.addEventListener('install', function (event) {
  event.waitUntil(fill().then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith(kPrefix) && k !== kCache; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// A part of a kept file, for the <audio> element's range requests.
async function part(response, range) {
  var m = /^bytes=(\d*)-(\d*)$/.exec(range.trim());
  var blob = await response.blob();
  var size = blob.size;
  var from = m && m[1] !== '' ? Number(m[1]) : NaN;
  var to = m && m[2] !== '' ? Number(m[2]) : size - 1;
  if (m && m[1] === '' && m[2] !== '') {  // the last N bytes
    from = Math.max(0, size - Number(m[2]));
    to = size - 1;
  }
  if (!(from >= 0) || from >= size || to < from) {
    return new Response(null, { status: 416, headers: { 'Content-Range': 'bytes */' + size } });
  }
  to = Math.min(to, size - 1);
  var headers = new Headers(response.headers);
  headers.set('Content-Range', 'bytes ' + from + '-' + to + '/' + size);
  headers.set('Content-Length', String(to - from + 1));
  return new Response(blob.slice(from, to + 1), { status: 206, headers: headers });
}

async function fromCache(request, key) {
  var hit = await (await caches.open(kCache)).match(key);
  if (!hit) return fetch(request);  // not kept yet
  var range = request.headers.get('Range');
  return range ? part(hit, range) : hit;
}

// The site's own files come from the cache; anything else (a replay script
// the page is told to load, another folder of the server) from the server.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  url.search = '';
  url.hash = '';
  var key = url.href === self.registration.scope ? urlOf('index.html') : url.href;
  if (!kKept.has(key)) return;
  event.respondWith(fromCache(request, key));
});
