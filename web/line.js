// The terminal's line discipline, as a cooked line on Linux has it: keys
// echo as they are typed, Backspace takes back what the player sees as one
// character, Ctrl-U takes back the whole line, Enter hands the line to the
// game, and Ctrl-D on an empty line ends the input. Tab goes into the line
// as the blank it is. Keys that come as escape sequences (arrows, Home,
// End, Delete, Page Up and Down, the function keys) do nothing. Other
// ASCII control characters go into the line as the tty passes them, NUL
// too, echoed as ^@ to ^_; but the tty's other own keys (Ctrl-C, Ctrl-Z,
// Ctrl-\, Ctrl-W, Ctrl-R, Ctrl-V, Ctrl-S and Ctrl-Q), which never reach a
// program, do nothing here.
//
// Input beyond one whole line waits, unechoed, until the game asks for more:
// then it is echoed after the game's prompt, as if typed there. So a paste
// plays through answer by answer, and every character and line costs the
// same, however much is pasted. But what is typed while the game does not
// read (it pauses) is taken in and echoed at once, as a tty does, up to
// the size of a tty's buffer: the game's next clear wipes that echo, so
// that Enter held through the welcome card cannot scroll the board away.

// Columns a code point takes in the terminal. The page's terminal is told to
// use this too, so that the echo and its erasing agree.
const WIDE = [
    [0x1100, 0x115f], [0x2329, 0x232a], [0x2e80, 0x303e], [0x3041, 0x33ff],
    [0x3400, 0x4dbf], [0x4e00, 0x9fff], [0xa000, 0xa4cf], [0xa960, 0xa97f],
    [0xac00, 0xd7a3], [0xf900, 0xfaff], [0xfe10, 0xfe19], [0xfe30, 0xfe6f],
    [0xff00, 0xff60], [0xffe0, 0xffe6], [0x16fe0, 0x16fe4], [0x17000, 0x18cff],
    [0x1b000, 0x1b2ff], [0x1f200, 0x1f2ff], [0x20000, 0x2fffd], [0x30000, 0x3fffd],
];
const ZERO_WIDTH = /[\p{Mn}\p{Me}\p{Cf}\u1160-\u11ff]/u;
const EMOJI = /\p{Emoji_Presentation}/u;

export function cellWidth(codePoint) {
    if (codePoint < 0x7f)
        return codePoint < 0x20 ? 0 : 1;
    if (codePoint < 0xa0)
        return 0;
    const ch = String.fromCodePoint(codePoint);
    if (codePoint !== 0xad && ZERO_WIDTH.test(ch))  // a soft hyphen shows
        return 0;
    if (EMOJI.test(ch) || WIDE.some(([low, high]) => codePoint >= low && codePoint <= high))
        return 2;
    return 1;
}

// First in, first out, at a constant cost per item however long it grows:
// what was taken is dropped in one go now and then, not at each take.
const DROP_AFTER = 1024;
class Queue {
    #items = [];
    #head = 0;

    get length() { return this.#items.length - this.#head; }
    push(item) { this.#items.push(item); }
    first() { return this.#items[this.#head]; }
    replaceFirst(item) { this.#items[this.#head] = item; }

    shift() {
        const item = this.#items[this.#head];
        this.#items[this.#head++] = undefined;
        if (this.#head >= DROP_AFTER && this.#head * 2 >= this.#items.length) {
            this.#items = this.#items.slice(this.#head);
            this.#head = 0;
        }
        return item;
    }
}

// What the game wrote, up to this many bytes, waits to be followed until
// a key needs the column; beyond, it is followed at once.
const UNFOLLOWED = 4096;
// Backspace looks this far back for where the last character begins; a
// longer one (a letter under dozens of accents) goes in pieces.
const LOOK_BACK = 32;
// Characters taken in one go, before the page gets a turn.
const SLICE = 65536;
// What may be typed ahead and echoed at once while the game pauses: as
// much as a Linux tty's input buffer holds.
const AHEAD = 4096;

// The keys that a cooked Linux tty keeps for itself, by its defaults, but
// for Ctrl-U, which the line takes as the tty does.
const TTY_KEYS = new Set([0x03, 0x11, 0x12, 0x13, 0x16, 0x17, 0x1a, 0x1c]);

// Escape sequences, in the keys and in the game's output alike: ESC [ and
// parameters up to a final byte, ESC O and one more, or ESC and one more.
const ESC = 0x1b;
const NOT_IN_SEQUENCE = 0, AFTER_ESC = 1, IN_CSI = 2, BEFORE_FINAL = 3;

function afterInSequence(state, code) {
    switch (state) {
    case AFTER_ESC:
        return code === 0x5b ? IN_CSI : code === 0x4f ? BEFORE_FINAL : NOT_IN_SEQUENCE;
    case IN_CSI:
        return code >= 0x40 && code <= 0x7e ? NOT_IN_SEQUENCE : IN_CSI;
    case BEFORE_FINAL:
        return NOT_IN_SEQUENCE;
    default:
        return code === ESC ? AFTER_ESC : NOT_IN_SEQUENCE;
    }
}

// show(text) puts the echo on the terminal and says whether it is too far
// behind; room() waits until it has caught up.
export function createLine({ show, room, columns = 80, tabStop = 8 }) {
    const encoder = new TextEncoder();
    // Made at its first use: making one loads the browser's rules for
    // characters, which would hold up the welcome card.
    let segmenter = null;

    // The line being typed, a code point each, and the columns each took
    // on the screen: their first count entries. The arrays are kept from
    // line to line, as a paste makes a line for each answer.
    const chars = [];
    const widths = [];
    let count = 0;
    let column = 0;             // the cursor's, as far as what was written tells
    // What the game wrote since the column was last followed, up to
    // UNFOLLOWED bytes: a paste's lines end at column 0 wherever they
    // began, and the game writes once for each. Copying a prompt costs
    // less than following it, and the game writes its next one where
    // this one lay.
    const unfollowed = new Uint8Array(UNFOLLOWED);
    let unfollowedLength = 0;
    // The game's last write, where it lies in the game's memory: nothing
    // writes over it until the game goes on, and a paste's next line
    // throws it away before that. It is copied only when the game goes on
    // with it still unfollowed.
    let lastHeap = null;
    let lastAt = 0;
    let lastSize = 0;
    let keepBooked = false;
    const typed = new Queue();  // what came from the keyboard, not yet taken in
    let offset = 0;             // how far into typed.first() has been taken in
    let sequence = NOT_IN_SEQUENCE;
    let lastCR = false;         // the key before was a CR
    // Handed over, not yet read: a line's bytes, or an ASCII line as text;
    // empty for the end of input.
    const lines = new Queue();
    let waiting = null;         // the game's read that waits for a line
    let held = 0;               // bytes handed over and not yet read
    let later = false;          // a turn is booked to take in more
    let closed = false;
    let echo = '';

    function advance(width) {
        column = column + width > columns ? width : column + width;
    }

    function tab() {
        return Math.min(columns - 1, (Math.floor(column / tabStop) + 1) * tabStop);
    }

    function handOver(line) {
        lines.push(line);
        held += line.length;
        count = 0;
        if (chars.length > LOOK_BACK * 1024) {  // after a very long line
            chars.length = 0;
            widths.length = 0;
        }
    }

    // The line as UTF-8, and then end: ASCII, as nearly every line is,
    // byte for byte.
    function encoded(end) {
        const bytes = new Uint8Array(count + end.length);
        for (let i = 0; i < count; i++) {
            const code = chars[i].charCodeAt(0);
            if (code >= 0x80)
                return encoder.encode(chars.slice(0, count).join('') + end);
            bytes[i] = code;
        }
        if (end)
            bytes[count] = end.charCodeAt(0);
        return bytes;
    }

    function put(ch, width, shown = ch) {
        chars[count] = ch;
        widths[count] = width;
        count++;
        echo += shown;
        advance(width);
    }

    // Takes back the last grapheme cluster and the columns it took.
    function erase() {
        const end = count;
        if (!end)
            return;
        let start = end - 1;
        if (chars[start] >= '\x7f' || (start > 0 && chars[start - 1] >= '\x7f')) {
            // Not two ASCII characters, which always stand apart.
            const from = Math.max(0, end - LOOK_BACK);
            let last = 0;
            segmenter ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' });
            for (const { index } of segmenter.segment(chars.slice(from, end).join('')))
                last = index;
            start = from;
            for (let units = 0; units < last; start++)
                units += chars[start].length;
        }
        let width = 0;
        for (let i = start; i < end; i++)
            width += widths[i];
        count = start;
        echo += '\b'.repeat(width) + ' '.repeat(width) + '\b'.repeat(width);
        column = Math.max(0, column - width);
    }

    function key(code, ch) {
        if (unfollowedLength || lastHeap)
            followUp();
        const afterCR = lastCR;
        lastCR = ch === '\r';
        if (sequence !== NOT_IN_SEQUENCE || code === ESC) {
            sequence = afterInSequence(sequence, code);
        } else if (ch === '\n' && afterCR) {
            // the second half of a pasted CR LF
        } else if (ch === '\r' || ch === '\n') {
            echo += '\r\n';
            column = 0;
            handOver(encoded('\n'));
        } else if (code === 0x7f || code === 0x08) {
            erase();
        } else if (code === 0x15) {  // Ctrl-U: the whole line
            while (count)
                erase();
        } else if (code === 0x04) {
            handOver(encoded(''));
        } else if (ch === '\t') {
            put(ch, Math.max(0, tab() - column));
        } else if (code < 0x20) {
            if (!TTY_KEYS.has(code))
                put(ch, 2, `^${String.fromCharCode(code + 0x40)}`);
        } else if (code < 0x80 || code >= 0xa0) {
            put(ch, cellWidth(code));
        }
    }

    // Nearly every line of a paste is printable ASCII ended by a line
    // break, and is taken in whole, as its keys one by one would be: echoed,
    // handed over as text, and the cursor left at column 0. For a line that
    // starts at chunk[from], this gives the index of its line break when it
    // is such a line and the break lies within budget characters; else -1.
    function plainLineEnd(chunk, from, budget) {
        const last = Math.min(chunk.length, from + budget) - 1;
        let i = from;
        let code = 0;
        while (i <= last && (code = chunk.charCodeAt(i)) >= 0x20 && code < 0x7f)
            i++;
        return i > from && i <= last && (code === 0x0a || code === 0x0d) ? i : -1;
    }

    // Takes in what was typed until a whole line is ready, in slices; or,
    // typed ahead, all of it.
    function takeIn(ahead = false) {
        let budget = SLICE;
        while ((ahead || !lines.length) && typed.length && budget > 0 && !closed) {
            const chunk = typed.first();
            while (offset < chunk.length && (ahead || !lines.length) && budget > 0) {
                const end = count === 0 && sequence === NOT_IN_SEQUENCE ? plainLineEnd(chunk, offset, budget) : -1;
                if (end >= 0) {
                    const text = chunk.slice(offset, end);
                    echo += text;
                    echo += '\r\n';
                    column = 0;
                    unfollowedLength = 0;
                    lastHeap = null;
                    lastCR = chunk.charCodeAt(end) === 0x0d;
                    handOver(`${text}\n`);
                    budget -= end + 1 - offset;
                    offset = end + 1;
                    continue;
                }
                budget--;
                const code = chunk.codePointAt(offset);
                const size = code > 0xffff ? 2 : 1;
                key(code, chunk.slice(offset, offset + size));
                offset += size;
            }
            if (offset >= chunk.length) {
                typed.shift();
                offset = 0;
                sequence = NOT_IN_SEQUENCE;  // a key's sequence never spans two pieces
                lastCR = false;
            }
        }
        const behind = echo ? show(echo) : false;
        echo = '';
        // The game goes on after the echo, and after this turn is done
        // with what was typed: it may read again from inside.
        if (lines.length && waiting) {
            const give = waiting;
            waiting = null;
            give();
        }
        if (!lines.length && typed.length && !later && !closed) {
            later = true;
            Promise.resolve(behind ? room() : undefined)
                .then(() => new Promise(resolve => setTimeout(resolve)))
                .then(() => {
                    later = false;
                    takeIn();
                });
        }
    }

    // The column after bytes the game wrote. The game moves the cursor with
    // line breaks, tabs and ESC [ H, nothing else; nearly every byte is
    // plain ASCII, and the column is kept in a local through them.
    function follow(bytes, from, to) {
        let at = column;
        let state = NOT_IN_SEQUENCE;
        for (let i = from; i < to; i++) {
            const b = bytes[i];
            if (state === NOT_IN_SEQUENCE && b >= 0x20 && b < 0x7f) {
                at = at < columns ? at + 1 : 1;  // as advance(1)
            } else if (b === 0x0a || b === 0x0d) {
                // What came before a line break no longer counts.
                at = 0;
                state = NOT_IN_SEQUENCE;
            } else if (state !== NOT_IN_SEQUENCE || b === ESC) {
                const inCSI = state === IN_CSI;
                state = afterInSequence(state, b);
                if (inCSI && state === NOT_IN_SEQUENCE && b === 0x48)  // H: home, as the game uses it
                    at = 0;
            } else {
                column = at;
                if (b === 0x09)
                    column = tab();
                else if (b === 0x08)
                    column = Math.max(0, column - 1);
                else if (b >= 0x20 && (b < 0x80 || b >= 0xc0))
                    advance(1);  // a character's first byte
                at = column;
            }
        }
        column = at;
    }

    // Copies the game's last write, before the game goes on and writes
    // where it lay.
    function keep() {
        const heap = lastHeap;
        if (!heap)
            return;
        lastHeap = null;
        if (unfollowedLength + lastSize > UNFOLLOWED) {
            followUp();
            follow(heap, lastAt, lastAt + lastSize);
            return;
        }
        for (let i = 0; i < lastSize; i++)
            unfollowed[unfollowedLength + i] = heap[lastAt + i];
        unfollowedLength += lastSize;
    }

    function followUp() {
        const heap = lastHeap;
        lastHeap = null;
        const length = unfollowedLength;
        unfollowedLength = 0;
        follow(unfollowed, 0, length);
        if (heap)
            follow(heap, lastAt, lastAt + lastSize);
    }

    // At most max bytes of the first line handed over, as it was handed
    // over, or null when none is.
    function take(max) {
        if (!lines.length)
            takeIn();
        if (!lines.length)
            return null;
        // The game goes on with this line.
        keep();
        let given = lines.first();
        if (given.length <= max) {
            lines.shift();
        } else {
            lines.replaceFirst(given.slice(max));
            given = given.slice(0, max);
        }
        held -= given.length;
        return given;
    }

    return {
        // Keys as the terminal sends them. They are taken in at once unless
        // earlier input waits for the game, or, while it pauses, unless the
        // tty's buffer would be full.
        type(data) {
            if (closed || !data)
                return;
            const idle = !typed.length && !lines.length;
            const ahead = !waiting && !typed.length && held + count + data.length <= AHEAD;
            typed.push(data);
            if (idle || ahead)
                takeIn(ahead);
        },

        // At most max bytes of a line already handed over (none at the end
        // of input), or null when none is.
        readNow(max) {
            const given = take(max);
            return typeof given === 'string' ? Uint8Array.from(given, ch => ch.charCodeAt(0)) : given;
        },

        // The same, put in heap at at: how many bytes, or -1 when no line
        // is handed over. A paste reads a line for each answer: this makes
        // no copy on the way.
        readInto(heap, at, max) {
            const given = take(max);
            if (given === null)
                return -1;
            if (typeof given === 'string') {
                for (let i = 0; i < given.length; i++)
                    heap[at + i] = given.charCodeAt(i);
            } else {
                heap.set(given, at);
            }
            return given.length;
        },

        // Calls give with what readNow gives, once a line is handed over.
        read(max, give) {
            const line = this.readNow(max);
            if (line)
                give(line);
            else
                waiting = () => give(this.readNow(max));
        },

        // What the game wrote, from heap[at] on for size bytes, to follow
        // the cursor's column by: tab stops and the echo's erasing depend
        // on it. The bytes must stay as they are until the game is given a
        // line, the task ends, another write comes or goesOn() is called;
        // they are copied then only if still needed.
        wrote(heap, at = 0, size = heap.length - at) {
            keep();
            if (unfollowedLength + size > UNFOLLOWED) {
                followUp();
                follow(heap, at, at + size);
                return;
            }
            lastHeap = heap;
            lastAt = at;
            lastSize = size;
            if (!keepBooked) {
                keepBooked = true;
                queueMicrotask(() => {
                    keepBooked = false;
                    keep();
                });
            }
        },

        // The game goes on at once after its last write, without a line.
        goesOn: keep,

        // The game has ended: what is typed from now on goes nowhere.
        close() {
            closed = true;
        },
    };
}
