/*
 * Checks the numbered and the bare form of the program names against each other. One test compares
 * chosen programs and out-of-range values with literal texts; the other walks programs 0 to 127
 * and checks number, name and uniqueness.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "song/GmNames.h"

TEST(GmNames, ShortNamesOfProgramsAndOutOfRange)
{
    const struct {
        int Program;
        const char* Expected;
    } Cases[] = {
        {0, "  1 Acoustic Grand"},
        {21, " 22 Accordian"},
        {23, " 24 Tango Accordian"},
        {24, " 25 Acoustic Guitar(nylon)"},
        {46, " 47 Orchestral Strings"},
        {50, " 51 SynthStrings 1"},
        {77, " 78 Skakuhachi"},
        {87, " 88 Lead 8 (bass+lead)"},
        {98, " 99 FX 3 (crystal)"},
        {99, "100 FX 4 (atmosphere)"},
        {105, "106 Banjo"},
        {127, "128 Gunshot"},
        {128, ""},
        {-1, ""},
        {2147483647, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PatchShortName(C.Program), C.Expected) << "program " << C.Program;
}

TEST(GmNames, EveryEntryIsNumberedFromOneAndNamedOnce)
{
    std::set<std::string_view> Names;
    for (int P = 0; P < 128; ++P) {
        const std::string Entry = PatchShortName(P);
        char Number[8];
        // Programs count from 0 but are printed from 1, padded to three columns: 0 gives "  1 "
        // and 99 gives "100 ". The prefix is thus four characters and the name starts at offset 4.
        std::snprintf(Number, sizeof Number, "%3d ", P + 1);
        ASSERT_EQ(Entry.substr(0, 4), Number) << "program " << P;
        EXPECT_EQ(PatchShortNameWord(P), Entry.substr(4));
        EXPECT_FALSE(PatchShortNameWord(P).empty());
        EXPECT_TRUE(Names.insert(PatchShortNameWord(P)).second) << Entry;
    }
    EXPECT_TRUE(PatchShortNameWord(128).empty());
    EXPECT_TRUE(PatchShortNameWord(-1).empty());
}
