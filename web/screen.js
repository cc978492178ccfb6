// The screen as text for screen readers (the terminal's own rows are
// hidden from them), brought up to date once a frame after writes: nobody
// can read faster. Each row is a paragraph: Firefox gives a div that was
// empty when it came no place of its own, and ran the rows into one line.
import { onFrame } from './frame.js';
import { term } from './terminal.js';

const screen = document.getElementById('screen');
const screenRows = Array.from({ length: term.rows }, () => screen.appendChild(document.createElement('p')));

onFrame(rows => {
    screenRows.forEach((row, y) => {
        if (row.textContent !== rows[y])
            row.textContent = rows[y];
    });
});
