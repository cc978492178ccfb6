// The game's life cycle on the page: a game runs behind its own cooked
// line (line.js) until it exits, and "Play again" starts a new one. The
// game's state lives as long as its module, so a new game is a new module.
import createGame from 'tictactoe';
import { gameModule } from './bridge.js';
import { wrote } from './hooks.js';
import { enableKeys, markCells, setAsking } from './keys.js';
import { createLine } from './line.js';
import { caughtUp, flush, room, show, showBytes, whenCaughtUp } from './output.js';
import { showPrompt } from './prompt.js';
import { ENDED, heardRead, listen, say, startAfresh, tellTheEnd } from './told.js';
import { CLEAR, term } from './terminal.js';
import { instantiate } from './wasm.js';

const status = document.getElementById('status');
const again = document.getElementById('again');
const clearBytes = new TextEncoder().encode(CLEAR);

let line = null;
let running = false;   // a game is on, and takes keys

// Typed text, for the game that is on.
export const type = data => line?.type(data);
export const isRunning = () => running;

// Once the game's wasm is compiled (wasm.js).
export function start() {
    term.reset();
    // This game's own line: its callbacks below keep it after a new game starts.
    const game = createLine({ show, room, columns: term.cols, tabStop: term.options.tabStopWidth });
    line = game;
    startAfresh();
    status.textContent = '';
    again.hidden = true;
    running = true;
    markCells('123456789');
    enableKeys(true);
    // Each write is handed on as where it lies in the game's memory: a
    // paste makes thousands of writes a task, and none is copied here.
    const write = (heap, at, count) => {
        wrote(heap, at, count);
        game.wrote(heap, at, count);
        listen(count);
        const behind = showBytes(heap, at, count);
        // The game may then go on at once, if the terminal catches up.
        if (behind)
            game.goesOn();
        return behind;
    };
    createGame(gameModule({
        write,
        clear: () => write(clearBytes, 0, clearBytes.length),
        // What the game wrote goes to the terminal now: the game is woken
        // from inside the terminal's callback, before this task ends.
        drained: () => {
            flush();
            return caughtUp();
        },
        drain: whenCaughtUp,
        readNow: (heap, at, count) => {
            heardRead();
            return game.readInto(heap, at, count);
        },
        // The game waits for a line: the answer keys take taps till then.
        read: (count, give) => {
            setAsking(true);
            game.read(count, given => {
                setAsking(false);
                give(given);
            });
        },
        exited: () => {
            running = false;
            setAsking(false);
            enableKeys(false);
            game.close();
            // The line that ended the game stays in the status.
            const last = tellTheEnd();
            // Once the terminal shows all there is, so that a new game
            // starts on a terminal that is done with the old one.
            flush();
            term.write('', () => {
                say([ENDED]);
                // Whatever ended it, the prompt no longer stands: it gives
                // way to the line that ended the game, or that it ended.
                showPrompt(last || ENDED);
                status.textContent = last ? `${last} ${ENDED}` : ENDED;
                again.hidden = false;
                again.focus();
            });
        },
    }, {
        // The wasm comes compiled (wasm.js): never fetched, its name is all
        // the game asks for.
        instantiateWasm: instantiate,
        locateFile: name => name,
    }));
}

// A new game takes the keyboard at once; but from a tap the terminal's
// input field keeps no focus, which would bring up the on-screen keyboard
// over the keys. A physical keyboard types into the game all the same
// (input.js takes keys from anywhere on the page).
let tapped = false;
again.addEventListener('pointerdown', event => { tapped = event.pointerType !== 'mouse'; });
again.addEventListener('click', event => {
    const byTouch = tapped && event.detail > 0;
    tapped = false;
    start();
    if (byTouch)
        again.blur();
    else
        term.focus();
});
