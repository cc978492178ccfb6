// The real program writing into a pipe: a pipe gets the game's texts alone,
// byte for byte, however slowly it is read and even when it was left
// non-blocking, where a write that finds it full fails with EAGAIN.

#include "deadline.h"
#include "golden.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char *name;  // golden transcript played
    bool slow;         // a small non-blocking pipe, read late and slowly
};

struct Outcome {
    std::string out;
    int status = -1;
    // What the test waited for when it gave up on the game, if it did.
    std::string gaveUp;
};

// How long a game may take: its pauses and a busy machine take far less.
constexpr auto patience = std::chrono::seconds(40);

Outcome play(const Case &c)
{
    Outcome result;
    // Closed on exec: a game started from another thread meanwhile would
    // keep this pipe open, and its end unseen.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return result;
    if (c.slow) {
        // One page, the smallest a pipe can be: less than the game writes.
        fcntl(ends[1], F_SETPIPE_SZ, 4096);
        fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    }
    const std::string input = std::string(GOLDEN) + "/" + c.name + ".in";
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        if (in < 0)
            _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        execl(TICTACTOE, TICTACTOE, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    const std::size_t chunk = c.slow ? 64 : 4096;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    if (c.slow) {
        // Nothing is read until the pipe is nearly full, so that the game
        // meets a full pipe; a game that gave up has ended by then.
        auto running = [pid] {
            siginfo_t info{};
            const int options = WEXITED | WNOHANG | WNOWAIT;
            return waitid(P_PID, static_cast<id_t>(pid), &info, options) == 0 && info.si_pid == 0;
        };
        int queued = 0;
        while (ioctl(ends[0], FIONREAD, &queued) == 0 && queued < 4000 && running() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    char buf[4096];
    for (;;) {
        if (!readableBefore(ends[0], deadline)) {
            result.gaveUp = "waited " + std::to_string(patience.count()) + " s for the game to end; it last wrote [" +
                            lastWritten(result.out) + "]";
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(ends[0], buf, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.out.append(buf, static_cast<std::size_t>(n));
        if (c.slow)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(ends[0]);
    waitpid(pid, &result.status, 0);
    return result;
}

TEST(Pipe, GetsTheGameTextsAloneByteForByte)
{
    const Case cases[] = {
        {"quit-o-turn", false},            // ends with a termination message, no line break
        {"end-of-input-mid-game", false},  // ends with GAME OVER, no line break
        {"x-wins-357", true},
    };
    // Each waits out the welcome card: play them side by side.
    std::vector<std::future<Outcome>> runs;
    for (const Case &c : cases)
        runs.push_back(std::async(std::launch::async, [&c] { return play(c); }));
    for (std::size_t i = 0; i < runs.size(); i++) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const Outcome r = runs[i].get();
        ASSERT_EQ(r.gaveUp, "");
        ASSERT_TRUE(WIFEXITED(r.status));
        EXPECT_EQ(WEXITSTATUS(r.status), 0);
        const std::string expected = expectedOutput(c.name);
        EXPECT_EQ(r.out.size(), expected.size());
        EXPECT_EQ(r.out, expected);
    }
}

}  // namespace
