// What the player types, from every keyboard, goes to type(data): keys
// on the terminal or anywhere on the page, a phone's keyboard, an input
// method, a paste.
import { box, term, touchOnly } from './terminal.js';

// A paste goes to the line as it is. xterm would first rewrite each of
// its line breaks, which for a paste of megabytes holds up the page.
// What the browser puts in xterm's input field meanwhile goes nowhere;
// a long paste is kept out of it, as putting megabytes there takes the
// browser seconds. A short one may go in, as input fields allow.
const LONG_PASTE = 4096;

// Text as the player's keyboard puts it in the terminal's input field,
// taken here rather than by the terminal: a phone's keyboard may send a
// key without its text (key 229) and the text in input events later,
// which the terminal would lose. Keys with a text of their own go the
// same way; keys that are sequences (arrows, Tab, Ctrl-D) stay with
// the terminal.
const forwarded = { Enter: '\r', Backspace: '\x7f' };
const keyData = event => {
    if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd')
        return '\x04';
    if (event.ctrlKey || event.altKey || event.metaKey)
        return null;
    if (event.key in forwarded)
        return forwarded[event.key];
    return Array.from(event.key).length === 1 ? event.key : null;
};
const inserted = event => {
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph')
        return '\r';
    if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText')
        return (event.data ?? '').replace(/\r?\n/g, '\r');
    if (event.inputType === 'deleteContentBackward')
        return '\x7f';
    return null;  // a composition's steps: its end brings the text
};

// The way out of the terminal by keyboard, as the page's text names it
// (#leave): F6, the browsers' key for the next part of a page, or Escape
// and then Tab. Tab alone goes into the line, as in a terminal.
function leaveTerminal() {
    document.querySelector('#keys button:not([disabled]), #end button:not([hidden])')?.focus();
}

// Typed text goes to type(data) while running() says a game is on.
export function takeInput({ type, running }) {
    term.textarea.setAttribute('aria-describedby', 'leave');
    // A tap on the terminal leaves the focus where it was: xterm's own
    // mousedown would put it in the input field, and the on-screen
    // keyboard would come up over the keys (keys.js has one to ask for
    // it). A tap's mousedown comes after its pointerdown.
    let touched = false;
    box.addEventListener('pointerdown', event => { touched = event.pointerType === 'touch' || touchOnly(); }, true);
    box.addEventListener('mousedown', event => {
        if (!touched)
            return;
        event.preventDefault();
        event.stopPropagation();
    }, true);
    let escaped = false;   // the key before was Escape
    term.onData(type);
    // What the last beforeinput gave, should an input event bring it again.
    let taken = null;

    // Keys at the terminal, through xterm's own hook, before it takes
    // them. A key without its text (229) or in a composition is left to
    // the input events below: xterm, waiting for its text, may lose it
    // (xtermjs/xterm.js#5887).
    term.attachCustomKeyEventHandler(event => {
        if (event.type !== 'keydown')
            return true;
        taken = null;
        const leaving = event.key === 'F6' || (event.key === 'Tab' && escaped);
        escaped = event.key === 'Escape';
        if (leaving) {
            event.preventDefault();
            leaveTerminal();
            return false;
        }
        if (event.isComposing || event.keyCode === 229)
            return false;
        const data = keyData(event);
        if (data === null || data === '\x04')
            return true;  // sequences and Ctrl-D: xterm's own
        event.preventDefault();
        type(data);
        return false;
    });

    // xterm has no hook for pastes, input events or compositions: these
    // listeners are on the terminal's box, in the capture phase, to be
    // first and keep them from xterm's own listeners on its input field,
    // which would take the text again. The field is emptied after each,
    // so that text does not pile up in it.
    const emptyField = () => setTimeout(() => { term.textarea.value = ''; });
    box.addEventListener('paste', event => {
        event.stopPropagation();
        const text = event.clipboardData?.getData('text/plain') ?? '';
        if (text.length > LONG_PASTE)
            event.preventDefault();
        type(text);
        emptyField();
    }, true);

    const fromField = handle => event => {
        if (event.target !== term.textarea)
            return;
        event.stopImmediatePropagation();
        handle(event);
        emptyField();
    };
    box.addEventListener('beforeinput', fromField(event => {
        const data = inserted(event);
        if (data === null)
            return;
        event.preventDefault();
        taken = `${event.inputType}:${event.data}`;
        type(data);
    }), true);
    box.addEventListener('input', fromField(event => {
        const data = inserted(event);
        const repeated = taken === `${event.inputType}:${event.data}`;
        taken = null;
        if (data !== null && !repeated)
            type(data);
    }), true);
    for (const step of ['compositionstart', 'compositionupdate'])
        box.addEventListener(step, fromField(() => {}), true);
    box.addEventListener('compositionend', fromField(event => type(event.data ?? '')), true);

    // A key typed anywhere on the page goes to the game, as if the terminal
    // had the focus, and from then on it has. Enter on "Play again" presses
    // it; Tab still moves between the page's controls.
    document.addEventListener('keydown', event => {
        if (!running() || event.defaultPrevented || event.target === term.textarea || event.isComposing)
            return;
        const data = keyData(event);
        if (data === null)
            return;
        event.preventDefault();
        term.focus();
        type(data);
    });
}
