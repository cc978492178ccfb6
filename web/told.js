// What the game says, told once to screen readers through a polite live
// region: when the game waits for an answer, pauses or ends. A new screen
// is told by its last line (the prompt, or the winner), the welcome card
// by its title; lines added below are told whole.
import { batched, flush, onBatch } from './output.js';
import { showPrompt } from './prompt.js';
import { CLEAR } from './terminal.js';

export const ENDED = 'The game has ended.';
const KEPT = 10;        // entries the log keeps

const said = document.getElementById('said');
let quiet = null;
let sinceRead = '';     // told since the game last read: the line that ended it

// What went to the terminal since the game was last told, copied a batch
// at a time as it goes (output.js), with where each of the game's writes
// lies in it (the echo lies between them) and where each of its reads cut
// them: only what the log keeps is ever decoded. The arrays are kept from
// task to task, as a paste makes thousands of writes and reads.
let heard = new Uint8Array(1 << 16);
let length = 0;
const writes = [];      // each write's first byte and the byte after it, in heard
const cuts = [];        // how many writes came before each read
const decoder = new TextDecoder();
const lastCut = () => cuts.at(-1) ?? 0;
const count = () => writes.length / 2;

onBatch(bytes => {
    if (length + bytes.length > heard.length) {
        const grown = new Uint8Array(Math.max(2 * heard.length, length + bytes.length));
        grown.set(heard.subarray(0, length));
        heard = grown;
    }
    heard.set(bytes, length);
    length += bytes.length;
});

// The text of the writes from the from-th to before the to-th, as the
// game wrote them; nearly always they lie side by side.
function decoded(from, to) {
    const start = writes[2 * from];
    const end = writes[2 * to - 1];
    if (end > length)
        flush();  // the last of them is still in the batch
    let size = 0;
    for (let i = from; i < to; i++)
        size += writes[2 * i + 1] - writes[2 * i];
    if (size === end - start)
        return decoder.decode(heard.subarray(start, end));
    const bytes = new Uint8Array(size);
    for (let i = from, at = 0; i < to; i++) {
        bytes.set(heard.subarray(writes[2 * i], writes[2 * i + 1]), at);
        at += writes[2 * i + 1] - writes[2 * i];
    }
    return decoder.decode(bytes);
}

// eslint-disable-next-line no-control-regex -- escape sequences start with ESC
export const plain = text => text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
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
let booked = false;
function tellUntold() {
    booked = false;
    const texts = [];
    for (let i = cuts.length - 1; i >= 0 && texts.length < KEPT; i--) {
        const told = toTell(decoded(cuts[i - 1] ?? 0, cuts[i]));
        if (told)
            texts.unshift(told);
    }
    // What the next read will cut starts at its first write, which may
    // still be in the batch.
    const kept = Math.min(writes[2 * lastCut()] ?? length, length);
    heard.copyWithin(0, kept, length);
    length -= kept;
    writes.splice(0, 2 * lastCut());
    for (let i = 0; i < writes.length; i++)
        writes[i] -= kept;
    cuts.length = 0;
    say(texts);
}

function cut() {
    if (count() > lastCut())
        cuts.push(count());
}

function tell() {
    const told = count() > lastCut() ? toTell(decoded(lastCut(), count())) : '';
    cut();
    tellUntold();
    if (told)
        sinceRead = told;
}

// Told once the game has written nothing for QUIET ms (a pause). One
// timer, moved on when it fires early: a paste makes thousands of
// writes a task, and a timer for each cost more than the rest. For the
// same reason the time of the last write is read once the code that
// wrote is done (a microtask), not at each write.
const QUIET = 100;
let lastHeard = 0;
let stampDue = false;
function stamp() {
    stampDue = false;
    lastHeard = performance.now();
}
function quietened() {
    const idle = performance.now() - lastHeard;
    if (idle < QUIET) {
        quiet = setTimeout(quietened, QUIET - idle);
        return;
    }
    quiet = null;
    tell();
}

// The game wrote size bytes, which go to the terminal next (showBytes).
export function listen(size) {
    const at = length + batched();
    writes.push(at, at + size);
    if (!stampDue) {
        stampDue = true;
        queueMicrotask(stamp);
    }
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
    length = 0;
    writes.length = 0;
    cuts.length = 0;
    sinceRead = '';
}

// The game has ended: tells what is left, and gives the line that ended
// it, a full stop added where it has none.
export function tellTheEnd() {
    tell();
    return sinceRead.replace(/[^.!:]$/, '$&.');
}
