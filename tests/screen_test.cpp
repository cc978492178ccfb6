/*
 * Compares the exact characters that head, print and inteface write, read back through Capture.
 * The head and print tests lay out the board with setBoard first; the splash test cuts the console
 * markers off both ends and checks the rest row by row.
 */
#include "capture.h"
#include "screen.h"
#include "set_board.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Head, WritesTheTitleBlock)
{
    const std::string dashes(64, '-');
    // One line of the screen per line here.
    // clang-format off
    const std::string expected =
        "\t\t" + dashes + "\n" +
        "\t\t" + std::string(21, ' ') + text::title + std::string(23, ' ') + "\n" +
        "\t\t" + dashes + "\n" +
        text::legend;
    // clang-format on
    setBoard("XOX4O6789");
    Capture out;
    head();
    EXPECT_EQ(out.str(), expected);
    // Dash rows take 67 each and the title row 47 plus the title, so title and legend must total
    // 84.
    EXPECT_EQ(out.str().size(), 265U);
}

TEST(Print, FreshBoard)
{
    setBoard("123456789");
    Capture out;
    print();
    // Cell 9 has two spaces after it, cells 3 and 6 one.
    EXPECT_EQ(out.str(),
        "\t\t\t\t  1  |  2  |   3 \n"
        "\t\t\t\t_____|_____|_____\n"
        "\t\t\t\t  4  |  5  |   6 \n"
        "\t\t\t\t_____|_____|_____\n"
        "\t\t\t\t  7  |  8  |   9  \n"
        "\t\t\t\t     |     |     \n");
}

TEST(Print, ShowsEachMarkInItsCell)
{
    // X in cell 3 and O in cell 7 would trade places if rows and columns were swapped.
    setBoard("12X456O89");
    Capture out;
    print();
    EXPECT_EQ(out.str(),
        "\t\t\t\t  1  |  2  |   X \n"
        "\t\t\t\t_____|_____|_____\n"
        "\t\t\t\t  4  |  5  |   6 \n"
        "\t\t\t\t_____|_____|_____\n"
        "\t\t\t\t  O  |  8  |   9  \n"
        "\t\t\t\t     |     |     \n");
}

TEST(Splash, IsAFramedCardBetweenTwoClears)
{
    Capture out;
    inteface();
    std::string s = out.str();

    const std::string before = "{cls}";
    const std::string after = "{sleep 3}{cls}";
    ASSERT_EQ(s.compare(0, before.size(), before), 0);
    // Keeps the two markers from overlapping, so the length given to substr cannot wrap.
    ASSERT_GE(s.size(), before.size() + after.size());
    ASSERT_EQ(s.compare(s.size() - after.size(), after.size(), after), 0);
    s = s.substr(before.size(), s.size() - before.size() - after.size());

    std::vector<std::string> rows;
    std::istringstream lines(s);
    for (std::string row; std::getline(lines, row);)
        rows.push_back(row);
    ASSERT_EQ(rows.size(), 20U);
    // getline yields the same 20 rows without a final newline, so that needs its own check.
    ASSERT_EQ(s.back(), '\n');

    const std::string stars(98, '*');
    const std::string edge(32, '*');
    const std::string right(33, '*');
    const std::string blank = edge + std::string(33, ' ') + right;
    for (int r = 0; r < 20; r++) {
        std::string expected = stars;
        if (r == 8)
            expected = edge + " " + text::welcome + right;
        else if (r == 9)
            expected = edge + "     " + text::cardTitle + "       " + right;
        else if (r >= 7 && r <= 12)
            expected = blank;
        EXPECT_EQ(rows[r], expected) << "row " << r;
        // Holds welcome to 98 - 32 - 1 - 33 = 32 characters and cardTitle to 21.
        EXPECT_EQ(rows[r].size(), 98U) << "row " << r;
    }
}

}  // namespace
