#pragma once

// What the game needs from its console. Each platform has its own source
// file behind this header, and the build picks one; the tests link a
// recording version instead.
namespace console {

// Blanks the console and homes the cursor, when there is a console to clear.
void cls();

// Puts everything written so far on the screen, then waits that long.
void sleep(int seconds);

// Puts everything written so far on the screen and ends with status 0.
[[noreturn]] void exit();

}  // namespace console
