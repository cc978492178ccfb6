// Plays one whole game on the fuzzer's bytes as standard input, through the
// recording console, and checks what came out. Any failed check aborts.

#include "game/board.h"
#include "tests/record.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

int tictactoe_main();

namespace {

[[noreturn]] void fail(const char *what, const std::string &out, size_t at)
{
    std::fprintf(stderr, "check failed: %s at output byte %zu\n", what, at);
    std::fprintf(stderr, "output there: \"%s\"\n", out.substr(at, 120).c_str());
    std::abort();
}

// Output that grows without bound means the game no longer waits for input:
// every prompt reads at least one byte, or ends the game when none is left.
class Bounded : public std::stringbuf {
public:
    explicit Bounded(size_t limit) : limit_(limit) {}

protected:
    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        grow(static_cast<size_t>(n));
        return std::stringbuf::xsputn(s, n);
    }
    int_type overflow(int_type c) override
    {
        grow(1);
        return std::stringbuf::overflow(c);
    }

private:
    void grow(size_t n)
    {
        written_ += n;
        if (written_ > limit_) {
            std::fprintf(stderr, "check failed: the game does not end with its input\n");
            std::abort();
        }
    }
    size_t limit_;
    size_t written_ = 0;
};

// How every run opens: the welcome card between its clears and its pause.
std::string opening()
{
    std::string s;
    for (int r = 0; r < 20; r++) {
        for (int c = 0; c < 98; c++) {
            char ch = '*';
            if (r >= 7 && r <= 12 && c >= 32 && c <= 64) {
                ch = ' ';
                if (r == 8 && c >= 33)
                    ch = "Welcome to Orvane's application."[c - 33];
                if (r == 9 && c >= 37 && c <= 57)
                    ch = "T I C   T A C   T O E"[c - 37];
            }
            s += ch;
        }
        s += '\n';
    }
    return "{cls}" + s + "{sleep 3}{cls}";
}

const std::string head =
    "\t\t----------------------------------------------------------------\n"
    "\t\t                     T I C  T A C  T O E                       \n"
    "\t\t----------------------------------------------------------------\n"
    "\tPlayer1[X]\n\tPlayer2[O]\n\tPress 0 to exit/repeat invalid options.\n";

// The board with '#' where a cell goes, cells 1 to 9 in order.
const std::string board =
    "\t\t\t\t  #  |  #  |   # \n"
    "\t\t\t\t_____|_____|_____\n"
    "\t\t\t\t  #  |  #  |   # \n"
    "\t\t\t\t_____|_____|_____\n"
    "\t\t\t\t  #  |  #  |   #  \n"
    "\t\t\t\t     |     |     \n";

// Everything else the game may write, each a whole text.
const char *const texts[] = {
    "\tPlayer1 [X] turn:",
    "\tPlayer2 [O] turn:",
    "Wrong option!Player1 [O] turn again:",
    "Wrong option!Player1 [X] turn again:",
    "player1[X] terminate the game",
    "player2[O] terminate the game",
    "\t\t\tPlayer1 [X] wins the GAME\n",
    "\t\t\tPlayer2 [O] wins the GAME\n",
    "\t\t\nPress 0 to exit \n\t\tPress 1 to continue.",
    "\t==============GAME OVER===================",
    "{exit}",
};

bool at(const std::string &out, size_t pos, std::string_view text)
{
    return out.compare(pos, text.size(), text) == 0;
}

// Reads the cells of a board drawn at pos into cells, or returns false.
bool readBoard(const std::string &out, size_t pos, char *cells)
{
    if (out.size() - pos < board.size())
        return false;
    int k = 0;
    for (size_t i = 0; i < board.size(); i++) {
        char c = out[pos + i];
        if (board[i] == '#') {
            if (c != 'X' && c != 'O' && c != '1' + k)
                return false;
            cells[k++] = c;
        } else if (c != board[i]) {
            return false;
        }
    }
    return true;
}

void verify(const std::string &out)
{
    static const std::string start = opening();
    if (!at(out, 0, start))
        fail("the game does not open with the welcome card", out, 0);

    char shown[10] = "123456789";
    int boards = 0;
    int clears = 2;
    bool paused = false;  // a 5 s pause has happened; nothing may follow but the end
    size_t pos = start.size();
    while (pos < out.size()) {
        if (paused && !at(out, pos, "{exit}"))
            fail("output after the winner's pause", out, pos);
        if (at(out, pos, "{exit}") && pos + 6 != out.size())
            fail("output after the end", out, pos);
        if (at(out, pos, "{cls}")) {
            clears++;
            pos += 5;
            continue;
        }
        if (at(out, pos, "{sleep 5}")) {
            paused = true;
            pos += 9;
            continue;
        }
        if (at(out, pos, head)) {
            pos += head.size();
            char cells[9];
            if (!readBoard(out, pos, cells))
                fail("the title block without a board", out, pos);
            // The first board is the empty one; each later one adds one mark.
            int changed = 0;
            for (int k = 0; k < 9; k++) {
                if (cells[k] == shown[k])
                    continue;
                if (shown[k] != '1' + k)
                    fail("a marked cell changed", out, pos);
                changed++;
                shown[k] = cells[k];
            }
            if (changed != (boards == 0 ? 0 : 1))
                fail("a board that is not one mark on from the last", out, pos);
            boards++;
            pos += board.size();
            continue;
        }
        bool known = false;
        for (const char *text : texts) {
            if (at(out, pos, text)) {
                pos += std::strlen(text);
                known = true;
                break;
            }
        }
        if (!known)
            fail("text that is not the game's", out, pos);
    }
    if (boards == 0)
        fail("no board shown", out, pos);
    if (clears != 2 + (boards - 1))
        fail("a clear that is not for a mark", out, pos);
    if (std::memcmp(shown, a, 9) != 0)
        fail("the board shown last is not the board played", out, pos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The game never resets its state; every run starts from the first.
    std::memcpy(a, b, sizeof a);
    ch1 = ch2 = '\0';
    f1 = f2 = 0;

    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    Bounded out(20000 + 100 * size);
    std::streambuf *oldIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf *oldOut = std::cout.rdbuf(&out);
    std::cin.clear();
    std::cout.clear();

    int status = 0;
    try {
        status = tictactoe_main();
    } catch (const record::Exit &) {
        status = 0;
    }

    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cin.clear();
    if (status != 0) {
        std::fprintf(stderr, "check failed: status %d\n", status);
        std::abort();
    }
    verify(out.str());
    return 0;
}
