// The page's only looks at the global scope: what its tests and the
// benchmark hook into there (doc/web.md, "What the tests hook into").
// The bundle itself puts no name there. Nothing is decoded for them
// unless they watch.

const decoder = new TextDecoder();

// Each write of the game as text, and when it came: the game's pauses
// lie between them.
export function wrote(bytes) {
    if (globalThis.gameWrote)
        globalThis.gameWrote(performance.now(), decoder.decode(bytes, { stream: true }));
}

// Each write to the terminal, as the bytes it got.
export function terminalGot(bytes) {
    globalThis.terminalGot?.(bytes);
}
