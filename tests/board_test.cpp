/*
 * Checks cell lookup, the scan flag and change detection on the global board, which outlives each
 * test, so the fixture restores the nine digits first.
 */
#include "board.h"
#include "set_board.h"

#include <gtest/gtest.h>

namespace {

class Board : public ::testing::Test {
protected:
    void SetUp() override { setBoard("123456789"); }
};

TEST_F(Board, EachDigitNamesItsFreeCell)
{
    for (int k = 1; k <= 9; k++)
        EXPECT_EQ(findCell(static_cast<char>('0' + k)), k - 1);
}

TEST_F(Board, OtherCharactersNameNoCell)
{
    // '\0' also sits in a[9] and b[9], past the nine cells searched, so it must not come back as
    // 9.
    for (char c : {'0', '\0', ':', 'X', 'O', 'q', ' ', '\n', '\x80', '\xe9', '\xff'})
        EXPECT_EQ(findCell(c), -1) << "character " << static_cast<int>(c);
}

TEST_F(Board, MarkedCellIsNamedByNeitherItsDigitNorItsMark)
{
    setBoard("1O34X6O89");
    EXPECT_EQ(findCell('5'), -1);
    EXPECT_EQ(findCell('X'), -1);
    EXPECT_EQ(findCell('O'), -1);
    EXPECT_EQ(findCell('4'), 3);
}

TEST_F(Board, ScanSetsTheFlagEitherWay)
{
    // Neither possible result, so a scan that stored nothing would show.
    int f = 7;
    scan('5', f);
    EXPECT_EQ(f, 1);
    markCell(4, x);
    scan('5', f);
    EXPECT_EQ(f, 0);
    f = 1;
    scan('\0', f);
    EXPECT_EQ(f, 0);
}

TEST_F(Board, ChangedOnceAnyCellIsMarked)
{
    EXPECT_FALSE(boardChanged());
    for (int pos = 0; pos < 9; pos++) {
        // Without this reset, the mark at pos 0 would satisfy the later passes.
        setBoard("123456789");
        markCell(pos, pos % 2 ? y : x);
        EXPECT_TRUE(boardChanged()) << "cell " << pos + 1;
    }
}

}  // namespace
