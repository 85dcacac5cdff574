// The web build in a real browser (Debian's chromium, headless, WebGL in software): the page
// loads compressed and within its budget, the first screens lead to the tower, a touch on door
// 1 opens stage 1, swipes clear it, the result shows, and after a reload the tower shows again
// with the stars kept in IndexedDB. The manifest is the browser's to parse; the service worker
// keeps the files, so with the network off a second visit plays stage 1 again. The shop sells
// nothing; a Korean page fetches its font before it starts, an English one none; a server that
// never answers shows the "connecting" sign; a phone-sized page (390 x 844, three pixels a
// point) plays stage 1 by touch without scrolling or zooming; a browser that asks for reduced
// motion gets a shorter opening tour. Screenshots are saved for an
// in-kind comparison with the desktop's; the console must stay free of errors. Timings are
// printed as figures, never asserted, and nothing waits for a length of time: every step waits
// for the state the page reports (see `until`).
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

// The first visit in English may bring at most half of the 2.99 MB (gzipped) it took before
// the fonts were split by language and the files compressed.
const FIRST_VISIT_BUDGET = 2.99e6 / 2;

// A server that takes the game's requests under /hang/ and never answers them.
const held = [];
const routes = (req, res) => {
  if (!req.url.startsWith('/hang/')) return false;
  held.push(res);
  return true;
};
const server = await startServer(site, 0, routes);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true,
  locale: 'en-US' });
const errors = [];
const logLines = [];
// Every answer the pages got: address, status, encoding, bytes on the wire, from the worker.
const answers = [];
function watch(p) {
  p.on('console', (m) => {
    logLines.push(m.text());
    // Offline on purpose, the browser logs the refused requests of the game's own checks.
    if (m.type() === 'error' && !/ERR_INTERNET_DISCONNECTED/.test(m.text())) errors.push(m.text());
  });
  p.on('pageerror', (e) => errors.push(String(e)));
  p.on('response', (r) => {
    if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`);
    // The server sends every body with its length: the bytes of the (compressed) body.
    answers.push({ url: r.url(), status: r.status(), encoding: r.headers()['content-encoding'] || '',
      worker: r.fromServiceWorker(), bytes: Number(r.headers()['content-length'] || -1) });
  });
  return p;
}
const page = watch(await context.newPage());
const fileOf = (url) => new URL(url).pathname.replace(/^\//, '');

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

// Stage 1 from the tower: a touch on door 1, then the route swiped once the character waits.
// `doSwipe(dx, dy)` makes one swipe; on return the result shows.
async function playStage1(p, doSwipe, tapDoor) {
  const onTower = await until('the tower to take touches', (s) => s.screen === 'tower' && s.input, null, p);
  let now = onTower;
  if (tapDoor) {
    await tapDoor();
    // A touch the tower ignores leaves it taking touches: three seconds of its time tell.
    now = await until('stage 1 to open after the touch on door 1', (s, t) => s.screen === 'stage' ||
      (s.screen === 'tower' && s.input && s.screenSeconds >= t.screenSeconds + 3), onTower, p);
    check(now.screen === 'stage', `a touch on door 1 opens stage 1 (${now.screen})`);
  }
  return playOpenStage1(p, doSwipe);
}

// The walls come in and the exits are toured before play starts; each swipe waits for the
// character to stand still, and is seen to move it. The route has swipes to spare (as the
// desktop's script does): those after the exit is reached are not made.
async function playOpenStage1(p, doSwipe) {
  const playing = (s) => s.screen === 'stage' && s.stage && s.stage.playing && s.stage.waiting;
  await until('stage 1 to be in play, its opening over', playing, null, p);
  const route = [[0, 100], [100, 0], [0, 100], [100, 0], [0, 100]];
  for (const [i, [dx, dy]] of route.entries()) {
    const before = await until(`the character to wait for swipe ${i + 1} of ${route.length}, or the stage cleared`,
      (s) => s.screen !== 'stage' || !s.stage.playing || s.stage.waiting, null, p);
    if (before.screen !== 'stage' || !before.stage.playing) break;
    await doSwipe(dx, dy);
    const after = await until(`swipe ${i + 1} of ${route.length} to move the character`,
      (s, b) => s.screen !== 'stage' || !s.stage.playing || !s.stage.waiting || s.stage.cell !== b.stage.cell ||
        s.screenSeconds >= b.screenSeconds + 3, before, p);
    if (after.screen === 'stage' && after.stage.playing && after.stage.waiting && after.stage.cell === before.stage.cell)
      throw new Error(`swipe ${i + 1} of ${route.length} left the character in cell ${before.stage.cell}`);
  }
  // Cleared, the stage leaves play for the result; a character standing in play again means not.
  return until('the result after the swipes', (s) => s.screen !== 'stage' || (s.stage.playing && s.stage.waiting), null, p);
}

const mouseSwipe = (dx, dy) => swipe(360, 500, 360 + dx, 500 + dy);
const tapDoor1 = async () => { const d = toPage(118.5, 878); await page.touchscreen.tap(d.x, d.y); };

// The first screens (daily bonus, terms) are touched in the middle until the tower shows. A
// touch that leads nowhere within three seconds of the screen's own time is given again.
async function throughFirstScreens(p, centre) {
  let now = await until('the game to start', (s) => s.screen !== 'loading' && s.screen !== 'starting', null, p);
  for (let taps = 0; now.screen !== 'tower'; taps++) {
    if (taps === 8) throw new Error(`eight touches did not lead to the tower (the page shows ${now.screen})`);
    now = await until('a first screen that takes touches, or the tower',
      (s) => s.screen === 'tower' || (s.input && s.screen !== 'loading' && s.screen !== 'starting'), null, p);
    if (now.screen === 'tower') break;
    await p.touchscreen.tap(centre.x, centre.y);
    now = await until(`the touch on ${now.screen} to lead on`,
      (s, was) => s.screen !== was.screen || s.screenSeconds >= was.screenSeconds + 3, now, p);
  }
  return now;
}

// Stage 95 (the first with a move exit, so its opening tours the exits) opened on a fresh page
// whose browser asks for reduced motion or not: whether the game took the wish, and the game
// seconds from the tour's start to play.
async function tourOfStage95(reducedMotion) {
  const ctx = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true,
    locale: 'en-US', reducedMotion });
  const p = watch(await ctx.newPage());
  try {
    await p.goto(base + '?lang=en&offline&stage=95');
    const touring = await until(`stage 95's tour (${reducedMotion})`,
      (s) => s.screen === 'stage' && s.stage && s.stage.state === 2, null, p);
    const played = await until(`stage 95 in play after its tour (${reducedMotion})`,
      (s) => s.screen === 'stage' && s.stage && s.stage.playing, null, p);
    return { reduced: played.reducedMotion, seconds: played.screenSeconds - touring.screenSeconds };
  } finally {
    await ctx.close();
  }
}

// The first visit: compressed, within its budget, no CJK font in English.
// A phone-sized page (390 x 844 CSS pixels, three device pixels each, touch only): the
// canvas fills it and the game lays out for its shape; stage 1 is played by touch swipes;
// the page neither scrolls nor zooms.
async function phoneRun() {
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, locale: 'en-US' });
  const p = watch(await phone.newPage());
  const cdp = await phone.newCDPSession(p);
  try {
    await p.goto(base + '?lang=en&offline&stage=1');
    let now = await until('stage 1 on the phone-sized page', (s) => s.screen === 'stage', null, p);
    const box = await p.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height]; });
    check(box[0] === 390 && box[1] === 844 && now.design[1] > 1280,
      `the phone's canvas fills the page and the game lays out for it (${box.join(' x ')}, design ${now.design.join(' x ')})`);
    // Touches in CSS pixels: the design area is as wide as the page.
    const scale = 390 / now.design[0];
    const at = (x, y) => ({ x: x * scale, y: (now.design[1] - y) * scale });
    const touch = async (type, pt) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: pt.x, y: pt.y }] });
    const touchSwipe = async (dx, dy) => {
      const y0 = now.design[1] / 2;
      const a = at(360, y0), b = at(360 + dx, y0 + dy);
      await touch('touchStart', a);
      for (let i = 1; i <= 4; i++) await touch('touchMove', { x: a.x + (b.x - a.x) * i / 4, y: a.y + (b.y - a.y) * i / 4 });
      await touch('touchEnd', b);
    };
    // The browser's back gesture is the game's back key: it pauses the stage, and again resumes it.
    now = await until('stage 1 in play on the phone', (s) => s.screen === 'stage' && s.stage.playing && s.input, null, p);
    await p.touchscreen.tap(195, 10);  // a touch first: a page may take the back gesture only after one
    await p.goBack();
    now = await until('the back gesture to pause the stage', (s) => s.stage && s.stage.paused, null, p);
    await p.goBack();
    now = await until('a second back gesture to resume it', (s) => s.stage && !s.stage.paused && s.stage.playing, null, p);
    check(true, 'the browser\'s back gesture is the game\'s back key (pause, then resume)');
    now = await playOpenStage1(p, touchSwipe);
    check(now.screen === 'result', `touch swipes clear stage 1 on the phone-sized page (${now.screen})`);
    // Two quick taps and a drag on the page: no zoom, no scroll.
    const mid = at(360, now.design[1] / 2);
    await p.touchscreen.tap(mid.x, mid.y);
    await p.touchscreen.tap(mid.x, mid.y);
    await touch('touchStart', { x: 195, y: 100 });
    await touch('touchMove', { x: 195, y: 500 });
    await touch('touchEnd', { x: 195, y: 500 });
    const view = await until('two frames after the taps', (s, f) => s.frames >= f + 2, now.frames, p);
    const still = await p.evaluate(() => [window.visualViewport.scale, window.scrollY, document.scrollingElement.scrollTop]);
    check(still[0] === 1 && still[1] === 0 && still[2] === 0,
      `the phone-sized page neither zooms nor scrolls (scale ${still[0]}, scroll ${still[1]}, ${still[2]}; ${view.screen})`);
    await p.locator('#canvas').screenshot({ path: path.join(out, 'web_phone_result.png') });
  } finally {
    await phone.close();
  }
}

async function checkFirstVisitBytes() {
  const shell = ['', 'maze.js', 'maze.wasm', 'maze.data'];
  const got = answers.filter((a) => shell.includes(fileOf(a.url)) && a.status === 200 && !a.worker);
  let total = 0;
  for (const name of shell) {
    const a = got.find((x) => fileOf(x.url) === name);
    if (!a) { check(false, `the first visit loads ${name || 'the page'}`); continue; }
    total += a.bytes;
    console.log(`figure: first visit, ${name || 'index.html'}: ${a.bytes} bytes on the wire (${a.encoding || 'identity'})`);
    if (name !== '') check(a.encoding === 'br', `${name} comes brotli-compressed (${a.encoding || 'identity'})`);
  }
  console.log(`figure: first visit in English: ${(total / 1e6).toFixed(3)} MB on the wire`);
  check(total > 0 && total <= FIRST_VISIT_BUDGET,
    `the first visit in English is at most half of 2.99 MB (${(total / 1e6).toFixed(3)} MB)`);
  const fonts = answers.filter((a) => /\/fonts\//.test(a.url)).map((a) => fileOf(a.url));
  check(fonts.length === 0, `an English page fetches no CJK font (${fonts.join(', ') || 'none'})`);
}

// The manifest as chromium parses it, and the icons it names.
async function checkManifest() {
  const cdp = await context.newCDPSession(page);
  const got = await cdp.send('Page.getAppManifest');
  check(got.errors.length === 0, `chromium parses the manifest without errors (${JSON.stringify(got.errors)})`);
  const m = JSON.parse(got.data || '{}');
  check(m.name === 'Maze Tower' && m.display === 'standalone' && m.orientation === 'portrait' && /^#/.test(m.theme_color),
    `the manifest names the app, standalone, portrait, with a theme colour (${m.name}, ${m.display}, ${m.orientation}, ${m.theme_color})`);
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
    return `${icon.sizes}=${bitmap.width}x${bitmap.height}`;
  })), m.icons || []);
  check(icons.length >= 2 && icons.every((i) => i.split('=')[0] === i.split('=')[1]) &&
    icons.some((i) => i.startsWith('512x512')), `the manifest's icons are pictures of their sizes (${icons.join(', ')})`);
  await cdp.detach();
}

try {
  const started = Date.now();
  await page.goto(base + '?lang=en&offline');
  let now = await until('the game to start', (s) => s.screen !== 'loading' && s.screen !== 'starting');
  check(true, `the page loads and the game starts (${now.screen})`);
  console.log(`figure: first visit, page start to a running game: ${Date.now() - started} ms`);
  await checkFirstVisitBytes();
  const kept = await until('the service worker to keep the files', (s) => s.offline && (s.offline.ready || s.offline.error));
  check(kept.offline.ready, `the service worker keeps the game's files (${kept.offline.error || 'ready'})`);
  check(kept.storage && kept.storage.asked, 'the page asks the browser to keep its storage');
  await checkManifest();

  now = await throughFirstScreens(page, toPage(360, 640));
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

  now = await playStage1(page, mouseSwipe, tapDoor1);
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
  const keptStars = await savedStars();
  check(keptStars === stars, `the reload keeps stage 1's ${stars} stars (${keptStars})`);
  await until('the reloaded tower to take touches and run 1.5 s', (s) => s.screen === 'tower' && s.input && s.screenSeconds >= 1.5);
  await shot('web_tower_reloaded.png');

  // The shop: its offers in view, none for sale; a press buys nothing.
  const shopButton = toPage(625, 1075);
  await page.touchscreen.tap(shopButton.x, shopButton.y);
  now = await until('the shop to open', (s) => s.shopOpen);
  check(!now.purchasesOffered, 'the browser offers no purchases');
  await until('the shop to slide in', (s, t) => s.frames >= t.frames + 30, now);
  await shot('web_shop.png');
  const jewels = now.jewels;
  for (const row of [0, 1, 2, 3]) {
    const offer = toPage(360, 784 - 132 * row);
    await page.touchscreen.tap(offer.x, offer.y);
  }
  const afterPresses = await until('60 frames after pressing every offer', (s, t) => s.frames >= t.frames + 60, now);
  check(afterPresses.shopOpen && afterPresses.jewels === jewels &&
    !logLines.some((l) => /purchase|Purchase complete/i.test(l) && /Toast/.test(l)),
  `pressing the offers buys nothing and says nothing was bought (${jewels} jewels, then ${afterPresses.jewels})`);
  await page.keyboard.press('Escape');
  await until('the shop to close on the back key', (s) => !s.shopOpen);

  // Japanese chosen in the options: its font is fetched then, and the texts drawn again in it.
  const optionButton = toPage(292.5, 75);
  await page.touchscreen.tap(optionButton.x, optionButton.y);
  now = await until('the option screen to take touches', (s) => s.screen === 'Scene_Option' && s.input);
  const languageButton = toPage(442.8, 870.4);
  await page.touchscreen.tap(languageButton.x, languageButton.y);
  await until('the language list to slide in', (s, t) => s.frames >= t.frames + 30, now);
  const japanese = toPage(529.8, 862);
  await page.touchscreen.tap(japanese.x, japanese.y);
  now = await until('the Japanese font after choosing Japanese', (s) => s.fonts['NotoSansCJK-JP.otf'] === 'here' ||
    s.fonts['NotoSansCJK-JP.otf'] === 'failed');
  check(now.fonts['NotoSansCJK-JP.otf'] === 'here' && Object.keys(now.fonts).length === 1,
    `choosing Japanese fetches the Japanese font, and only it (${JSON.stringify(now.fonts)})`);
  await until('two frames with the Japanese font', (s, t) => s.frames >= t.frames + 2, now);
  await shot('web_languages_ja.png');
  const english = toPage(529.8, 322);
  await page.touchscreen.tap(english.x, english.y);
  now = await until('a frame after choosing English', () => true);
  await until('English again', (s, t) => s.frames >= t.frames + 2, now);
  await page.keyboard.press('Escape');
  // The list slides out before the screen takes the back key for itself.
  now = await until('a frame after the back key', () => true);
  await until('the list to slide out', (s, t) => s.screen === 'Scene_Option' && s.frames >= t.frames + 30, now);
  await page.keyboard.press('Escape');
  await until('the back key to leave the option screen for the tower', (s) => s.screen === 'tower' && s.input);

  // A closed tab loses nothing saved: a new one finds the stars.
  const again = watch(await context.newPage());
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

  // A page wider than 9:16 gets a 9:16 canvas in its middle, the picture whole.
  await page.setViewportSize({ width: 640, height: 480 });
  const resized = await until('the canvas to become 270 x 480 in the middle of a 640 x 480 page',
    () => Module.canvas.width === 270 && Module.canvas.height === 480);
  await until('two frames drawn at the new size', (s, f) => s.frames >= f + 2, resized.frames);
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.width, r.height]; });
  check(box[0] === 185 && box[1] === 270 && box[2] === 480, `a wide page letterboxes the canvas to 9:16 (${box.join(', ')})`);
  await shot('web_wide.png');
  await page.setViewportSize({ width: W, height: H });

  // With the network off, the second visit comes from the service worker and plays.
  await context.setOffline(true);
  const before = answers.length;
  await page.goto(base + '?lang=en&offline');
  now = await until('the tower with the network off', (s) => s.screen === 'tower');
  const offlineShell = answers.slice(before).filter((a) => ['', 'maze.js', 'maze.wasm', 'maze.data'].includes(fileOf(a.url)));
  check(offlineShell.length === 4 && offlineShell.every((a) => a.worker && a.status === 200),
    `offline, the page and the game come from the service worker (${offlineShell.map((a) => `${fileOf(a.url) || '/'}:${a.worker}`).join(' ')})`);
  now = await playStage1(page, mouseSwipe, tapDoor1);
  check(now.screen === 'result', `offline, stage 1 is played again to its result (${now.screen})`);
  await context.setOffline(false);

  // A Korean visitor's page has its font before the game starts; the worker keeps it for the
  // next visit. (A browser of its own: the saves above chose English.)
  const koContext = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, locale: 'ko-KR' });
  const korean = watch(await koContext.newPage());
  await korean.goto(base + '?offline');
  now = await until('the Korean page to start with its font', (s) => s.screen !== 'loading' && s.screen !== 'starting', null, korean);
  check(now.fonts['NotoSansCJK-KR.otf'] === 'here' && !now.fonts['NotoSansCJK-JP.otf'],
    `a Korean page fetches the Korean font, and only it, before the game starts (${JSON.stringify(now.fonts)})`);
  const krFetch = answers.find((a) => fileOf(a.url) === 'fonts/NotoSansCJK-KR.otf');
  if (krFetch) console.log(`figure: the Korean font on the wire: ${krFetch.bytes} bytes (${krFetch.encoding || 'identity'})`);
  await until('the Korean page\'s service worker to keep the files and the font',
    (s) => s.offline && s.offline.ready && s.offline.kept.includes('fonts/NotoSansCJK-KR.otf'), null, korean);
  // A Korean player's first screen is the terms, drawn in the fetched face.
  await until('the Korean first screen to run 1.5 s', (s) => s.input && s.screenSeconds >= 1.5, null, korean);
  await korean.locator('#canvas').screenshot({ path: path.join(out, 'web_first_screen_ko.png') });
  await koContext.setOffline(true);
  const beforeKo = answers.length;
  await korean.reload();
  now = await until('the Korean page offline', (s) => s.screen !== 'loading' && s.screen !== 'starting', null, korean);
  const fromWorker = answers.slice(beforeKo).find((a) => fileOf(a.url) === 'fonts/NotoSansCJK-KR.otf');
  check(now.fonts['NotoSansCJK-KR.otf'] === 'here' && fromWorker && fromWorker.worker,
    `offline, the Korean font comes from the service worker (${JSON.stringify(fromWorker || null)})`);
  await koContext.close();

  // A server that takes the request and never answers: the splash says it is connecting.
  const waiting = watch(await context.newPage());
  await waiting.goto(base + '?lang=en&server=' + encodeURIComponent(base + 'hang'));
  now = await until('the connecting sign while the server does not answer', (s) => s.network.connecting || s.screen === 'tower', null, waiting);
  const sign = await waiting.evaluate(() => ({ shown: !document.getElementById('connecting').hidden,
    text: document.getElementById('connecting-text').textContent }));
  check(now.network.connecting && sign.shown && sign.text.length > 0,
    `a network wait of more than a second shows "${sign.text}" (${JSON.stringify(now.network)})`);
  now = await until('the game to give up waiting and go on', (s) => !s.network.connecting && s.screen !== 'starting' &&
    s.screen !== 'loading' && s.screen !== 'HelloWorld', null, waiting);
  check(!(await waiting.evaluate(() => !document.getElementById('connecting').hidden)), `the sign goes once the wait ends (${now.screen})`);
  await waiting.close();

  await phoneRun();

  // The page's prefers-reduced-motion: the game starts with reduced motion on (no choice of the
  // player's is saved on a fresh page) and tours the exits in a fraction of the time.
  const still = await tourOfStage95('reduce');
  const moving = await tourOfStage95('no-preference');
  check(still.reduced === true && moving.reduced === false,
    `the game takes the browser's wish for reduced motion (${still.reduced}) and none without it (${moving.reduced})`);
  check(still.seconds < moving.seconds * 0.5,
    `with reduced motion stage 95's tour takes ${still.seconds.toFixed(2)} s of game time, not ${moving.seconds.toFixed(2)} s`);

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
  for (const res of held) res.destroy();
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
