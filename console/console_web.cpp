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
// The page's side: Module.gameWrite, gameClear, gameDrain and gameRead
// (web/game.js).
// Hands bytes to the terminal; nonzero when it is too far behind.
EM_JS(int, pageWrite, (const char *bytes, std::size_t count), {
    return Module.gameWrite(HEAPU8.subarray(bytes, bytes + count)) ? 1 : 0;
});

// Clears the terminal: the page writes the sequence itself, so that it
// knows where each screen starts. Nonzero when it is too far behind.
EM_JS(int, pageClear, (), {
    return Module.gameClear() ? 1 : 0;
});

// Where the page has what the game waits for, the game goes on without
// giving way: a paste of thousands of lines, each read as it is typed,
// needs that to be fast. Else the page calls back when it has it, and
// Asyncify unwinds the game until then; the callback resumes the game as
// a browser callback does, where an exit is the end of the run, not an
// error. A rewind passes through here again, and must reach handleSleep.
// Both are listed in ASYNCIFY_IMPORTS (web/CMakeLists.txt).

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
