// The terminal on the page: 100 columns by 30 rows, as the game draws for,
// with the line editor's widths of characters.
import './styles.js';  // before the terminal makes its style elements
import { Terminal } from '@xterm/xterm';
import { cellWidth } from './line.js';
import { OPTIONS } from './terminal-options.js';

// Home, clear the screen, clear the scrollback: the game's clear.
export const CLEAR = '\x1b[H\x1b[2J\x1b[3J';

export const box = document.getElementById('terminal');
export const term = new Terminal(OPTIONS);

// Opened once its font is chosen (fit.js openFitted).
export function openTerminal() {
    term.open(box);
    term.focus();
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
