// The page: the game in a terminal, with keys to play it by touch, its
// screen as text for screen readers, and the font fitted to the window.
// Each job has a module of its own; the build bundles them, xterm.js and
// the game into one classic script, as a page opened from file:// cannot
// load modules.
import './install.js';
import './screen.js';
import { fit, followWindow } from './fit.js';
import { isRunning, start, type } from './game.js';
import { takeInput } from './input.js';
import { setUpKeys } from './keys.js';

takeInput({ type, running: isRunning });
setUpKeys({ type, running: isRunning });
followWindow();
// Once the terminal has been laid out with its font, so that the welcome
// card shows in one frame, as soon as it is written.
document.fonts.ready.then(() => {
    fit();
    requestAnimationFrame(start);
});
