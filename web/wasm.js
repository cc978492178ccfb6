// The game's wasm, as bytes in the page's script, compiled off the main
// thread while the page opens its terminal, and once for all games: each
// new game is a new instance of the same module.
import bytes from 'tictactoe.wasm';

let module = null;
// Settles once the module is compiled.
export const compiled = WebAssembly.compile(bytes).then(made => { module = made; });

// Each game's instance, made at once from the compiled module, through
// emscripten's instantiateWasm hook.
export function instantiate(imports, receive) {
    receive(new WebAssembly.Instance(module, imports));
    return {};
}
