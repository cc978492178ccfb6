// The page's own console with its pauses recorded, for the browser tests
// that play whole games: linked with console::sleep and console::readIn
// wrapped (--wrap), it is the page's console in all else. A pause is handed
// to the page's gamePaused(seconds), and the game goes on as soon as the
// promise it returns settles, or at once where the page has none: a test
// looks at the screen of the pause for as long as it needs, and does not
// wait out 3 or 5 seconds. gameReading(1) and gameReading(0) mark each
// read, so that a test can tell a game that waits for an answer from one
// that is still drawing. Both hooks are named with the page's own in
// web/bridge.js.

#include "console.h"
#include "platform_io.h"

#include <emscripten.h>

#include <cstddef>
#include <iostream>

// clang-format off
// As the page's own reads: the page resumes the game as a browser callback
// does, where an exit is the end of the run (console_web.cpp). Listed in
// ASYNCIFY_IMPORTS (web/CMakeLists.txt).
EM_JS(void, pagePaused, (int seconds), {
    if (!globalThis.gamePaused)
        return;
    Asyncify.handleSleep(wakeUp => globalThis.gamePaused(seconds).then(() => callUserCallback(wakeUp)));
});

EM_JS(void, pageReading, (int reading), {
    if (globalThis.gameReading)
        globalThis.gameReading(reading);
});
// clang-format on

// The names the compiler gives console::sleep(int) and
// console::readIn(char *, std::size_t) on wasm32.
extern "C" long __real__ZN7console6readInEPcm(char *bytes, std::size_t count);

extern "C" void __wrap__ZN7console5sleepEi(int seconds)
{
    std::cout.flush();
    pagePaused(seconds);
}

extern "C" long __wrap__ZN7console6readInEPcm(char *bytes, std::size_t count)
{
    pageReading(1);
    const long got = __real__ZN7console6readInEPcm(bytes, count);
    pageReading(0);
    return got;
}
