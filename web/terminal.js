// The terminal on the page: 100 columns by 30 rows, as the game draws for,
// with the line editor's widths of characters.
import './styles.js';  // before the terminal makes its style elements
import { Terminal } from '@xterm/xterm';
import { cellWidth } from './line.js';
import { OPTIONS } from './terminal-options.js';

export { CLEAR } from './terminal-options.js';

export const box = document.getElementById('terminal');
export const term = new Terminal(OPTIONS);

// A touch screen alone, with no mouse or touchpad: there the focus in
// the terminal's input field brings up the on-screen keyboard.
export const touchOnly = () => matchMedia('(pointer: coarse) and (hover: none)').matches;

// Opened once its font is chosen (fit.js openFitted). It takes the focus
// once the welcome card is on screen, as focusing lays the page out; a
// player who has put the focus elsewhere by then keeps it there. On a
// touch screen the focus goes again in the same task, before any keyboard
// can come up: a field that xterm had never seen focused lost a line
// break that a phone's keyboard sent as inserted text after a key 229
// (Firefox).
export function openTerminal() {
    term.open(box);
    const drawn = term.onWriteParsed(() => {
        drawn.dispose();
        requestAnimationFrame(() => setTimeout(() => {
            if (document.activeElement !== document.body)
                return;
            term.focus();
            if (touchOnly())
                term.textarea.blur();
        }));
    });
}

// Widths as the line editor reckons them, so that Backspace erases what
// the echo took. xterm packs a code point's properties as: width in bits
// 1-2, bit 0 set when it joins the cell before (a combining mark).
term.unicode.register({
    version: 'page',
    wcwidth: cellWidth,
    charProperties(codePoint, preceding) {
        if (codePoint >= 0x20 && codePoint < 0x7f)
            return 1 << 1;  // printable ASCII, nearly all the terminal gets
        let width = cellWidth(codePoint);
        let join = width === 0 && preceding !== 0;
        if (join) {
            const before = (preceding >> 1) & 3;
            if (before === 0)
                join = false;
            else
                width = before;
        }
        return (width << 1) | (join ? 1 : 0);
    },
});
term.unicode.activeVersion = 'page';
