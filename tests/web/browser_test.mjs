// The page in a real browser: whole games typed as a player would, each
// screen the one that its golden transcript predicts, each line the game
// says told once to screen readers, and the page's own prompt the game's
// at every screen and the line that ended it (a letter, the end of input,
// a win); the welcome card must be a pause of 3 s (web.pauses times it);
// "Play again" must start a new game; from disk (file://) the page plays
// the same. Any request to a host other than 127.0.0.1, any error on the
// page's console, and any breach of its content policy fails. Options:
// see harness.mjs.

import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { fail, newPage, opt, play, run } from './harness.mjs';

// Each game: its golden transcript, and what ends the input when the
// answers run out.
const games = ['x-wins-123', 'quit-o-turn', 'wrong-option-retry', 'end-of-input-mid-game'];

await run(async (browser, origin) => {
    const page = await newPage(browser, { width: 1200, height: 900 });
    for (const name of games) {
        console.log(`game ${name}`);
        await page.goto(`${origin}/`);
        try {
            await play(page, name, { prompts: true });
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

    // From disk the page plays the same, without a worker or a manifest,
    // which file:// cannot load.
    console.log('file://: quit-o-turn');
    try {
        await page.goto(pathToFileURL(path.join(opt.site, 'index.html')).href);
        await play(page, 'quit-o-turn');
        if (await page.$('link[rel="manifest"]'))
            fail('file://: the page linked its manifest');
    } catch (error) {
        fail(`file://: ${error.message}`);
    }
});
