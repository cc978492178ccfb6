#!/usr/bin/env node
// The page's game alone under node, with no terminal behind it: 1 MB of
// answers ('1\n' x 2^19) and then the end of input, from its first read
// to its end, five runs, their median. Once with the answers handed
// straight into its memory, once through the page's line (web/line.js),
// which echoes them and follows what the game writes. What the page
// takes beyond these is the terminal's and the browser's. Each run waits
// out the welcome card's pause first. Run it after the web preset's build
// (build/web/tictactoe.js and its wasm), on node 18 or later.
//
//   node bench/web-game.mjs

import { createLine } from '../web/line.js';
import { loadGame } from './page-game.mjs';

const playGame = await loadGame();
const ANSWERS = 1 << 19;
const RUNS = 5;

// ms from the game's first read to its end; withLine: through the line.
async function run(withLine) {
    const line = createLine({ show: () => false, room: () => Promise.resolve(), columns: 100, tabStop: 8 });
    line.type(`${'1\n'.repeat(ANSWERS)}\x04`);
    let reads = 0;
    let start = 0;
    const bare = (heap, at) => {
        if (reads > ANSWERS)
            return 0;
        heap[at] = 0x31;
        heap[at + 1] = 0x0a;
        return 2;
    };
    await playGame({
        write: (heap, at, count) => {
            if (withLine)
                line.wrote(heap, at, count);
            return false;
        },
        clear: () => false,
        drained: () => true,
        drain: wake => wake(),
        readNow: (heap, at, count) => {
            if (++reads === 1)
                start = performance.now();
            return withLine ? line.readInto(heap, at, count) : bare(heap, at);
        },
        read: (count, give) => line.read(count, give),
    });
    return performance.now() - start;
}

const median = list => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
console.log(`the page's game alone under node, ${ANSWERS} answers, median of ${RUNS} runs`);
for (const [name, withLine] of [['answers put in its memory', false], ['answers through the line', true]]) {
    const times = [];
    for (let i = 0; i < RUNS; i++)
        times.push(await run(withLine));
    const ms = median(times);
    console.log(`${name.padEnd(28)} ${ms.toFixed(0).padStart(6)} ms   ${(1000 * ms / ANSWERS).toFixed(2)} µs an answer`);
}
