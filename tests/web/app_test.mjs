// The page as an app: it has no installability error (Chromium's own
// check, over CDP); a site rebuilt with a new text and a new style rule
// shows whole at the first reload, with no file of the old build, and so
// does a new visit after a second rebuild, under a server that sends no
// cache policy (as python's http.server); and
// after one visit, with no server, a reload plays a whole game (in
// Chromium with the browser told it is offline too, which puppeteer cannot
// tell Firefox). Options: see harness.mjs, and --seal
// "PYTHON|seal.py|--worker|...", the command that finishes a changed copy
// of the site, given as its last word.

import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { WAIT, fail, newPage, opt, play, run } from './harness.mjs';

// The two rebuilds: each from the site before it.
const builds = [
    { title: 'Tic-Tac-Toe, rebuilt', color: 'rgb(200, 40, 40)' },
    { title: 'Tic-Tac-Toe, rebuilt again', color: 'rgb(40, 140, 40)' },
];

// The site's service worker has its cache, and the page is in its hands.
async function waitForWorker(page) {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    return page.evaluate(() => caches.keys());
}

async function checkInstallable(page) {
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    await cdp.detach();
    console.log(`installability errors: ${installabilityErrors.length}`);
    for (const { errorId, errorArguments } of installabilityErrors)
        fail(`not installable: ${errorId} ${JSON.stringify(errorArguments)}`);
}

// What the page names, as its build wrote it.
async function named(site) {
    const html = await readFile(path.join(site, 'index.html'), 'utf8');
    return Array.from(html.matchAll(/(?:href|src)="([^"]+)"/g), match => match[1]);
}

// The page and its files as the browser has them: the title, the rule's
// colour, and every file it loaded or names, relative to the site.
function loaded() {
    const relative = url => url.slice(new URL('./', location.href).href.length);
    return {
        title: document.querySelector('h1').textContent,
        color: getComputedStyle(document.querySelector('h1')).color,
        files: [...new Set([
            ...performance.getEntriesByType('resource').map(entry => relative(entry.name)),
            ...Array.from(document.querySelectorAll('[href], [src]'), el => relative(el.href || el.src)),
        ])],
    };
}

// After a rebuild of the site served, one look (a reload, or a new visit)
// must show the new build whole, and leave its cache alone in the end.
// Gives the page that looked and the rebuilt copy.
async function checkUpdate(page, site, { title, color }, look) {
    const where = `update to "${title}"`;
    const [oldCache] = await waitForWorker(page);
    const from = site.root;
    const copy = await mkdtemp(path.join(os.tmpdir(), 'site-'));
    try {
        await cp(from, copy, { recursive: true });
        const index = path.join(copy, 'index.html');
        await writeFile(index, (await readFile(index, 'utf8')).replace(/<h1>[^<]*<\/h1>/, `<h1>${title}</h1>`));
        await appendFile(path.join(copy, 'style.css'), `h1 { color: ${color}; }
`);
        const [command, ...seal] = opt.seal.split('|');
        execFileSync(command, [...seal, copy]);
        const [before, after] = [await named(from), await named(copy)];
        const old = before.filter(file => !after.includes(file));
        site.root = copy;

        page = await look(page);
        const now = await page.evaluate(loaded);
        if (now.title !== title)
            fail(`${where}: the page shows the title "${now.title}"`);
        if (now.color !== color)
            fail(`${where}: the page shows the title in ${now.color}, not the new rule's ${color}`);
        const stale = now.files.filter(file => old.includes(file));
        if (stale.length)
            fail(`${where}: the page took files of the old build: ${stale.join(', ')}`);
        const missing = after.filter(file => !now.files.includes(file));
        if (missing.length)
            fail(`${where}: the page lacks files of the new build: ${missing.join(', ')}`);

        await page.waitForFunction(async (old, color) => {
            const keys = await caches.keys();
            if (keys.length !== 1 || keys[0] === old)
                return false;
            const css = await caches.match(document.querySelector('link[href^="style.css"]').href);
            return css && (await css.text()).includes(color);
        }, { polling: 100, timeout: WAIT }, oldCache, color);
        const [newCache] = await page.evaluate(() => caches.keys());
        console.log(`${where}: shown at once; cache ${oldCache} replaced by ${newCache}`);
    } catch (error) {
        fail(`${where}: ${error.message}`);
    }
    return { page, copy };
}

await run(async (browser, origin, site) => {
    const size = { width: 1200, height: 900 };
    let page = await newPage(browser, size);

    await page.goto(`${origin}/`);
    await waitForWorker(page);
    if (opt.engine === 'chromium')
        await checkInstallable(page);
    const copies = [];
    // Served as the serving advice says, a reload; ...
    let done = await checkUpdate(page, site, builds[0], async page => { await page.reload(); return page; });
    copies.push(done.copy);
    // ... then with no cache policy, a visit (which the HTTP cache keeps
    // fresh for hours), and after the next rebuild a new visit in a new tab.
    site.plain = true;
    await done.page.goto(`${origin}/`);
    done = await checkUpdate(done.page, site, builds[1], async old => {
        const page = await newPage(browser, size);
        await page.goto(`${origin}/`);
        await old.close();
        return page;
    });
    copies.push(done.copy);
    page = done.page;
    site.plain = false;

    // Offline after a visit: no server at all.
    console.log('offline: x-wins-123');
    try {
        await waitForWorker(page);
        await site.close();
        if (opt.engine === 'chromium')
            await page.setOfflineMode(true);
        await page.reload();
        await play(page, 'x-wins-123');
    } catch (error) {
        fail(`offline: ${error.message}`);
    } finally {
        site.root = opt.site;
        for (const copy of copies)
            await rm(copy, { recursive: true, force: true });
    }
});
