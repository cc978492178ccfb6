// The game's standard input and output, checked, on every platform: the
// buffers of std::cout and std::cin over the platform's calls
// (platform_io.h), what happens when one fails, and console::exit, which
// flushes through them. A game that has lost its screen must not play on
// blind and then report success: the first write that fails, or a read
// that fails other than at the end of input, ends the program at once with
// status 1 and one line on standard error.

#include "console.h"
#include "platform_io.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

[[noreturn]] void fail(const char *what, int error)
{
    std::cerr.tie(nullptr);  // flushing the output first is what failed
    std::cerr << "tictactoe: " << what << " error: " << std::strerror(error) << '\n';
    // Not exit(): it would flush the streams again, and a flush may be what
    // failed.
    std::_Exit(1);
}

// Output is buffered until the game reads, pauses or ends, so that a redraw
// and the prompt after it reach the screen in one write.
class Output : public std::streambuf {
public:
    Output() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

protected:
    int_type overflow(int_type c) override
    {
        send();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        send();
        return 0;
    }

private:
    void send()
    {
        const char *from = pbase();
        while (from < pptr()) {
            const long n = console::writeOut(from, static_cast<std::size_t>(pptr() - from));
            if (n <= 0)
                fail("write", n < 0 ? errno : EIO);
            from += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

    std::array<char, 8192> buffer_{};
};

class Input : public std::streambuf {
protected:
    int_type underflow() override
    {
        const long n = console::readIn(buffer_.data(), buffer_.size());
        if (n < 0) {
            const int error = errno;
            // Output still works, so end the open line first if that can be
            // done: the error reads better on a line of its own.
            static_cast<void>(console::endLine());
            fail("read", error);
        }
        if (n == 0)
            return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::array<char, 8192> buffer_{};
};

// Put in place before main runs, ahead of any output, and taken out again
// after the last flush at exit, before the standard streams flush once more.
class Streams {
public:
    Streams() noexcept : oldOut_(std::cout.rdbuf(&out_)), oldIn_(std::cin.rdbuf(&in_)) {}
    ~Streams()
    {
        std::cout.flush();
        if (!console::endLine())
            fail("write", errno);
        std::cout.rdbuf(oldOut_);
        std::cin.rdbuf(oldIn_);
    }
    Streams(const Streams &) = delete;
    Streams &operator=(const Streams &) = delete;
    Streams(Streams &&) = delete;
    Streams &operator=(Streams &&) = delete;

private:
    Output out_;
    Input in_;
    std::streambuf *oldOut_;
    std::streambuf *oldIn_;
};

const Streams streams;

}  // namespace

// Alike on every platform: the flush goes through the streams above.
void console::exit()
{
    std::cout.flush();
    std::exit(0);
}
