// The terminal's options, as the page makes it; the benchmark's floor
// (bench/web.mjs) makes its bare terminal with the same.

// Home, clear the screen, clear the scrollback: the game's clear, which
// the page writes for it.
export const CLEAR = '\x1b[H\x1b[2J\x1b[3J';

export const OPTIONS = {
    cols: 100,
    rows: 30,
    convertEol: true,      // the game ends its lines with \n alone
    tabStopWidth: 8,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: 14,
    lineHeight: 1.2,       // underscores sit below the baseline; keep them in the row
    scrollback: 0,
    allowProposedApi: true,  // for term.unicode (terminal.js)
};
