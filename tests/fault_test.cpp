// The real program when its standard input or output fails: it stops at
// once with status 1 and one line on standard error, rather than playing on
// blind and reporting success.

#include "deadline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// How standard input and output are set up for the game, in the child.
enum class Setup { FullDevice, OutputClosed, ReaderGone, ReaderGoneSigpipe, InputDirectory };

struct Case {
    const char *name;
    Setup setup;
    int status;         // expected exit status, or -1 for death by SIGPIPE
    const char *error;  // expected standard error, whole
};

struct Outcome {
    int status = -1;
    std::string err;
    // What the test waited for when it gave up on the game, if it did.
    std::string gaveUp;
};

// How long a game may take. Each here ends at its first write, before any
// pause; a busy machine takes far less than this.
constexpr auto patience = std::chrono::seconds(20);

void prepare(Setup setup)
{
    int out = -1;
    int in = open("/dev/null", O_RDONLY);
    switch (setup) {
    case Setup::FullDevice:
        out = open("/dev/full", O_WRONLY);
        break;
    case Setup::OutputClosed:
        break;
    case Setup::ReaderGone:
    case Setup::ReaderGoneSigpipe: {
        int ends[2];
        if (pipe(ends) != 0)
            _exit(126);
        close(ends[0]);
        out = ends[1];
        // An ignored signal stays ignored across exec; the default one kills.
        if (setup == Setup::ReaderGone)
            std::signal(SIGPIPE, SIG_IGN);
        break;
    }
    case Setup::InputDirectory:
        out = open("/dev/null", O_WRONLY);
        close(in);
        in = open(".", O_RDONLY | O_DIRECTORY);
        break;
    }
    dup2(in, STDIN_FILENO);
    if (out >= 0)
        dup2(out, STDOUT_FILENO);
    else
        close(STDOUT_FILENO);
}

// Runs argv (the game, or a tracer in front of it) set up as asked.
Outcome run(Setup setup, const std::vector<const char *> &argv)
{
    Outcome result;
    int err[2];
    if (pipe(err) != 0)
        return result;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // a tracer and the game it runs, to kill as one
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        prepare(setup);
        std::vector<char *> args;
        for (const char *a : argv)
            args.push_back(const_cast<char *>(a));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    char buf[512];
    for (;;) {
        if (!readableBefore(err[0], deadline)) {
            result.gaveUp = "waited " + std::to_string(patience.count()) +
                            " s for the game to end; it wrote on standard error [" + result.err + "]";
            kill(-pid, SIGKILL);
            break;
        }
        const ssize_t n = read(err[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.err.append(buf, static_cast<size_t>(n));
    }
    close(err[0]);
    waitpid(pid, &result.status, 0);
    return result;
}

const Case cases[] = {
    {"full device", Setup::FullDevice, 1, "tictactoe: write error: No space left on device\n"},
    {"output closed", Setup::OutputClosed, 1, "tictactoe: write error: Bad file descriptor\n"},
    {"reader gone, SIGPIPE ignored", Setup::ReaderGone, 1, "tictactoe: write error: Broken pipe\n"},
    {"reader gone, SIGPIPE as it comes", Setup::ReaderGoneSigpipe, -1, ""},
    {"input a directory", Setup::InputDirectory, 1, "tictactoe: read error: Is a directory\n"},
};

TEST(Faults, EndAtOnceWithStatusOneAndOneLine)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome r = run(c.setup, {TICTACTOE});
        ASSERT_EQ(r.gaveUp, "");
        if (c.status < 0) {
            ASSERT_TRUE(WIFSIGNALED(r.status));
            EXPECT_EQ(WTERMSIG(r.status), SIGPIPE);
        } else {
            ASSERT_TRUE(WIFEXITED(r.status));
            EXPECT_EQ(WEXITSTATUS(r.status), c.status);
        }
        EXPECT_EQ(r.err, c.error);
    }
}

// The first write fails while the welcome card is drawn, before its pause:
// the system calls show that nothing is slept and nothing is read after it.
TEST(Faults, NothingIsSleptOrReadAfterAFailedWrite)
{
#ifndef STRACE
    GTEST_SKIP() << "strace is not installed";
#else
    // A trace of its own: another run of the suite may be tracing beside it.
    std::string log = testing::TempDir() + "fault-trace-XXXXXX";
    const int made = mkstemp(log.data());
    ASSERT_GE(made, 0) << "could not make " << log;
    close(made);
    const struct Removed {
        std::string path;
        ~Removed() { unlink(path.c_str()); }
    } removed{log};
    Outcome r = run(Setup::FullDevice,
        {STRACE, "-qq", "-e", "trace=write,read,nanosleep,clock_nanosleep", "-o", log.c_str(), TICTACTOE});
    ASSERT_EQ(r.gaveUp, "");
    ASSERT_TRUE(WIFEXITED(r.status));
    EXPECT_EQ(WEXITSTATUS(r.status), 1);

    std::ifstream in(log);
    std::string line;
    bool failed = false;
    while (std::getline(in, line)) {
        if (line.rfind("write(1,", 0) == 0 && line.find("ENOSPC") != std::string::npos)
            failed = true;
        else if (failed && line.rfind("write(2,", 0) != 0)
            ADD_FAILURE() << "after the failed write: " << line;
    }
    EXPECT_TRUE(failed) << "no failed write in the trace";
#endif
}

}  // namespace
