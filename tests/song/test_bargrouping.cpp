/*
 * Checks the code that cuts tablature text into bars: writing and recognising separator lines,
 * grouping lines by a time signature, walking bar and beat, and preparing text for the tablature
 * view. The builders at the top make input and expected text from the same note lines, so a case
 * reads as a list of bars. A mandolin line has a name, four string fields and a duration. Time
 * signatures are four digits, numerator then denominator, so 0608 is 6/8.
 */
#include "song/BarGrouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "song/TabStorage.h"

namespace {

using TLines = std::vector<std::string>;

const std::string Q = "G, 0, 2, 3, x, Q";
const std::string H = "G, 0, 2, 3, x, H";
const std::string DH = "G, 0, 2, 3, x, .H";
const std::string E = "G, 0, 2, 3, x, E";

TLines Repeat(const std::string& Line, int Count)
{
    return TLines(static_cast<std::size_t>(Count), Line);
}

TLines Join(std::initializer_list<TLines> Parts)
{
    TLines All;
    for (const TLines& Part : Parts)
        All.insert(All.end(), Part.begin(), Part.end());
    return All;
}

// A bar heading is two lines, because grouping puts a blank line above each separator, the first
// bar included.
TLines Bar(int Number)
{
    return {"", "*** Bar " + std::to_string(Number) + " ***"};
}

struct TGroupCase {
    const char* Name;
    TLines Lines;
    const char* TimeSignature;
    TLines Expected;
};

// The word matches in upper or lower case, but the line must begin with the stars, and a letter
// right after the word, as in Bars, makes it something else.
TEST(BarGrouping, Separators)
{
    EXPECT_EQ(BarSeparatorLine(12), "*** Bar 12 ***");
    EXPECT_TRUE(IsBarSeparator("*** bar 7 ***"));
    EXPECT_TRUE(IsBarSeparator("*** BAR x"));
    EXPECT_FALSE(IsBarSeparator("*** Bars"));
    EXPECT_FALSE(IsBarSeparator(" *** Bar 1 ***"));
}

TEST(BarGrouping, GroupsByTheCurrentMeter)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    // A separator goes above the first note line that starts within beat 1 of a bar. In the
    // half-note case DH fills beats 1 to 3 and H runs from beat 4 over beat 1 of bar 2, so no line
    // starts there and bar 2 stays unmarked; three quarters take beats 2 to 4 and the next one
    // opens bar 3.
    const std::vector<TGroupCase> Cases = {
        {"eight quarters in 4/4", Repeat(Q, 8), "0404", Join({Bar(1), Repeat(Q, 4), Bar(2), Repeat(Q, 4)})},
        {"the song's 3/4, whatever was built last", Repeat(Q, 6), "0304",
            Join({Bar(1), Repeat(Q, 3), Bar(2), Repeat(Q, 3)})},
        {"regrouping a grouped text gives the same text", Join({Bar(1), Repeat(Q, 4), Bar(2), Repeat(Q, 4)}),
            "0404", Join({Bar(1), Repeat(Q, 4), Bar(2), Repeat(Q, 4)})},
        {"old separators and blank lines are dropped before measuring",
            Join({Repeat(Q, 2), Bar(9), {"   "}, Repeat(Q, 2), {"*** bar 3 ***"}, Repeat(Q, 1)}), "0404",
            Join({Bar(1), Repeat(Q, 4), Bar(2), Repeat(Q, 1)})},
        {"directives only, each once", {"*TEMPO 100", "*VOLUME 90", "", "*** Bar 1 ***"}, "0404",
            {"*TEMPO 100", "*VOLUME 90"}},
        {"leading directives stay above the first bar", Join({{"*TEMPO 100"}, Repeat(Q, 4)}), "0404",
            Join({{"*TEMPO 100"}, Bar(1), Repeat(Q, 4)})},
        {"a half across the bar line: bar 2 gets no separator", Join({{DH, H}, Repeat(Q, 4)}), "0404",
            Join({Bar(1), {DH, H}, Repeat(Q, 3), Bar(3), {Q}})},
        {"a directive at beat 1 gets no separator and adds no time, comma or not",
            Join({Repeat(Q, 4), {"*VOLUME 90, W", "*TEMPO 90"}, Repeat(Q, 4)}), "0404",
            Join({Bar(1), Repeat(Q, 4), {"*VOLUME 90, W", "*TEMPO 90"}, Bar(2), Repeat(Q, 4)})},
        {"a line that is no note line gets no separator", Join({Repeat(Q, 4), {"no commas", "x, Q"}, {Q}}),
            "0404", Join({Bar(1), Repeat(Q, 4), {"no commas", "x, Q"}, {Q}})},
        {"a numerator of 0 counts as 4", Repeat(Q, 5), "0004", Join({Bar(1), Repeat(Q, 4), Bar(2), {Q}})},
        {"a denominator of 3 beats in quarters", Repeat(Q, 5), "0203",
            Join({Bar(1), Repeat(Q, 2), Bar(2), Repeat(Q, 2), Bar(3), {Q}})},
        {"a denominator of 0", Repeat(Q, 3), "0200", Join({Bar(1), Repeat(Q, 2), Bar(2), {Q}})},
        {"no time signature yet plays 4/4", Repeat(Q, 5), "", Join({Bar(1), Repeat(Q, 4), Bar(2), {Q}})},
        {"6/8 bars hold six eighths", Repeat("G, 0, x, x, x, E", 7), "0608",
            Join({Bar(1), Repeat("G, 0, x, x, x, E", 6), Bar(2), {"G, 0, x, x, x, E"}})},
        {"eighths in 4/4: two lines start inside beat 1, one separator per bar", Repeat(E, 16), "0404",
            Join({Bar(1), Repeat(E, 8), Bar(2), Repeat(E, 8)})},
        {"sixteenths in 2/4: four lines start inside beat 1", Repeat("G, 0, x, x, x, S", 9), "0204",
            Join({Bar(1), Repeat("G, 0, x, x, x, S", 8), Bar(2), {"G, 0, x, x, x, S"}})},
        {"an empty text stays empty", {}, "0404", {}},
    };
    for (const TGroupCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Grouped = GroupLinesByBars(Case.Lines, Page, 120, Case.TimeSignature);
        // Must end the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(Grouped.has_value());
        EXPECT_EQ(*Grouped, Case.Expected);
    }
}

TEST(BarGrouping, StopLeavesNothingToReplace)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    const TLines Lines = Repeat(Q, 8);
    // Eight lines are asked about in two passes, so these are the first and last question of each
    // pass: 1 and 8, then 9 and 16. Stopping at one of them must give no result, not partly
    // grouped lines.
    for (int StopAt : {1, 8, 9, 16}) {
        int Asked = 0;
        const auto Grouped = GroupLinesByBars(Lines, Page, 120, "0404", [&] { return ++Asked >= StopAt; });
        EXPECT_FALSE(Grouped.has_value()) << StopAt;
    }
    int Asked = 0;
    EXPECT_TRUE(GroupLinesByBars(Lines, Page, 120, "0404", [&] { return ++Asked > 16; }).has_value());
    EXPECT_EQ(Asked, 16); // once per line in each pass
}

TEST(BarGrouping, WalkerGivesBarAndBeat)
{
    TBarBeatWalker Walker(120, "0304");
    // Each pair holds a line and the position where it starts; its length counts only for the next
    // line. In 3/4, DH starts at bar 1 beat 2 and fills three beats, so the following quarter is
    // at bar 2 beat 2. The Z line adds no time.
    const std::vector<std::pair<std::string, TBarBeat>> Steps = {{Q, {1, 1}}, {"*TEMPO 60, W", {1, 2}},
        {"", {1, 2}}, {"G, 0, x, x, x, Z", {1, 2}}, {DH, {1, 2}}, {Q, {2, 2}}, {Q, {2, 3}}, {Q, {3, 1}}};
    for (const auto& [Line, Expected] : Steps) {
        const TBarBeat Got = Walker.Next(Line);
        EXPECT_EQ(Got.Bar, Expected.Bar) << Line;
        EXPECT_EQ(Got.Beat, Expected.Beat) << Line;
    }
}

TEST(BarGrouping, TablatureViewText)
{
    const TTabStorage Mandolin = NewInstrumentPage("MANDOLIN");
    const TTabStorage Piano = NewInstrumentPage("PIANO");
    EXPECT_EQ(FirstBadTabLine(TLines{Q, "", "*TEMPO 90", "*** Bar 1 ***"}, Mandolin, 120), -1);
    // The result is a zero-based index, or -1 when no line is bad; BadTabLineMessage adds one for
    // display.
    EXPECT_EQ(FirstBadTabLine(TLines{Q, Q, "G, 0, 2, 3, x, Z", "junk"}, Mandolin, 120), 2);
    EXPECT_EQ(FirstBadTabLine(TLines{"C4, E4, Q", "junk"}, Piano, 120), -1);
    EXPECT_EQ(BadTabLineMessage(2), "Error in line 3");
    // The view text ends with one empty line, but text of blank lines alone gives no lines at all.
    EXPECT_EQ(TabViewLines(Repeat(Q, 2), Mandolin, 120, "0404"), Join({Bar(1), Repeat(Q, 2), {""}}));
    EXPECT_EQ(TabViewLines(TLines{"", "  "}, Mandolin, 120, "0404"), TLines{});
    EXPECT_EQ(TabViewLines(TLines{"*TEMPO 90"}, Mandolin, 120, "0404"), (TLines{"*TEMPO 90", ""}));
}

} // namespace
