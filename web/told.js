// What the game says, told once to screen readers through a polite live
// region: when the game waits for an answer, pauses or ends. A new screen
// is told by its last line (the prompt, or the winner), the welcome card
// by its title; lines added below are told whole.
import { showPrompt } from './prompt.js';
import { CLEAR } from './terminal.js';

export const ENDED = 'The game has ended.';
const KEPT = 10;        // entries the log keeps

const said = document.getElementById('said');
let heard = '';
let quiet = null;
let sinceRead = '';     // told since the game last read: the line that ended it

// eslint-disable-next-line no-control-regex -- escape sequences start with ESC
const plain = text => text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
    .replace(/[*=_-]{3,}/g, ' ').replace(/\s+/g, ' ').trim();

export function say(texts) {
    if (!texts.length)
        return;
    const shown = texts.findLast(text => text !== ENDED);
    if (shown !== undefined)
        showPrompt(shown);
    said.append(...texts.map(text => {
        const entry = document.createElement('p');
        entry.textContent = text;
        return entry;
    }));
    while (said.childElementCount > KEPT)
        said.firstElementChild.remove();
}

// What to tell of what the game wrote between two reads or pauses.
function toTell(text) {
    const cleared = text.lastIndexOf(CLEAR);
    const raw = text.slice(cleared < 0 ? 0 : cleared + CLEAR.length).split('\n');
    const lines = raw.map(plain).filter(Boolean);
    if (!lines.length)
        return '';
    const card = raw[0].includes('*');
    return cleared < 0 || card ? lines.join(' ') : lines[lines.length - 1];
}

// What was heard up to each read, told together once a task: a paste
// makes the game read thousands of times a task. Of those, only what
// the log keeps is worked out.
let untold = [];
let booked = false;
function tellUntold() {
    booked = false;
    const texts = [];
    for (let i = untold.length - 1; i >= 0 && texts.length < KEPT; i--) {
        const text = toTell(untold[i]);
        if (text)
            texts.unshift(text);
    }
    untold = [];
    say(texts);
}

function cut() {
    if (heard)
        untold.push(heard);
    heard = '';
}

function tell() {
    const text = toTell(heard);
    cut();
    tellUntold();
    if (text)
        sinceRead = text;
}

// Told once the game has written nothing for QUIET ms (a pause). One
// timer, moved on when it fires early: a paste makes thousands of
// writes a task, and a timer for each cost more than the rest.
const QUIET = 100;
let lastHeard = 0;
function quietened() {
    const idle = performance.now() - lastHeard;
    if (idle < QUIET) {
        quiet = setTimeout(quietened, QUIET - idle);
        return;
    }
    quiet = null;
    tell();
}

// What the game wrote.
export function listen(text) {
    heard += text;
    lastHeard = performance.now();
    if (quiet === null)
        quiet = setTimeout(quietened, QUIET);
}

// The game reads: what it wrote before is told within the task.
export function heardRead() {
    cut();
    sinceRead = '';
    if (!booked) {
        booked = true;
        setTimeout(tellUntold);
    }
}

// A new game: nothing heard yet.
export function startAfresh() {
    heard = '';
    sinceRead = '';
}

// The game has ended: tells what is left, and gives the line that ended
// it, a full stop added where it has none.
export function tellTheEnd() {
    tell();
    return sinceRead.replace(/[^.!:]$/, '$&.');
}
