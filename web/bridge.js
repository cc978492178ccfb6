// The calls between the game and whatever runs it, named in one place.
// The game's console on the page (console/console_web.cpp) calls the
// Module.game* functions that gameModule() makes; the page (game.js) and
// the benchmark (bench/web-game.mjs) both make them here. Below them, the
// names that the page and its test build look up on the global scope.

/**
 * What a game needs from the side that runs it. Heap offsets are bytes
 * into the game's memory, as the game hands them; nothing is copied on
 * the way, so a side that keeps bytes copies them itself.
 *
 * @typedef {object} GameSide
 * @property {(heap: Uint8Array, at: number, count: number) => boolean} write
 *   The game wrote heap[at] to heap[at + count - 1]. True when the terminal
 *   is too far behind: the game then waits for it (drain).
 * @property {() => boolean} clear
 *   The game clears the screen. True as for write.
 * @property {() => boolean} drained
 *   Whether the terminal has caught up, once it has been handed all that
 *   the game wrote. While it has, the game goes on without giving way.
 * @property {(wake: () => void) => void} drain
 *   Calls wake once the terminal has caught up.
 * @property {(heap: Uint8Array, at: number, max: number) => number} readNow
 *   Puts at most max bytes of a line that is already typed into heap from
 *   at, and returns how many (0 at the end of input); -1 when no line is
 *   there yet, and the game waits in read.
 * @property {(max: number, give: (line: Uint8Array) => void) => void} read
 *   Calls give with at most max bytes of the next line, once one is typed;
 *   with none at the end of input.
 * @property {() => void} exited
 *   The game has ended.
 */

/**
 * The options of a new game's module (the factory that emscripten makes,
 * createGame) for side, beside emscripten's own in options.
 *
 * @param {GameSide} side
 * @param {object} [options]
 */
export function gameModule(side, options = {}) {
    return {
        ...options,
        gameWrite: side.write,
        gameClear: side.clear,
        gameDrained: side.drained,
        gameDrain: side.drain,
        gameReadNow: side.readNow,
        gameRead: side.read,
        onExit: side.exited,
    };
}

// What the page looks up on the global scope, and calls only where it is
// defined: the tests and the benchmark set them. The page's own build
// (hooks.js) looks up the first two; the tests' build of the game
// (tests/web/record_page.cpp) the other two.
export const HOOKS = {
    gameWrote: '(at, text): each write of the game, as text, and when it came',
    terminalGot: '(bytes): each write to the terminal, a copy of its bytes',
    gamePaused: '(seconds): a pause, which lasts until the promise it returns settles',
    gameReading: '(1 or 0): the game starts or ends a read',
};

// What the tests and the benchmark set up in the page for their own later
// looks, as ESLint's globals (eslint.config.mjs); longest, the benchmark's
// longest task, is reset between its looks.
export const LOOKS = {
    tests: { terminalRows: 'readonly', topRows: 'readonly', told: 'readonly', policyBreached: 'readonly',
        axe: 'readonly' },
    bench: { memories: 'readonly', longest: 'writable', rows: 'readonly', pastedAt: 'readonly', cardAt: 'readonly' },
};
