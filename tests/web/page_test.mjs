// The page on phones, tablets and desktops, by touch and for screen
// readers: at each size it fits (no sideways scroll, all 100 columns in
// sight, board, prompt and keys on screen together, "Play again" too on a
// desktop, the font readable from 1024 px wide) and nothing moves
// as it loads; a drawn game played on to the end by taps alone; keys typed
// after a click anywhere, and after a double click on "Play again", reach
// the game; the board and the prompt are in the accessibility tree; and
// axe-core finds nothing to report at the card, mid-game and the end.
// Options: see harness.mjs.

import { readFile } from 'node:fs/promises';
import { TOUCH } from './browsers.mjs';
import { checkShift, fail, modules, newPage, nextFrames, opt, play, tapAnswer, typeAnswer, expected, waitForScreen, run, texts, watchShifts } from './harness.mjs';

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const desktop = { isMobile: false, hasTouch: false, deviceScaleFactor: 1 };
const phones = [{ width: 390, height: 844 }, { width: 360, height: 740 }, { width: 844, height: 390 }];
const tablet = { width: 768, height: 1024 };
const desktops = [{ width: 1280, height: 720 }, { width: 1920, height: 1080 }];
const sizeName = size => `${size.width}x${size.height}`;

const axeSource = await readFile(modules.resolve('axe-core/axe.min.js'), 'utf8');

async function audit(page, where) {
    if (!await page.evaluate(() => 'axe' in globalThis))
        await page.evaluate(axeSource);
    const found = await page.evaluate(async () => {
        const result = await axe.run(document, { resultTypes: ['violations', 'incomplete'] });
        const list = items => items.map(item => `${item.id} (${item.nodes.map(node =>
            `${node.target.join(' ')}: ${[...node.any, ...node.all, ...node.none].map(check => check.message).join(' ')}`).join('; ')})`);
        return { violations: list(result.violations), incomplete: list(result.incomplete) };
    });
    if (found.violations.length)
        fail(`${where}: axe-core violations: ${found.violations.join('; ')}`);
    if (found.incomplete.length)
        fail(`${where}: axe-core needs review: ${found.incomplete.join('; ')}`);
}

// The page's geometry at its present size, with rows those of the board
// and the prompt: what does not fit, and the terminal's font.
function geometry(rows) {
    const problems = [];
    const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    const inside = (r, area) => r.left >= area.left - 0.5 && r.right <= area.right + 0.5
        && r.top >= area.top - 0.5 && r.bottom <= area.bottom + 0.5;
    const scrollWidth = document.documentElement.scrollWidth;
    if (scrollWidth > innerWidth)
        problems.push(`the page scrolls sideways (${scrollWidth} px wide in ${innerWidth})`);
    const box = document.getElementById('terminal').getBoundingClientRect();
    const shown = {
        left: Math.max(box.left, 0), top: Math.max(box.top, 0),
        right: Math.min(box.right, innerWidth), bottom: Math.min(box.bottom, innerHeight),
    };
    const terminal = document.querySelector('.xterm-screen').getBoundingClientRect();
    if (terminal.left < shown.left - 0.5 || terminal.right > shown.right + 0.5)
        problems.push(`the 100 columns span ${terminal.left}-${terminal.right}, in sight ${shown.left}-${shown.right}`);
    const drawn = document.querySelectorAll('.xterm-rows > div');
    for (const row of rows) {
        if (!inside(drawn[row].getBoundingClientRect(), shown))
            problems.push(`row ${row} is out of sight`);
    }
    const keys = document.getElementById('keys').getBoundingClientRect();
    if (!inside(keys, view))
        problems.push(`the keys are out of sight (${keys.top}-${keys.bottom} in ${innerHeight})`);
    const again = document.getElementById('again');
    if (!again.hidden && !inside(again.getBoundingClientRect(), view))
        problems.push('"Play again" is out of sight');
    const font = parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize);
    return { problems, font };
}

// Rows of a screen to keep in sight: the board's, and the last (the prompt).
function wanted(rows) {
    const board = rows.flatMap((row, i) => (row.includes('|') ? [i] : []));
    return [...board, rows.findLastIndex(row => row.trim())];
}

async function checkFit(page, size, rows, where) {
    await nextFrames(page);
    await waitForScreen(page, rows);  // the game goes on untouched
    const { problems, font } = await page.evaluate(geometry, wanted(rows));
    console.log(`${where} at ${sizeName(size)}: terminal font ${font} px`);
    for (const problem of problems)
        fail(`${where} at ${sizeName(size)}: ${problem}`);
    if (size.width >= 1024 && font < 12)
        fail(`${where} at ${sizeName(size)}: the terminal's font is ${font} px, under 12`);
    // A desktop window holds the whole page: nothing to scroll to.
    if (desktops.includes(size)) {
        const height = await page.evaluate(() => document.documentElement.scrollHeight);
        if (height > size.height)
            fail(`${where} at ${sizeName(size)}: the page scrolls (${height} px tall in ${size.height})`);
    }
}

// The board's rows and the prompt, as a screen reader finds them. Chromium
// gives its accessibility tree over CDP; WebDriver BiDi has no such query,
// so in Firefox the test reads the rows that the page exposes to it and
// checks that nothing hides them from assistive technology, and that each
// is a paragraph: Firefox gave rows in divs that were empty when they came
// no place of their own, and read them as one line (seen through AT-SPI).
async function checkReadable(page, rows) {
    const squeeze = text => text.replace(/\s+/g, ' ').trim();
    const want = [...rows.filter(row => row.includes('|')), texts.turnO].map(squeeze);
    let found;
    if (opt.engine === 'chromium') {
        const cdp = await page.createCDPSession();
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        found = nodes.filter(node => !node.ignored).map(node => squeeze(String(node.name?.value ?? '')));
        await cdp.detach();
    } else {
        found = await page.evaluate(() => {
            const screen = document.getElementById('screen');
            for (let el = screen; el; el = el.parentElement) {
                const style = getComputedStyle(el);
                if (el.getAttribute('aria-hidden') === 'true' || style.display === 'none' || style.visibility === 'hidden')
                    return [];
            }
            return Array.from(screen.children, row => (row.tagName === 'P' ? row.textContent : `(in a ${row.tagName}) ${row.textContent}`));
        });
        found = found.map(squeeze);
    }
    for (const row of want) {
        if (!found.includes(row))
            fail(`the accessibility tree lacks the row "${row}"`);
    }
}

// Firefox's pointer is a touch screen, as a phone's (see browsers.mjs).
await run(async (browser, origin) => {
    // A phone: a drawn game, answered on and ended by taps alone, looked at
    // upright, sideways and on a tablet in the middle of it.
    console.log('phone');
    let page = await newPage(browser, { ...phones[0], ...phone });
    await page.evaluateOnNewDocument(watchShifts);
    await page.goto(`${origin}/`);
    await play(page, 'draw-end-at-question', {
        answer: tapAnswer,
        at: async (point, index) => {
            if (index === 0)
                await audit(page, `the card at ${sizeName(phones[0])}`);
            if (index !== 2)
                return;
            await checkShift(page, `mid-game at ${sizeName(phones[0])}`);
            for (const size of [...phones, tablet]) {
                await page.setViewport({ ...size, ...phone });
                await checkFit(page, size, point.rows, 'mid-game');
                if (size !== tablet)
                    await audit(page, `mid-game at ${sizeName(size)}`);
            }
            await page.setViewport({ ...phones[0], ...phone });
        },
    });
    for (const size of phones) {
        await page.setViewport({ ...size, ...phone });
        await nextFrames(page);
        await audit(page, `the end at ${sizeName(size)}`);
    }
    await (await page.$('#again')).tap();
    await waitForScreen(page, expected('draw-end-at-question')[0].rows);
    await page.close();

    // A desktop: each answer typed after a click somewhere on the page off
    // the terminal; then a double click on "Play again" and a move at once.
    console.log('desktop');
    page = await newPage(browser, { ...desktops[0], ...desktop });
    await page.evaluateOnNewDocument(watchShifts);
    await page.goto(`${origin}/`);
    const elsewhere = ['h1', '#intro p', '#prompt'];
    let clicks = 0;
    await play(page, 'x-wins-123', {
        answer: async (page, answer) => {
            await page.click(elsewhere[clicks++ % elsewhere.length]);
            await typeAnswer(page, answer);
        },
        at: async (point, index) => {
            if (index === 0)
                await audit(page, `the card at ${sizeName(desktops[0])}`);
            if (index !== 2)
                return;
            await checkShift(page, `mid-game at ${sizeName(desktops[0])}`);
            await checkReadable(page, point.rows);
            for (const size of desktops) {
                await page.setViewport({ ...size, ...desktop });
                await checkFit(page, size, point.rows, 'mid-game');
                await audit(page, `mid-game at ${sizeName(size)}`);
            }
            await page.setViewport({ ...desktops[0], ...desktop });
        },
    });
    const end = expected('x-wins-123').at(-1).rows;
    for (const size of desktops) {
        await page.setViewport({ ...size, ...desktop });
        await checkFit(page, size, end, 'the end');
        await audit(page, `the end at ${sizeName(size)}`);
    }
    await page.setViewport({ ...desktops[0], ...desktop });
    await nextFrames(page);
    await page.click('#again', { count: 2 });
    await typeAnswer(page, '5');
    await waitForScreen(page, expected('wrong-option-retry')[2].rows);
    await page.close();
}, { prefs: TOUCH });
