// What the game and the echo write goes to the terminal in batches, as
// UTF-8, at most one write per turn of the page: the terminal has work to
// do for each write, whatever its size. A batch goes when the code that
// wrote it is done (a microtask), or at once when the game waits for the
// terminal. Flow control: the game's writes wait while the terminal holds
// more than HIGH bytes it has not yet shown, until it is down to LOW.
// Unbounded, a paste that makes the game write tens of megabytes would
// outrun it.
import { terminalGot } from './hooks.js';
import { term } from './terminal.js';

const HIGH = 64 * 1024;
const LOW = 16 * 1024;
const SIZE = 2 * HIGH;
let batch = new Uint8Array(SIZE);
let length = 0;
let due = false;
let unshown = 0;
const waiting = [];   // to wake once the terminal has caught up
const encoder = new TextEncoder();
// A batch is the terminal's from its write until its callback, and the
// next one is filled in another: the ones it is done with wait here.
const spare = [];
const watchers = [];

// view(bytes) is called with each batch as it goes to the terminal.
export const onBatch = view => watchers.push(view);
// How many bytes the batch holds: where the next write goes in it.
export const batched = () => length;

export function flush() {
    due = false;
    if (!length)
        return;
    const sent = batch;
    const bytes = sent.subarray(0, length);
    batch = spare.pop() ?? new Uint8Array(SIZE);
    length = 0;
    terminalGot(bytes);
    for (const view of watchers)
        view(bytes);
    term.write(bytes, () => {
        if (sent.length === SIZE)
            spare.push(sent);
        unshown -= bytes.length;
        if (caughtUp())
            for (const wake of waiting.splice(0))
                wake();
    });
}

// Room in the batch for count more bytes.
function reserve(count) {
    if (length + count > batch.length) {
        const grown = new Uint8Array(Math.max(2 * batch.length, length + count));
        grown.set(batch.subarray(0, length));
        batch = grown;
    }
    if (!due) {
        due = true;
        queueMicrotask(flush);
    }
}

// Puts count bytes from heap[at] on the terminal; true when it is too far
// behind. Most writes are a prompt of some 36 bytes, which a loop copies
// for less than a view of them would cost.
export function showBytes(heap, at, count) {
    reserve(count);
    if (count > 256) {
        batch.set(heap.subarray(at, at + count), length);
    } else {
        for (let i = 0; i < count; i++)
            batch[length + i] = heap[at + i];
    }
    length += count;
    unshown += count;
    return unshown > HIGH;
}

// The same for text: ASCII, as nearly all of it is, byte for byte.
export function show(text) {
    reserve(3 * text.length);
    const start = length;
    for (let i = 0; i < text.length; i++) {
        const code = text.charCodeAt(i);
        if (code >= 0x80) {
            length = start + encoder.encodeInto(text, batch.subarray(start)).written;
            break;
        }
        batch[length++] = code;
    }
    unshown += length - start;
    return unshown > HIGH;
}

export const caughtUp = () => unshown <= LOW;

// Calls wake once the terminal has caught up: at once if it has.
export function whenCaughtUp(wake) {
    if (caughtUp())
        wake();
    else
        waiting.push(wake);
}

export const room = () => new Promise(whenCaughtUp);
