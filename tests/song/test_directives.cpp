/*
 * Tests directive lines, which are a star, a keyword and a value. MatchDirectiveKeyword decides
 * whether a line carries a given keyword; a parser for that keyword then turns the value into a
 * number. What happens to a bad value depends on the keyword: it falls back to the page, the song
 * or a fixed default, or is clamped to the nearest limit. Instruments may also be given by name,
 * and the last test sends all 128 short names through the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/Directives.h"
#include "song/GmNames.h"
#include "song/TabStorage.h"

namespace {

TTabStorage MandolinPage()
{
    TTabStorage Page;
    // Volume 100 and channel 13 are what VOLUME and CHANNEL fall back to. No valid row in the
    // value table expects either number, so seeing one there shows that the fallback was taken.
    Page.Volume = 100; // after a new song
    Page.Channel = 13;
    return Page;
}

} // namespace

TEST(Directives, KeywordMatch)
{
    // The keyword must come right after the star, apart from blanks, and be followed by a blank or
    // the end of the line. Case is ignored and both arguments are trimmed; a keyword that trims to
    // nothing matches no line.
    const struct {
        const char* Line;
        const char* Keyword;
        bool Matches;
    } Cases[] = {
        {"*Volume 90", "VOLUME", true},
        {"*volume 90", "volume", true},
        {"*  VOLUME 70", "VOLUME", true},
        {"   *VOLUME 70   ", "VOLUME", true},
        {"*VOLUME", "VOLUME", true},
        {"*VOLUME ", "VOLUME", true},
        {"*VOLUME\t5", "VOLUME", true}, // any code up to 32 trims like a blank
        {"*Volume 90", " VOLUME ", true},
        {"*VOLUME90", "VOLUME", false},
        {"*VOLUME70", "VOLUME", false},
        {"*VOLUMES 3", "VOLUME", false},
        {"*X VOLUME 5", "VOLUME", false},
        {"*TEMPO 140", "VOLUME", false},
        {"VOLUME 90", "VOLUME", false},
        {"", "VOLUME", false},
        {"   ", "VOLUME", false},
        {"*", "VOLUME", false},
        {"*VOLUME 90", "", false},
        {"*VOLUME 90", "   ", false},
        // The first occurrence decides, even inside another word.
        {"*TEMPO TEMPO", "TEMPO", true},
        {"*BALANCE full left", "BALANCE", true},
        {"*INSTRUMENT Lead 8", "INSTRUMENT", true},
        {"*ZTEMPOZ: 120", "TEMPO", false},
        {"*** Bar 3 ***", "TEMPO", false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MatchDirectiveKeyword(C.Line, C.Keyword), C.Matches)
            << "'" << C.Line << "' / '" << C.Keyword << "'";
}

TEST(Directives, ValueText)
{
    // The value is trimmed but keeps its case.
    EXPECT_EQ(DirectiveValueText("*Balance   LEFT/CENTER  ", "BALANCE"), "LEFT/CENTER");
    EXPECT_EQ(DirectiveValueText("*Instrument Acoustic Grand", "INSTRUMENT"), "Acoustic Grand");
    EXPECT_EQ(DirectiveValueText("*TEMPO", "TEMPO"), "");
    EXPECT_EQ(DirectiveValueText("*TEMPO ", "TEMPO"), "");
    // A keyword that does not match gives the same empty text as a missing value, so the result
    // alone cannot tell the two apart.
    EXPECT_EQ(DirectiveValueText("*VOLUME 90", "TEMPO"), "");
    EXPECT_EQ(DirectiveValueText("", "TEMPO"), "");
}

TEST(Directives, ValuesRangesAndDefaults)
{
    const TTabStorage Page = MandolinPage();
    const int SongTempo = 96;
    // VOLUME takes 1 to 127 and CHANNEL 1 to 16, stored one lower, so 10 becomes 9; anything else
    // gives the page's value, which is already zero-based. TEMPO is clamped to 1 to 500 and
    // TRANSPOSE to -24 to 24, but text that is no 32-bit number gives the song's tempo or 0. DELAY
    // beyond 192 either way drops to 0 rather than to the limit. BALANCE takes 0 to 127 or one of
    // its words in any case, and 64 otherwise.
    const struct {
        const char* Line;
        int Expected;
    } Cases[] = {
        {"*volume 90", 90},
        {"*VOLUME 1", 1},
        {"*VOLUME 127", 127},
        {"*VOLUME +127", 127},
        {"*VOLUME 0", 100},
        {"*VOLUME 128", 100},
        {"*VOLUME loud", 100},
        {"*VOLUME", 100},
        {"*VOLUME 99999999999", 100},
        {"*CHANNEL 10", 9},
        {"*CHANNEL 1", 0},
        {"*CHANNEL 16", 15},
        {"*CHANNEL 17", 13},
        {"*CHANNEL 0", 13},
        {"*CHANNEL", 13},
        {"*TEMPO 1000", 500},
        {"*TEMPO 0", 1},
        {"*TEMPO -5", 1},
        {"*TEMPO 140", 140},
        {"*TEMPO", SongTempo},
        {"*TEMPO fast", SongTempo},
        {"*TEMPO 99999999999", SongTempo},
        {"*TEMPO 2147483647", 500}, // the largest 32-bit number is still a number
        {"*TRANSPOSE -30", -24},
        {"*TRANSPOSE 30", 24},
        {"*TRANSPOSE -3", -3},
        {"*TRANSPOSE up", 0},
        {"*TRANSPOSE", 0},
        {"*TRANSPOSE 2147483647", 24},
        {"*DELAY 193", 0},
        {"*DELAY -193", 0},
        {"*DELAY -192", -192},
        {"*DELAY 192", 192},
        {"*DELAY 12", 12},
        {"*DELAY", 0},
        {"*DELAY late", 0},
        {"*BALANCE 200", 64},
        {"*BALANCE -1", 64},
        {"*BALANCE 0", 0},
        {"*BALANCE 127", 127},
        {"*BALANCE full left", 0},
        {"*BALANCE FULL  LEFT", 64}, // words compare exactly
        {"*BALANCE left", 26},
        {"*Balance LEFT/CENTER", 56},
        {"*BALANCE center", 64},
        {"*BALANCE right/center", 74},
        {"*BALANCE Right", 102},
        {"*BALANCE full right", 127},
        {"*BALANCE MIDDLE", 64},
        {"*BALANCE", 64},
    };
    for (const auto& C : Cases) {
        const std::string Line = C.Line;
        int Got = 0;
        // The keyword is matched first, as a caller would do, since each parser handles a single
        // keyword.
        if (MatchDirectiveKeyword(Line, "VOLUME"))
            Got = ParseVolumeDirective(Line, Page);
        else if (MatchDirectiveKeyword(Line, "CHANNEL"))
            Got = ParseChannelDirective(Line, Page);
        else if (MatchDirectiveKeyword(Line, "TEMPO"))
            Got = ParseTempoDirective(Line, SongTempo);
        else if (MatchDirectiveKeyword(Line, "TRANSPOSE"))
            Got = ParseTransposeDirective(Line);
        else if (MatchDirectiveKeyword(Line, "DELAY"))
            Got = ParseDelayDirective(Line);
        else if (MatchDirectiveKeyword(Line, "BALANCE"))
            Got = ParseBalanceDirective(Line);
        else
            ADD_FAILURE() << "no keyword matches '" << Line << "'";
        EXPECT_EQ(Got, C.Expected) << "'" << Line << "'";
    }
}

TEST(Directives, DelayRangeFollowsTicksPerQuarter)
{
    // The second argument is the limit itself: 96 is still accepted and 97 gives 0. Without it the
    // table above shows a limit of 192.
    EXPECT_EQ(ParseDelayDirective("*DELAY 96", 96), 96);
    EXPECT_EQ(ParseDelayDirective("*DELAY 97", 96), 0);
}

TEST(Directives, Instruments)
{
    // A number from 0 to 127 is the program itself, and any other 32-bit number gives 0, not
    // InstrumentNoMatch. FX, Lead and Pad take a digit from 1 to 8 after one space or none and add
    // it to 95, 79 and 87, so fx 3 is 98; text after the digit is ignored. 5-String starts with a
    // digit but is read as a name. Other names ignore case but must otherwise be spelled and
    // spaced as the parser knows them.
    const struct {
        const char* Line;
        int Program;
    } Cases[] = {
        {"*INSTRUMENT 0", 0},
        {"*INSTRUMENT 127", 127},
        {"*INSTRUMENT 130", 0},
        {"*INSTRUMENT -1", 0},
        {"*INSTRUMENT 2147483647", 0},
        {"*INSTRUMENT 99999999999", InstrumentNoMatch}, // beyond 32 bits: no number, no name
        {"*Instrument Acoustic Grand", 0},
        {"*INSTRUMENT fx 3", 98},
        {"*INSTRUMENT FX1", 96},
        {"*INSTRUMENT fx8", 103},
        {"*INSTRUMENT FX 9", InstrumentNoMatch},
        {"*INSTRUMENT FX  3", InstrumentNoMatch},
        {"*INSTRUMENT FX 3 (crystal)", 98},
        {"*INSTRUMENT Lead 8", 87},
        {"*INSTRUMENT LEAD1", 80},
        {"*INSTRUMENT pad 1", 88},
        {"*INSTRUMENT Pad8", 95},
        {"*INSTRUMENT tenor banjo", 105},
        {"*INSTRUMENT Piano", 0},
        {"*INSTRUMENT sax", 66},
        {"*INSTRUMENT Guitar", 24},
        {"*INSTRUMENT uke", 24},
        {"*INSTRUMENT Ukulele", 24},
        {"*INSTRUMENT Electric Guitar", 27},
        {"*INSTRUMENT electric", 27},
        {"*INSTRUMENT bass", 33},
        {"*INSTRUMENT Mandolin", 25},
        {"*INSTRUMENT strings", 48},
        {"*INSTRUMENT Organ", 19},
        {"*INSTRUMENT 5-String", 105},
        {"*INSTRUMENT Banjo", 105},
        {"*INSTRUMENT 5-string banjo", 105},
        {"*INSTRUMENT Tenor", 105},
        {"*INSTRUMENT Accordian", 21},
        {"*INSTRUMENT Accordion", InstrumentNoMatch},
        {"*INSTRUMENT Skakuhachi", 77},
        {"*INSTRUMENT synthstrings 1", 50},
        {"*INSTRUMENT Acoustic Guitar(nylon)", 24},
        {"*INSTRUMENT Acoustic Guitar (nylon)", InstrumentNoMatch},
        {"*INSTRUMENT Gunshot", 127},
        {"*INSTRUMENT Kazoo", InstrumentNoMatch},
        {"*INSTRUMENT", InstrumentNoMatch},
    };
    for (const auto& C : Cases) {
        // A mismatch here would make the program number below meaningless, so the test ends at
        // once.
        ASSERT_TRUE(MatchDirectiveKeyword(C.Line, "INSTRUMENT")) << C.Line;
        EXPECT_EQ(ParseInstrumentDirective(C.Line), C.Program) << "'" << C.Line << "'";
    }
}

TEST(Directives, EveryShortNameNamesItsProgram)
{
    // Two programs sharing a short name, or a looser name caught first, would return the wrong
    // number for one of them and fail here.
    for (int Program = 0; Program < 128; ++Program) {
        const std::string Line = "*Instrument " + std::string(PatchShortNameWord(Program));
        EXPECT_EQ(ParseInstrumentDirective(Line), Program) << Line;
    }
}
