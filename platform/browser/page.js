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
  var kSoundHeadBytes = 4096;  // enough of a larger one to know it is a sound

  var page = {
    screen: null,      // the game's 1024 x 768 canvas, shown scaled in the page
    width: 1024,
    height: 768,
    audio: null,       // the AudioContext, once the player has started the game
    gain: null,
    sounds: [],
    music: null,       // the playing <audio> element
    musicLevel: 1,     // 0 to 1: the music's volume, and the effects' (the gain)
    effectsLevel: 1,
    musicSound: -1,
    failures: [],
  };

  function el(id) { return document.getElementById(id); }

  // ---- messages on the page ----

  // The loader (media_store.js) runs before the game and owns the message box.
  function showMessage(title, lines) { ShootMedia.say(title, lines); }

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
    page.gain.gain.value = page.effectsLevel;
    page.gain.connect(page.audio.destination);
    if (page.audio.state === 'suspended') page.audio.resume();
  }

  // ---- pictures ----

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

  // A picture decoded, ready for ShootDraw: {bitmap, opaque} or {error,
  // damaged}. Decoding runs off the main thread, so it is done ahead; the
  // drawing's own copies (main-thread work) are made when the game loads it.
  async function prepareImage(url) {
    var got = await fetchBytes(url);
    if (got.error) return { error: got.error };
    var fault = pngFault(got.bytes);
    if (fault) return { error: fault, damaged: true };
    try {
      var bitmap = await createImageBitmap(new Blob([got.bytes], { type: 'image/png' }),
                                           { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      return { bitmap: bitmap, opaque: !pngHasAlpha(got.bytes) };
    } catch (e) {
      return { error: 'not a picture the browser can read', damaged: true };
    }
  }

  // Pictures are decoded as soon as their bytes are in, one after another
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
    var image = ShootDraw.makeImage(got.bitmap, got.opaque);
    if (got.bitmap.close) got.bitmap.close();
    return ShootDraw.keepImage(image);
  }

  // ---- pause ----

  // The last picture, dimmed, with the pause menu's caption, as in the
  // window; its lines come as "SIZE TOP TEXT" lines.
  function showPause(glyphText, lineText) {
    var lines = lineText.split('\n').filter(Boolean).map(function (line) {
      var m = /^(\d+) (\d+) (.*)$/.exec(line);
      return [m[3], +m[1], +m[2]];
    });
    ShootDraw.showPause(glyphText, lines);
    pauseSounds(true);
  }

  function hidePause(resumeSound) {
    ShootDraw.hidePause();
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
      music.volume = page.musicLevel;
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

  // The music's and the effects' volumes, 0 to 1, from now on.
  function setLevels(music, effects) {
    page.musicLevel = music;
    page.effectsLevel = effects;
    if (page.gain) page.gain.gain.value = effects;
    if (page.music) page.music.volume = music;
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
      musicVolume: page.music ? page.music.volume : page.musicLevel,
      effectsGain: page.gain ? page.gain.gain.value : page.effectsLevel,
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
    playSound: playSound, stopSound: stopSound, setLevels: setLevels,
    nextAnimationFrame: nextAnimationFrame, yieldToBrowser: yieldToBrowser,
    waitForEvent: waitForEvent, fetchText: fetchText, failures: page.failures,
    soundState: soundState, end: end,
  };
})();
