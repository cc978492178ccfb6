// The board at a glance: X and O apart by colour, each at 4.5:1 or more,
// free digits fainter than marks, the winning line highlighted, in light,
// dark and forced colours. Options: see harness.mjs.

import { TOUCH, launch } from './browsers.mjs';
import { WAIT, expected, fail, gameEnded, modules, newPage, nextFrames, opt, tapAnswer, waitForScreen } from './harness.mjs';
import { sizes, runParts } from './phone.mjs';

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

await runParts([forcedColours, boardLook]);
