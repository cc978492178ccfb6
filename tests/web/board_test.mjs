// The page's reading of the board (web/board.js) against the game's own
// rules: for each player and each of the page's lines of three, a game
// that the player wins by that line alone, played by the game outside the
// page; its last screen must show that board, and the page must find
// that line and no other. And in every golden game, the page finds a
// winning line exactly where the game names a winner.
//
//   node board_test.mjs --program "NODE|...|tictactoe_record.js"
//                       --screens "PYTHON;screens.py" --golden DIR --texts texts.mjs

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { LINES, readBoard, winningCells } from '../../web/board.js';
import { playOutside } from './outside.mjs';

const { values: opt } = parseArgs({
    options: { program: { type: 'string' }, screens: { type: 'string' }, golden: { type: 'string' }, texts: { type: 'string' } },
});
// The game's texts (see harness.mjs): each player's win, as a row shows it.
const texts = await import(pathToFileURL(opt.texts).href);
const wins = { X: texts.winX.trim(), O: texts.winO.trim() };
const work = mkdtempSync(path.join(os.tmpdir(), 'board-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

// The last screen that the game's output in out shows, for the input in.
function lastScreen(out, input) {
    const [python, script] = opt.screens.split(';');
    return JSON.parse(execFileSync(python, [script, 'last', '--open-end', out, input])).rows;
}

// The game outside the page, given these answers: its last screen.
function played(name, moves) {
    const { input, out } = playOutside(opt.program, work, name, moves.map(cell => `${cell + 1}\n`).join(''));
    return lastScreen(out, input);
}

// X's and O's answers in turn, X first.
const inTurn = (x, o) => x.flatMap((cell, i) => (i < o.length ? [cell, o[i]] : [cell]));
const outside = line => [0, 1, 2, 3, 4, 5, 6, 7, 8].filter(cell => !line.includes(cell));
const isLine = cells => LINES.some(line => line.every(cell => cells.includes(cell)));

for (const line of LINES) {
    for (const mark of ['X', 'O']) {
        test(`${mark} wins by cells ${line.map(cell => cell + 1).join('-')}`, () => {
            const free = outside(line);
            // The other player's cells: off the line, and no line of their own.
            const other = mark === 'X' ? free.slice(0, 2)
                : free.flatMap((a, i) => free.slice(i + 1).flatMap((b, j) => free.slice(i + j + 2).map(c => [a, b, c])))
                    .find(cells => !isLine(cells));
            const rows = played(`${mark}-${line.join('')}`, mark === 'X' ? inTurn(line, other) : inTurn(other, line));
            assert.ok(rows.some(row => row.includes(wins[mark])), `the game named no winner:\n${rows.join('\n')}`);
            const board = readBoard(rows);
            assert.ok(board, `no board on the last screen:\n${rows.join('\n')}`);
            assert.deepEqual(winningCells(board.marks), line, `the board was ${board.marks}`);
        });
    }
}

test('the page finds a winning line where a golden game names a winner, and only there', () => {
    for (const file of readdirSync(opt.golden).filter(name => name.endsWith('.out'))) {
        const name = file.slice(0, -4);
        const rows = lastScreen(path.join(opt.golden, file), path.join(opt.golden, `${name}.in`));
        const board = readBoard(rows);
        const named = rows.some(row => row.includes(wins.X) || row.includes(wins.O));
        assert.equal(Boolean(board && winningCells(board.marks).length), named, `${name}: ${board?.marks}`);
    }
});
