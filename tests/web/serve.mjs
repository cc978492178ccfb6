// The site as a real static host serves it, on 127.0.0.1 and a free port:
// the .br or .gz copy beside a file when the browser takes it, with
// Content-Encoding, Vary and a cache policy, and the headers a content
// policy cannot carry in a meta tag. The served directory may be changed,
// for a rebuilt site on the same origin; with site.plain set, the files go
// as python's http.server sends them: no cache policy, no compressed
// copies, and a Last-Modified (here a day back, as for a site built then)
// from which a browser may keep them fresh for hours without asking.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};
// The page, its manifest and its worker are checked at each visit, so that
// a new build shows; the page names the rest by their content, so they may
// be kept for good.
const revalidate = new Set(['index.html', 'service-worker.js', 'manifest.webmanifest']);

async function readBest(file, accepted) {
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.includes(encoding))
            continue;
        try {
            return { body: await readFile(file + suffix), encoding };
        } catch {
            // no compressed copy of this one
        }
    }
    return { body: await readFile(file) };
}

export async function serve(root) {
    const site = { root, plain: false, built: new Date(Date.now() - 24 * 3600 * 1000).toUTCString() };
    const server = createServer(async (req, res) => {
        const { pathname } = new URL(req.url, 'http://127.0.0.1');
        const name = pathname === '/' ? 'index.html' : decodeURIComponent(pathname).slice(1);
        const file = path.join(site.root, path.normalize(`/${name}`));  // normalize keeps it inside
        try {
            if (site.plain) {
                res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Last-Modified': site.built });
                res.end(await readFile(file));
                return;
            }
            const { body, encoding } = await readBest(file, req.headers['accept-encoding'] || '');
            const headers = {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': revalidate.has(path.basename(file)) ? 'no-cache' : 'public, max-age=31536000, immutable',
                'Vary': 'Accept-Encoding',
                'Content-Security-Policy': "frame-ancestors 'none'",
                'X-Content-Type-Options': 'nosniff',
            };
            if (encoding)
                headers['Content-Encoding'] = encoding;
            res.writeHead(200, headers);
            res.end(body);
        } catch {
            res.writeHead(404);
            res.end();
        }
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    site.origin = `http://127.0.0.1:${server.address().port}`;
    site.close = () => {
        server.closeAllConnections();
        return new Promise(resolve => server.close(resolve));
    };
    return site;
}
