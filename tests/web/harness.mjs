// What the page's browser tests share: their options, the browser they run
// in, a server for the site on 127.0.0.1, and whole games played as a
// player would. After each step the terminal's rows must be the screen
// that the golden transcript predicts (tests/screens.py renders it), and
// the screen-reader live region must have told what the game said, once.
//
//   node TEST.mjs --engine chromium|firefox --browser PATH --site DIR
//                 --modules DIR --screens "PYTHON;screens.py" --golden DIR
//                 --texts texts.mjs --timeout SECONDS [--program "NODE|...|tictactoe_record.js"]
//                 [--recorded] [--slow-down RATE]
//
// SECONDS is CTest's timeout for the test: every wait and every call to
// the browser may take as long, so that a slow machine makes the test
// slow, not failed. A test fails at once, with what it saw, when the page
// reports an error, or when the game has stopped (it waits for an answer,
// holds a recorded pause or has ended) on a screen other than the one
// expected. With --recorded, the site's game records its pauses instead of
// waiting them out (tests/web/record_page.cpp): each is held until the
// test has looked at its screen, and then goes on at once. With
// --slow-down, Chromium runs each page's CPU RATE times slower, to show
// that the tests do not depend on a fast machine. The program is the game
// outside the page, with the recording console. texts.mjs is the game's
// texts, which the build writes from game/texts.h; a test takes them from
// here, as texts.NAME.

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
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
        texts: { type: 'string' },
        seal: { type: 'string' },
        program: { type: 'string' },
        timeout: { type: 'string', default: '300' },
        recorded: { type: 'boolean', default: false },
        'slow-down': { type: 'string' },
        taps: { type: 'string' },  // phone_taps_test: the one size to play its games by taps at
        atspi: { type: 'string' },  // tree_test: "PYTHON|tree_atspi.py", which reads Firefox's tree
    },
});
export const modules = createRequire(path.join(opt.modules, 'x.js'));
const puppeteer = modules('puppeteer-core');
export const texts = await import(pathToFileURL(opt.texts).href);

export const WAIT = Number(opt.timeout) * 1000;  // ms anything may take
export const ENDED = 'The game has ended.';

export const failures = [];
export const fail = message => { failures.push(message); console.log(`FAIL: ${message}`); };

// The screens that a transcript predicts for the answers in input, at each
// pause, prompt and the end (or with 'last', at the end alone); on the page
// no shell follows the game, so its last line stays open.
export function screens(command, out, input) {
    const [python, script] = opt.screens.split(';');
    return JSON.parse(execFileSync(python, [script, command, '--open-end', out, input]));
}

// The screens of a golden game, for its own answers or those in input,
// worked out once for each game and text of input (a test may write
// another text to the same file).
const known = new Map();
export function expected(name, input = path.join(opt.golden, `${name}.in`)) {
    const key = JSON.stringify([name, readFileSync(input, 'latin1')]);
    if (!known.has(key))
        known.set(key, screens('expect', path.join(opt.golden, `${name}.out`), input));
    return structuredClone(known.get(key));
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
    globalThis.endedAt = null;

    // The game as the recording site's console reports it: its reads, and
    // its pauses, each held until goOn(). mark is where the test last
    // acted: the game has stopped past it when it waits for a later read,
    // holds a later pause, or has ended since.
    const game = globalThis.game = { reads: 0, reading: false, pauses: [], held: null, mark: null, woken: [] };
    const wake = () => { for (const resolve of game.woken.splice(0)) resolve(); };
    globalThis.gameReading = on => {
        game.reads += on ? 1 : 0;
        game.reading = Boolean(on);
        wake();
    };
    globalThis.gamePaused = seconds => new Promise(resolve => {
        game.pauses.push(seconds);
        game.held = { seconds, index: game.pauses.length, resolve };
        wake();
    });
    globalThis.goOn = () => {
        const held = game.held;
        game.held = null;
        if (held)
            game.mark.pauses = held.index;
        held?.resolve();
    };
    const ended = () => !(document.getElementById('again')?.hidden ?? true);
    // Whatever the game stops at from now on is new. The read it is in
    // now does not count: a browser may hand the page a tap's click some
    // tasks after the tap, so a game still in that read may yet get it.
    globalThis.markHere = () => {
        game.mark = { reads: game.reads, pauses: game.pauses.length - (game.held ? 1 : 0), ended: false };
    };
    game.mark = { reads: 0, pauses: 0, ended: false };
    const stopped = () => (game.reading && game.reads > game.mark.reads)
        || (game.held !== null && game.held.index > game.mark.pauses) || (ended() && !game.mark.ended);
    // What the page has booked to do at once: tasks without a delay, where
    // the terminal parses what it got and the line hands the game its
    // input, and frames, where the terminal and the page draw. However
    // long a busy machine makes each, the terminal has drawn all that was
    // written once none is left.
    const soon = new Set();
    const booked = new Set();
    const { setTimeout: later, clearTimeout: unbookLater } = globalThis;
    const { requestAnimationFrame: atFrame, cancelAnimationFrame: unbookFrame } = globalThis;
    globalThis.setTimeout = function (handler, delay, ...args) {
        if (typeof handler !== 'function' || delay > 0)
            return later.call(globalThis, handler, delay, ...args);
        const id = later.call(globalThis, () => {
            soon.delete(id);
            handler(...args);
        });
        soon.add(id);
        return id;
    };
    globalThis.clearTimeout = id => {
        soon.delete(id);
        unbookLater.call(globalThis, id);
    };
    globalThis.requestAnimationFrame = callback => {
        const id = atFrame.call(globalThis, time => {
            booked.delete(id);
            callback(time);
        });
        booked.add(id);
        return id;
    };
    globalThis.cancelAnimationFrame = id => {
        booked.delete(id);
        unbookFrame.call(globalThis, id);
    };
    const task = () => new Promise(resolve => later.call(globalThis, resolve));
    const frame = () => new Promise(resolve => (document.hidden ? later.call(globalThis, resolve) : atFrame.call(globalThis, () => resolve())));
    // Until the page has nothing left to do at once, and the screen stayed
    // the same through a task and a frame.
    async function settled() {
        for (;;) {
            const before = JSON.stringify(terminalRows());
            await task();
            await frame();
            const idle = soon.size === 0 && (document.hidden || booked.size === 0);
            if (idle && JSON.stringify(terminalRows()) === before)
                return;
        }
    }
    // The next change to the page, or to the game's state.
    const changed = () => new Promise(resolve => {
        const watch = new MutationObserver(done);
        function done() {
            watch.disconnect();
            resolve();
        }
        game.woken.push(done);
        watch.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    // Waits until ready() holds, and tells the game to go on from each
    // pause it holds meanwhile where atPause is not set. Gives up with what
    // the page shows when the game has stopped past the mark and the screen
    // has settled without ready() holding.
    globalThis.until = async (ready, atPause) => {
        for (;;) {
            if (ready())
                return null;
            if (stopped()) {
                await settled();
                if (ready())
                    return null;
                if (stopped()) {
                    if (!atPause && game.held && game.held.index > game.mark.pauses) {
                        globalThis.goOn();
                        continue;
                    }
                    const where = ended() ? 'the game had ended'
                        : game.held ? `the game held a pause of ${game.held.seconds} s`
                            : 'the game waited for an answer';
                    return { where, rows: terminalRows() };
                }
            }
            await changed();
        }
    };
    globalThis.pauseHeld = () => game.held && game.held.index > game.mark.pauses;
    // What the page is at, for a test that has waited long.
    globalThis.pageState = () => ({
        rows: terminalRows().filter(Boolean).slice(-3),
        prompt: document.getElementById('prompt')?.textContent,
        game: { reads: game.reads, reading: game.reading, held: game.held?.seconds ?? null, mark: game.mark },
        lastClick: lastClick && { ...lastClick, ago: Math.round(performance.now() - lastClick.at) },
        keysDisabled: Array.from(document.querySelectorAll('#keys button:disabled'), key => key.dataset.cell ?? key.dataset.key).join(' '),
    });
    // When each key last had a click, by the page's own clock: the one that
    // tells a second tap from a slip.
    const clicked = new WeakMap();
    let lastClick = null;
    addEventListener('click', event => {
        const key = event.target.closest?.('button') ?? event.target;
        clicked.set(key, event.timeStamp);
        lastClick = { key: key.dataset?.cell ?? key.dataset?.key ?? key.id, at: event.timeStamp };
    }, true);
    globalThis.clickSettled = (key, repeat) => new Promise(resolve => {
        const wait = () => {
            const since = performance.now() - (clicked.get(key) ?? -Infinity);
            if (since > repeat)
                resolve();
            else
                setTimeout(wait, repeat - since + 1);
        };
        wait();
    });
    new MutationObserver(records => {
        for (const record of records) {
            if (record.target.id === 'said')
                told.push(...Array.from(record.addedNodes, node => node.textContent));
            if (record.target.id === 'again' && !record.target.hidden && globalThis.endedAt === null)
                globalThis.endedAt = performance.now();
        }
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'] });
}

// Runs body(browser, origin, site) in the browser, and exits with the
// verdict. prefs are Firefox's own settings, and headless false gives it
// a window (see browsers.mjs).
export async function run(body, { prefs, headless } = {}) {
    const site = await serve(opt.site);
    const browser = await launch(puppeteer, opt.engine, opt.browser, { protocolTimeout: WAIT, prefs, headless });
    try {
        await body(browser, site.origin, site);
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
// 127.0.0.1, on any error on its console, on any exception it throws or
// promise it leaves rejected (the game's exit included), and on any
// breach of its content policy. Such a fault also ends whatever the test
// waits for on the page (see watched).
// A test that has made no step for a minute says, each minute, what it
// waits for and what its page is at: its waits are bounded by CTest's
// timeout alone, and CTest shows only what a test printed.
let lastStep = { what: 'the start', at: performance.now(), page: null };
export function step(what, page) {
    lastStep = { what, at: performance.now(), page };
}
setInterval(async () => {
    const { what, at, page } = lastStep;
    const idle = Math.round((performance.now() - at) / 1000);
    if (idle < 60)
        return;
    let state;
    try {
        state = page ? JSON.stringify(await page.evaluate(() => globalThis.pageState?.())) : 'no page';
    } catch (error) {
        state = `the page did not answer: ${error.message}`;
    }
    console.log(`still at ${what}, ${idle} s on: ${state}`);
}, 60000).unref();

export async function newPage(browser, viewport) {
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT);
    let broke;
    page.broken = new Promise((resolve, reject) => { broke = reject; });
    page.broken.catch(() => {});
    const fault = message => {
        fail(message);
        broke(new Error(message));
    };
    if (opt['slow-down'] && opt.engine === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Emulation.setCPUThrottlingRate', { rate: Number(opt['slow-down']) });
    }
    await page.evaluateOnNewDocument(rowsInPage);
    await page.exposeFunction('policyBreached', what => fault(`content policy: ${what}`));
    await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
        e => policyBreached(`${e.effectiveDirective} blocked ${e.blockedURI} ${e.sample}`)));
    await page.setViewport(viewport);
    page.on('request', request => {
        const url = new URL(request.url());
        if (!['data:', 'file:'].includes(url.protocol) && url.hostname !== '127.0.0.1')
            fault(`the page asked for ${request.url()}`);
    });
    page.on('console', message => {
        if (message.type() === 'error')
            fault(`the page's console: ${message.text()}`);
    });
    page.on('pageerror', error => fault(`the page threw: ${error.message}`));
    return page;
}

// What a test waits for on the page, ended at once by a fault of the page.
export const watched = (page, waiting) => Promise.race([waiting, page.broken]);

// The rows wanted and got, marked where they differ, without the blank
// rows below both.
function screenDiff(rows, got) {
    let end = Math.max(rows.length, got.length);
    while (end > 0 && !rows[end - 1] && !got[end - 1])
        end--;
    return rows.slice(0, end).map((r, i) => (r === got[i] ? '  ' : '! ') + `want |${r}|` +
        (r === got[i] ? '' : `\n! got  |${got[i]}|`)).join('\n');
}

// Waits until the terminal shows rows, past any recorded pause; with
// pause, until it shows them at a held pause of that many seconds.
export async function waitForScreen(page, rows, { pause } = {}) {
    const want = JSON.stringify(rows);
    const stuck = await watched(page, page.evaluate((want, atPause) => globalThis.until(
        () => JSON.stringify(terminalRows()) === want && (!atPause || globalThis.pauseHeld()), atPause), want, Boolean(pause)));
    if (stuck) {
        throw new Error(`the screen can no longer come: ${stuck.where}, and the screen was\n` +
            screenDiff(rows, stuck.rows));
    }
    if (pause) {
        const seconds = await page.evaluate(() => globalThis.game.held.seconds);
        if (seconds !== pause)
            throw new Error(`the game paused ${seconds} s, not ${pause} s`);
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
        await watched(page, page.waitForFunction(count => told.length >= count, { timeout: WAIT }, from + want.length));
    } catch (error) {
        if (error.name !== 'TimeoutError')
            throw error;
    }
    // Only this point's own: through a real pause, a busy machine may look
    // only once the next point has been told too, which its own check sees.
    const got = await page.evaluate((from, count) => told.slice(from, from + count), from, want.length);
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

// The last line that a golden game writes before its pause of that many
// seconds, as the game writes it.
function lineBefore(name, seconds) {
    const out = readFileSync(path.join(opt.golden, `${name}.out`), 'latin1');
    const at = out.lastIndexOf(`{sleep ${seconds}}`);
    return at < 0 ? null : out.slice(0, at).replace(/\{[^}]*\}/g, '\n').split('\n').findLast(line => line.trim());
}

// Called at the end of a game that a player wins: the pause after the
// winner's line (the line before the golden game's 5 s pause), from the
// write that drew it to the end of the game.
export async function checkWinTime(page, name) {
    const { log, endedAt } = await page.evaluate(() => ({ log: globalThis.writes, endedAt: globalThis.endedAt }));
    const winner = lineBefore(name, 5);
    const win = winner ? log.findLastIndex(entry => entry.text.includes(winner)) : -1;
    if (win < 0 || endedAt === null)
        return fail(`${name}: the game did not write a winner and then end`);
    const shown = endedAt - log[win].at;
    console.log(`${name}: the game paused ${shown.toFixed(0)} ms after the winner`);
    if (shown < 5000 - 1)
        fail(`${name}: the game paused ${shown.toFixed(0)} ms after the winner, less than 5 s`);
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

// Until the page has drawn two frames.
export async function nextFrames(page) {
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The page's own prompt, beside the keys, at a point of a game: it follows
// what the live region told within a frame. At the welcome card it is the
// card's text; else the screen's last line, or the end of it (a retry
// goes on the row of the prompt it retries), or the last line with the
// one above (the continue question spans two).
async function checkPrompt(page, where, point) {
    await nextFrames(page);
    const prompt = await page.$eval('#prompt', el => el.textContent);
    const lines = point.rows.map(plain).filter(Boolean);
    const want = point.at === 'sleep 3' && point.rows[0].startsWith('*') ? lines.join(' ') : lines.at(-1);
    if (!prompt || !(want.endsWith(prompt) || prompt.endsWith(` ${want}`)))
        fail(`${where}: the page's prompt says "${prompt}", the screen "${want}"`);
}

// Once a game has ended, the page's prompt no longer asks: it shows the
// line that ended the game, as the status does, or that the game ended.
export async function checkEndPrompt(page, where) {
    await nextFrames(page);
    const { prompt, status } = await page.evaluate(() => ({
        prompt: document.getElementById('prompt').textContent,
        status: document.getElementById('status').textContent,
    }));
    const want = status === ENDED ? ENDED : status.slice(0, -ENDED.length - 1);
    if (prompt !== want)
        fail(`${where}: at the end the prompt says "${prompt}", not "${want}" (the status says "${status}")`);
}

// Waits for the game to end, past any recorded pause.
export async function gameEnded(page) {
    const stuck = await watched(page, page.evaluate(() => globalThis.until(
        () => !document.getElementById('again').hidden, false)));
    if (stuck)
        throw new Error(`the game did not end: ${stuck.where}, and the screen was\n${stuck.rows.join('\n')}`);
}

// Plays a golden game: answer(page, text) gives each answer (null where
// they run out), and at(point, index) may look at the page at each point;
// the answers may come from another input. With prompts, the page's own
// prompt must tell the truth at each point and at the end.
export async function play(page, name, { answer = typeAnswer, at = async () => {}, input, prompts = false } = {}) {
    let first = !opt.recorded;
    // What a game told starts after the last game ended: on a slow machine
    // the live region may tell the card before this runs.
    const from = await page.evaluate(ended => { globalThis.markHere(); return told.lastIndexOf(ended) + 1; }, ENDED);
    let seen = { from, before: undefined };
    const points = expected(name, input);
    for (const [index, point] of points.entries()) {
        const pause = Number(/^sleep (\d+)$/.exec(point.at)?.[1] ?? 0);
        const where = `${name}, screen ${index} (${point.at})`;
        step(where, page);
        if (pause && !opt.recorded) {
            // A real pause: its screen shows only as long as it lasts, which
            // a busy machine may not draw in time; the recorded site shows it.
            seen = await checkTold(page, name, point, seen.from, seen.before, points[index - 1]);
            continue;
        }
        try {
            await waitForScreen(page, point.rows, { pause });
        } catch (error) {
            throw new Error(`${where}: ${error.message}`, { cause: error });
        }
        seen = await checkTold(page, name, point, seen.from, seen.before, points[index - 1]);
        if (prompts && point.at !== 'end')
            await checkPrompt(page, where, point);
        if (first && point.at === 'prompt') {
            await checkCardTime(page, name);
            first = false;
        }
        await at(point, index);
        if (pause)
            await page.evaluate(() => globalThis.goOn());
        if (point.at === 'prompt') {
            await page.evaluate(() => globalThis.markHere());
            await answer(page, point.answer);
        }
    }
    await gameEnded(page);
    const more = await page.evaluate(from => told.slice(from), seen.from);
    if (more.length)
        fail(`${name}: the live region told ${JSON.stringify(more)} after the end`);
    const status = await page.$eval('#status', el => el.textContent);
    const last = lastLine(points[points.length - 1]);
    if (silent(points[points.length - 2], points[points.length - 1]) ? status !== ENDED : !status.endsWith(ENDED) || !agrees(status.slice(0, -ENDED.length - 1).replace(/\.$/, ''), last))
        fail(`${name}: the status said "${status}", not the game's last line and that it ended`);
    if (prompts)
        await checkEndPrompt(page, name);
}

// The page's keys, as the build makes them (web/keys.json): each with
// its selector and what a tap on it sends.
export const KEYS = JSON.parse(readFileSync(new URL('../../web/keys.json', import.meta.url), 'utf8')).keys
    .map(key => ({ ...key, selector: key.cell ? `#keys [data-cell="${key.cell}"]` : `#keys [data-key="${key.key}"]` }));

// Taps the on-screen keys for an answer: the key that sends it, in words
// where one shows (the continue question's), else its cell or digit;
// where the answers run out, End input, or Quit with quit, each tapped
// twice, as it asks. A key takes a second tap only REPEAT ms after the
// first, as a player's finger would come back: sooner, the page takes it
// for a slip. The wait is by the page's clock from the click it last had,
// since a busy machine may hand the page a tap late.
export const REPEAT = 300;
export async function tapAnswer(page, answer, { quit = false } = {}) {
    const sends = answer === null ? (quit ? '\x15\x04' : '\x04') : `${answer}\r`;
    const keys = KEYS.filter(key => key.sends === sends).sort((a, b) => Boolean(a.cell) - Boolean(b.cell));
    if (!keys.length)
        throw new Error(`no key answers ${JSON.stringify(answer)}`);
    const selector = await page.evaluate(selectors => selectors.find(sel => !document.querySelector(sel).hidden),
        keys.map(key => key.selector));
    const key = await page.$(selector);
    // A key that asks again is tapped till it no longer asks: on a slow
    // machine its time to ask may run out between the taps.
    for (;;) {
        await key.evaluate((key, repeat) => {
            globalThis.keyClicked = new Promise(resolve => key.addEventListener('click', resolve, { once: true }));
            return globalThis.clickSettled(key, repeat);
        }, REPEAT + 20);
        step(`a tap on ${selector}`, page);
        await key.tap();
        if (!keys[0].confirm)
            break;
        await watched(page, page.evaluate(() => globalThis.keyClicked.then(() => {})));
        if (!await key.evaluate(key => key.classList.contains('confirm')))
            break;
    }
    step(`what the tap on ${selector} brings`, page);
}

// Layout shifts since the page opened. Firefox reports none: it has no
// 'layout-shift' performance entries, so there the shift is measured by
// Chromium's run alone.
export function watchShifts() {
    globalThis.shifted = null;
    if (!PerformanceObserver.supportedEntryTypes.includes('layout-shift'))
        return;
    globalThis.shifted = 0;
    new PerformanceObserver(list => {
        for (const entry of list.getEntries()) {
            if (!entry.hadRecentInput)
                globalThis.shifted += entry.value;
        }
    }).observe({ type: 'layout-shift', buffered: true });
}

export async function checkShift(page, where) {
    const shifted = await page.evaluate(() => shifted);
    if (shifted === null)
        return console.log(`${where}: layout shift not measured (${opt.engine} has no layout-shift entries)`);
    console.log(`${where}: layout shift ${shifted}`);
    if (shifted !== 0)
        fail(`${where}: the layout shifted by ${shifted}`);
}
