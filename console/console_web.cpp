// Console services for a terminal in a web page, compiled to WebAssembly.
// The page shows what the game writes and hands it what the player types, a
// line at a time; pauses and reads wait without blocking the page.

#include "console/console.h"
#include "console/stream.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>

// The page's side: Module.gameWrite and Module.gameRead (web/game.js).
EM_JS(void, pageWrite, (const char *bytes, std::size_t count), {
    Module.gameWrite(HEAPU8.slice(bytes, bytes + count));
});

// Waits for at most count bytes of a typed line; none at the end of input.
EM_ASYNC_JS(int, pageRead, (char *bytes, std::size_t count), {
    const line = await Module.gameRead(count);
    HEAPU8.set(line, bytes);
    return line.length;
});

namespace console {

void cls()
{
    std::cout << "\033[H\033[2J\033[3J";
}

void sleep(int seconds)
{
    std::cout.flush();
    emscripten_sleep(static_cast<unsigned>(seconds) * 1000U);
}

void exit()
{
    std::cout.flush();
    std::exit(0);
}

bool endLine()
{
    // No prompt follows the game on the page: its last line stays as it was.
    return true;
}

long writeOut(const char *bytes, std::size_t count)
{
    pageWrite(bytes, count);
    return static_cast<long>(count);
}

long readIn(char *bytes, std::size_t count)
{
    return pageRead(bytes, count);
}

} // namespace console
