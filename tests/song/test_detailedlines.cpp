/*
 * Covers writing a parsed chord back as a line. Each test parses a line against a page, may change
 * the record or the page, and compares what FormatDetailedChordLine returns. A note equal to the
 * line's duration and the page's volume, with no fingering, is written as a bare fret; otherwise
 * the cell becomes fret|duration|volume|fingering.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/DetailedLines.h"

namespace {

TTabStorage PageOf(const char* Word)
{
    TTabStorage Page = NewInstrumentPage(Word);
    // Parsed notes without a volume of their own take this one, so it decides which cells come out
    // plain.
    Page.Volume = 100;
    return Page;
}

TChordDat Parsed(const std::string& Line, const TTabStorage& Page)
{
    TChordDat Dat;
    // An empty string means the line was read. EXPECT is used because ASSERT cannot return from a
    // function that yields a value.
    EXPECT_EQ(ParseChordLine(Line, Page, ModeMs, Dat), "") << Line;
    return Dat;
}

} // namespace

TEST(DetailedLines, OnlyNotesThatDifferCarryTheirValues)
{
    const TTabStorage Guitar = PageOf("GUITAR");
    const std::string Line = "G, 3, 2, 0, 0, 0, 3, Q";
    const struct {
        const char* Duration;
        int32_t Volume;
        const char* Fingering;
        const char* Result;
    } Cases[] = {
        {"H", 90, "", "G, 3, 2, 0, 0|H|90|, 0, 3, Q"},
        {"H", 100, "", "G, 3, 2, 0, 0|H|100|, 0, 3, Q"},
        {"Q", 100, "", "G, 3, 2, 0, 0, 0, 3, Q"},
        {"", 100, "", "G, 3, 2, 0, 0, 0, 3, Q"},           // empty means the line's duration
        {"q", 100, "", "G, 3, 2, 0, 0|q|100|, 0, 3, Q"},   // compared exactly
        {"Q", 100, "2", "G, 3, 2, 0, 0|Q|100|2, 0, 3, Q"}, // a fingering keeps the per-note form
        {"Q", 90, "", "G, 3, 2, 0, 0|Q|90|, 0, 3, Q"},
    };
    for (const auto& C : Cases) {
        TChordDat Dat = Parsed(Line, Guitar);
        // Index 5 is the first cell of the line and the numbers fall from there, so index 2 is the
        // fourth cell, the one that changes in the results.
        Dat.NoteDurations[2] = C.Duration;
        Dat.Volumes[2] = C.Volume;
        Dat.Fingerings[2] = C.Fingering;
        const TChordDat Before = Dat;
        EXPECT_EQ(FormatDetailedChordLine(Dat, Guitar), C.Result) << C.Duration << ' ' << C.Volume;
        EXPECT_EQ(Dat.NoteDurations, Before.NoteDurations); // the record handed in is not changed
    }
}

TEST(DetailedLines, LineDurationIsWrittenUpperCase)
{
    const TTabStorage Mandolin = PageOf("MANDOLIN");
    TChordDat Dat = Parsed("G, 0, 2, 3, x, q-e", Mandolin);
    EXPECT_EQ(FormatDetailedChordLine(Dat, Mandolin), "G, 0, 2, 3, x, Q-E");
    // A fret of -1 is a string that is not played and is written as x.
    Dat.Frets[5] = -1;
    EXPECT_EQ(FormatDetailedChordLine(Dat, Mandolin), "G, x, 2, 3, x, Q-E");
}

TEST(DetailedLines, PerNoteCellsSurviveARoundTrip)
{
    const TTabStorage Mandolin = PageOf("MANDOLIN");
    // All four fields are written once one differs: the second note has the page's volume of 100
    // and still shows it.
    const std::string Line = "G, 5|E|90|2, 2|.Q|100|T, 3, x, Q";
    EXPECT_EQ(FormatDetailedChordLine(Parsed(Line, Mandolin), Mandolin), Line);
    // A cell that has returned to the line's values is written plain again.
    EXPECT_EQ(
        FormatDetailedChordLine(Parsed("G, 5|Q|100|, 2, 3, x, Q", Mandolin), Mandolin), "G, 5, 2, 3, x, Q");
}

TEST(DetailedLines, PageVolumeDecidesWhatIsPlain)
{
    TTabStorage Mandolin = PageOf("MANDOLIN");
    TChordDat Dat = Parsed("G, 0, 2, 3, x, Q", Mandolin);
    // The record got volume 100 when it was parsed, so against a page of 80 each played note
    // differs. The x cell has no values to write.
    Mandolin.Volume = 80;
    EXPECT_EQ(FormatDetailedChordLine(Dat, Mandolin), "G, 0|Q|100|, 2|Q|100|, 3|Q|100|, x, Q");
}

TEST(DetailedLines, NameIsHeldTo80Characters)
{
    const TTabStorage Mandolin = PageOf("MANDOLIN");
    TChordDat Dat = Parsed("G, 0, 2, 3, x, Q", Mandolin);
    // The accented letter is character 80 but takes bytes 80 and 81. The limit counts characters,
    // so the letter stays whole and only the tail is cut.
    Dat.ChordName = std::string(79, 'n') + "\xC3\xA9" + "tail";
    EXPECT_EQ(FormatDetailedChordLine(Dat, Mandolin), std::string(79, 'n') + "\xC3\xA9, 0, 2, 3, x, Q");
}
