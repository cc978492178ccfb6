// The focus on a phone and at a desk: on a touch screen nothing puts it
// in the terminal's input field, whose on-screen keyboard would cover the
// keys, unless the player asks by the keyboard's key; with a mouse the
// terminal has it at once and on a click. F6, or Escape and Tab, leave
// the terminal. Options: see harness.mjs.

import { MOUSE, launch } from './browsers.mjs';
import { REPEAT, WAIT, fail, gameEnded, modules, newPage, nextFrames, opt, play, tapAnswer, texts, typeAnswer, waitForScreen, watched } from './harness.mjs';
import { sizes, desktops, pressed, firstPrompt, focused, runParts } from './phone.mjs';

// The keyboard's key: whether it shows, and the box it stands in.
const keyboardKey = page => page.$eval('#keys [data-key="Keyboard"]', key => {
    const box = key.getBoundingClientRect();
    return { shows: getComputedStyle(key).visibility === 'visible', width: box.width, height: box.height };
});

// On a touch screen the load leaves the focus off the terminal's input
// field, and so does a tap on the terminal; the keyboard's key puts it
// there, and a second tap on the key takes it away. With a mouse the
// field has it at once, and again after a click on the terminal, and the
// keyboard's key, of no use there, does not show; its place stays, empty.
async function focusAtLoad(browser, origin) {
    const clickedOn = async (page, selector, act) => {
        await page.evaluate(() => {
            globalThis.clickCame = new Promise(resolve => document.addEventListener('click', resolve, { once: true, capture: true }));
        });
        const target = await page.$(selector);
        await (act === 'tap' ? target.tap() : target.click());
        await watched(page, page.evaluate(() => globalThis.clickCame.then(() => {})));
        await nextFrames(page);
        return focused(page);
    };
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    const keys = [['a touch screen', await keyboardKey(page), true]];
    const steps = [['the load', await focused(page), false]];
    steps.push(['a tap on the terminal', await clickedOn(page, '#terminal', 'tap'), false]);
    await page.evaluate(repeat => globalThis.clickSettled(document.querySelector('#keys [data-key="Keyboard"]'), repeat), REPEAT + 20);
    steps.push(['a tap on Keyboard', await clickedOn(page, '#keys [data-key="Keyboard"]', 'tap'), true]);
    await page.evaluate(repeat => globalThis.clickSettled(document.querySelector('#keys [data-key="Keyboard"]'), repeat), REPEAT + 20);
    steps.push(['a second tap on Keyboard', await clickedOn(page, '#keys [data-key="Keyboard"]', 'tap'), false]);
    await page.close();
    const atDesk = async desk => {
        const mouse = await newPage(desk, desktops[1]);
        await mouse.goto(`${origin}/`);
        await waitForScreen(mouse, firstPrompt());
        steps.push(['the load with a mouse', await focused(mouse), true]);
        keys.push(['a screen with a mouse', await keyboardKey(mouse), false]);
        await mouse.click('h1');
        steps.push(['a click on the terminal', await clickedOn(mouse, '#terminal', 'click'), true]);
        await mouse.close();
    };
    // Firefox's pointer is the whole browser's: one of its own, with a mouse.
    if (opt.engine === 'firefox') {
        const desk = await launch(modules('puppeteer-core'), 'firefox', opt.browser, { protocolTimeout: WAIT, prefs: MOUSE });
        try {
            await atDesk(desk);
        } finally {
            await desk.close();
        }
    } else {
        await atDesk(browser);
    }
    for (const [where, key, shows] of keys) {
        console.log(`on ${where} the keyboard's key ${key.shows ? 'shows' : 'does not show'}, in ${key.width} by ${key.height} px`);
        if (key.shows !== shows || !(key.width > 0 && key.height > 0))
            fail(`on ${where} the keyboard's key ${key.shows ? 'shows' : 'does not show'}, in ${key.width} by ${key.height} px`);
    }
    for (const [after, focus, text] of steps) {
        console.log(`after ${after} the focus is on ${focus.what}`);
        if (focus.text !== text)
            fail(`after ${after} the focus is on ${focus.what}, ${text ? 'not in' : 'in'} the terminal's input field`);
    }
}

// No tap puts the focus in a text field: not the cell keys, nor "Play
// again"; a keyboard still types into the game after it. Clicked with a
// mouse, "Play again" gives the terminal the focus.
async function noKeyboard(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await play(page, 'x-wins-123', {
        answer: async (page, answer) => {
            await tapAnswer(page, answer);
            const focus = await focused(page);
            if (focus.text)
                fail(`a tap on the key ${answer} left the focus in a text field (${focus.what})`);
        },
    });
    await (await page.$('#again')).tap();
    const focus = await focused(page);
    console.log(`after a tap on Play again the focus is on ${focus.what}`);
    if (focus.text)
        fail(`a tap on Play again put the focus in a text field (${focus.what})`);
    await waitForScreen(page, firstPrompt());
    await typeAnswer(page, '5');
    await page.waitForFunction(() => document.querySelector('#keys [data-cell="5"]').dataset.mark === 'X', { timeout: WAIT });
    await page.close();

    // The other controls, from a page whose terminal has the focus, as it
    // has when the page opens: Larger print on and off, Backspace, Enter,
    // and Quit, which ends the game at its second tap.
    const others = await newPage(browser, sizes[1]);
    await others.goto(`${origin}/`);
    await waitForScreen(others, firstPrompt());
    const tapped = async (selector, done) => {
        const key = await others.$(selector);
        await key.evaluate((key, repeat) => globalThis.clickSettled(key, repeat), REPEAT + 20);
        await key.tap();
        await done();
        await nextFrames(others);
        const focus = await focused(others);
        console.log(`after a tap on ${selector} the focus is on ${focus.what}`);
        if (focus.text)
            fail(`a tap on ${selector} left the focus in a text field (${focus.what})`);
    };
    await tapped('#larger', () => pressed(others, 'true'));
    await tapped('#larger', () => pressed(others, 'false'));
    for (const key of ['Backspace', 'Enter'])
        await tapped(`#keys [data-key="${key}"]`, async () => {});
    await tapped('#keys [data-key="Quit"]', async () => {});
    await tapped('#keys [data-key="Quit"]', () => gameEnded(others));
    await others.close();

    const desk = await newPage(browser, desktops[1]);
    await desk.goto(`${origin}/`);
    await play(desk, 'x-wins-123');
    await (await desk.$('#again')).click();
    if (!(await focused(desk)).text)
        fail(`a click on Play again left the focus on ${(await focused(desk)).what}, not the terminal`);
    await desk.close();
}

// From the terminal, Tab goes into the line; F6, or Escape and then Tab,
// moves to the keys; the page says so in text a screen reader gets.
async function wayOut(browser, origin) {
    const page = await newPage(browser, desktops[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    const said = await page.evaluate(() => {
        const ids = document.querySelector('#terminal textarea').getAttribute('aria-describedby') ?? '';
        return ids.split(' ').map(id => document.getElementById(id)?.textContent ?? '').join(' ');
    });
    if (!/F6/.test(said) || !/Escape/.test(said))
        fail(`the terminal's input field is described as "${said}", which names no way out`);
    // And as a screen reader gets it, where the tree can be read: Firefox
    // over WebDriver BiDi gives puppeteer none, and the description above
    // is what its tree is built from.
    if (opt.engine === 'chromium') {
        const find = node => (node.role === 'textbox' ? node : node.children?.map(find).find(Boolean));
        const field = find(await page.accessibility.snapshot());
        if (!/F6/.test(field?.description ?? '') || !/Escape/.test(field?.description ?? ''))
            fail(`in the accessibility tree the terminal's input field is ${JSON.stringify(field)}, which names no way out`);
    } else {
        console.log('the way out as a screen reader gets it: not read (Firefox over WebDriver BiDi gives puppeteer no tree)');
    }
    for (const [keys, name] of [[['F6'], 'F6'], [['Escape', 'Tab'], 'Escape, Tab']]) {
        await page.focus('#terminal textarea');
        for (let i = 0; i < 3; i++)
            await page.keyboard.press('Tab');
        if (!(await focused(page)).text)
            fail(`Tab left the terminal for ${(await focused(page)).what}`);
        for (const key of keys)
            await page.keyboard.press(key);
        const focus = await page.evaluate(() => document.activeElement?.closest('#keys, #end') !== null && document.activeElement.tagName === 'BUTTON');
        console.log(`${name} from the terminal: the focus is on ${(await focused(page)).what}`);
        if (!focus)
            fail(`${name} from the terminal left the focus on ${(await focused(page)).what}`);
    }
    // The Tabs went into the line, as blanks after the prompt.
    const first = texts.turnX.trim();
    const row = await page.evaluate(first => terminalRows().find(row => row.includes(first)), first);
    const typed = row?.slice(row.indexOf(first) + first.length);
    if (typed === undefined || !/^ {8,}/.test(`${typed}        `))
        fail(`the Tabs did not go into the line: "${row}"`);
    await page.close();
}

await runParts([focusAtLoad, noKeyboard, wayOut]);
