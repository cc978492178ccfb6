// What the game's last line says of the turn: whose it is, who won, or
// that the game is over; read from the line the page shows as its prompt
// (prompt.js), and shown large, in the mark's colour, above it.
import * as texts from 'tictactoe.texts';
import { onPrompt } from './prompt.js';
import { ENDED, plain } from './told.js';

const whose = document.getElementById('whose');

const turnFor = mark => ({ mark, text: `${mark}'s turn`, won: false });
const winFor = mark => ({ mark, text: `${mark} wins`, won: true });
const over = { mark: null, text: 'Game over' };
const question = { mark: null, text: 'Go on?', question: true };
// Each line as told.js tells it. The continue question comes whole, or
// by its last line where it ends a screen.
const TURNS = new Map([
    [texts.turnX, turnFor('X')], [texts.retryX, turnFor('X')], [texts.turnO, turnFor('O')], [texts.retryO, turnFor('O')],
    [texts.winX, winFor('X')], [texts.winO, winFor('O')],
    [texts.question, question], [texts.question.split('\n').findLast(line => plain(line)), question],
    [texts.gameOver, over], [texts.quitX, over], [texts.quitO, over], [ENDED, over],
].map(([line, state]) => [plain(line), state]));

// The state of play in a line of the game: { mark, text, won }, with mark
// X, O or null; question where it asks whether to go on; null where it
// says nothing of the turn (the welcome card, the page loading). The line
// that ended the game comes with a full stop added (told.js).
export function turnOf(line) {
    return TURNS.get(line) ?? TURNS.get(line.replace(/\.$/, '')) ?? null;
}

onPrompt(line => {
    const turn = turnOf(line);
    const text = turn?.text ?? '';
    if (whose.textContent === text)
        return;
    whose.textContent = text;
    if (turn?.mark)
        whose.dataset.mark = turn.mark;
    else
        delete whose.dataset.mark;
    whose.classList.toggle('won', Boolean(turn?.won));
});
