#include "input.h"
#include "game_over.h"

#include "console.h"

#include <iostream>

namespace {

// Input has ended or failed: nothing more can be read, so rather than
// prompting for ever the game ends as if the rounds had run out.
[[noreturn]] void stop()
{
    gameOver();
    console::exit();
}

}  // namespace

void ask(const char *prompt, char &ch)
{
    std::cout << prompt;
    if (!(std::cin >> ch))
        stop();
}

void answer(int &loops)
{
    // An answer that is no number stores 0 and ends the game by itself; a
    // failed read that stores anything else is the end of input (loops is
    // left as it was) or a number too large for an int.
    if (!(std::cin >> loops) && loops != 0)
        stop();
}
