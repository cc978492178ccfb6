// The on-screen keys, as keys.json lists them (the build puts their
// buttons in the page): 1 to 9 are the board's cells, then the keys that
// answer or edit a line, the two ways out and the phone's keyboard. Each
// key says what it is by its data-cell or data-key, never by where it
// stands.
import { winningCells } from './board.js';
import { onFrame, requestFrame } from './frame.js';
import table from './keys.json';
import { onPrompt } from './prompt.js';
import { term } from './terminal.js';
import { turnOf } from './turn.js';

const find = row => document.querySelector(row.cell ? `#keys [data-cell="${row.cell}"]` : `#keys [data-key="${row.key}"]`);
const rows = table.keys.map(row => ({ ...row, button: find(row) }));
const cells = rows.filter(row => row.cell).sort((a, b) => a.cell - b.cell).map(row => row.button);
// The keys that answer a prompt: they wait for one. The editing keys and
// the ways out go to the line at any time, as a keyboard's do.
const answers = rows.filter(row => row.answer).map(row => row.button);

// ms: a second tap on a key this soon after the first is a slip of the
// finger (or a double tap), not a second answer.
export const REPEAT = 300;
const REFUSED = 600;   // ms a refused tap shows
// ms a key that ends the game waits for its second tap.
export const CONFIRM = 4000;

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

// At the continue question its two answers in words; at every other
// prompt, and whenever none stands, the keys for a turn. They share their
// places, so that nothing moves.
onPrompt(line => {
    const question = Boolean(turnOf(line)?.question);
    for (const row of rows) {
        if (row.at)
            row.button.hidden = (row.at === 'question') !== question;
    }
});

function refuse(key) {
    key.classList.remove('refused');
    void key.offsetWidth;  // starts the animation anew
    key.classList.add('refused');
    setTimeout(() => key.classList.remove('refused'), REFUSED);
}

// A key that ends the game sends at its second tap, within CONFIRM ms
// of the first; till then it says so on its face and in its name.
function confirmed(row) {
    const key = row.button;
    if (key.classList.contains('confirm')) {
        unconfirm(row);
        return true;
    }
    key.classList.add('confirm');
    key.textContent = 'Tap again';
    key.setAttribute('aria-label', `${row.label}: press again to confirm`);
    row.waiting = setTimeout(() => unconfirm(row), CONFIRM);
    return false;
}
function unconfirm(row) {
    clearTimeout(row.waiting);
    if (!row.button.classList.contains('confirm'))
        return;
    row.button.classList.remove('confirm');
    row.button.textContent = row.label;
    if (row.name)
        row.button.setAttribute('aria-label', row.name);
    else
        row.button.removeAttribute('aria-label');
}

// The phone's keyboard comes up only when the player asks for it, by its
// key, and goes when asked again (or by its own Done).
function keyboard() {
    if (document.activeElement === term.textarea)
        term.textarea.blur();
    else
        term.focus();
}

// Keys type with type(data) while running() says that a game is on.
export function setUpKeys({ type, running }) {
    for (const row of rows) {
        const key = row.button;
        const answer = answers.includes(key);
        let last = -Infinity;
        // Keep the focus off the terminal's input field, so that no
        // on-screen keyboard pops up (and one that is up goes).
        key.addEventListener('pointerdown', event => {
            event.preventDefault();
            if (!row.does && event.pointerType !== 'mouse' && document.activeElement === term.textarea)
                term.textarea.blur();
        });
        key.addEventListener('click', event => {
            const repeated = event.timeStamp - last < REPEAT;
            last = event.timeStamp;
            if (!running() || repeated)
                return;
            if (row.does === 'keyboard')
                return keyboard();
            if (answer && !asking)
                return refuse(key);
            // A tap on any other key takes back a question asked.
            for (const other of rows) {
                if (other !== row && other.confirm)
                    unconfirm(other);
            }
            if (row.confirm && !confirmed(row))
                return;
            type(row.sends);
        });
    }
}

// A disabled key says so itself, without aria-disabled. Firefox's tree
// (seen through AT-SPI) keeps a key's "focusable" from its last change
// between usable and not: a key disabled while aria-disabled stayed
// focusable there, and one enabled while aria-disabled did not become
// so. Each key goes through usable, in this order, within the task.
export function enableKeys(on) {
    for (const row of rows) {
        const key = row.button;
        const answer = answers.includes(key);
        if (row.confirm)
            unconfirm(row);
        if (answer && !on)
            key.removeAttribute('aria-disabled');
        key.disabled = !on;
        if (answer && on)
            key.setAttribute('aria-disabled', String(!asking));
    }
    shownAsking = asking;
}

// The cell keys show the board as the terminal shows it, so that whatever
// the game made of an answer is what they show; the cells of a line of
// three are the winning line. Each is named by its cell and mark, in text
// that only screen readers get, beside the mark that shows.
const span = (text, props) => Object.assign(document.createElement('span'), { textContent: text, ...props });
export function markCells(marks) {
    const won = new Set(winningCells(marks));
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

onFrame((screen, board) => {
    if (board)
        markCells(board.marks);
});
