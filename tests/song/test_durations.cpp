/*
 * Pins down how note length text becomes ticks or milliseconds. A token is one letter with an
 * optional dot or slash before it, and tokens joined by "-" are added up. The single-token
 * functions work from ticks per quarter or from the length of a whole note, which WholeNoteMs
 * derives from the tempo, and DurationValue combines them for whole expressions. Text that cannot
 * be read gives 0 and no error.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/Durations.h"

TEST(Durations, TokensInTicks)
{
    // With 192 ticks to the quarter a whole note is 768 and each following letter halves it. A dot
    // gives one and a half times the value (Q 192, .Q 288) and a slash a third of it (/Q 64). Case
    // does not matter, but the sign must come first, stand alone and touch the letter.
    const struct {
        const char* Token;
        int32_t Ticks;
    } Cases[] = {
        {"W", 768},
        {"H", 384},
        {"Q", 192},
        {"E", 96},
        {"S", 48},
        {"T", 24},
        {"F", 12},
        {".W", 1152},
        {".H", 576},
        {".Q", 288},
        {".E", 144},
        {".S", 72},
        {".T", 36},
        {".F", 18},
        {"/W", 256},
        {"/H", 128},
        {"/Q", 64},
        {"/E", 32},
        {"/S", 16},
        {"/T", 8},
        {"/F", 4},
        {"e", 96},
        {"/q", 64},
        {"X", 0},
        {"", 0},
        {"Q.", 0},
        {"..Q", 0},
        {". Q", 0},
        {" Q", 0},
        {"QQ", 0},
        {"-Q", 0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DurationLetterToTicks(C.Token), C.Ticks) << '"' << C.Token << '"';
    // The second argument is the ticks per quarter: 4 * 480 = 1920.
    EXPECT_EQ(DurationLetterToTicks("W", 480), 1920);
}

TEST(Durations, WholeNoteMilliseconds)
{
    EXPECT_EQ(WholeNoteMs(120), 2000);
    EXPECT_EQ(WholeNoteMs(100), 2400);
    // Each division drops its remainder before the multiplication by 4.
    EXPECT_EQ(WholeNoteMs(7), 4 * ((60000000 / 7) / 1000));
    EXPECT_EQ(WholeNoteMs(7), 34284);
    EXPECT_EQ(WholeNoteMs(0), 2000);
    EXPECT_EQ(DurationLetterToMs(".Q", 2000), 750);
    // A third of a quarter is 2000 / 12 = 166.67, and the fraction is dropped.
    EXPECT_EQ(DurationLetterToMs("/Q", 2000), 166);
    EXPECT_EQ(DurationLetterToMs("F", 2000), 31);
    EXPECT_EQ(DurationLetterToMs("Z", 2000), 0);
}

TEST(Durations, Expressions)
{
    // One unreadable part makes the whole sum 0, not the sum of the good parts. Parts are cut to
    // whole milliseconds: .q-/e is 750 + 83, where /e is 2000 / 24 = 83.33.
    const struct {
        const char* Text;
        int32_t Tempo;
        int32_t Ms;
        int32_t Ticks;
    } Cases[] = {
        {"Q", 120, 500, 192},
        {".Q", 120, 750, 288},
        {"/Q", 120, 166, 64},
        {"Q-Q", 120, 1000, 384},
        {"Q", 100, 600, 192},
        {"Q", 0, 500, 192}, // tempo 0 counts as 120
        {"Q-E", 120, 750, 288},
        {"q - e", 120, 750, 288},
        {"W-H-Q-E-S-T-F", 120, 3968, 1524},
        {".q-/e", 120, 750 + 83, 288 + 32},
        {"Q-E- S", 120, 875, 336},
        {"q-e- s \t", 120, 875, 336},
        {"", 120, 0, 0},
        {"   ", 120, 0, 0},
        {" Q", 120, 0, 0}, // a single token is not trimmed
        {"Q ", 120, 0, 0},
        {"Q-", 120, 0, 0},
        {"-Q", 120, 0, 0},
        {"Q--E", 120, 0, 0},
        {"Q-X", 120, 0, 0},
        {"X-Q", 120, 0, 0},
        {"Q-E -S", 120, 0, 0}, // a blank before a later "-" fails its part
        {"Q-E-", 120, 0, 0},
        {"Q E", 120, 0, 0},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(DurationValue(C.Text, ModeMs, C.Tempo), C.Ms) << '"' << C.Text << "\" ms";
        // The shorthand must agree with DurationValue in ModeMs on the failing texts as well.
        EXPECT_EQ(DurationValueMs(C.Text, C.Tempo), C.Ms) << '"' << C.Text << "\" ms";
        EXPECT_EQ(DurationValue(C.Text, ModeTicks, C.Tempo), C.Ticks) << '"' << C.Text << "\" ticks";
    }
}

TEST(Durations, TempoZeroBecomes120)
{
    EXPECT_EQ(EffectiveTempo(0), 120);
    EXPECT_EQ(EffectiveTempo(-5), 120);
    EXPECT_EQ(EffectiveTempo(60), 60);
}

TEST(Durations, AtMost1002TiedTokensCount)
{
    // Count tokens make Count - 1 ties: Tied(3) is "F-F-F".
    auto Tied = [](int Count) {
        std::string Text = "F";
        for (int I = 1; I < Count; ++I)
            Text += "-F";
        return Text;
    };
    EXPECT_EQ(DurationValue(Tied(1002), ModeTicks), 1002 * 12);
    // Token 1003 is ignored, so the sum stays at 12024 ticks and does not become 0 as it does for
    // a bad text.
    EXPECT_EQ(DurationValue(Tied(1003), ModeTicks), 1002 * 12);
    EXPECT_EQ(DurationValue(Tied(5000), ModeTicks), 1002 * 12);
    // Text beyond the counted tokens is not examined.
    EXPECT_EQ(DurationValue(Tied(1002) + "-X", ModeTicks), 1002 * 12);
}
