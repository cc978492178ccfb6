// The page's only look at the global scope: what its tests and the
// benchmark hook into there (doc/web.md, "What the tests hook into").
// The bundle itself puts no name there.

// Where someone watches, each write of the game as text and when it came:
// the game's pauses lie between them.
export function wrote(text) {
    globalThis.gameWrote?.(performance.now(), text);
}
