// The page as a screen reader gets it, from the browser's own
// accessibility tree: at the welcome card, each prompt of a game, the win
// pause and the end, the cell keys' names (cell and mark, the winning
// line) and whether they are disabled, the prompt, what the live region
// told, the screen's rows each as a line of its own, and the terminal's
// input field described by the way out (F6, or Escape and then Tab).
// Each must agree with the page, which the harness checks against the
// game. Chromium gives its tree to puppeteer; Firefox over WebDriver BiDi
// gives none, so Firefox runs with a window, under Xvfb, its tree read
// through AT-SPI by tree_atspi.py (--atspi "PYTHON|tree_atspi.py").
// Options: see harness.mjs.

import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { MOUSE } from './browsers.mjs';
import { newPage, opt, play, run } from './harness.mjs';

const TITLE = 'Tic-Tac-Toe';
const SCREEN = 'Game screen';

// What the tree says, in the terms of both engines.
async function fromChromium(page) {
    const under = async selector => page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
    const texts = node => (node?.children ?? []).flatMap(child => (child.role === 'StaticText' ? [child.name] : texts(child)));
    const field = await under('#terminal textarea');
    const cells = [];
    for (let n = 1; n <= 9; n++) {
        const cell = await under(`#keys [data-cell="${n}"]`);
        cells.push({ name: cell?.name, disabled: Boolean(cell?.disabled) });
    }
    const screen = await under('#screen');
    return {
        cells,
        prompt: texts(await under('#prompt')).join(''),
        said: texts(await under('#said')),
        screen: texts(screen),
        screenName: screen?.name,
        field: { name: field?.name, description: field?.description },
    };
}

const atspi = promisify(execFile);
async function fromFirefox() {
    const [python, script] = opt.atspi.split('|');
    let tree;
    try {
        tree = JSON.parse((await atspi(python, [script, TITLE], { maxBuffer: 1 << 26 })).stdout);
    } catch (error) {
        return { missing: error.stderr || error.message };
    }
    const all = [];
    const walk = node => { all.push(node); node.children.forEach(walk); };
    walk(tree);
    const byId = id => all.find(node => node.attributes.id === id);
    const texts = node => (node ? (node.children.length ? node.children.flatMap(texts) : [node.text ?? '']) : []);
    const keys = byId('keys');
    const field = all.find(node => node.role === 'entry');
    const screen = byId('screen');
    return {
        cells: (keys?.children ?? []).filter(node => /^Cell \d/.test(node.name)).map(node => ({
            name: node.name, disabled: !node.states.includes('enabled'), focusable: node.states.includes('focusable'),
        })),
        prompt: texts(byId('prompt')).join(''),
        said: (byId('said')?.children ?? []).map(node => texts(node).join('')),
        screen: (screen?.children ?? []).map(node => texts(node).join('')),
        screenName: screen?.name,
        field: { name: field?.name, description: field?.description },
    };
}

// What the page shows, which the tree must say.
function shown() {
    const cells = Array.from({ length: 9 }, (_, i) => document.querySelector(`#keys [data-cell="${i + 1}"]`));
    return {
        cells: cells.map(cell => ({
            name: cell.querySelector('.unseen').textContent,
            disabled: cell.disabled || cell.getAttribute('aria-disabled') === 'true',
            focusable: !cell.disabled,
        })),
        prompt: document.getElementById('prompt').textContent,
        said: Array.from(document.getElementById('said').children, entry => entry.textContent),
        screen: Array.from(document.getElementById('screen').children, row => row.textContent),
    };
}

// Where the tree and the page differ, or nothing.
function differences(tree, page, point) {
    const found = [];
    if (tree.missing)
        return [tree.missing.trim()];
    const rows = list => list.map(row => row.trimEnd()).filter(Boolean);
    tree.cells.forEach((cell, i) => {
        const want = page.cells[i];
        if (cell.name !== want?.name || cell.disabled !== want.disabled)
            found.push(`cell ${i + 1} is "${cell.name}"${cell.disabled ? ', disabled' : ''}, not "${want?.name}"${want?.disabled ? ', disabled' : ''}`);
        if ('focusable' in cell && cell.focusable !== want?.focusable)
            found.push(`cell ${i + 1} is ${cell.focusable ? '' : 'not '}focusable, and it can${want?.focusable ? '' : 'not'} take the focus`);
    });
    if (tree.cells.length !== 9)
        found.push(`${tree.cells.length} cell keys, not 9`);
    if (tree.prompt !== page.prompt)
        found.push(`the prompt says "${tree.prompt}", not "${page.prompt}"`);
    if (JSON.stringify(tree.said) !== JSON.stringify(page.said))
        found.push(`the live region told ${JSON.stringify(tree.said)}, not ${JSON.stringify(page.said)}`);
    if (tree.screenName !== SCREEN)
        found.push(`the screen is named "${tree.screenName}"`);
    const want = rows(point.rows);
    if (JSON.stringify(rows(tree.screen)) !== JSON.stringify(want) || JSON.stringify(rows(page.screen)) !== JSON.stringify(want))
        found.push(`the screen's lines are ${JSON.stringify(rows(tree.screen))}, not ${JSON.stringify(want)}`);
    if (tree.field.name !== 'Terminal input' || !/F6/.test(tree.field.description ?? '') || !/Escape/.test(tree.field.description ?? ''))
        found.push(`the terminal's input field is ${JSON.stringify(tree.field)}, which names no way out`);
    return found;
}

// The tree follows the page a little later: read until it agrees, each
// new difference shown, bounded by the test's timeout alone.
async function agrees(page, where, point) {
    let last = '';
    for (;;) {
        const tree = opt.engine === 'chromium' ? await fromChromium(page) : await fromFirefox();
        const found = differences(tree, await page.evaluate(shown), point);
        if (!found.length) {
            console.log(`${where}: the tree agrees (cells ${tree.cells.map(cell => `"${cell.name}"${cell.disabled ? ' disabled' : ''}`).join(', ')}; ` +
                `prompt "${tree.prompt}"; ${tree.screen.filter(Boolean).length} lines of screen)`);
            return;
        }
        const now = found.join('; ');
        if (now !== last)
            console.log(`${where}: not yet: ${now}`);
        last = now;
        await new Promise(resolve => setTimeout(resolve, 200));
    }
}

const firefox = opt.engine === 'firefox';
if (firefox && !opt.atspi)
    throw new Error('Firefox\'s tree is read through AT-SPI: give --atspi "PYTHON|tree_atspi.py"');

// In Firefox, a window (so that it builds its tree for AT-SPI), always
// with accessibility on, and a mouse (see browsers.mjs). A win, then
// Play again and a game that a letter ends: the keys go from disabled to
// usable and back again.
await run(async (browser, origin) => {
    const page = await newPage(browser, { width: 1280, height: 720 });
    await page.goto(`${origin}/`);
    for (const [index, name] of ['x-wins-123', 'quit-o-turn'].entries()) {
        if (index > 0)
            await page.click('#again');
        let prompts = 0;
        await play(page, name, {
            prompts: true,
            // The end, once the game has ended, below.
            at: async point => {
                if (point.at !== 'end')
                    await agrees(page, `${name}, ${point.at === 'prompt' ? `prompt ${++prompts}` : point.at}`, point);
            },
        });
        await agrees(page, `${name}, the end`, { rows: await page.evaluate(() => terminalRows()) });
    }
    await page.close();
}, firefox ? { headless: false, prefs: { 'accessibility.force_disabled': -1, ...MOUSE } } : {});
