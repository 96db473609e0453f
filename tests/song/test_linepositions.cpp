/*
 * Checks where a line or a bar falls in the song, as bar, beat, tick and clock time.
 * GetLinePosition adds up the durations of the lines before the given one and follows tempo lines
 * on the way; GetBarPosition needs only a bar index, tempo and meter. Both give their time as a
 * TClockTime, the split that SplitClockTime makes from milliseconds.
 */
#include "song/LinePositions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// N counts lines from 0, while Bar and Beat count from 1 and Tick from 0 within the beat. Bar is 0
// when the time signature cannot be read.
struct TLineCase {
    const char* Name;
    std::vector<std::string> Lines;
    int32_t N;
    int32_t Tempo;
    const char* TimeSignature;
    int32_t Bar, Beat, Tick, Ms;
};

const std::string G = "G, 0, 2, 3, x, Q";

TEST(LinePositions, StartOfLine)
{
    const std::vector<std::string> Five(5, G);
    // Each G line is a quarter: 192 ticks, or 500 ms at 120. In the directive row the first G
    // takes 500 ms and the second, now at 90, takes 666.67, so the sum is cut to 1166. Q-E is 288
    // ticks, one beat of 192 and 96 over. N past the end stops after the last line: five quarters,
    // 2500 ms.
    const std::vector<TLineCase> Cases = {
        {"first line", Five, 0, 120, "0404", 1, 1, 0, 0},
        {"a bar of quarters later", Five, 4, 120, "0404", 2, 1, 0, 2000},
        {"mid bar", Five, 2, 120, "0404", 1, 3, 0, 1000},
        {"past the last line", Five, 9, 120, "0404", 2, 2, 0, 2500},
        {"negative line", Five, -1, 120, "0404", 1, 1, 0, 0},
        {"the current tempo, not the last build's", Five, 4, 60, "0404", 2, 1, 0, 4000},
        {"directive and blank lines take no time", {G, "*TEMPO 90", "", "   ", G, "*** Bar 2 ***", G}, 6, 120,
            "0404", 1, 3, 0, 1166},
        {"a line with wrong commas counts by its last field", {"x, x, x, x, x, E", G}, 1, 120, "0404", 1, 1,
            96, 250},
        {"a line without a valid duration counts nothing", {"G, 0, 2, 3, x, Z", "no commas", G}, 2, 120,
            "0404", 1, 1, 0, 0},
        {"tied durations", {"G, 0, x, x, x, Q-E", G}, 1, 120, "0404", 1, 2, 96, 750},
        {"beats of 6/8 are eighths", {"G, 0, x, x, x, E", G}, 1, 120, "0608", 1, 2, 0, 250},
        {"a tempo line changes the time from where it stands", {G, "*TEMPO 60", G, G}, 3, 120, "0404", 1, 3,
            0, 1500},
        {"a tempo of 0 is timed at 120", Five, 4, 0, "0404", 2, 1, 0, 2000},
        {"no time signature yet", Five, 4, 120, "", 0, 1, 0, 0},
        {"no time signature yet, labels text", Five, 4, 120, "Z", 0, 1, 0, 0},
    };
    for (const TLineCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TLinePosition P = GetLinePosition(Case.Lines, Case.N, Case.Tempo, Case.TimeSignature);
        EXPECT_EQ(P.Bar, Case.Bar);
        EXPECT_EQ(P.Beat, Case.Beat);
        EXPECT_EQ(P.Tick, Case.Tick);
        EXPECT_EQ(P.Time.Ms, Case.Ms);
    }
}

TEST(LinePositions, ClockTimeSplit)
{
    struct TCase {
        int32_t Ms, Hours, Minutes, Seconds, Hundredths;
    };
    // Hundredths are cut, not rounded: 999 ms gives 99, and the 456 ms left over in 3723456 give
    // 45.
    for (const TCase& C : std::vector<TCase>{{0, 0, 0, 0, 0}, {2000, 0, 0, 2, 0}, {999, 0, 0, 0, 99},
             {61005, 0, 1, 1, 0}, {3723456, 1, 2, 3, 45}}) {
        SCOPED_TRACE(C.Ms);
        const TClockTime T = SplitClockTime(C.Ms);
        EXPECT_EQ(T.Ms, C.Ms);
        EXPECT_EQ(T.Hours, C.Hours);
        EXPECT_EQ(T.Minutes, C.Minutes);
        EXPECT_EQ(T.Seconds, C.Seconds);
        EXPECT_EQ(T.Hundredths, C.Hundredths);
    }
}

TEST(LinePositions, LineTimeIsSplit)
{
    const std::vector<std::string> Five(5, G);
    const TLinePosition P = GetLinePosition(Five, 4, 120, "0404");
    EXPECT_EQ(P.Time.Hours, 0);
    EXPECT_EQ(P.Time.Minutes, 0);
    EXPECT_EQ(P.Time.Seconds, 2);
    EXPECT_EQ(P.Time.Hundredths, 0);
}

TEST(LinePositions, BarPosition)
{
    struct TCase {
        const char* Name;
        int32_t N;
        int32_t Tempo;
        const char* TimeSignature;
        int32_t Bar, Numerator, Ms;
    };
    // The position is the end of bar N, counted from 0, so -1 is the start of the song and lower
    // values count as -1. Two bars of 6/8 are twelve eighths of 250 ms, 3000 in all. An unreadable
    // meter falls back to 4/4 here, where GetLinePosition reports bar 0.
    const std::vector<TCase> Cases = {
        {"one bar of 4/4 at 120", 0, 120, "0404", 1, 4, 2000},
        {"the start", -1, 120, "0404", 0, 4, 0},
        {"far before the start", -5, 120, "0404", 0, 4, 0},
        {"three bars of 3/4 at 60", 2, 60, "0304", 3, 3, 9000},
        {"two bars of 6/8", 1, 120, "0608", 2, 6, 3000},
        {"a meter that cannot be counted is 4/4", 0, 120, "Z", 1, 4, 2000},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TBarPosition P = GetBarPosition(Case.N, Case.Tempo, Case.TimeSignature);
        EXPECT_EQ(P.Bar, Case.Bar);
        EXPECT_EQ(P.Numerator, Case.Numerator);
        EXPECT_EQ(P.TicksPerQuarter, 192);
        EXPECT_EQ(P.Time.Ms, Case.Ms);
    }
}

} // namespace
