// Plays one whole game on the fuzzer's bytes as standard input, through the
// recording console, and checks what came out. Any failed check aborts.

#include "board.h"
#include "record.h"
#include "screen.h"
#include "texts.h"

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

// What a screen function writes, through the recording console.
template <typename Screen>
std::string written(Screen screen)
{
    std::ostringstream out;
    std::streambuf *old = std::cout.rdbuf(out.rdbuf());
    screen();
    std::cout.rdbuf(old);
    return out.str();
}

// The screens come from the game's own functions: their layout is checked
// byte for byte by the unit tests and the golden transcripts, and here only
// their order and the marks on the board. Drawn once, before any game.
struct Screens {
    std::string opening = written(inteface);  // the welcome card between its clears and its pause
    std::string title = written(head);
    std::string board;  // '#' where a cell goes, cells 1 to 9 in order
    Screens()
    {
        std::memcpy(a, "#########", 9);
        board = written(print);
        std::memcpy(a, b, sizeof a);
    }
};

const Screens &screens()
{
    static const Screens drawn;
    return drawn;
}

// Everything else the game may write, each a whole text.
const char *const texts[] = {
    text::turnX,
    text::turnO,
    text::retryO,
    text::retryX,
    text::quitX,
    text::quitO,
    text::winX,
    text::winO,
    text::question,
    text::gameOver,
    "{exit}",
};

bool at(const std::string &out, size_t pos, std::string_view text)
{
    return out.compare(pos, text.size(), text) == 0;
}

// Reads the cells of a board drawn at pos into cells, or returns false.
bool readBoard(const std::string &out, size_t pos, char *cells)
{
    const std::string &board = screens().board;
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
    const std::string &start = screens().opening;
    const std::string &title = screens().title;
    const std::string &board = screens().board;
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
        if (at(out, pos, title)) {
            pos += title.size();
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
    screens();
    // The game never resets its state, so each run starts it afresh here.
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
