// The page's touch controls for phones and tablets: a drag area that steers
// the ship, buttons for fire, bomb and slow movement, the title's and the
// stories' buttons, pause, resume and quit. They hold the same logical keys
// as the keyboard (browser_kit.cpp takes them once a frame), so a recording
// or a trace does not show how a key was given. Shown once the page is
// touched, hidden again when a key or a pad is used. Also: the request to
// turn a phone held upright, and full screen in landscape at the first touch.
var ShootTouch = (function () {
  'use strict';

  // A drag moves the ship as far as the finger moved over the picture. The
  // game moves it a whole step a frame (5 pixels, 2 when slow), so a drag is
  // paid out in steps; a flick faster than the ship is cut to this much lag.
  var kFastStep = 5;
  var kSlowStep = 2;
  var kMaxLag = 60;            // game pixels still to go, each way
  var kRoomForBarControls = 128;  // CSS pixels a bar needs to hold the buttons

  var kStyle = [
    'html, body { touch-action: none; -webkit-user-select: none; user-select: none;',
    '  -webkit-touch-callout: none; -webkit-tap-highlight-color: transparent;',
    '  overscroll-behavior: none; }',
    '#touch { position: fixed; inset: 0; pointer-events: none; z-index: 2; display: none;',
    '  font: 700 13px/1 system-ui, sans-serif; letter-spacing: 0.06em; color: #fff;',
    '  --safe-l: env(safe-area-inset-left, 0px); --safe-r: env(safe-area-inset-right, 0px);',
    '  --safe-t: env(safe-area-inset-top, 0px); --safe-b: env(safe-area-inset-bottom, 0px);',
    '  --fire: clamp(56px, 20vmin, 104px); --btn: clamp(44px, 14vmin, 76px); }',
    'html.touch-play #touch { display: block; }',
    'html.touch-play #touch.ended { display: none; }',
    '#touch button { pointer-events: auto; touch-action: none; position: absolute;',
    '  box-sizing: border-box; margin: 0; padding: 0; border-radius: 50%; color: #fff;',
    '  font: inherit; letter-spacing: inherit; border: 2px solid rgba(255,255,255,0.55);',
    '  background: radial-gradient(circle at 50% 35%, var(--hi), var(--lo));',
    '  box-shadow: 0 0 0 3px rgba(0,0,0,0.35), 0 0 14px var(--glow);',
    '  text-shadow: 0 1px 2px #000; display: none; }',
    '#touch button.down, #touch button.on { border-color: #fff; filter: brightness(1.5);',
    '  box-shadow: 0 0 0 3px rgba(0,0,0,0.35), 0 0 22px 4px var(--glow); }',
    '#touch .key { width: var(--btn); height: var(--btn); }',
    '#touch .big { width: var(--fire); height: var(--fire); font-size: 15px; }',
    '#touch .pink { --hi: #f5a; --lo: #a0246a; --glow: rgba(255,80,180,0.7); }',
    '#touch .amber { --hi: #fc6; --lo: #b25f00; --glow: rgba(255,170,40,0.7); }',
    '#touch .cyan { --hi: #7ef; --lo: #1a6c8c; --glow: rgba(80,220,255,0.7); }',
    '#touch .grey { --hi: #777; --lo: #2a2a2a; --glow: rgba(255,255,255,0.25); }',
    '#touch-cluster { position: absolute; bottom: 0; }',
    '#touch[data-scene="3"] .play, #touch[data-scene="2"] .title,',
    '#touch[data-scene="1"] .story, #touch[data-scene="1"] .opening,',
    '#touch[data-scene="6"] .story { display: block; }',
    '#touch.paused #touch-cluster button, #touch.paused #touch-pause { display: none; }',
    '#touch.paused #touch-resume, #touch.paused #touch-quit,',
    '#touch.paused #touch-flashes { display: block; }',
    '#touch #touch-pause { display: block; width: 44px; height: 44px; font-size: 15px;',
    '  left: calc(var(--safe-l) + 10px); top: calc(var(--safe-t) + 10px); }',
    '#touch.over button { opacity: 0.55; }',
    '#touch.over button.down, #touch.over button.on { opacity: 0.85; }',
    '#touch-flashes { width: 268px !important; height: 44px !important;',
    '  border-radius: 22px !important; font-size: 13px !important; }',
    '#touch-resume, #touch-quit { width: 128px !important; height: 52px !important;',
    '  border-radius: 26px !important; font-size: 15px !important; }',
    '#touch-steer { position: absolute; left: 0; bottom: 0; pointer-events: auto;',
    '  touch-action: none; }',
    '#touch.paused #touch-steer, #touch[data-scene="0"] #touch-steer { display: none; }',
    '#touch-hint { position: absolute; width: 88px; height: 88px; border-radius: 50%;',
    '  border: 2px dashed rgba(255,255,255,0.35); box-sizing: border-box;',
    '  display: flex; align-items: center; justify-content: center; text-align: center;',
    '  color: rgba(255,255,255,0.6); font-size: 11px; line-height: 1.3; pointer-events: none; }',
    '#touch.over #touch-hint { opacity: 0.5; }',
    '#touch.steered #touch-hint { display: none; }',
    '#touch-hint span { position: absolute; top: 100%; margin-top: 10px; white-space: nowrap; }',
    '#touch-hint b { width: 22px; height: 22px; border-radius: 50%;',
    '  background: rgba(120,220,255,0.45); box-shadow: 0 0 10px rgba(80,220,255,0.6); }',
    // The page's full-screen button, as a round button beside the others.
    'html.touch-play #fullscreen { width: 44px; height: 44px; padding: 0; font-size: 0;',
    '  border-radius: 50%; border: 2px solid rgba(255,255,255,0.55); opacity: 1;',
    '  right: calc(env(safe-area-inset-right, 0px) + 10px); top: calc(env(safe-area-inset-top, 0px) + 10px);',
    '  background: #2a2a2a url("data:image/svg+xml,%3Csvg xmlns=\'http://www.w3.org/2000/svg\' ' +
        'viewBox=\'0 0 20 20\' fill=\'none\' stroke=\'white\' stroke-width=\'2.2\'%3E' +
        '%3Cpath d=\'M2 7V2h5M13 2h5v5M18 13v5h-5M7 18H2v-5\'/%3E%3C/svg%3E") center / 20px no-repeat;',
    '  box-shadow: 0 0 0 3px rgba(0,0,0,0.35); }',
    'html.touch-play.touch-over #fullscreen { opacity: 0.55; }',
    '#touch-hint i { position: absolute; width: 0; height: 0; border: 7px solid transparent; }',
    '#touch-hint .up { top: 8px; border-bottom-color: rgba(255,255,255,0.6); }',
    '#touch-hint .down { bottom: 8px; border-top-color: rgba(255,255,255,0.6); }',
    '#touch-hint .left { left: 8px; border-right-color: rgba(255,255,255,0.6); }',
    '#touch-hint .right { right: 8px; border-left-color: rgba(255,255,255,0.6); }',
    '#touch-ring, #touch-knob { position: absolute; border-radius: 50%; pointer-events: none;',
    '  display: none; transform: translate(-50%, -50%); }',
    '#touch-ring { width: 88px; height: 88px; border: 2px solid rgba(255,255,255,0.45);',
    '  background: rgba(120,220,255,0.08); }',
    '#touch-knob { width: 40px; height: 40px; background: rgba(120,220,255,0.55);',
    '  box-shadow: 0 0 14px rgba(80,220,255,0.8); }',
    '#touch.steering #touch-ring, #touch.steering #touch-knob { display: block; }',
    '#touch.steering #touch-hint { display: none; }',
    '#touch-turn { position: fixed; inset: 0; z-index: 3; display: none; background: #000;',
    '  color: #eee; font: 18px/1.5 system-ui, sans-serif; text-align: center;',
    '  flex-direction: column; align-items: center; justify-content: center; gap: 1em; }',
    'html.touch-upright #touch-turn { display: flex; }',
    '#touch-turn .phone { width: 56px; height: 96px; border: 4px solid #eee; border-radius: 10px;',
    '  box-sizing: border-box; animation: touch-turn 2.4s ease-in-out infinite; }',
    '@keyframes touch-turn { 0%, 25% { transform: rotate(0); }',
    '  60%, 100% { transform: rotate(-90deg); } }',
  ].join('\n');

  var touch = {
    bits: null,        // logical keys' bits, from the kit
    layer: null,
    steer: null,
    held: 0,           // keys held by fingers on buttons now
    tapped: 0,         // keys pressed since the last frame: each holds a frame
    slow: false,       // the slow button is a switch
    lagX: 0,           // game pixels the drag is ahead of the ship
    lagY: 0,
    steerPointer: null,
    steerAt: null,     // the finger's last place, CSS pixels
    pointers: new Map(),  // pointer id -> the button it holds
    requests: 0,
    scene: 0,
    paused: false,
    firstTouchDone: false,
    fullScreenAsked: false,
  };

  var kPauseToggle = 1, kQuit = 2, kCovered = 4, kFlashingToggle = 8;

  function make(tag, id, className, text, parent) {
    var e = document.createElement(tag);
    if (id) e.id = id;
    if (className) e.className = className;
    if (text) e.textContent = text;
    parent.appendChild(e);
    return e;
  }

  // ---- shown while the player uses touch ----

  function show() { document.documentElement.classList.add('touch-play'); }
  function hide() {
    document.documentElement.classList.remove('touch-play');
    releaseAll();
  }

  function releaseAll() {
    touch.pointers.forEach(function (button) { if (button) button.classList.remove('down'); });
    touch.pointers.clear();
    touch.held = 0;
    endSteer();
  }

  // ---- the layout: over the letterbox bars where there is room ----

  function layout() {
    if (!touch.layer) return;
    var screenBox = document.getElementById('screen').getBoundingClientRect();
    var width = document.documentElement.clientWidth;
    var height = document.documentElement.clientHeight;
    var leftBar = Math.max(0, screenBox.left);
    var rightBar = Math.max(0, width - screenBox.right);
    var inBars = Math.min(leftBar, rightBar) >= kRoomForBarControls;
    touch.layer.classList.toggle('over', !inBars);
    document.documentElement.classList.toggle('touch-over', !inBars);
    var cluster = document.getElementById('touch-cluster');
    var clusterWidth = inBars ? rightBar : Math.min(220, width * 0.3);
    cluster.style.width = clusterWidth + 'px';
    cluster.style.right = '0';
    cluster.style.height = height + 'px';
    // The drag area: the left part of the screen, the pause button's corner
    // left out.
    var steerWidth = Math.max(leftBar, width * 0.42);
    touch.steer.style.width = steerWidth + 'px';
    touch.steer.style.height = (height - 64) + 'px';
    var hint = document.getElementById('touch-hint');
    var hintCentre = inBars ? leftBar / 2 : Math.min(steerWidth / 2, 110);
    hint.style.left = (hintCentre - 44) + 'px';
    hint.style.top = (height * 0.58 - 44) + 'px';
    // The pause menu's buttons below the caption the canvas draws.
    var resume = document.getElementById('touch-resume');
    var quit = document.getElementById('touch-quit');
    var y = screenBox.top + screenBox.height * 0.74;
    var middle = screenBox.left + screenBox.width / 2;
    resume.style.left = (middle - 140) + 'px';
    quit.style.left = (middle + 12) + 'px';
    resume.style.top = quit.style.top = y + 'px';
    var flashes = document.getElementById('touch-flashes');
    flashes.style.left = (middle - 140) + 'px';
    flashes.style.top = (y + 64) + 'px';
    upright();
  }

  function laterLayout() { requestAnimationFrame(layout); }

  // The game is 4:3 landscape: a phone or tablet held upright is asked to
  // turn, and the game holds meanwhile.
  function upright() {
    var portrait = window.matchMedia('(orientation: portrait)').matches;
    // A laptop's touch screen beside its mouse does not count: its main
    // pointer is fine.
    var handheld = touch.firstTouchDone || window.matchMedia('(pointer: coarse)').matches;
    document.documentElement.classList.toggle('touch-upright', portrait && handheld);
  }

  // ---- buttons ----

  function keyOf(button) {
    var name = button && button.dataset.key;
    return name && touch.bits ? touch.bits[name] : 0;
  }

  function press(id, button) {
    var before = touch.pointers.get(id);
    if (before === button) return;
    if (before) before.classList.remove('down');
    touch.pointers.set(id, button);
    if (button) {
      button.classList.add('down');
      touch.tapped |= keyOf(button);
    }
    heldFromPointers();
  }

  function heldFromPointers() {
    var held = 0;
    touch.pointers.forEach(function (button) { held |= keyOf(button); });
    touch.held = held;
  }

  function buttonAt(x, y) {
    var e = document.elementFromPoint(x, y);
    return e && e.closest && e.closest('#touch-cluster button') || null;
  }

  function onButtonDown(event) {
    if (event.pointerType === 'mouse') return;
    event.preventDefault();
    var button = event.currentTarget;
    var action = button.dataset.action;
    if (action) {
      button.classList.add('down');
      touch.pointers.set(event.pointerId, button);
      return;
    }
    if (button.dataset.toggle === 'slow') {
      touch.slow = !touch.slow;
      button.classList.toggle('on', touch.slow);
      return;
    }
    press(event.pointerId, button);
  }

  // A finger may slide from one button to the next (fire to bomb).
  function onButtonMove(event) {
    if (!touch.pointers.has(event.pointerId)) return;
    var now = touch.pointers.get(event.pointerId);
    if (now && now.dataset.action) return;
    press(event.pointerId, buttonAt(event.clientX, event.clientY));
  }

  function onButtonUp(event) {
    if (!touch.pointers.has(event.pointerId)) return;
    var button = touch.pointers.get(event.pointerId);
    touch.pointers.delete(event.pointerId);
    if (button) button.classList.remove('down');
    heldFromPointers();
    var action = button && button.dataset.action;
    if (!action || event.type === 'pointercancel') return;
    if (action === 'pause' || action === 'resume') touch.requests |= kPauseToggle;
    if (action === 'quit') touch.requests |= kQuit;
    if (action === 'flashes') touch.requests |= kFlashingToggle;
  }

  // ---- the drag area ----

  function gamePixelsPerCss() {
    var box = document.getElementById('screen').getBoundingClientRect();
    return box.width > 0 ? 1024 / box.width : 1;
  }

  function onSteerDown(event) {
    if (event.pointerType === 'mouse' || touch.steerPointer !== null) return;
    event.preventDefault();
    touch.steerPointer = event.pointerId;
    touch.steerAt = { x: event.clientX, y: event.clientY };
    touch.layer.classList.add('steering', 'steered');
    var ring = document.getElementById('touch-ring');
    ring.style.left = event.clientX + 'px';
    ring.style.top = event.clientY + 'px';
    moveKnob(event.clientX, event.clientY);
  }

  function onSteerMove(event) {
    if (event.pointerId !== touch.steerPointer) return;
    event.preventDefault();
    var scale = gamePixelsPerCss();
    touch.lagX = clampLag(touch.lagX + (event.clientX - touch.steerAt.x) * scale);
    touch.lagY = clampLag(touch.lagY + (event.clientY - touch.steerAt.y) * scale);
    touch.steerAt = { x: event.clientX, y: event.clientY };
    moveKnob(event.clientX, event.clientY);
  }

  function clampLag(v) { return Math.max(-kMaxLag, Math.min(kMaxLag, v)); }

  // The knob shows the drag's direction, at most at the ring's edge.
  function moveKnob(x, y) {
    var ring = document.getElementById('touch-ring');
    var cx = parseFloat(ring.style.left), cy = parseFloat(ring.style.top);
    var dx = x - cx, dy = y - cy, d = Math.hypot(dx, dy), reach = 30;
    if (d > reach) {
      // The ring follows a long drag, as the ship does.
      ring.style.left = (x - dx / d * reach) + 'px';
      ring.style.top = (y - dy / d * reach) + 'px';
    }
    var knob = document.getElementById('touch-knob');
    knob.style.left = x + 'px';
    knob.style.top = y + 'px';
  }

  function onSteerUp(event) {
    if (event.pointerId !== touch.steerPointer) return;
    endSteer();
  }

  // What was dragged is still paid out after the finger leaves.
  function endSteer() {
    touch.steerPointer = null;
    if (touch.layer) touch.layer.classList.remove('steering');
  }

  // One step of the drag a frame on each axis, while at least half a step
  // is left to go.
  function steerKeys(step) {
    var b = touch.bits, keys = 0;
    if (touch.lagX >= step / 2) { keys |= b.right; touch.lagX -= step; }
    else if (touch.lagX <= -step / 2) { keys |= b.left; touch.lagX += step; }
    if (touch.lagY >= step / 2) { keys |= b.down; touch.lagY -= step; }
    else if (touch.lagY <= -step / 2) { keys |= b.up; touch.lagY += step; }
    return keys;
  }

  // ---- the page: first touch, keys and pads hide the controls ----

  function onAnyPointerDown(event) {
    if (event.pointerType === 'mouse') { hide(); return; }
    show();
    if (!touch.firstTouchDone) {
      touch.firstTouchDone = true;
      upright();
    }
    laterLayout();
  }

  // Full screen and the landscape lock need the user's activation, which a
  // touch gives at its end; a browser that refuses either is left as it is.
  function onAnyPointerUp(event) {
    if (event.pointerType === 'mouse' || touch.fullScreenAsked) return;
    touch.fullScreenAsked = true;
    var root = document.documentElement;
    var ask = root.requestFullscreen || root.webkitRequestFullscreen;
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(function () {});
      }
    };
    if (!ask || document.fullscreenElement) { lock(); return; }
    try {
      var asked = ask.call(root, { navigationUI: 'hide' });
      if (asked && asked.then) asked.then(lock, function () {});
    } catch (e) {}
  }

  function build() {
    var style = document.createElement('style');
    style.textContent = kStyle;
    document.head.appendChild(style);
    var layer = touch.layer = make('div', 'touch', '', '', document.body);
    layer.dataset.scene = '0';
    touch.steer = make('div', 'touch-steer', '', '', layer);
    var hint = make('div', 'touch-hint', '', '', touch.steer);
    hint.innerHTML = '<i class="up"></i><i class="down"></i><i class="left"></i>' +
        '<i class="right"></i><b></b><span>DRAG TO STEER</span>';
    make('div', 'touch-ring', '', '', layer);
    make('div', 'touch-knob', '', '', layer);
    var cluster = make('div', 'touch-cluster', '', '', layer);
    // Bottom right, within the safe area: fire under the right thumb, bomb
    // beside it, slow above.
    var buttons = [
      ['FIRE', 'z', 'big play pink', 'right: calc(var(--safe-r) + 14px); bottom: calc(var(--safe-b) + 22px)'],
      ['BOMB', 'x', 'key play amber', 'right: calc(var(--safe-r) + var(--fire) + 24px); bottom: calc(var(--safe-b) + 22px + var(--fire) * 0.45)'],
      ['SLOW', '', 'key play cyan', 'right: calc(var(--safe-r) + 14px + (var(--fire) - var(--btn)) / 2); bottom: calc(var(--safe-b) + 36px + var(--fire))'],
      ['OK', 'z', 'big title pink', 'right: calc(var(--safe-r) + 14px); bottom: calc(var(--safe-b) + 22px)'],
      ['\u221E LIVES', 'space', 'key title cyan', 'right: calc(var(--safe-r) + 14px + (var(--fire) - var(--btn)) / 2); bottom: calc(var(--safe-b) + 36px + var(--fire))'],
      ['\u25B6', 'right', 'big story pink', 'right: calc(var(--safe-r) + 14px); bottom: calc(var(--safe-b) + 22px)'],
      ['\u25C0', 'left', 'key story grey', 'right: calc(var(--safe-r) + var(--fire) + 24px); bottom: calc(var(--safe-b) + 22px + (var(--fire) - var(--btn)) / 2)'],
      ['SKIP', 'shift', 'key opening amber', 'right: calc(var(--safe-r) + 14px + (var(--fire) - var(--btn)) / 2); bottom: calc(var(--safe-b) + 36px + var(--fire))'],
    ];
    buttons.forEach(function (b) {
      var button = make('button', '', b[2], b[0], cluster);
      button.type = 'button';
      if (b[1]) button.dataset.key = b[1];
      else button.dataset.toggle = 'slow';
      button.style.cssText = b[3];
      button.id = 'touch-' + (b[1] || 'slow') + '-' + b[2].split(' ')[1];
    });
    var pause = make('button', 'touch-pause', 'grey', '\u275A\u275A', layer);
    pause.dataset.action = 'pause';
    pause.title = 'Pause';
    var resume = make('button', 'touch-resume', 'pink', 'RESUME', layer);
    resume.dataset.action = 'resume';
    var quit = make('button', 'touch-quit', 'grey', 'QUIT', layer);
    quit.dataset.action = 'quit';
    var flashes = make('button', 'touch-flashes', 'grey', 'REDUCED FLASHING ON / OFF', layer);
    flashes.dataset.action = 'flashes';
    layer.querySelectorAll('button').forEach(function (button) {
      button.addEventListener('pointerdown', onButtonDown);
      button.addEventListener('pointermove', onButtonMove);
      button.addEventListener('pointerup', onButtonUp);
      button.addEventListener('pointercancel', onButtonUp);
      button.addEventListener('lostpointercapture', onButtonUp);
    });
    touch.steer.addEventListener('pointerdown', onSteerDown);
    touch.steer.addEventListener('pointermove', onSteerMove);
    touch.steer.addEventListener('pointerup', onSteerUp);
    touch.steer.addEventListener('pointercancel', onSteerUp);
    var turn = make('div', 'touch-turn', '', '', document.body);
    make('div', '', 'phone', '', turn);
    make('div', '', '', 'Turn your device sideways to play', turn);

    window.addEventListener('pointerdown', onAnyPointerDown, true);
    window.addEventListener('pointerup', onAnyPointerUp, true);
    window.addEventListener('keydown', hide, true);
    // No text selection, context menu, double-tap zoom or pinch on the page.
    document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('selectstart', function (e) { e.preventDefault(); });
    document.addEventListener('touchmove', function (e) {
      if (e.cancelable) e.preventDefault();
    }, { passive: false });
    document.addEventListener('dblclick', function (e) { e.preventDefault(); });
    document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
    window.addEventListener('resize', laterLayout);
    window.addEventListener('orientationchange', laterLayout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', laterLayout);
    // A phone or tablet says so on the start screen.
    var startHint = document.querySelector('#start small');
    if (startHint && (navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches)) {
      startHint.textContent = 'tap, click or press a key';
    }
    upright();
  }

  // ---- the kit's side ----

  function init(bits) {
    touch.bits = bits;
    laterLayout();
  }

  // The keys of the frame about to run.
  function takeKeys() {
    if (!touch.bits) return 0;
    var keys = touch.held | touch.tapped;
    touch.tapped = 0;
    var slow = touch.slow && touch.scene === 3;
    if (slow) keys |= touch.bits.shift;
    if (touch.paused) return keys;
    return keys | steerKeys(slow ? kSlowStep : kFastStep);
  }

  function takeRequests() {
    var requests = touch.requests;
    touch.requests = 0;
    if (document.documentElement.classList.contains('touch-upright')) requests |= kCovered;
    return requests;
  }

  function setPaused(paused) {
    touch.paused = paused;
    if (touch.layer) touch.layer.classList.toggle('paused', paused);
    releaseAll();
    touch.lagX = touch.lagY = 0;
  }

  function setScene(scene) {
    touch.scene = scene;
    if (touch.layer) touch.layer.dataset.scene = String(scene);
    releaseAll();
    touch.lagX = touch.lagY = 0;
    if (scene !== 3) {
      touch.slow = false;
      document.querySelectorAll('#touch [data-toggle]').forEach(function (b) {
        b.classList.remove('on');
      });
    }
  }

  // The game is over: the page's own message takes the taps.
  function end() {
    if (touch.layer) touch.layer.classList.add('ended');
    releaseAll();
  }

  if (document.body) build();
  else document.addEventListener('DOMContentLoaded', build);

  return {
    init: init, takeKeys: takeKeys, takeRequests: takeRequests, setPaused: setPaused,
    setScene: setScene, hide: hide, end: end,
  };
})();
