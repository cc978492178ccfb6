// The page as an app, in Chromium: it has no installability error; a
// rebuilt site, one byte changed, replaces the cache at the next visit;
// and after one visit, with no server and the browser offline, a
// reload plays a whole game. Chromium only: the installability check is
// Chromium's own (CDP), and puppeteer cannot take Firefox offline.
// Options: see harness.mjs, and --seal "CMAKE;-D...;-P;seal.cmake", the
// command that finishes a changed copy of the site.

import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { WAIT, fail, newPage, opt, play, run } from './harness.mjs';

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

// The next online visit must leave one cache, the new build's, holding
// the new byte.
async function checkUpdate(page, site) {
    const [oldCache] = await waitForWorker(page);
    const copy = await mkdtemp(path.join(os.tmpdir(), 'site-'));
    try {
        await cp(opt.site, copy, { recursive: true });
        await appendFile(path.join(copy, 'style.css'), '\n');
        const [cmake, ...seal] = opt.seal.split(';');
        execFileSync(cmake, [`-DSITE=${copy}`, ...seal]);
        site.root = copy;
        await page.goto(`${site.origin}/`);
        await page.waitForFunction(async old => {
            const keys = await caches.keys();
            if (keys.length !== 1 || keys[0] === old)
                return false;
            const css = await (await caches.match('style.css')).text();
            return css.endsWith('}\n\n');
        }, { polling: 100, timeout: WAIT }, oldCache);
        const [newCache] = await page.evaluate(() => caches.keys());
        console.log(`update: cache ${oldCache} replaced by ${newCache}`);
    } catch (error) {
        fail(`update: the rebuilt site did not replace the cache ${oldCache}: ${error.message}`);
    } finally {
        site.root = opt.site;
        await rm(copy, { recursive: true, force: true });
    }
}

if (opt.engine !== 'chromium')
    throw new Error('the app test runs in Chromium only');

await run(async (browser, origin, site) => {
    const page = await newPage(browser, { width: 1200, height: 900 });

    await page.goto(`${origin}/`);
    await waitForWorker(page);
    await checkInstallable(page);
    await checkUpdate(page, site);

    // Offline after a visit: no server at all, and the browser told so.
    console.log('offline: x-wins-123');
    await waitForWorker(page);
    await site.close();
    await page.setOfflineMode(true);
    try {
        await page.reload();
        await play(page, 'x-wins-123');
    } catch (error) {
        fail(`offline: ${error.message}`);
    }
});
