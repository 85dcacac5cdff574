import { chromium } from 'playwright-core';
import path from 'node:path';
const { startServer } = await import(path.resolve('../serve.mjs'));
const server = await startServer(process.argv[2], 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const context = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true });
const page = await context.newPage();
const t0 = Date.now();
page.on('console', (m) => console.log(`${Date.now() - t0} console: ${m.text()}`));
await page.goto(base + '?lang=en&offline');
let last = '';
const end = Date.now() + 12000;
let taps = 0;
while (Date.now() < end) {
  const s = await page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._maze_web_screen()) + ' f=' + Module._maze_web_frames() : 'loading'));
  const name = s.split(' ')[0];
  if (name !== last) { console.log(`${Date.now() - t0} screen ${s}`); last = name; }
  if (process.argv[3] && Date.now() - t0 > 3000 + taps * 1500 && taps < 4) { taps++; await page.touchscreen.tap(180, 320); console.log(`${Date.now()-t0} tap`); }
  await page.waitForTimeout(30);
}
await browser.close(); server.close();
