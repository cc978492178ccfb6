// What the game's last line says of the turn: whose it is, who won, or
// that the game is over; read from the line the page shows as its prompt
// (prompt.js), and shown large, in the mark's colour, above it.
import { onPrompt } from './prompt.js';

const whose = document.getElementById('whose');

// The state of play in a line of the game: { mark, text, won }, with mark
// X, O or null; question where it asks whether to go on; null where it
// says nothing of the turn (the welcome card, the page loading).
export function turnOf(line) {
    const player = /\[([XO])\] (turn|wins)/.exec(line);
    if (player)
        return player[2] === 'wins' ? { mark: player[1], text: `${player[1]} wins`, won: true }
            : { mark: player[1], text: `${player[1]}'s turn`, won: false };
    if (/Press 1 to continue/.test(line))
        return { mark: null, text: 'Go on?', question: true };
    if (/GAME OVER|terminate the game|The game has ended/.test(line))
        return { mark: null, text: 'Game over' };
    return null;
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
