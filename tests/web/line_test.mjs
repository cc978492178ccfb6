// The page's cooked line (web/line.js) under node: what the game reads and
// what is echoed, for the keys a terminal sends.
//
//   node line_test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cellWidth, createLine } from '../../web/line.js';

const decoder = new TextDecoder();

// What the game reads next, at most max bytes.
const readLine = (line, max) => new Promise(give => line.read(max, give));

// A line on a terminal 100 columns wide, after the game wrote a prompt;
// the game hands each write as where it lies in its memory, here between
// before and after.
function setUp(prompt = '\tPlayer1 [X] turn:', { before = '', after = '' } = {}) {
    const echo = [];
    const line = createLine({
        show: text => { echo.push(text); return false; },
        room: () => Promise.resolve(),
        columns: 100,
        tabStop: 8,
    });
    line.wrote(new TextEncoder().encode(before + prompt + after), before.length, prompt.length);
    return { line, echo: () => echo.join(''), read: async () => decoder.decode(await readLine(line, 8192)) };
}

const BS = '\x7f';
const erase = n => '\b'.repeat(n) + ' '.repeat(n) + '\b'.repeat(n);

test('what the game reads, and the echo, for keys typed at a prompt', async t => {
    const cases = [
        { name: 'a line', keys: ['5', '\r'], line: '5\n', echo: '5\r\n' },
        { name: 'Backspace over a letter', keys: ['4', BS, '5\r'], line: '5\n', echo: '4' + erase(1) + '5\r\n' },
        { name: 'Ctrl-H is Backspace too', keys: ['4\b5\r'], line: '5\n', echo: '4' + erase(1) + '5\r\n' },
        { name: 'Backspace on an empty line', keys: [BS, '5\r'], line: '5\n', echo: '5\r\n' },
        { name: 'Backspace over a decomposed é', keys: ['e\u0301', BS, '5\r'], line: '5\n', echo: 'e\u0301' + erase(1) + '5\r\n' },
        { name: 'Backspace over a wide character', keys: ['5\u4e2d', BS, '\r'], line: '5\n', echo: '5\u4e2d' + erase(2) + '\r\n' },
        { name: 'Backspace over an emoji', keys: ['\u{1f389}', BS, '5\r'], line: '5\n', echo: '\u{1f389}' + erase(2) + '5\r\n' },
        { name: 'Backspace over an emoji with a skin tone', keys: ['5\u{1f44d}\u{1f3fd}', BS, '\r'], line: '5\n', echo: '5\u{1f44d}\u{1f3fd}' + erase(4) + '\r\n' },
        { name: 'Backspace over a flag', keys: ['5\u{1f1eb}\u{1f1f7}', BS, '\r'], line: '5\n', echo: '5\u{1f1eb}\u{1f1f7}' + erase(4) + '\r\n' },
        { name: 'Backspace over a family joined by ZWJ', keys: ['5\u{1f468}\u200d\u{1f469}', BS, '\r'], line: '5\n', echo: '5\u{1f468}\u200d\u{1f469}' + erase(4) + '\r\n' },
        // The prompt ends at column 25; the next tab stop is at 32.
        { name: 'Tab goes into the line', keys: ['\t5\r'], line: '\t5\n', echo: '\t5\r\n' },
        { name: 'Backspace over a Tab', keys: ['\t', BS, '5\r'], line: '5\n', echo: '\t' + erase(7) + '5\r\n' },
        { name: 'Backspace over a Tab after a letter', keys: ['5\t', BS, '\r'], line: '5\n', echo: '5\t' + erase(6) + '\r\n' },
        { name: 'Backspace over a control character takes its two columns', keys: ['\x01', BS, '5\r'], line: '5\n', echo: '^A' + erase(2) + '5\r\n' },
        { name: 'Ctrl-U takes back the whole line', keys: ['4\u4e2d', '\x15', '5\r'], line: '5\n', echo: '4\u4e2d' + erase(2) + erase(1) + '5\r\n' },
        { name: 'Ctrl-U and Ctrl-D end the input, whatever was typed', keys: ['45\x15\x04'], line: '', echo: '45' + erase(1) + erase(1) },
        { name: 'Ctrl-D hands over a line without its end', keys: ['5\x04'], line: '5', echo: '5' },
        { name: 'a pasted CR LF is one line break', keys: ['5\r\n'], line: '5\n', echo: '5\r\n' },
        { name: 'a line break alone ends a line too', keys: ['5\n'], line: '5\n', echo: '5\r\n' },
    ];
    const sequences = {
        'arrow up': '\x1b[A', 'arrow left, application mode': '\x1bOD', Home: '\x1b[H', End: '\x1b[F',
        Insert: '\x1b[2~', Delete: '\x1b[3~', 'Page Up': '\x1b[5~', 'Page Down': '\x1b[6~', F1: '\x1bOP',
        F4: '\x1bOS', F5: '\x1b[15~', F12: '\x1b[24~', 'Ctrl-Right': '\x1b[1;5C', 'Shift-F3': '\x1b[1;2R',
        Escape: '\x1b', 'Alt-x': '\x1bx',
    };
    for (const [key, sequence] of Object.entries(sequences))
        cases.push({ name: `${key} does nothing`, keys: ['4', sequence, '5', sequence, '\r'], line: '45\n', echo: '45\r\n' });
    // The keys a tty takes for itself (interrupt, quit, suspend, word
    // erase, reprint, literal next, stop, start) never reach the game; the
    // other control characters go in as they are, echoed as ^ and a letter.
    // Ctrl-U (kill) has cases of its own above.
    const ttyKeys = [0x03, 0x11, 0x12, 0x13, 0x16, 0x17, 0x1a, 0x1c];
    const handled = [0x04, 0x08, 0x09, 0x0a, 0x0d, 0x15, 0x1b];
    for (let code = 0; code < 0x20; code++) {
        if (handled.includes(code))
            continue;
        const ch = String.fromCharCode(code);
        const shown = `^${String.fromCharCode(code + 0x40)}`;
        cases.push(ttyKeys.includes(code)
            ? { name: `${shown} does nothing`, keys: ['4', ch, '5\r'], line: '45\n', echo: '45\r\n' }
            : { name: `${shown} goes into the line`, keys: ['4', ch, '5\r'], line: `4${ch}5\n`, echo: `4${shown}5\r\n` });
    }

    for (const { name, keys, line, echo } of cases) {
        await t.test(name, async () => {
            const page = setUp();
            for (const key of keys)
                page.line.type(key);
            assert.equal(await page.read(), line);
            assert.equal(page.echo(), echo);
        });
    }
});

test('Ctrl-D on an empty line is the end of input, once', async () => {
    const { line, read } = setUp();
    line.type('\x04');
    assert.equal(await read(), '');
    line.type('5\r');
    assert.equal(await read(), '5\n');
});

test('a read waits for a whole line', async () => {
    const { line, read, echo } = setUp();
    const reading = read();
    line.type('5');
    line.type('3');
    assert.equal(echo(), '53');
    line.type('\r');
    assert.equal(await reading, '53\n');
});

test('a read takes at most what it asks for, and the rest comes next', async () => {
    const { line } = setUp();
    line.type('123456\r');
    assert.equal(decoder.decode(await readLine(line, 4)), '1234');
    assert.equal(decoder.decode(await readLine(line, 4)), '56\n');
});

test('a line goes straight into the game\'s memory, where it asks, as much as it asks', () => {
    const { line } = setUp();
    const heap = new Uint8Array(16);
    assert.equal(line.readInto(heap, 3, 4), -1);  // nothing typed yet
    line.type('123456\ré\r');
    assert.equal(line.readInto(heap, 3, 4), 4);
    assert.equal(line.readInto(heap, 7, 4), 3);
    assert.equal(decoder.decode(heap.subarray(3, 10)), '123456\n');
    assert.equal(line.readInto(heap, 0, 16), 3);
    assert.equal(decoder.decode(heap.subarray(0, 3)), 'é\n');
});

// The game goes on without giving way where it can: a paste of thousands
// of lines is read line after line in one go.
test('a line already typed is given at once, and one typed later after its echo', () => {
    const { line, echo } = setUp();
    const given = [];
    line.type('1\r2\r');
    line.read(8192, bytes => given.push(decoder.decode(bytes)));
    assert.deepEqual(given, ['1\n']);
    line.read(8192, bytes => given.push(decoder.decode(bytes)));
    assert.deepEqual(given, ['1\n', '2\n']);
    line.read(8192, bytes => given.push(`${decoder.decode(bytes)} after ${JSON.stringify(echo())}`));
    assert.equal(given.length, 2);
    line.type('3\r');
    assert.deepEqual(given, ['1\n', '2\n', '3\n after "1\\r\\n2\\r\\n3\\r\\n"']);
});

test('a line that is not ASCII is read as UTF-8', async () => {
    const { line, read } = setUp();
    line.type('é😀5\r');
    assert.equal(await read(), 'é😀5\n');
    line.type('\x04');
    assert.equal(await read(), '');
});

test('lines beyond the first wait unechoed until the game reads', async () => {
    const { line, read, echo } = setUp();
    const first = read();  // the game waits at its prompt
    line.type('1\r2\r');
    line.type('3\r');
    assert.equal(echo(), '1\r\n');
    assert.equal(await first, '1\n');
    assert.equal(echo(), '1\r\n');
    line.wrote(new TextEncoder().encode('\tPlayer2 [O] turn:'));
    assert.equal(await read(), '2\n');
    assert.equal(echo(), '1\r\n2\r\n');
    assert.equal(await read(), '3\n');
    assert.equal(echo(), '1\r\n2\r\n3\r\n');
});

test('what is typed while the game pauses is echoed at once, as much as a tty holds', async () => {
    const { line, read, echo } = setUp('*** Welcome ***');
    for (let i = 0; i < 30; i++)
        line.type('\r');
    line.type('5\r');
    assert.equal(echo(), `${'\r\n'.repeat(30)}5\r\n`);
    // The game clears the screen and asks: nothing more is echoed.
    line.wrote(new TextEncoder().encode('\x1b[H\x1b[2J\tPlayer1 [X] turn:'));
    for (let i = 0; i < 30; i++)
        assert.equal(await read(), '\n');
    assert.equal(await read(), '5\n');
    assert.equal(echo(), `${'\r\n'.repeat(30)}5\r\n`);
    // Beyond a tty's buffer, the rest waits to be echoed at the next read.
    const paused = setUp('');
    paused.line.type('1\r'.repeat(2048));
    paused.line.type('2\r');
    assert.equal(paused.echo(), '1\r\n'.repeat(2048));
    for (let i = 0; i < 2048; i++)
        assert.equal(await paused.read(), '1\n');
    assert.equal(await paused.read(), '2\n');
    assert.equal(paused.echo(), `${'1\r\n'.repeat(2048)}2\r\n`);
});

test('a paste of many lines plays through in order, the end of input last', async () => {
    const { line, read } = setUp();
    const lines = 100000;
    line.type(Array.from({ length: lines }, (_, i) => `${i % 10}\n`).join(''));
    line.type('\x04');
    for (let i = 0; i < lines; i++)
        assert.equal(await read(), `${i % 10}\n`);
    assert.equal(await read(), '');
});

test('a line longer than is taken in at once, and as long a row of Backspaces', async () => {
    const { line, read } = setUp();
    const long = 'x'.repeat(200000);
    line.type(long + BS.repeat(long.length) + '5\r');
    assert.equal(await read(), '5\n');
});

test('an escape sequence never spans two pieces of input', async () => {
    const { line, read } = setUp();
    line.type('\x1b');  // the Escape key alone
    line.type('5\r');
    assert.equal(await read(), '5\n');
});

test('the column follows what the game wrote', async t => {
    const cases = [
        { name: 'after a line break', wrote: 'abc\n12', column: 2 },
        { name: 'after tabs', wrote: '\t\tab', column: 18 },
        { name: 'after a backspace', wrote: 'abc\b', column: 2 },
        { name: 'after a clear', wrote: 'abc\x1b[H\x1b[2J\x1b[3Jxy', column: 2 },
        { name: 'after the welcome card', wrote: '*'.repeat(98) + '\n', column: 0 },
        // Only the write's own bytes count, not what lies around it in the
        // game's memory; the long one is followed as it comes.
        { name: 'after a write amid other bytes', wrote: 'abcde', memory: { before: '\t\t\t\tzzzzz', after: '\t\t\n' }, column: 5 },
        { name: 'after a long write amid other bytes', wrote: 'x'.repeat(4990), memory: { before: '\t\t\t\tzzzzz', after: '\t\t\n' },
            column: 90 },
    ];
    for (const { name, wrote, memory, column } of cases) {
        await t.test(name, async () => {
            // A Tab then goes to the next stop; Backspace takes back that much.
            const page = setUp(wrote, memory);
            page.line.type('\t' + BS + '\r');
            const width = (Math.floor(column / 8) + 1) * 8 - column;
            assert.equal(page.echo(), '\t' + erase(width) + '\r\n');
        });
    }
});

// The game writes its next output where its last write lay, once it goes
// on: the line keeps what it still needs of that write by then.
test('the column follows a write that the game has since written over', async t => {
    const cases = [
        { name: 'given a line typed before', goOn: (line, heap) => {
            line.type('5\r');
            line.wrote(heap, 0, 5);
            assert.equal(line.readInto(new Uint8Array(8), 0, 8), 2);
        }, column: 5 },
        { name: 'after the task', goOn: async (line, heap) => {
            line.wrote(heap, 0, 5);
            await new Promise(resolve => setTimeout(resolve));
        }, column: 5 },
        { name: 'told that it goes on', goOn: (line, heap) => {
            line.wrote(heap, 0, 5);
            line.goesOn();
        }, column: 5 },
        { name: 'after another write', goOn: (line, heap) => {
            line.wrote(heap, 0, 5);
            line.wrote(new TextEncoder().encode('xy'));
        }, column: 7 },
    ];
    for (const { name, goOn, column } of cases) {
        await t.test(name, async () => {
            const echo = [];
            const line = createLine({ show: text => { echo.push(text); return false; }, room: () => Promise.resolve(),
                columns: 100, tabStop: 8 });
            const heap = new TextEncoder().encode('abcde');
            // Awaited only where it waits: an await lets the task end.
            const going = goOn(line, heap);
            if (going)
                await going;
            heap.fill(0x09);  // the game's next output, all tabs
            echo.length = 0;
            line.type('\t' + BS + '\r');
            const width = (Math.floor(column / 8) + 1) * 8 - column;
            assert.equal(echo.join(''), '\t' + erase(width) + '\r\n');
        });
    }
});

test('the column after a line taken whole is where the game wrote to since', async () => {
    const page = setUp('\tPlayer1 [X] turn:');
    page.line.type('5\r');
    assert.equal(await page.read(), '5\n');
    page.line.wrote(new TextEncoder().encode('abc'));
    page.line.type('\t' + BS + '\r');
    assert.equal(await page.read(), '\n');
    assert.equal(page.echo(), '5\r\n\t' + erase(5) + '\r\n');
});

test('what is typed after the game ended goes nowhere', async () => {
    const { line, echo } = setUp();
    line.close();
    line.type('5\r');
    assert.equal(echo(), '');
});

test('cell widths', () => {
    const widths = {
        a: 1, '\u00e9': 1, '\u0301': 0, '\u200d': 0, '\u00ad': 1, '\u4e2d': 2, '\u{1f389}': 2,
        '\uff71': 1, '\uff21': 2, '\uac00': 2, '\u3042': 2, '\u{20000}': 2, '\x07': 0, '\x9b': 0,
    };
    for (const [ch, width] of Object.entries(widths))
        assert.equal(cellWidth(ch.codePointAt(0)), width, `U+${ch.codePointAt(0).toString(16)}`);
});
