// The terminal on the page: 100 columns by 30 rows, as the game draws for,
// with the line editor's widths of characters.
import './styles.js';  // before the terminal makes its style elements
import { Terminal } from '@xterm/xterm';
import { cellWidth } from './line.js';

// Home, clear the screen, clear the scrollback: the game's clear.
export const CLEAR = '\x1b[H\x1b[2J\x1b[3J';

export const box = document.getElementById('terminal');
export const term = new Terminal({
    cols: 100,
    rows: 30,
    convertEol: true,      // the game ends its lines with \n alone
    tabStopWidth: 8,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: 14,
    lineHeight: 1.2,       // underscores sit below the baseline; keep them in the row
    scrollback: 0,
    allowProposedApi: true,  // for term.unicode, below
});
term.open(box);
term.focus();

// Widths as the line editor reckons them, so that Backspace erases what
// the echo took. xterm packs a code point's properties as: width in bits
// 1-2, bit 0 set when it joins the cell before (a combining mark).
term.unicode.register({
    version: 'page',
    wcwidth: cellWidth,
    charProperties(codePoint, preceding) {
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
