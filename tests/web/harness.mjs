// What the page's browser tests share: their options, the browser they run
// in, a server for the site on 127.0.0.1, and whole games played as a
// player would. After each step the terminal's rows must be the screen
// that the golden transcript predicts (tests/screens.py renders it), and
// the screen-reader live region must have told what the game said, once.
//
//   node TEST.mjs --engine chromium|firefox --browser PATH --site DIR
//                 --modules DIR --screens "PYTHON;screens.py" --golden DIR
//                 --timeout SECONDS [--program "NODE|...|tictactoe_record.js"]
//                 [--slow-down RATE]
//
// SECONDS is CTest's timeout for the test: every wait and every call to
// the browser may take as long, so that a slow machine makes the test
// slow, not failed. With --slow-down, Chromium runs each page's CPU RATE
// times slower, to show that the tests do not depend on a fast machine.
// The program is the game outside the page, with the recording console.

import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launch } from './browsers.mjs';
import { serve } from './serve.mjs';

export const { values: opt } = parseArgs({
    options: {
        engine: { type: 'string' },
        browser: { type: 'string' },
        site: { type: 'string' },
        modules: { type: 'string' },
        screens: { type: 'string' },
        golden: { type: 'string' },
        seal: { type: 'string' },
        program: { type: 'string' },
        timeout: { type: 'string', default: '300' },
        'slow-down': { type: 'string' },
        taps: { type: 'string' },  // phone_test: the one size to play its games by taps at
    },
});
export const modules = createRequire(path.join(opt.modules, 'x.js'));
const puppeteer = modules('puppeteer-core');

export const WAIT = Number(opt.timeout) * 1000;  // ms anything may take
export const ENDED = 'The game has ended.';

export const failures = [];
const exits = { reported: 0, seen: 0 };
export const fail = message => { failures.push(message); console.log(`FAIL: ${message}`); };

// The screens that a transcript predicts for the answers in input, at each
// pause, prompt and the end (or with 'last', at the end alone); on the page
// no shell follows the game, so its last line stays open.
export function screens(command, out, input) {
    const [python, script] = opt.screens.split(';');
    return JSON.parse(execFileSync(python, [script, command, '--open-end', out, input]));
}

// The screens of a golden game, for its own answers or those in input.
export function expected(name, input = path.join(opt.golden, `${name}.in`)) {
    return screens('expect', path.join(opt.golden, `${name}.out`), input);
}

// In the page: the terminal's rows as text, trailing blanks dropped; the
// game's writes as the page got them, with their times, to time the
// welcome card by; and what the live region told, in order.
function rowsInPage() {
    globalThis.writes = [];
    globalThis.gameWrote = (at, text) => globalThis.writes.push({ at, text });
    globalThis.terminalRows = () => Array.from(document.querySelectorAll('.xterm-rows > div'),
        row => row.textContent.replace(/\u00a0/g, ' ').replace(/ +$/, ''));
    globalThis.told = [];
    globalThis.exits = 0;
    addEventListener('unhandledrejection', event => {
        if (event.reason?.name === 'ExitStatus')
            globalThis.exits++;
    });
    new MutationObserver(records => {
        for (const record of records) {
            if (record.target.id === 'said')
                told.push(...Array.from(record.addedNodes, node => node.textContent));
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Runs body(browser, origin, site) in the browser, and exits with the verdict.
export async function run(body) {
    const site = await serve(opt.site);
    const browser = await launch(puppeteer, opt.engine, opt.browser, { protocolTimeout: WAIT });
    try {
        await body(browser, site.origin, site);
        if (exits.reported > exits.seen)
            fail(`the page threw ${exits.reported - exits.seen} uncaught exception(s) besides the game's exits`);
    } catch (error) {
        fail(error.stack || error.message);
    } finally {
        await browser.close();
        await site.close();
    }
    if (failures.length) {
        console.log(`${failures.length} failure(s) in ${opt.engine}`);
        process.exit(1);
    }
    console.log(`all passed in ${opt.engine}`);
}

// A new page that fails the test on any request to a host other than
// 127.0.0.1, on any error on its console, and on any breach of its
// content policy.
export async function newPage(browser, viewport) {
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT);
    if (opt['slow-down'] && opt.engine === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Emulation.setCPUThrottlingRate', { rate: Number(opt['slow-down']) });
    }
    await page.evaluateOnNewDocument(rowsInPage);
    await page.exposeFunction('policyBreached', what => fail(`content policy: ${what}`));
    await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
        e => policyBreached(`${e.effectiveDirective} blocked ${e.blockedURI} ${e.sample}`)));
    await page.setViewport(viewport);
    page.on('request', request => {
        const url = new URL(request.url());
        if (!['data:', 'file:'].includes(url.protocol) && url.hostname !== '127.0.0.1')
            fail(`the page asked for ${request.url()}`);
    });
    page.on('console', message => {
        if (message.type() === 'error')
            fail(`the page's console: ${message.text()}`);
    });
    page.on('pageerror', error => {
        // The game ends by throwing its exit status out of the code that a
        // read resumed; the page handles that rejection, but Firefox still
        // reports it, as an uncaught Object. Counted, and matched in run()
        // against the exits that the page saw.
        if (opt.engine === 'firefox' && error.message === 'uncaught exception: Object') {
            exits.reported++;
            return;
        }
        fail(`the page threw: ${error.message}`);
    });
    return page;
}

// Waits until the terminal shows rows.
export async function waitForScreen(page, rows) {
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

// A line as a screen reader gets it: without the runs of *, =, _ and - that
// draw frames, blanks squeezed.
export const plain = line => line.replace(/[*=_-]{3,}/g, ' ').replace(/\s+/g, ' ').trim();

// What the live region should tell at a point of a game: the welcome card's
// title at the card, else the screen's last line (a prompt, the winner, the
// line that ends the game); at the end, that the game has ended.
// A game that ends at a prompt on its answer or the end of input says
// nothing after it: its last line is the prompt and what was typed.
const lastLine = point => plain(point.rows.findLast(row => row.trim()));
const silent = (prompt, end) => prompt?.at === 'prompt' && lastLine(end) === plain(lastLine(prompt) + (prompt.answer ?? ''));

function toldAt(point, before, prompt) {
    const lines = point.rows.map(plain).filter(Boolean);
    const last = lines[lines.length - 1];
    if (point.at === 'sleep 3' && point.rows[0].startsWith('*'))
        return [lines.join(' ')];
    if (point.at === 'end')
        return before === last || silent(prompt, point) ? [ENDED] : [last, ENDED];
    return [last];
}

// What the game told may be longer than the last line (the continue
// question spans two), or shorter (a line written after a prompt's echo).
const agrees = (got, want) => got === want || want.endsWith(` ${got}`) || got.endsWith(` ${want}`);

async function checkTold(page, name, point, from, before, prompt) {
    const want = toldAt(point, before, prompt);
    try {
        await page.waitForFunction(count => told.length >= count, { timeout: WAIT }, from + want.length);
    } catch { /* reported below */ }
    const got = await page.evaluate(from => told.slice(from), from);
    if (got.length !== want.length || !got.every((g, i) => agrees(g, want[i])))
        fail(`${name} (${point.at}): the live region told ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
    return { from: from + got.length, before: got[got.length - 1] ?? before };
}

// Called at a game's first prompt: the game's pause at the welcome card,
// from the write that drew it to the next, as the page got them (when the
// screen shows them depends on the machine's speed): from the last write
// of this game's card (its frame is rows of asterisks) to the write that
// clears it. The clocks of some browsers step by a millisecond.
async function checkCardTime(page, name) {
    const log = await page.evaluate(() => globalThis.writes);
    const card = log.findLastIndex(entry => entry.text.includes('*'.repeat(20)));
    const next = log.findIndex((entry, i) => i > card && entry.text.includes('\x1b[2J'));
    if (card < 0 || next < 0)
        return fail(`${name}: the game did not write the welcome card and then clear it`);
    const shown = log[next].at - log[next - 1].at;
    console.log(`${name}: the game paused ${shown.toFixed(0)} ms at the welcome card`);
    if (shown < 3000 - 1)
        fail(`${name}: the game paused ${shown.toFixed(0)} ms at the welcome card, less than 3 s`);
}

// Types answers on the keyboard, and Ctrl-D where they run out.
export async function typeAnswer(page, answer) {
    if (answer === null) {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Control');
    } else {
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
    }
}

// Waits for the game to end, and counts its exit for run().
export async function gameEnded(page, timeout = WAIT) {
    await page.waitForSelector('#again:not([hidden])', { timeout });
    exits.seen += await page.evaluate(() => { const seen = globalThis.exits; globalThis.exits = 0; return seen; });
}

// Plays a golden game: answer(page, text) gives each answer (null where
// they run out), and at(point, index) may look at the page at each point;
// the answers may come from another input.
export async function play(page, name, { answer = typeAnswer, at = async () => {}, input } = {}) {
    let first = true;
    // What a game told starts after the last game ended: on a slow machine
    // the live region may tell the card before this runs.
    const from = await page.evaluate(ended => told.lastIndexOf(ended) + 1, ENDED);
    let seen = { from, before: undefined };
    const points = expected(name, input);
    for (const [index, point] of points.entries()) {
        await waitForScreen(page, point.rows);
        seen = await checkTold(page, name, point, seen.from, seen.before, points[index - 1]);
        if (first && point.at === 'prompt') {
            await checkCardTime(page, name);
            first = false;
        }
        await at(point, index);
        if (point.at === 'prompt')
            await answer(page, point.answer);
    }
    await gameEnded(page);
    const status = await page.$eval('#status', el => el.textContent);
    const last = lastLine(points[points.length - 1]);
    if (silent(points[points.length - 2], points[points.length - 1]) ? status !== ENDED : !status.endsWith(ENDED) || !agrees(status.slice(0, -ENDED.length - 1).replace(/\.$/, ''), last))
        fail(`${name}: the status said "${status}", not the game's last line and that it ended`);
}

// Taps the on-screen keys for an answer: a digit's key answers with it at
// once; where the answers run out, Ctrl-D, or Quit with quit.
export async function tapAnswer(page, answer, { quit = false } = {}) {
    const key = answer === null ? `#keys button[data-key="${quit ? 'Quit' : 'Ctrl-D'}"]`
        : answer === '0' ? '#keys button[data-key="0"]' : `#keys button[data-cell="${answer}"]`;
    if (answer !== null && !/^[0-9]$/.test(answer))
        throw new Error(`no key answers ${JSON.stringify(answer)}`);
    await (await page.$(key)).tap();
}
