// Finishes the linked web build into a site: the app's icons (from the game's own icon), the
// service worker with this build's digest and the files it keeps, and a gzip and a brotli
// copy of every file worth compressing, which serve.mjs hands to a browser that takes them.
// Prints the sizes as figure lines: each file, the first visit in English and each CJK
// language's font on top.
//
//   node finish_site.mjs SITE_FOLDER SOURCE_ROOT
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, root] = process.argv.slice(2);
if (!site || !root) {
  console.error('usage: node finish_site.mjs SITE_FOLDER SOURCE_ROOT');
  process.exit(2);
}

// The files a first visit loads, kept by the service worker for the next ones.
const SHELL = ['index.html', 'maze.js', 'maze.wasm', 'maze.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
// The faces fetched when their language is chosen (see engine/web/font_catalog_bundled.cpp).
const LANGUAGE_FONTS = { Korean: 'NotoSansCJK-KR.otf', Japanese: 'NotoSansCJK-JP.otf',
  'Simplified Chinese': 'NotoSansCJK-SC.otf', 'Traditional Chinese': 'NotoSansCJK-TC.otf' };

for (const size of [192, 512]) {
  execFileSync('rsvg-convert', ['--format=png', `--width=${size}`, `--height=${size}`,
    `--output=${path.join(site, `icon-${size}.png`)}`, path.join(root, 'assets', 'icon', 'maze.svg')]);
}

const digest = crypto.createHash('sha256');
for (const name of SHELL) {
  digest.update(name + '\0');
  digest.update(fs.readFileSync(path.join(site, name)));
}
for (const name of Object.values(LANGUAGE_FONTS)) digest.update(fs.readFileSync(path.join(site, 'fonts', name)));
const buildDigest = digest.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(root, 'platform', 'web', 'sw.js'), 'utf8')
  .replace('@BUILD_DIGEST@', buildDigest)
  .replace('@BUILD_FILES@', JSON.stringify(['./', ...SHELL]));
fs.writeFileSync(path.join(site, 'sw.js'), worker);

// Every file but the compressed copies themselves; a copy is kept only where it saves something.
function filesIn(folder) {
  const out = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...filesIn(full));
    else if (!/\.(gz|br)$/.test(entry.name)) out.push(full);
  }
  return out;
}
const sizes = {};
for (const file of filesIn(site)) {
  const raw = fs.readFileSync(file);
  const gz = zlib.gzipSync(raw, { level: 9 });
  const br = zlib.brotliCompressSync(raw, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
    [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
  } });
  const rel = path.relative(site, file);
  sizes[rel] = { raw: raw.length, gz: raw.length, br: raw.length };
  for (const [ext, bytes] of [['gz', gz], ['br', br]]) {
    const copy = `${file}.${ext}`;
    if (bytes.length < raw.length * 0.95) {
      fs.writeFileSync(copy, bytes);
      sizes[rel][ext] = bytes.length;
    } else {
      fs.rmSync(copy, { force: true });
    }
  }
}

const mb = (n) => (n / 1e6).toFixed(2);
for (const name of SHELL)
  console.log(`figure: ${name} ${sizes[name].raw} bytes, ${sizes[name].gz} gzipped, ${sizes[name].br} brotli`);
const total = (list, kind) => list.reduce((sum, name) => sum + sizes[name][kind], 0);
const first = SHELL.filter((n) => n !== 'icon-512.png' && n !== 'icon-192.png');
console.log(`figure: first visit in English (${first.join(', ')}): ${mb(total(first, 'raw'))} MB raw, ` +
  `${mb(total(first, 'gz'))} MB gzipped, ${mb(total(first, 'br'))} MB brotli`);
for (const [language, font] of Object.entries(LANGUAGE_FONTS)) {
  const s = sizes[path.join('fonts', font)];
  console.log(`figure: first visit in ${language}: + ${font} ${s.raw} bytes, ${s.gz} gzipped, ${s.br} brotli ` +
    `(${mb(total(first, 'gz') + s.gz)} MB gzipped in all, ${mb(total(first, 'br') + s.br)} MB brotli)`);
}
console.log(`web: service worker cache maze-tower-${buildDigest}`);
