#include "capture.h"
#include "input.h"
#include "record.h"
#include "set_board.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts text on std::cin while it is alive, the stream's state fresh.
class Typed {
public:
    explicit Typed(const std::string &text) : in_(text), old_(std::cin.rdbuf(in_.rdbuf())) { std::cin.clear(); }
    ~Typed()
    {
        std::cin.rdbuf(old_);
        std::cin.clear();
    }
    Typed(const Typed &) = delete;
    Typed &operator=(const Typed &) = delete;

private:
    std::istringstream in_;
    std::streambuf *old_;
};

// What `std::cin >> ch` takes from text: the character, or none at the end.
std::string formatted(const std::string &text)
{
    std::istringstream in(text);
    char ch = '\0';
    return in >> ch ? std::string(1, ch) : std::string();
}

// What ask takes from text, the same way; "end" when the game ended there.
std::string asked(const std::string &text, std::string &written)
{
    setBoard("123456789");
    const Capture capture;
    const Typed typed(text);
    char ch = '\0';
    std::string got;
    try {
        ask("prompt:", ch);
        got = std::string(1, ch);
    } catch (const record::Exit &) {
        got = "end";
    }
    written = capture.str();
    return got;
}

// Every byte, alone and after each blank, read as `>>` reads it: blanks
// are skipped, and nothing else is, bytes above 0x7f and NUL included.
TEST(Ask, TakesTheCharacterThatAFormattedReadTakes)
{
    for (int byte = 0; byte < 256; byte++) {
        for (const std::string before : {"", " ", "\t", "\n", "\v", "\f", "\r", " \t\r\n\n  "}) {
            const std::string text = before + std::string(1, static_cast<char>(byte)) + "7";
            std::string written;
            const std::string expected = formatted(text);
            EXPECT_EQ(asked(text, written), expected.empty() ? "end" : expected)
                << "byte " << byte << " after " << before.size() << " blank(s)";
            EXPECT_EQ(written, "prompt:") << "byte " << byte;
        }
    }
}

// At the end of input, blanks or none, the game ends: its closing line
// only once a cell was marked, and then the end.
TEST(Ask, EndsTheGameAtTheEndOfInput)
{
    for (const char *text : {"", " ", " \n\t\r\v\f"}) {
        std::string written;
        EXPECT_EQ(asked(text, written), "end") << '"' << text << '"';
        EXPECT_EQ(written, "prompt:{exit}") << '"' << text << '"';
    }
    setBoard("X23456789");
    const Capture capture;
    const Typed typed("\n");
    char ch = '\0';
    EXPECT_THROW(ask("prompt:", ch), record::Exit);
    EXPECT_EQ(capture.str(), "prompt:\t==============GAME OVER==================={exit}");
}

// Several answers on one line are taken one a read, and what follows the
// last stays for the continue question's number.
TEST(Ask, LeavesTheRestForTheNextRead)
{
    const Capture capture;
    const Typed typed(" 1\t2  3\n-42 x");
    char ch = '\0';
    std::string got;
    for (int i = 0; i < 3; i++) {
        ask(">", ch);
        got += ch;
    }
    EXPECT_EQ(got, "123");
    int loops = 5;
    answer(loops);
    EXPECT_EQ(loops, -42);
    ask(">", ch);
    EXPECT_EQ(ch, 'x');
    EXPECT_EQ(capture.str(), ">>>>");
}

// Hands its pieces over one a read, as a terminal does its lines; an
// empty piece is an end of input, after which a terminal reads on.
class Pieces : public std::streambuf {
public:
    explicit Pieces(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

protected:
    int_type underflow() override
    {
        if (next_ == pieces_.size())
            return traits_type::eof();
        std::string &piece = pieces_[next_++];
        if (piece.empty())
            return traits_type::eof();
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(piece[0]);
    }

private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
};

// The continue question's number may end where the input ends; the
// next read then reads nothing more: on a terminal, it would wait for a
// second Ctrl-D.
TEST(Ask, ReadsNothingOnceTheInputHasEnded)
{
    setBoard("123456789");
    const Capture capture;
    Pieces pieces({"1", "", "5"});
    std::streambuf *old = std::cin.rdbuf(&pieces);
    std::cin.clear();
    int loops = 0;
    char ch = '\0';
    bool ended = false;
    try {
        answer(loops);
        ask(">", ch);
    } catch (const record::Exit &) {
        ended = true;
    }
    std::cin.rdbuf(old);
    std::cin.clear();
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(ended) << "read '" << ch << "' after the end";
    EXPECT_EQ(capture.str(), ">{exit}");
}

}  // namespace
