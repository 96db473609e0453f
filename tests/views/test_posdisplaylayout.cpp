/*
 * Checks the arithmetic behind a three-box display: milliseconds split into clock parts and text,
 * the pixel geometry of the boxes, and a shrinking repeat interval. The layout functions work on
 * plain numbers, so no window is needed. A layout result feeds the hit test, while text alignment
 * takes just a rectangle.
 */
#include "song/ClockTime.h"
#include "views/PosDisplayLayout.h"

#include <gtest/gtest.h>

TEST(ClockTime, SplitsAndCutsHundredths)
{
    struct Case {
        int32_t ms;
        const char* text;
    } cases[] = {
        {0, "00:00:00.00"},
        {999, "00:00:00.99"},
        {3723456, "01:02:03.45"},
        {59999, "00:00:59.99"},
        {60000, "00:01:00.00"},
        {360000000, "100:00:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatClockTime(SplitClockTime(c.ms)), c.text) << c.ms;
    // 3723456 ms is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 456 ms, and the 456 is cut to 45
    // hundredths, not rounded to 46.
    const auto t = SplitClockTime(3723456);
    EXPECT_EQ(t.Hours, 1);
    EXPECT_EQ(t.Minutes, 2);
    EXPECT_EQ(t.Seconds, 3);
    EXPECT_EQ(t.Hundredths, 45);
}

TEST(PosDisplayLayout, BoxWidthsAndPlacement)
{
    // 139 px, no spacing, no bevels: three boxes of 46 px side by side.
    auto l = LayoutPosDisplay(139, 20, 0, TBevelCut::None, TBevelCut::None, 12);
    EXPECT_EQ(l.BevelWidth, 0);
    EXPECT_EQ(l.BoxWidth, 46);
    EXPECT_EQ(l.Boxes[0].Left, 0);
    EXPECT_EQ(l.Boxes[1].Left, 46);
    EXPECT_EQ(l.Boxes[2].Left, 92);
    EXPECT_EQ(l.TextTop, (20 - 12) / 2 + 1);

    // Inner and outer bevels with spacing 4 on the default 100 x 20 control.
    l = LayoutPosDisplay(100, 20, 4, TBevelCut::Lowered, TBevelCut::Raised, 12);
    EXPECT_EQ(l.BevelWidth, 2);
    const int w = (100 - 8) / 3 - 1; // 29
    // With w = 29 the frames start at 34 and 68; w is one less than a frame's width, hence the +
    // 1.
    EXPECT_EQ(l.Outer[1].X, w + 4 + 1);
    EXPECT_EQ(l.Outer[2].X, (w + 4 + 1) * 2);
    EXPECT_EQ(l.Inner[1].X, w + 4 + 2);
    EXPECT_EQ(l.Inner[2].X, (w + 4) * 2 + 3);
    EXPECT_EQ(l.BoxWidth, w - 4 + 1);
    EXPECT_EQ(l.BoxHeight, 19 - 4 + 1);
    EXPECT_EQ(l.Boxes[1].Left, l.Boxes[0].Right + 4 + 4);
    EXPECT_EQ(BevelWidthFor(TBevelCut::None, TBevelCut::Lowered), 1);
}

TEST(PosDisplayLayout, HitTestAndAlignment)
{
    const auto l = LayoutPosDisplay(139, 20, 0, TBevelCut::None, TBevelCut::None, 12);
    EXPECT_EQ(PosDisplayBoxAt(l, 0, 0), 0);
    EXPECT_EQ(PosDisplayBoxAt(l, 46, 5), 1);
    EXPECT_EQ(PosDisplayBoxAt(l, 137, 5), 2);
    // Three 46 px boxes cover x 0 to 137, so the spare pixel 138 belongs to none.
    EXPECT_EQ(PosDisplayBoxAt(l, 138, 5), -1);
    EXPECT_EQ(PosDisplayBoxAt(l, 5, 25), -1);
    const TDisplayRect r{10, 0, 50, 20};
    EXPECT_EQ(AlignedTextLeft(r, 10, TDisplayAlignment::Left), 11);
    EXPECT_EQ(AlignedTextLeft(r, 10, TDisplayAlignment::Right), 39);
    EXPECT_EQ(AlignedTextLeft(r, 10, TDisplayAlignment::Center), 25);
}

TEST(PosDisplayLayout, RepeatIntervalsShortenToFifty)
{
    int i = 300;
    std::vector<int> seen{i};
    // The fourth step starts at 50 and must stay there.
    for (int k = 0; k < 4; ++k)
        seen.push_back(i = NextRepeatInterval(i));
    EXPECT_EQ(seen, (std::vector<int>{300, 200, 100, 50, 50}));
}
