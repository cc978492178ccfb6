// The page as a phone game. Every golden game that needs no keyboard is
// played by taps alone on phones and a tablet, and after every screen the
// cell keys must show the board that the terminal shows. At each size and
// at two browser zooms the page must be readable: large marks and prompt,
// keys of at least 44 by 44 px with their labels whole, no sideways
// scroll, and the prompt and all the keys on one screen. Quit ends the
// game at the first prompt; the keys are disabled while the page loads and
// once the game has ended; the terminal keeps its cursor and edge in
// forced colours. Options: see harness.mjs.

import { readdirSync } from 'node:fs';
import { launch } from './browsers.mjs';
import { WAIT, expected, fail, modules, newPage, opt, play, run, tapAnswer, waitForScreen } from './harness.mjs';

const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const sizes = [
    { width: 320, height: 568, ...phone },
    { width: 390, height: 844, ...phone },
    { width: 844, height: 390, ...phone },
    { width: 768, height: 1024, ...phone, deviceScaleFactor: 2 },
];
const desktops = [{ width: 1024, height: 768, deviceScaleFactor: 1 }, { width: 1280, height: 720, deviceScaleFactor: 1 }];
// Browser zoom at 200 % and 400 % of a 1280 by 720 window.
const zooms = [{ width: 640, height: 360, deviceScaleFactor: 2 }, { width: 320, height: 180, deviceScaleFactor: 4 }];
const sizeName = size => `${size.width}x${size.height}@${size.deviceScaleFactor}`;

// The golden games whose every answer is one digit, up to where the
// answers run out.
const tapped = readdirSync(opt.golden).filter(file => file.endsWith('.in')).map(file => file.slice(0, -3)).sort()
    .filter(name => expected(name).every(point => point.at !== 'prompt' || point.answer === null || /^[0-9]$/.test(point.answer)));

// The cells of the board on a screen: rows split by two bars into three
// cells of one character each.
function board(rows) {
    const cells = rows.map(row => row.split('|')).filter(parts => parts.length === 3 && parts.every(part => part.trim().length === 1));
    return cells.length === 3 ? cells.flat().map(part => part.trim()).join('') : null;
}

// The keys follow the terminal at its next frame, or a few later on a
// busy machine.
async function checkCells(page, where, rows, last) {
    const want = board(rows) ?? last;
    try {
        await page.waitForFunction(want => Array.from(want, (_, i) => document.querySelector(
            `#keys [data-cell="${i + 1}"] [aria-hidden="true"]`)?.textContent).join('') === want,
        { polling: 'mutation', timeout: WAIT }, want);
    } catch { /* reported below */ }
    const got = await page.$$eval('#keys button[data-cell]', keys => keys.sort((a, b) => a.dataset.cell - b.dataset.cell).map(key => ({
        mark: key.querySelector('[aria-hidden="true"]')?.textContent,
        name: key.querySelector('.unseen')?.textContent,
    })));
    const marks = got.map(key => key.mark).join('');
    if (marks !== want)
        fail(`${where}: the cell keys show ${marks}, the board is ${want}`);
    got.forEach((key, i) => {
        const name = `Cell ${i + 1}, ${want[i] === String(i + 1) ? 'free' : want[i]}`;
        if (key.name !== name)
            fail(`${where}: cell ${i + 1} is named "${key.name}", not "${name}"`);
    });
    return want;
}

// Every game, by taps, at the size --taps names: the keys after every
// screen.
async function tapGames(browser, origin) {
    const size = sizes.find(size => `${size.width}x${size.height}` === opt.taps);
    if (!size)
        throw new Error(`no phone size ${opt.taps}`);
    console.log(`games by taps at ${sizeName(size)}: ${tapped.join(' ')}`);
    const page = await newPage(browser, size);
    await page.goto(`${origin}/`);
    for (const [index, name] of tapped.entries()) {
        if (index > 0)
            await (await page.$('#again')).tap();
        let last = '123456789';
        await play(page, name, {
            answer: tapAnswer,
            at: async (point, at) => { last = await checkCells(page, `${name} at ${sizeName(size)}, screen ${at}`, point.rows, last); },
        });
    }
    await page.close();
}

// What the page measures at its present size.
function measure() {
    const px = el => parseFloat(getComputedStyle(el).fontSize);
    const box = el => { const r = el.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width, height: r.height }; };
    const buttons = Array.from(document.querySelectorAll('#keys button, #end button:not([hidden])'));
    const terminal = document.getElementById('terminal').getBoundingClientRect();
    const rows = Array.from(document.querySelectorAll('.xterm-rows > div'));
    const card = rows.filter(row => row.textContent.includes('*')).map(row => row.getBoundingClientRect());
    return {
        scrollWidth: document.documentElement.scrollWidth,
        scrollY,
        innerWidth,
        innerHeight,
        terminalFont: px(document.querySelector('.xterm-rows')),
        texts: Object.fromEntries(['h1', '#about p', '#prompt', '#status', 'footer'].map(sel => [sel, px(document.querySelector(sel))])),
        keys: buttons.map(key => ({
            label: key.textContent || key.getAttribute('aria-label'), font: px(key), ...box(key),
            cut: key.scrollWidth > key.clientWidth || key.scrollHeight > key.clientHeight,
        })),
        cellFont: px(document.querySelector('#keys button')),
        prompt: box(document.getElementById('prompt')),
        keysBox: box(document.getElementById('keys')),
        cardInView: card.length > 0 && card.every(row => row.top >= Math.max(0, terminal.top) - 0.5
            && row.bottom <= Math.min(innerHeight, terminal.bottom) + 0.5),
        cardRows: card.length,
    };
}

function checkMeasures(m, where, { oneScreen }) {
    if (m.scrollWidth > m.innerWidth)
        fail(`${where}: the page scrolls sideways (${m.scrollWidth} px in ${m.innerWidth})`);
    if (m.cellFont < 32)
        fail(`${where}: the cell marks are ${m.cellFont} px, under 32`);
    if (m.texts['#prompt'] < 16)
        fail(`${where}: the prompt is ${m.texts['#prompt']} px, under 16`);
    for (const key of m.keys) {
        if (key.width < 44 - 0.01 || key.height < 44 - 0.01)
            fail(`${where}: the key "${key.label}" is ${key.width.toFixed(1)}x${key.height.toFixed(1)} px, under 44x44`);
        if (key.cut)
            fail(`${where}: the key "${key.label}" does not show its whole label`);
    }
    if (oneScreen) {
        const top = Math.min(m.prompt.top, m.keysBox.top);
        const bottom = Math.max(m.prompt.bottom, m.keysBox.bottom);
        if (m.scrollY !== 0 || top < -0.5 || bottom > m.innerHeight + 0.5)
            fail(`${where}: the prompt and the keys span ${top.toFixed(0)}-${bottom.toFixed(0)} px, the screen ${m.innerHeight}`);
    }
}

async function nextFrames(page) {
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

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

// A browser may hand the page a tap's click some tasks after the tap.
async function pressed(page, state) {
    try {
        await page.waitForFunction(state => document.getElementById('larger').getAttribute('aria-pressed') === state,
            { timeout: WAIT }, state);
    } catch { /* reported by the caller */ }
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

// A window at 100 %, then zoomed: nothing smaller than it was.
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
        console.log(`${where}: terminal ${m.terminalFont} px (${before.terminalFont} at 100 %), marks ${m.cellFont} px`);
        checkMeasures(m, where, { oneScreen: false });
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

// Quit at X's first prompt ends the game as the end of input does.
async function quitAtFirst(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await play(page, 'empty', { answer: (page, answer) => tapAnswer(page, answer, { quit: true }) });
    const name = await page.$eval('#keys button[data-key="Quit"]', key => key.getAttribute('aria-label'));
    if (name !== 'Quit: ends the game')
        fail(`the Quit key is named "${name}"`);
    await page.close();
}

// Disabled before the page's scripts run, enabled while the game runs,
// and disabled again once it has ended, with the focus on "Play again".
async function states(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('readystatechange', () => {
            if (document.readyState === 'interactive') {
                globalThis.loading = {
                    disabled: Array.from(document.querySelectorAll('#keys button'), key => key.disabled).every(Boolean),
                    prompt: document.getElementById('prompt').textContent,
                };
            }
        });
    });
    await page.goto(`${origin}/`);
    const loading = await page.evaluate(() => globalThis.loading);
    if (!loading?.disabled || !/Loading/.test(loading.prompt))
        fail(`while the page loads: ${JSON.stringify(loading)}`);
    const look = () => page.evaluate(() => ({
        disabled: Array.from(document.querySelectorAll('#keys button'), key => key.disabled),
        opacity: Math.max(...Array.from(document.querySelectorAll('#keys button'), key => parseFloat(getComputedStyle(key).opacity))),
        focus: document.activeElement?.id,
    }));
    await play(page, 'x-wins-357', {
        answer: tapAnswer,
        at: async (point, index) => {
            if (index === 0 && (await look()).disabled.some(Boolean))
                fail('the keys are disabled while the game runs');
        },
    });
    const ended = await look();
    if (!ended.disabled.every(Boolean) || ended.opacity >= 1 || ended.focus !== 'again')
        fail(`once the game has ended: ${JSON.stringify(ended)}`);
    await page.close();
}

// In forced colours the cursor differs from the terminal's background and
// the terminal's edge from the page's.
async function forcedColours(browser, origin) {
    // Firefox over WebDriver BiDi cannot emulate them: a browser of its own
    // with a setting that forces them.
    if (opt.engine === 'firefox') {
        const forced = await launch(modules('puppeteer-core'), 'firefox', opt.browser,
            { protocolTimeout: WAIT, prefs: { 'browser.display.document_color_use': 2 } });
        try {
            return await inForcedColours(forced, origin);
        } finally {
            await forced.close();
        }
    }
    return inForcedColours(browser, origin, async page => {
        // puppeteer's own call refuses this feature; CDP takes it.
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    });
}

async function inForcedColours(browser, origin, force = async () => {}) {
    const page = await newPage(browser, sizes[1]);
    await force(page);
    await page.goto(`${origin}/`);
    await waitForScreen(page, expected('x-wins-123').find(point => point.at === 'prompt').rows);
    await page.focus('#terminal textarea');
    await nextFrames(page);
    const seen = await page.evaluate(() => {
        const style = sel => getComputedStyle(document.querySelector(sel));
        // The first colour painted behind an element.
        const transparent = colour => colour === 'transparent' || /^rgba\(.*, 0\)$/.test(colour);
        let behind = document.querySelector('.xterm-cursor').parentElement;
        while (behind.parentElement && transparent(getComputedStyle(behind).backgroundColor))
            behind = behind.parentElement;
        return {
            forced: matchMedia('(forced-colors: active)').matches,
            cursor: style('.xterm-cursor').backgroundColor,
            behind: getComputedStyle(behind).backgroundColor,
            edge: style('#terminal').outlineColor,
            edgeStyle: style('#terminal').outlineStyle,
            page: style('body').backgroundColor,
        };
    });
    console.log(`forced colours: ${JSON.stringify(seen)}`);
    if (!seen.forced || seen.cursor === seen.behind || seen.edge === seen.page || seen.edgeStyle === 'none')
        fail(`in forced colours the cursor or the terminal's edge does not show: ${JSON.stringify(seen)}`);
    await page.close();
}

await run(async (browser, origin) => {
    // With --taps WxH, the games by taps at that size alone; else the rest.
    const parts = opt.taps ? [tapGames] : [quitAtFirst, states, forcedColours, geometry, zoom];
    for (const part of parts) {
        console.log(part.name);
        try {
            await part(browser, origin);
        } catch (error) {
            fail(`${part.name}: ${error.stack || error.message}`);
        }
    }
});
