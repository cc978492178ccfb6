// The on-screen keys: 1 to 9 are the board's cells, then 0, the editing
// keys and the two ways out. Each says what it is by its data-cell or
// data-key, never by where it stands.
import { onFrame } from './frame.js';

// What each key that is not a cell types. A digit is a whole answer, as
// one tap should be; Quit clears the line and ends the input.
const keyText = { 0: '0\r', Backspace: '\x7f', Enter: '\r', Quit: '\x15\x04', 'Ctrl-D': '\x04' };
const keys = Array.from(document.querySelectorAll('#keys button'));
const cells = Array.from({ length: 9 }, (_, i) => document.querySelector(`#keys [data-cell="${i + 1}"]`));

// Keys type with type(data) while running() says that a game is on.
export function setUpKeys({ type, running }) {
    for (const key of keys) {
        const text = key.dataset.cell ? `${key.dataset.cell}\r` : keyText[key.dataset.key];
        // Keep the focus where it is, so that no on-screen keyboard pops up.
        key.addEventListener('pointerdown', event => event.preventDefault());
        key.addEventListener('click', () => {
            if (running())
                type(text);
        });
    }
}

export const enableKeys = on => keys.forEach(key => { key.disabled = !on; });

// The cell keys show the board as the terminal shows it, so that whatever
// the game made of an answer is what they show. Each is named by its cell
// and mark, in text that only screen readers get, beside the mark that
// shows.
const span = (text, props) => Object.assign(document.createElement('span'), { textContent: text, ...props });
export function markCells(marks) {
    cells.forEach((cell, i) => {
        const mark = marks[i];
        if (cell.dataset.mark === mark)
            return;
        const free = mark === String(i + 1);
        cell.dataset.mark = mark;
        cell.classList.toggle('marked', !free);
        const shown = span(mark);
        shown.setAttribute('aria-hidden', 'true');
        cell.replaceChildren(span(`Cell ${i + 1}, ${free ? 'free' : mark}`, { className: 'unseen' }), shown);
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
