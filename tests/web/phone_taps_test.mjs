// The page as a phone game, played by taps alone: every golden game that
// needs no keyboard, at the size --taps names. After every screen the cell
// keys must show the board that the terminal shows, the page's prompt the
// game's, and the turn line whose turn it is or who won; at the continue
// question its answers are keys in words; and nothing on the page moves
// from the first prompt to the end of the last game. Options: see
// harness.mjs.

import { readdirSync } from 'node:fs';
import { WAIT, checkShift, expected, fail, newPage, nextFrames, opt, plain, play, tapAnswer, texts, watchShifts } from './harness.mjs';
import { readBoard, winningCells } from '../../web/board.js';
import { sizes, sizeName, runParts } from './phone.mjs';

// The golden games whose every answer is one digit, up to where the
// answers run out.
const tapped = readdirSync(opt.golden).filter(file => file.endsWith('.in')).map(file => file.slice(0, -3)).sort()
    .filter(name => expected(name).every(point => point.at !== 'prompt' || point.answer === null || /^[0-9]$/.test(point.answer)));

// The keys follow the terminal at its next frame, or a few later on a
// busy machine.
async function checkCells(page, where, rows, last) {
    const want = readBoard(rows)?.marks ?? last;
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
    const won = winningCells(want);
    got.forEach((key, i) => {
        const name = `Cell ${i + 1}, ${want[i] === String(i + 1) ? 'free' : want[i]}${won.includes(i) ? ', in the winning line' : ''}`;
        if (key.name !== name)
            fail(`${where}: cell ${i + 1} is named "${key.name}", not "${name}"`);
    });
    return want;
}

// What the turn line says for a screen's last line, by the game's text
// that the line ends with (as its last line on the screen): whose turn it
// is, who won, or the continue question; undefined where it is not judged.
const WHOSE = [
    [texts.turnX, "X's turn", 'X'], [texts.retryX, "X's turn", 'X'], [texts.winX, 'X wins', 'X'],
    [texts.turnO, "O's turn", 'O'], [texts.retryO, "O's turn", 'O'], [texts.winO, 'O wins', 'O'],
    [texts.question, 'Go on?', null],
].map(([said, text, mark]) => ({ last: plain(said.split('\n').findLast(line => plain(line))), text, mark }));
function whoseFor(line) {
    const found = WHOSE.find(({ last }) => line.endsWith(last));
    return found && { text: found.text, mark: found.mark };
}

// In the page: the turn line, the keys that show, and where each part of
// the page stands, in the document (a scroll moves nothing).
function looks() {
    const whose = document.getElementById('whose');
    const style = getComputedStyle(whose);
    const marked = mark => document.querySelector(`#keys [data-mark="${mark}"] [aria-hidden="true"]`);
    const place = el => { const r = el.getBoundingClientRect(); return [r.left + scrollX, r.top + scrollY, r.width, r.height].map(Math.round).join(','); };
    const parts = ['#whose', '#prompt', '#keys', '#end', '#larger', '#again', '#terminal', 'footer'];
    return {
        whose: { text: whose.textContent, mark: whose.dataset.mark ?? null, colour: style.color, font: parseFloat(style.fontSize),
            markColour: whose.dataset.mark && marked(whose.dataset.mark) ? getComputedStyle(marked(whose.dataset.mark)).color : null },
        shown: Array.from(document.querySelectorAll('#keys button[data-key]:not([hidden])'), key => key.dataset.key),
        places: Object.fromEntries([...parts.map(sel => [sel, place(document.querySelector(sel))]),
            ...Array.from(document.querySelectorAll('#keys button:not([hidden])'), key => [key.dataset.cell ?? key.dataset.key, place(key)])]),
    };
}

// The turn line at a point of a game, the keys that show there, and that
// nothing has moved since the first prompt.
async function checkLooks(page, where, point, first) {
    const seen = await page.evaluate(looks);
    const line = plain(point.rows.findLast(row => row.trim()) ?? '');
    const want = point.at === 'end' ? undefined : whoseFor(line);
    if (want && (seen.whose.text !== want.text || seen.whose.mark !== want.mark))
        fail(`${where}: the turn line says "${seen.whose.text}" (${seen.whose.mark}), not "${want.text}" (${want.mark}), at "${line}"`);
    if (want?.mark && (seen.whose.font < 24 || (seen.whose.markColour && seen.whose.colour !== seen.whose.markColour)))
        fail(`${where}: the turn line is ${seen.whose.font} px in ${seen.whose.colour}, the mark ${want.mark} ${seen.whose.markColour}`);
    const question = want?.text === 'Go on?';
    const words = ['Exit', 'Continue'];
    if (point.at === 'prompt' && words.some(key => seen.shown.includes(key) !== question))
        fail(`${where}: the keys ${seen.shown.join(' ')} show at "${line}"`);
    first.places ??= seen.places;
    const moved = Object.keys(first.places).filter(sel => seen.places[sel] && seen.places[sel] !== first.places[sel]);
    if (moved.length)
        fail(`${where}: ${moved.map(sel => `${sel} moved from ${first.places[sel]} to ${seen.places[sel]}`).join('; ')}`);
    return seen;
}

// Every game, by taps, at the size --taps names: the keys, the turn line
// and the page's places after every screen; the turn line at the end.
async function tapGames(browser, origin) {
    const size = sizes.find(size => `${size.width}x${size.height}` === opt.taps);
    if (!size)
        throw new Error(`no phone size ${opt.taps}`);
    console.log(`games by taps at ${sizeName(size)}: ${tapped.join(' ')}`);
    const page = await newPage(browser, size);
    await page.evaluateOnNewDocument(watchShifts);
    await page.goto(`${origin}/`);
    const first = {};
    const turns = new Set();
    for (const [index, name] of tapped.entries()) {
        if (index > 0)
            await (await page.$('#again')).tap();
        let last = '123456789';
        // The page's prompt at every screen, and once the game has ended.
        const points = expected(name);
        await play(page, name, {
            answer: tapAnswer,
            at: async (point, at) => {
                const where = `${name} at ${sizeName(size)}, screen ${at}`;
                last = await checkCells(page, where, point.rows, last);
                turns.add((await checkLooks(page, where, point, first)).whose.text);
            },
            prompts: true,
        });
        await nextFrames(page);
        const end = (await page.evaluate(looks)).whose;
        const ending = plain(points.at(-1).rows.join(' '));
        const won = [['X', texts.winX], ['O', texts.winO]].find(([, said]) => ending.includes(plain(said)));
        const want = won ? `${won[0]} wins` : 'Game over';
        if (end.text !== want)
            fail(`${name} at ${sizeName(size)}: at the end the turn line says "${end.text}", not "${want}"`);
    }
    console.log(`the turn line said: ${[...turns].join(', ')}`);
    await checkShift(page, `${tapped.length} games by taps at ${sizeName(size)}`);
    await page.close();
}

await runParts([tapGames]);
