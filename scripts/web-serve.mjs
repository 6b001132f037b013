#!/usr/bin/env node
// Serves the web build's page (build/web/site) over plain HTTP, for ./run.sh --web and the
// browser test. Only files of that folder, read-only; gzip where the browser takes it.
//
//   node scripts/web-serve.mjs [--root DIR] [--host 127.0.0.1] [--port 8080]
//
// --port 0 picks a free port. The address is printed as "serving DIR at http://HOST:PORT/".
// --host 0.0.0.0 lets a phone on the same network open the page at this computer's address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(option('--root', path.join(here, '..', 'build', 'web', 'site')));
const host = option('--host', '127.0.0.1');
const port = Number(option('--port', '8080'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};
const zipped = new Map();  // path -> {mtime, bytes}

async function answer(root, request, response) {
  const url = new URL(request.url, 'http://localhost');
  let name = decodeURIComponent(url.pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  let bytes = await readFile(file);
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    let z = zipped.get(file);
    if (!z || z.mtime !== info.mtimeMs) {
      z = { mtime: info.mtimeMs, bytes: gzipSync(bytes, { level: 6 }) };
      zipped.set(file, z);
    }
    bytes = z.bytes;
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = bytes.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : bytes);
}

// Starts the server on options.root (the web build's site by default); resolves to
// {server, url} once it listens.
export function serve(options = {}) {
  const folder = path.resolve(options.root ?? root);
  const server = createServer((req, res) => {
    answer(folder, req, res).catch(() => res.writeHead(500).end());
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? port, options.host ?? host, () => {
      const a = server.address();
      const shown = a.family === 'IPv6' ? `[${a.address}]` : a.address;
      resolve({ server, url: `http://${shown}:${a.port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    await stat(path.join(root, 'index.html'));
  } catch {
    console.error(`web-serve: ${root}/index.html is missing: build the web preset first`);
    process.exit(1);
  }
  const { url } = await serve();
  console.log(`serving ${root} at ${url}`);
  if (host === '0.0.0.0') console.log('open it on a phone on the same network at this computer\'s address, port ' + new URL(url).port);
}
