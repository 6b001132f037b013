#!/usr/bin/env node
// The web build in a real browser: Debian's Chromium, headless, driven by playwright-core in a
// phone's emulation (412 x 915 CSS pixels, device pixel ratio 2.6, touch). One browser, one
// first start played through, then the checks that follow from it:
//   - the page loads and draws its first frame, with no error in the console;
//   - the privacy notice is answered by a tap, and level 1 is won by touch drags on the goods,
//     with the very moves the desktop's PhoneScript test plays (tests/web/level1.txt);
//   - a reload keeps the coins and the level; two fingers are two touches;
//   - the page hidden and shown again stops and resumes the game (and its focus);
//   - the game's synthesised sound plays through Web Audio once the page is touched;
//   - a link opens in a new tab, and the back gesture is the game's back key;
//   - a second tab of the game is refused with a clear message;
//   - QUIT ends the game, its progress saved, and the page says so;
//   - a browser without WebAssembly gets a clear message;
//   - the downloads stay within their budget (8 MB, 3 MB compressed).
// Screenshots go to the output folder; the figures (first frame, the goods level's frame
// times, the download sizes) are printed, not asserted: they depend on the machine.
//
//   node tests/web/phone.test.mjs [SITE_DIR] [OUTPUT_DIR]    (defaults: build/web/site, build/web/test)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web-serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build', 'web', 'site'));
const out = path.resolve(process.argv[3] || path.join(repo, 'build', 'web', 'test'));
mkdirSync(out, { recursive: true });

// The game's own log lines that its rules put at error level, which the page passes to the
// console as errors: the start of analytics, the first start's missing stored copy of the ad
// settings, the information dialogue that is not to be shown, and an ad of the test network
// that did not load, was not ready or could not be shown (its fill rate and timing decide).
// Any other console error (the page's, the browser's, the port's) fails the test.
const kGameErrorLines = [
  'Done_Initialization',
  'No File Found At Persistance Storage... Trying To Save Assets File To Storage',
  'Dont Show',
];
const kAdErrorLine = new RegExp(
  '^(Banner view|big Banner view|Interstitial ad|Rewarded ad|Rewarded interstitial ad|' +
  'rewarded interstitial ad|App open ad) (failed to load an ad with error : |' +
  'failed to open full screen content with error : |is not ready yet\\.$)|^Unexpected error: ');
const isGameErrorLine = (text) => kGameErrorLines.includes(text) || kAdErrorLine.test(text);

let passed = 0, failed = 0;
const failures = [];
function check(name, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok   ${name}`);
  } else {
    failed++;
    failures.push(name);
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}

function chromiumPath() {
  if (process.env.JAM_CHROMIUM) return process.env.JAM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (set JAM_CHROMIUM)');
}

// An input script of the lines the browser can play: screen, wait, tap, drag, screenshot, and
// `key escape`, which the browser test plays as the browser's back gesture.
function readScript(file) {
  const steps = [];
  for (const raw of readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const [cmd, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    if (cmd === 'screenshot') steps.push({ cmd, file: rest[0] });
    else if (cmd === 'key' && rest[0] === 'escape') steps.push({ cmd: 'back' });
    else if (['screen', 'wait', 'tap', 'drag'].includes(cmd)) steps.push({ cmd, n });
    else throw new Error(`${file}: the browser test cannot play '${line}'`);
  }
  return steps;
}

const status = (page) => page.evaluate(() => (window.jamStatus ? window.jamStatus() : {}));

async function waitFor(page, what, test, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await status(page);
    if (test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(20);
  }
}

// Waits until the game has stepped past `steps` (one frame of the game at least).
const nextStep = (page, steps) => waitFor(page, 'the next frame', (s) => s.steps > steps);
// Waits for `seconds` of the game's own clock, which a slow machine runs slower than real time
// (or until the game has ended: its clock stops).
async function waitGame(page, seconds) {
  const t = (await status(page)).time;
  await waitFor(page, `${seconds} s of game time`, (s) => s.ended || s.time >= t + seconds - 1e-6,
                60000 + seconds * 4000);
}

async function play(page, cdp, steps) {
  let scriptW = 0, scriptH = 0, marked = false;
  const toCss = async (x, y) => {
    const s = await status(page);
    const rect = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const sx = scriptW ? s.screen[0] / scriptW : 1, sy = scriptH ? s.screen[1] / scriptH : 1;
    return {
      x: rect.left + (x * sx * rect.width) / s.screen[0],
      y: rect.top + (y * sy * rect.height) / s.screen[1],
    };
  };
  const touch = (type, p) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  for (const step of steps) {
    if (step.cmd === 'screen') [scriptW, scriptH] = step.n;
    else if (step.cmd === 'wait') await waitGame(page, step.n[0]);
    else if (step.cmd === 'screenshot') await page.screenshot({ path: path.join(out, step.file) });
    else if (step.cmd === 'back') await page.goBack({ timeout: 5000 }).catch(() => null);
    else if (step.cmd === 'tap') {
      const p = await toCss(step.n[0], step.n[1]);
      let s = await status(page);
      await touch('touchStart', p);
      s = await nextStep(page, s.steps);
      await touch('touchEnd', p);
      await nextStep(page, s.steps);
    } else if (step.cmd === 'drag') {
      if (!marked) {
        // The goods level's frames are timed from its first move.
        await page.evaluate(() => window.jamMarkFrames());
        marked = true;
      }
      const [x1, y1, x2, y2, seconds] = step.n;
      const from = await toCss(x1, y1), to = await toCss(x2, y2);
      let s = await status(page);
      const t0 = s.time;
      await touch('touchStart', from);
      for (;;) {
        s = await nextStep(page, s.steps);
        const k = Math.min(1, (s.time - t0) / seconds);
        const p = { x: from.x + (to.x - from.x) * k, y: from.y + (to.y - from.y) * k };
        if (k >= 1) {
          await touch('touchMove', to);
          s = await nextStep(page, s.steps);
          await touch('touchEnd', to);
          await nextStep(page, s.steps);
          break;
        }
        await touch('touchMove', p);
      }
    }
  }
}

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const { server, url } = await serve({ root: site, host: '127.0.0.1', port: 0 });
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  // This machine's network is closed: no background connections, no updates.
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--disable-quic', '--no-first-run'],
});
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const errors = [];
const figures = {};
try {
  const context = await browser.newContext(phone);
  // Nothing leaves this machine: a page the game opens elsewhere gets an empty answer.
  await context.route((u) => !u.href.startsWith(url), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>elsewhere</title>' }));
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error' && !isGameErrorLine(m.text())) errors.push(m.text());
    if (m.type() === 'warning' && m.text().startsWith('OpenURL')) console.log('  ' + m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);

  // The first start. The page draws at most 12 frames a second (each runs up to five steps,
  // so the game keeps its time): Chromium draws WebGL in software here, and every frame of a
  // phone's screen costs it about a core's tenth of a second.
  // JAM_WEB_FPS=0 draws every animation frame (as a phone does), for the frame-time figures.
  const fps = process.env.JAM_WEB_FPS ?? '12';
  const game = fps === '0' ? url : url + '?fps=' + fps;
  await page.goto(game);
  const first = await waitFor(page, 'the first frame', (s) => s.steps > 0 && s.firstFrameMs > 0);
  figures.firstFrameMs = first.firstFrameMs;
  check('the page draws its first frame on the phone\'s whole screen',
        first.screen[0] === 1071 && first.screen[1] === 2379, JSON.stringify(first.screen));
  const loadingGone = await page.evaluate(() => document.getElementById('loading').hidden);
  check('the loading screen makes way for the game', loadingGone);

  await play(page, cdp, readScript(path.join(here, 'level1.txt')));
  let s = await status(page);
  figures.frames = s.frames;
  check('the game\'s own sound plays through Web Audio once the page is touched',
        s.audio.played > 44100 && s.audio.peak > 0.001, JSON.stringify(s.audio));
  check('the privacy notice is answered by a tap', s.prefs.PrivacyPolicy === 1);
  check('level 1 is won by touch drags on the goods', s.prefs.CurrentLevel === 1,
        `CurrentLevel ${s.prefs.CurrentLevel}`);
  const coins = s.prefs.TotalCoins, level = s.prefs.CurrentLevel;

  // Hidden: nothing steps and focus is lost; shown: it goes on.
  await setHidden(page, true);
  await page.waitForTimeout(200);  // the sound stops once the buffer playing now has played
  const hidden = await status(page);
  await page.waitForTimeout(600);
  const stillHidden = await status(page);
  check('a hidden page stops the game and its sound, and loses focus',
        !hidden.foreground && stillHidden.steps === hidden.steps &&
          stillHidden.time === hidden.time && stillHidden.audio.played === hidden.audio.played,
        JSON.stringify({ foreground: hidden.foreground, steps: [hidden.steps, stillHidden.steps],
                         played: [hidden.audio.played, stillHidden.audio.played] }));
  await setHidden(page, false);
  const back = await waitFor(page, 'the game to go on', (x) => x.steps > stillHidden.steps + 10);
  check('shown again, the game goes on with focus',
        back.foreground && back.time - stillHidden.time < 1,
        JSON.stringify({ foreground: back.foreground, jump: back.time - stillHidden.time }));
  await page.waitForTimeout(300);

  // A reload: the saved progress comes back from the browser's storage.
  await waitFor(page, 'the saves to reach storage', (x) => !x.syncing && x.syncs > 0);
  await page.reload();
  s = await waitFor(page, 'the game after the reload', (x) => x.steps > 0 && x.prefs);
  check('a reload keeps the coins and the level',
        s.prefs.TotalCoins === coins && s.prefs.CurrentLevel === level && coins > 100,
        `coins ${s.prefs.TotalCoins} (was ${coins}), level ${s.prefs.CurrentLevel} (was ${level})`);
  await waitGame(page, 4);
  await page.screenshot({ path: path.join(out, 'after-reload.png') });

  // Two fingers at once are two touches, as on the desktop (on the title, which takes none).
  {
    const a = { x: (300 / 1071) * 412, y: (520 / 2379) * 915 }, b = { x: (800 / 1071) * 412, y: a.y };
    const held = (n) => waitFor(page, `${n} touches`, (x) => x.touches === n, 5000).then((x) => x.touches, () => -1);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }] });
    const one = await held(1);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }, { ...b, id: 2 }] });
    const two = await held(2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const none = await held(0);
    check('two fingers are two touches', one === 1 && two === 2 && none === 0,
          `one finger: ${one}, two: ${two}, none: ${none} (-1: not reached)`);
  }

  // A second tab of the game on the same site is refused.
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForSelector('#message:not([hidden])', { timeout: 15000 }).catch(() => {});
  const secondText = await second.evaluate(() =>
    document.getElementById('message').hidden ? '' : document.getElementById('message-text').textContent);
  const secondStarted = await second.evaluate(() => typeof window.Module === 'object');
  await second.screenshot({ path: path.join(out, 'second-tab.png') });
  check('a second tab is refused with a clear message',
        secondText.includes('already open in another tab') && !secondStarted, secondText);
  await second.close();

  // The menu script: PRIVACY opens the policy in a new tab and the game stays; the browser's
  // back gesture is the back key ("Quit game?") and the page stays; QUIT ends the game, saved,
  // and the page says so.
  const opened = context.waitForEvent('page', { timeout: 30000 }).catch(() => null);
  await play(page, cdp, readScript(path.join(here, 'menu.txt')));
  const tab = await opened;
  check('a link opens in a new tab', tab !== null && tab.url().startsWith('https://'),
        tab ? tab.url() : 'no tab');
  if (tab) await tab.close();
  check('the back gesture stays in the game', page.url() === game, page.url());
  const ended = await waitFor(page, 'the game to end', (x) => x.ended, 15000).catch(() => ({}));
  const endText = await page.evaluate(() => document.getElementById('message-text').textContent);
  await page.screenshot({ path: path.join(out, 'quit.png') });
  check('QUIT ends the game with its progress saved and a message',
        ended.ended === true && endText.includes('has closed') && ended.prefs.CurrentLevel === 1,
        endText);
  await context.close();

  // A browser without WebAssembly.
  const old = await browser.newContext(phone);
  const bare = await old.newPage();
  await bare.addInitScript(() => { delete window.WebAssembly; });
  await bare.goto(url);
  const bareText = await bare.evaluate(() => document.getElementById('message-text').textContent);
  await bare.screenshot({ path: path.join(out, 'no-webassembly.png') });
  check('without WebAssembly the page says what is missing', bareText.includes('WebAssembly'), bareText);
  await old.close();

  check('no error in the console', errors.length === 0, errors.join(' | '));
} catch (e) {
  check('the browser test ran to its end', false, e && e.stack ? e.stack : String(e));
} finally {
  await browser.close();
  server.close();
}

// What the page downloads before the game starts, as is and compressed as the server sends it.
let bytes = 0, gz = 0;
for (const f of readdirSync(site)) {
  const data = readFileSync(path.join(site, f));
  bytes += data.length;
  gz += gzipSync(data, { level: 6 }).length;
}
check('the downloads stay under 8 MB, and under 3 MB compressed', bytes < 8e6 && gz < 3e6,
      `${bytes} bytes, ${gz} compressed`);
const f = figures.frames || {};
console.log(`web figures: first frame ${Math.round(figures.firstFrameMs || 0)} ms after navigation; ` +
            `goods level frames (script time) p50 ${f.p50} ms, p95 ${f.p95} ms, max ${f.max} ms over ${f.count}; ` +
            `downloads ${(bytes / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB compressed; ` +
            `screenshots in ${out}`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
