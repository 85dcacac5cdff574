// The web build in a real browser (Debian's chromium, headless, WebGL in software): the page
// loads, the first screens lead to the tower, a touch on door 1 opens stage 1, swipes clear it,
// the result shows, and after a reload the tower shows again with the stars kept in IndexedDB.
// Screenshots are saved for an in-kind comparison with the desktop's; the console must stay
// free of errors. Timings are printed as figures, never asserted, and nothing waits for a length
// of time: every step waits for the state the page reports (see `until`).
//
//   node web_test.mjs SITE_FOLDER OUT_FOLDER
// Environment: MAZE_CHROMIUM (default: chromium on PATH), MAZE_WEB_FIGURES=1 also measures
// the frames per second of stage 400.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '..', 'serve.mjs'));

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node web_test.mjs SITE_FOLDER OUT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.MAZE_CHROMIUM) return process.env.MAZE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH; set MAZE_CHROMIUM');
}

// The page is 360 x 640 CSS pixels, half the design size; design units have y up.
const W = 360, H = 640, SCALE = W / 720;
const toPage = (x, y) => ({ x: x * SCALE, y: (1280 - y) * SCALE });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const server = await startServer(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true,
  locale: 'en-US' });
const page = await context.newPage();
const errors = [];
const logLines = [];
page.on('console', (m) => {
  logLines.push(m.text());
  if (m.type() === 'error') errors.push(m.text());
});
page.on('pageerror', (e) => errors.push(String(e)));
page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });

// Every wait below is for a state the page reports (Module.mazeStatus: the screen, its frames
// and game seconds, whether it takes touches, the stage's and the character's states, the sound,
// the saves), never for a length of time: on a slow machine each simply takes longer. The limit
// only ends a run that hangs, naming what it waited for and what the page said last.
const LIMIT_MS = Number(process.env.MAZE_WEB_WAIT_SECONDS || 180) * 1000;

// `predicate(status, arg)` runs in the page (it may read Module), so it must not use this file's
// variables. Resolves with the first status it accepts.
async function until(what, predicate, arg = null, p = page) {
  try {
    const handle = await p.waitForFunction(([src, a]) => {
      const s = window.Module && Module.mazeStatus ? Module.mazeStatus() : { screen: 'loading' };
      // eslint-disable-next-line no-new-func
      return new Function('s', 'arg', `return (${src})(s, arg);`)(s, a) ? s : null;
    }, [predicate.toString(), arg], { timeout: LIMIT_MS, polling: 50 });
    return await handle.jsonValue();
  } catch (e) {
    let last = 'nothing (the page does not answer)';
    try {
      last = JSON.stringify(await p.evaluate(() => (window.Module && Module.mazeStatus ? Module.mazeStatus() : 'loading')));
    } catch { /* keep the default */ }
    throw new Error(`gave up after ${LIMIT_MS / 1000} s waiting for ${what}; the page reports ${last} (${e.message.split('\n')[0]})`);
  }
}

// Stage 1's stars as saved: the progress record holds three counters, then a star byte per stage.
const savedStars = () => page.evaluate(() => {
  try {
    return Module.FS.readFile('/data/Game.txt')[12 + 1];
  } catch (e) {
    return -1;
  }
});

async function shot(name) {
  const file = path.join(out, name);
  await page.locator('#canvas').screenshot({ path: file });
  return file;
}

async function swipe(x1, y1, x2, y2) {
  const a = toPage(x1, y1), b = toPage(x2, y2);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

// The browser's HTTP client against routes of a real server: see tests/web/http_fetch_test.cpp.
async function httpTest() {
  const folder = path.join(site, '..', 'site-test');
  if (!fs.existsSync(path.join(folder, 'http_test.js'))) {
    check(false, `the HTTP client's test page is built (${folder})`);
    return;
  }
  let queuedNow = 0, queuedMax = 0, lateSeen = 0, lateGivenUp = 0, lateDue = 0;
  const later = (ms, fn) => setTimeout(fn, ms);
  const routes = (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const p = url.pathname;
    if (!p.startsWith('/t/')) return false;
    req.on('error', () => {});
    res.on('error', () => {});
    const big = 17 << 20;
    if (p === '/t/ok') res.writeHead(200, { 'Content-Type': 'text/plain' }).end('hello');
    else if (p === '/t/missing') res.writeHead(404).end('no such page');
    else if (p === '/t/big') {
      res.writeHead(200, { 'Content-Length': big });
      res.end(Buffer.alloc(big));
    } else if (p === '/t/big-chunked') {
      res.writeHead(200); // no length: chunked
      let sent = 0;
      const push = () => {
        while (sent < big) {
          sent += 1 << 20;
          if (!res.write(Buffer.alloc(1 << 20))) return res.once('drain', push);
        }
        res.end();
      };
      push();
    } else if (p === '/t/headers-late') {
      // Asked by the connect-timeout case and by the client destroyed mid-request: both give up.
      lateSeen++;
      res.on('close', () => { if (!res.writableFinished) lateGivenUp++; });
      later(3000, () => {
        lateDue++;
        if (!res.destroyed) res.writeHead(200).end('late');
      });
    } else if (p === '/t/late-state') {
      // The page asks, outside the client under test, what became of those requests: the
      // client is destroyed once this server has seen its request, and checked once the
      // answer would have come.
      res.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' })
        .end(JSON.stringify({ seen: lateSeen, due: lateDue, givenUp: lateGivenUp }));
    }
    else if (p === '/t/body-slow') {
      // Sent at once and not sniffed, so the browser sees the headers before the body.
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'X-Content-Type-Options': 'nosniff' });
      res.flushHeaders();
      let n = 0;
      const tick = () => { res.write('x'); if (++n < 4) later(700, tick); else res.end(); };
      later(100, tick);
    } else if (p === '/t/queued') {
      queuedMax = Math.max(queuedMax, ++queuedNow);
      later(300, () => { queuedNow--; res.writeHead(200).end('q'); });
    } else res.writeHead(404).end();
    return true;
  };
  const testServer = await startServer(folder, 0, routes);
  const testPage = await context.newPage();
  const lines = [];
  testPage.on('console', (m) => lines.push(m.text()));
  try {
    await testPage.goto(`http://127.0.0.1:${testServer.address().port}/http_test.html`);
    await testPage.waitForFunction(() => window.Module && Module.mazeHttpTest !== undefined, null,
      { timeout: LIMIT_MS, polling: 50 }).catch((e) => {
      throw new Error(`gave up after ${LIMIT_MS / 1000} s waiting for the HTTP client's test page to finish ` +
        `(${e.message.split('\n')[0]})`);
    });
    const failed = await testPage.evaluate(() => Module.mazeHttpTest);
    for (const l of lines.filter((l) => /^(ok|FAIL)/.test(l))) console.log(`  http: ${l}`);
    check(failed === 0, `the browser's HTTP client keeps its limits (${failed} failed)`);
    check(queuedMax === 1, `queued requests reach the server one at a time (at most ${queuedMax} at once)`);
    check(lateSeen === 2 && lateGivenUp === 2,
      `requests the client gives up are cancelled, not left running (${lateGivenUp} of ${lateSeen}, 2 sent)`);
  } finally {
    await testPage.close();
    testServer.close();
  }
}

try {
  const started = Date.now();
  await page.goto(base + '?lang=en&offline');
  let now = await until('the game to start', (s) => s.screen !== 'loading' && s.screen !== 'starting');
  check(true, `the page loads and the game starts (${now.screen})`);
  console.log(`figure: first visit, page start to a running game: ${Date.now() - started} ms`);

  // A first visit starts with the daily bonus (and, in some languages, the terms): each screen
  // is touched once it takes touches, until the tower shows. A touch that leads nowhere within
  // three seconds of the screen's own time is given again.
  const centre = toPage(360, 640);
  for (let taps = 0; now.screen !== 'tower'; taps++) {
    if (taps === 8) throw new Error(`eight touches did not lead to the tower (the page shows ${now.screen})`);
    now = await until('a first screen that takes touches, or the tower',
      (s) => s.screen === 'tower' || (s.input && s.screen !== 'loading' && s.screen !== 'starting'));
    if (now.screen === 'tower') break;
    await page.touchscreen.tap(centre.x, centre.y);
    now = await until(`the touch on ${now.screen} to lead on`,
      (s, was) => s.screen !== was.screen || s.screenSeconds >= was.screenSeconds + 3, now);
  }
  check(now.screen === 'tower', 'the tower shows');
  now = await until('the sound to start after the first touch',
    (s) => s.sound === 'silent' || (s.sound === 'on' && s.audioOutput === 'running'));
  const soundOn = logLines.some((l) => l.includes('sound starts with the first touch'));
  const silent = logLines.some((l) => l.includes('no audio device'));
  check(now.sound === 'on' && soundOn && !silent,
    `sound starts with the first touch, on a real audio device (${now.sound}, output ${now.audioOutput})`);
  // The desktop's picture is taken well after the tower came in: here too, its entry is over.
  await until('the tower to take touches and run 1.5 s', (s) => s.screen === 'tower' && s.input && s.screenSeconds >= 1.5);
  await shot('web_tower.png');

  const door = toPage(118.5, 878);
  const onTower = await until('the tower to take touches', (s) => s.screen === 'tower' && s.input);
  await page.touchscreen.tap(door.x, door.y);
  // A touch the tower ignores leaves it taking touches: three seconds of its time tell.
  now = await until('stage 1 to open after the touch on door 1', (s, t) => s.screen === 'stage' ||
    (s.screen === 'tower' && s.input && s.screenSeconds >= t.screenSeconds + 3), onTower);
  check(now.screen === 'stage', `a touch on door 1 opens stage 1 (${now.screen})`);

  // The walls come in and the exits are toured before play starts; each swipe waits for the
  // character to stand still, and is seen to move it. The route has swipes to spare (as the
  // desktop's script does): those after the exit is reached are not made.
  const playing = (s) => s.screen === 'stage' && s.stage && s.stage.playing && s.stage.waiting;
  now = await until('stage 1 to be in play, its opening over', playing);
  await shot('web_stage.png');
  const route = [[0, 100], [100, 0], [0, 100], [100, 0], [0, 100]];
  for (const [i, [dx, dy]] of route.entries()) {
    const before = await until(`the character to wait for swipe ${i + 1} of ${route.length}, or the stage cleared`,
      (s) => s.screen !== 'stage' || !s.stage.playing || s.stage.waiting);
    if (before.screen !== 'stage' || !before.stage.playing) break;
    await swipe(360, 500, 360 + dx, 500 + dy);
    const after = await until(`swipe ${i + 1} of ${route.length} to move the character`,
      (s, b) => s.screen !== 'stage' || !s.stage.playing || !s.stage.waiting || s.stage.cell !== b.stage.cell ||
        s.screenSeconds >= b.screenSeconds + 3, before);
    if (after.screen === 'stage' && after.stage.playing && after.stage.waiting && after.stage.cell === before.stage.cell)
      throw new Error(`swipe ${i + 1} of ${route.length} left the character in cell ${before.stage.cell}`);
  }
  // Cleared, the stage leaves play for the result; a character standing in play again means not.
  now = await until('the result after the swipes', (s) => s.screen !== 'stage' || (s.stage.playing && s.stage.waiting));
  check(now.screen === 'result', `the swipes clear stage 1 and the result shows (${now.screen})`);
  await until('the result to run 3 s', (s) => s.screen === 'result' && s.screenSeconds >= 3);
  await shot('web_result.png');

  const saved = (await until('stage 1\'s record to reach IndexedDB', (s) => s.saves.failed > 0 ||
    (s.saves.inIndexedDB && s.saves.asked > 0 && Module.FS.analyzePath('/data/Game.txt').exists &&
      Module.FS.readFile('/data/Game.txt')[13] > 0))).saves;
  check(saved.failed === 0 && saved.synced > 0, `saves reach IndexedDB (${saved.synced} copies, ${saved.failed} failed)`);
  const stars = await savedStars();
  check(stars >= 1 && stars <= 3, `stage 1 is saved with ${stars} stars`);

  await page.reload();
  now = await until('the tower after a reload', (s) => s.screen === 'tower');
  check(now.screen === 'tower', 'after a reload the tower shows again');
  const towerMs = await page.evaluate(() => Module.mazeFirstTowerMs);
  console.log(`figure: returning visit, navigation to the first tower frame: ${Math.round(towerMs)} ms`);
  const kept = await savedStars();
  check(kept === stars, `the reload keeps stage 1's ${stars} stars (${kept})`);
  await until('the reloaded tower to take touches and run 1.5 s', (s) => s.screen === 'tower' && s.input && s.screenSeconds >= 1.5);
  await shot('web_tower_reloaded.png');

  // A closed tab loses nothing saved: a new one finds the stars.
  const again = await context.newPage();
  await again.goto(base + '?lang=en&offline');
  await until('the tower in a new tab', (s) => s.screen === 'tower', null, again);
  const inNewTab = await again.evaluate(() => Module.FS.readFile('/data/Game.txt')[13]);
  check(inNewTab === stars, `a new tab finds stage 1's ${stars} stars (${inNewTab})`);
  await again.close();

  // A hidden tab is the game in the background; shown again, it carries on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await until('the hidden tab to send the game to the background', (s) => s.background && !s.animating);
  await setHidden(false);
  const shown = await until('the shown tab to bring the game back', (s) => !s.background && s.animating);
  check(!hidden.animating && shown.animating,
    `a hidden tab sends the game to the background and back (${Number(hidden.animating)}, ${Number(shown.animating)})`);

  // A page of another shape keeps the whole 9:16 picture, letterboxed.
  await page.setViewportSize({ width: 640, height: 480 });
  const resized = await until('the canvas to follow the page to 640 x 480',
    () => Module.canvas.width === 640 && Module.canvas.height === 480);
  await until('two frames drawn at the new size', (s, f) => s.frames >= f + 2, resized.frames);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 640 && size[1] === 480, `the canvas follows the page's size (${size.join(' x ')})`);
  await shot('web_wide.png');
  await page.setViewportSize({ width: W, height: H });

  if (process.env.MAZE_WEB_FIGURES === '1') {
    await page.goto(base + '?lang=en&offline&stage=400');
    now = await until('stage 400 to be in play', (s) => s.screen === 'stage' && s.stage && s.stage.playing);
    const f0 = await page.evaluate(() => [Module._maze_web_frames(), performance.now(), Module._maze_web_frame_ms()]);
    await until('300 frames of stage 400', (s, f) => s.frames >= f + 300, f0[0]);
    const f1 = await page.evaluate(() => [Module._maze_web_frames(), performance.now(), Module._maze_web_frame_ms()]);
    const fps = (f1[0] - f0[0]) / ((f1[1] - f0[1]) / 1000);
    console.log(`figure: stage 400 in headless chromium: ${fps.toFixed(1)} frames per second, ` +
      `${f1[2].toFixed(2)} ms a frame inside the game (${now.screen})`);
    await page.locator('#canvas').screenshot({ path: path.join(out, 'web_stage400.png') });
  }

  check(errors.length === 0, `the console has no errors${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  await httpTest();
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
