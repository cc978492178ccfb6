#include "capture.h"
#include "check.h"
#include "record.h"
#include "set_board.h"
#include "texts.h"

#include <gtest/gtest.h>

namespace {

const std::string xWins = text::winX;
const std::string oWins = text::winO;
const std::string paused = "{sleep 5}{exit}";
const std::string atOnce = "{exit}";

struct Case {
    const char *board;  // cells 1 to 9
    std::string out;    // empty when check returns
};

// Shown when a case fails.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.board;
}

class Check : public ::testing::TestWithParam<Case> {};

TEST_P(Check, AnnouncesTheFirstLineFoundOrReturns)
{
    const Case &c = GetParam();
    setBoard(c.board);
    bool ended = false;
    Capture out;
    try {
        check();
    } catch (const record::Exit &) {
        ended = true;
    }
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(ended, !c.out.empty());
}

// Each case is named by its board.
std::string boardName(const ::testing::TestParamInfo<Case> &info)
{
    return info.param.board;
}

// One case per line, laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(LinesOfX, Check, ::testing::Values(
    Case{"XXX456789", xWins + paused},
    Case{"123XXX789", xWins + paused},
    Case{"123456XXX", xWins + paused},
    Case{"X23X56X89", xWins + paused},
    Case{"1X34X67X9", xWins + paused},
    Case{"X234X678X", xWins + paused},
    Case{"12X4X6X89", xWins + atOnce},
    Case{"12X45X78X", xWins + paused}), boardName);

INSTANTIATE_TEST_SUITE_P(LinesOfO, Check, ::testing::Values(
    Case{"OOO456789", oWins + paused},
    Case{"123OOO789", oWins + paused},
    Case{"123456OOO", oWins + paused},
    Case{"O23O56O89", oWins + paused},
    Case{"1O34O67O9", oWins + paused},
    Case{"O234O678O", oWins + paused},
    Case{"12O4O6O89", oWins + atOnce},
    Case{"12O45O78O", oWins + paused}), boardName);

INSTANTIATE_TEST_SUITE_P(Order, Check, ::testing::Values(
    // 1-5-9 is looked at before 3-5-7 for X, so the pause happens
    Case{"X2X4X6X8X", xWins + paused},
    // X: 3-5-7 before 3-6-9; O: 3-6-9 before 3-5-7
    Case{"12X4XXX8X", xWins + atOnce},
    Case{"12O4OOO8O", oWins + paused},
    // X's lines are all looked at before any of O's
    Case{"OOO4567XX", oWins + paused},
    Case{"OOOXXX789", xWins + paused},
    Case{"O2XO5XO8X", xWins + paused}), boardName);

INSTANTIATE_TEST_SUITE_P(NoLine, Check, ::testing::Values(
    Case{"123456789", ""},
    Case{"XOXXOXOXO", ""},
    Case{"XXOOOXXXO", ""},
    Case{"XX3OO6789", ""}), boardName);
// clang-format on

}  // namespace
