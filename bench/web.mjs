#!/usr/bin/env node
// Measures the web page and prints a table: the site's size, raw and
// gzip-compressed (its .gz and .br copies aside); the npm install of the
// site's own build; the time from navigation to the welcome card's first
// row on screen, in headless Chromium; the CPU the page's main thread uses
// during the card's 3 s pause; Lighthouse's four scores, desktop and
// mobile, on the site served compressed; and pastes at the first prompt:
// 1 MB and 5 MB of answers, played through to the end of input, and a long
// line taken back with as many Backspaces. For each paste: how long it
// took, the longest the page stayed unresponsive (the longest task, and the
// longest gap between beats of a 10 ms timer), the peak JavaScript heap,
// and the WebAssembly memory; beside the pastes of answers, the time the
// native program takes from its first prompt to its end on the same
// input, and how many times that the page takes. Last, in Chromium and in
// Firefox ESR, the page against its floor: the same 1 MB paste, and the
// site's own xterm.js with the page's options on a bare page writing
// exactly the texts that the page's terminal got, each write started from
// the previous one's callback; and a second floor made without the page,
// the same terminal writing what the page's game and line give under node
// for the same paste, in 64 KB pieces; three rounds, page and floors in
// turn, their medians, the page's cost per answer above each floor, and a
// hash of what the terminal got against one of what the game gave. And the start-up against its floor, in Chromium: from
// navigation to the welcome card's first row on screen, over http, at a
// first visit (a fresh profile) and at the second, against a bare page
// with the site's xterm.js writing the bytes of the card alone; the
// longest main-thread task before the card of each, from a trace; and
// Lighthouse's Total Blocking Time (mobile) of the page and of that floor.
// Builds the site (the web preset) and the native program (the default
// preset) first. Figures for reading, not for asserting.
//
//   node bench/web.mjs [--floor | --start] [path to chromium] [path to firefox]
//
// With --floor, only the page against its floor; with --start, only the
// start-up against its floor.

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { closeSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { launch } from '../tests/web/browsers.mjs';
import { createLine } from '../web/line.js';
import { CLEAR, OPTIONS } from '../web/terminal-options.js';
import { CATEGORIES, lighthouse } from '../tests/web/lighthouse.mjs';
import { loadGame } from './page-game.mjs';
import { serve } from '../tests/web/serve.mjs';

const root = path.dirname(path.dirname(new URL(import.meta.url).pathname));
const site = path.join(root, 'build', 'web', 'site');
const { values: { floor: floorOnly, start: startOnly }, positionals: [chromium = 'chromium', firefox = 'firefox-esr'] } =
    parseArgs({ options: { floor: { type: 'boolean' }, start: { type: 'boolean' } }, allowPositionals: true });
const RUNS = 5;
const ROUNDS = 3;  // of the page against its floor
const ANSWERS = 1 << 19;  // the paste against the floor: '1' and Enter, so many times

execFileSync('cmake', ['--preset', 'web'], { cwd: root, stdio: 'ignore' });
execFileSync('cmake', ['--build', '--preset', 'web', '--target', 'site', 'test_tools'], { cwd: root, stdio: 'ignore' });
execFileSync('cmake', ['--preset', 'default'], { cwd: root, stdio: 'ignore' });
execFileSync('cmake', ['--build', '--preset', 'default', '--target', 'tictactoe'], { cwd: root, stdio: 'ignore' });
const native = path.join(root, 'build', 'default', 'tictactoe');
// The game's texts, as configure writes them from game/texts.h.
const texts = await import(pathToFileURL(path.join(root, 'build', 'web', 'tests', 'texts.mjs')).href);
const firstPrompt = texts.turnX.trim();
const oPrompt = texts.turnO.trim();
const modules = path.join(root, 'build', 'web', 'tests', 'web', 'npm', 'node_modules');
const puppeteer = createRequire(path.join(modules, 'x.js'))('puppeteer-core');

// What `npm ci --omit=dev` put in place for the site's build.
function treeSize(dir) {
    return readdirSync(dir, { withFileTypes: true }).reduce((sum, entry) => {
        const file = path.join(dir, entry.name);
        return sum + (entry.isDirectory() ? treeSize(file) : entry.isFile() ? statSync(file).size : 0);
    }, 0);
}
const siteModules = path.join(root, 'build', 'web', 'web', 'npm', 'node_modules');
const packages = readdirSync(siteModules).filter(name => !name.startsWith('.'))
    .flatMap(name => (name.startsWith('@') ? readdirSync(path.join(siteModules, name)) : [name]));

const sizes = readdirSync(site).filter(name => !/\.(gz|br)$/.test(name)).map(name => {
    const bytes = readFileSync(path.join(site, name));
    return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
});
const kb = n => (n / 1024).toFixed(0);

// In the page before it loads: the longest task, and the longest gap
// between beats of a timer, from when watching starts; and the game's
// WebAssembly memories, as they are made.
function watchInPage() {
    globalThis.memories = [];
    const record = (instance, imports) => {
        const found = [...Object.values(instance.exports), ...Object.values(imports ?? {}).flatMap(Object.values)];
        memories.push(...found.filter(value => value instanceof WebAssembly.Memory));
    };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (source, imports) => {
        const made = await instantiate(source, imports);
        record(made.instance ?? made, imports);
        return made;
    };
    WebAssembly.Instance = new Proxy(WebAssembly.Instance, {
        construct(target, args) {
            const instance = Reflect.construct(target, args);
            record(instance, args[1]);
            return instance;
        },
    });
    globalThis.longest = { task: 0, gap: 0 };
    new PerformanceObserver(list => {
        for (const entry of list.getEntries())
            longest.task = Math.max(longest.task, entry.duration);
    }).observe({ type: 'longtask' });
    let beat = performance.now();
    setInterval(() => {
        const now = performance.now();
        longest.gap = Math.max(longest.gap, now - beat);
        beat = now;
    }, 10);
    globalThis.rows = () => Array.from(document.querySelectorAll('.xterm-rows > div'), row => row.textContent);
}

// Pastes text at the first prompt, and then ends the input if asked to;
// done(doneWith) in the page says when it has played through. The text is
// given as [piece, times] pairs, and made in the page: sent whole, its own
// transfer would count as one of the page's tasks.
async function paste(text, endInput, done, doneWith) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchInPage);
    await page.goto(`file://${site}/index.html`);
    await page.waitForFunction(prompt => rows().some(row => row.includes(prompt)), { timeout: 20000 }, firstPrompt);
    await page.evaluate(() => { longest = { task: 0, gap: 0 }; });
    const session = await page.createCDPSession();
    let heap = 0;
    const sample = () => session.send('Runtime.getHeapUsage').then(({ usedSize }) => { heap = Math.max(heap, usedSize); }, () => {});
    const sampler = setInterval(sample, 100);
    // Pasted from a timer, so that a page that freezes over it does not
    // hold up this script; Firefox does not take clipboardData from the
    // event's constructor.
    await page.evaluate(text => setTimeout(() => {
        const data = new DataTransfer();
        data.setData('text/plain', text.map(([piece, times]) => piece.repeat(times)).join(''));
        const event = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(event, 'clipboardData', { value: data });
        globalThis.pastedAt = performance.now();
        document.querySelector('#terminal textarea').dispatchEvent(event);
    }), text);
    await page.waitForFunction(() => globalThis.pastedAt !== undefined, { polling: 50, timeout: 300000 });
    if (endInput) {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Control');
    }
    let error = null;
    page.on('pageerror', thrown => { error ??= thrown.message; });
    const ms = await page.waitForFunction(done, { timeout: 300000, polling: 'mutation' }, doneWith)
        .then(() => page.evaluate(() => performance.now() - pastedAt), () => null);
    clearInterval(sampler);
    await sample();
    const wasm = await page.evaluate(() => memories.reduce((sum, memory) => sum + memory.buffer.byteLength, 0));
    const { task, gap } = await page.evaluate(() => longest);
    await page.close();
    return { ms, error, task, gap, heap, wasm };
}

// The native program on text, its output thrown away: ms from its first
// prompt to its end, as the page's pastes are timed, that is its whole
// run less the welcome card's 3 s pause.
function nativeTime(text) {
    const work = mkdtempSync(path.join(tmpdir(), 'tictactoe-bench-'));
    const input = path.join(work, 'in');
    writeFileSync(input, text);
    const stdin = openSync(input, 'r');
    try {
        const start = performance.now();
        execFileSync(native, [], { stdio: [stdin, 'ignore', 'inherit'] });
        return performance.now() - start - 3000;
    } finally {
        closeSync(stdin);
        rmSync(work, { recursive: true, force: true });
    }
}

// The page against its floor, one round in one browser: 1 MB of answers
// pasted at the first prompt and then Ctrl-D, from the paste to "Play
// again", with what its terminal got; then a bare page with the site's
// xterm.js and the page's options writes those same bytes, each write
// from the previous one's callback, from the first write to the last
// callback. Both at the same window size and font.
const xtermDir = path.join(siteModules, '@xterm', 'xterm');
const floorDir = mkdtempSync(path.join(tmpdir(), 'tictactoe-floor-'));
process.on('exit', () => rmSync(floorDir, { recursive: true, force: true }));
const floorPage = path.join(floorDir, 'floor.html');
writeFileSync(floorPage, `<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="file://${xtermDir}/css/xterm.css">
<script src="file://${xtermDir}/lib/xterm.js"></script></head>
<body style="margin:0;background:#000"><div id="terminal"></div></body></html>`);

async function pageRound(engineBrowser) {
    const page = await engineBrowser.newPage();
    await page.evaluateOnNewDocument(() => {
        globalThis.got = [];
        globalThis.terminalGot = bytes => globalThis.got.push(bytes);
        globalThis.longest = { task: 0 };
        try {
            new PerformanceObserver(list => {
                for (const entry of list.getEntries())
                    longest.task = Math.max(longest.task, entry.duration);
            }).observe({ type: 'longtask' });
        } catch { /* not in this engine */ }
    });
    await page.goto(`file://${site}/index.html`);
    await page.waitForFunction(prompt => Array.from(document.querySelectorAll('.xterm-rows > div'))
        .some(row => row.textContent.includes(prompt)), { timeout: 60000, polling: 100 }, firstPrompt);
    const ms = await page.evaluate(count => new Promise(resolve => {
        globalThis.got.length = 0;
        longest.task = 0;
        const again = document.querySelector('#again');
        let start = 0;
        new MutationObserver(() => {
            if (!again.hidden)
                resolve(performance.now() - start);
        }).observe(again, { attributes: true });
        const data = new DataTransfer();
        data.setData('text/plain', `${'1\n'.repeat(count)}\x04`);  // Ctrl-D ends it
        const event = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(event, 'clipboardData', { value: data });
        const field = document.querySelector('#terminal textarea');
        start = performance.now();
        field.dispatchEvent(event);
    }), ANSWERS);
    const { texts, fontSize, task } = await page.evaluate(() => {
        const decoder = new TextDecoder();
        return {
            texts: globalThis.got.map(bytes => decoder.decode(bytes)),
            fontSize: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
            task: longest.task,
        };
    });
    await page.close();
    return { ms, texts, fontSize, task };
}

// A bare terminal writing texts, each from the last one's callback,
// timed from a frame: the floors. With piece, each text goes in pieces of
// that many bytes.
async function writtenInTurn(engineBrowser, fontSize, texts, piece = 0) {
    const page = await engineBrowser.newPage();
    await page.goto(`file://${floorPage}`);
    const ms = await page.evaluate((options, texts, piece) => new Promise(resolve => {
        const term = new globalThis.Terminal(options);
        term.open(document.getElementById('terminal'));
        const encoder = new TextEncoder();
        const writes = [];
        for (const text of texts) {
            const bytes = encoder.encode(text);
            if (!piece)
                writes.push(bytes);
            else
                for (let at = 0; at < bytes.length; at += piece)
                    writes.push(bytes.subarray(at, at + piece));
        }
        let start = 0;
        const next = i => {
            if (i === writes.length)
                resolve(performance.now() - start);
            else
                term.write(writes[i], () => next(i + 1));
        };
        requestAnimationFrame(() => {
            start = performance.now();
            next(0);
        });
    }), { ...OPTIONS, fontSize }, texts, piece);
    await page.close();
    return ms;
}

// The first floor: the page's own writes, as the terminal got them.
const floorRound = (engineBrowser, { texts, fontSize }) => writtenInTurn(engineBrowser, fontSize, texts);
// The second floor: the game's output under node (gameOutput, below), in
// pieces of 64 KB.
const gameFloorRound = (engineBrowser, fontSize) => writtenInTurn(engineBrowser, fontSize, [gameText], 64 * 1024);

// The second floor, made without the page: the same paste played by the
// page's game and line under node (bench/page-game.mjs), with nothing
// but node behind them, each write of the game and each echo kept in
// turn from the paste at the first prompt to the end, the paste typed
// as the page types it (web/input.js), as it is. The bare terminal
// writes these bytes in pieces of 64 KB, each from the last one's
// callback: neither the bytes nor the pieces come from the page.
async function gameOutput() {
    const playGame = await loadGame();
    const encoder = new TextEncoder();
    const pieces = [];
    let watching = false;
    let typed = false;
    const line = createLine({
        show: text => {
            if (watching)
                pieces.push(encoder.encode(text));
            return false;
        },
        room: () => Promise.resolve(),
        columns: OPTIONS.cols,
        tabStop: OPTIONS.tabStopWidth,
    });
    const write = (heap, at, count) => {
        line.wrote(heap, at, count);
        if (watching)
            pieces.push(heap.slice(at, at + count));
        return false;
    };
    const clear = encoder.encode(CLEAR);
    await playGame({
        write,
        clear: () => write(clear, 0, clear.length),
        drained: () => true,
        drain: wake => wake(),
        readNow: (heap, at, max) => line.readInto(heap, at, max),
        read: (max, give) => {
            line.read(max, give);
            // Pasted in a task of its own, as on the page: the game then
            // waits for it, and is resumed from the line's callback.
            if (!typed) {
                typed = true;
                setTimeout(() => {
                    watching = true;
                    line.type(`${'1\n'.repeat(ANSWERS)}\x04`);
                });
            }
        },
    });
    return new TextDecoder().decode(Buffer.concat(pieces));
}
const gameText = startOnly ? '' : await gameOutput();

// A short name for what the terminal got: the sha256 of its texts one
// after another (the writes' count is given beside it).
const digest = texts => texts.reduce((hash, text) => hash.update(text), createHash('sha256')).digest('hex').slice(0, 16);

// ROUNDS rounds of page and floor in turn, in one engine.
async function againstFloor(engine, executable) {
    const engineBrowser = await launch(puppeteer, engine, executable, { protocolTimeout: 600000 });
    const rounds = [];
    try {
        for (let round = 0; round < ROUNDS; round++) {
            const played = await pageRound(engineBrowser);
            const floor = await floorRound(engineBrowser, played);
            const gameFloor = await gameFloorRound(engineBrowser, played.fontSize);
            const chars = played.texts.reduce((sum, text) => sum + text.length, 0);
            rounds.push({ page: played.ms, floor, gameFloor, task: played.task, writes: played.texts.length, chars,
                hash: digest(played.texts) });
        }
    } finally {
        await engineBrowser.close();
    }
    return rounds;
}

// The start-up against its floor, one round: the page over http at a
// first visit, in a fresh profile, and at the second, in the same one
// (its service worker then in charge), from navigation to the card's
// first row on screen, with the bytes its terminal got for the card; then
// a bare page with the site's xterm.js, the page's options and its font
// size, writing those bytes as soon as its script has run, timed the same
// way, first visit and second.
// keep: also keep the bytes the terminal got, for the floor to write.
function watchCard(keep) {
    if (keep) {
        globalThis.got = [];
        globalThis.terminalGot = bytes => globalThis.got.push(bytes);
    }
    new MutationObserver((_, observer) => {
        const top = document.querySelector('.xterm-rows > div');
        if (top && top.textContent.startsWith('*')) {
            globalThis.cardAt = performance.now();  // since navigation
            observer.disconnect();
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function visitTwice(engineBrowser, url, afterFirst) {
    const context = await engineBrowser.createBrowserContext();
    try {
        const times = [];
        for (let visit = 0; visit < 2; visit++) {
            const page = await context.newPage();
            await page.evaluateOnNewDocument(watchCard, true);
            await page.goto(url);
            await page.waitForFunction(() => globalThis.cardAt !== undefined, { timeout: 60000 });
            times.push(await page.evaluate(() => cardAt));
            if (visit === 0 && afterFirst)
                await afterFirst(page);
            await page.close();
        }
        return times;
    } finally {
        await context.close();
    }
}

// The longest main-thread task before the card's first row is on screen,
// in ms, at a first visit (a fresh profile), from a trace of the visit:
// the tasks that the page's renderer ran from navigation to the card.
async function longestBeforeCard(engineBrowser, url) {
    const context = await engineBrowser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.evaluateOnNewDocument(watchCard, false);
        await page.tracing.start({ categories: ['toplevel', 'blink.user_timing'] });
        await page.goto(url);
        await page.waitForFunction(() => globalThis.cardAt !== undefined, { timeout: 60000 });
        const cardAt = await page.evaluate(() => cardAt);
        const { traceEvents } = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
        await page.close();
        // The navigation starts on the renderer's main thread, where the
        // page's tasks run; performance.now() counts from it.
        const navigation = traceEvents.find(e => e.name === 'navigationStart' && e.args.data?.documentLoaderURL === url);
        const card = navigation.ts + 1000 * cardAt;
        // A task is RunTask in older Chromiums, ThreadControllerImpl::RunTask in newer ones.
        const tasks = traceEvents.filter(e => e.name.endsWith('RunTask') && e.ph === 'X' && e.pid === navigation.pid
            && e.tid === navigation.tid && e.ts + e.dur > navigation.ts && e.ts < card);
        return Math.max(0, ...tasks.map(e => e.dur / 1000));
    } finally {
        await context.close();
    }
}

const startFloorDir = mkdtempSync(path.join(tmpdir(), 'tictactoe-start-'));
process.on('exit', () => rmSync(startFloorDir, { recursive: true, force: true }));
writeFileSync(path.join(startFloorDir, 'xterm.js'), readFileSync(path.join(xtermDir, 'lib', 'xterm.js')));
writeFileSync(path.join(startFloorDir, 'xterm.css'), readFileSync(path.join(xtermDir, 'css', 'xterm.css')));

async function startRound(engineBrowser, siteOrigin, floorServer) {
    let card = null;
    let fontSize = 0;
    // After the first visit: the card's bytes (all of them, well inside
    // its pause), the font, and the service worker ready for the second.
    const page = await visitTwice(engineBrowser, `${siteOrigin}/`, async first => {
        await new Promise(resolve => setTimeout(resolve, 1000));
        ({ card, fontSize } = await first.evaluate(async () => {
            await navigator.serviceWorker?.ready;
            const decoder = new TextDecoder();
            return {
                card: globalThis.got.map(bytes => decoder.decode(bytes, { stream: true })).join(''),
                fontSize: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
            };
        }));
    });
    writeFileSync(path.join(startFloorDir, 'index.html'), `<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="xterm.css"><script src="xterm.js"></script></head>
<body style="margin:0;background:#000"><div id="terminal"></div><script>
const term = new Terminal(${JSON.stringify({ ...OPTIONS, fontSize })});
term.open(document.getElementById('terminal'));
term.write(${JSON.stringify(card)});
</script></body></html>`);
    const floor = await visitTwice(engineBrowser, `${floorServer.origin}/`);
    const longest = {
        page: await longestBeforeCard(engineBrowser, `${siteOrigin}/`),
        floor: await longestBeforeCard(engineBrowser, `${floorServer.origin}/`),
    };
    return { page, floor, longest };
}

// Lighthouse's Total Blocking Time, mobile, of the page and of the floor
// that writes the card alone, ROUNDS of each in turn.
async function blockingAgainstFloor(engineBrowser, siteOrigin, floorServer) {
    const port = Number(new URL(engineBrowser.wsEndpoint()).port);
    const rounds = [];
    for (let round = 0; round < ROUNDS; round++) {
        const page = (await lighthouse(modules, port, `${siteOrigin}/`, 'mobile')).tbt;
        const floor = (await lighthouse(modules, port, `${floorServer.origin}/`, 'mobile')).tbt;
        rounds.push({ page, floor });
    }
    return rounds;
}

async function startAgainstFloor(executable) {
    const engineBrowser = await launch(puppeteer, 'chromium', executable, { protocolTimeout: 600000 });
    const served = await serve(site);
    const floorServer = await serve(startFloorDir);
    const rounds = [];
    try {
        for (let round = 0; round < RUNS; round++)
            rounds.push(await startRound(engineBrowser, served.origin, floorServer));
        rounds.blocking = await blockingAgainstFloor(engineBrowser, served.origin, floorServer);
    } finally {
        await floorServer.close();
        await served.close();
        await engineBrowser.close();
    }
    return rounds;
}

const firstRow = [];
const cpu = [];
const scores = {};
const pastes = [];
const browser = floorOnly || startOnly ? null : await launch(puppeteer, 'chromium', chromium, { protocolTimeout: 600000 });
if (browser) {
    try {
        for (let run = 0; run < RUNS; run++) {
            const page = await browser.newPage();
            await page.evaluateOnNewDocument(watchCard, false);
            await page.goto(`file://${site}/index.html`);
            await page.waitForFunction(() => globalThis.cardAt !== undefined);
            firstRow.push(await page.evaluate(() => cardAt));
            // Two seconds inside the pause, away from its edges.
            await new Promise(resolve => setTimeout(resolve, 300));
            const before = await page.metrics();
            await new Promise(resolve => setTimeout(resolve, 2000));
            const after = await page.metrics();
            cpu.push(1000 * (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp));
            await page.close();
        }
        const served = await serve(site);
        try {
            const port = Number(new URL(browser.wsEndpoint()).port);
            for (const preset of ['desktop', 'mobile'])
                scores[preset] = await lighthouse(modules, port, `${served.origin}/`, preset);
        } finally {
            await served.close();
        }

        const ended = () => !document.querySelector('#again').hidden;
        const lines = n => [['1\n', n]];
        for (const [name, count] of [['1 MB', 1 << 19], ['5 MB', 5 << 19]]) {
            const result = await paste(lines(count), true, ended);
            result.native = nativeTime('1\n'.repeat(count));
            pastes.push([`${name} of answers, then Ctrl-D`, result]);
        }
        const letters = 40000;
        pastes.push([`${letters} letters, ${letters} Backspaces, 5`,
            await paste([['x', letters], ['\x7f', letters], ['5\r', 1]], false,
                prompt => rows().some(row => row.includes(prompt)), oPrompt)]);
    } finally {
        await browser.close();
    }
}
const starts = floorOnly ? null : await startAgainstFloor(chromium);
const floors = {};
if (!startOnly) {
    for (const [engine, executable] of [['chromium', chromium], ['firefox', firefox]])
        floors[engine] = await againstFloor(engine, executable);
}

const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const range = list => `${Math.min(...list).toFixed(0)}-${Math.max(...list).toFixed(0)}`;
if (browser) {
    console.log('file                     raw KB   gzip KB');
    for (const { name, raw, gzip } of sizes)
        console.log(`${name.padEnd(22)} ${kb(raw).padStart(8)} ${kb(gzip).padStart(9)}`);
    const total = sizes.reduce((sum, s) => ({ raw: sum.raw + s.raw, gzip: sum.gzip + s.gzip }), { raw: 0, gzip: 0 });
    console.log(`${'whole site'.padEnd(22)} ${kb(total.raw).padStart(8)} ${kb(total.gzip).padStart(9)}   (target: under 300 KB gzip)`);
    console.log(`navigation to the card's first row on screen: median ${median(firstRow).toFixed(0)} ms,`
        + ` ${range(firstRow)} ms over ${RUNS} loads (target: under 300 ms)`);
    console.log(`main thread CPU during the card's pause: median ${median(cpu).toFixed(1)} ms per second,`
        + ` ${range(cpu)} over ${RUNS} loads (target: close to none)`);
    console.log(`npm install for the site's build: ${packages.length} package(s), ${kb(treeSize(siteModules))} KB`);
    console.log('Lighthouse 12.2.3       perf   a11y  b.pr.    SEO   (targets: perf 100 desktop, 95 mobile; the rest 100)');
    for (const [preset, result] of Object.entries(scores))
        console.log(`${preset.padEnd(22)} ${CATEGORIES.map(c => String(result.scores[c]).padStart(6)).join(' ')}`
            + `   font-size ${result.fontSize}, ${result.notAssessed.length} audits not assessed (tool errors)`);
    const mb = n => (n / (1 << 20)).toFixed(1);
    console.log('paste at the first prompt             played through   longest task   longest gap   peak JS heap   wasm memory'
        + '   native   page/native');
    for (const [name, { ms, error, task, gap, heap, wasm, native }] of pastes) {
        const against = native === undefined ? ''
            : `${native.toFixed(0).padStart(6)} ms ${(ms === null ? '-' : (ms / native).toFixed(1)).padStart(11)}`;
        console.log(`${name.padEnd(36)} ${(ms === null ? 'not in 300 s' : `${ms.toFixed(0)} ms`).padStart(15)}`
            + ` ${(task ? task.toFixed(0) : '<50').padStart(11)} ms ${gap.toFixed(0).padStart(10)} ms`
            + ` ${mb(heap).padStart(11)} MB ${mb(wasm).padStart(10)} MB   ${against}`.trimEnd());
        if (error)
            console.log(`    the page threw: ${error}`);
    }
    console.log('(target: no task and no gap longer than 100 ms; a paste of answers at most 10 times the native program\'s time)');
    console.log(`(this machine's card time above scales the figures for another)`);
}
if (starts) {
    console.log(`start-up against the floor, Chromium over http (${RUNS} rounds of each in turn; medians)`);
    console.log('navigation to the card on screen   page ms   floor ms   page/floor');
    for (const [visit, name] of [[0, 'first visit'], [1, 'second visit']]) {
        const page = starts.map(r => r.page[visit]);
        const floor = starts.map(r => r.floor[visit]);
        console.log(`${name.padEnd(32)} ${median(page).toFixed(0).padStart(9)} ${median(floor).toFixed(0).padStart(10)}`
            + ` ${median(starts.map(r => r.page[visit] / r.floor[visit])).toFixed(2).padStart(12)}`
            + `   (page ${range(page)}, floor ${range(floor)} ms)`);
    }
    console.log('(target: page/floor at most 1.15, first visit and second)');
    const longestPage = starts.map(r => r.longest.page);
    const longestFloor = starts.map(r => r.longest.floor);
    console.log(`longest main-thread task before the card, first visit, from a trace (medians): page`
        + ` ${median(longestPage).toFixed(0)} ms, floor ${median(longestFloor).toFixed(0)} ms`
        + ` (page ${range(longestPage)}, floor ${range(longestFloor)} ms; target: at most the floor's + 10 ms)`);
    const blocking = starts.blocking;
    const page = median(blocking.map(r => r.page));
    const floor = median(blocking.map(r => r.floor));
    console.log(`Lighthouse mobile Total Blocking Time (${ROUNDS} runs of each in turn; medians): page ${page.toFixed(0)} ms,`
        + ` floor ${floor.toFixed(0)} ms, page - floor ${(page - floor).toFixed(0)} ms (target: at most 30 ms)`);
    for (const r of blocking)
        console.log(`    run: page ${r.page.toFixed(0)} ms, floor ${r.floor.toFixed(0)} ms`);
}
if (startOnly)
    process.exit(0);
console.log(`1 MB of answers, then Ctrl-D, against the floor (${ROUNDS} rounds of each in turn; medians)`);
console.log('engine      page ms   floor ms   page/floor   game\'s floor ms   page/game\'s floor   longest task'
    + '   writes to the terminal');
const µs = ms => (1000 * ms / ANSWERS).toFixed(2);
const above = [];
for (const [engine, rounds] of Object.entries(floors)) {
    const page = median(rounds.map(r => r.page));
    const floor = median(rounds.map(r => r.floor));
    const gameFloor = median(rounds.map(r => r.gameFloor));
    const task = median(rounds.map(r => r.task));
    console.log(`${engine.padEnd(10)} ${page.toFixed(0).padStart(8)} ${floor.toFixed(0).padStart(10)}`
        + ` ${median(rounds.map(r => r.page / r.floor)).toFixed(2).padStart(12)}`
        + ` ${gameFloor.toFixed(0).padStart(17)} ${median(rounds.map(r => r.page / r.gameFloor)).toFixed(2).padStart(19)}`
        + ` ${(task ? `${task.toFixed(0)} ms` : '<50 ms').padStart(14)}`
        + `   ${rounds[0].writes} (${(rounds[0].chars / 1e6).toFixed(1)} M characters)`);
    for (const r of rounds) {
        console.log(`    round: page ${r.page.toFixed(0)} ms, floor ${r.floor.toFixed(0)} ms, ${(r.page / r.floor).toFixed(2)};`
            + ` game's floor ${r.gameFloor.toFixed(0)} ms, ${(r.page / r.gameFloor).toFixed(2)}`);
    }
    above.push(`${engine} ${µs(page - floor)} µs (${µs(page - gameFloor)} above the game's floor)`);
}
console.log('(targets: page/floor at most 1.5 in Chromium, 1.3 in Firefox ESR; no task over 50 ms in Chromium)');
console.log(`the page's cost per answer above the floor, medians: ${above.join(', ')} (target: 0.25 µs)`);
const hashes = new Set(Object.values(floors).flatMap(rounds => rounds.map(r => r.hash)));
console.log(`what the terminal got, sha256 of its writes in turn: ${[...hashes].join(', ')}`
    + `${hashes.size === 1 ? ' in every round' : ', rounds differ'}; the game's floor: ${digest([gameText])}`
    + ` (${(gameText.length / 1e6).toFixed(1)} M characters)`);
