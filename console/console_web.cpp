// Console services for a terminal in a web page, compiled to WebAssembly.
// The page shows what the game writes and hands it what the player types, a
// line at a time; pauses, reads and writes to a terminal that is behind
// wait without blocking the page.

#include "console.h"
#include "platform_io.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>

// The bodies are JavaScript, not for clang-format.
// clang-format off
// The page's side of each call is named in web/bridge.js.
// Hands bytes to the terminal, as where they lie in the heap: no view is
// made of them for each write. Nonzero when the terminal is too far behind.
EM_JS(int, pageWrite, (const char *bytes, std::size_t count), {
    return Module.gameWrite(HEAPU8, bytes, count) ? 1 : 0;
});

// Clears the terminal: the page writes the sequence itself, so that it
// knows where each screen starts. Nonzero when it is too far behind.
EM_JS(int, pageClear, (), {
    return Module.gameClear() ? 1 : 0;
});

// A wait that the page can meet at once is met at once: a paste of
// thousands of lines makes the game read thousands of times, each a line
// that is already typed, and giving way for each would be slow. Otherwise
// the page calls back once it is ready, and until then Asyncify unwinds
// the game. The callback resumes the game as a browser callback does, so
// that an exit there ends the run instead of raising an error. On the
// rewind the call runs again, and must reach handleSleep again. Both
// functions are listed in ASYNCIFY_IMPORTS (web/CMakeLists.txt).

// Waits until the terminal has caught up.
EM_JS(void, pageDrain, (), {
    if (Asyncify.state === Asyncify.State.Normal && Module.gameDrained())
        return;
    Asyncify.handleSleep(wakeUp => Module.gameDrain(() => callUserCallback(wakeUp)));
});

// Waits for at most count bytes of a typed line; none at the end of input.
EM_JS(int, pageRead, (char *bytes, std::size_t count), {
    if (Asyncify.state === Asyncify.State.Normal) {
        const ready = Module.gameReadNow(HEAPU8, bytes, count);
        if (ready >= 0)
            return ready;
    }
    return Asyncify.handleSleep(wakeUp => Module.gameRead(count, line => {
        HEAPU8.set(line, bytes);
        callUserCallback(() => wakeUp(line.length));
    }));
});
// clang-format on

namespace {

// What runs on the way out, after main returns or in exit, must not wait
// for the terminal: the page would take the program as finished and carry
// on under it. The handler that sets this is registered at the first write,
// after the streams were made, so it runs before they flush for the last
// time.
bool exiting = false;

}  // namespace

// The game's main, renamed by the link (--wrap=__original_main, the name
// the compiler gives a main without arguments), so that its return ends
// the program as a return from main does elsewhere: once a read has given
// way to the page, the runtime no longer waits for main's return.
extern "C" int __real___original_main();

extern "C" int __wrap___original_main()
{
    std::exit(__real___original_main());
}

namespace console {

void cls()
{
    std::cout.flush();
    if (pageClear() != 0)
        pageDrain();
}

void sleep(int seconds)
{
    std::cout.flush();
    emscripten_sleep(static_cast<unsigned>(seconds) * 1000U);
}

bool endLine()
{
    // No prompt follows the game on the page: its last line stays as it was.
    return true;
}

long writeOut(const char *bytes, std::size_t count)
{
    static const bool watched = std::atexit([] { exiting = true; }) == 0;
    if (pageWrite(bytes, count) != 0 && watched && !exiting)
        pageDrain();
    return static_cast<long>(count);
}

long readIn(char *bytes, std::size_t count)
{
    return pageRead(bytes, count);
}

}  // namespace console
