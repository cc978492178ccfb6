// The game's real pauses on the page, which every other browser test plays
// through recorded: the welcome card stays at least 3 s, and the winner's
// line at least 5 s before the game ends. Only at least: a busy machine
// may make them longer. Options: see harness.mjs.

import { checkWinTime, newPage, play, run } from './harness.mjs';

await run(async (browser, origin) => {
    const page = await newPage(browser, { width: 1200, height: 900 });
    await page.goto(`${origin}/`);
    await play(page, 'x-wins-123');
    await checkWinTime(page, 'x-wins-123');
    await page.close();
});
