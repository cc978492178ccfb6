// Runs the game in a terminal on the page, behind a cooked line (line.js),
// and keeps the game's output in step with what the terminal can show.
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
        allowProposedApi: true,  // for term.unicode, below
    });
    const box = document.getElementById('terminal');
    term.open(box);
    term.focus();
    let running = false;   // a game is on, and takes keys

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

    const status = document.getElementById('status');
    const again = document.getElementById('again');

    // What the game and the echo write goes to the terminal in batches, at
    // most one write per turn of the page: the terminal has work to do for
    // each write, whatever its size. Flow control: the game's writes wait
    // while the terminal holds more than HIGH characters it has not yet
    // shown, until it is down to LOW. Unbounded, a paste that makes the game
    // write tens of megabytes would outrun it.
    const HIGH = 64 * 1024;
    const LOW = 16 * 1024;
    let batch = '';
    let unshown = 0;
    const caughtUp = [];

    function flush() {
        if (!batch)
            return;
        const text = batch;
        batch = '';
        term.write(text, () => {
            unshown -= text.length;
            if (unshown <= LOW)
                for (const resolve of caughtUp.splice(0))
                    resolve();
        });
    }

    // True when the terminal is too far behind.
    function show(text) {
        if (!batch)
            setTimeout(flush);
        batch += text;
        unshown += text.length;
        return unshown > HIGH;
    }

    function room() {
        return unshown <= LOW ? Promise.resolve() : new Promise(resolve => caughtUp.push(resolve));
    }

    let line = null;
    const type = data => line?.type(data);

    term.onData(type);
    // A paste goes to the line as it is. xterm would first rewrite each of
    // its line breaks, which for a paste of megabytes holds up the page.
    // What the browser puts in xterm's input field meanwhile goes nowhere;
    // a long paste is kept out of it, as putting megabytes there takes the
    // browser seconds. A short one may go in, as input fields allow.
    const LONG_PASTE = 4096;
    box.addEventListener('paste', event => {
        event.stopPropagation();
        const text = event.clipboardData?.getData('text/plain') ?? '';
        if (text.length > LONG_PASTE)
            event.preventDefault();
        type(text);
        setTimeout(() => { term.textarea.value = ''; });
    }, true);

    // What each on-screen key types. A digit is a whole answer, as one tap
    // should be; Quit clears the line and ends the input.
    const keyText = { Backspace: '\x7f', Enter: '\r', Quit: '\x15\x04', 'Ctrl-D': '\x04' };
    const keys = Array.from(document.querySelectorAll('#keys button'));
    for (const key of keys) {
        const digit = key.dataset.key ? null : key.textContent;
        // Keep the focus where it is, so that no on-screen keyboard pops up.
        key.addEventListener('pointerdown', event => event.preventDefault());
        key.addEventListener('click', () => {
            if (running)
                type(keyText[key.dataset.key] || `${digit}\r`);
        });
    }
    const enableKeys = on => keys.forEach(key => { key.disabled = !on; });

    // The keys 1 to 9 show the board as the terminal shows it, so that
    // whatever the game made of an answer is what they show.
    // Each is named by its cell and mark, in text that only screen readers
    // get, beside the mark that shows.
    const cells = keys.slice(0, 9);
    const span = (text, props) => Object.assign(document.createElement('span'), { textContent: text, ...props });
    function markCells(marks) {
        cells.forEach((cell, i) => {
            const mark = marks[i];
            if (cell.dataset.mark === mark)
                return;
            const free = mark === String(i + 1);
            cell.dataset.mark = mark;
            cell.classList.toggle('marked', !free);
            const shown = span(mark);
            shown.setAttribute('aria-hidden', 'true');
            cell.replaceChildren(span(`Cell ${i + 1}, ${free ? 'free' : mark}`, { className: 'unseen' }), shown);
        });
    }
    markCells('123456789');

    // The board's rows are the ones split by two bars into three cells of
    // one character each. Read once a frame at most: a paste makes the game
    // write far more often than the page draws.
    let marksDue = false;
    term.onWriteParsed(() => {
        if (marksDue)
            return;
        marksDue = true;
        requestAnimationFrame(readMarks);
    });
    function readMarks() {
        marksDue = false;
        const buffer = term.buffer.active;
        let marks = '';
        for (let y = 0; y < term.rows && marks.length < 9; y++) {
            const parts = (buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? '').split('|');
            if (parts.length === 3 && parts.every(part => part.trim().length === 1))
                marks += parts.map(part => part.trim()).join('');
        }
        if (marks.length === 9)
            markCells(marks);
    }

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
    // What the last beforeinput gave, should an input event bring it again.
    let taken = null;
    const fromField = handle => event => {
        if (event.target !== term.textarea)
            return;
        event.stopImmediatePropagation();
        handle(event);
        setTimeout(() => { term.textarea.value = ''; });
    };
    box.addEventListener('keydown', event => {
        taken = null;
        if (event.target !== term.textarea || event.isComposing || event.keyCode === 229)
            return event.target === term.textarea && event.stopImmediatePropagation();
        const data = keyData(event);
        if (data === null || data === '\x04')
            return;
        event.stopImmediatePropagation();
        event.preventDefault();
        type(data);
    }, true);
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
        if (!running || event.defaultPrevented || event.target === term.textarea || event.isComposing)
            return;
        const data = keyData(event);
        if (data === null)
            return;
        event.preventDefault();
        term.focus();
        type(data);
    });

    const READABLE = 12;   // px: below this, only a phone held upright goes

    // The terminal's size in CSS px at a font of px, worked out from the
    // font's metrics as xterm.js works out its cells (as wide as a "W",
    // whole device pixels tall), so that the font can be chosen first and
    // set once: at each change xterm.js measures and lays out its rows anew.
    const ruler = document.createElement('canvas').getContext('2d');
    function drawnAt(px) {
        ruler.font = `${px}px ${term.options.fontFamily}`;
        const metrics = ruler.measureText('W');
        const dpr = devicePixelRatio;
        const cellHeight = Math.floor(Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * dpr)
            * term.options.lineHeight);
        return {
            width: Math.round(metrics.width * term.cols),
            height: Math.round(cellHeight * term.rows / dpr),
        };
    }

    // The largest font at which the 100 by 30 terminal fits its box. When
    // only a font below READABLE would fit all 30 rows but READABLE fits
    // the width (a phone held sideways), the font stays READABLE and the box
    // shows the rows around the cursor.
    //
    // Browser zoom makes the window narrower in CSS px and each CSS px more
    // device pixels: then the font stays at least what it was, and the box
    // scrolls, so that zooming in enlarges the terminal as it does the rest.
    // "Larger print" does the same at the player's asking.
    let fitted = '';
    let zoom = { ratio: devicePixelRatio, floor: 0 };
    let larger = false;
    function fit() {
        const space = { width: box.clientWidth, height: box.clientHeight };
        const key = `${space.width}x${space.height}@${devicePixelRatio}${larger ? '+' : ''}`;
        if (!space.width || !space.height || fitted === key)
            return;
        fitted = key;
        if (devicePixelRatio < zoom.ratio)
            zoom.floor = 0;
        else if (devicePixelRatio > zoom.ratio)
            zoom.floor = Math.max(zoom.floor, term.options.fontSize);
        zoom.ratio = devicePixelRatio;
        // What the terminal draws around its cells, measured once as it is.
        const measured = term.element.getBoundingClientRect();
        const worked = drawnAt(term.options.fontSize);
        const extra = { width: measured.width - worked.width, height: measured.height - worked.height };
        const widthAt = px => drawnAt(px).width + extra.width;
        const fits = px => {
            const drawn = drawnAt(px);
            return drawn.width + extra.width <= space.width && drawn.height + extra.height <= space.height;
        };
        // Sizes grow about in proportion to the font: start from there.
        const scale = Math.min(space.width / measured.width, space.height / measured.height);
        let px = Math.max(4, Math.floor(term.options.fontSize * scale));
        while (fits(px + 1))
            px++;
        while (px > 4 && !fits(px))
            px--;
        const cropped = px < READABLE && widthAt(READABLE) <= space.width;
        if (cropped)
            px = READABLE;
        const enlarged = Math.max(zoom.floor, larger ? Math.max(READABLE, 2 * px) : 0);
        const scrolls = enlarged > px;
        if (scrolls)
            px = enlarged;
        box.classList.toggle('scrolls', scrolls);
        if (term.options.fontSize !== px)
            term.options.fontSize = px;
        // Should xterm.js have measured otherwise, a smaller font, until it fits.
        const overflows = () => {
            const drawn = term.element.getBoundingClientRect();
            return !scrolls && (drawn.width > space.width || (!cropped && drawn.height > space.height));
        };
        while (px > 4 && overflows())
            term.options.fontSize = --px;
        follow();
    }

    // Rows from the top down to the cursor's, as many as the box shows.
    function follow() {
        const rowHeight = term.element.getBoundingClientRect().height / term.rows;
        const shown = Math.max(1, Math.floor(box.clientHeight / rowHeight));
        box.scrollTop = Math.max(0, term.buffer.active.cursorY - shown + 1) * rowHeight;
    }

    // The screen as text for screen readers (the terminal's own rows are
    // hidden from them), brought up to date once a frame after writes: a
    // paste makes many writes a frame, and nobody can read faster.
    const screen = document.getElementById('screen');
    const screenRows = Array.from({ length: term.rows }, () => screen.appendChild(document.createElement('div')));
    let framed = false;
    function copyScreen() {
        framed = false;
        const buffer = term.buffer.active;
        screenRows.forEach((row, y) => {
            const text = buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? '';
            if (row.textContent !== text)
                row.textContent = text;
        });
        follow();
    }
    term.onWriteParsed(() => {
        if (!framed) {
            framed = true;
            requestAnimationFrame(copyScreen);
        }
    });

    // What the game says, told once to screen readers through a polite live
    // region: when the game waits for an answer, pauses or ends. A new screen
    // is told by its last line (the prompt, or the winner), the welcome card
    // by its title; lines added below are told whole.
    const said = document.getElementById('said');
    // Home, clear the screen, clear the scrollback: the game's clear.
    const CLEAR = '\x1b[H\x1b[2J\x1b[3J';
    const clearBytes = new TextEncoder().encode(CLEAR);
    const ENDED = 'The game has ended.';
    const decoder = new TextDecoder();
    let heard = '';
    let quiet = null;
    let sinceRead = '';     // told since the game last read: the line that ended it

    // eslint-disable-next-line no-control-regex -- escape sequences start with ESC
    const plain = text => text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
        .replace(/[*=_-]{3,}/g, ' ').replace(/\s+/g, ' ').trim();

    const KEPT = 10;        // entries the log keeps

    // The prompt in the page's text, once a frame at most, as the keys.
    const prompt = document.getElementById('prompt');
    let promptText = null;
    const showPrompt = () => {
        prompt.textContent = promptText;
        promptText = null;
    };
    function say(texts) {
        if (!texts.length)
            return;
        const shown = texts.findLast(text => text !== ENDED);
        if (shown !== undefined) {
            if (promptText === null)
                requestAnimationFrame(showPrompt);
            promptText = shown;
        }
        said.append(...texts.map(text => {
            const entry = document.createElement('p');
            entry.textContent = text;
            return entry;
        }));
        while (said.childElementCount > KEPT)
            said.firstElementChild.remove();
    }

    // What to tell of what the game wrote between two reads or pauses.
    function toTell(text) {
        const cleared = text.lastIndexOf(CLEAR);
        const raw = text.slice(cleared < 0 ? 0 : cleared + CLEAR.length).split('\n');
        const lines = raw.map(plain).filter(Boolean);
        if (!lines.length)
            return '';
        const card = raw[0].includes('*');
        return cleared < 0 || card ? lines.join(' ') : lines[lines.length - 1];
    }

    // What was heard up to each read, told together once a task: a paste
    // makes the game read thousands of times a task. Of those, only what
    // the log keeps is worked out.
    let untold = [];
    let booked = false;
    function tellUntold() {
        booked = false;
        const texts = [];
        for (let i = untold.length - 1; i >= 0 && texts.length < KEPT; i--) {
            const text = toTell(untold[i]);
            if (text)
                texts.unshift(text);
        }
        untold = [];
        say(texts);
    }

    function cut() {
        if (heard)
            untold.push(heard);
        heard = '';
    }

    function tell() {
        const text = toTell(heard);
        cut();
        tellUntold();
        if (text)
            sinceRead = text;
    }

    // Told once the game has written nothing for QUIET ms (a pause). One
    // timer, moved on when it fires early: a paste makes thousands of
    // writes a task, and a timer for each cost more than the rest.
    const QUIET = 100;
    let lastHeard = 0;
    function quietened() {
        const idle = performance.now() - lastHeard;
        if (idle < QUIET) {
            quiet = setTimeout(quietened, QUIET - idle);
            return;
        }
        quiet = null;
        tell();
    }

    function listen(text) {
        heard += text;
        lastHeard = performance.now();
        if (quiet === null)
            quiet = setTimeout(quietened, QUIET);
    }

    // The game's state lives as long as its module, so a new game is a new module.
    function start() {
        term.reset();
        // This game's own line: its callbacks below keep it after a new game starts.
        const game = createLine({ show, room, columns: term.cols, tabStop: term.options.tabStopWidth });
        line = game;
        heard = '';
        sinceRead = '';
        status.textContent = '';
        again.hidden = true;
        running = true;
        markCells('123456789');
        enableKeys(true);
        const write = bytes => {
            const text = decoder.decode(bytes, { stream: true });
            // Where someone watches (the tests), each write and when it
            // came: the game's pauses lie between them.
            globalThis.gameWrote?.(performance.now(), text);
            game.wrote(bytes);
            listen(text);
            return show(text);
        };
        createGame({
            gameWrite: write,
            gameClear: () => write(clearBytes),
            gameDrain: room,
            gameRead: count => {
                cut();
                sinceRead = '';
                if (!booked) {
                    booked = true;
                    setTimeout(tellUntold);
                }
                return game.read(count);
            },
            onExit: () => {
                running = false;
                enableKeys(false);
                game.close();
                tell();
                // The line that ended the game stays in the status.
                const last = sinceRead.replace(/[^.!:]$/, '$&.');
                // Once the terminal shows all there is, so that a new game
                // starts on a terminal that is done with the old one.
                flush();
                term.write('', () => {
                    say([ENDED]);
                    status.textContent = last ? `${last} ${ENDED}` : ENDED;
                    again.hidden = false;
                    again.focus();
                });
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
    // The font follows the box on a resize or a turn of the phone; the game
    // goes on as it was.
    fit();
    new ResizeObserver(fit).observe(box);
    const largerPrint = document.getElementById('larger');
    largerPrint.addEventListener('click', () => {
        larger = !larger;
        largerPrint.setAttribute('aria-pressed', String(larger));
        fit();
    });
    // Once the terminal has been laid out with its font, so that the welcome
    // card shows in one frame, as soon as it is written.
    document.fonts.ready.then(() => {
        fit();
        requestAnimationFrame(start);
    });
})();
