// The page with the keyboards a phone has. Each sends the digits and Enter
// of a whole game its own way into the terminal's input field: key events;
// a key without its text (key code 229) and the text in a later input or
// beforeinput event; a composition; text and line breaks inserted alone.
// Each must reach the game exactly once: one digit lost or doubled, and
// the game's screens are not the golden ones. Chromium gets the events
// from its input machinery over CDP as well as made up in the page;
// Firefox gets the made-up ones. Options: see harness.mjs.

import { fail, newPage, opt, play, run } from './harness.mjs';

const GAME = 'x-wins-357';   // five answers, and no pause at its end

// Made-up events, in the page, on the terminal's input field, each in a
// task of its own, gap ms apart, as a phone's keyboard sends them.
function inPage(steps, gap) {
    const field = document.querySelector('#terminal textarea');
    field.focus();
    const events = {
        key229: () => {
            const event = new KeyboardEvent('keydown', { key: 'Unidentified', bubbles: true, cancelable: true });
            Object.defineProperty(event, 'keyCode', { value: 229 });
            return event;
        },
        key: data => new KeyboardEvent('keydown', { key: data, bubbles: true, cancelable: true }),
        before: (inputType, data) => new InputEvent('beforeinput', { inputType, data, bubbles: true, cancelable: true }),
        input: (inputType, data) => new InputEvent('input', { inputType, data, bubbles: true }),
        compositionstart: () => new CompositionEvent('compositionstart', { data: '', bubbles: true }),
        composing: data => new InputEvent('input', { inputType: 'insertCompositionText', data, isComposing: true, bubbles: true }),
        compositionend: data => new CompositionEvent('compositionend', { data, bubbles: true }),
    };
    return steps.reduce((done, [kind, ...args]) => done.then(() => new Promise(resolve => setTimeout(() => {
        // The browser puts text in the field before its input event.
        if ((kind === 'input' || kind === 'composing') && args.at(-1))
            field.value += args.at(-1);
        field.dispatchEvent(events[kind](...args));
        resolve();
    }, gap))), Promise.resolve());
}

// Each pattern: the events for a digit, and those for Enter.
const madeUp = {
    'key 229, then input': d => [['key229'], ['input', 'insertText', d]],
    'key 229, then beforeinput': d => [['key229'], ['before', 'insertText', d]],
    'key 229, then beforeinput and input': d => [['key229'], ['before', 'insertText', d], ['input', 'insertText', d]],
    'a composition': d => [['compositionstart'], ['composing', d], ['compositionend', d]],
    'insertText alone': d => [['input', 'insertText', d]],
    'key events': d => [['key', d]],
};
const madeUpEnter = {
    'key 229, then insertLineBreak': [['key229'], ['input', 'insertLineBreak', null]],
    'insertParagraph in beforeinput': [['before', 'insertParagraph', null]],
    'insertText of a line break': [['input', 'insertText', '\n']],
    'key event': [['key', 'Enter']],
};

// Through CDP, as the browser's own input: a key 229 and then the text as
// an IME commits it, or a composition that the IME commits.
const trusted = {
    'trusted key 229, then text': async (cdp, text) => {
        await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
        await new Promise(resolve => setTimeout(resolve, 20));
        await cdp.send('Input.insertText', { text });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
    },
    'trusted composition': async (cdp, text) => {
        await cdp.send('Input.imeSetComposition', { text, selectionStart: 1, selectionEnd: 1 });
        await cdp.send('Input.insertText', { text });
    },
    'trusted text alone': (cdp, text) => cdp.send('Input.insertText', { text }),
};

async function playWith(browser, origin, name, answer) {
    console.log(name);
    const page = await newPage(browser, { width: 1200, height: 900 });
    try {
        await page.goto(`${origin}/`);
        await play(page, GAME, { answer: (page, digit) => answer(page, digit) });
    } catch (error) {
        fail(`${name}: ${error.message}`);
    }
    await page.close();
}

await run(async (browser, origin) => {
    // Each digit pattern with an Enter pattern, taken in turn, and gaps
    // between the events as keyboards leave them.
    const enters = Object.entries(madeUpEnter);
    for (const [index, [name, digit]] of Object.entries(madeUp).entries()) {
        const [enterName, enter] = enters[index % enters.length];
        const gap = [0, 20, 50][index % 3];
        await playWith(browser, origin, `${name}, ${enterName}, ${gap} ms apart`,
            (page, d) => page.evaluate(inPage, [...digit(d), ...enter], gap));
    }
    await playWith(browser, origin, 'keys typed', async (page, d) => {
        await page.focus('#terminal textarea');
        await page.keyboard.type(d);
        await page.keyboard.press('Enter');
    });
    if (opt.engine !== 'chromium') {
        console.log(`trusted input: not sent, ${opt.engine} over WebDriver BiDi sends key events alone`);
        return;
    }
    for (const [name, send] of Object.entries(trusted)) {
        await playWith(browser, origin, `${name}, Enter as inserted text`, async (page, d) => {
            await page.focus('#terminal textarea');
            const cdp = await page.createCDPSession();
            await send(cdp, d);
            await cdp.send('Input.insertText', { text: '\n' });
            await cdp.detach();
        });
    }
});
