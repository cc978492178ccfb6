// The on-screen keys: 1 to 9 are the board's cells, then 0, the editing
// keys and the two ways out. Each says what it is by its data-cell or
// data-key, never by where it stands.
import { onFrame, requestFrame } from './frame.js';
import { term } from './terminal.js';

// What each key that is not a cell types. A digit is a whole answer, as
// one tap should be; Quit clears the line and ends the input.
const keyText = { 0: '0\r', Backspace: '\x7f', Enter: '\r', Quit: '\x15\x04', 'Ctrl-D': '\x04' };
const keys = Array.from(document.querySelectorAll('#keys button'));
const cells = Array.from({ length: 9 }, (_, i) => document.querySelector(`#keys [data-cell="${i + 1}"]`));
// The keys that answer a prompt: they wait for one. The editing keys and
// the ways out go to the line at any time, as a keyboard's do.
const answers = keys.filter(key => key.dataset.cell || key.dataset.key === '0');

// ms: a second tap on a key this soon after the first is a slip of the
// finger (or a double tap), not a second answer.
export const REPEAT = 300;
const REFUSED = 600;   // ms a refused tap shows

let asking = false;    // the game waits for an answer
let shownAsking = null;

// The game waits for an answer, or has it and goes on (a pause, the next
// screen): the answer keys take taps only while it waits, and show it at
// the next frame.
export function setAsking(on) {
    asking = on;
    requestFrame();
}
onFrame(() => {
    if (shownAsking === asking)
        return;
    shownAsking = asking;
    for (const key of answers) {
        if (!key.disabled)
            key.setAttribute('aria-disabled', String(!asking));
    }
});

function refuse(key) {
    key.classList.remove('refused');
    void key.offsetWidth;  // starts the animation anew
    key.classList.add('refused');
    setTimeout(() => key.classList.remove('refused'), REFUSED);
}

// Keys type with type(data) while running() says that a game is on.
export function setUpKeys({ type, running }) {
    for (const key of keys) {
        const text = key.dataset.cell ? `${key.dataset.cell}\r` : keyText[key.dataset.key];
        const answer = answers.includes(key);
        let last = -Infinity;
        // Keep the focus off the terminal's input field, so that no
        // on-screen keyboard pops up (and one that is up goes).
        key.addEventListener('pointerdown', event => {
            event.preventDefault();
            if (event.pointerType !== 'mouse' && document.activeElement === term.textarea)
                term.textarea.blur();
        });
        key.addEventListener('click', event => {
            const repeated = event.timeStamp - last < REPEAT;
            last = event.timeStamp;
            if (!running() || repeated)
                return;
            if (answer && !asking)
                return refuse(key);
            type(text);
        });
    }
}

// A disabled key says so itself, without aria-disabled. Firefox's tree
// (seen through AT-SPI) keeps a key's "focusable" from its last change
// between usable and not: a key disabled while aria-disabled stayed
// focusable there, and one enabled while aria-disabled did not become
// so. Each key goes through usable, in this order, within the task.
export function enableKeys(on) {
    for (const key of keys) {
        const answer = answers.includes(key);
        if (answer && !on)
            key.removeAttribute('aria-disabled');
        key.disabled = !on;
        if (answer && on)
            key.setAttribute('aria-disabled', String(!asking));
    }
    shownAsking = asking;
}

// The rows, columns and diagonals of the board.
const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];

// The cell keys show the board as the terminal shows it, so that whatever
// the game made of an answer is what they show; the cells of a line of
// three are the winning line. Each is named by its cell and mark, in text
// that only screen readers get, beside the mark that shows.
const span = (text, props) => Object.assign(document.createElement('span'), { textContent: text, ...props });
export function markCells(marks) {
    const won = new Set(LINES.filter(line => 'XO'.includes(marks[line[0]])
        && line.every(i => marks[i] === marks[line[0]])).flat());
    cells.forEach((cell, i) => {
        const mark = marks[i];
        const free = mark === String(i + 1);
        const shows = `${mark}${won.has(i) ? '+' : ''}`;
        if (cell.dataset.shows === shows)
            return;
        cell.dataset.shows = shows;
        cell.dataset.mark = free ? '' : mark;
        cell.classList.toggle('marked', !free);
        cell.classList.toggle('won', won.has(i));
        const shown = span(mark);
        shown.setAttribute('aria-hidden', 'true');
        const name = `Cell ${i + 1}, ${free ? 'free' : mark}${won.has(i) ? ', in the winning line' : ''}`;
        cell.replaceChildren(span(name, { className: 'unseen' }), shown);
    });
}
markCells('123456789');

// The board's rows are the ones split by two bars into three cells of one
// character each.
onFrame(rows => {
    let marks = '';
    for (const row of rows) {
        const parts = row.split('|');
        if (parts.length === 3 && parts.every(part => part.trim().length === 1))
            marks += parts.map(part => part.trim()).join('');
        if (marks.length === 9)
            break;
    }
    if (marks.length === 9)
        markCells(marks);
});
