// The game's prompt in the page's own text, beside the keys: the last
// thing the game said (told.js), shown with the frame that draws it.
import { onFrame, requestFrame } from './frame.js';

const prompt = document.getElementById('prompt');
let due = null;

export function showPrompt(text) {
    due = text;
    requestFrame();
}

onFrame(() => {
    if (due === null)
        return;
    prompt.textContent = due;
    due = null;
});
