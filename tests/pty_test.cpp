// The real program on a pseudo-terminal: there, and only there, it clears,
// and it ends its last line so that the shell's prompt starts a fresh one.

#include "deadline.h"
#include "golden.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string clear = "\033[H\033[2J\033[3J";

struct Line {  // how the terminal, or standard input, is set up
    // Standard input from this file instead of the terminal.
    const char *input = nullptr;
    // Leaves the terminal non-blocking, as an earlier program may, and types
    // each answer only once its prompt shows, so that the game finds nothing
    // to read and must wait. Echo and output processing are off, so that
    // only the game's own bytes come out.
    bool nonBlocking = false;
    // Typed at each prompt, as a player types, rather than all ahead.
    bool paced = false;
    // How long after its prompt each answer is typed, when it is.
    std::chrono::milliseconds pace{100};
    // Changes the terminal's mode before the game starts.
    void (*mode)(termios &) = nullptr;
};

struct Session {
    std::string out;
    int status = -1;
    // What the test waited for when it gave up on the game, if it did.
    std::string gaveUp;
};

// How long a game may take on the terminal: its pauses and a busy
// machine take far less. A game that waits for what never comes fails
// the test then, rather than hanging it.
constexpr auto patience = std::chrono::seconds(40);

bool endsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void prepareChild(const Line &line)
{
    if (line.input != nullptr) {
        int in = open(line.input, O_RDONLY);
        if (in < 0)
            _exit(126);
        dup2(in, STDIN_FILENO);
    }
    if (line.nonBlocking) {
        termios mode{};
        tcgetattr(STDOUT_FILENO, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
        // Standard input, output and error share the terminal's open file.
        fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    }
    if (line.mode != nullptr) {
        termios mode{};
        tcgetattr(STDOUT_FILENO, &mode);
        line.mode(mode);
        tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
    }
}

// The last line of the continue question, which ends it on the screen.
const std::string questionEnd = std::string(text::question).substr(std::string(text::question).rfind('\n') + 1);

// Whether the game waits for an answer: its output ends with a prompt.
bool prompted(const std::string &out)
{
    return !out.empty() && (out.back() == ':' || endsWith(out, questionEnd));
}

void type(int master, const std::string &keys)
{
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        ADD_FAILURE() << "could not type the input";
}

// Plays the answers, one per line; all are typed ahead unless set up
// otherwise. Gives up on the game, and kills it, past the patience.
Session onTerminal(const std::vector<std::string> &answers, const Line &line = {})
{
    Session run;
    int master = -1;
    // One terminal at a time: a game started meanwhile from another thread
    // would keep this terminal's other side open, and its end unseen.
    static std::mutex opening;
    std::unique_lock<std::mutex> opened(opening);
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return run;
    if (pid == 0) {
        prepareChild(line);
        execl(TICTACTOE, TICTACTOE, static_cast<char *>(nullptr));
        _exit(127);
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    opened.unlock();
    std::size_t next = 0;
    if (!line.nonBlocking && !line.paced) {
        // The terminal keeps what is typed until the game reads it.
        for (; next < answers.size(); next++)
            type(master, answers[next]);
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    char buf[4096];
    for (;;) {
        if (!readableBefore(master, deadline)) {
            const std::string awaited =
                next < answers.size() && (line.nonBlocking || line.paced)
                    ? "a prompt for answer " + std::to_string(next + 1) + " of " + std::to_string(answers.size())
                    : "the game to end";
            run.gaveUp = "waited " + std::to_string(patience.count()) + " s for " + awaited + "; it last wrote [" +
                         lastWritten(run.out) + "]";
            kill(pid, SIGKILL);
            break;
        }
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            run.out.append(buf, static_cast<size_t>(n));
            if (next < answers.size() && prompted(run.out)) {
                std::this_thread::sleep_for(line.pace);
                type(master, answers[next++]);
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the game has closed its side
        }
    }
    waitpid(pid, &run.status, 0);
    close(master);
    return run;
}

std::vector<std::string> goldenAnswers(const std::string &name)
{
    std::istringstream in(slurp(std::string(GOLDEN) + "/" + name + ".in"));
    std::vector<std::string> answers;
    for (std::string line; std::getline(in, line);)
        answers.push_back(line + "\n");
    return answers;
}

// A text as the terminal shows it: each line break as CR LF.
std::string crlf(const std::string &s)
{
    std::string shown;
    for (char c : s) {
        if (c == '\n')
            shown += '\r';
        shown += c;
    }
    return shown;
}

int count(const std::string &s, const std::string &part)
{
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
        n++;
    return n;
}

TEST(Terminal, ClearsAroundTheSplashAndForEveryMark)
{
    // X marks 1, O marks 4, then X ends the game.
    Session run = onTerminal({"1\n4\nq\n"});
    ASSERT_EQ(run.gaveUp, "");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(count(run.out, clear), 4);

    // The splash sits between the first two clears.
    size_t first = run.out.find(clear);
    size_t second = run.out.find(clear, first + 1);
    std::string splash = run.out.substr(first + clear.size(), second - first - clear.size());
    EXPECT_NE(splash.find(text::welcome), std::string::npos);
    EXPECT_EQ(splash.find("Player1"), std::string::npos);

    EXPECT_TRUE(endsWith(run.out, std::string(text::quitX) + "\r\n"));
}

// The game exited with this status, and the terminal shows this at the end.
void expectEnd(const Session &run, int status, const std::string &tail)
{
    ASSERT_EQ(run.gaveUp, "");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), status);
    const std::size_t shown = std::min(run.out.size(), tail.size() + 20);
    EXPECT_TRUE(endsWith(run.out, tail)) << "ends with [" << run.out.substr(run.out.size() - shown) << "]";
}

// However the game ends, the terminal's last line is ended, once: the
// cursor is in column 0 below the last message, where the shell's prompt
// goes. The terminal turns each line break into CR LF.
TEST(Terminal, EveryWayOutEndsTheLastLine)
{
    struct Way {
        const char *name;
        std::vector<std::string> answers;
        const char *input;  // standard input, when not the terminal
        int status;
        std::string tail;  // the end of what the terminal shows
    };
    const Way ways[] = {
        {"win, which ends its line itself", goldenAnswers("x-wins-357"), nullptr, 0,
            "\t\t\t\t     |     |     \r\n" + crlf(text::winX)},
        {"termination", {"1\n", "q\n"}, nullptr, 0, std::string(text::turnO) + text::quitO + "\r\n"},
        {"GAME OVER at the end of input", {"1\n", "4\n", "\x04"}, nullptr, 0,
            std::string(text::turnX) + text::gameOver + "\r\n"},
        {"continue answered 0", goldenAnswers("draw-continue-0"), nullptr, 0, crlf(text::question) + "\r\n"},
        {"end of input at the first prompt", {"\x04"}, nullptr, 0, std::string(text::turnX) + "\r\n"},
        {"read error, its line on the terminal too", {}, ".", 1,
            std::string(text::turnX) + "\r\ntictactoe: read error: Is a directory\r\n"},
    };
    // Each waits out the welcome card: play them side by side.
    std::vector<std::future<Session>> runs;
    for (const Way &way : ways) {
        Line line;
        line.input = way.input;
        runs.push_back(std::async(std::launch::async, [&way, line] { return onTerminal(way.answers, line); }));
    }
    for (std::size_t i = 0; i < runs.size(); i++) {
        SCOPED_TRACE(ways[i].name);
        expectEnd(runs[i].get(), ways[i].status, ways[i].tail);
    }
}

// The game's last line is ended once, whatever the terminal's mode makes
// of the echo of the answer that ends it: the continue question answered
// 0, typed once it is asked.
TEST(Terminal, EveryModeEndsTheLastLineOnce)
{
    struct Mode {
        const char *name;
        void (*set)(termios &);
        std::string tail;  // after the question's last line
    };
    const Mode modes[] = {
        {"echo", [](termios &) {}, "0\r\n"},
        {"-echo", [](termios &m) { m.c_lflag &= ~tcflag_t{ECHO}; }, "\r\n"},
        {"-echo echonl", [](termios &m) { m.c_lflag = (m.c_lflag & ~tcflag_t{ECHO}) | ECHONL; }, "\r\n"},
        {"-icanon", [](termios &m) { m.c_lflag &= ~tcflag_t{ICANON}; }, "0^J\r\n"},
        {"-icanon -echoctl", [](termios &m) { m.c_lflag &= ~tcflag_t{ICANON | ECHOCTL}; }, "0\r\n"},
        {"-icanon -echo echonl", [](termios &m) { m.c_lflag = (m.c_lflag & ~tcflag_t{ICANON | ECHO}) | ECHONL; },
            "\r\n"},
        {"raw", [](termios &m) { cfmakeraw(&m); }, "\n"},
    };
    std::vector<std::future<Session>> runs;
    for (const Mode &mode : modes) {
        Line line;
        line.paced = true;
        line.mode = mode.set;
        runs.push_back(
            std::async(std::launch::async, [line] { return onTerminal(goldenAnswers("draw-continue-0"), line); }));
    }
    for (std::size_t i = 0; i < runs.size(); i++) {
        SCOPED_TRACE(modes[i].name);
        expectEnd(runs[i].get(), 0, questionEnd + modes[i].tail);
    }
}

// A terminal left non-blocking answers a read that finds nothing, and a
// write that finds it full, with EAGAIN: the game waits, as on any other.
TEST(Terminal, LeftNonBlockingPlaysAWholeGame)
{
    Line line;
    line.nonBlocking = true;
    const Session run = onTerminal(goldenAnswers("x-wins-357"), line);
    ASSERT_EQ(run.gaveUp, "");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.out, expectedOutput("x-wins-357", clear));
}

// Not canonical, with VMIN 0 and this VTIME. Echo and output processing
// are off, so that only the game's own bytes come out.
void keysOnly(termios &m, cc_t time)
{
    m.c_lflag &= ~tcflag_t{ICANON | ECHO};
    m.c_oflag &= ~tcflag_t{OPOST};
    m.c_cc[VMIN] = 0;
    m.c_cc[VTIME] = time;
}

// A terminal that is not canonical, with VMIN 0, answers a read that
// finds no key yet with nothing, at once or after VTIME: the game waits
// for the key all the same.
TEST(Terminal, WaitsForAKeyWhereAReadFindsNone)
{
    using namespace std::chrono_literals;
    struct Wait {
        const char *name;
        void (*set)(termios &);
        std::chrono::milliseconds pace;  // longer than VTIME
    };
    const Wait waits[] = {
        {"min 0 time 0", [](termios &m) { keysOnly(m, 0); }, 100ms},
        {"min 0 time 5", [](termios &m) { keysOnly(m, 5); }, 800ms},
    };
    std::vector<std::future<Session>> runs;
    for (const Wait &wait : waits) {
        Line line;
        line.paced = true;
        line.pace = wait.pace;
        line.mode = wait.set;
        runs.push_back(
            std::async(std::launch::async, [line] { return onTerminal(goldenAnswers("x-wins-357"), line); }));
    }
    for (std::size_t i = 0; i < runs.size(); i++) {
        SCOPED_TRACE(waits[i].name);
        const Session run = runs[i].get();
        ASSERT_EQ(run.gaveUp, "");
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_EQ(run.out, expectedOutput("x-wins-357", clear));
    }
}

}  // namespace
