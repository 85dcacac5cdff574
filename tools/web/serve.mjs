// Serves the web build on 127.0.0.1 only (never on other interfaces): `node serve.mjs SITE [PORT]`
// prints the address and serves until stopped. The browser test imports startServer.
//
// A file with a brotli (FILE.br) or gzip (FILE.gz) copy made at build time is sent as that copy
// to a browser that accepts it (brotli first), with the file's own type. Each answer carries an
// ETag, so a browser (or the service worker filling its cache) that has the file gets a 304.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.json': 'application/json',
};

// The encodings a request accepts, by its Accept-Encoding header ("br;q=0" refuses brotli).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The copy to send: [path, encoding or null, stat].
function pickEncoding(file, st, header) {
  const ok = accepted(header);
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!ok.has(encoding)) continue;
    try {
      const copy = fs.statSync(file + ext);
      if (copy.isFile()) return [file + ext, encoding, copy];
    } catch { /* no such copy */ }
  }
  return [file, null, st];
}

// `routes`, when given, may answer a request itself (and return true) before the files are looked at.
export function startServer(site, port = 0, routes = null) {
  const root = fs.realpathSync(site);
  const server = http.createServer((req, res) => {
    if (routes && routes(req, res)) return;
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    // Nothing outside the site folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
        res.writeHead(err || !st.isFile() ? 404 : 405).end();
        return;
      }
      const [sent, encoding, sentStat] = pickEncoding(file, st, req.headers['accept-encoding']);
      const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': etag,
        'Vary': 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = sentStat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(sent).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  const site = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!site) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startServer(site, port);
  console.log(`Maze Tower is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
