// The page in a real browser: whole games typed as a player would, each
// screen the one that its golden transcript predicts, each line the game
// says told once to screen readers; the welcome card must stay at least
// 3 s; "Play again" must start a new game. Any request to a host other than
// 127.0.0.1, and any error on the page's console, fails. Options: see
// harness.mjs.

import { fail, newPage, play, run } from './harness.mjs';

// Each game: its golden transcript, and what ends the input when the
// answers run out.
const games = ['x-wins-123', 'quit-o-turn', 'wrong-option-retry', 'end-of-input-mid-game'];

await run(async (browser, origin) => {
    const page = await newPage(browser, { width: 1200, height: 900 });
    for (const name of games) {
        console.log(`game ${name}`);
        await page.goto(`${origin}/`);
        try {
            await play(page, name);
        } catch (error) {
            fail(`${name}: ${error.message}`);
        }
    }

    // "Play again" starts a fresh game in the same page: a new module, so a
    // fresh board, and the card first.
    console.log('play again');
    try {
        await page.click('#again');
        await play(page, 'quit-o-turn');
    } catch (error) {
        fail(`play again: ${error.message}`);
    }
});
