// What the page's tests as a phone game share: the sizes they take, the
// page's measures at a size and what they must meet, and small looks at
// the keys, the focus and the tree. Options: see harness.mjs.

import { TOUCH } from './browsers.mjs';
import { WAIT, expected, fail, opt, run, step } from './harness.mjs';

export const phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

export const sizes = [
    { width: 320, height: 568, ...phone },
    { width: 390, height: 844, ...phone },
    { width: 844, height: 390, ...phone },
    { width: 768, height: 1024, ...phone, deviceScaleFactor: 2 },
];

export const desktops = [{ width: 1024, height: 768, deviceScaleFactor: 1 }, { width: 1280, height: 720, deviceScaleFactor: 1 }];

// Browser zoom at 200 % and 400 % of a 1280 by 720 window.
export const zooms = [{ width: 640, height: 360, deviceScaleFactor: 2 }, { width: 320, height: 180, deviceScaleFactor: 4 }];

export const sizeName = size => `${size.width}x${size.height}@${size.deviceScaleFactor}`;

// What the page measures at its present size.
export function measure() {
    const px = el => parseFloat(getComputedStyle(el).fontSize);
    const box = el => { const r = el.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width, height: r.height }; };
    const buttons = Array.from(document.querySelectorAll('#keys button:not([hidden]), #end button:not([hidden])'));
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
            label: key.getAttribute('aria-label') || key.textContent, font: px(key), ...box(key), cell: 'cell' in key.dataset,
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

export function checkMeasures(m, where, { oneScreen }) {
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
    // The keys that are not cells stand apart from the board, so that a
    // finger that misses a cell does not land on one.
    const cells = m.keys.filter(key => key.cell);
    const board = { left: Math.min(...cells.map(key => key.left)), right: Math.max(...cells.map(key => key.right)),
        top: Math.min(...cells.map(key => key.top)), bottom: Math.max(...cells.map(key => key.bottom)) };
    for (const key of m.keys.filter(key => !key.cell)) {
        const apart = Math.max(key.left - board.right, board.left - key.right, key.top - board.bottom, board.top - key.bottom);
        if (apart < 16 - 0.5)
            fail(`${where}: the key "${key.label}" is ${apart.toFixed(1)} px from the board, under 16`);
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

// A browser may hand the page a tap's click some tasks after the tap.
export async function pressed(page, state) {
    try {
        await page.waitForFunction(state => document.getElementById('larger').getAttribute('aria-pressed') === state,
            { timeout: WAIT }, state);
    } catch { /* reported by the caller */ }
}

// In the page: whether the board's columns, and its rows, are inside the
// terminal's box as it is scrolled.
export function boardSeen() {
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

export const firstPrompt = () => expected('x-wins-123').find(point => point.at === 'prompt').rows;

export const atCard = page => page.waitForFunction(() => terminalRows()[0]?.startsWith('*'), { timeout: WAIT });

export const cellKey = n => `#keys [data-cell="${n}"]`;

export const marks = page => page.$$eval('#keys [data-cell] [aria-hidden="true"]', shown => shown.map(mark => mark.textContent).join(''));

// The element with the focus, and whether it takes text (and so brings up
// a phone's on-screen keyboard).
export const focused = page => page.evaluate(() => {
    const el = document.activeElement;
    return { what: `${el?.tagName.toLowerCase()}${el?.id ? `#${el.id}` : ''}`,
        text: !!el && (el.isContentEditable || ['TEXTAREA', 'INPUT'].includes(el.tagName)) };
});

// The cell keys as a screen reader gets them: their names (cell and mark,
// and the winning line in won) and whether they are disabled. Chromium
// gives its accessibility tree (puppeteer's snapshot). Firefox over
// WebDriver BiDi gives puppeteer none, so there they are read from what
// its tree is built from: the text that names each key (all but what is
// aria-hidden), and disabled or aria-disabled.
export async function checkRead(page, where, board, disabled, won = '') {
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


// Runs each part in turn, each failure of one reported with its name.
// Firefox's pointer is a touch screen, as a phone's (see browsers.mjs):
// most pages here are phones', and the desktops' windows fit a font of 12
// px or more at 100 % with either pointer.
export async function runParts(parts) {
    await run(async (browser, origin) => {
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
}
