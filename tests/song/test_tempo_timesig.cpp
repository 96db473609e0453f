/*
 * Checks the rules that turn typed tempo and time signature input into usable values. Tempos end
 * up between 1 and 500, and a time signature is four digits, two for each part.
 */
#include <gtest/gtest.h>

#include "song/Tempo.h"
#include "song/TimeSig.h"

TEST(TempoRules, EditTextAndButtons)
{
    EXPECT_EQ(TempoTextAfterKey("1000"), "500");
    EXPECT_EQ(TempoTextAfterKey(""), "1");
    EXPECT_EQ(TempoTextAfterKey("  "), "1");
    EXPECT_EQ(TempoTextAfterKey("120"), "120");
    EXPECT_EQ(TempoTextNormalized("007"), "7");
    EXPECT_EQ(TempoTextNormalized("000"), "000"); // zero stays as typed
    EXPECT_EQ(TempoTextNormalized("abc"), "abc");
    EXPECT_EQ(TempoStepUp(500), 500);
    EXPECT_EQ(TempoStepUp(499), 500);
    EXPECT_EQ(TempoStepDown(1), 1);
    EXPECT_EQ(TempoStepDown(2), 1);
    // Doubling is capped, so 300 gives 500 and not 600; zero or unreadable text gives the minimum
    // of 1.
    EXPECT_EQ(TempoDouble("300"), 500);
    EXPECT_EQ(TempoDouble("0"), 1);
    EXPECT_EQ(TempoDouble("x"), 1);
    EXPECT_EQ(TempoDouble("60"), 120);
    // Halving drops the remainder and has no lower bound, so 1 gives 0. TempoResult below is where
    // a "0" becomes 1.
    EXPECT_EQ(TempoHalf(1), 0);
    EXPECT_EQ(TempoHalf(121), 60);
    EXPECT_EQ(TempoResult("0"), 1);
    EXPECT_EQ(TempoResult("2"), 2);
    EXPECT_EQ(TempoResult("abc"), 1);
    EXPECT_EQ(TempoResult("9999"), 500);
}

TEST(TimeSigRules, OkGivesOnlyUsableSignatures)
{
    struct Case {
        const char* Numerator;
        int32_t Index;
        const char* Expected; // empty: refused with a message
    };
    // The index is the power of two of the lower number: 3 gives 08 and 6 gives 64. Numerators run
    // from 1 to 64, and blanks around them are ignored.
    const Case Cases[] = {
        {"4", 2, "0404"},
        {"6", 3, "0608"},
        {"12", 3, "1208"},
        {"64", 6, "6464"},
        {" 7 ", 4, "0716"},
        {"1", 0, "0101"},
        {"0", 2, ""},
        {"65", 2, ""},
        {"100", 2, ""},
        {"x", 2, ""},
        {"4", -1, ""},
        {"4", 7, ""},
    };
    for (const Case& C : Cases) {
        const TTimeSigChoice Choice = ChooseTimeSignature(C.Numerator, C.Index);
        EXPECT_EQ(Choice.TimeSignature, C.Expected) << C.Numerator << " " << C.Index;
        // A message must be present exactly when no signature is given.
        EXPECT_EQ(Choice.Message.empty(), *C.Expected != 0) << C.Numerator << " " << C.Index;
    }
    EXPECT_TRUE(IsUsableTimeSignature("0404"));
    EXPECT_TRUE(IsUsableTimeSignature("6401"));
    EXPECT_FALSE(IsUsableTimeSignature("0004"));
    EXPECT_FALSE(IsUsableTimeSignature("0403"));
    EXPECT_FALSE(IsUsableTimeSignature("6504"));
    EXPECT_FALSE(IsUsableTimeSignature("404"));
    EXPECT_EQ(TimeSigDenominatorIndex(16), 4);
    EXPECT_EQ(TimeSigDenominatorIndex(3), -1);
}
