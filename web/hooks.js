// The page's one look at the global scope: the hooks that its tests and
// the benchmark set there (web/bridge.js names them, and doc/web.md tells
// what each is for). The bundle puts no name of its own there. Nothing is
// decoded or copied for a hook that nobody has set.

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

// Each write of the game, heap[at] on for count bytes, as text, and when
// it came: the game's pauses lie between them.
export function wrote(heap, at, count) {
    if (lookUp())
        gameWrote(performance.now(), decoder.decode(heap.subarray(at, at + count), { stream: true }));
}

// Each write to the terminal, as a copy of the bytes it got: the page
// writes the next batch into the same memory once the terminal is done.
export function terminalGot(bytes) {
    globalThis.terminalGot?.(bytes.slice());
}
