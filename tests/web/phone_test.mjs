// The page as a phone game. Every golden game that needs no keyboard is
// played by taps alone on phones and a tablet, and after every screen the
// cell keys must show the board that the terminal shows, and the page's
// prompt the game's. At each size and at two browser zooms the page must
// be readable: large marks and prompt, keys of at least 44 by 44 px with
// their labels whole, no sideways scroll, and the prompt, all the keys
// and the end of a game on one screen, held upright with the terminal
// below them. Quit ends the game at the first prompt; the keys are
// disabled while the page loads and once the game has ended, and act and
// look so during the pauses; no tap puts the focus in a text field; a
// double tap is one answer; the board reads at a glance in light, dark
// and forced colours; Larger print fits and is kept; F6, or Escape and
// Tab, leave the terminal. Where an engine cannot be driven to something,
// the part says so in its output. Options: see harness.mjs.

import { readdirSync } from 'node:fs';
import { MOUSE, TOUCH, launch } from './browsers.mjs';
import { REPEAT, WAIT, checkEndPrompt, expected, fail, gameEnded, modules, newPage, nextFrames, opt, play, run,
    step, tapAnswer, typeAnswer, waitForScreen, watched } from './harness.mjs';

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
    // One round trip: Firefox's own waitForFunction costs a few hundred ms.
    const got = await page.evaluate((want, wait) => new Promise(resolve => {
        const keys = Array.from(document.querySelectorAll('#keys button[data-cell]')).sort((a, b) => a.dataset.cell - b.dataset.cell);
        const read = () => keys.map(key => ({
            mark: key.querySelector('[aria-hidden="true"]')?.textContent,
            name: key.querySelector('.unseen')?.textContent,
        }));
        const done = () => {
            watch.disconnect();
            clearTimeout(timer);
            resolve(read());
        };
        const shown = () => read().map(key => key.mark).join('') === want;
        const watch = new MutationObserver(() => shown() && done());
        const timer = setTimeout(done, wait);  // reported below
        watch.observe(document.getElementById('keys'), { subtree: true, childList: true, characterData: true });
        if (shown())
            done();
    }), want, WAIT);
    const marks = got.map(key => key.mark).join('');
    if (marks !== want)
        fail(`${where}: the cell keys show ${marks}, the board is ${want}`);
    // The cells of a line of three marks alike are the winning line.
    const won = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]]
        .filter(line => 'XO'.includes(want[line[0]]) && line.every(i => want[i] === want[line[0]])).flat();
    got.forEach((key, i) => {
        const name = `Cell ${i + 1}, ${want[i] === String(i + 1) ? 'free' : want[i]}${won.includes(i) ? ', in the winning line' : ''}`;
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
        // The page's prompt at every screen, and once the game has ended.
        await play(page, name, {
            answer: tapAnswer,
            at: async (point, at) => { last = await checkCells(page, `${name} at ${sizeName(size)}, screen ${at}`, point.rows, last); },
            prompts: true,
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
        // A mark's size, on a cell made to look marked for the measure.
        cellFont: (() => {
            const cell = document.querySelector('#keys [data-cell]');
            const was = cell.classList.contains('marked');
            cell.classList.add('marked');
            const font = px(cell);
            cell.classList.toggle('marked', was);
            return font;
        })(),
        prompt: box(document.getElementById('prompt')),
        end: box(document.getElementById('end')),
        keysBox: box(document.getElementById('keys')),
        terminalBox: box(document.getElementById('terminal')),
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
        const bottom = Math.max(m.prompt.bottom, m.keysBox.bottom, m.end.bottom);
        if (m.scrollY !== 0 || top < -0.5 || bottom > m.innerHeight + 0.5)
            fail(`${where}: the prompt, the keys and the end span ${top.toFixed(0)}-${bottom.toFixed(0)} px, the screen ${m.innerHeight}`);
    }
    // Held upright, a phone shows the game first: the keys in the upper
    // half, and the terminal (in small print, one tap from Larger print)
    // below them and the end of the game, taking none of their room.
    const upright = m.innerWidth < m.innerHeight && m.innerWidth < 600;
    if (oneScreen && upright && m.keysBox.top >= m.innerHeight / 2)
        fail(`${where}: the keys start at ${m.keysBox.top.toFixed(0)} px, below half the screen (${m.innerHeight})`);
    if (oneScreen && upright && m.terminalBox.top < Math.max(m.keysBox.bottom, m.end.bottom) - 0.5)
        fail(`${where}: the terminal starts at ${m.terminalBox.top.toFixed(0)} px, above the end of the keys and of the game ` +
            `(${Math.max(m.keysBox.bottom, m.end.bottom).toFixed(0)} px)`);
    for (const [sel, font] of Object.entries(m.texts)) {
        if (font < 16)
            fail(`${where}: ${sel} is ${font} px, under 16`);
    }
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
        const stuck = await watched(page, page.evaluate(() => globalThis.until(
            () => document.getElementById('prompt').textContent === 'Player1 [X] turn:', false)));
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

// In the page: whether the board's columns, and its rows, are inside the
// terminal's box as it is scrolled.
function boardSeen() {
    const box = document.getElementById('terminal').getBoundingClientRect();
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const rows = Array.from(document.querySelectorAll('.xterm-rows > div'));
    const board = rows.filter(row => row.textContent.split('|').length === 3);
    const text = board.map(row => row.textContent.replace(/\u00a0/g, ' '));
    const from = Math.min(...text.map(row => row.search(/\S/)));
    const to = Math.max(...text.map(row => row.trimEnd().length));
    const cell = screen.width / 100;
    const left = screen.left + from * cell;
    const right = screen.left + to * cell;
    return {
        font: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
        columns: board.length === 6 && left >= box.left - 0.5 && right <= box.right + 0.5,
        rows: board.length === 6 && board.every(row => row.getBoundingClientRect().top >= box.top - 0.5
            && row.getBoundingClientRect().bottom <= box.bottom + 0.5),
        span: [from, to], seen: [Math.round(left - box.left), Math.round(box.right - right)],
    };
}

// Quit at X's first prompt ends the game as the end of input does, and
// so does Quit or Ctrl-D tapped during the welcome card; the prompt then
// says that the game has ended.
async function quitAtFirst(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await play(page, 'empty', { answer: (page, answer) => tapAnswer(page, answer, { quit: true }) });
    await checkEndPrompt(page, 'Quit at the first prompt');
    const name = await page.$eval('#keys button[data-key="Quit"]', key => key.getAttribute('aria-label'));
    if (name !== 'Quit: ends the game')
        fail(`the Quit key is named "${name}"`);
    for (const key of ['Quit', 'Ctrl-D']) {
        await (await page.$('#again')).tap();
        await page.waitForFunction(() => terminalRows()[0]?.startsWith('*'), { timeout: WAIT });
        await tapAnswer(page, null, { quit: key === 'Quit' });
        await gameEnded(page);
        await checkEndPrompt(page, `${key} during the card`);
    }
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
    // A disabled key that is aria-disabled as well, Firefox's tree calls
    // focusable (seen through AT-SPI).
    const look = () => page.evaluate(() => ({
        disabled: Array.from(document.querySelectorAll('#keys button'), key => key.disabled),
        both: Array.from(document.querySelectorAll('#keys button'), key => key.disabled && key.hasAttribute('aria-disabled')),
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
    if (!ended.disabled.every(Boolean) || ended.both.some(Boolean) || ended.focus !== 'again')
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
            { protocolTimeout: WAIT, prefs: { ...TOUCH, 'browser.display.document_color_use': 2 } });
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
    await look(page, 'in forced colours');
    await page.close();
}

const firstPrompt = () => expected('x-wins-123').find(point => point.at === 'prompt').rows;
const atCard = page => page.waitForFunction(() => terminalRows()[0]?.startsWith('*'), { timeout: WAIT });
const cellKey = n => `#keys [data-cell="${n}"]`;
const marks = page => page.$$eval('#keys [data-cell] [aria-hidden="true"]', shown => shown.map(mark => mark.textContent).join(''));

// The element with the focus, and whether it takes text (and so brings up
// a phone's on-screen keyboard).
const focused = page => page.evaluate(() => {
    const el = document.activeElement;
    return { what: `${el?.tagName.toLowerCase()}${el?.id ? `#${el.id}` : ''}`,
        text: !!el && (el.isContentEditable || ['TEXTAREA', 'INPUT'].includes(el.tagName)) };
});

// No tap puts the focus in a text field: not the cell keys, nor "Play
// again"; a keyboard still types into the game after it. Clicked with a
// mouse, "Play again" gives the terminal the focus.
async function noKeyboard(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await play(page, 'x-wins-123', {
        answer: async (page, answer) => {
            await tapAnswer(page, answer);
            const focus = await focused(page);
            if (focus.text)
                fail(`a tap on the key ${answer} left the focus in a text field (${focus.what})`);
        },
    });
    await (await page.$('#again')).tap();
    const focus = await focused(page);
    console.log(`after a tap on Play again the focus is on ${focus.what}`);
    if (focus.text)
        fail(`a tap on Play again put the focus in a text field (${focus.what})`);
    await waitForScreen(page, firstPrompt());
    await typeAnswer(page, '5');
    await page.waitForFunction(() => document.querySelector('#keys [data-cell="5"]').dataset.mark === 'X', { timeout: WAIT });
    await page.close();

    // The other controls, from a page whose terminal has the focus, as it
    // has when the page opens: Larger print on and off, Backspace, Enter,
    // and Quit, which ends the game.
    const others = await newPage(browser, sizes[1]);
    await others.goto(`${origin}/`);
    await waitForScreen(others, firstPrompt());
    const tapped = async (selector, done) => {
        await (await others.$(selector)).tap();
        await done();
        await nextFrames(others);
        const focus = await focused(others);
        console.log(`after a tap on ${selector} the focus is on ${focus.what}`);
        if (focus.text)
            fail(`a tap on ${selector} left the focus in a text field (${focus.what})`);
    };
    await tapped('#larger', () => pressed(others, 'true'));
    await tapped('#larger', () => pressed(others, 'false'));
    for (const key of ['Backspace', 'Enter'])
        await tapped(`#keys [data-key="${key}"]`, async () => {});
    await tapped('#keys [data-key="Quit"]', () => gameEnded(others));
    await others.close();

    const desk = await newPage(browser, desktops[1]);
    await desk.goto(`${origin}/`);
    await play(desk, 'x-wins-123');
    await (await desk.$('#again')).click();
    if (!(await focused(desk)).text)
        fail(`a click on Play again left the focus on ${(await focused(desk)).what}, not the terminal`);
    await desk.close();
}

// Two taps on one key 40 ms apart are one answer; a tap on a taken cell
// later still answers with its digit, and the cell looks taken.
async function oneTapOneAnswer(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    const key = await page.$(cellKey(1));
    // When the page takes the second tap is up to the machine: a starved
    // one may hand the two clicks over further apart than a slip can be.
    await page.evaluate(selector => {
        globalThis.clicks = [];
        document.querySelector(selector).addEventListener('click', event => globalThis.clicks.push(event.timeStamp));
    }, cellKey(1));
    await key.tap();
    await new Promise(resolve => setTimeout(resolve, 40));
    await key.tap();
    await page.waitForFunction(() => /Player2 \[O\] turn|Wrong option/.test(document.getElementById('prompt').textContent),
        { timeout: WAIT });
    const apart = await page.evaluate(() => globalThis.clicks[1] - globalThis.clicks[0]);
    if (!(apart < REPEAT)) {
        console.log(`two taps on 1 reached the page ${apart} ms apart, not within ${REPEAT} ms: not judged here`);
        await page.close();
        return;
    }
    await new Promise(resolve => setTimeout(resolve, REPEAT + 50));
    const rows = await page.evaluate(() => terminalRows());
    if (rows.some(row => row.includes('Wrong option')) || (await marks(page)) !== 'X23456789')
        fail(`two taps on 1, 40 ms apart, gave ${await marks(page)}: ${rows.filter(Boolean).at(-1)}`);
    const look = await page.evaluate(() => {
        const style = n => getComputedStyle(document.querySelector(`#keys [data-cell="${n}"]`));
        return { taken: [style(1).backgroundColor, style(1).borderStyle], free: [style(2).backgroundColor, style(2).borderStyle] };
    });
    if (look.taken.join() === look.free.join())
        fail(`a taken cell looks like a free one: ${JSON.stringify(look)}`);
    await tapAnswer(page, '1');
    await page.waitForFunction(() => terminalRows().some(row => row.includes('Wrong option!Player1 [O] turn again:')),
        { timeout: WAIT });
    await page.close();
}

// While the game pauses (the welcome card, the win), the answer keys look
// (dashed) and act disabled, for a screen reader too: a tap is refused,
// visibly, and never played. Enter held on a keyboard through the card
// does not scroll the board away, and an answer typed during it is kept
// for the first prompt, as a tty keeps it.
async function pauses(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await atCard(page);
    await nextFrames(page);
    const refusedAt = async (where, n) => {
        const state = await page.$eval(cellKey(n), key => key.getAttribute('aria-disabled'));
        const border = await page.$eval(cellKey(n), key => getComputedStyle(key).borderTopStyle);
        await (await page.$(cellKey(n))).tap();
        const refused = await page.$eval(cellKey(n), key => key.classList.contains('refused'));
        console.log(`${where}: cell ${n} aria-disabled=${state}, border ${border}, refused ${refused}`);
        if (state !== 'true' || !refused)
            fail(`${where}: a tap on ${n} was not refused visibly (aria-disabled=${state}, refused ${refused})`);
        if (border !== 'dashed')
            fail(`${where}: cell ${n} does not look disabled (its border is ${border})`);
    };
    await checkRead(page, 'at the card', '123456789', true);
    await refusedAt('at the card', 5);
    await waitForScreen(page, firstPrompt());
    await nextFrames(page);
    if ((await marks(page)) !== '123456789' || await page.$eval(cellKey(5), key => key.getAttribute('aria-disabled')) !== 'false')
        fail(`at the first prompt after a tap at the card: cells ${await marks(page)}`);
    const border = await page.$eval(cellKey(5), key => getComputedStyle(key).borderTopStyle);
    if (border === 'dashed')
        fail('at the first prompt cell 5 still looks disabled (dashed)');
    await checkRead(page, 'at the first prompt', '123456789', false);
    const points = expected('x-wins-123');
    for (const point of points.filter(point => point.at === 'prompt')) {
        await waitForScreen(page, point.rows);
        await tapAnswer(page, point.answer);
    }
    await waitForScreen(page, points.find(point => point.at === 'sleep 5').rows);
    await nextFrames(page);
    await checkRead(page, 'in the win pause', 'XXXOO6789', true, '123');
    const lit = await page.evaluate(() => [1, 4].map(n => getComputedStyle(document.querySelector(`#keys [data-cell="${n}"]`)).backgroundColor));
    if (lit[0] === lit[1])
        fail(`in the win pause the winning line is not highlighted: cell 1 on ${lit[0]}, as cell 4`);
    await refusedAt('in the win pause', 9);
    await gameEnded(page);
    await waitForScreen(page, points.at(-1).rows);
    await nextFrames(page);
    await checkRead(page, 'at the end', 'XXXOO6789', true, '123');
    await page.close();

    const typed = await newPage(browser, sizes[1]);
    await typed.goto(`${origin}/`);
    await atCard(typed);
    for (let i = 0; i < 40; i++)
        await typed.keyboard.press('Enter');
    await waitForScreen(typed, firstPrompt());
    await typed.close();

    const ahead = await newPage(browser, sizes[1]);
    await ahead.goto(`${origin}/`);
    await atCard(ahead);
    await ahead.evaluate(() => globalThis.markHere());
    await typeAnswer(ahead, '5');
    const stuck = await watched(ahead, ahead.evaluate(() => globalThis.until(
        () => document.querySelector('#keys [data-cell="5"]').dataset.mark === 'X', false)));
    if (stuck)
        fail(`5 typed during the card was not X's first answer: ${stuck.where}, and the screen was\n${stuck.rows.join('\n')}`);
    await ahead.close();
}

// The cell keys as a screen reader gets them: their names (cell and mark,
// and the winning line in won) and whether they are disabled. Chromium
// gives its accessibility tree (puppeteer's snapshot). Firefox over
// WebDriver BiDi gives puppeteer none, so there they are read from what
// its tree is built from: the text that names each key (all but what is
// aria-hidden), and disabled or aria-disabled.
async function checkRead(page, where, board, disabled, won = '') {
    let cells;
    if (opt.engine === 'chromium') {
        const found = [];
        const walk = node => {
            if (node.role === 'button' && /^Cell \d/.test(node.name))
                found.push({ name: node.name, disabled: Boolean(node.disabled) });
            node.children?.forEach(walk);
        };
        walk(await page.accessibility.snapshot());
        cells = found;
    } else {
        console.log(`${where}: the accessibility tree not read (Firefox over WebDriver BiDi gives puppeteer none); ` +
            'the names and states it is built from instead');
        cells = await page.$$eval('#keys [data-cell]', keys => keys.sort((a, b) => a.dataset.cell - b.dataset.cell).map(key => ({
            name: Array.from(key.childNodes).filter(node => node.nodeType !== 1 || node.getAttribute('aria-hidden') !== 'true')
                .map(node => node.textContent).join('').trim(),
            disabled: key.disabled || key.getAttribute('aria-disabled') === 'true',
        })));
    }
    const want = Array.from(board, (mark, i) => ({
        name: `Cell ${i + 1}, ${mark === String(i + 1) ? 'free' : mark}${won.includes(String(i + 1)) ? ', in the winning line' : ''}`,
        disabled,
    }));
    if (JSON.stringify(cells) !== JSON.stringify(want))
        fail(`${where}: a screen reader gets the cells as ${JSON.stringify(cells)}, not ${JSON.stringify(want)}`);
}

// The colour of an element's text against the first colour painted behind
// it, and the contrast between them.
function contrasts() {
    const rgb = colour => (colour.match(/[\d.]+/g) ?? []).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map(c => c / 255)
        .map(c => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const opaque = colour => { const c = rgb(colour); return c.length === 3 || c[3] > 0; };
    const behind = el => {
        for (let at = el; at; at = at.parentElement) {
            const colour = getComputedStyle(at).backgroundColor;
            if (opaque(colour))
                return colour;
        }
        return 'rgb(255, 255, 255)';
    };
    const opacity = el => { let o = 1; for (let at = el; at; at = at.parentElement) o *= Number(getComputedStyle(at).opacity); return o; };
    return Array.from(document.querySelectorAll('#keys [data-cell]'), key => {
        const shown = key.querySelector('[aria-hidden="true"]');
        const [fg, bg] = [getComputedStyle(shown).color, behind(key)];
        const [a, b] = [luminance(rgb(fg)), luminance(rgb(bg))];
        return { cell: key.dataset.cell, mark: shown.textContent, fg, bg, ratio: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05),
            font: parseFloat(getComputedStyle(shown).fontSize), weight: Number(getComputedStyle(shown).fontWeight),
            opacity: opacity(key), won: key.classList.contains('won'),
            outline: `${getComputedStyle(key).outlineStyle} ${getComputedStyle(key).outlineColor}`, name: key.querySelector('.unseen').textContent };
    });
}

// The board at a glance, mid-game and after a win: X and O apart by
// colour, each at 4.5:1 or more on its key, free digits smaller and
// lighter than marks, the winning cells highlighted and named so.
async function checkLook(page, where, won = '') {
    const cells = await page.evaluate(contrasts);
    for (const cell of cells) {
        if (cell.ratio < 4.5 || cell.opacity < 1)
            fail(`${where}: cell ${cell.cell} (${cell.mark}) is ${cell.fg} on ${cell.bg}, ${cell.ratio.toFixed(2)}:1, opacity ${cell.opacity}`);
        const inLine = won.includes(cell.cell);
        if (cell.won !== inLine || cell.name.includes('winning line') !== inLine)
            fail(`${where}: cell ${cell.cell} highlighted ${cell.won}, named "${cell.name}"`);
    }
    const first = mark => cells.find(cell => cell.mark === mark);
    const [x, o, free] = [first('X'), first('O'), cells.find(cell => /\d/.test(cell.mark))];
    if (x && o && x.fg === o.fg)
        fail(`${where}: X and O are the same colour, ${x.fg}`);
    if (x && free && (free.font > 0.75 * x.font || free.weight >= x.weight))
        fail(`${where}: a free digit (${free.font} px, weight ${free.weight}) reads like a mark (${x.font} px, weight ${x.weight})`);
    const winner = cells.find(cell => cell.won);
    const other = cells.find(cell => !cell.won && cell.mark === winner?.mark);
    // (In forced colours an outline in the system's highlight colour.)
    if (winner && other && winner.bg === other.bg && winner.outline === other.outline)
        fail(`${where}: the winning line's cells look like the others (${winner.bg})`);
    console.log(`${where}: ${cells.map(cell => `${cell.mark} ${cell.ratio.toFixed(1)}:1`).join(', ')}`);
}

async function look(page, where) {
    const points = expected('x-wins-123');
    for (const point of points.filter(point => point.at === 'prompt')) {
        await waitForScreen(page, point.rows);
        if (point.answer === '5') {
            await nextFrames(page);
            await checkLook(page, `${where}, mid-game`);
        }
        await tapAnswer(page, point.answer);
    }
    await gameEnded(page);
    await nextFrames(page);
    await checkLook(page, `${where}, at the end`, '123');
}

async function boardLook(browser, origin) {
    for (const scheme of ['light', 'dark']) {
        // Firefox over WebDriver BiDi cannot emulate a colour scheme page by
        // page: a browser of its own for each, with the setting that gives
        // pages that scheme (0 dark, 1 light).
        if (opt.engine === 'firefox') {
            const own = await launch(modules('puppeteer-core'), 'firefox', opt.browser, { protocolTimeout: WAIT,
                prefs: { ...TOUCH, 'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1 } });
            try {
                await lookIn(own, origin, scheme);
            } finally {
                await own.close();
            }
            continue;
        }
        await lookIn(browser, origin, scheme,
            page => page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]));
    }
}

async function lookIn(browser, origin, scheme, emulate = async () => {}) {
    const page = await newPage(browser, sizes[1]);
    await emulate(page);
    await page.goto(`${origin}/`);
    if (!await page.evaluate(scheme => matchMedia(`(prefers-color-scheme: ${scheme})`).matches, scheme))
        fail(`the page did not get a ${scheme} colour scheme`);
    await look(page, `in a ${scheme} scheme`);
    await page.close();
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

// From the terminal, Tab goes into the line; F6, or Escape and then Tab,
// moves to the keys; the page says so in text a screen reader gets.
async function wayOut(browser, origin) {
    const page = await newPage(browser, desktops[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    const said = await page.evaluate(() => {
        const ids = document.querySelector('#terminal textarea').getAttribute('aria-describedby') ?? '';
        return ids.split(' ').map(id => document.getElementById(id)?.textContent ?? '').join(' ');
    });
    if (!/F6/.test(said) || !/Escape/.test(said))
        fail(`the terminal's input field is described as "${said}", which names no way out`);
    // And as a screen reader gets it, where the tree can be read: Firefox
    // over WebDriver BiDi gives puppeteer none, and the description above
    // is what its tree is built from.
    if (opt.engine === 'chromium') {
        const find = node => (node.role === 'textbox' ? node : node.children?.map(find).find(Boolean));
        const field = find(await page.accessibility.snapshot());
        if (!/F6/.test(field?.description ?? '') || !/Escape/.test(field?.description ?? ''))
            fail(`in the accessibility tree the terminal's input field is ${JSON.stringify(field)}, which names no way out`);
    } else {
        console.log('the way out as a screen reader gets it: not read (Firefox over WebDriver BiDi gives puppeteer no tree)');
    }
    for (const [keys, name] of [[['F6'], 'F6'], [['Escape', 'Tab'], 'Escape, Tab']]) {
        await page.focus('#terminal textarea');
        for (let i = 0; i < 3; i++)
            await page.keyboard.press('Tab');
        if (!(await focused(page)).text)
            fail(`Tab left the terminal for ${(await focused(page)).what}`);
        for (const key of keys)
            await page.keyboard.press(key);
        const focus = await page.evaluate(() => document.activeElement?.closest('#keys, #end') !== null && document.activeElement.tagName === 'BUTTON');
        console.log(`${name} from the terminal: the focus is on ${(await focused(page)).what}`);
        if (!focus)
            fail(`${name} from the terminal left the focus on ${(await focused(page)).what}`);
    }
    // The Tabs went into the line, as blanks after the prompt.
    const row = await page.evaluate(() => terminalRows().find(row => row.includes('Player1 [X] turn:')));
    if (!/turn: {8,}/.test(`${row}        `) && !/turn:$/.test(row))
        fail(`the Tabs did not go into the line: "${row}"`);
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
    const stuck = await watched(page, page.evaluate(() => globalThis.until(
        () => document.getElementById('prompt').textContent === 'Player1 [X] turn:', false)));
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

// Firefox's pointer is a touch screen, as a phone's (see browsers.mjs):
// most pages here are phones', and the desktops' windows fit a font of 12
// px or more at 100 % with either pointer.
await run(async (browser, origin) => {
    // With --taps WxH, the games by taps at that size alone; else the rest.
    const parts = opt.taps ? [tapGames] : [quitAtFirst, states, forcedColours, geometry, endInView, zoom,
        zoomedFirst, noKeyboard, oneTapOneAnswer, pauses, boardLook, largerKept, wayOut, phoneZoom];
    for (const part of parts) {
        console.log(part.name);
        step(part.name);
        try {
            await part(browser, origin);
        } catch (error) {
            fail(`${part.name}: ${error.stack || error.message}`);
        }
    }
}, { prefs: TOUCH });
