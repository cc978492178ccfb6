// The page's fit on phones, a tablet and desktops: at each size and at two
// browser zooms, set during a visit and before it, the page must be
// readable: large marks and prompt, keys of at least 44 by 44 px with
// their labels whole, the keys that are not cells apart from the board,
// no sideways scroll, and the prompt, all the keys and the end of a game
// on one screen, held upright with the terminal below them; Larger print
// fits and is kept. Options: see harness.mjs.

import { MOUSE, launch } from './browsers.mjs';
import { WAIT, expected, fail, modules, newPage, nextFrames, opt, plain, play, tapAnswer, texts, waitForScreen, watched } from './harness.mjs';
import { phone, sizes, desktops, zooms, sizeName, measure, checkMeasures, pressed, boardSeen, firstPrompt, runParts } from './phone.mjs';

// Each size, from the welcome card to the first prompt; at the prompt on
// a phone held upright, Larger print and back.
async function geometry(browser, origin) {
    const prompt = expected('x-wins-123').find(point => point.at === 'prompt').rows;
    for (const size of [...sizes, ...desktops]) {
        const where = sizeName(size);
        const page = await newPage(browser, size);
        await page.goto(`${origin}/`);
        await page.waitForFunction(() => terminalRows()[0]?.startsWith('*'), { timeout: 20000 });
        const card = await page.evaluate(measure);
        console.log(`${where} at the card: card rows ${card.cardRows}, in view ${card.cardInView}`);
        if (!card.cardInView)
            fail(`${where}: the welcome card is not all in view`);
        // The card's title, spelt out letter by letter, on one line of the
        // prompt (it wrapped as "T I C T A C T" and "O E").
        await page.waitForFunction(() => document.getElementById('prompt').textContent.includes('T I C'), { timeout: WAIT });
        const title = await page.evaluate(() => {
            const range = document.createRange();
            const text = document.getElementById('prompt');
            const at = text.textContent.indexOf('T I C');
            const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(), from = 0; node; from += node.length, node = walker.nextNode()) {
                if (at >= from && at < from + node.length) {
                    range.setStart(node, at - from);
                    range.setEnd(node, Math.min(node.length, at - from + 'T I C T A C T O E'.length));
                }
            }
            return new Set(Array.from(range.getClientRects(), rect => Math.round(rect.top))).size;
        });
        if (title !== 1)
            fail(`${where}: the card's title stands on ${title} lines of the prompt`);
        await waitForScreen(page, prompt);
        await nextFrames(page);
        const m = await page.evaluate(measure);
        console.log(`${where}: terminal ${m.terminalFont} px, marks ${m.cellFont} px, prompt ${m.texts['#prompt']} px, ` +
            `keys ${Math.min(...m.keys.map(k => k.width)).toFixed(0)}x${Math.min(...m.keys.map(k => k.height)).toFixed(0)} px at least`);
        checkMeasures(m, where, { oneScreen: !desktops.includes(size) });
        if (size.width >= 1024 && m.terminalFont < 12)
            fail(`${where}: the terminal's font is ${m.terminalFont} px, under 12`);
        if (size.width < size.height && size.width < 600)
            await largerPrint(page, where, m.terminalFont);
        await page.close();
    }
}

// At the end of a game, on a phone held either way, the prompt with the
// line that ended it, the keys with the winning line, Play again and the
// status all in view without a scroll, and held upright the terminal
// below them; after a win, and after a full board, whose ending is the
// longest.
async function endInView(browser, origin) {
    for (const size of sizes) {
        const page = await newPage(browser, size);
        await page.goto(`${origin}/`);
        for (const [index, name] of ['x-wins-123', 'draw-continue-0'].entries()) {
            if (index > 0)
                await (await page.$('#again')).tap();
            await play(page, name, { answer: tapAnswer });
            await nextFrames(page);
            const where = `${sizeName(size)}, the end of ${name}`;
            const m = await page.evaluate(measure);
            console.log(`${where}: the prompt, keys and end at ${Math.min(m.prompt.top, m.keysBox.top).toFixed(0)}-` +
                `${Math.max(m.prompt.bottom, m.keysBox.bottom, m.end.bottom).toFixed(0)} px of ${m.innerHeight}, ` +
                `the terminal at ${m.terminalBox.top.toFixed(0)}-${m.terminalBox.bottom.toFixed(0)} px`);
            checkMeasures(m, where, { oneScreen: true });
        }
        await page.close();
    }
}

async function largerPrint(page, where, font) {
    await (await page.$('#larger')).tap();
    await pressed(page, 'true');
    await nextFrames(page);
    const larger = await page.evaluate(() => ({
        font: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
        pressed: document.getElementById('larger').getAttribute('aria-pressed'),
        sideways: document.getElementById('terminal').scrollWidth > document.getElementById('terminal').clientWidth,
        page: document.documentElement.scrollWidth > innerWidth,
    }));
    console.log(`${where}: Larger print makes the terminal ${larger.font} px`);
    if (larger.font < 12 || larger.font <= font || larger.pressed !== 'true' || !larger.sideways || larger.page)
        fail(`${where}: Larger print gave ${JSON.stringify(larger)} from ${font} px`);
    await (await page.$('#larger')).tap();
    await pressed(page, 'false');
    await nextFrames(page);
    const back = await page.evaluate(() => parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize));
    if (back !== font)
        fail(`${where}: a second tap on Larger print left the terminal at ${back} px, not ${font}`);
}

// A window at 100 %, then zoomed: nothing smaller than it was, and the
// board's columns in the terminal's box.
async function zoom(browser, origin) {
    const page = await newPage(browser, desktops[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, expected('x-wins-123').find(point => point.at === 'prompt').rows);
    await nextFrames(page);
    const before = await page.evaluate(measure);
    for (const size of zooms) {
        const where = `zoom to ${sizeName(size)}`;
        await page.setViewport(size);
        await nextFrames(page);
        const m = await page.evaluate(measure);
        const board = await page.evaluate(boardSeen);
        console.log(`${where}: terminal ${m.terminalFont} px (${before.terminalFont} at 100 %), marks ${m.cellFont} px, ` +
            `board ${JSON.stringify(board)}`);
        checkMeasures(m, where, { oneScreen: false });
        if (!board.columns)
            fail(`${where}: the board's columns are not all in the terminal's box: ${JSON.stringify(board)}`);
        if (m.terminalFont < before.terminalFont)
            fail(`${where}: the terminal's font fell from ${before.terminalFont} to ${m.terminalFont} px`);
        for (const [sel, font] of Object.entries(before.texts)) {
            if (m.texts[sel] < font)
                fail(`${where}: ${sel} fell from ${font} to ${m.texts[sel]} px`);
        }
        m.keys.forEach((key, i) => {
            const was = before.keys[i];
            if (key.font < was.font || key.width < was.width - 0.5 || key.height < was.height - 0.5)
                fail(`${where}: the key "${key.label}" shrank from ${was.width.toFixed(0)}x${was.height.toFixed(0)} ` +
                    `(${was.font} px) to ${key.width.toFixed(0)}x${key.height.toFixed(0)} (${key.font} px)`);
        });
    }
    await page.close();
}

// Browser zoom set before the page loads: a window as few CSS px wide as
// a phone's, each of many device pixels, but with a desktop's pointer.
// Each text at least as large in device pixels as at 100 %, the terminal
// too, and the board's columns in its box.
async function zoomedFirst(browser, origin) {
    // Firefox's pointer is the whole browser's: one of its own, with a mouse.
    if (opt.engine === 'firefox') {
        const desktop = await launch(modules('puppeteer-core'), 'firefox', opt.browser, { protocolTimeout: WAIT, prefs: MOUSE });
        try {
            return await zoomedFirstIn(desktop, origin);
        } finally {
            await desktop.close();
        }
    }
    return zoomedFirstIn(browser, origin);
}

async function zoomedFirstIn(browser, origin) {
    // At 400 % the terminal is below the fold, where xterm.js draws
    // nothing: the page's prompt says when the game asks (as in
    // phoneZoom), and then the terminal is scrolled into view.
    const at = async size => {
        const page = await newPage(browser, size);
        await page.goto(`${origin}/`);
        const stuck = await watched(page, page.evaluate(first => globalThis.until(
            () => document.getElementById('prompt').textContent === first, false), plain(texts.turnX)));
        if (stuck)
            throw new Error(`${sizeName(size)}: the first prompt never came: ${stuck.where}`);
        await nextFrames(page);
        return page;
    };
    let page = await at(desktops[1]);
    const before = await page.evaluate(measure);
    await page.close();
    for (const size of zooms) {
        const where = `${sizeName(size)} from the start`;
        page = await at(size);
        const m = await page.evaluate(measure);
        await page.evaluate(() => document.getElementById('terminal').scrollIntoView());
        await nextFrames(page);
        const board = await page.evaluate(boardSeen);
        const scale = size.deviceScaleFactor / desktops[1].deviceScaleFactor;
        console.log(`${where}: terminal ${m.terminalFont} px (${before.terminalFont} at 100 %), board ${JSON.stringify(board)}`);
        checkMeasures(m, where, { oneScreen: false });
        if (m.terminalFont * scale < before.terminalFont)
            fail(`${where}: the terminal's font is ${m.terminalFont * scale} device px, ${before.terminalFont} at 100 %`);
        for (const [sel, font] of Object.entries(before.texts)) {
            if (m.texts[sel] * scale < font)
                fail(`${where}: ${sel} is ${m.texts[sel] * scale} device px, ${font} at 100 %`);
        }
        m.keys.forEach((key, i) => {
            const was = before.keys[i];
            if (key.font * scale < was.font || key.width * scale < was.width - 0.5 || key.height * scale < was.height - 0.5)
                fail(`${where}: the key "${key.label}" is ${(key.width * scale).toFixed(0)}x${(key.height * scale).toFixed(0)} ` +
                    `device px (${key.font * scale} px), ${was.width.toFixed(0)}x${was.height.toFixed(0)} (${was.font} px) at 100 %`);
        });
        if (!board.columns || !board.rows)
            fail(`${where}: the board is not all in the terminal's box: ${JSON.stringify(board)}`);
        await page.close();
    }
}

// The terminal's box shows the board's columns (where the board is on the
// screen: rows split by two bars).
async function boardInView(page, where) {
    await nextFrames(page);
    const seen = await page.evaluate(() => {
        const box = document.getElementById('terminal');
        const rows = terminalRows().filter(row => row.split('|').length === 3);
        const cell = document.querySelector('.xterm-rows').getBoundingClientRect().width / 100;
        return { from: Math.min(...rows.map(row => row.indexOf('|'))) - 2, to: Math.max(...rows.map(row => row.lastIndexOf('|'))) + 3,
            left: box.scrollLeft / cell, right: (box.scrollLeft + box.clientWidth) / cell };
    });
    if (seen.from < seen.left - 0.5 || seen.to > seen.right + 0.5)
        fail(`${where}: the board spans columns ${seen.from}-${seen.to}, the box shows ${seen.left.toFixed(1)}-${seen.right.toFixed(1)}`);
}

// Larger print at 320 px: the board's columns in view; the next visit
// starts with it on, and so does the board; off again, it stays off.
async function largerKept(browser, origin) {
    const page = await newPage(browser, sizes[0]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    await (await page.$('#larger')).tap();
    await boardInView(page, 'Larger print at 320 px');
    await page.reload();
    await waitForScreen(page, firstPrompt());
    await nextFrames(page);
    const kept = await page.evaluate(() => ({ pressed: document.getElementById('larger').getAttribute('aria-pressed'),
        font: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize) }));
    console.log(`Larger print at the next visit: ${JSON.stringify(kept)}`);
    if (kept.pressed !== 'true' || kept.font < 12)
        fail(`Larger print was not kept for the next visit: ${JSON.stringify(kept)}`);
    await boardInView(page, 'Larger print at the next visit');
    await (await page.$('#larger')).tap();
    await page.reload();
    if (await page.$eval('#larger', key => key.getAttribute('aria-pressed')) !== 'false')
        fail('Larger print, turned off, came back at the next visit');
    await page.close();
}

// A phone zoomed to 200 %: 195 CSS px wide. No key is cut or spills its
// label, and none touches the next.
async function phoneZoom(browser, origin) {
    const size = { width: 195, height: 422, ...phone };
    const page = await newPage(browser, size);
    await page.goto(`${origin}/`);
    // The terminal is below the fold here, where xterm.js draws nothing:
    // the page's prompt says when the game asks. On the recorded page the
    // card's pause is held until the harness lets the game go on.
    const stuck = await watched(page, page.evaluate(first => globalThis.until(
        () => document.getElementById('prompt').textContent === first, false), plain(texts.turnX)));
    if (stuck)
        throw new Error(`the first prompt never came: ${stuck.where}`);
    await nextFrames(page);
    const m = await page.evaluate(measure);
    checkMeasures(m, 'phone zoom 200 %', { oneScreen: false });
    const keys = m.keys;
    for (const [i, a] of keys.entries()) {
        for (const b of keys.slice(i + 1)) {
            const apart = Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
            if (apart < 2)
                fail(`phone zoom 200 %: the keys "${a.label}" and "${b.label}" are ${apart.toFixed(1)} px apart`);
        }
    }
    await page.close();
}

await runParts([geometry, endInView, zoom, zoomedFirst, largerKept, phoneZoom]);
