// The game's screen drawn with Canvas 2D: the kit's drawing operations
// (browser_kit.cpp calls them through EM_JS), the pictures as the page keeps
// them for drawing, the screenshots the tests take and the dimmed picture of
// the pause. page.js loads the pictures and hands them over with addImage.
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
    clearPending: false,
    screenBlack: true,
    shots: {},
    pauseCopy: null,
  };

  // The screen canvas, black until the first frame.
  function init(screen) {
    draw.screen = screen;
    draw.width = screen.width;
    draw.height = screen.height;
    draw.ctx = screen.getContext('2d', { alpha: false });
    draw.ctx.fillStyle = '#000';
    draw.ctx.fillRect(0, 0, draw.width, draw.height);
  }

  function lit(c) {
    return [Math.floor(c[0] * draw.bright[0] / 255), Math.floor(c[1] * draw.bright[1] / 255),
            Math.floor(c[2] * draw.bright[2] / 255)];
  }
  function isBlack(c) { return c[0] === 0 && c[1] === 0 && c[2] === 0; }
  function whiteBright() {
    return draw.bright[0] === 255 && draw.bright[1] === 255 && draw.bright[2] === 255;
  }

  function flushClear() {
    if (!draw.clearPending) return;
    draw.clearPending = false;
    var ctx = draw.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, draw.width, draw.height);
  }

  function coversScreen(x, y, w, h) {
    return x <= 0 && y <= 0 && x + w >= draw.width && y + h >= draw.height;
  }

  // Before a draw: whether it can be skipped (black on a still black screen),
  // and the pending clear done unless this draw covers the whole screen.
  function beginDraw(covers, black) {
    if (black && draw.screenBlack) return false;
    if (covers) draw.clearPending = false;
    else flushClear();
    if (!black) draw.screenBlack = false;
    return true;
  }

  function clear() {
    draw.clearPending = true;
    draw.screenBlack = true;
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
    var b = draw.bright;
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

  // A decoded picture made ready for drawing (a copy on a canvas, whether it
  // is opaque or invisible, pre-shrunk copies), not yet kept. `opaque`: the
  // picture is known to have no alpha, so its pixels need not be read unless
  // shrunk copies are made of them.
  function makeImage(bitmap, opaque) {
    var w = bitmap.width, h = bitmap.height;
    var canvas = makeCanvas(w, h);
    var cctx = canvas.getContext('2d');
    cctx.drawImage(bitmap, 0, 0);
    var shrinks = w < draw.width && h < draw.height;
    var invisible = false, pixels = null;
    if (!opaque || shrinks) {
      pixels = cctx.getImageData(0, 0, w, h);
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
      canvas.pixels = pixels;
      var level = pixels;
      while (image.shrunk.length < kMaxShrunkCopies && Math.min(level.width, level.height) >= 16) {
        level = halve(level);
        image.shrunk.push(canvasOf(level));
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
                             isBlack(draw.bright))) {
      return;
    }
    var ctx = draw.ctx;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(tinted(image.canvas), x, y);
  }

  function drawStretched(x1, y1, x2, y2, index) {
    var image = visibleImage(index);
    if (!image || x1 === x2 || y1 === y2) return;
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    if (!beginDraw(image.opaque && coversScreen(x, y, w, h), isBlack(draw.bright))) return;
    var ctx = draw.ctx;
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
    if (index < 0) { draw.turned.clear(); return; }
    draw.turned.forEach(function (copy, key) {
      if (copy.image === index) draw.turned.delete(key);
    });
  }

  function drawRotated(x, y, cx, cy, scale, angle, index, mirror) {
    var image = visibleImage(index);
    if (!image || !beginDraw(false, isBlack(draw.bright))) return;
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
    var ctx = draw.ctx;
    if (side > kMaxTurnedSide) {
      drawTurned(ctx, tinted(source), x, y, pivotX, pivotY, w, h, angle, mirror, scaled);
      return;
    }
    var turns = angle / (2 * Math.PI);
    var step = Math.round((turns - Math.floor(turns)) * kTurnSteps) % kTurnSteps;
    var key = index + '|' + image.shrunk.indexOf(source) + '|' + step + '|' +
              Math.round(w * 64) + '|' + Math.round(h * 64) + '|' + Math.round(pivotX * 64) +
              '|' + Math.round(pivotY * 64) + '|' + (mirror ? 1 : 0);
    var copy = draw.turned.get(key);
    if (!copy) {
      if (draw.turned.size >= kMaxTurnedCopies) draw.turned.clear();
      var canvas = makeCanvas(side, side);
      drawTurned(canvas.getContext('2d'), source, side >> 1, side >> 1, pivotX, pivotY, w, h,
                 step * 2 * Math.PI / kTurnSteps, mirror, scaled);
      copy = { canvas: canvas, image: index };
      draw.turned.set(key, copy);
    }
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(tinted(copy.canvas), x - (side >> 1), y - (side >> 1));
  }

  function cssColor(c) { return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')'; }

  function fillBox(x1, y1, x2, y2, r, g, b, fill) {
    var x = Math.min(x1, x2), y = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    var colour = lit([r, g, b]);
    if (!beginDraw(fill && coversScreen(x, y, w, h), isBlack(colour))) return;
    var ctx = draw.ctx;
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
    var ctx = draw.ctx;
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

  function setBright(r, g, b) { draw.bright = [r, g, b]; }

  function finish() { flushClear(); }

  // The finished picture as a PNG data address (the tests' screenshots).
  function keepShot(present) {
    flushClear();
    draw.shots[present] = draw.screen.toDataURL('image/png');
    window.shootShots = draw.shots;
  }

  // ---- the pause's picture ----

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
    var ctx = draw.ctx;
    draw.pauseCopy = draw.pauseCopy || makeCanvas(draw.width, draw.height);
    var keep = draw.pauseCopy.getContext('2d');
    keep.drawImage(draw.screen, 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, draw.width, draw.height);
    ctx.globalAlpha = 96 / 255;
    ctx.drawImage(draw.pauseCopy, 0, 0);
    ctx.globalAlpha = 1;
    var top = (draw.height >> 1) - 60;
    ctx.fillStyle = 'rgba(0,0,0,' + (140 / 255) + ')';
    ctx.fillRect(0, top - 40, draw.width, 200);
    ctx.fillStyle = '#fff';
    var sizes = [8, 3, 3], offsets = [0, 90, 120];
    lines.forEach(function (line, i) {
      drawCaptionText(ctx, kGlyphs, (draw.width - textWidth(sizes[i], line)) >> 1,
                      top + offsets[i], sizes[i], line);
    });
  }

  // The picture as it was before the pause.
  function hidePause() {
    if (draw.pauseCopy) draw.ctx.drawImage(draw.pauseCopy, 0, 0);
  }

  return {
    init: init, makeImage: makeImage, keepImage: keepImage, freeImage: freeImage, clear: clear,
    finish: finish,
    drawImage: drawImage, drawStretched: drawStretched, drawRotated: drawRotated,
    fillBox: fillBox, drawCircle: drawCircle, setBright: setBright, keepShot: keepShot,
    showPause: showPause, hidePause: hidePause,
  };
})();
