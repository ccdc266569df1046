// The site's files, fetched as soon as the page opens: first the game's script
// and wasm, then every media file (media_list.js, made by the build), a few at
// a time, smallest first, while the start screen waits; the progress line
// shows how far. The game's loads (page.js) take the bytes from here, so that
// the click starts from memory. Every failed fetch names the file and says
// what to do; a fetch that receives nothing for a while has failed.
var ShootMedia = (function () {
  'use strict';

  var kParallel = 6;          // a browser's connections to one server
  var kStallMs = 25000;       // a fetch that receives nothing this long has failed
  var kProgressEveryMs = 100;
  var kCachePrefix = 'chroma-canon-';  // the service worker's caches (sw.js)
  var kHashHeader = 'X-Chroma-Canon-Hash';
  var kReload = 'Check the network connection and reload the page.';

  var site = window.ShootSiteFiles || { version: '', game: [], media: [] };
  var entries = new Map();    // absolute address -> entry
  var queue = [];             // media entries not started yet
  var running = 0;
  var gameStarted = false;    // the player has left the start screen
  var progress = { files: site.media.length, filesDone: 0, bytes: 0, bytesDone: 0,
                   failed: 0, done: site.media.length === 0 };
  window.shootMediaProgress = progress;

  function el(id) { return document.getElementById(id); }

  // A message on the page (before the game's own page.js is there).
  function say(title, lines) {
    var box = el('message');
    if (!box) { console.error(title, lines); return; }
    box.textContent = '';
    var h = document.createElement('h2');
    h.textContent = title;
    box.appendChild(h);
    lines.forEach(function (line) {
      var p = document.createElement('p');
      p.textContent = line;
      box.appendChild(p);
    });
    box.hidden = false;
    ['start', 'progress'].forEach(function (id) { if (el(id)) el(id).hidden = true; });
  }

  function absolute(url) { return new URL(url, document.baseURI).href; }

  function makeEntry(path, size, hash) {
    var entry = { path: path, url: absolute(path), size: size, hash: hash, received: 0,
                  started: false, result: null, waiters: [] };
    entries.set(entry.url, entry);
    return entry;
  }

  site.media.forEach(function (f) {
    var entry = makeEntry(f[0], f[1], f[2]);
    entry.media = true;
    queue.push(entry);
    progress.bytes += f[1];
  });
  var gameEntries = site.game.map(function (f) { return makeEntry(f[0], f[1], f[2]); });

  function kb(bytes) { return (bytes / 1024).toFixed(bytes < 10240 ? 1 : 0) + ' KB'; }
  function mb(bytes) { return (bytes / 1048576).toFixed(1) + ' MB'; }

  // ---- fetching ----

  function httpError(response) {
    var status = response.status + (response.statusText ? ' ' + response.statusText : '');
    if (response.status === 404) {
      return 'the server does not have it (' + status + '). The game\'s files on the server ' +
             'are incomplete: reload the page later, or tell whoever runs the site.';
    }
    return 'the server refused it (' + status + '). Reload the page; if it stays, tell ' +
           'whoever runs the site.';
  }

  // Fetches an entry's whole body, counting its bytes as they come.
  async function fetchEntry(entry) {
    var controller = new AbortController();
    var stalled = false, timer = 0;
    function arm() {
      clearTimeout(timer);
      timer = setTimeout(function () { stalled = true; controller.abort(); }, kStallMs);
    }
    function broken(e) {
      var after = entry.received ? ' after ' + kb(entry.received) +
                                   (entry.size > 0 ? ' of ' + kb(entry.size) : '') : '';
      if (stalled) {
        return 'the server sent nothing for ' + kStallMs / 1000 + ' s' + after + '. ' + kReload;
      }
      if (entry.received) return 'the connection broke off' + after + '. ' + kReload;
      return 'it cannot be fetched: the connection failed (' + e.message + '). ' + kReload;
    }
    entry.chunks = [];
    entry.received = 0;
    arm();
    try {
      var response = await fetch(entry.url, { signal: controller.signal });
      if (!response.ok) return { error: httpError(response) };
      var type = response.headers.get('Content-Type') || '';
      if (response.body && response.body.getReader) {
        var reader = response.body.getReader();
        for (;;) {
          arm();
          var part = await reader.read();
          if (part.done) break;
          received(entry, part.value);
        }
      } else {
        received(entry, new Uint8Array(await response.arrayBuffer()));
      }
      if (entry.size > 0 && entry.received < entry.size) {
        return { error: 'the connection broke off after ' + kb(entry.received) + ' of ' +
                        kb(entry.size) + '. ' + kReload };
      }
      var bytes = joined(entry.chunks, entry.received);
      entry.chunks = null;
      keepOffline(entry, bytes, type);
      return { bytes: bytes };
    } catch (e) {
      return { error: broken(e) };
    } finally {
      clearTimeout(timer);
    }
  }

  function joined(chunks, length) {
    var bytes = new Uint8Array(length);
    var at = 0;
    for (var i = 0; i < chunks.length && at < length; ++i) {
      var c = chunks[i].subarray(0, length - at);
      bytes.set(c, at);
      at += c.length;
    }
    return bytes;
  }

  // A part of a body: counted, and given to those who wait for its first bytes.
  function received(entry, chunk) {
    entry.chunks.push(chunk);
    entry.received += chunk.length;
    countBytes(entry, chunk.length);
    entry.waiters = entry.waiters.filter(function (w) {
      if (!w.head || entry.received < w.head) return true;
      w.resolve({ bytes: joined(entry.chunks, w.head), head: true });
      return false;
    });
  }

  function start(entry) {
    if (entry.started) return;
    entry.started = true;
    running += 1;
    fetchEntry(entry).then(function (result) {
      entry.result = result;
      running -= 1;
      finished(entry);
      entry.waiters.splice(0).forEach(function (w) { w.resolve(result); });
      next();
    });
  }

  function next() {
    while (running < kParallel && queue.length) start(queue.shift());
  }

  // ---- progress on the page ----

  var shownAt = 0, showTimer = 0;
  function countBytes(entry, bytes) {
    if (entry.media) progress.bytesDone += bytes;
    show(false);
  }
  // A file is done once fetched and made ready by those who wait for it (the
  // page decodes pictures as they come).
  function finished(entry) {
    if (!entry.media) return;
    var ready = entry.result.error ? [] : fetchedListeners.map(function (fn) {
      return fn(entry.path);
    });
    Promise.all(ready).then(function () { counted(entry); });
  }
  function counted(entry) {
    progress.filesDone += 1;
    if (entry.result.error) progress.failed += 1;
    // A shortened count stays honest: bytes never received are not counted.
    progress.done = progress.filesDone === progress.files;
    if (progress.done) progress.doneAt = performance.now();
    show(true);
    if (progress.done) whenAllFetched();
  }

  function progressText() {
    if (!progress.files) return '';
    if (progress.done) {
      if (progress.failed) {
        return progress.failed + ' of ' + progress.files + ' files could not be loaded';
      }
      return 'All ' + progress.files + ' files loaded (' + mb(progress.bytes) + ')';
    }
    return 'Loading pictures and sounds: ' + progress.filesDone + ' of ' + progress.files +
           ' files, ' + mb(progress.bytesDone) + ' of ' + mb(progress.bytes);
  }

  function show(now) {
    var line = el('progress');
    if (!line) return;
    var t = performance.now();
    if (!now && t - shownAt < kProgressEveryMs) {
      if (!showTimer) {
        showTimer = setTimeout(function () { showTimer = 0; show(true); }, kProgressEveryMs);
      }
      return;
    }
    shownAt = t;
    line.textContent = progressText();
    // Once the game plays and every file is in, the line has said its part.
    if (progress.done && gameStarted && !progress.failed) line.hidden = true;
  }

  // ---- what the game asks for ----

  // The bytes of a file: {bytes} or {error}; with `head`, as soon as its
  // first `head` bytes are in ({bytes, head: true}). A file still queued is
  // fetched at once; one not in the list is fetched as it is asked for.
  function take(url, head) {
    var entry = entries.get(absolute(url));
    if (!entry) entry = makeEntry(url, -1, '');
    if (entry.result) { show(true); return Promise.resolve(entry.result); }
    if (head && entry.chunks && entry.received >= head) {
      return Promise.resolve({ bytes: joined(entry.chunks, head), head: true });
    }
    var i = queue.indexOf(entry);
    if (i >= 0) queue.splice(i, 1);
    return new Promise(function (resolve) {
      entry.waiters.push({ resolve: resolve, head: head || 0 });
      start(entry);
    });
  }

  // Calls fn(path) for every media file fetched, those already in first; a
  // promise fn returns holds the file's count in the progress until it settles.
  var fetchedListeners = [];
  function onFetched(fn) {
    fetchedListeners.push(fn);
    entries.forEach(function (e) { if (e.media && e.result && !e.result.error) fn(e.path); });
  }

  // The listed size of a file, or -1.
  function sizeOf(url) {
    var entry = entries.get(absolute(url));
    return entry ? entry.size : -1;
  }

  // ---- the game's script and wasm ----

  function gameFailed(entry, why) {
    say('The game cannot be loaded', [entry.path + ': ' + why]);
  }

  function fetchGameFile(entry) {
    if (!entry.fetching) entry.fetching = fetchEntry(entry);
    return entry.fetching;
  }

  // emscripten's Module.instantiateWasm: the wasm from this store, and a
  // message naming it when it cannot be had, instead of emscripten's own.
  function instantiateWasm(imports, receive) {
    var entry = gameEntries[1];
    fetchGameFile(entry).then(function (got) {
      if (got.error) { gameFailed(entry, got.error); return; }
      WebAssembly.instantiate(got.bytes, imports).then(function (result) {
        receive(result.instance, result.module);
      }, function (e) {
        gameFailed(entry, 'it is damaged or not the game\'s WebAssembly file (' + e.message +
                          '). Reload the page; if it stays, tell whoever runs the site.');
      });
    });
    return {};  // the exports come through receive
  }

  // Fetches the script and the wasm at once, runs the script, and then fetches
  // the media. Before media_list.js is there, the plain script element.
  function startGame() {
    if (gameEntries.length !== 2) {
      gameEntries = [makeEntry('chroma-canon.js', -1, ''), makeEntry('chroma-canon.wasm', -1, '')];
    }
    var line = el('progress');
    var total = gameEntries.reduce(function (s, e) { return s + Math.max(e.size, 0); }, 0);
    var timer = setInterval(function () {
      var got = gameEntries.reduce(function (s, e) { return s + e.received; }, 0);
      if (line && total) line.textContent = 'Loading the game: ' + mb(got) + ' of ' + mb(total);
    }, kProgressEveryMs);
    // The load error's Japanese letters, while the connection is still good.
    if (document.fonts && document.fonts.load) {
      document.fonts.load('1em "Chroma Canon Japanese"', '\u30D5\u30A1\u30A4\u30EB')
          .catch(function () {});
    }
    // Once the player leaves the start screen, the line goes when all is in.
    var panel = el('start'), panelShown = false;
    if (panel && window.MutationObserver) {
      new MutationObserver(function () {
        if (panelShown && panel.hidden) {
          gameStarted = true;
          show(true);
        }
        panelShown = !panel.hidden;
      }).observe(panel, { attributes: true, attributeFilter: ['hidden'] });
    }
    var script = gameEntries[0];
    var wasm = fetchGameFile(gameEntries[1]);
    fetchGameFile(script).then(function (got) {
      if (got.error) { clearInterval(timer); gameFailed(script, got.error); return; }
      var element = document.createElement('script');
      element.textContent = new TextDecoder().decode(got.bytes);
      document.body.appendChild(element);
      return wasm.then(function (w) {
        clearInterval(timer);
        if (w.error) return;
        show(true);
        next();
      });
    });
  }

  // ---- play without the network ----

  // On the first visit, no service worker serves the page yet: what was
  // fetched goes into the cache it will use, so that it need not fetch it again.
  function keepOffline(entry, bytes, type) {
    var sw = navigator.serviceWorker;
    if (!site.version || !entry.hash || !window.caches || !sw || sw.controller) return;
    var headers = { 'Content-Type': type || 'application/octet-stream' };
    headers[kHashHeader] = entry.hash;
    caches.open(kCachePrefix + site.version)
        .then(function (cache) {
          return cache.put(entry.url, new Response(bytes, { headers: headers }));
        })
        .catch(function () {});
  }

  // Once every file is in, the service worker keeps the whole site.
  function whenAllFetched() {
    var sw = navigator.serviceWorker;
    if (progress.failed || !site.version || !sw || !window.isSecureContext) return;
    sw.register('sw.js').catch(function (e) {
      console.warn('chroma-canon: no play without the network: ' + e.message);
    });
  }

  return { say: say, startGame: startGame, instantiateWasm: instantiateWasm, take: take,
           sizeOf: sizeOf, onFetched: onFetched, progress: progress };
})();
