// The browser's side of the game's kit: the screen (Canvas 2D), pictures and
// sounds fetched from media/, the start screen, the pause screen and the
// messages on the page. The C++ side (browser_kit.cpp) calls these through
// EM_JS; everything the game decides stays in C++.
var ShootPage = (function () {
  'use strict';

  var kTurnSteps = 128;        // angles a full turn of a kept turned copy
  var kMaxTurnedSide = 128;    // larger turned pictures are turned at every draw
  var kMaxTurnedCopies = 4096;
  var kMaxShrunkCopies = 6;
  var kAlphaBandRows = 192;    // rows of a large picture read at a time
  // As in the window: pictures larger than this are refused before decoding.
  var kMaxPictureSide = 4096;
  var kMaxPicturePixels = 4194304;
  // Sounds up to this size are decoded when loaded, larger ones at first play.
  var kDecodeAtLoadBytes = 64 * 1024;
  var kSoundHeadBytes = 4096;  // enough of a larger one to know it is a sound

  var page = {
    screen: null,      // the game's 1024 x 768 canvas, shown scaled in the page
    ctx: null,
    width: 1024,
    height: 768,
    images: [],
    turned: new Map(),
    bright: [255, 255, 255],
    clearPending: false,
    screenBlack: true,
    audio: null,       // the AudioContext, once the player has started the game
    gain: null,
    sounds: [],
    music: null,       // the playing <audio> element
    musicSound: -1,
    failures: [],
    shots: {},
  };

  function el(id) { return document.getElementById(id); }

  // ---- messages on the page ----

  function showMessage(title, lines) {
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
    var start = el('start');
    if (start) start.hidden = true;
  }

  // ---- the screen in the page ----

  // The canvas fills the window at 4:3, letterboxed, in whole device pixels;
  // at a whole multiple of the game's size it is scaled without blurring.
  function fitScreen() {
    var ratio = window.devicePixelRatio || 1;
    var devW = Math.floor(window.innerWidth * ratio);
    var devH = Math.floor(window.innerHeight * ratio);
    var scale = Math.min(devW / page.width, devH / page.height);
    var w = Math.max(1, Math.floor(page.width * scale));
    var h = Math.max(1, Math.floor(page.height * scale));
    var s = page.screen.style;
    s.width = (w / ratio) + 'px';
    s.height = (h / ratio) + 'px';
    s.left = Math.floor((devW - w) / 2) / ratio + 'px';
    s.top = Math.floor((devH - h) / 2) / ratio + 'px';
    var whole = w % page.width === 0 && h % page.height === 0;
    s.imageRendering = whole ? 'pixelated' : 'auto';
  }

  function init(width, height) {
    page.width = width;
    page.height = height;
    page.screen = el('screen');
    page.screen.width = width;
    page.screen.height = height;
    page.ctx = page.screen.getContext('2d', { alpha: false });
    page.ctx.fillStyle = '#000';
    page.ctx.fillRect(0, 0, width, height);
    fitScreen();
    window.addEventListener('resize', fitScreen);
    var full = el('fullscreen');
    if (full && document.documentElement.requestFullscreen) {
      full.hidden = false;
      full.addEventListener('click', function () {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.documentElement.requestFullscreen().catch(function () {});
        page.screen.focus();
      });
    }
    return true;
  }

  // ---- start screen: the key or click that lets the page play sound ----

  function waitForStart(mute) {
    return new Promise(function (resolve) {
      var start = el('start');
      if (start) start.hidden = false;
      window.shootStartTimes = { shown: performance.now() };
      function go(event) {
        if (event.type === 'keydown' && (event.code === 'F11' || event.code === 'F12')) return;
        event.preventDefault();
        window.removeEventListener('keydown', go, true);
        window.removeEventListener('pointerdown', go, true);
        if (start) start.hidden = true;
        window.shootStartTimes.pressed = performance.now();
        if (!mute) startAudio();
        el('screen').focus();
        resolve();
      }
      window.addEventListener('keydown', go, true);
      window.addEventListener('pointerdown', go, true);
    });
  }

  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.warn('chroma-canon: this browser has no Web Audio; playing silently');
      return;
    }
    page.audio = new Context();
    page.gain = page.audio.createGain();
    page.gain.connect(page.audio.destination);
    if (page.audio.state === 'suspended') page.audio.resume();
  }

  // ---- drawing ----

  function lit(c) {
    return [Math.floor(c[0] * page.bright[0] / 255), Math.floor(c[1] * page.bright[1] / 255),
            Math.floor(c[2] * page.bright[2] / 255)];
  }
  function isBlack(c) { return c[0] === 0 && c[1] === 0 && c[2] === 0; }
  function whiteBright() {
    return page.bright[0] === 255 && page.bright[1] === 255 && page.bright[2] === 255;
  }

  function flushClear() {
    if (!page.clearPending) return;
    page.clearPending = false;
    var ctx = page.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, page.width, page.height);
  }

  function coversScreen(x, y, w, h) {
    return x <= 0 && y <= 0 && x + w >= page.width && y + h >= page.height;
  }

  // Before a draw: whether it can be skipped (black on a still black screen),
  // and the pending clear done unless this draw covers the whole screen.
  function beginDraw(covers, black) {
    if (black && page.screenBlack) return false;
    if (covers) page.clearPending = false;
    else flushClear();
    if (!black) page.screenBlack = false;
    return true;
  }

  function clear() {
    page.clearPending = true;
    page.screenBlack = true;
  }

  function makeCanvas(w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }

  // A copy with the brightness applied to its colours, as the window's
  // renderer modulates every pixel drawn: kept until the brightness changes.
  function tinted(source) {
    if (whiteBright()) return source;
    var b = page.bright;
    var t = source.tint;
    if (t && t.r === b[0] && t.g === b[1] && t.b === b[2]) return t.canvas;
    if (!source.pixels) {
      source.pixels = source.getContext('2d').getImageData(0, 0, source.width, source.height);
    }
    if (!t) {
      t = source.tint = { canvas: makeCanvas(source.width, source.height), r: -1, g: -1, b: -1 };
    }
    var from = source.pixels.data;
    var out = new ImageData(source.width, source.height);
    var to = out.data;
    var r = b[0], g = b[1], bl = b[2];
    for (var i = 0; i < from.length; i += 4) {
      to[i] = (from[i] * r / 255) | 0;
      to[i + 1] = (from[i + 1] * g / 255) | 0;
      to[i + 2] = (from[i + 2] * bl / 255) | 0;
      to[i + 3] = from[i + 3];
    }
    t.canvas.getContext('2d').putImageData(out, 0, 0);
    t.r = r; t.g = g; t.b = bl;
    return t.canvas;
  }

  // Half the size in each direction, each pixel the mean of up to four,
  // weighted by their alpha so that clear pixels do not darken the edges.
  function halve(src) {
    var w = (src.width + 1) >> 1, h = (src.height + 1) >> 1;
    var out = new ImageData(w, h);
    var s = src.data, d = out.data, sw = src.width, sh = src.height;
    for (var y = 0; y < h; ++y) {
      for (var x = 0; x < w; ++x) {
        var a = 0, r = 0, g = 0, b = 0;
        for (var k = 0; k < 4; ++k) {
          var px = Math.min(2 * x + (k & 1), sw - 1), py = Math.min(2 * y + (k >> 1), sh - 1);
          var i = (py * sw + px) * 4, pa = s[i + 3];
          a += pa; r += s[i] * pa; g += s[i + 1] * pa; b += s[i + 2] * pa;
        }
        var o = (y * w + x) * 4;
        if (a === 0) continue;
        var half = a >> 1;
        d[o] = Math.floor((r + half) / a);
        d[o + 1] = Math.floor((g + half) / a);
        d[o + 2] = Math.floor((b + half) / a);
        d[o + 3] = (a + 2) >> 2;
      }
    }
    return out;
  }

  function canvasOf(pixels) {
    var c = makeCanvas(pixels.width, pixels.height);
    c.getContext('2d').putImageData(pixels, 0, 0);
    c.pixels = pixels;
    return c;
  }

  // As the native build checks a picture (platform/picture_file.cpp): the
  // signature, a sane size, then every chunk inside the file with its CRC,
  // IHDR first, one run of IDAT, an empty IEND and nothing after it. Some
  // browsers draw a truncated picture without a word.
  var crcTable = null;
  function crc32(bytes, from, to) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (var n = 0; n < 256; ++n) {
        var c = n;
        for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    var crc = 0xFFFFFFFF;
    for (var i = from; i < to; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  function pngChunksFault(bytes, view) {
    var size = bytes.length, at = 8, pixelsSeen = false, pixelsEnded = false;
    function damaged(why) { return 'a damaged PNG picture: ' + why; }
    for (var first = true; ; first = false) {
      if (size - at < 8) {
        return damaged('it ends at byte ' + size + ' without its IEND chunk (truncated)');
      }
      var length = view.getUint32(at);
      var name = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
      if (!/^[A-Za-z]{4}$/.test(name)) return damaged('no chunk type at byte ' + (at + 4));
      var where = 'its ' + name + ' chunk at byte ' + at;
      if (length > size - at - 12) {
        return damaged(where + ' claims ' + length + ' bytes, past the end of the file (' + size +
                       ' bytes; truncated)');
      }
      if (crc32(bytes, at + 4, at + 8 + length) !== view.getUint32(at + 8 + length)) {
        return damaged(where + ' fails its CRC');
      }
      if (first !== (name === 'IHDR')) {
        return damaged(first ? 'it does not start with its IHDR chunk'
                             : where + ' is a second IHDR');
      }
      if (name === 'IHDR' && length !== 13) {
        return damaged(where + ' holds ' + length + ' bytes, not 13');
      }
      if (name === 'IDAT') {
        if (pixelsEnded) return damaged(where + ' is apart from the other IDAT chunks');
        pixelsSeen = true;
      } else if (pixelsSeen) {
        pixelsEnded = true;
      }
      at += 12 + length;
      if (name === 'IEND') {
        if (!pixelsSeen) return damaged('no IDAT chunk: it holds no pixels');
        if (length !== 0) return damaged(where + ' is not empty');
        if (at !== size) return damaged((size - at) + ' bytes after its IEND chunk');
        return null;
      }
    }
  }

  // Whether a (checked) PNG can hold transparent pixels: an alpha channel or a
  // tRNS chunk.
  function pngHasAlpha(bytes) {
    var colourType = bytes[25];
    if (colourType === 4 || colourType === 6) return true;
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    for (var at = 8; at + 8 <= bytes.length; at += 12 + view.getUint32(at)) {
      var name = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
      if (name === 'tRNS') return true;
    }
    return false;
  }

  function pngFault(bytes) {
    var sig = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A];
    if (bytes.length < 24) return 'too short for a PNG picture';
    for (var i = 0; i < 8; ++i) if (bytes[i] !== sig[i]) return 'not a PNG picture';
    if (String.fromCharCode(bytes[12], bytes[13], bytes[14], bytes[15]) !== 'IHDR') {
      return 'not a PNG picture';
    }
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    var w = view.getUint32(16), h = view.getUint32(20);
    if (w === 0 || h === 0) return 'a picture of no pixels';
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
      return w + ' x ' + h + ' pixels, far larger than any picture of the game';
    }
    return pngChunksFault(bytes, view);
  }

  // A sound the browser can decode starts as an MP3 (an ID3 tag or a frame
  // header), Ogg, WAV or FLAC file does; anything else (an empty file, a page
  // of text, a picture) is refused before it is played.
  function soundFault(bytes) {
    if (bytes.length === 0) return 'an empty file, not a sound';
    var text = String.fromCharCode.apply(null, bytes.subarray(0, 12));
    if (/^(OggS|fLaC)/.test(text) || (text.startsWith('RIFF') && text.substr(8, 4) === 'WAVE')) {
      return null;
    }
    var at = 0;
    if (text.startsWith('ID3') && bytes.length >= 10) {
      at = 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 |
                 (bytes[9] & 0x7F));
      if (at >= bytes.length) return 'an MP3 tag without any sound after it';
    }
    // An MPEG audio frame header: 11 sync bits, a known version and layer,
    // a bit rate and a sample rate that exist.
    if (bytes.length - at >= 4 && bytes[at] === 0xFF && (bytes[at + 1] & 0xE0) === 0xE0 &&
        (bytes[at + 1] & 0x18) !== 0x08 && (bytes[at + 1] & 0x06) !== 0 &&
        (bytes[at + 2] & 0xF0) !== 0xF0 && (bytes[at + 2] & 0x0C) !== 0x0C) {
      return null;
    }
    return 'not a sound file (MP3, Ogg, WAV or FLAC) the browser can play';
  }

  // A failed load: the file and why, in words a player understands; the
  // message box (browser_kit.cpp's ShowMessage) lists these lines under its
  // Japanese text.
  function failed(url, why, damaged) {
    if (!page.failures.length) {
      page.failures.push('File loading error: a file of the game could not be loaded.');
    }
    if (damaged) {
      why += '. The file on the server is damaged: reload the page; if it stays, tell whoever ' +
             'runs the site.';
    }
    page.failures.push(url + ': ' + why);
    console.error('chroma-canon: ' + url + ': ' + why);
    return -1;
  }

  // The bytes of a media file, fetched when the page opened (media_store.js);
  // with `head`, only its first bytes, as soon as they are in.
  function fetchBytes(url, head) {
    return ShootMedia.take(url, head);
  }

  // A picture made ready to draw: {image} or {error, damaged}. It is decoded
  // (off the main thread), its alpha looked at, and its pre-shrunk copies
  // made, each step a task of its own so that the page stays responsive.
  async function prepareImage(url) {
    var got = await fetchBytes(url);
    if (got.error) return { error: got.error };
    var fault = pngFault(got.bytes);
    if (fault) return { error: fault, damaged: true };
    var bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([got.bytes], { type: 'image/png' }),
                                       { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch (e) {
      return { error: 'not a picture the browser can read', damaged: true };
    }
    await yieldToBrowser();
    var w = bitmap.width, h = bitmap.height;
    var canvas = makeCanvas(w, h);
    var cctx = canvas.getContext('2d');
    cctx.drawImage(bitmap, 0, 0);
    if (bitmap.close) bitmap.close();
    var shrinks = w < page.width && h < page.height;
    // A picture without alpha is opaque: its pixels need not be read unless
    // shrunk copies are made of them. Others are read a band of rows a task.
    var opaque = !pngHasAlpha(got.bytes), invisible = false, pixels = null;
    if (!opaque || shrinks) {
      opaque = true;
      invisible = true;
      var band = shrinks ? h : kAlphaBandRows;
      for (var top = 0; top < h; top += band) {
        if (top > 0) await yieldToBrowser();
        pixels = cctx.getImageData(0, top, w, Math.min(band, h - top));
        var data = pixels.data;
        for (var i = 3; i < data.length; i += 4) {
          opaque = opaque && data[i] === 255;
          invisible = invisible && data[i] === 0;
          if (!opaque && !invisible) break;
        }
      }
    }
    var image = { canvas: canvas, w: w, h: h, opaque: opaque, invisible: invisible, shrunk: [] };
    // Pre-shrunk copies (halves, quarters, ...) for pictures drawn strongly
    // shrunk; full-screen pictures and strips are never.
    if (!invisible && shrinks) {
      canvas.pixels = pixels;
      var level = pixels;
      while (image.shrunk.length < kMaxShrunkCopies && Math.min(level.width, level.height) >= 16) {
        await yieldToBrowser();
        level = halve(level);
        image.shrunk.push(canvasOf(level));
      }
    }
    return { image: image };
  }

  // Pictures are made ready as soon as their bytes are in, one after another
  // while the start screen waits; the game's loads take them in its own order.
  var preparing = new Map();  // absolute address -> its preparation
  function preparation(url) {
    var key = new URL(url, document.baseURI).href;
    var ready = preparing.get(key);
    if (!ready) {
      ready = prepareImage(url);
      preparing.set(key, ready);
    }
    return { key: key, ready: ready };
  }
  var aheadChain = Promise.resolve();
  function prepareAhead(path) {
    if (!/\.png$/i.test(path)) return null;
    aheadChain = aheadChain.then(function () { return preparation(path).ready; });
    return aheadChain;
  }
  if (typeof ShootMedia === 'object') ShootMedia.onFetched(prepareAhead);

  async function loadImage(url) {
    var prepared = preparation(url);
    var got = await prepared.ready;
    preparing.delete(prepared.key);  // a second load of the file makes its own copy
    if (got.error) return failed(url, got.error, got.damaged);
    page.images.push(got.image);
    return page.images.length - 1;
  }

  function freeImage(index) {
    var image = page.images[index];
    if (!image) return;
    forgetTurned(index);
    page.images[index] = null;
  }

  // The smallest copy still at least as large as the target.
  function copyFor(image, targetW, targetH) {
    var best = image.canvas, w = image.w, h = image.h;
    for (var i = 0; i < image.shrunk.length; ++i) {
      w = (w + 1) >> 1;
      h = (h + 1) >> 1;
      if (w < targetW || h < targetH) break;
      best = image.shrunk[i];
    }
    return best;
  }

  function visibleImage(index) {
    var image = page.images[index];
    return image && !image.invisible ? image : null;
  }

  function drawImage(x, y, index) {
    var image = visibleImage(index);
    if (!image || !beginDraw(image.opaque && coversScreen(x, y, image.w, image.h),
                             isBlack(page.bright))) {
      return;
    }
    var ctx = page.ctx;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(tinted(image.canvas), x, y);
  }

  function drawStretched(x1, y1, x2, y2, index) {
    var image = visibleImage(index);
    if (!image || x1 === x2 || y1 === y2) return;
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    if (!beginDraw(image.opaque && coversScreen(x, y, w, h), isBlack(page.bright))) return;
    var ctx = page.ctx;
    var scaled = w !== image.w || h !== image.h;
    ctx.imageSmoothingEnabled = scaled;
    var source = tinted(copyFor(image, w, h));
    // A first corner right of or below the second mirrors the picture.
    if (x1 > x2 || y1 > y2) {
      ctx.setTransform(x1 > x2 ? -1 : 1, 0, 0, y1 > y2 ? -1 : 1, x1 > x2 ? x + w : x,
                       y1 > y2 ? y + h : y);
      ctx.drawImage(source, 0, 0, w, h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      ctx.drawImage(source, x, y, w, h);
    }
  }

  // Draws `source` (w x h at the given scale) turned by `radians` about the
  // pivot, the pivot landing on (px, py) of ctx.
  function drawTurned(ctx, source, px, py, pivotX, pivotY, w, h, radians, mirror, smooth) {
    ctx.imageSmoothingEnabled = smooth;
    ctx.translate(px, py);
    ctx.rotate(radians);
    ctx.translate(-pivotX, -pivotY);
    if (mirror) {
      ctx.translate(w, 0);
      ctx.scale(-1, 1);
    }
    ctx.drawImage(source, 0, 0, w, h);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  }

  function forgetTurned(index) {
    if (index < 0) { page.turned.clear(); return; }
    page.turned.forEach(function (copy, key) {
      if (copy.image === index) page.turned.delete(key);
    });
  }

  function drawRotated(x, y, cx, cy, scale, angle, index, mirror) {
    var image = visibleImage(index);
    if (!image || !beginDraw(false, isBlack(page.bright))) return;
    // The image point (cx, cy) lands on (x, y); mirroring keeps that point.
    var pivotX = (mirror ? image.w - cx : cx) * scale;
    var pivotY = cy * scale;
    var w = image.w * scale, h = image.h * scale;
    var scaled = Math.abs(w - image.w) > 0.01 || Math.abs(h - image.h) > 0.01;
    var source = copyFor(image, Math.abs(w), Math.abs(h));
    // The square around the pivot that holds the picture at any angle.
    var reach = 0;
    [0, w].forEach(function (cornerX) {
      [0, h].forEach(function (cornerY) {
        reach = Math.max(reach, Math.hypot(cornerX - pivotX, cornerY - pivotY));
      });
    });
    var side = 2 * Math.ceil(reach) + 2;
    var ctx = page.ctx;
    if (side > kMaxTurnedSide) {
      drawTurned(ctx, tinted(source), x, y, pivotX, pivotY, w, h, angle, mirror, scaled);
      return;
    }
    var turns = angle / (2 * Math.PI);
    var step = Math.round((turns - Math.floor(turns)) * kTurnSteps) % kTurnSteps;
    var key = index + '|' + image.shrunk.indexOf(source) + '|' + step + '|' +
              Math.round(w * 64) + '|' + Math.round(h * 64) + '|' + Math.round(pivotX * 64) +
              '|' + Math.round(pivotY * 64) + '|' + (mirror ? 1 : 0);
    var copy = page.turned.get(key);
    if (!copy) {
      if (page.turned.size >= kMaxTurnedCopies) page.turned.clear();
      var canvas = makeCanvas(side, side);
      drawTurned(canvas.getContext('2d'), source, side >> 1, side >> 1, pivotX, pivotY, w, h,
                 step * 2 * Math.PI / kTurnSteps, mirror, scaled);
      copy = { canvas: canvas, image: index };
      page.turned.set(key, copy);
    }
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(tinted(copy.canvas), x - (side >> 1), y - (side >> 1));
  }

  function cssColor(c) { return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')'; }

  function fillBox(x1, y1, x2, y2, r, g, b, fill) {
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    var colour = lit([r, g, b]);
    if (!beginDraw(fill && coversScreen(x, y, w, h), isBlack(colour))) return;
    var ctx = page.ctx;
    ctx.fillStyle = cssColor(colour);
    if (fill) {
      ctx.fillRect(x, y, w, h);
    } else if (w > 0 && h > 0) {
      ctx.fillRect(x, y, w, 1);
      ctx.fillRect(x, y + h - 1, w, 1);
      ctx.fillRect(x, y, 1, h);
      ctx.fillRect(x + w - 1, y, 1, h);
    }
  }

  // A filled disc with the window's geometry: solid within radius - 1/2 of
  // the centre pixel's middle, its edge antialiased out to radius + 1/2. The
  // canvas's own antialiased path does it in one call, where a coloured copy
  // of a kept mask cost a scratch canvas round trip per disc (a burst of 800
  // particles took a quarter of a second a frame without a GPU).
  function drawDisc(ctx, x, y, radius) {
    if (radius === 0) {
      ctx.fillRect(x, y, 1, 1);
      return;
    }
    ctx.beginPath();
    ctx.arc(x + 0.5, y + 0.5, radius + 0.5, 0, 2 * Math.PI);
    ctx.fill();
  }

  function drawCircle(x, y, radius, r, g, b, fill) {
    var colour = lit([r, g, b]);
    if (radius < 0 || !beginDraw(false, isBlack(colour))) return;
    var ctx = page.ctx;
    ctx.fillStyle = cssColor(colour);
    if (fill) {
      drawDisc(ctx, x, y, radius);
      return;
    }
    // Midpoint circle.
    var px = radius, py = 0, err = 1 - radius;
    while (px >= py) {
      [[px, py], [py, px], [-py, px], [-px, py], [-px, -py], [-py, -px], [py, -px], [px, -py]]
          .forEach(function (p) { ctx.fillRect(x + p[0], y + p[1], 1, 1); });
      ++py;
      if (err < 0) {
        err += 2 * py + 1;
      } else {
        --px;
        err += 2 * (py - px) + 1;
      }
    }
  }

  function setBright(r, g, b) { page.bright = [r, g, b]; }

  function finish() { flushClear(); }

  // The finished picture as a PNG data address (the tests' screenshots).
  function keepShot(present) {
    flushClear();
    page.shots[present] = page.screen.toDataURL('image/png');
    window.shootShots = page.shots;
  }

  // ---- pause ----

  var kGlyphs = null;
  function drawCaptionText(ctx, glyphs, x, y, size, text) {
    for (var i = 0; i < text.length; ++i) {
      var rows = glyphs[text[i]];
      if (!rows) continue;
      var left = x + i * 6 * size;
      for (var row = 0; row < 7; ++row) {
        for (var col = 0; col < 5; ++col) {
          if (rows[row][col] === '#') ctx.fillRect(left + col * size, y + row * size, size, size);
        }
      }
    }
  }
  function textWidth(size, text) { return text.length ? text.length * 6 * size - size : 0; }

  // The last picture, dimmed, with the caption of the keys, as in the window.
  function showPause(glyphText, lines) {
    flushClear();
    if (!kGlyphs) {
      kGlyphs = {};
      glyphText.split('\n').forEach(function (line) {
        if (line.length >= 36) kGlyphs[line[0]] = line.substr(1).match(/.{5}/g);
      });
    }
    var ctx = page.ctx;
    page.pauseCopy = page.pauseCopy || makeCanvas(page.width, page.height);
    var keep = page.pauseCopy.getContext('2d');
    keep.drawImage(page.screen, 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, page.width, page.height);
    ctx.globalAlpha = 96 / 255;
    ctx.drawImage(page.pauseCopy, 0, 0);
    ctx.globalAlpha = 1;
    var top = (page.height >> 1) - 60;
    ctx.fillStyle = 'rgba(0,0,0,' + (140 / 255) + ')';
    ctx.fillRect(0, top - 40, page.width, 200);
    ctx.fillStyle = '#fff';
    var sizes = [8, 3, 3], offsets = [0, 90, 120];
    lines.forEach(function (line, i) {
      drawCaptionText(ctx, kGlyphs, (page.width - textWidth(sizes[i], line)) >> 1,
                      top + offsets[i], sizes[i], line);
    });
    pauseSounds(true);
  }

  function hidePause(resumeSound) {
    if (page.pauseCopy) page.ctx.drawImage(page.pauseCopy, 0, 0);
    if (resumeSound) pauseSounds(false);
  }

  // ---- sound ----

  // A sound's bytes were fetched when the page opened; small ones are decoded
  // now, larger ones at their first play, and a looping one (the music)
  // streams from its file.
  async function loadSound(url) {
    // A large sound need not be all in before the game goes on: its first
    // bytes tell whether it is a sound.
    var large = ShootMedia.sizeOf(url) > kDecodeAtLoadBytes;
    var got = await fetchBytes(url, large ? kSoundHeadBytes : 0);
    if (got.error) return failed(url, got.error);
    var fault = soundFault(got.bytes);
    if (fault) return failed(url, fault, true);
    var sound = { url: url, bytes: got.head ? null : got.bytes, buffer: null, decoding: null,
                  sources: [] };
    page.sounds.push(sound);
    if (page.audio && got.bytes.length <= kDecodeAtLoadBytes) {
      var ok = await decodeSound(sound);
      if (!ok) return failed(url, 'not a sound the browser can play', true);
    }
    return page.sounds.length - 1;
  }

  function decodeSound(sound) {
    if (!sound.decoding) {
      // decodeAudioData takes its buffer away: a copy, so that a later decode
      // (after a failed one) still has the bytes.
      var bytes = sound.bytes ? Promise.resolve({ bytes: sound.bytes }) : fetchBytes(sound.url);
      sound.decoding = bytes
          .then(function (got) {
            if (got.error) throw new Error(got.error);
            return page.audio.decodeAudioData(got.bytes.slice().buffer);
          })
          .then(function (buffer) { sound.buffer = buffer; return true; })
          .catch(function (e) {
            console.error('chroma-canon: ' + sound.url + ': ' + (e && e.message));
            return false;
          });
    }
    return sound.decoding;
  }

  function startBuffer(sound) {
    var source = page.audio.createBufferSource();
    source.buffer = sound.buffer;
    source.connect(page.gain);
    sound.sources.push(source);
    source.onended = function () {
      var i = sound.sources.indexOf(source);
      if (i >= 0) sound.sources.splice(i, 1);
    };
    source.start();
  }

  // Looping sounds (the music) stream from their file through an <audio>
  // element; sounds played once are decoded (large ones at their first play)
  // and may overlap themselves.
  function playSound(index, loop) {
    var sound = page.sounds[index];
    if (!sound || !page.audio) return;
    if (loop) {
      stopMusic();
      var music = new Audio(sound.url);
      music.loop = true;
      page.music = music;
      page.musicSound = index;
      if (!page.held) music.play().catch(function () {});
      return;
    }
    if (sound.buffer) {
      startBuffer(sound);
    } else {
      decodeSound(sound).then(function (ok) { if (ok && !page.held) startBuffer(sound); });
    }
  }

  function stopMusic() {
    if (!page.music) return;
    page.music.pause();
    page.music.removeAttribute('src');
    page.music.load();
    page.music = null;
    page.musicSound = -1;
  }

  function stopSound(index) {
    var sound = page.sounds[index];
    if (!sound) return;
    if (page.musicSound === index) stopMusic();
    sound.sources.slice().forEach(function (s) { try { s.stop(); } catch (e) {} });
    sound.sources = [];
  }

  function pauseSounds(hold) {
    page.held = hold;
    if (!page.audio) return;
    if (hold) {
      page.audio.suspend();
      if (page.music) page.music.pause();
    } else {
      page.audio.resume();
      if (page.music) page.music.play().catch(function () {});
    }
  }

  // What the sound is doing, for the tests.
  function soundState() {
    return {
      context: page.audio ? page.audio.state : 'none',
      music: page.music ? page.music.src.replace(/^.*\/media\//, 'media/') : '',
      musicPlaying: !!page.music && !page.music.paused,
      decoded: page.sounds.filter(function (s) { return s.buffer; }).length,
      sounds: page.sounds.length,
    };
  }

  // ---- pacing ----

  function nextAnimationFrame() {
    return new Promise(function (resolve) { requestAnimationFrame(resolve); });
  }

  // A turn of the browser's event loop without the 4 ms of a timer.
  var channel = null, channelWaiters = [];
  function yieldToBrowser() {
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = function () { var w = channelWaiters.shift(); if (w) w(); };
    }
    return new Promise(function (resolve) {
      channelWaiters.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  // While paused: until an input event or `ms` have passed.
  function waitForEvent(ms) {
    return new Promise(function (resolve) {
      var done = false;
      function wake() {
        if (done) return;
        done = true;
        window.removeEventListener('keydown', wake, true);
        window.removeEventListener('focus', wake, true);
        document.removeEventListener('visibilitychange', wake, true);
        // After the event's own handlers have run.
        setTimeout(resolve, 0);
      }
      window.addEventListener('keydown', wake, true);
      window.addEventListener('focus', wake, true);
      document.addEventListener('visibilitychange', wake, true);
      setTimeout(wake, ms);
    });
  }

  async function fetchText(url) {
    try {
      var response = await fetch(url);
      if (!response.ok) return { error: response.status + ' ' + response.statusText };
      return { text: await response.text() };
    } catch (e) {
      return { error: e.message };
    }
  }

  return {
    init: init, showMessage: showMessage, waitForStart: waitForStart, clear: clear,
    finish: finish, loadImage: loadImage, freeImage: freeImage, drawImage: drawImage,
    drawStretched: drawStretched, drawRotated: drawRotated, fillBox: fillBox,
    drawCircle: drawCircle, setBright: setBright, keepShot: keepShot, showPause: showPause,
    hidePause: hidePause, loadSound: loadSound, playSound: playSound, stopSound: stopSound,
    nextAnimationFrame: nextAnimationFrame, yieldToBrowser: yieldToBrowser,
    waitForEvent: waitForEvent, fetchText: fetchText, failures: page.failures,
    soundState: soundState,
  };
})();
