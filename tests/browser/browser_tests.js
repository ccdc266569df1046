#!/usr/bin/env node
// The browser version in a real browser (headless Chromium or Firefox through
// puppeteer-core, never a downloaded browser), held to the native headless
// runner: the same script and seed give the same trace line for line and
// nearly the same pictures.
//
//   node browser_tests.js --site DIR --game EXE --media DIR --work DIR
//        [--browser chromium|firefox] [--executable PATH] TEST...
//
// Tests: title, trace, screenshots, pause, keys, volumes, end, missing-media, touch-play,
// touch-layout, letterbox-click, prefetch, offline, failed-loads. Each prints
// "ok NAME" or "not ok NAME: why"; the exit status is 1 if any failed.
// "bench" (not a test: tools/run-benchmarks runs it; `--loading-only 1` stops it
// after the loading runs on a throttled line) prints the browser's
// frame rates and times as one line "# bench {JSON}"; "bench-PART[,PART]"
// runs only those parts (loading, title, play, heaviest, sizes, memory; see
// benchParts).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTitleReady = 180;  // presents before the title's menu takes keys
const kTitleFirst = 31;   // 30 loading presents, then the title's first frame
const kSeed = 5;
const kPlay = 3;
const kWarningPhase = 9;
const kMissingPicture = 'media/Images/MAIN/Chara/jiki/atari.png';
// Lowest PSNR accepted between a browser picture and the native one: the two
// differ only in how edges are filtered and blended.
const kMinPsnr = 30;

function parseArgs(argv) {
  const args = { tests: [], browser: 'chromium' };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a.startsWith('--')) {
      args[a.slice(2)] = argv[++i];
    } else {
      args.tests.push(a);
    }
  }
  for (const need of ['site', 'game', 'media', 'work']) {
    if (!args[need]) throw new Error('missing --' + need);
  }
  return args;
}

// Endless lives, skip the opening, sweep the screen firing: wins the game
// (as tools/screenshots plays it).
function wonGameScript() {
  return `${kTitleReady} -\n3 SPACE\n30 -\n3 Z\n` + '30 -\n3 SHIFT\n250 -\n' +
         '50 UP+Z\n50 DOWN+Z\n'.repeat(1000);
}

// ---- a static server for the site and the test's own files ----

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.woff': 'font/woff',
};

// Sites with one file broken, served below /faults/NAME/: how the file is
// served, and what the page must say. A file served shorter than the build
// listed it is listed so in that site's media_list.js, so that the page's
// own checks of its content (not the length) must find the fault.
const kTitleTune = 'media/Sounds/BGM/op_0.mp3';
const kFaults = {
  'wasm-missing': { file: 'chroma-canon.wasm', serve: 'missing', gameRuns: false },
  'script-missing': { file: 'chroma-canon.js', serve: 'missing', gameRuns: false },
  'wasm-cut': { file: 'chroma-canon.wasm', serve: 'cut', gameRuns: false },
  'wasm-stalled': { file: 'chroma-canon.wasm', serve: 'stall', gameRuns: false,
                    says: /sent nothing for \d+ s/ },
  'picture-cut': { file: 'media/Images/TITLE/TitleImage.png', serve: 'cut', gameRuns: true },
  'picture-truncated': { file: 'media/Images/MAIN/Chara/jiki/jiki_nomal_1.png', serve: 'truncated',
                         gameRuns: true, says: /damaged PNG picture: .*truncated/ },
  'effect-empty': { file: 'media/Sounds/Effect/kettei.mp3', serve: 'empty', gameRuns: true,
                    says: /an empty file, not a sound/ },
  'tune-not-sound': { file: kTitleTune, serve: 'text', gameRuns: true, says: /not a sound file/ },
};
const kSays = {
  missing: /the server does not have it \(404/,
  cut: /the connection broke off after [\d.]+ KB of [\d.]+ KB/,
};

// The bytes a broken file is served with (null: the whole file).
function faultyBytes(fault, bytes) {
  switch (fault.serve) {
    case 'truncated': return bytes.subarray(0, Math.floor(bytes.length * 0.6));
    case 'empty': return Buffer.alloc(0);
    case 'text': return Buffer.from('<!doctype html><title>Not here</title>\n');
    default: return null;
  }
}

// The site's media_list.js with the broken file's listed size changed.
function relistedSize(listText, file, size) {
  const at = listText.indexOf(JSON.stringify(file) + ',');
  if (at < 0) throw new Error(`${file} is not in media_list.js`);
  const from = at + JSON.stringify(file).length + 1;
  const to = listText.indexOf(',', from);
  return listText.slice(0, from) + size + listText.slice(to);
}

// A static server for the site and the test's own files. `requests` records
// each request's method, path and time; stop() ends it and every connection.
// With `gzip`, the page and its scripts and wasm are sent compressed, as a
// published site should send them.
const kCompressed = new Set(['.html', '.js', '.wasm', '.webmanifest', '.txt']);
function serve(site, work, { gzip = false } = {}) {
  const requests = [];
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requests.push({ method: req.method, path: url.pathname, at: Date.now() });
    let file = null;
    let rel = decodeURIComponent(url.pathname);
    let fault = null;
    // /broken/ is the site with one picture missing.
    if (rel.startsWith('/broken/')) {
      rel = rel.slice('/broken'.length);
      if (rel === '/' + kMissingPicture) rel = null;
    } else if (rel.startsWith('/faults/')) {
      const name = rel.split('/')[2];
      fault = kFaults[name];
      rel = rel.slice(('/faults/' + name).length);
      if (fault && rel === '/' + fault.file && fault.serve === 'missing') rel = null;
    } else if (rel.startsWith('/work/')) {
      file = path.join(work, rel.slice('/work/'.length));
    }
    if (!file && rel !== null) file = path.join(site, rel.endsWith('/') ? rel + 'index.html' : rel);
    const inside = (root) => file && !path.relative(root, file).startsWith('..');
    fs.stat(file || '', (err, stat) => {
      if (err || !stat.isFile() || !(inside(site) || inside(work))) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found');
        return;
      }
      const type = kTypes[path.extname(file)] || 'application/octet-stream';
      let body = null;
      if (fault && rel === '/' + fault.file) {
        const whole = fs.readFileSync(file);
        if (fault.serve === 'cut' || fault.serve === 'stall') {
          // Half the file, then the connection breaks, or the server sends
          // nothing more.
          res.writeHead(200, { 'Content-Type': type, 'Content-Length': whole.length,
                               'Cache-Control': 'no-store' });
          res.write(whole.subarray(0, whole.length >> 1));
          if (fault.serve === 'cut') setTimeout(() => res.socket && res.socket.destroy(), 100);
          return;
        }
        body = faultyBytes(fault, whole);
      } else if (fault && rel === '/media_list.js' && faultyBytes(fault, Buffer.alloc(0))) {
        const list = fs.readFileSync(file, 'utf8');
        const whole = fs.readFileSync(path.join(site, fault.file));
        body = Buffer.from(relistedSize(list, fault.file, faultyBytes(fault, whole).length));
      }
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
      if (gzip && kCompressed.has(path.extname(file)) &&
          /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = require('zlib').gzipSync(body || fs.readFileSync(file));
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body ? body.length : stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
      } else if (body) {
        res.end(body);
      } else {
        fs.createReadStream(file).pipe(res);
      }
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.requests = requests;
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// ---- the native runner ----

function runNative(args, name, script, frames, shots) {
  const scriptPath = path.join(args.work, name + '.txt');
  const tracePath = path.join(args.work, name + '.trace');
  fs.writeFileSync(scriptPath, script);
  const argv = ['--headless', '--media', args.media, '--seed', String(kSeed), '--input',
                scriptPath, '--trace', tracePath, '--frames', String(frames)];
  for (const [present, file] of shots || []) argv.push('--screenshot', `${present}:${file}`);
  childProcess.execFileSync(args.game, argv, { stdio: ['ignore', 'ignore', 'inherit'] });
  return fs.readFileSync(tracePath, 'utf8').split('\n').filter((l) => l);
}

// ---- the browser ----

// A wait for the end of a long run is one protocol call: puppeteer's own
// limit of 3 minutes would end it before the wait's own limit.
const kProtocolTimeoutMs = 30 * 60 * 1000;

async function launch(args) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shoot-browser-'));
  if (args.browser === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: args.executable || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      protocolTimeout: kProtocolTimeoutMs,
      extraPrefsFirefox: { 'media.autoplay.default': 0, 'media.autoplay.block-webaudio': false },
    });
  }
  return puppeteer.launch({
    executablePath: args.executable || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    protocolTimeout: kProtocolTimeoutMs,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-features=Translate,MediaRouter', '--mute-audio'],
  });
}

async function openPage(browser, base, query, { pressStart = true, beforeGo = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  if (beforeGo) await beforeGo(page);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(base + query, { waitUntil: 'load' });
  if (pressStart) {
    await page.waitForSelector('#start:not([hidden])', { timeout: 30000 });
    await page.keyboard.press('Enter');
  }
  page.errors = errors;
  return page;
}

async function waitFor(page, test, arg, timeoutMs) {
  await page.waitForFunction(test, { timeout: timeoutMs, polling: 100 }, arg);
}

async function traceLength(page) {
  return page.evaluate(() => (window.shootTrace || []).length);
}

async function traceLines(page, from, to) {
  const out = [];
  for (let at = from; at < to; at += 5000) {
    const end = Math.min(to, at + 5000);
    out.push(...await page.evaluate((a, b) => window.shootTrace.slice(a, b), at, end));
  }
  return out;
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) {
    if (a[i] !== b[i]) return `line ${i + 1} differs:\n  native  ${b[i]}\n  browser ${a[i]}`;
  }
  return a.length === b.length ? null
                               : `the browser wrote ${a.length} lines, the native runner ${b.length}`;
}

// PSNR of two pictures (data addresses or URLs of the same size), in dB over
// the RGB channels, computed in the page.
async function psnr(page, one, two) {
  return page.evaluate(async (a, b) => {
    async function pixels(src) {
      const blob = await (await fetch(src)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const p = await pixels(a);
    const q = await pixels(b);
    if (p.width !== q.width || p.height !== q.height) return -1;
    let sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        const d = p.data[i + c] - q.data[i + c];
        sum += d * d;
      }
    }
    const mse = sum / (p.width * p.height * 3);
    return mse === 0 ? 99 : 10 * Math.log10(255 * 255 / mse);
  }, one, two);
}

// The resident memory of the browser's renderer processes, in MB (Linux:
// the processes started with --type=renderer under the browser's).
function rendererResidentMB(browser) {
  const root = browser.process() && browser.process().pid;
  if (!root || !fs.existsSync('/proc/self/status')) return NaN;
  const parents = new Map();
  const renderers = [];
  for (const pid of fs.readdirSync('/proc').filter((d) => /^[0-9]+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) {
        renderers.push(Number(pid));
      }
    } catch (e) {
      // the process ended meanwhile
    }
  }
  const under = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === root) return true;
    return false;
  };
  let kB = 0;
  for (const pid of renderers.filter(under)) {
    try {
      const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) kB += Number(rss[1]);
    } catch (e) {
      // the process ended meanwhile
    }
  }
  return kB / 1024;
}

// Tells the page that its tab is hidden or shown again, as the browser does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState',
                          { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The build's list of the files the page fetches as it opens (media_list.js).
function siteFiles(site) {
  const text = fs.readFileSync(path.join(site, 'media_list.js'), 'utf8');
  return new Function(text + '\nreturn ShootSiteFiles;')();
}

async function pageMessage(page) {
  return page.evaluate(() => {
    const box = document.getElementById('message');
    return { hidden: box.hidden, text: box.innerText, status: window.shootStatus,
             heading: (box.querySelector('p') || {}).textContent };
  });
}


// ---- phones and tablets: touch emulation ----

const kMinButtonCss = 34;  // 9 mm at the CSS pixel's 96 to the inch

// A page as a phone shows it: a touch screen, no keyboard, no mouse. Without
// full screen (as on an iPhone), the picture's first fit is not redone by the
// full screen's resize.
async function openPhone(browser, base, query, width, height, { fullScreen = true } = {}) {
  const page = await browser.newPage();
  if (!fullScreen) {
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestFullscreen = undefined;
      Element.prototype.webkitRequestFullscreen = undefined;
    });
  }
  await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                           isLandscape: width > height });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(base + query, { waitUntil: 'load' });
  page.errors = errors;
  // Pointer events from the emulated touch screen, as the page sees them.
  await page.evaluate(() => {
    window.testPointers = [];
    window.addEventListener('pointerdown', (e) => window.testPointers.push(e.pointerType), true);
  });
  return page;
}

// Starts the game with a tap; whether taps reach the page as touches
// (Firefox's puppeteer may lack them: then Enter starts it). The first touch
// asks for the full screen, which the test leaves again so that the page keeps
// the phone's size.
async function startByTap(page, width, height) {
  await page.waitForSelector('#start:not([hidden])', { timeout: 30000 });
  await page.touchscreen.tap(width / 2, height / 2).catch(() => {});
  await new Promise((r) => setTimeout(r, 300));
  const touched = await page.evaluate(() => window.testPointers.includes('touch'));
  if (!touched) {
    await page.keyboard.press('Enter');
    return { touched, fullScreen: false };
  }
  const fullScreen = await page.evaluate(async () => {
    const asked = document.fullscreenElement === document.documentElement;
    if (document.fullscreenElement) await document.exitFullscreen();
    return asked;
  });
  if (fullScreen) {
    await page.waitForFunction((w, h) => innerWidth === w && innerHeight === h,
                               { timeout: 10000 }, width, height);
  }
  return { touched, fullScreen };
}

async function boxOf(page, selector) {
  return page.$eval(selector, (e) => {
    const b = e.getBoundingClientRect();
    const style = getComputedStyle(e);
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width,
             height: b.height, shown: style.display !== 'none' && style.visibility !== 'hidden' &&
                                      b.width > 0 };
  });
}

async function tapOn(page, selector) {
  const box = await boxOf(page, selector);
  check(box.shown, `${selector} is not shown to be tapped`);
  await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
}

// A finger held down; moved in small steps, as a thumb moves.
async function fingerDown(page, x, y) {
  const handle = await page.touchscreen.touchStart(x, y);
  return {
    x, y,
    async moveBy(dx, dy, steps = 8) {
      const x0 = this.x, y0 = this.y;
      for (let i = 1; i <= steps; ++i) {
        await handle.move(x0 + dx * i / steps, y0 + dy * i / steps);
        await new Promise((r) => setTimeout(r, 15));
      }
      this.x = x0 + dx;
      this.y = y0 + dy;
    },
    async up() { await handle.end(); },
  };
}

async function holdOn(page, selector) {
  const box = await boxOf(page, selector);
  check(box.shown, `${selector} is not shown to be held`);
  return fingerDown(page, box.left + box.width / 2, box.top + box.height / 2);
}

async function lastLine(page) {
  return page.evaluate(() => JSON.parse(window.shootTrace[window.shootTrace.length - 1] || '{}'));
}

// Until the last trace line passes `test` (a function of the line, as text).
async function waitForLine(page, what, test, timeoutMs = 30000) {
  try {
    await page.waitForFunction(
        (t) => {
          const line = (window.shootTrace || [])[(window.shootTrace || []).length - 1];
          return line && new Function('l', 'return ' + t)(JSON.parse(line));
        },
        { timeout: timeoutMs, polling: 50 }, test);
  } catch (e) {
    throw new Error(`${what}: not seen within ${timeoutMs / 1000} s (last line ` +
                    JSON.stringify(await lastLine(page)) + ')');
  }
}

// The ship after it has stopped: no key held for a few frames.
async function settledShip(page) {
  const at = await traceLength(page);
  await waitFor(page, (n) => window.shootTrace.length >= n, at + 20, 30000);
  const line = await lastLine(page);
  return { x: line.shipX, y: line.shipY };
}

async function held(page, what) {
  const before = await traceLength(page);
  await new Promise((r) => setTimeout(r, 1000));
  const after = await traceLength(page);
  check(after === before, `${what}: the trace went on from ${before} to ${after} lines`);
}

async function goesOn(page, what) {
  const before = await traceLength(page);
  try {
    await waitFor(page, (n) => window.shootTrace.length >= n, before + 30, 30000);
  } catch (e) {
    throw new Error(`${what}: the game did not go on (${before} trace lines)`);
  }
}

// The controls shown inside the viewport, each at least 9 mm a side.
async function checkControls(page, selectors, width, height) {
  const sizes = [];
  for (const selector of selectors) {
    const box = await boxOf(page, selector);
    check(box.shown, `${selector} is not shown`);
    check(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
          `${selector} is not inside the ${width} x ${height} viewport: ` + JSON.stringify(box));
    check(box.width >= kMinButtonCss && box.height >= kMinButtonCss,
          `${selector} is ${box.width} x ${box.height} CSS pixels, under 9 mm`);
    sizes.push(`${selector.replace('#touch-', '')} ${Math.round(box.width)}`);
  }
  return sizes.join(', ');
}

// The canvas fills the viewport at 4:3, centred.
async function checkFills(page, width, height) {
  const box = await boxOf(page, '#screen');
  const scale = Math.min(width / 1024, height / 768);
  const ok = Math.abs(box.width - 1024 * scale) <= 1 && Math.abs(box.height - 768 * scale) <= 1 &&
             Math.abs(box.left - (width - box.width) / 2) <= 1 &&
             Math.abs(box.top - (height - box.height) / 2) <= 1;
  check(ok, `in ${width} x ${height} the picture is ${box.width} x ${box.height} at ` +
                `(${box.left}, ${box.top}), not 4:3 filling the screen, centred`);
  return box;
}

async function screenshot(page, ctx, name) {
  const file = path.join(ctx.args.work, name + '.png');
  await page.screenshot({ path: file });
  ctx.note(`screenshot ${file}`);
}

// The trace of what was played in the page equals the native runner's on the
// page's own recording, for the same frames.
async function checkRecordingReplays(page, ctx, name) {
  const got = await page.evaluate(() => ({ trace: window.shootTrace.slice(),
                                           record: window.shootRecord }));
  const frames = JSON.parse(got.trace[got.trace.length - 1]).present;
  const native = runNative(ctx.args, name, got.record, frames);
  const diff = firstDifference(got.trace, native);
  check(!diff, diff);
  return { lines: got.trace.length, frames, record: got.record };
}

// ---- the tests ----

const tests = {
  // The title draws, with its music: live play, the picture fills the window
  // at 4:3.
  async title(ctx) {
    const page = await openPage(ctx.browser, ctx.base, '?seed=1&trace=1');
    // The start screen names the reduced-flashing mode before the first flash.
    const start = await page.evaluate(() => document.getElementById('start').textContent);
    check(start.includes('flashes=reduced'), `the start screen does not name the mode: ${start}`);
    await waitFor(page, () => (window.shootTrace || []).some((l) => l.includes('"scene":2')),
                  null, 30000);
    await waitFor(page, (n) => window.shootTrace.length > n, 120, 30000);
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4 * 97) {
        colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
      const box = canvas.getBoundingClientRect();
      return { colours: colours.size, w: box.width, h: box.height, left: box.left, top: box.top };
    });
    check(seen.colours > 50, `the title shows only ${seen.colours} colours`);
    check(Math.abs(seen.h - 800) <= 1 && Math.abs(seen.w - 800 * 4 / 3) <= 1,
          `the picture is ${seen.w} x ${seen.h} in a 1280 x 800 window, not 4:3 filling it`);
    check(Math.abs(seen.left - (1280 - seen.w) / 2) <= 1, 'the picture is not centred');
    const sound = await page.evaluate(() => ShootPage.soundState());
    // Headless Firefox here has no sound device: its context stays suspended.
    if (ctx.args.browser === 'firefox' && sound.context === 'suspended') {
      ctx.note('Firefox: the sound context stays suspended (no sound device)');
    } else {
      check(sound.context === 'running', `the sound is ${sound.context}, not running`);
    }
    check(sound.music.startsWith('media/Sounds/') &&
              (sound.musicPlaying || sound.context === 'suspended'),
          'no music plays at the title: ' + JSON.stringify(sound));
    check(sound.decoded > 10, `only ${sound.decoded} of ${sound.sounds} sounds decoded`);
    ctx.note('sound at the title: ' + JSON.stringify(sound));
    // A hidden tab holds every sound, the music too, and gives them back when shown.
    // (The context suspends and resumes asynchronously.)
    const soundSettles = async (test, arg, what) => {
      try {
        await waitFor(page, test, arg, 10000);
      } catch (e) {
        throw new Error(what + ': ' + JSON.stringify(await page.evaluate(() => ShootPage.soundState())));
      }
    };
    await setHidden(page, true);
    await soundSettles(() => {
      const s = ShootPage.soundState();
      return !s.musicPlaying && s.context !== 'running';
    }, null, 'the sound plays on in a hidden tab');
    await setHidden(page, false);
    await soundSettles((before) => {
      const s = ShootPage.soundState();
      return s.context === before.context && s.musicPlaying === before.musicPlaying;
    }, sound, 'the sound does not come back when the tab is shown again');
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  },

  // A whole scripted game, unpaced: the trace equals the native one.
  async trace(ctx) {
    const native = ctx.nativeWon();
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const page = await openPage(
        ctx.browser, ctx.base,
        `?seed=${kSeed}&input=/work/won-browser.txt&frames=${ctx.wonFrames}&unpaced=1&trace=1&mute=1`);
    await waitFor(page, () => window.shootDone === true, null, 900000);
    const lines = await traceLines(page, 0, await traceLength(page));
    const diff = firstDifference(lines, native);
    check(!diff, diff);
    check(native.some((l) => l.includes('"scene":6')), 'the scripted game never reached the ending');
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    ctx.note(`${lines.length} trace lines equal`);
    await page.close();
  },

  // The pictures of chosen frames match the native screenshots.
  async screenshots(ctx) {
    const won = ctx.nativeWon().map((l) => JSON.parse(l));
    const first = (test) => {
      const line = won.find(test);
      check(line, 'the scripted game does not reach a scene it should');
      return line.present;
    };
    const play = first((l) => l.scene === kPlay);
    const stage1 = won.filter((l) => l.scene === kPlay && l.present < play + 4000);
    const crowded = stage1.reduce((a, l) => (l.enemies * 4 + l.bullets > a.enemies * 4 + a.bullets
                                                 ? l : a));
    const shots = [
      ['title', kTitleReady],
      ['crowded-wave', crowded.present],
      ['boss-warning', first((l) => l.stagePhase === kWarningPhase) + 60],
      ['boss2-phase3', first((l) => l.bossKind === 2 && l.bossPhase === 3) + 240],
      ['fade', first((l) => l.scene === kPlay && l.bright[1] > 40 && l.bright[1] < 200 &&
                            l.bright[0] === l.bright[1])],
      // The last boss's burst, the most particles of the game at once, a third
      // of a second after it began: some 850 overlapping discs.
      ['densest-burst', won.reduce((a, l) => (l.effects > a.effects ? l : a)).present + 20],
    ];
    const last = Math.max(...shots.map((s) => s[1]));
    runNative(ctx.args, 'won-shots', wonGameScript(), last,
              shots.map(([name, at]) => [at, path.join(ctx.args.work, `native-${name}.png`)]));
    const list = shots.map((s) => s[1]).join(',');
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const page = await openPage(
        ctx.browser, ctx.base,
        `?seed=${kSeed}&input=/work/won-browser.txt&frames=${last}&unpaced=1&mute=1&shots=${list}`);
    await waitFor(page, () => window.shootDone === true, null, 900000);
    const results = [];
    for (const [name, at] of shots) {
      const shot = await page.evaluate((n) => (window.shootShots || {})[n], at);
      check(shot, `no picture of frame ${at} (${name})`);
      fs.writeFileSync(path.join(ctx.args.work, `browser-${name}.png`),
                       Buffer.from(shot.split(',')[1], 'base64'));
      const db = await psnr(page, shot, `/work/native-${name}.png`);
      results.push(`${name} (frame ${at}) ${db.toFixed(1)} dB`);
      check(db >= kMinPsnr, `${name} (frame ${at}): PSNR ${db.toFixed(2)} dB under ${kMinPsnr}`);
    }
    ctx.note('PSNR against native: ' + results.join(', '));
    await page.close();
  },

  // Esc pauses (the trace stops), Esc resumes; losing the focus, hiding the
  // tab and a pad's Start pause too. What was played equals the native run of
  // the same script.
  async pause(ctx) {
    const native = ctx.nativeWon();
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=${kSeed}&input=/work/won-browser.txt&trace=1&mute=1`);
    await waitFor(page, () => (window.shootTrace || []).length > 240, null, 60000);
    const held = async (what) => {
      const before = await traceLength(page);
      await new Promise((r) => setTimeout(r, 1000));
      const after = await traceLength(page);
      check(after - before <= 0, `${what}: the trace went on from ${before} to ${after} lines`);
      return after;
    };
    // Resumed: 30 more frames come (within 30 s, however busy the machine).
    const runs = async (what) => {
      const before = await traceLength(page);
      try {
        await waitFor(page, (n) => window.shootTrace.length >= n, before + 30, 30000);
      } catch (e) {
        throw new Error(`${what}: the game did not go on (${before} trace lines)`);
      }
    };
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 200));
    await held('paused with Esc');
    const dim = await page.evaluate(() => {
      const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 1024, 768).data;
      let sum = 0;
      for (let i = 0; i < d.length; i += 4) sum += d[i] + d[i + 1] + d[i + 2];
      return sum / (d.length / 4) / 3;
    });
    check(dim < 100, `the paused picture is not dimmed (mean level ${dim.toFixed(1)})`);
    // Reduced flashing is the pause screen's third row: down twice, then
    // right turns it on and left off again, its line says so over the same
    // picture, and the game plays on the same.
    const flashLine = () => page.evaluate(() => Array.from(
        document.getElementById('screen').getContext('2d').getImageData(0, 510, 1024, 21).data)
        .join(','));
    const press = async (key) => {
      await page.keyboard.press(key);
      await new Promise((r) => setTimeout(r, 300));
    };
    await press('ArrowDown');
    await press('ArrowDown');
    const off = await flashLine();
    await press('ArrowRight');
    const on = await flashLine();
    await press('ArrowLeft');
    check(on !== off, 'right on the pause screen\'s last row did not turn reduced flashing on');
    check(await flashLine() === off, 'left did not turn reduced flashing off again');
    await held('switching reduced flashing while paused');
    await page.keyboard.press('Escape');
    await runs('resumed with Esc');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await new Promise((r) => setTimeout(r, 200));
    await held('the page lost the focus');
    // A key while away does not resume.
    await page.keyboard.press('Escape');
    await held('Esc while away');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await runs('the focus came back');
    // A hidden tab holds the game; shown again, it goes on.
    await setHidden(page, true);
    await new Promise((r) => setTimeout(r, 200));
    await held('the tab was hidden');
    await setHidden(page, false);
    await runs('the tab was shown again');
    // A standard pad plugged in while the game runs: Start pauses and resumes.
    await page.evaluate(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard',
                         timestamp: 0, axes: [0, 0, 0, 0], buttons };
      Object.defineProperty(navigator, 'getGamepads',
                            { configurable: true, value: () => [window.testPad] });
    });
    const pressStart = async () => {
      for (const down of [true, false]) {
        await page.evaluate((d) => {
          Object.assign(window.testPad.buttons[9], { pressed: d, value: d ? 1 : 0 });
          window.testPad.timestamp += 1;
        }, down);
        await new Promise((r) => setTimeout(r, 200));
      }
    };
    await pressStart();
    await held('paused with the pad\'s Start');
    await pressStart();
    await runs('resumed with the pad\'s Start');
    const n = await traceLength(page);
    const diff = firstDifference(await traceLines(page, 0, n), native.slice(0, n));
    check(!diff, diff);
    ctx.note(`${n} frames played around the pauses equal the native trace`);
    await page.close();
  },

  // Keys of the player's choosing (keys=): J decides on the title, Tab skips
  // the opening, D and J steer and fire, K bombs, L slows; Z does nothing, Esc
  // no longer pauses and M does (Firefox's driver sends Enter as the
  // numpad's). The page's recording
  // holds the logical keys: replayed natively with the default keys it gives
  // the same trace.
  async keys(ctx) {
    const keys = encodeURIComponent(
        'fire=J,bomb=K,slow=L,up=W,down=S,left=A,right=D,skip=Tab,pause=M');
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=${kSeed}&trace=1&record=1&mute=1&keys=${keys}`);
    const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
    const last = () => page.evaluate(() => JSON.parse(window.shootTrace[window.shootTrace.length - 1]));
    const hold = async (key, ms) => {
      await page.keyboard.down(key);
      await sleep(ms);
      await page.keyboard.up(key);
    };
    const reachScene = async (scene, what) => {
      try {
        await waitFor(page, (n) => window.shootTrace.length > 0 &&
                          JSON.parse(window.shootTrace[window.shootTrace.length - 1]).scene === n,
                      scene, 30000);
      } catch (e) {
        throw new Error(`${what}: scene ${scene} never came (scene ${(await last()).scene})`);
      }
    };
    await waitFor(page, (n) => (window.shootTrace || []).length > n, kTitleReady + 10, 60000);
    await hold('KeyZ', 300);
    await sleep(500);
    check((await last()).scene === 2, 'Z left the title');
    await hold('KeyJ', 300);
    await reachScene(1, 'J on the title');
    await hold('Tab', 300);
    await reachScene(3, 'Tab in the opening');
    await waitFor(page, (n) => window.shootTrace.length > n, (await traceLength(page)) + 200, 30000);
    const x0 = (await last()).shipX;
    await page.keyboard.down('KeyD');
    await page.keyboard.down('KeyJ');
    await sleep(1000);
    await page.keyboard.up('KeyJ');
    await page.keyboard.up('KeyD');
    const x1 = (await last()).shipX;
    check(x1 > x0 + 30, `D did not steer right (${x0} to ${x1})`);
    await hold('KeyL', 300);
    await hold('KeyK', 200);
    await page.keyboard.press('Escape');
    const before = await traceLength(page);
    await waitFor(page, (n) => window.shootTrace.length >= n, before + 30, 30000);
    await page.keyboard.press('KeyM');
    await sleep(300);
    const paused = await traceLength(page);
    await sleep(1000);
    check(await traceLength(page) === paused, 'M did not pause');
    await page.keyboard.press('KeyM');
    await waitFor(page, (n) => window.shootTrace.length >= n, paused + 30, 30000);
    const got = await checkRecordingReplays(page, ctx, 'keys');
    for (const key of ['Z', 'X', 'SHIFT', 'RIGHT']) {
      check(new RegExp(`^\\d+ (.*\\+)?${key}(\\+|$)`, 'm').test(got.record),
            `the recording holds no ${key}`);
    }
    check(!/(^\d+ |\+)(W|A|S|D|ESC|LEFT)(\+|$)/m.test(got.record),
          'the recording holds a key no chosen key should: ' + got.record);
    ctx.note(`${got.lines} frames played with the chosen keys equal the native replay`);
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  },

  // The volumes of the address (volume=, music-volume=, effects-volume=) set
  // the music's volume and the effects' gain; on the pause screen Left lowers
  // the music, Down chooses the effects and Right raises them.
  async volumes(ctx) {
    const page = await openPage(ctx.browser, ctx.base,
                                '?seed=1&trace=1&volume=50&music-volume=40&effects-volume=70');
    await waitFor(page, () => ShootPage.soundState().music !== '', null, 60000);
    const levels = () => page.evaluate(() => {
      const s = ShootPage.soundState();
      return { music: s.musicVolume, effects: s.effectsGain };
    });
    const near = (a, b) => Math.abs(a - b) < 0.001;
    let got = await levels();
    check(near(got.music, 0.2) && near(got.effects, 0.35),
          `50 % of 40 % music and 70 % effects give ${JSON.stringify(got)}`);
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 300));
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await waitFor(page, () => Math.abs(ShootPage.soundState().effectsGain - 0.45) < 0.001, null,
                  10000).catch(() => {});
    got = await levels();
    check(near(got.music, 0.15) && near(got.effects, 0.45),
          `after Left, Down, Right, Right on the pause screen: ${JSON.stringify(got)}`);
    await page.keyboard.press('Escape');
    const at = await traceLength(page);
    await waitFor(page, (n) => window.shootTrace.length >= n, at + 30, 30000);
    got = await levels();
    check(near(got.music, 0.15) && near(got.effects, 0.45),
          `the levels did not last after the pause: ${JSON.stringify(got)}`);
    ctx.note('music and effects levels as set: ' + JSON.stringify(got));
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  },

  // Every media file is fetched as the page opens: the start screen's
  // progress reaches all of them and the server saw each one requested
  // (never a HEAD) before the click; after the click the game loads them
  // from memory, with no further request.
  async prefetch(ctx) {
    // A server of its own: a new origin, which no service worker serves yet.
    const server = await serve(path.resolve(ctx.args.site), path.resolve(ctx.args.work));
    const base = `http://127.0.0.1:${server.address().port}/`;
    try {
      const listed = siteFiles(ctx.args.site).media;
      const from = server.requests.length;
      const page = await openPage(ctx.browser, base, '?seed=1&trace=1&mute=1', {
        pressStart: false,
        beforeGo: (p) => p.evaluateOnNewDocument(() => {
          window.progressSeen = [];
          document.addEventListener('DOMContentLoaded', () => {
            const line = document.getElementById('progress');
            new MutationObserver(() => window.progressSeen.push(line.textContent))
                .observe(line, { childList: true, characterData: true, subtree: true });
          });
        }),
      });
      await waitFor(page, () => window.shootMediaProgress && window.shootMediaProgress.done, null,
                    60000);
      await page.waitForSelector('#start:not([hidden])', { timeout: 30000 });
      const seen = await page.evaluate(() => ({
        progress: window.shootMediaProgress, texts: window.progressSeen,
        line: document.getElementById('progress').textContent,
        lineShown: !document.getElementById('progress').hidden,
      }));
      const total = listed.reduce((sum, f) => sum + f[1], 0);
      check(seen.progress.files === listed.length && seen.progress.filesDone === listed.length &&
                seen.progress.bytesDone === total && seen.progress.failed === 0,
            'the progress did not reach every file: ' + JSON.stringify(seen.progress));
      check(seen.lineShown && seen.line === `All ${listed.length} files loaded (` +
                                            `${(total / 1048576).toFixed(1)} MB)`,
            'the start screen does not say that every file is in: ' + seen.line);
      // The counts shown on the way only grow, and never pass the whole.
      const counts = seen.texts.map((t) => /: (\d+) of (\d+) files/.exec(t)).filter((m) => m)
                         .map((m) => Number(m[1]));
      check(counts.every((n, i) => n <= listed.length && (i === 0 || n >= counts[i - 1])),
            'the progress shown went back or past the whole: ' + counts.join(', '));
      const before = server.requests.slice(from);
      const asked = new Set(before.filter((r) => r.method === 'GET').map((r) => r.path.slice(1)));
      const notAsked = listed.filter((f) => !asked.has(f[0])).map((f) => f[0]);
      check(notAsked.length === 0, 'not fetched before the click: ' + notAsked.join(', '));
      const heads = before.filter((r) => r.method !== 'GET');
      check(heads.length === 0, 'requests other than GET: ' + JSON.stringify(heads.slice(0, 5)));
      const clicked = server.requests.length;
      await page.keyboard.press('Enter');
      await waitFor(page, () => (window.shootTrace || []).some((l) => l.includes('"scene":2')),
                    null, 30000);
      const after = server.requests.slice(clicked).filter((r) => r.path.startsWith('/media/'));
      check(after.length === 0, 'media fetched again after the click: ' +
                                after.map((r) => r.path).slice(0, 5).join(', '));
      check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
      ctx.note(`${listed.length} media files (${total} bytes) fetched before the click; ` +
               `${counts.length} progress counts shown on the way`);
      await page.close();
    } finally {
      await server.stop();
    }
  },

  // Played once, the site is kept by the service worker: with the server
  // stopped, a reload still plays the title.
  async offline(ctx) {
    const server = await serve(path.resolve(ctx.args.site), path.resolve(ctx.args.work));
    const base = `http://127.0.0.1:${server.address().port}/`;
    try {
      const query = '?seed=1&trace=1&mute=1';
      const page = await openPage(ctx.browser, base, query, { pressStart: false });
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return link ? (await fetch(link.href)).json() : null;
      });
      check(manifest && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
                manifest.icons.some((i) => i.sizes === '512x512'),
            'no installable manifest: ' + JSON.stringify(manifest));
      await waitFor(page, () => window.shootMediaProgress && window.shootMediaProgress.done, null,
                    60000);
      const worker = await page.evaluate(() => !!navigator.serviceWorker && window.isSecureContext);
      if (!worker) {
        ctx.note(`${ctx.args.browser}: no service worker on ${base} here; ` +
                 'only the manifest was checked');
        await page.close();
        return;
      }
      const kept = await page.evaluate(async () => {
        const ready = await Promise.race([navigator.serviceWorker.ready,
                                          new Promise((r) => setTimeout(() => r(null), 60000))]);
        if (!ready || !ready.active) return null;
        const names = await caches.keys();
        const files = [];
        for (const name of names) files.push(...(await (await caches.open(name)).keys()));
        return { names, files: files.map((r) => new URL(r.url).pathname.slice(1)) };
      });
      check(kept, 'the service worker did not become active within 60 s');
      const version = siteFiles(ctx.args.site).version;
      check(kept.names.length === 1 && kept.names[0] === 'chroma-canon-' + version,
            'the caches are not the build\'s one: ' + kept.names.join(', '));
      const workerText = fs.readFileSync(path.join(ctx.args.site, 'sw.js'), 'utf8');
      const siteList = JSON.parse(/var kFiles = (\[.*\]);/.exec(workerText)[1]).map((f) => f[0]);
      const missing = siteList.filter((f) => !kept.files.includes(f));
      check(missing.length === 0, 'not kept for play without the network: ' + missing.join(', '));
      await server.stop();
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('#start:not([hidden])', { timeout: 30000 });
      await waitFor(page, () => window.shootMediaProgress.done, null, 30000);
      const progress = await page.evaluate(() => window.shootMediaProgress);
      check(progress.failed === 0, `${progress.failed} files failed without the network`);
      await page.keyboard.press('Enter');
      await waitFor(page, () => (window.shootTrace || []).some((l) => l.includes('"scene":2')),
                    null, 30000);
      check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
      ctx.note(`${siteList.length} files kept in ${kept.names[0]}; the title played with the ` +
               'server stopped');
      await page.close();
    } finally {
      await server.stop();
    }
  },

  // A table of failed loads: each names the file on the page and says what
  // to do, in the page's own words (never emscripten's), and a game that ran
  // ends with status 1.
  async 'failed-loads'(ctx) {
    const failures = [];
    for (const [name, fault] of Object.entries(kFaults)) {
      const page = await openPage(ctx.browser, `${ctx.base}faults/${name}/`, '?mute=1',
                                  { pressStart: false });
      try {
        await waitFor(page, () => !document.getElementById('message').hidden ||
                                  !document.getElementById('start').hidden, null, 60000);
        if (fault.gameRuns) {
          check(await page.evaluate(() => !document.getElementById('start').hidden),
                'the page said the fault before the game asked for the file');
          await page.keyboard.press('Enter');
          await waitFor(page, () => window.shootDone === true, null, 60000);
        }
        const shown = await pageMessage(page);
        const says = fault.says || kSays[fault.serve];
        const problems = [];
        if (shown.hidden) problems.push('no message');
        if (!shown.text.includes(fault.file)) problems.push('the file is not named');
        if (says && !says.test(shown.text)) problems.push(`no ${says}`);
        if (!/reload the page/i.test(shown.text)) problems.push('no word of what to do');
        if (/ASSERTIONS|abort\(/.test(shown.text)) problems.push('emscripten\'s own text');
        if (fault.gameRuns) {
          if (!shown.text.includes('ファイルの読み込みエラー') ||
              !shown.text.includes('File loading error')) {
            problems.push('no Japanese heading with its English line');
          }
          if (shown.status !== 1) problems.push(`status ${shown.status}, not 1`);
        }
        if (problems.length) failures.push(`${name}: ${problems.join(', ')}: ${shown.text}`);
      } catch (e) {
        failures.push(`${name}: ${e.message}: ${JSON.stringify(await pageMessage(page))}`);
      }
      await page.close();
    }
    // Opened from a file: address, the page says it must be served.
    const page = await ctx.browser.newPage();
    await page.goto('file://' + path.resolve(ctx.args.site, 'index.html'), { waitUntil: 'load' });
    const shown = await pageMessage(page);
    if (shown.hidden || !/served over HTTP/.test(shown.text) || !/http\.server/.test(shown.text)) {
      failures.push('file: address: ' + JSON.stringify(shown));
    }
    await page.close();
    check(failures.length === 0, failures.join('\n  '));
    ctx.note(`${Object.keys(kFaults).length} broken sites and a file: address said on the page`);
  },

  // END on the title and Q on the pause screen end the game: the last picture
  // stays with a word on how to play again, no sound goes on, and that word
  // starts a new game.
  async end(ctx) {
    fs.writeFileSync(path.join(ctx.args.work, 'title-end.txt'), `${kTitleReady} -\n3 DOWN\n30 -\n3 Z\n`);
    const endings = [
      ['END on the title', '?seed=1&input=/work/title-end.txt', async () => {}],
      ['Q while paused', '?seed=1', async (page) => {
        await waitFor(page, () => (window.shootTrace || []).length > 60, null, 60000);
        await page.keyboard.press('KeyP');
        await new Promise((r) => setTimeout(r, 300));
        await page.keyboard.press('KeyQ');
      }],
    ];
    for (const [what, query, act] of endings) {
      const page = await openPage(ctx.browser, ctx.base, query + '&trace=1');
      await waitFor(page, () => (window.shootTrace || []).some((l) => l.includes('"scene":2')),
                    null, 60000);
      await act(page);
      await waitFor(page, () => window.shootDone === true, null, 60000);
      const seen = await page.evaluate(() => {
        const box = document.getElementById('ended');
        return { status: window.shootStatus, text: box && !box.hidden ? box.textContent : '',
                 sound: ShootPage.soundState() };
      });
      check(seen.status === 0, `${what}: the run ended with status ${seen.status}`);
      check(/play again/i.test(seen.text), `${what}: no word on how to play again`);
      check(!seen.sound.musicPlaying && seen.sound.music === '' && seen.sound.playing === 0 &&
                seen.sound.context !== 'running',
            `${what}: sound goes on after the end: ` + JSON.stringify(seen.sound));
      check(page.errors.length === 0, `${what}: page errors: ` + page.errors.join('; '));
      if (what === 'Q while paused') {
        await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                           page.keyboard.press('Enter')]);
        await page.waitForSelector('#start:not([hidden])', { timeout: 30000 });
      }
      await page.close();
    }
  },

  // A media file that cannot be loaded is said on the page.
  async 'missing-media'(ctx) {
    const page = await openPage(ctx.browser, ctx.base + 'broken/', '?mute=1');
    await waitFor(page, () => window.shootDone === true, null, 60000);
    const shown = await page.evaluate(() => {
      const box = document.getElementById('message');
      return { hidden: box.hidden, text: box.textContent, status: window.shootStatus };
    });
    check(!shown.hidden, 'no message on the page');
    check(shown.text.includes('ファイルの読み込みエラー'), 'the message lacks its text: ' + shown.text);
    check(shown.text.includes(kMissingPicture), 'the message does not name the file: ' + shown.text);
    check(shown.status === 1, `the run ended with status ${shown.status}, not 1`);
    await page.close();
  },
  // A game played by touch on a phone held sideways: a tap starts it (and
  // its sound), the title's buttons turn on endless lives and decide, the
  // opening's pages turn and skip, a drag steers (also slowly) while a second
  // finger fires and a third bombs, the pause button pauses and resume goes
  // on. The page's recording, replayed by the native runner, gives its trace.
  async 'touch-play'(ctx) {
    const width = 844, height = 390;
    const page = await openPhone(ctx.browser, ctx.base, `?seed=${kSeed}&trace=1&record=1`,
                                 width, height);
    const started = await startByTap(page, width, height);
    if (!started.touched) {
      ctx.note(`${ctx.args.browser}: puppeteer gives this browser no touch screen; ` +
               'only the fit of the picture in a phone-sized window is checked');
      await waitForLine(page, 'the title', 'l.scene === 2');
      await checkFills(page, width, height);
      await page.close();
      return;
    }
    check(started.fullScreen, 'the first touch did not ask for the full screen');
    await waitForLine(page, 'the title\'s menu', `l.scene === 2 && l.present > ${kTitleReady + 10}`);
    const sound = await page.evaluate(() => ShootPage.soundState());
    if (ctx.args.browser === 'firefox' && sound.context === 'suspended') {
      ctx.note('Firefox: the sound context stays suspended (no sound device)');
    } else {
      check(sound.context === 'running', `after the tap the sound is ${sound.context}`);
    }
    const screenBox = await checkFills(page, width, height);
    ctx.note('title controls (CSS px): ' + await checkControls(
        page, ['#touch-z-title', '#touch-space-title', '#touch-pause'], width, height));
    await tapOn(page, '#touch-space-title');
    await waitForLine(page, 'endless lives on', 'l.playMode === 1');
    await tapOn(page, '#touch-z-title');
    await waitForLine(page, 'the opening', 'l.scene === 1');
    await tapOn(page, '#touch-right-story');
    await waitForLine(page, 'the opening\'s next page', 'l.storyPage === 1');
    await tapOn(page, '#touch-left-story');
    await waitForLine(page, 'the opening\'s page before', 'l.storyPage === 0');
    await tapOn(page, '#touch-shift-opening');
    await waitForLine(page, 'play', 'l.scene === 3 && l.control === 1', 60000);
    const playControls = ['#touch-z-play', '#touch-x-play', '#touch-slow-play', '#touch-pause'];
    ctx.note('play controls (CSS px): ' + await checkControls(page, playControls, width, height));
    await screenshot(page, ctx, 'phone-landscape-play');

    // A drag moves the ship as far as the finger moved over the picture,
    // to within a step of 5 game pixels.
    const perCss = 1024 / screenBox.width;
    const steer = await boxOf(page, '#touch-steer');
    const start = await settledShip(page);
    let finger = await fingerDown(page, steer.left + 60, steer.top + steer.height * 0.6);
    await finger.moveBy(50, -30);
    await finger.up();
    const moved = await settledShip(page);
    const want = { x: 50 * perCss, y: -30 * perCss };
    check(Math.abs(moved.x - start.x - want.x) <= 5 && Math.abs(moved.y - start.y - want.y) <= 5,
          `a drag of (50, -30) CSS px moved the ship by (${moved.x - start.x}, ` +
              `${moved.y - start.y}), not about (${want.x.toFixed(1)}, ${want.y.toFixed(1)})`);
    // Slow: steps of 2 game pixels.
    await tapOn(page, '#touch-slow-play');
    finger = await fingerDown(page, steer.left + 60, steer.top + steer.height * 0.6);
    await finger.moveBy(0, 12);
    await finger.up();
    const slow = await settledShip(page);
    check(Math.abs(slow.y - moved.y - 12 * perCss) <= 2,
          `a slow drag of 12 CSS px moved the ship by ${slow.y - moved.y}, not about ` +
              (12 * perCss).toFixed(1));
    await tapOn(page, '#touch-slow-play');
    // Steering while firing, then a bomb with a third finger.
    const fireFrom = await traceLength(page);
    const fire = await holdOn(page, '#touch-z-play');
    finger = await fingerDown(page, steer.left + 60, steer.top + steer.height * 0.6);
    await finger.moveBy(0, 40, 12);
    const bombBox = await boxOf(page, '#touch-x-play');
    await page.touchscreen.tap(bombBox.left + bombBox.width / 2, bombBox.top + bombBox.height / 2);
    await finger.moveBy(0, -40, 12);
    await new Promise((r) => setTimeout(r, 300));
    await finger.up();
    await fire.up();
    const fired = (await traceLines(page, fireFrom, await traceLength(page)))
                      .map((l) => JSON.parse(l).shots);
    check(Math.max(...fired) > 0, 'no shot flew while fire was held');
    // Pause and resume by touch.
    await tapOn(page, '#touch-pause');
    await new Promise((r) => setTimeout(r, 300));
    await held(page, 'paused with the pause button');
    await screenshot(page, ctx, 'phone-landscape-paused');
    await tapOn(page, '#touch-resume');
    await goesOn(page, 'resumed with the resume button');

    const replay = await checkRecordingReplays(page, ctx, 'touch-play');
    // Each line's keys; a frame that holds all of `keys` at once.
    const lines = replay.record.split('\n').map((l) => (l.split(' ')[1] || '').split('+'));
    const together = (keys) => lines.some((k) => keys.every((key) => k.includes(key)));
    for (const [keys, why] of [[['SPACE'], 'endless lives'], [['RIGHT'], 'the next page, steering'],
                               [['LEFT'], 'the page before'], [['UP'], 'steering up'],
                               [['SHIFT', 'DOWN'], 'slow steering'], [['DOWN', 'Z'], 'steering while firing'],
                               [['Z', 'X'], 'a bomb while firing']]) {
      check(together(keys), `no frame of the recording holds ${keys.join('+')} (${why}):\n` +
                                replay.record);
    }
    // Quit from the pause: the game ends and its controls go.
    await tapOn(page, '#touch-pause');
    await page.waitForSelector('#touch.paused', { timeout: 30000 });
    await tapOn(page, '#touch-quit');
    await waitFor(page, () => window.shootDone === true, null, 30000);
    check(!(await boxOf(page, '#touch')).shown, 'the touch controls stay after the game ended');
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    ctx.note(`${replay.lines} trace lines of a game played by touch (${replay.frames} frames) ` +
             'equal the native replay of its recording');
    await page.close();
  },

  // A phone held upright is asked to turn (the game holds meanwhile); held
  // sideways the picture fills the screen at 4:3 with the controls beside
  // it. The first fit is right without a rotation, either way.
  async 'touch-layout'(ctx) {
    let page = await openPhone(ctx.browser, ctx.base, '?seed=1&trace=1&mute=1', 390, 844,
                               { fullScreen: false });
    const touch = (await startByTap(page, 390, 844)).touched;
    if (!touch) {
      ctx.note(`${ctx.args.browser}: puppeteer gives this browser no touch screen; ` +
               'the fit of the picture is checked, the touch controls are not');
    }
    await page.waitForFunction(() => document.getElementById('screen').style.width !== '',
                               { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 500));
    await checkFills(page, 390, 844);
    if (touch) {
      const turn = await boxOf(page, '#touch-turn');
      check(turn.shown && turn.width >= 390 && turn.height >= 844,
            'upright, the page does not ask to turn the phone: ' + JSON.stringify(turn));
    }
    await new Promise((r) => setTimeout(r, 3000));
    if (touch) {
      await screenshot(page, ctx, 'phone-portrait');
      await held(page, 'held upright');
    }
    // Turned sideways.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true, isLandscape: true });
    await waitForLine(page, 'the title after turning', `l.scene === 2 && l.present > ${kTitleReady}`,
                      60000);
    await new Promise((r) => setTimeout(r, 300));
    await checkFills(page, 844, 390);
    if (touch) {
      const turn = await boxOf(page, '#touch-turn');
      check(!turn.shown, 'held sideways, the page still asks to turn the phone');
      ctx.note('title controls (CSS px): ' + await checkControls(
          page, ['#touch-z-title', '#touch-space-title', '#touch-pause'], 844, 390));
      await screenshot(page, ctx, 'phone-landscape-title');
      // A key hides the controls (a keyboard took over); a touch shows them again.
      await page.keyboard.press('ArrowDown');
      check(!(await boxOf(page, '#touch')).shown, 'the touch controls stay after a key');
      await page.touchscreen.tap(422, 20);
      await page.waitForSelector('#touch-z-title', { visible: true, timeout: 10000 });
    }
    await page.close();
    // Opened sideways, and on a 4:3 tablet where the buttons lie over the picture.
    for (const [width, height] of [[844, 390], [1024, 768]]) {
      page = await openPhone(ctx.browser, ctx.base, '?seed=1&trace=1&mute=1', width, height,
                             { fullScreen: false });
      await startByTap(page, width, height);
      await waitForLine(page, 'the title', `l.scene === 2 && l.present > ${kTitleReady}`, 60000);
      await checkFills(page, width, height);
      if (touch) {
        ctx.note(`${width} x ${height} title controls (CSS px): ` + await checkControls(
            page, ['#touch-z-title', '#touch-space-title', '#touch-pause'], width, height));
        if (width === 1024) await screenshot(page, ctx, 'tablet-title');
      }
      check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
      await page.close();
    }
  },

  // A click on the letterbox bar beside the picture does not pause the game,
  // and the keyboard still plays it.
  async 'letterbox-click'(ctx) {
    const native = ctx.nativeWon();
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=${kSeed}&input=/work/won-browser.txt&trace=1&mute=1`);
    await waitFor(page, () => (window.shootTrace || []).length > 240, null, 60000);
    const box = await boxOf(page, '#screen');
    check(box.left >= 20, `no letterbox bar: the picture starts at x ${box.left}`);
    await page.mouse.click(box.left / 2, 400);
    await new Promise((r) => setTimeout(r, 200));
    await goesOn(page, 'after a click on the left bar');
    await page.mouse.click(box.right + box.left / 2, 100);
    await goesOn(page, 'after a click on the right bar');
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 200));
    await held(page, 'Esc after the clicks');
    await page.keyboard.press('Escape');
    await goesOn(page, 'Esc again');
    const n = await traceLength(page);
    const diff = firstDifference(await traceLines(page, 0, n), native.slice(0, n));
    check(!diff, diff);
    ctx.note(`${n} frames around the clicks equal the native trace`);
    await page.close();
  },
};


// Frame statistics of presents [from, to] (from 1) out of window.shootFrameTimes.
function frameStats(times, from, to) {
  const intervals = [];
  const work = [];
  for (let p = from; p <= to && p - 1 < times.length; ++p) {
    if (p >= 2) intervals.push(times[p - 1][0] - times[p - 2][0]);
    work.push(times[p - 1][1]);
  }
  const sorted = intervals.slice().sort((a, b) => a - b);
  const pick = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))];
  const span = times[Math.min(to, times.length) - 1][0] - times[from - 1][0];
  return {
    frames: intervals.length,
    fps: intervals.length / span * 1000,
    late: intervals.filter((i) => i > 1.5 * 1000 / 60).length,
    p50: pick(sorted, 0.5),
    p99: pick(sorted, 0.99),
    worst: sorted[sorted.length - 1],
    workP99: pick(work.slice().sort((a, b) => a - b), 0.99),
    workWorst: Math.max(...work),
  };
}

// Loading on a throttled line (DevTools network conditions), in a fresh
// browser context (no service worker, no cache) from a server that
// compresses the page, scripts and wasm: page open to the start
// screen and to every media file fetched, then a click once the progress is
// complete, to the first title frame; and the longest task of the page's main
// thread before the click.
async function benchLoading(ctx, kbitPerS, latencyMs, titleFirst) {
  const server = await serve(path.resolve(ctx.args.site), path.resolve(ctx.args.work),
                             { gzip: true });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await ctx.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  await client.send('Network.emulateNetworkConditions', {
    offline: false, latency: latencyMs, downloadThroughput: kbitPerS * 1000 / 8,
    uploadThroughput: kbitPerS * 1000 / 8,
  });
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    try {
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]);
      }).observe({ entryTypes: ['longtask'] });
    } catch (e) { /* no long task timing: the figure says so */ }
  });
  await page.goto(base + `?seed=1&mute=1&stats=1&frames=${titleFirst}`, { waitUntil: 'load' });
  await waitFor(page, () => window.shootMediaProgress && window.shootMediaProgress.done, null,
                300000);
  await page.waitForSelector('#start:not([hidden])', { timeout: 300000 });
  await page.keyboard.press('Enter');
  await waitFor(page, () => window.shootDone === true, null, 300000);
  const seen = await page.evaluate(() => ({
    start: window.shootStartTimes, media: window.shootMediaProgress,
    times: window.shootFrameTimes, longTasks: window.longTasks,
  }));
  const pressed = seen.start.pressed;
  const before = seen.longTasks.filter((t) => t[0] < pressed).map((t) => t[1]);
  const requests = server.requests;
  const result = {
    kbitPerS, latencyMs,
    startScreenMs: seen.start.shown,
    mediaFetchedMs: seen.media.doneAt,
    mediaBytes: seen.media.bytes,
    clickToTitleMs: seen.times[titleFirst - 1][0] - pressed,
    longestTaskBeforeClickMs: before.length ? Math.max(...before) : 0,
    longTasksBeforeClick: before.length,
    requests: requests.length,
    headRequests: requests.filter((r) => r.method === 'HEAD').length,
  };
  await context.close();
  await server.stop();
  return result;
}

// The benchmark's parts; "bench" runs loading, title, play, heaviest and
// sizes and prints them together (only loading with --loading-only),
// "bench-NAME[,NAME]" runs those parts alone.
const benchParts = {
  // Loading on a fast and a slow line.
  async loading(ctx, result) {
    result.loading = [];
    for (const [kbit, latency] of [[10000, 40], [1600, 150]]) {
      result.loading.push(await benchLoading(ctx, kbit, latency, kTitleFirst));
    }
  },

  // The title, paced, live: 600 frames after the first title frame.
  async title(ctx, result) {
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=1&mute=1&stats=1&frames=${kTitleFirst + 600}`);
    await waitFor(page, () => window.shootDone === true, null, 120000);
    const times = await page.evaluate(() => window.shootFrameTimes);
    const started = await page.evaluate(() => window.shootStartTimes);
    result.title = frameStats(times, kTitleFirst + 1, kTitleFirst + 600);
    // Load to the first title frame, less the time the start screen waited for
    // the key press.
    result.loadToTitleMs = times[kTitleFirst - 1][0] - (started.pressed - started.shown);
    result.loadToStartScreenMs = started.shown;
    await page.close();
  },

  // 5,400 frames of play, paced, from the won game's script.
  async play(ctx, result) {
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const native = ctx.nativeWon().map((l) => JSON.parse(l));
    const playStart = native.find((l) => l.scene === kPlay).present;
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=${kSeed}&input=/work/won-browser.txt&mute=1&stats=1` +
                                `&frames=${playStart + 5400}`);
    await waitFor(page, () => window.shootDone === true, null, 600000);
    const times = await page.evaluate(() => window.shootFrameTimes);
    result.play = frameStats(times, playStart + 1, playStart + 5400);
    await page.close();
  },

  // The whole won game unpaced, every frame drawn: the heaviest play frame,
  // and the work of the play frames at the 99th percentile.
  async heaviest(ctx, result) {
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const native = ctx.nativeWon().map((l) => JSON.parse(l));
    const page = await openPage(ctx.browser, ctx.base,
                                `?seed=${kSeed}&input=/work/won-browser.txt&mute=1&stats=1` +
                                `&unpaced=1&frames=${ctx.wonFrames}`);
    await waitFor(page, () => window.shootDone === true, null, 1800000);
    const times = await page.evaluate(() => window.shootFrameTimes);
    let heaviest = { ms: 0, present: 0 };
    const playWork = [];
    for (const line of native) {
      if (line.scene !== kPlay || line.present > times.length) continue;
      const ms = times[line.present - 1][1];
      playWork.push(ms);
      if (ms > heaviest.ms) heaviest = { ms, present: line.present, bullets: line.bullets,
                                         effects: line.effects, bossKind: line.bossKind,
                                         bossPhase: line.bossPhase };
    }
    playWork.sort((a, b) => a - b);
    heaviest.playFrames = playWork.length;
    heaviest.playWorkP99 = playWork[Math.min(playWork.length - 1,
                                             Math.floor(0.99 * playWork.length))];
    result.heaviest = heaviest;
    result.wholeGame = frameStats(times, 2, times.length);
    await page.close();
  },

  // A paced session of the won game with its sounds (--memory-minutes,
  // default 10): the page's JS heap after a garbage collection, its DOM nodes
  // and the renderer's resident memory, sampled every 10 s; the first
  // minute's means against the last's.
  async memory(ctx, result) {
    const minutes = Number(ctx.args['memory-minutes'] || 10);
    fs.writeFileSync(path.join(ctx.args.work, 'won-browser.txt'), wonGameScript());
    const page = await openPage(ctx.browser, ctx.base, `?seed=${kSeed}&input=/work/won-browser.txt`);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const samples = [];
    const started = Date.now();
    while (Date.now() - started < minutes * 60000) {
      await new Promise((r) => setTimeout(r, 10000));
      // What the page keeps, not what garbage it has not collected yet.
      await cdp.send('HeapProfiler.collectGarbage');
      const metrics = Object.fromEntries(
          (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
      samples.push({ s: (Date.now() - started) / 1000, heapMB: metrics.JSHeapUsedSize / 1048576,
                     nodes: metrics.Nodes, rendererMB: rendererResidentMB(ctx.browser) });
    }
    const mean = (list, key) => list.reduce((sum, x) => sum + x[key], 0) / list.length;
    const first = samples.filter((x) => x.s <= 60);
    const last = samples.filter((x) => x.s > minutes * 60 - 60);
    const compare = (key) => ({ first: mean(first, key), last: mean(last, key),
                                growthPercent: 100 * (mean(last, key) / mean(first, key) - 1) });
    result.memory = { minutes, heapMB: compare('heapMB'), nodes: compare('nodes'),
                      rendererMB: compare('rendererMB'), samples };
    check(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
    await page.close();
  },

  // Sizes of the site, and of the script and wasm as gzip sends them.
  async sizes(ctx, result) {
    const zlib = require('zlib');
    let siteBytes = 0;
    const walk = (dir) => {
      for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) walk(full);
        else siteBytes += fs.statSync(full).size;
      }
    };
    walk(ctx.args.site);
    result.siteBytes = siteBytes;
    result.gzipBytes = ['chroma-canon.js', 'chroma-canon.wasm'].reduce(
        (sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(ctx.args.site, f)),
                                        { level: 9 }).length, 0);
  },
};

async function bench(ctx, parts) {
  const result = {};
  for (const part of parts) {
    await benchParts[part](ctx, result);
    console.log(`# bench-${part} ` + JSON.stringify(result));
  }
  console.log('# bench ' + JSON.stringify(result));
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  fs.mkdirSync(args.work, { recursive: true });
  const names = args.tests.length ? args.tests : Object.keys(tests);
  const server = await serve(path.resolve(args.site), path.resolve(args.work));
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The site is served at the root; /broken/ is the same site without one picture.
  const browser = await launch(args);
  let nativeWon = null;
  const ctx = {
    args, browser, base, server, wonFrames: 0,
    // The native run of the won game, made once.
    nativeWon() {
      if (!nativeWon) {
        const lines = runNative(args, 'won', wonGameScript(), 90000);
        const ending = lines.findIndex((l) => l.includes('"scene":6'));
        // The whole game and 600 frames of its ending.
        ctx.wonFrames = ending < 0 ? 90000 : JSON.parse(lines[ending]).present + 600;
        nativeWon = runNative(args, 'won', wonGameScript(), ctx.wonFrames);
      }
      return nativeWon;
    },
    note(text) { console.log('# ' + text); },
  };
  let failed = 0;
  if (names.length === 1 && names[0] === 'bench') {
    names[0] = args['loading-only'] ? 'bench-loading' : 'bench-loading,title,play,heaviest,sizes';
  }
  if (names.length === 1 && names[0].startsWith('bench-')) {
    const parts = names[0].slice('bench-'.length).split(',');
    const unknown = parts.filter((p) => !benchParts[p]);
    if (unknown.length) throw new Error('no such benchmark part: ' + unknown.join(', '));
    await bench(ctx, parts);
    await browser.close();
    server.close();
    return;
  }
  for (const name of names) {
    const test = tests[name];
    if (!test) {
      console.log(`not ok ${name}: no such test`);
      failed += 1;
      continue;
    }
    const started = Date.now();
    try {
      await test(ctx);
      console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      console.log(`not ok ${name}: ${e.message}`);
      failed += 1;
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
