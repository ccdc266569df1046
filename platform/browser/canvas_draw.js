// The game's screen drawn with Canvas 2D: the kit's drawing operations
// (browser_kit.cpp calls them through EM_JS), the pictures as the page keeps
// them for drawing, the screenshots the tests take and the dimmed picture of
// the pause. page.js loads the pictures and hands them over (makeImage,
// keepImage).
var ShootDraw = (function () {
  'use strict';

  var kTurnSteps = 128;        // angles a full turn of a kept turned copy
  var kMaxTurnedSide = 128;    // larger turned pictures are turned at every draw
  var kMaxTurnedCopies = 4096;
  var kMaxShrunkCopies = 6;

  var draw = {
    screen: null,      // the game's canvas
    ctx: null,
    width: 1024,
    height: 768,
    images: [],
    turned: new Map(),
    bright: [255, 255, 255],
    brightKey: 0xFFFFFF,
    frame: 0,            // frames finished
    brightFrame: 0,      // the frame in which the brightness last changed
    clearPending: false,
    screenBlack: true,
    shots: {},
    pauseCopy: null,
    pauseShown: false,  // the pause's caption is on the screen
    // What the screen's context was last set to, so that a run of draws of
    // one kind sets it once.
    fillStyle: '',
    smoothing: null,
    // Consecutive filled discs of one colour, drawn as one path.
    discPathOpen: false,
    // One scratch OffscreenCanvas makes every kept copy as an ImageBitmap,
    // which is no DOM node and whose memory close() returns at once.
    scratch: null,
  };

  // The screen canvas, black until the first frame.
  function init(screen) {
    draw.screen = screen;
    draw.width = screen.width;
    draw.height = screen.height;
    draw.ctx = screen.getContext('2d', { alpha: false });
    forgetContextState();
    setFill('#000');
    draw.ctx.fillRect(0, 0, draw.width, draw.height);
  }

  // A colour (0xRRGGBB) with the brightness applied, as the window's renderer
  // modulates it.
  function lit(r, g, b) {
    return Math.floor(r * draw.bright[0] / 255) << 16 | Math.floor(g * draw.bright[1] / 255) << 8 |
           Math.floor(b * draw.bright[2] / 255);
  }
  function whiteBright() { return draw.brightKey === 0xFFFFFF; }
  function blackBright() { return draw.brightKey === 0; }

  function forgetContextState() {
    draw.fillStyle = '';
    draw.smoothing = null;
    draw.discPathOpen = false;
  }

  function setFill(style) {
    if (draw.fillStyle === style) return;
    endDiscPath();
    draw.ctx.fillStyle = style;
    draw.fillStyle = style;
  }

  function fillStyleOf(rgb) { return '#' + (0x1000000 | rgb).toString(16).slice(1); }

  function setSmoothing(on) {
    if (draw.smoothing === on) return;
    draw.ctx.imageSmoothingEnabled = on;
    draw.smoothing = on;
  }

  function flushClear() {
    if (!draw.clearPending) return;
    draw.clearPending = false;
    var ctx = draw.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    setFill('#000');
    ctx.fillRect(0, 0, draw.width, draw.height);
  }

  function coversScreen(x, y, w, h) {
    return x <= 0 && y <= 0 && x + w >= draw.width && y + h >= draw.height;
  }

  // Before a draw: whether it can be skipped (black on a still black screen),
  // and the pending clear done unless this draw covers the whole screen.
  function beginDraw(covers, black) {
    if (black && draw.screenBlack) return false;
    endDiscPath();
    if (covers) draw.clearPending = false;
    else flushClear();
    if (!black) draw.screenBlack = false;
    return true;
  }

  function clear() {
    endDiscPath();
    draw.clearPending = true;
    draw.screenBlack = true;
  }

  function makeCanvas(w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }

  // A kept picture of w x h that `paint` draws on a fresh context: an
  // ImageBitmap where the browser has OffscreenCanvas, else a canvas. With
  // keepPixels the copy carries its pixels (for tinting).
  function makeCopy(w, h, paint, keepPixels) {
    var scratch = scratchCanvas();
    var canvas = scratch || makeCanvas(w, h);
    if (scratch) {
      canvas.width = w;
      canvas.height = h;
    }
    var cctx = canvas.getContext('2d');
    paint(cctx);
    var pixels = keepPixels ? cctx.getImageData(0, 0, w, h) : null;
    var copy = scratch ? canvas.transferToImageBitmap() : canvas;
    if (pixels) copy.pixels = pixels;
    return copy;
  }

  function scratchCanvas() {
    if (draw.scratch === null) {
      draw.scratch = typeof OffscreenCanvas === 'function' &&
                     !!OffscreenCanvas.prototype.transferToImageBitmap && new OffscreenCanvas(1, 1);
    }
    return draw.scratch;
  }

  // The pixels of a kept copy, read back once where they were not kept.
  function pixelsOf(source) {
    if (!source.pixels) {
      var w = source.width, h = source.height;
      var canvas = scratchCanvas() || makeCanvas(w, h);
      canvas.width = w;
      canvas.height = h;
      var cctx = canvas.getContext('2d');
      cctx.drawImage(source, 0, 0);
      source.pixels = cctx.getImageData(0, 0, w, h);
    }
    return source.pixels;
  }

  function dropCopy(copy) {
    if (copy.tint) dropCopy(copy.tint.copy);
    if (copy.close) copy.close();
  }

  // Per brightness level, what each colour value becomes (the window's
  // renderer: value * level / 255, rounded down).
  var modulation = new Map();
  function modulationTable(level) {
    var table = modulation.get(level);
    if (!table) {
      table = new Uint8Array(256);
      for (var v = 0; v < 256; ++v) table[v] = (v * level / 255) | 0;
      modulation.set(level, table);
    }
    return table;
  }

  // A copy with the brightness applied to its colours, as the window's
  // renderer modulates every pixel drawn: kept until the brightness changes.
  function tinted(source) {
    if (whiteBright()) return source;
    var t = source.tint;
    if (t && t.key === draw.brightKey) return t.copy;
    if (t) dropCopy(t.copy);
    var w = source.width, h = source.height;
    var from = pixelsOf(source).data;
    var out = new ImageData(w, h);
    var to = out.data;
    var r = modulationTable(draw.bright[0]), g = modulationTable(draw.bright[1]);
    var b = modulationTable(draw.bright[2]);
    for (var i = 0; i < from.length; i += 4) {
      to[i] = r[from[i]];
      to[i + 1] = g[from[i + 1]];
      to[i + 2] = b[from[i + 2]];
      to[i + 3] = from[i + 3];
    }
    source.tint = { key: draw.brightKey,
                    copy: makeCopy(w, h, function (c) { c.putImageData(out, 0, 0); }, false) };
    return source.tint.copy;
  }

  // While the brightness changes from frame to frame (a fade), an opaque
  // picture is drawn as it is and the colour multiplied into its rectangle
  // afterwards, instead of making a tinted copy of it every frame.
  function fading() { return !whiteBright() && draw.frame - draw.brightFrame < 2; }

  // While a grey fade changes the brightness every frame, a picture with
  // clear parts is drawn through the canvas's brightness filter (its colours
  // scaled, its alpha kept) instead of through a new tinted copy each frame,
  // where the browser has canvas filters. '' where it does not apply.
  function fadeFilter() {
    var b = draw.bright;
    if (!fading() || b[0] !== b[1] || b[1] !== b[2]) return '';
    if (draw.filters === undefined) draw.filters = typeof draw.ctx.filter === 'string';
    return draw.filters ? 'brightness(' + b[0] / 255 + ')' : '';
  }

  function drawFiltered(filter, paint) {
    var ctx = draw.ctx;
    ctx.filter = filter;
    paint(ctx);
    ctx.filter = 'none';
  }

  function multiplyRect(x, y, w, h) {
    var ctx = draw.ctx;
    ctx.globalCompositeOperation = 'multiply';
    setFill(fillStyleOf(draw.brightKey));
    ctx.fillRect(x, y, w, h);
    ctx.globalCompositeOperation = 'source-over';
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

  function copyOfPixels(pixels) {
    var copy = makeCopy(pixels.width, pixels.height, function (c) { c.putImageData(pixels, 0, 0); },
                        false);
    copy.pixels = pixels;
    return copy;
  }

  // A decoded picture made ready for drawing (a copy on a canvas, whether it
  // is opaque or invisible, pre-shrunk copies), not yet kept. `opaque`: the
  // picture is known to have no alpha, so its pixels need not be read unless
  // shrunk copies are made of them.
  function makeImage(bitmap, opaque) {
    var w = bitmap.width, h = bitmap.height;
    var shrinks = w < draw.width && h < draw.height;
    var canvas = makeCopy(w, h, function (c) { c.drawImage(bitmap, 0, 0); }, !opaque || shrinks);
    var invisible = false, pixels = canvas.pixels || null;
    if (pixels) {
      var data = pixels.data;
      opaque = true;
      invisible = true;
      for (var i = 3; i < data.length; i += 4) {
        opaque = opaque && data[i] === 255;
        invisible = invisible && data[i] === 0;
        if (!opaque && !invisible) break;
      }
    }
    var image = { canvas: canvas, w: w, h: h, opaque: opaque, invisible: invisible, shrunk: [] };
    // Pre-shrunk copies (halves, quarters, ...) for pictures drawn strongly
    // shrunk; full-screen pictures and strips are never.
    if (!invisible && shrinks) {
      var level = pixels;
      while (image.shrunk.length < kMaxShrunkCopies && Math.min(level.width, level.height) >= 16) {
        level = halve(level);
        image.shrunk.push(copyOfPixels(level));
      }
    }
    return image;
  }

  // Keeps a picture made by makeImage; its index is the kit's image handle.
  function keepImage(image) {
    draw.images.push(image);
    return draw.images.length - 1;
  }

  function freeImage(index) {
    var image = draw.images[index];
    if (!image) return;
    forgetTurned(index);
    dropCopy(image.canvas);
    image.shrunk.forEach(dropCopy);
    draw.images[index] = null;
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
    var image = draw.images[index];
    return image && !image.invisible ? image : null;
  }

  function drawImage(x, y, index) {
    var image = visibleImage(index);
    if (!image || !beginDraw(image.opaque && coversScreen(x, y, image.w, image.h),
                             blackBright())) {
      return;
    }
    setSmoothing(false);
    if (image.opaque && fading()) {
      draw.ctx.drawImage(image.canvas, x, y);
      multiplyRect(x, y, image.w, image.h);
      return;
    }
    var filter = fadeFilter();
    if (filter) {
      drawFiltered(filter, function (ctx) { ctx.drawImage(image.canvas, x, y); });
      return;
    }
    draw.ctx.drawImage(tinted(image.canvas), x, y);
  }

  function drawStretched(x1, y1, x2, y2, index) {
    var image = visibleImage(index);
    if (!image || x1 === x2 || y1 === y2) return;
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    if (!beginDraw(image.opaque && coversScreen(x, y, w, h), blackBright())) return;
    var ctx = draw.ctx;
    setSmoothing(w !== image.w || h !== image.h);
    var multiply = image.opaque && fading();
    var filter = multiply ? '' : fadeFilter();
    var source = multiply || filter ? copyFor(image, w, h) : tinted(copyFor(image, w, h));
    if (filter) ctx.filter = filter;
    // A first corner right of or below the second mirrors the picture.
    if (x1 > x2 || y1 > y2) {
      ctx.setTransform(x1 > x2 ? -1 : 1, 0, 0, y1 > y2 ? -1 : 1, x1 > x2 ? x + w : x,
                       y1 > y2 ? y + h : y);
      ctx.drawImage(source, 0, 0, w, h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      ctx.drawImage(source, x, y, w, h);
    }
    if (filter) ctx.filter = 'none';
    if (multiply) multiplyRect(x, y, w, h);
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
    draw.turned.forEach(function (copy, key) {
      if (index >= 0 && copy.image !== index) return;
      dropCopy(copy.picture);
      draw.turned.delete(key);
    });
  }

  function drawRotated(x, y, cx, cy, scale, angle, index, mirror) {
    var image = visibleImage(index);
    if (!image || !beginDraw(false, blackBright())) return;
    // The image point (cx, cy) lands on (x, y); mirroring keeps that point.
    var pivotX = (mirror ? image.w - cx : cx) * scale;
    var pivotY = cy * scale;
    var w = image.w * scale, h = image.h * scale;
    var scaled = Math.abs(w - image.w) > 0.01 || Math.abs(h - image.h) > 0.01;
    var source = copyFor(image, Math.abs(w), Math.abs(h));
    // The square around the pivot that holds the picture at any angle.
    var reachX = Math.max(Math.abs(pivotX), Math.abs(w - pivotX));
    var reachY = Math.max(Math.abs(pivotY), Math.abs(h - pivotY));
    var side = 2 * Math.ceil(Math.hypot(reachX, reachY)) + 2;
    var ctx = draw.ctx;
    // Large pictures, and any while a fade makes each frame's copies new, are
    // turned as they are drawn.
    if (side > kMaxTurnedSide || fading()) {
      var filter = fadeFilter();
      drawFiltered(filter || 'none', function (c) {
        drawTurned(c, filter ? source : tinted(source), x, y, pivotX, pivotY, w, h, angle, mirror,
                   scaled);
      });
      draw.smoothing = scaled;
      return;
    }
    var turns = angle / (2 * Math.PI);
    var step = Math.round((turns - Math.floor(turns)) * kTurnSteps) % kTurnSteps;
    var key = index + '|' + image.shrunk.indexOf(source) + '|' + step + '|' +
              Math.round(w * 64) + '|' + Math.round(h * 64) + '|' + Math.round(pivotX * 64) +
              '|' + Math.round(pivotY * 64) + '|' + (mirror ? 1 : 0) + '|' + draw.brightKey;
    var copy = draw.turned.get(key);
    if (!copy) {
      if (draw.turned.size >= kMaxTurnedCopies) forgetTurned(-1);
      // Turned from the tinted picture, so that a kept copy is drawn as it is.
      var from = tinted(source);
      var picture = makeCopy(side, side, function (c) {
        drawTurned(c, from, side >> 1, side >> 1, pivotX, pivotY, w, h,
                   step * 2 * Math.PI / kTurnSteps, mirror, scaled);
      }, false);
      copy = { picture: picture, image: index };
      draw.turned.set(key, copy);
    }
    setSmoothing(false);
    ctx.drawImage(copy.picture, x - (side >> 1), y - (side >> 1));
  }

  function fillBox(x1, y1, x2, y2, r, g, b, fill) {
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    var colour = lit(r, g, b);
    if (!beginDraw(fill && coversScreen(x, y, w, h), colour === 0)) return;
    var ctx = draw.ctx;
    setFill(fillStyleOf(colour));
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
  // canvas's own antialiased path does it, where a coloured copy of a kept
  // mask cost a scratch canvas round trip per disc (a burst of 800 particles
  // took a quarter of a second a frame without a GPU). Consecutive discs of
  // one colour (sparks, the ship's burst) share one path, filled when a draw
  // of another kind or colour comes or the frame ends.
  function drawDisc(ctx, x, y, radius) {
    if (radius === 0) {
      endDiscPath();
      ctx.fillRect(x, y, 1, 1);
      return;
    }
    if (!draw.discPathOpen) {
      ctx.beginPath();
      draw.discPathOpen = true;
    }
    ctx.moveTo(x + radius + 1, y + 0.5);
    ctx.arc(x + 0.5, y + 0.5, radius + 0.5, 0, 2 * Math.PI);
  }

  function endDiscPath() {
    if (!draw.discPathOpen) return;
    draw.discPathOpen = false;
    draw.ctx.fill();
  }

  function drawCircle(x, y, radius, r, g, b, fill) {
    var colour = lit(r, g, b);
    if (radius < 0) return;
    var style = fillStyleOf(colour);
    // Another disc of the path's colour goes on the path.
    if (fill && draw.discPathOpen && draw.fillStyle === style) {
      drawDisc(draw.ctx, x, y, radius);
      return;
    }
    if (!beginDraw(false, colour === 0)) return;
    var ctx = draw.ctx;
    setFill(style);
    if (fill) {
      drawDisc(ctx, x, y, radius);
      return;
    }
    // Midpoint circle.
    var px = radius, py = 0, err = 1 - radius;
    while (px >= py) {
      ctx.fillRect(x + px, y + py, 1, 1);
      ctx.fillRect(x + py, y + px, 1, 1);
      ctx.fillRect(x - py, y + px, 1, 1);
      ctx.fillRect(x - px, y + py, 1, 1);
      ctx.fillRect(x - px, y - py, 1, 1);
      ctx.fillRect(x - py, y - px, 1, 1);
      ctx.fillRect(x + py, y - px, 1, 1);
      ctx.fillRect(x + px, y - py, 1, 1);
      ++py;
      if (err < 0) {
        err += 2 * py + 1;
      } else {
        --px;
        err += 2 * (py - px) + 1;
      }
    }
  }

  function setBright(r, g, b) {
    var key = r << 16 | g << 8 | b;
    if (key === draw.brightKey) return;
    draw.bright = [r, g, b];
    draw.brightKey = key;
    draw.brightFrame = draw.frame;
  }

  // The frame's drawing is done. With `rasterise` the canvas turns what it
  // recorded into pixels now (which a browser otherwise does when it shows
  // the picture), so that an unpaced run's frame times count the drawing.
  function finish(rasterise) {
    flushClear();
    endDiscPath();
    draw.frame += 1;
    if (rasterise) draw.ctx.getImageData(0, 0, 1, 1);
  }

  // The finished picture as a PNG data address (the tests' screenshots).
  function keepShot(present) {
    flushClear();
    endDiscPath();
    draw.shots[present] = draw.screen.toDataURL('image/png');
    window.shootShots = draw.shots;
  }

  // ---- the pause's picture ----

  var kGlyphs = null;
  // The dark band behind the caption (PauseMenu::kBandTop and kBandHeight).
  var kPauseBandTop = 110, kPauseBandHeight = 480;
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

  // The last picture, dimmed, with the pause menu's caption, as in the
  // window: lines of [text, size, top]. Shown again while paused (a volume
  // changed), it keeps the picture it took first.
  function showPause(glyphText, lines) {
    flushClear();
    endDiscPath();
    forgetContextState();
    kGlyphs = kGlyphs || {};
    glyphText.split('\n').forEach(function (line) {
      if (line.length >= 36) kGlyphs[line[0]] = line.substr(1).match(/.{5}/g);
    });
    var ctx = draw.ctx;
    if (!draw.pauseShown) {
      draw.pauseCopy = draw.pauseCopy || makeCanvas(draw.width, draw.height);
      draw.pauseCopy.getContext('2d').drawImage(draw.screen, 0, 0);
      draw.pauseShown = true;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, draw.width, draw.height);
    ctx.globalAlpha = 96 / 255;
    ctx.drawImage(draw.pauseCopy, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgba(0,0,0,' + (140 / 255) + ')';
    ctx.fillRect(0, kPauseBandTop, draw.width, kPauseBandHeight);
    ctx.fillStyle = '#fff';
    lines.forEach(function (line) {
      var text = line[0], size = line[1], top = line[2];
      // Halved toward zero, as the window does.
      drawCaptionText(ctx, kGlyphs, Math.trunc((draw.width - textWidth(size, text)) / 2), top,
                      size, text);
    });
  }

  // The picture as it was before the pause.
  function hidePause() {
    if (draw.pauseCopy) draw.ctx.drawImage(draw.pauseCopy, 0, 0);
    draw.pauseShown = false;
    forgetContextState();
  }

  return {
    init: init, makeImage: makeImage, keepImage: keepImage, freeImage: freeImage, clear: clear,
    finish: finish,
    drawImage: drawImage, drawStretched: drawStretched, drawRotated: drawRotated,
    fillBox: fillBox, drawCircle: drawCircle, setBright: setBright, keepShot: keepShot,
    showPause: showPause, hidePause: hidePause,
  };
})();
