// Slips of the finger on a phone: Quit and End input ask once more before
// they end the game; a double tap is one answer; the answer keys are
// disabled while the page loads and once the game has ended, and act and
// look so during the pauses. Options: see harness.mjs.

import { REPEAT, WAIT, checkEndPrompt, expected, fail, gameEnded, newPage, nextFrames, plain, play, tapAnswer, texts, typeAnswer, waitForScreen, watched } from './harness.mjs';
import { sizes, firstPrompt, atCard, cellKey, marks, checkRead, runParts } from './phone.mjs';

// Quit at X's first prompt ends the game as the end of input does, and
// so do Quit and End input tapped during the welcome card; the prompt
// then says that the game has ended. Each asks once more on its face
// first, and a tap on another key in between takes the question back.
async function quitAtFirst(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await play(page, 'empty', { answer: (page, answer) => tapAnswer(page, answer, { quit: true }) });
    await checkEndPrompt(page, 'Quit at the first prompt');
    const names = await page.$$eval('#keys button[data-key="Quit"], #keys button[data-key="End"]', keys => keys.map(key => key.getAttribute('aria-label')));
    if (!/^Quit: ends the game$/.test(names[0]) || !/^End input \(Ctrl-D\)/.test(names[1]))
        fail(`the keys that end the game are named ${JSON.stringify(names)}`);
    for (const key of ['Quit', 'End']) {
        await (await page.$('#again')).tap();
        await page.waitForFunction(() => terminalRows()[0]?.startsWith('*'), { timeout: WAIT });
        await tapAnswer(page, null, { quit: key === 'Quit' });
        await gameEnded(page);
        await checkEndPrompt(page, `${key} during the card`);
    }
    await page.close();

    const asked = await newPage(browser, sizes[1]);
    await asked.goto(`${origin}/`);
    await waitForScreen(asked, firstPrompt());
    const face = () => asked.$eval('#keys [data-key="Quit"]', key => ({ label: key.textContent, name: key.getAttribute('aria-label') }));
    await asked.evaluate(() => {
        const quit = document.querySelector('#keys [data-key="Quit"]');
        globalThis.quitClicked = new Promise(resolve => quit.addEventListener('click', resolve, { once: true }));
    });
    await (await asked.$('#keys [data-key="Quit"]')).tap();
    await watched(asked, asked.evaluate(() => globalThis.quitClicked.then(() => {})));
    const asking = await face();
    console.log(`Quit after one tap: ${JSON.stringify(asking)}`);
    if (!/again/.test(asking.label) || !/again/.test(asking.name))
        fail(`one tap on Quit does not ask for another on its face: ${JSON.stringify(asking)}`);
    // Had the tap quit, the game would have ended before taking the 5.
    await tapAnswer(asked, '5');
    const stuck = await watched(asked, asked.evaluate(() => globalThis.until(
        () => document.querySelector('#keys [data-cell="5"]').dataset.mark === 'X', false)));
    if (stuck)
        fail(`one tap on Quit ended the game: ${stuck.where}`);
    if ((await face()).label !== 'Quit')
        fail(`a tap on 5 left Quit asking: ${JSON.stringify(await face())}`);
    await asked.close();
}

// Disabled before the page's scripts run, enabled while the game runs,
// and disabled again once it has ended, with the focus on "Play again".
async function states(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('readystatechange', () => {
            if (document.readyState === 'interactive') {
                globalThis.loading = {
                    disabled: Array.from(document.querySelectorAll('#keys button'), key => key.disabled).every(Boolean),
                    prompt: document.getElementById('prompt').textContent,
                };
            }
        });
    });
    await page.goto(`${origin}/`);
    const loading = await page.evaluate(() => globalThis.loading);
    if (!loading?.disabled || !/Loading/.test(loading.prompt))
        fail(`while the page loads: ${JSON.stringify(loading)}`);
    // A disabled key that is aria-disabled as well, Firefox's tree calls
    // focusable (seen through AT-SPI).
    const look = () => page.evaluate(() => ({
        disabled: Array.from(document.querySelectorAll('#keys button'), key => key.disabled),
        both: Array.from(document.querySelectorAll('#keys button'), key => key.disabled && key.hasAttribute('aria-disabled')),
        opacity: Math.max(...Array.from(document.querySelectorAll('#keys button'), key => parseFloat(getComputedStyle(key).opacity))),
        focus: document.activeElement?.id,
    }));
    await play(page, 'x-wins-357', {
        answer: tapAnswer,
        at: async (point, index) => {
            if (index === 0 && (await look()).disabled.some(Boolean))
                fail('the keys are disabled while the game runs');
        },
    });
    const ended = await look();
    if (!ended.disabled.every(Boolean) || ended.both.some(Boolean) || ended.focus !== 'again')
        fail(`once the game has ended: ${JSON.stringify(ended)}`);
    await page.close();
}

// Two taps on one key 40 ms apart are one answer; a tap on a taken cell
// later still answers with its digit, and the cell looks taken.
async function oneTapOneAnswer(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await waitForScreen(page, firstPrompt());
    const key = await page.$(cellKey(1));
    // When the page takes the second tap is up to the machine: a starved
    // one may hand the two clicks over further apart than a slip can be.
    await page.evaluate(selector => {
        globalThis.clicks = [];
        document.querySelector(selector).addEventListener('click', event => globalThis.clicks.push(event.timeStamp));
    }, cellKey(1));
    await key.tap();
    await new Promise(resolve => setTimeout(resolve, 40));
    await key.tap();
    await page.waitForFunction(prompts => prompts.includes(document.getElementById('prompt').textContent),
        { timeout: WAIT }, [texts.turnO, texts.retryO].map(plain));
    const apart = await page.evaluate(() => globalThis.clicks[1] - globalThis.clicks[0]);
    if (!(apart < REPEAT)) {
        console.log(`two taps on 1 reached the page ${apart} ms apart, not within ${REPEAT} ms: not judged here`);
        await page.close();
        return;
    }
    await new Promise(resolve => setTimeout(resolve, REPEAT + 50));
    const rows = await page.evaluate(() => terminalRows());
    if (rows.some(row => row.includes(texts.retryO)) || (await marks(page)) !== 'X23456789')
        fail(`two taps on 1, 40 ms apart, gave ${await marks(page)}: ${rows.filter(Boolean).at(-1)}`);
    const look = await page.evaluate(() => {
        const style = n => getComputedStyle(document.querySelector(`#keys [data-cell="${n}"]`));
        return { taken: [style(1).backgroundColor, style(1).borderStyle], free: [style(2).backgroundColor, style(2).borderStyle] };
    });
    if (look.taken.join() === look.free.join())
        fail(`a taken cell looks like a free one: ${JSON.stringify(look)}`);
    await tapAnswer(page, '1');
    await page.waitForFunction(retry => terminalRows().some(row => row.includes(retry)), { timeout: WAIT }, texts.retryO);
    await page.close();
}

// While the game pauses (the welcome card, the win), the answer keys look
// (dashed) and act disabled, for a screen reader too: a tap is refused,
// visibly, and never played. Enter held on a keyboard through the card
// does not scroll the board away, and an answer typed during it is kept
// for the first prompt, as a tty keeps it.
async function pauses(browser, origin) {
    const page = await newPage(browser, sizes[1]);
    await page.goto(`${origin}/`);
    await atCard(page);
    await nextFrames(page);
    const refusedAt = async (where, n) => {
        const state = await page.$eval(cellKey(n), key => key.getAttribute('aria-disabled'));
        const border = await page.$eval(cellKey(n), key => getComputedStyle(key).borderTopStyle);
        await (await page.$(cellKey(n))).tap();
        const refused = await page.$eval(cellKey(n), key => key.classList.contains('refused'));
        console.log(`${where}: cell ${n} aria-disabled=${state}, border ${border}, refused ${refused}`);
        if (state !== 'true' || !refused)
            fail(`${where}: a tap on ${n} was not refused visibly (aria-disabled=${state}, refused ${refused})`);
        if (border !== 'dashed')
            fail(`${where}: cell ${n} does not look disabled (its border is ${border})`);
    };
    await checkRead(page, 'at the card', '123456789', true);
    await refusedAt('at the card', 5);
    await waitForScreen(page, firstPrompt());
    await nextFrames(page);
    if ((await marks(page)) !== '123456789' || await page.$eval(cellKey(5), key => key.getAttribute('aria-disabled')) !== 'false')
        fail(`at the first prompt after a tap at the card: cells ${await marks(page)}`);
    const border = await page.$eval(cellKey(5), key => getComputedStyle(key).borderTopStyle);
    if (border === 'dashed')
        fail('at the first prompt cell 5 still looks disabled (dashed)');
    await checkRead(page, 'at the first prompt', '123456789', false);
    const points = expected('x-wins-123');
    for (const point of points.filter(point => point.at === 'prompt')) {
        await waitForScreen(page, point.rows);
        await tapAnswer(page, point.answer);
    }
    await waitForScreen(page, points.find(point => point.at === 'sleep 5').rows);
    await nextFrames(page);
    await checkRead(page, 'in the win pause', 'XXXOO6789', true, '123');
    const lit = await page.evaluate(() => [1, 4].map(n => getComputedStyle(document.querySelector(`#keys [data-cell="${n}"]`)).backgroundColor));
    if (lit[0] === lit[1])
        fail(`in the win pause the winning line is not highlighted: cell 1 on ${lit[0]}, as cell 4`);
    await refusedAt('in the win pause', 9);
    await gameEnded(page);
    await waitForScreen(page, points.at(-1).rows);
    await nextFrames(page);
    await checkRead(page, 'at the end', 'XXXOO6789', true, '123');
    await page.close();

    const typed = await newPage(browser, sizes[1]);
    await typed.goto(`${origin}/`);
    await atCard(typed);
    for (let i = 0; i < 40; i++)
        await typed.keyboard.press('Enter');
    await waitForScreen(typed, firstPrompt());
    await typed.close();

    const ahead = await newPage(browser, sizes[1]);
    await ahead.goto(`${origin}/`);
    await atCard(ahead);
    await ahead.evaluate(() => globalThis.markHere());
    await typeAnswer(ahead, '5');
    const stuck = await watched(ahead, ahead.evaluate(() => globalThis.until(
        () => document.querySelector('#keys [data-cell="5"]').dataset.mark === 'X', false)));
    if (stuck)
        fail(`5 typed during the card was not X's first answer: ${stuck.where}, and the screen was\n${stuck.rows.join('\n')}`);
    await ahead.close();
}

await runParts([quitAtFirst, states, oneTapOneAnswer, pauses]);
