// The game's prompt in the page's own text, beside the keys: the last
// thing the game said (told.js), shown with the frame that draws it, and
// handed to what follows it (the turn line, the keys).
import { onFrame, requestFrame } from './frame.js';

const prompt = document.getElementById('prompt');
const views = [];
let due = null;

export function showPrompt(text) {
    due = text;
    requestFrame();
}

// view(text) is called with each prompt as it shows.
export function onPrompt(view) {
    views.push(view);
}

// A word spelt out letter by letter, as the card's title is, in a span
// that keeps it whole; the text stays the same.
const SPELT = /\b\w(?: \w\b){2,}/g;
function spelt(text) {
    const parts = [];
    let from = 0;
    for (const word of text.matchAll(SPELT)) {
        parts.push(text.slice(from, word.index), Object.assign(document.createElement('span'),
            { className: 'whole', textContent: word[0] }));
        from = word.index + word[0].length;
    }
    parts.push(text.slice(from));
    return parts;
}

// A paste makes the game say the same prompt thousands of times: the same
// text again changes nothing that shows.
let shown = null;
onFrame(() => {
    if (due === null || due === shown) {
        due = null;
        return;
    }
    shown = due;
    prompt.replaceChildren(...spelt(due));
    for (const view of views)
        view(due);
    due = null;
});
