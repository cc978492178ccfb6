// The page as an app: it has no installability error (Chromium's own
// check, over CDP); a site rebuilt with a new text and a new style rule
// shows whole at the first reload, with no file of the old build; and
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

const TITLE = 'Tic-Tac-Toe, rebuilt';
const COLOR = 'rgb(200, 40, 40)';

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

// One reload after a rebuild must show the new build whole, and leave its
// cache alone in the end.
async function checkUpdate(page, site) {
    const [oldCache] = await waitForWorker(page);
    const copy = await mkdtemp(path.join(os.tmpdir(), 'site-'));
    try {
        await cp(opt.site, copy, { recursive: true });
        const index = path.join(copy, 'index.html');
        await writeFile(index, (await readFile(index, 'utf8')).replace('<h1>Tic-Tac-Toe</h1>', `<h1>${TITLE}</h1>`));
        await appendFile(path.join(copy, 'style.css'), `h1 { color: ${COLOR}; }\n`);
        const [command, ...seal] = opt.seal.split('|');
        execFileSync(command, [...seal, copy]);
        const [before, after] = [await named(opt.site), await named(copy)];
        const old = before.filter(file => !after.includes(file));
        site.root = copy;

        await page.reload();
        const now = await page.evaluate(loaded);
        if (now.title !== TITLE)
            fail(`update: the reload shows the title "${now.title}", not "${TITLE}"`);
        if (now.color !== COLOR)
            fail(`update: the reload shows the title in ${now.color}, not the new rule's ${COLOR}`);
        const stale = now.files.filter(file => old.includes(file));
        if (stale.length)
            fail(`update: the reload took files of the old build: ${stale.join(', ')}`);
        const missing = after.filter(file => !now.files.includes(file));
        if (missing.length)
            fail(`update: the reload lacks files of the new build: ${missing.join(', ')}`);

        await page.waitForFunction(async (old, color) => {
            const keys = await caches.keys();
            if (keys.length !== 1 || keys[0] === old)
                return false;
            const css = await caches.match(document.querySelector('link[href^="style.css"]').href);
            return css && (await css.text()).includes(color);
        }, { polling: 100, timeout: WAIT }, oldCache, COLOR);
        const [newCache] = await page.evaluate(() => caches.keys());
        console.log(`update: shown at the first reload; cache ${oldCache} replaced by ${newCache}`);
    } catch (error) {
        fail(`update: ${error.message}`);
    }
    return copy;
}

await run(async (browser, origin, site) => {
    const page = await newPage(browser, { width: 1200, height: 900 });

    await page.goto(`${origin}/`);
    await waitForWorker(page);
    if (opt.engine === 'chromium')
        await checkInstallable(page);
    const copy = await checkUpdate(page, site);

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
        await rm(copy, { recursive: true, force: true });
    }
});
