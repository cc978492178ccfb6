// What the game and the echo write goes to the terminal in batches, at
// most one write per turn of the page: the terminal has work to do for
// each write, whatever its size. Flow control: the game's writes wait
// while the terminal holds more than HIGH characters it has not yet
// shown, until it is down to LOW. Unbounded, a paste that makes the game
// write tens of megabytes would outrun it.
import { term } from './terminal.js';

const HIGH = 64 * 1024;
const LOW = 16 * 1024;
let batch = '';
let unshown = 0;
const caughtUp = [];

export function flush() {
    if (!batch)
        return;
    const text = batch;
    batch = '';
    term.write(text, () => {
        unshown -= text.length;
        if (unshown <= LOW)
            for (const resolve of caughtUp.splice(0))
                resolve();
    });
}

// Puts text on the terminal; true when it is too far behind.
export function show(text) {
    if (!batch)
        setTimeout(flush);
    batch += text;
    unshown += text.length;
    return unshown > HIGH;
}

// Waits until the terminal has caught up.
export function room() {
    return unshown <= LOW ? Promise.resolve() : new Promise(resolve => caughtUp.push(resolve));
}
