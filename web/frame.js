// The one place that follows what the terminal shows. Once a frame at
// most, after writes (a paste makes the game write far more often than the
// page draws) or when asked, the rows on screen and the board on them are
// read once and handed to each view of them: the cell keys, the terminal's
// scroll, the screen-reader copy, the prompt.
import { readBoard } from './board.js';
import { term } from './terminal.js';

const views = [];
let booked = false;

// view(rows, board) is called each frame with the rows as text, trailing
// blanks dropped, and the board they show (readBoard), or null.
export function onFrame(view) {
    views.push(view);
}

export function requestFrame() {
    if (booked)
        return;
    booked = true;
    requestAnimationFrame(draw);
}

function draw() {
    booked = false;
    const buffer = term.buffer.active;
    const rows = Array.from({ length: term.rows },
        (_, y) => buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? '');
    const board = readBoard(rows);
    for (const view of views)
        view(rows, board);
}

term.onWriteParsed(requestFrame);
