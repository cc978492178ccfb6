// The screen as text for screen readers (the terminal's own rows are
// hidden from them), brought up to date once a frame after writes: nobody
// can read faster.
import { onFrame } from './frame.js';
import { term } from './terminal.js';

const screen = document.getElementById('screen');
const screenRows = Array.from({ length: term.rows }, () => screen.appendChild(document.createElement('div')));

onFrame(rows => {
    screenRows.forEach((row, y) => {
        if (row.textContent !== rows[y])
            row.textContent = rows[y];
    });
});
