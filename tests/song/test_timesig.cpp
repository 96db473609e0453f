#include <gtest/gtest.h>

#include "song/TimeSig.h"

TEST(TimeSig, ReadsAndDisplays)
{
    const struct {
        const char* Text;
        int32_t Upper;
        int32_t Lower;
        const char* Display;
    } Cases[] = {
        {"0404", 4, 4, "4/4  "},
        {"0608", 6, 8, "6/8  "},
        {"1208", 12, 8, "12/8 "},
        {"1216", 12, 16, "12/16"},
        {"608", 0, 0, "0/0  "},
        {"06080", 0, 0, "0/0  "},
        {"", 0, 0, "0/0  "},
        {"ab08", 0, 8, "0/8  "},
        {"9999", 99, 99, "99/99"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(TimeSigUpper(C.Text), C.Upper) << C.Text;
        EXPECT_EQ(TimeSigLower(C.Text), C.Lower) << C.Text;
        EXPECT_EQ(TimeSigDisplayText(C.Text), C.Display) << C.Text;
    }
}

// The display text always has five characters, even for numbers of more digits than the form
// allows ("-1-1" reads as -1 and -1).
TEST(TimeSig, DisplayTextIsFiveCharacters)
{
    EXPECT_EQ(TimeSigUpper("-1-1"), -1);
    EXPECT_EQ(TimeSigLower("-1-1"), -1);
    EXPECT_EQ(TimeSigDisplayText("-1-1"), "-1/-1");
    EXPECT_EQ(TimeSigDisplayText("0302"), "3/2  ");
}
