// The browser's side of the game's kit: the screen in the page, pictures and
// sounds fetched from media/, the start screen, the pause and the messages on
// the page (the drawing itself is canvas_draw.js). The C++ side
// (browser_kit.cpp) calls these through EM_JS; everything the game decides
// stays in C++.
var ShootPage = (function () {
  'use strict';

  // As in the window: pictures larger than this are refused before decoding.
  var kMaxPictureSide = 4096;
  var kMaxPicturePixels = 4194304;
  // Sounds up to this size are decoded when loaded, larger ones at first play.
  var kDecodeAtLoadBytes = 64 * 1024;

  var page = {
    screen: null,      // the game's 1024 x 768 canvas, shown scaled in the page
    width: 1024,
    height: 768,
    audio: null,       // the AudioContext, once the player has started the game
    gain: null,
    sounds: [],
    music: null,       // the playing <audio> element
    musicSound: -1,
    failures: [],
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
  // The window is measured without the canvas (fixed, out of the layout): a
  // phone would otherwise widen its layout to the canvas's 1024 pixels.
  function fitScreen() {
    var ratio = window.devicePixelRatio || 1;
    var root = document.documentElement;
    var devW = Math.floor(root.clientWidth * ratio);
    var devH = Math.floor(root.clientHeight * ratio);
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
    ShootDraw.init(page.screen);
    fitScreen();
    window.addEventListener('resize', fitScreen);
    window.addEventListener('orientationchange', fitScreen);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fitScreen);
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
      // A touch starts at its end: mobile browsers let sound start only there.
      function go(event) {
        if (event.type === 'keydown' && (event.code === 'F11' || event.code === 'F12')) return;
        if ((event.type === 'pointerdown') !== (event.pointerType === 'mouse')) return;
        event.preventDefault();
        window.removeEventListener('keydown', go, true);
        window.removeEventListener('pointerdown', go, true);
        window.removeEventListener('pointerup', go, true);
        if (start) start.hidden = true;
        window.shootStartTimes.pressed = performance.now();
        if (!mute) startAudio();
        el('screen').focus();
        resolve();
      }
      window.addEventListener('keydown', go, true);
      window.addEventListener('pointerdown', go, true);
      window.addEventListener('pointerup', go, true);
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

  // ---- pictures ----

  function pngFault(bytes) {
    var sig = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A];
    if (bytes.length < 24) return 'too short for a PNG picture';
    for (var i = 0; i < 8; ++i) if (bytes[i] !== sig[i]) return 'not a PNG picture';
    if (String.fromCharCode(bytes[12], bytes[13], bytes[14], bytes[15]) !== 'IHDR') {
      return 'not a PNG picture';
    }
    var view = new DataView(bytes.buffer, bytes.byteOffset, 24);
    var w = view.getUint32(16), h = view.getUint32(20);
    if (w === 0 || h === 0) return 'a picture of no pixels';
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
      return w + ' x ' + h + ' pixels, far larger than any picture of the game';
    }
    return null;
  }

  function failed(url, why) {
    page.failures.push(url + ': ' + why);
    console.error('chroma-canon: ' + url + ': ' + why);
    return -1;
  }

  async function fetchBytes(url) {
    var response;
    try {
      response = await fetch(url);
    } catch (e) {
      return { error: 'cannot be fetched (' + e.message + ')' };
    }
    if (!response.ok) return { error: 'cannot be loaded (' + response.status + ' ' + response.statusText + ')' };
    return { bytes: new Uint8Array(await response.arrayBuffer()) };
  }

  async function loadImage(url) {
    var got = await fetchBytes(url);
    if (got.error) return failed(url, got.error);
    var fault = pngFault(got.bytes);
    if (fault) return failed(url, fault);
    var bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([got.bytes], { type: 'image/png' }),
                                       { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch (e) {
      return failed(url, 'not a picture the browser can read');
    }
    var index = ShootDraw.addImage(bitmap);
    if (bitmap.close) bitmap.close();
    return index;
  }

  // ---- pause ----

  // The last picture, dimmed, with the caption of the keys, as in the window.
  function showPause(glyphText, lines) {
    ShootDraw.showPause(glyphText, lines);
    pauseSounds(true);
  }

  function hidePause(resumeSound) {
    ShootDraw.hidePause();
    if (resumeSound) pauseSounds(false);
  }

  // ---- sound ----

  async function loadSound(url) {
    var response;
    try {
      response = await fetch(url, { method: 'HEAD' });
    } catch (e) {
      return failed(url, 'cannot be fetched (' + e.message + ')');
    }
    if (!response.ok) {
      return failed(url, 'cannot be loaded (' + response.status + ' ' + response.statusText + ')');
    }
    var size = Number(response.headers.get('Content-Length') || 0);
    var sound = { url: url, buffer: null, decoding: null, sources: [] };
    page.sounds.push(sound);
    if (page.audio && size > 0 && size <= kDecodeAtLoadBytes) {
      var ok = await decodeSound(sound);
      if (!ok) return failed(url, 'not a sound the browser can play');
    }
    return page.sounds.length - 1;
  }

  function decodeSound(sound) {
    if (!sound.decoding) {
      sound.decoding = fetch(sound.url)
          .then(function (r) {
            if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
            return r.arrayBuffer();
          })
          .then(function (data) { return page.audio.decodeAudioData(data); })
          .then(function (buffer) { sound.buffer = buffer; return true; })
          .catch(function (e) {
            console.error('chroma-canon: ' + sound.url + ': ' + e.message);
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
      if (!soundsHeld()) music.play().catch(function () {});
      return;
    }
    if (sound.buffer) {
      startBuffer(sound);
    } else {
      decodeSound(sound).then(function (ok) { if (ok && !soundsHeld()) startBuffer(sound); });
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

  // Sounds hold while the game is paused, while the tab is hidden (the game
  // itself then waits for an animation frame that a hidden tab never gets, so
  // it cannot hold them), and for good once the game has ended.
  function soundsHeld() { return page.held || page.ended || document.hidden; }

  function applySoundHold() {
    if (!page.audio || page.audio.state === 'closed') return;
    if (soundsHeld()) {
      page.audio.suspend();
      if (page.music) page.music.pause();
    } else {
      page.audio.resume();
      if (page.music) page.music.play().catch(function () {});
    }
  }
  document.addEventListener('visibilitychange', applySoundHold);

  function pauseSounds(hold) {
    page.held = hold;
    applySoundHold();
  }

  function stopAllSounds() {
    stopMusic();
    page.sounds.forEach(function (sound, index) { stopSound(index); });
  }

  // What the sound is doing, for the tests.
  function soundState() {
    return {
      context: page.audio ? page.audio.state : 'none',
      playing: page.sounds.reduce(function (n, s) { return n + s.sources.length; }, 0),
      music: page.music ? page.music.src.replace(/^.*\/media\//, 'media/') : '',
      musicPlaying: !!page.music && !page.music.paused,
      decoded: page.sounds.filter(function (s) { return s.buffer; }).length,
      sounds: page.sounds.length,
    };
  }

  // ---- the end of the game ----

  // END on the title or Q while paused: the last picture stays, every sound
  // stops, and the page says how to play again (a new game is a new page).
  function end() {
    page.ended = true;
    stopAllSounds();
    if (page.audio && page.audio.state !== 'closed') page.audio.close().catch(function () {});
    var box = el('ended');
    if (!box) {
      box = document.createElement('div');
      box.id = 'ended';
      box.className = 'panel';
      box.setAttribute('role', 'status');
      box.tabIndex = 0;
      document.body.appendChild(box);
    }
    box.textContent = '';
    var title = document.createElement('strong');
    title.textContent = 'The game has ended';
    box.appendChild(title);
    box.appendChild(document.createElement('br'));
    box.appendChild(document.createTextNode('Click, tap or press Enter to play again.'));
    box.hidden = false;
    box.style.cursor = 'pointer';
    box.focus();
    function again(event) {
      if (event.type === 'keydown' && (event.repeat || event.code !== 'Enter' &&
                                       event.code !== 'Space' && event.code !== 'NumpadEnter')) {
        return;
      }
      event.preventDefault();
      window.location.reload();
    }
    box.addEventListener('click', again);
    window.addEventListener('keydown', again);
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
    init: init, showMessage: showMessage, waitForStart: waitForStart, loadImage: loadImage,
    showPause: showPause, hidePause: hidePause, loadSound: loadSound,
    playSound: playSound, stopSound: stopSound,
    nextAnimationFrame: nextAnimationFrame, yieldToBrowser: yieldToBrowser,
    waitForEvent: waitForEvent, fetchText: fetchText, failures: page.failures,
    soundState: soundState, end: end,
  };
})();
