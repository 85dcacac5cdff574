// The daily maze in the browser is the desktop's, byte for byte: the page opened on
// ?daily=DATE makes that date's stage and logs its digest, which must be the one the desktop
// program logged for the same date. Nothing waits for a length of time: the test waits for the
// page's own log line, up to a limit that only ends a run that hangs.
//
//   node daily_test.mjs SITE_FOLDER DATE DESKTOP_DIGEST
// Environment: MAZE_CHROMIUM (default: chromium on PATH).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { startServer } = await import(path.join(here, '..', 'serve.mjs'));

const [site, date, desktopDigest] = process.argv.slice(2);
if (!site || !date || !desktopDigest) {
  console.error('usage: node daily_test.mjs SITE_FOLDER DATE DESKTOP_DIGEST');
  process.exit(2);
}

function findChromium() {
  if (process.env.MAZE_CHROMIUM) return process.env.MAZE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH; set MAZE_CHROMIUM');
}

const LIMIT_MS = Number(process.env.MAZE_WEB_WAIT_SECONDS || 180) * 1000;
const server = await startServer(site, 0);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
let status = 1;
try {
  const page = await (await browser.newContext({ viewport: { width: 360, height: 640 } })).newPage();
  const pattern = new RegExp(`Daily maze ${date} : .* digest ([0-9a-f]{16})`);
  const logged = new Promise((resolve) => {
    page.on('console', (m) => {
      const found = pattern.exec(m.text());
      if (found) resolve(found[1]);
    });
  });
  const limit = new Promise((_, reject) =>
    setTimeout(() => reject(new Error(`no digest of ${date} logged within ${LIMIT_MS / 1000} s`)), LIMIT_MS));
  await page.goto(`http://127.0.0.1:${server.address().port}/?daily=${date}&offline&lang=en`);
  const webDigest = await Promise.race([logged, limit]);
  const same = webDigest === desktopDigest;
  console.log(`${same ? 'ok  ' : 'FAIL'} the daily maze of ${date}: browser ${webDigest}, desktop ${desktopDigest}`);
  status = same ? 0 : 1;
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
