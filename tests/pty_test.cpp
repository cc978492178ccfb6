// The real program on a pseudo-terminal: there, and only there, it clears.

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

const std::string clear = "\033[H\033[2J\033[3J";

struct Session {
    std::string out;
    int status = -1;
};

Session onTerminal(const std::string &typed)
{
    Session run;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return run;
    if (pid == 0) {
        execl(TICTACTOE, TICTACTOE, static_cast<char *>(nullptr));
        _exit(127);
    }
    // The terminal keeps what is typed until the game reads it.
    if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
        ADD_FAILURE() << "could not type the input";
    char buf[4096];
    for (;;) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0)
            run.out.append(buf, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;  // EIO once the game has closed its side
    }
    waitpid(pid, &run.status, 0);
    close(master);
    return run;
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
    Session run = onTerminal("1\n4\nq\n");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(count(run.out, clear), 4);

    // The splash sits between the first two clears.
    size_t first = run.out.find(clear);
    size_t second = run.out.find(clear, first + 1);
    std::string splash = run.out.substr(first + clear.size(), second - first - clear.size());
    EXPECT_NE(splash.find("Welcome to Orvane's application."), std::string::npos);
    EXPECT_EQ(splash.find("Player1"), std::string::npos);

    EXPECT_EQ(run.out.substr(run.out.size() - 29), "player1[X] terminate the game");
}

} // namespace
