// The page in headless Chromium: whole games typed as a player would. After
// each step the terminal's rows must be the screen that the golden
// transcript predicts (tests/screens.py renders it); the welcome card must
// stay at least 3 s; "Play again" must start a new game. Any request to a
// host other than 127.0.0.1, and any error on the page's console, fails.
//
//   node browser_test.mjs --site DIR --modules DIR --chromium PATH
//                         --screens "PYTHON;screens.py" --golden DIR

import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launch } from './chromium.mjs';

const { values: opt } = parseArgs({
    options: {
        site: { type: 'string' },
        modules: { type: 'string' },
        chromium: { type: 'string' },
        screens: { type: 'string' },
        golden: { type: 'string' },
    },
});
const puppeteer = createRequire(path.join(opt.modules, 'x.js'))('puppeteer-core');

// Each game: its golden transcript, and what ends the input when the
// answers run out.
const games = ['x-wins-123', 'quit-o-turn', 'wrong-option-retry', 'end-of-input-mid-game'];
const WAIT = 20000;  // ms a screen may take to come; the longest pause is 5 s
const CARD_SECONDS = 3;

const failures = [];
const fail = message => { failures.push(message); console.log(`FAIL: ${message}`); };

function expected(name) {
    const [python, script] = opt.screens.split(';');
    const out = path.join(opt.golden, `${name}.out`);
    const input = path.join(opt.golden, `${name}.in`);
    return JSON.parse(execFileSync(python, [script, 'expect', out, input]));
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
function serve() {
    const server = createServer(async (req, res) => {
        const { pathname } = new URL(req.url, 'http://127.0.0.1');
        const name = pathname === '/' ? 'index.html' : decodeURIComponent(pathname);
        const file = path.join(opt.site, path.normalize(name));  // normalize keeps it inside
        try {
            const body = await readFile(file);
            res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
            res.end(body);
        } catch {
            res.writeHead(404);
            res.end();
        }
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// In the page: the terminal's rows as text, trailing blanks dropped; and
// a log of when its top row changed, to time the welcome card by.
function rowsInPage() {
    globalThis.terminalRows = () => Array.from(document.querySelectorAll('.xterm-rows > div'),
        row => row.textContent.replace(/\u00a0/g, ' ').replace(/ +$/, ''));
    globalThis.topRows = [];
    new MutationObserver(() => {
        const top = document.querySelector('.xterm-rows > div');
        const text = top ? top.textContent.trim() : '';
        if (topRows.length === 0 || topRows[topRows.length - 1].text !== text)
            topRows.push({ at: performance.now(), text });
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Waits until the terminal shows rows.
async function waitForScreen(page, rows) {
    const want = JSON.stringify(rows);
    try {
        await page.waitForFunction(want => JSON.stringify(terminalRows()) === want,
            { polling: 'mutation', timeout: WAIT }, want);
    } catch {
        const got = await page.evaluate(() => terminalRows());
        const lines = rows.map((r, i) => (r === got[i] ? '  ' : '! ') + `want |${r}|` +
            (r === got[i] ? '' : `\n! got  |${got[i]}|`));
        throw new Error(`the screen did not come:\n${lines.join('\n')}`);
    }
}

// Called at a game's first prompt: the last card in the log is this game's.
// The card's top row is asterisks, the board's a line of hyphens. The page
// shows a change only at its next frame, and a busy machine may drop a
// frame or two, so the card may lose up to 50 ms against the game's 3 s
// pause; it must not lose more.
async function checkCardTime(page, name) {
    const log = await page.evaluate(() => topRows);
    const card = log.findLast(entry => entry.text.startsWith('*'));
    const board = card && log.find(entry => entry.at > card.at && entry.text.startsWith('-'));
    if (!board)
        return fail(`${name}: the welcome card and then the board did not show`);
    const shown = board.at - card.at;
    console.log(`${name}: the welcome card stayed ${shown.toFixed(0)} ms`);
    if (shown < CARD_SECONDS * 1000 - 50)
        fail(`${name}: the welcome card stayed ${shown.toFixed(0)} ms, less than 3 s`);
}

async function play(page, name) {
    let first = true;
    for (const point of expected(name)) {
        await waitForScreen(page, point.rows);
        if (first && point.at === 'prompt') {
            await checkCardTime(page, name);
            first = false;
        }
        if (point.at === 'prompt') {
            if (point.answer === null) {
                await page.keyboard.down('Control');
                await page.keyboard.press('KeyD');
                await page.keyboard.up('Control');
            } else {
                await page.keyboard.type(point.answer);
                await page.keyboard.press('Enter');
            }
        }
    }
    await page.waitForSelector('#again:not([hidden])', { timeout: WAIT });
    const said = await page.$eval('#status', el => el.textContent);
    if (!said.includes('ended'))
        fail(`${name}: the page did not say the game ended: "${said}"`);
}

const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch(puppeteer, opt.chromium);

try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(rowsInPage);
    await page.setViewport({ width: 1200, height: 900 });
    page.on('request', request => {
        const url = new URL(request.url());
        if (url.protocol !== 'data:' && url.hostname !== '127.0.0.1')
            fail(`the page asked for ${request.url()}`);
    });
    page.on('console', message => {
        if (message.type() === 'error')
            fail(`the page's console: ${message.text()}`);
    });
    page.on('pageerror', error => fail(`the page threw: ${error.message}`));

    for (const name of games) {
        console.log(`game ${name}`);
        await page.goto(`${origin}/`);
        try {
            await play(page, name);
        } catch (error) {
            fail(`${name}: ${error.message}`);
        }
    }

    // "Play again" starts a fresh game in the same page: a new module, so a
    // fresh board, and the card first.
    console.log('play again');
    try {
        await page.click('#again');
        await play(page, 'quit-o-turn');
    } catch (error) {
        fail(`play again: ${error.message}`);
    }
} finally {
    await browser.close();
    server.close();
}

if (failures.length) {
    console.log(`${failures.length} failure(s)`);
    process.exit(1);
}
console.log('all games played as predicted');
