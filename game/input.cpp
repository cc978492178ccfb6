#include "input.h"
#include "game_over.h"

#include "console.h"

#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

// Input has ended or failed: nothing more can be read, so rather than
// prompting for ever the game ends as if the rounds had run out.
[[noreturn]] void stop()
{
    gameOver();
    console::exit();
}

// The blanks of the "C" locale, which the game's streams keep: what
// `std::cin >> ch` skips before the character it reads.
bool blank(std::streambuf::int_type c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What `std::cout << prompt; std::cin >> ch` does, on the streams'
// buffers directly: the flush of the tied output, the blanks skipped, one
// character taken. A paste of thousands of answers spends more time in a
// formatted read's sentry and locale lookups than in the rest of the game.
bool choose(const char *prompt, char &ch)
{
    std::cout.rdbuf()->sputn(prompt, static_cast<std::streamsize>(std::strlen(prompt)));
    if (!std::cin.good()) {
        std::cin.setstate(std::ios::failbit);
        return false;
    }
    std::cout.flush();
    std::streambuf *in = std::cin.rdbuf();
    using traits = std::streambuf::traits_type;
    std::streambuf::int_type c = in->sgetc();
    while (!traits::eq_int_type(c, traits::eof()) && blank(c))
        c = in->snextc();
    if (traits::eq_int_type(c, traits::eof())) {
        std::cin.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    ch = traits::to_char_type(c);
    in->sbumpc();
    return true;
}

}  // namespace

void ask(const char *prompt, char &ch)
{
    if (!choose(prompt, ch))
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
