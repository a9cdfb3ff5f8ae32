// Serves a folder on 127.0.0.1 the way a web server would send the page: the right types
// (a .wasm must be application/wasm to be compiled while it downloads) and gzip for clients
// that accept it. Prints "serving http://127.0.0.1:PORT/tilmoran.html" once it listens.
//
//   node serve.js FOLDER [PORT]     (PORT 0 or none: a free one)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.json': 'application/json',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
};

// The bytes of each file, raw and compressed, made once: the page's files do not change while
// it is served, except when the build is run again, which the modification time tells.
const cache = new Map();
function load(file) {
    const stat = fs.statSync(file);
    const hit = cache.get(file);
    if (hit && hit.mtimeMs === stat.mtimeMs && hit.size === stat.size)
        return hit;
    const raw = fs.readFileSync(file);
    const entry = { mtimeMs: stat.mtimeMs, size: stat.size, raw,
                    gzip: zlib.gzipSync(raw, { level: 9 }) };
    cache.set(file, entry);
    return entry;
}

function startServer(folder, port, onListening) {
    const root = path.resolve(folder);
    const server = http.createServer((req, res) => {
        let name;
        try {
            name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
        } catch (e) {
            res.writeHead(400).end();
            return;
        }
        if (name === '/')
            name = '/tilmoran.html';
        // Only files inside the folder: a name with .. or a link out of it is not served.
        const file = path.resolve(root, '.' + path.posix.normalize(name));
        if (!file.startsWith(root + path.sep) || req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(404).end();
            return;
        }
        let entry;
        try {
            if (!fs.realpathSync(file).startsWith(root + path.sep))
                throw new Error('outside');
            entry = load(file);
        } catch (e) {
            res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
            return;
        }
        const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
        const body = gzip ? entry.gzip : entry.raw;
        const headers = {
            'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            'Content-Length': body.length,
            'Cache-Control': 'no-cache',
            'Vary': 'Accept-Encoding',
        };
        if (gzip)
            headers['Content-Encoding'] = 'gzip';
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
    });
    server.listen(port, '127.0.0.1', () => onListening(server.address().port));
    return server;
}

module.exports = { startServer };

if (require.main === module) {
    const [folder, port] = process.argv.slice(2);
    if (!folder || !fs.existsSync(path.join(folder, 'tilmoran.html'))) {
        console.error('usage: node serve.js FOLDER [PORT]  (FOLDER holds tilmoran.html)');
        process.exit(2);
    }
    startServer(folder, Number(port || 0), (p) => {
        console.log(`serving http://127.0.0.1:${p}/tilmoran.html`);
    });
}
