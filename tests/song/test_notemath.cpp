/*
 * Checks the report that adds up the ticks of selected lines and tells how many of each note
 * value, from whole notes down, fit into the sum. NoteMathLineTicks supplies the ticks of a single
 * line.
 */
#include "song/NoteMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NoteMath, TotalsInEveryNoteValue)
{
    const std::vector<std::string> Lines = {"C, 0, x, x, x, Q", "C, 0, x, x, x, E", "*TEMPO 90"};
    // 192 + 96 = 288 ticks. That holds one quarter with 96 left over, marked (+), and exactly
    // three eighths. Longer values do not fit and show a bare 0.
    const TNoteMathReport R = NoteMathReport(Lines);
    EXPECT_EQ(R.Caption, "Number of lines selected: 3");
    EXPECT_EQ(R.TickCount, "Tick Count: 288");
    EXPECT_EQ(R.Totals, (std::array<std::string, 7>{"0", "0", "1 (+)", "3", "6", "12", "24"}));
    EXPECT_EQ(R.Bold, (std::array<bool, 7>{false, false, true, false, false, false, false}));
}

TEST(NoteMath, TickTable)
{
    // The tables do not depend on the selection, so an empty one still fills them. Dotted is one
    // and a half times the plain value and Triplet a third of it.
    const TNoteMathReport R = NoteMathReport({});
    EXPECT_EQ(R.Plain, (std::array<int32_t, 7>{768, 384, 192, 96, 48, 24, 12}));
    EXPECT_EQ(R.Dotted, (std::array<int32_t, 7>{1152, 576, 288, 144, 72, 36, 18}));
    EXPECT_EQ(R.Triplet, (std::array<int32_t, 7>{256, 128, 64, 32, 16, 8, 4}));
    EXPECT_EQ(R.Totals[0], "0");
    EXPECT_EQ(R.TickCount, "Tick Count: 0");
}

TEST(NoteMath, LineTicks)
{
    struct TCase {
        const char* Line;
        int32_t Ticks;
    };
    const std::vector<TCase> Cases = {
        {"G, 0, 2, 3, x, Q", 192},
        {"G, 0, 2, 3, x, .H-E", 672},
        {"G, 0|W|90|1, 2, 3, x, E", 96}, // a cell's own duration does not count
        {"G, 0, 2, 3, x, Z", 0},
        {"no comma W", 0},
        {"", 0},
        {"*VOLUME 90, W", 0}, // a directive with a comma takes no time
        {"  *TEMPO 60, Q", 0},
        {"*** Bar 1 ***", 0},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(NoteMathLineTicks(Case.Line), Case.Ticks) << Case.Line;
}

TEST(NoteMath, FewTicksPerQuarterNeverDivideByZero)
{
    const std::vector<std::string> Lines = {"G, 0, 2, 3, x, Q"};
    // With 8 ticks to a quarter the shortest value would be half a tick and becomes 0, so its
    // total is set to 0 without dividing.
    const TNoteMathReport R = NoteMathReport(Lines, 8);
    EXPECT_EQ(R.TotalTicks, 8);
    EXPECT_EQ(R.Plain[6], 0);
    EXPECT_EQ(R.Totals[6], "0");
    EXPECT_EQ(R.Totals[2], "1");
}

TEST(NoteMath, LongSelectionsDoNotOverflow)
{
    std::vector<std::string> Long;
    std::string Tied = "G, 0, x, x, x, W";
    for (int I = 0; I < 1000; ++I)
        Tied += "-W";
    Long.assign(3000, Tied);
    const TNoteMathReport R = NoteMathReport(Long);
    // The sum, 2306304000, is above the 32-bit limit of 2147483647. The cast comes first so that
    // the expected value is also worked out in 64 bits.
    EXPECT_EQ(R.TotalTicks, int64_t(3000) * 1001 * 768);
    EXPECT_EQ(R.TickCount, "Tick Count: " + std::to_string(int64_t(3000) * 1001 * 768));
    EXPECT_EQ(R.Totals[0], std::to_string(3000 * 1001));
}

} // namespace
