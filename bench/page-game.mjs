// The page's game (build/web/tictactoe.js), loaded under node 18 or later
// for the benchmarks. It is built for the page, which hands it its wasm
// compiled; so it is handed here too, as bytes read from the build, and
// nothing is fetched. Its script is an ES module in a .js file, which node
// before 20 loads only by its content (a data: URL).

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gameModule } from '../web/bridge.js';

const root = path.dirname(path.dirname(new URL(import.meta.url).pathname));
const build = path.join(root, 'build', 'web');

// A function that starts a game on side (web/bridge.js), and settles once
// it has ended.
export async function loadGame() {
    const script = readFileSync(path.join(build, 'tictactoe.js'), 'utf8');
    const { default: createGame } = await import(`data:text/javascript,${encodeURIComponent(script)}`);
    const wasm = await WebAssembly.compile(readFileSync(path.join(build, 'tictactoe.wasm')));
    return side => new Promise(resolve => createGame(gameModule({
        ...side,
        exited: () => {
            side.exited?.();
            resolve();
        },
    }, {
        // As on the page (web/game.js): the wasm comes compiled, and its
        // name is all the game asks for.
        locateFile: name => name,
        instantiateWasm: (imports, receive) => {
            receive(new WebAssembly.Instance(wasm, imports));
            return {};
        },
    })));
}
