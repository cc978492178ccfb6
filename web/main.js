// The page: the game in a terminal, with keys to play it by touch, its
// screen as text for screen readers, and the font fitted to the window.
// Each job has a module of its own; the build bundles them, xterm.js and
// the game into one classic script, as a page opened from file:// cannot
// load modules.
import './screen.js';
import { followWindow, openFitted } from './fit.js';
import { isRunning, start, type } from './game.js';
import { takeInput } from './input.js';
import { installApp } from './install.js';
import { setUpKeys } from './keys.js';
import { term } from './terminal.js';
import { compiled } from './wasm.js';

// The welcome card first: the font is chosen and the terminal opened at
// it while the game's wasm compiles, and the game starts as soon as it
// is, so that the card is drawn in the first frame the terminal has. The
// fonts are the system's own, there to measure at once. In a task of its
// own, after the script's: one long task would keep the page from
// answering the player for longer. The keys are ready before the game
// enables them.
setUpKeys({ type, running: isRunning });
setTimeout(() => {
    openFitted();
    takeInput({ type, running: isRunning });
    compiled.then(start);
});
// The rest once the card is on screen (a frame booked after the first
// write is the terminal's, and the task after it comes after its paint):
// the font follows the window from then on, and the app installs.
const drawn = term.onWriteParsed(() => {
    drawn.dispose();
    requestAnimationFrame(() => setTimeout(rest));
});
function rest() {
    followWindow();
    installApp();
}
