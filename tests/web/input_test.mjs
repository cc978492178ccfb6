// The page's cooked line in a real browser. Keys that it does not take
// (arrows, function keys) must leave the line as it was; Backspace must
// take back a whole character, however it is made; Tab goes into the line.
// NUL and the other control characters that a Linux tty passes on reach
// the game, to the same last screen as outside the page.
// A flood of answers, pasted, must play through to the last screen that the
// program outside the page shows for the same input, and so must one pasted
// with the browser's own Paste command (Chromium), which must not go into
// xterm's input field as well: putting a long text there holds the page up
// for seconds. How fast pastes of megabytes play through is for
// bench/web.mjs. Options: see harness.mjs.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { playOutside } from './outside.mjs';
import { expected, fail, gameEnded, newPage, opt, play, run, screens, typeAnswer, waitForScreen } from './harness.mjs';
const work = mkdtempSync(path.join(tmpdir(), 'tictactoe-input-'));

// Keys by their puppeteer names, { control: KEY } for Ctrl and KEY, or
// { text } to type.
async function press(page, keys) {
    for (const key of keys) {
        if (typeof key === 'string') {
            await page.keyboard.press(key);
        } else if (key.control) {
            await page.keyboard.down('Control');
            await page.keyboard.press(key.control);
            await page.keyboard.up('Control');
        } else {
            await page.keyboard.type(key.text);
        }
    }
}

// Keys at the first prompt of a game whose first answer names no cell, so
// that their echo stays on the screen, and the line they must leave.
const GAME = 'first-choice-not-a-cell';
const keyCases = [
    {
        name: 'arrows, Home, End, Insert, Delete, Page Up and Down, Escape and the function keys do nothing',
        keys: ['ArrowUp', 'ArrowDown', { text: 'q' }, 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'Insert',
            'Delete', 'PageUp', 'PageDown', 'Escape', { control: 'ArrowLeft' },
            ...Array.from({ length: 12 }, (_, i) => `F${i + 1}`)],
        line: 'q',
    },
    { name: 'Backspace over a decomposed é', keys: [{ text: 'e\u0301' }, 'Backspace', { text: 'q' }], line: 'q' },
    { name: 'Backspace over a wide character', keys: [{ text: '\u4e2d' }, 'Backspace', { text: 'q' }], line: 'q' },
    { name: 'Backspace over an emoji', keys: [{ text: '\u{1f389}' }, 'Backspace', { text: 'q' }], line: 'q' },
    { name: 'Tab goes into the line as a blank', keys: ['Tab', { text: 'q' }], line: '\tq' },
    { name: 'Backspace over a Tab', keys: [{ text: 'q' }, 'Tab', 'Backspace'], line: 'q' },
];

// Control characters that a cooked Linux tty passes on: all but line
// breaks, Tab, Ctrl-D, Backspace (Ctrl-H), Escape and the tty's own keys.
const controls = Array.from({ length: 0x20 }, (_, code) => code)
    .filter(code => ![0x03, 0x04, 0x08, 0x09, 0x0a, 0x0d, 0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x1a, 0x1b, 0x1c]
        .includes(code));

// The golden game's answers, but the first.
function withFirst(line) {
    const lines = readFileSync(path.join(opt.golden, `${GAME}.in`), 'latin1').split('\n');
    lines[0] = line;
    const input = path.join(work, `${GAME}.in`);
    writeFileSync(input, lines.join('\n'), 'latin1');
    return input;
}

// The last screen of the program outside the page, given this input.
function lastScreen(name, text) {
    const { input, out } = playOutside(opt.program, work, name, text);
    return screens('last', out, input);
}

// A paste event, as the page gets one; it has no default action.
function dispatchPaste(text) {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    // Firefox does not take clipboardData from the event's constructor.
    const event = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', { value: data });
    document.querySelector('#terminal textarea').dispatchEvent(event);
}

// The browser's own Paste command, from the clipboard, as a keyboard's
// Paste key makes it (xterm takes Ctrl-V for itself).
async function realPaste(page, text) {
    await page.evaluate(text => navigator.clipboard.writeText(text), text);
    await page.focus('#terminal textarea');
    const session = await page.createCDPSession();
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Paste', code: 'Paste', commands: ['paste'] });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Paste', code: 'Paste' });
    await session.detach();
}

// Pastes text at the first prompt, and then ends the input: the last
// screen must be the one the program outside the page shows. The page
// makes the paste itself, rather than be sent megabytes.
async function pasteGame(page, origin, name, text, real = false) {
    const want = lastScreen(name, text);
    const prompt = expected('x-wins-123').find(point => point.at === 'prompt');
    await page.goto(`${origin}/`);
    await waitForScreen(page, prompt.rows);
    await page.evaluate(() => {
        globalThis.longest = 0;
        new PerformanceObserver(list => {
            for (const entry of list.getEntries())
                globalThis.longest = Math.max(globalThis.longest, entry.duration);
        }).observe({ type: 'longtask' });
        globalThis.fieldHeld = 0;
        const field = document.querySelector('#terminal textarea');
        field.addEventListener('input', () => { globalThis.fieldHeld = Math.max(globalThis.fieldHeld, field.value.length); });
    });
    if (real)
        await realPaste(page, text);
    else
        await page.evaluate(dispatchPaste, text);
    await typeAnswer(page, null);
    await gameEnded(page);
    await waitForScreen(page, want.rows);
    const { longest, fieldHeld } = await page.evaluate(() => ({ longest, fieldHeld }));
    console.log(`${name}: longest task ${longest.toFixed(0)} ms; xterm's input field held ${fieldHeld} characters`);
    if (fieldHeld > 4096)
        fail(`${name}: the paste went into xterm's input field too (${fieldHeld} characters)`);
}

async function keysAndPastes(browser, origin) {
    const page = await newPage(browser, { width: 1200, height: 900 });
    for (const { name, keys, line } of keyCases) {
        console.log(`keys: ${name}`);
        await page.goto(`${origin}/`);
        let first = true;
        const answer = async (page, text) => {
            if (first)
                await press(page, [...keys, 'Enter']);
            else
                await typeAnswer(page, text);
            first = false;
        };
        try {
            await play(page, GAME, { answer, input: withFirst(line) });
        } catch (error) {
            fail(`${name}: ${error.message}`);
        }
    }

    // NUL and the other control characters that a Linux tty hands to the
    // game, each as the first answer; NUL ends the game there and then. The
    // game skips VT and FF as blanks: a q after them is the answer.
    const rest = readFileSync(path.join(opt.golden, `${GAME}.in`), 'latin1').split('\n').slice(1).join('\n');
    for (const code of controls) {
        const name = `control-${code.toString(16).padStart(2, '0')}`;
        const first = String.fromCharCode(code) + (code === 0x0b || code === 0x0c ? 'q' : '');
        console.log(`${name}: the first answer`);
        try {
            await pasteGame(page, origin, name, `${first}\n${rest}`);
        } catch (error) {
            fail(`${name}: ${error.message}`);
        }
    }

    // 32768 answers make the game write some 1.2 MB, the terminal's 64 KB
    // mark many times over, in a second or two.
    const pastes = [['flood', 1 << 15, false]];
    if (opt.engine === 'chromium') {
        await browser.defaultBrowserContext().overridePermissions(origin,
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        pastes.push(['paste-command', 1 << 16, true]);
    }
    for (const [name, lines, real] of pastes) {
        console.log(name);
        try {
            await pasteGame(page, origin, name, '1\n'.repeat(lines), real);
        } catch (error) {
            fail(`${name}: ${error.message}`);
        }
    }
}

await run(async (browser, origin) => {
    try {
        await keysAndPastes(browser, origin);
    } finally {
        rmSync(work, { recursive: true, force: true });
    }
});
