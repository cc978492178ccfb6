// The page's only looks at the global scope: what its tests and the
// benchmark hook into there (doc/web.md, "What the tests hook into").
// The bundle itself puts no name there. Nothing is decoded for them
// unless they watch.

const decoder = new TextDecoder();

// The game writes thousands of times a task in a paste, and a name the
// global scope lacks is slow to look up: it is looked up once a task.
let gameWrote = null;
let looked = false;
function lookUp() {
    if (!looked) {
        looked = true;
        gameWrote = globalThis.gameWrote;
        queueMicrotask(() => { looked = false; });
    }
    return gameWrote;
}

// Each write of the game as text, and when it came: the game's pauses
// lie between them.
export function wrote(bytes) {
    if (lookUp())
        gameWrote(performance.now(), decoder.decode(bytes, { stream: true }));
}

// Each write to the terminal, as the bytes it got.
export function terminalGot(bytes) {
    globalThis.terminalGot?.(bytes);
}
