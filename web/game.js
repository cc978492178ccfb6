// Runs the game in a terminal on the page. The terminal behaves like a
// cooked terminal line: typed keys echo at once, pauses or not, Backspace
// edits, Enter hands the line to the game, and Ctrl-D on an empty line ends
// the input.
(() => {
    'use strict';

    const term = new Terminal({
        cols: 100,
        rows: 30,
        convertEol: true,      // the game ends its lines with \n alone
        tabStopWidth: 8,
        fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
        fontSize: 14,
        lineHeight: 1.2,       // underscores sit below the baseline; keep them in the row
        scrollback: 0,
    });
    term.open(document.getElementById('terminal'));
    term.focus();

    const status = document.getElementById('status');
    const again = document.getElementById('again');
    const encoder = new TextEncoder();

    let line = '';         // typed, not yet handed over
    let lines = [];        // handed over, not yet read (Uint8Array each)
    let ended = false;     // Ctrl-D on an empty line, until read
    let wake = null;       // resolves the game's read that is waiting

    function handOver(bytes) {
        lines.push(bytes);
        if (wake) wake();
    }

    function type(data) {
        for (const ch of data) {
            if (ch === '\r' || ch === '\n') {
                term.write('\r\n');
                handOver(encoder.encode(line + '\n'));
                line = '';
            } else if (ch === '\x7f' || ch === '\b') {
                if (line) {
                    line = Array.from(line).slice(0, -1).join('');
                    term.write('\b \b');
                }
            } else if (ch === '\x04') {
                if (line) {
                    handOver(encoder.encode(line));
                    line = '';
                } else {
                    ended = true;
                    if (wake) wake();
                }
            } else if (ch >= ' ') {
                line += ch;
                term.write(ch);
            }
        }
    }

    // At most max bytes of what was handed over; none at the end of input.
    async function read(max) {
        while (!lines.length && !ended)
            await new Promise(resolve => { wake = resolve; });
        wake = null;
        if (!lines.length) {
            ended = false;
            return new Uint8Array(0);
        }
        const first = lines[0];
        if (first.length <= max) {
            lines.shift();
            return first;
        }
        lines[0] = first.subarray(max);
        return first.subarray(0, max);
    }

    term.onData(type);
    for (const key of document.querySelectorAll('#keys button')) {
        // Keep the focus where it is, so that no on-screen keyboard pops up.
        key.addEventListener('pointerdown', event => event.preventDefault());
        key.addEventListener('click', () => type(key.dataset.key || key.textContent));
    }

    // The game's state lives as long as its module, so a new game is a new module.
    function start() {
        term.reset();
        line = '';
        lines = [];
        ended = false;
        wake = null;
        status.textContent = '';
        again.hidden = true;
        createGame({
            gameWrite: bytes => term.write(bytes),
            gameRead: read,
            onExit: () => {
                status.textContent = 'The game has ended.';
                again.hidden = false;
                again.focus();
            },
        });
    }

    // Ending from code resumed after a read surfaces as a rejected promise.
    window.addEventListener('unhandledrejection', event => {
        if (event.reason && event.reason.name === 'ExitStatus')
            event.preventDefault();
    });
    again.addEventListener('click', () => {
        start();
        term.focus();
    });
    // Once the terminal has been laid out with its font, so that the welcome
    // card shows in one frame, as soon as it is written.
    document.fonts.ready.then(() => requestAnimationFrame(start));
})();
