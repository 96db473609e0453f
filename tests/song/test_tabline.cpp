/*
 * Tests the text form of one tab line: a chord name, one cell for a string or key, and a duration,
 * separated by commas. ParseChordLine checks the line, fills a TChordDat and returns an error text
 * that is empty on success; FormatChordLine goes the other way. SetFretInLine and the template
 * functions edit lines, and their results are compared as text or parsed again. The first cell
 * belongs to slot 5 and later cells to lower slots, so expected arrays read backwards against the
 * line. Error texts are compared in full, blanks and full stops included.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/TabLine.h"

namespace {

// Ends the messages for a bad fret, volume or fingering. Messages about a duration or about the
// line as a whole come without it.
const std::string Advice = "\r\rPlease fix errors before proceeding.";

// The page's volume is what a note without its own volume gets, so tests that expect 100 depend on
// the value set here.
TTabStorage PageOf(const char* Word)
{
    TTabStorage Page = NewInstrumentPage(Word);
    Page.Volume = 100; // after a new song
    return Page;
}

TTabStorage Mandolin()
{
    return PageOf("MANDOLIN");
}

} // namespace

TEST(TabLine, MandolinLine)
{
    TChordDat Dat;
    ASSERT_EQ(ParseChordLine("G, 0, 2, 3, x, Q", Mandolin(), ModeTicks, Dat), "");
    EXPECT_EQ(Dat.ChordName, "G");
    const std::array<int32_t, 6> Frets{-1, -1, -1, 3, 2, 0};
    // The pitch is the open string's pitch plus the fret: 50 + 3, 45 + 2 and 40 + 0. A slot
    // without a note has 255.
    const std::array<int32_t, 6> Pitches{255, 255, 255, 53, 47, 40};
    EXPECT_EQ(Dat.Frets, Frets);
    EXPECT_EQ(Dat.Pitches, Pitches);
    EXPECT_EQ(Dat.Duration, "Q");
    EXPECT_EQ(Dat.LineLength, 192);
    EXPECT_FALSE(Dat.HasExtras);
    for (std::size_t S = 0; S < 6; ++S) {
        // Slots without a note get the line's duration, length and volume as well, so these checks
        // run over all six.
        EXPECT_EQ(Dat.NoteDurations[S], "Q");
        EXPECT_EQ(Dat.NoteLengths[S], 192);
        EXPECT_EQ(Dat.Volumes[S], 100);
        EXPECT_EQ(Dat.Fingerings[S], "");
    }
    // The last argument is the tempo: at 100 beats a minute a quarter note lasts 60000 / 100 = 600
    // ms. In ticks it is 192 whatever the tempo.
    ASSERT_EQ(ParseChordLine("G, 0, 2, 3, x, Q", Mandolin(), ModeMs, Dat, 100), "");
    EXPECT_EQ(Dat.LineLength, 600);
    EXPECT_EQ(FormatChordLine(Dat, Mandolin()), "G, 0, 2, 3, x, Q");
}

// A mandolin line has four cells and so exactly five commas; four are too few and six too many. In
// the long duration, eleven Qs joined by dashes make 21 characters. The cut to 20 takes the last Q
// and leaves a dash at the end, which makes the duration invalid.
TEST(TabLine, LineErrors)
{
    const struct {
        const char* Line;
        const char* Error;
    } Cases[] = {
        {"G, 0, 2, 3, Q", "Mandolin: Error in line: Not enough commas in the line"},
        {"G, 0, 2, 3, x, x, Q", "Mandolin: Error in line: Too many commas in the line."},
        {", 0, 2, 3, x, Q", "Mandolin: Chord name required."},
        {"  \t, 0, 2, 3, x, Q", "Mandolin: Chord name required."},
        {"G, 0, 2, 3, x, Z", "Mandolin: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
        {"G, 0, 2, 3, x, ", "Mandolin: \"\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
        {"G, 0, 2, 3, x, Q-E -S", "Mandolin: \"Q-E -S\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
        // The duration is cut to 20 characters before it is measured.
        {"G, 0, 2, 3, x, Q-Q-Q-Q-Q-Q-Q-Q-Q-Q-Q",
            "Mandolin: \"Q-Q-Q-Q-Q-Q-Q-Q-Q-Q-\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
        // A bad cell gives its own message, without the page name.
        {"G, 25, 2, 3, x, Q",
            "Fret number ( 25 ) can be no higher than 24\r\rPlease fix errors before proceeding."},
        {"G, 0, , 3, x, Q", "Fret number (  ) is not a number.\r\rPlease fix errors before proceeding."},
        {"G, 0, 2, 3, 5|E|0|2, Q",
            "Volume ( 0 ) must be between 1 and 127\r\rPlease fix errors before proceeding."},
    };
    for (const auto& C : Cases) {
        TChordDat Dat;
        EXPECT_EQ(ParseChordLine(C.Line, Mandolin(), ModeMs, Dat), C.Error) << C.Line;
    }
}

// A cell is a fret, or a fret with duration, volume and fingering behind three "|". What follows
// the third "|" is all fingering, so a fourth one ends up in it. A number that can't be read, or
// that overflows 32 bits, becomes NotANumber, which is why the message for "loud" shows
// 2147483647. Values found before an error stay in the cell: "26|E|90|2" fails on its fret but
// still reports volume 90.
TEST(TabLine, CellChecks)
{
    const struct {
        const char* Cell;
        // A std::string and not a pointer like its neighbours, because most messages are joined
        // with Advice when the table is built.
        const std::string Error;
        int32_t Value;
        bool Extras;
        const char* Duration;
        int32_t Volume;
        const char* Fingering;
    } Cases[] = {
        {"x", "", -1, false, "", NotANumber, ""},
        {"X", "", -1, false, "", NotANumber, ""},
        {"-1", "", -1, false, "", NotANumber, ""},
        {"0", "", 0, false, "", NotANumber, ""},
        {"24", "", 24, false, "", NotANumber, ""},
        {"25", "Fret number ( 25 ) can be no higher than 24" + Advice, 25, false, "", NotANumber, ""},
        {"-2", "Fret number ( -2 ) can be no lower than -1" + Advice, -2, false, "", NotANumber, ""},
        {"", "Fret number (  ) is not a number." + Advice, NotANumber, false, "", NotANumber, ""},
        {"xx", "Fret number ( xx ) is not a number." + Advice, NotANumber, false, "", NotANumber, ""},
        {"99999999999", "Fret number ( 99999999999 ) is not a number." + Advice, NotANumber, false, "",
            NotANumber, ""},
        {"5|E|90|2", "", 5, true, "E", 90, "2"},
        {"5|Q-E|127|T", "", 5, true, "Q-E", 127, "T"},
        {"5|E|1|", "", 5, true, "E", 1, ""},
        {"5|E|90", "", 5, false, "E", NotANumber, ""}, // fewer than three "|": a plain fret
        {"5|", "", 5, false, "", NotANumber, ""},
        {"|", "Fret number ( | ) is not a number." + Advice, NotANumber, false, "", NotANumber, ""},
        {"26|E|90|2", "Fret number ( 26|E|90|2 ) can be no higher than 24" + Advice, 26, true, "E", 90, "2"},
        {"5|E|0|2", "Volume ( 0 ) must be between 1 and 127" + Advice, 5, true, "E", 0, "2"},
        {"5|E|128|2", "Volume ( 128 ) must be between 1 and 127" + Advice, 5, true, "E", 128, "2"},
        {"5|E|loud|2", "Volume ( 2147483647 ) must be between 1 and 127" + Advice, 5, true, "E", NotANumber,
            "2"},
        {"5|E|90|t", "Fingering ( t ) must be 1, 2, 3, 4, T or blank." + Advice, 5, true, "E", 90, "t"},
        {"5|E|90|5", "Fingering ( 5 ) must be 1, 2, 3, 4, T or blank." + Advice, 5, true, "E", 90, "5"},
        {"5|E|90|2|3", "Fingering ( 2|3 ) must be 1, 2, 3, 4, T or blank." + Advice, 5, true, "E", 90, "2|3"},
        // The per-note duration is measured as written; the fingering is trimmed.
        {"5| E|90|2", "Duration  E is not valid. (W)hole,(H)alf,Q,E,S,T,F", 5, true, " E", 90, "2"},
        {"5||90|2", "Duration  is not valid. (W)hole,(H)alf,Q,E,S,T,F", 5, true, "", 90, "2"},
        {"5|E|90| 2", "", 5, true, "E", 90, "2"},
    };
    for (const auto& C : Cases) {
        TStringOrKeyDat Cell;
        // Cells that pass must overwrite this, even a plain fret that has no fingering.
        Cell.Fingering = "left over";
        EXPECT_EQ(CheckTabNoteCell(C.Cell, Cell), C.Error) << C.Cell;
        EXPECT_EQ(Cell.Value, C.Value) << C.Cell;
        EXPECT_EQ(Cell.HasExtras, C.Extras) << C.Cell;
        EXPECT_EQ(Cell.Duration, C.Duration) << C.Cell;
        EXPECT_EQ(Cell.Volume, C.Volume) << C.Cell;
        // For a plain cell that fails, the fingering is left unchecked, since the old text may
        // still be in it.
        if (C.Error.empty() || C.Extras) {
            EXPECT_EQ(Cell.Fingering, C.Fingering) << C.Cell;
        }
    }
}

TEST(TabLine, PerNoteValues)
{
    TChordDat Dat;
    // The first cell's own duration, volume and fingering apply to slot 5 alone: E is 96 ticks,
    // half of the line's 192. The line's length still follows its last field, not the shorter
    // note.
    ASSERT_EQ(ParseChordLine("G, 5|E|90|2, 2, 3, x, Q", Mandolin(), ModeTicks, Dat), "");
    EXPECT_TRUE(Dat.HasExtras);
    EXPECT_EQ(Dat.Frets[5], 5);
    EXPECT_EQ(Dat.Pitches[5], 45);
    EXPECT_EQ(Dat.NoteDurations[5], "E");
    EXPECT_EQ(Dat.NoteLengths[5], 96);
    EXPECT_EQ(Dat.Volumes[5], 90);
    EXPECT_EQ(Dat.Fingerings[5], "2");
    EXPECT_EQ(Dat.NoteDurations[4], "Q");
    EXPECT_EQ(Dat.NoteLengths[4], 192);
    EXPECT_EQ(Dat.Volumes[4], 100);
    EXPECT_EQ(Dat.LineLength, 192);

    // With two "|" the cell counts as a plain fret, so its E and 90 are dropped and the note takes
    // the line's Q and the page's 100.
    ASSERT_EQ(ParseChordLine("G, 5|E|90, 2, 3, x, Q", Mandolin(), ModeTicks, Dat), "");
    EXPECT_FALSE(Dat.HasExtras);
    EXPECT_EQ(Dat.Frets[5], 5);
    EXPECT_EQ(Dat.NoteDurations[5], "Q");
    EXPECT_EQ(Dat.Volumes[5], 100);
}

TEST(TabLine, ReusedRecordKeepsNothingOfThePreviousLine)
{
    // One record serves several lines in a row, as it may in a loop over a song, so leftovers of
    // the first line would show in the later ones.
    TChordDat Dat;
    ASSERT_EQ(ParseChordLine("G, 5|E|90|2, 2, 3, 4, .Q", Mandolin(), ModeTicks, Dat), "");
    // A star line has no notes: it parses without error, its text becomes the chord name, and
    // durations and lengths are empty and 0 while the volumes go back to the page's 100.
    ASSERT_EQ(ParseChordLine("*VOLUME 90", Mandolin(), ModeTicks, Dat), "");
    EXPECT_EQ(Dat.ChordName, "*VOLUME 90");
    for (std::size_t S = 0; S < 6; ++S) {
        EXPECT_EQ(Dat.Frets[S], -1);
        EXPECT_EQ(Dat.Pitches[S], 255);
        EXPECT_EQ(Dat.NoteDurations[S], "");
        EXPECT_EQ(Dat.Fingerings[S], "");
        EXPECT_EQ(Dat.Volumes[S], 100);
        EXPECT_EQ(Dat.NoteLengths[S], 0);
    }
    EXPECT_EQ(Dat.Duration, "");
    EXPECT_EQ(Dat.LineLength, 0);
    EXPECT_FALSE(Dat.HasExtras);

    ASSERT_EQ(ParseChordLine("G, 5|E|90|2, 2, 3, 4, .Q", Mandolin(), ModeTicks, Dat), "");
    ASSERT_EQ(ParseChordLine("A, x, x, 1, x, Q", Mandolin(), ModeTicks, Dat), "");
    EXPECT_FALSE(Dat.HasExtras);
    EXPECT_EQ(Dat.Frets[5], -1);
    EXPECT_EQ(Dat.Volumes[5], 100);
    EXPECT_EQ(Dat.Fingerings[5], "");
    // The string is not played, but it takes the line's length of 192 and no longer the 96 of the
    // earlier E.
    EXPECT_EQ(Dat.NoteLengths[5], 192);

    // A failing line leaves no notes of an earlier line either.
    ASSERT_NE(ParseChordLine("A, x, x, 1, Q", Mandolin(), ModeTicks, Dat), "");
    EXPECT_EQ(Dat.Frets[3], -1);
}

TEST(TabLine, BlankAndStarLines)
{
    TChordDat Dat;
    EXPECT_EQ(ParseChordLine("   ", Mandolin(), ModeMs, Dat), "");
    // A blank or empty line is valid and gets a single blank as its name, unlike a line with
    // commas whose name is blank, which is refused.
    EXPECT_EQ(Dat.ChordName, " ");
    EXPECT_EQ(ParseChordLine("", Mandolin(), ModeMs, Dat), "");
    EXPECT_EQ(Dat.ChordName, " ");
    const std::string Long = "  *" + std::string(100, 'c');
    EXPECT_EQ(ParseChordLine(Long, Mandolin(), ModeMs, Dat), "");
    // A star line keeps its leading blanks and is cut to 80 characters, one more than a chord
    // name.
    EXPECT_EQ(Dat.ChordName, Long.substr(0, 80)); // untrimmed
}

TEST(TabLine, ChordNameIsCutTo79Characters)
{
    TChordDat Dat;
    const std::string Name(100, 'n');
    ASSERT_EQ(ParseChordLine(Name + ", 0, 2, 3, x, Q", Mandolin(), ModeMs, Dat), "");
    EXPECT_EQ(Dat.ChordName, Name.substr(0, 79));
    // Characters, not bytes: 78 letters and a two-byte letter fill the 79.
    const std::string Utf8Name = std::string(78, 'n') + "\xC3\xA9" + "\xC3\xA9";
    // The name has 80 characters in 82 bytes. Cutting by bytes at 79 would split the first
    // two-byte letter and leave broken UTF-8.
    ASSERT_EQ(ParseChordLine(Utf8Name + ", 0, 2, 3, x, Q", Mandolin(), ModeMs, Dat), "");
    EXPECT_EQ(Dat.ChordName, std::string(78, 'n') + "\xC3\xA9");
    // The duration's 20-character cut keeps whole characters too.
    ASSERT_NE(
        ParseChordLine("G, 0, 2, 3, x, " + std::string(19, 'Q') + "\xE2\x82\xAC", Mandolin(), ModeMs, Dat),
        "");
    // The text is 20 characters long but 22 bytes, so nothing is cut. The line fails because this
    // is no duration, yet the text is still stored.
    EXPECT_EQ(Dat.Duration, std::string(19, 'Q') + "\xE2\x82\xAC");
}

TEST(TabLine, DurationFieldIsTrimmed)
{
    TChordDat Dat;
    // Blanks, tabs and a carriage return around a field are dropped, so a line that kept its "\r"
    // still parses. The lower-case letter is accepted and stored as written; the dot adds half:
    // 192 + 96 = 288.
    ASSERT_EQ(ParseChordLine(" G ,0,2,3,x,\t .q \r", Mandolin(), ModeTicks, Dat), "");
    EXPECT_EQ(Dat.ChordName, "G");
    EXPECT_EQ(Dat.Duration, ".q");
    EXPECT_EQ(Dat.LineLength, 288);
}

TEST(TabLine, PitchesByKind)
{
    TChordDat Dat;
    const TTabStorage Banjo = PageOf("BANJO");
    ASSERT_EQ(ParseChordLine("G, 0, 0, 0, 0, 0, Q", Banjo, ModeMs, Dat), "");
    EXPECT_EQ(Dat.Pitches[5], 45); // the short fifth string sounds 5 half steps up open
    EXPECT_EQ(Dat.Pitches[4], 45);
    EXPECT_EQ(Dat.Pitches[1], 59);
    // Fret 5 gives the same 45 as the open string. The 5 half steps are added for fret 0 and not
    // on top of a fretted note, where the fret already counts them.
    ASSERT_EQ(ParseChordLine("G, 5, 0, 0, 0, 0, Q", Banjo, ModeMs, Dat), "");
    EXPECT_EQ(Dat.Pitches[5], 45);

    const TTabStorage Guitar = PageOf("GUITAR");
    ASSERT_EQ(ParseChordLine("E, 0, 2, 2, 1, 0, 0, Q", Guitar, ModeMs, Dat), "");
    // Read from the end: the cells 0, 2, 2, 1, 0, 0 on open strings 40, 45, 50, 55, 59 and 64 give
    // 40, 47, 52, 56, 59 and 64.
    const std::array<int32_t, 6> Pitches{64, 59, 56, 52, 47, 40};
    EXPECT_EQ(Dat.Pitches, Pitches);

    // A drums page: one cell, and the pitch is the fret itself.
    const TTabStorage Drums = PageOf("DRUMS");
    ASSERT_EQ(ParseChordLine("Kick, 20, Q", Drums, ModeMs, Dat), "");
    EXPECT_EQ(Dat.Pitches[5], 20);
}

// HighestString is the index of the last string, so a line has one cell more than its value. A
// value of 9 is treated as 5, giving six cells, and -3 as 0, giving one. Without these limits,
// parsing and formatting would reach outside the six-slot arrays.
TEST(TabLine, OddStringCountsStayInsideTheSixSlots)
{
    TTabStorage Page = Mandolin();
    Page.HighestString = 9;
    TChordDat Dat;
    EXPECT_EQ(ParseChordLine("E, 0, 2, 2, 1, 0, 0, Q", Page, ModeMs, Dat), "");
    EXPECT_EQ(FormatChordLine(Dat, Page), "E, 0, 2, 2, 1, 0, 0, Q");
    Page.HighestString = -3;
    EXPECT_EQ(ParseChordLine("E, 0, Q", Page, ModeMs, Dat), "");
    EXPECT_EQ(FormatChordLine(Dat, Page), "E, 0, Q");
}

// A line is marked when three things hold together: the flag is on, there is an error text, and
// the page is not a drums page.
TEST(TabLine, MarkingBadLines)
{
    EXPECT_TRUE(ShouldMarkBadLine(Mandolin(), true, "Mandolin: Chord name required."));
    EXPECT_FALSE(ShouldMarkBadLine(Mandolin(), false, "Mandolin: Chord name required."));
    EXPECT_FALSE(ShouldMarkBadLine(Mandolin(), true, ""));
    EXPECT_FALSE(ShouldMarkBadLine(PageOf("DRUMS"), true, "Drums: Chord name required."));
}

// A change parses the line, sets the fret and formats the line anew, so the blanks after commas
// become regular. Fret -1 is written as "x". An edited note takes the line's duration: "0|E|90|"
// becomes "7|Q|90|", since volume 90 still differs from the page's 100. With volume 100 nothing
// special is left and a plain 7 is written. When nothing changes, the line comes back exactly as
// it was.
TEST(TabLine, SetFretInLine)
{
    const struct {
        const char* Line;
        int32_t Slot;
        int32_t Fret;
        const char* Result;
        bool Changed;
    } Cases[] = {
        {"G, 0, 2, 3, x, Q", 2, 5, "G, 0, 2, 3, 5, Q", true},
        {"G, 0, 2, 3, x, Q", 5, -1, "G, x, 2, 3, x, Q", true},
        {"G,0,2,3,x,  q", 4, 7, "G, 0, 7, 3, x, q", true},
        // A note that loses its own duration keeps its volume and fingering.
        {"G, 0|E|90|, 2, 3, x, Q", 5, 7, "G, 7|Q|90|, 2, 3, x, Q", true},
        {"G, 0|E|100|, 2, 3, x, q", 5, 7, "G, 7, 2, 3, x, Q", true},
        // Slots the mandolin does not have, and frets off the neck, change nothing.
        {"G, 0, 2, 3, x, Q", 1, 5, "G, 0, 2, 3, x, Q", false},
        {"G, 0, 2, 3, x, Q", 6, 5, "G, 0, 2, 3, x, Q", false},
        {"G, 0, 2, 3, x, Q", -1, 5, "G, 0, 2, 3, x, Q", false},
        {"G, 0, 2, 3, x, Q", 3, 25, "G, 0, 2, 3, x, Q", false},
        {"*VOLUME 90", 5, 3, "*VOLUME 90", false},
        {"   ", 5, 3, "   ", false},
        {"G, 0, 2, 3, Q", 5, 3, "G, 0, 2, 3, Q", false},
    };
    for (const auto& C : Cases) {
        const TLineEdit Edit = SetFretInLine(C.Line, Mandolin(), C.Slot, C.Fret);
        EXPECT_EQ(Edit.Line, C.Result) << C.Line << " slot " << C.Slot;
        EXPECT_EQ(Edit.Changed, C.Changed) << C.Line << " slot " << C.Slot;
    }
    // A line that can't be parsed is not edited, and the caller gets the parser's message in the
    // result.
    EXPECT_EQ(SetFretInLine("G, 0, 2, 3, Q", Mandolin(), 5, 3).ErrText,
        "Mandolin: Error in line: Not enough commas in the line");
}

// The duration argument brings its own first character, a blank or a modifier, and is put straight
// after the last comma: " S" gives ", S" and ".Q" gives ",.Q". An insert keeps the given name,
// while a reset replaces it with the page's.
TEST(TabLine, TemplateLines)
{
    const TTabStorage Piano = PageOf("PIANO");
    const TTabStorage Drums = PageOf("DRUMS");
    EXPECT_EQ(InsertTemplateLine("Am", Mandolin(), " S"), "Am , x, x, x, x, S");
    EXPECT_EQ(InsertTemplateLine("", PageOf("GUITAR"), " Q"), " , x, x, x, x, x, x, Q");
    EXPECT_EQ(InsertTemplateLine("C", Piano, ".Q"), "C , x, x, x, x, x, x, x, x, x, x,.Q");
    EXPECT_EQ(InsertTemplateLine("C", Drums, " Q"), "");
    EXPECT_EQ(ResetLineToTemplate("G, 0, 2, 3, x, Q", Mandolin(), " S"), "Mandolin, x, x, x, x, S");
    EXPECT_EQ(ResetLineToTemplate("G, 0, 2, 3, x, Q", PageOf("BANJO"), " S"), "Banjo, x, x, x, x, x, S");
    EXPECT_EQ(ResetLineToTemplate("C, 60, Q", Drums, " Q"), "C, 60, Q");
    TTabStorage TwoStrings = Mandolin();
    // Two strings are too few for a template. As on the drums page, an insert then gives an empty
    // text and a reset returns the line untouched, so existing music is not lost.
    TwoStrings.HighestString = 1;
    EXPECT_EQ(InsertTemplateLine("A", TwoStrings, " Q"), "");
    EXPECT_EQ(ResetLineToTemplate("A, 1, 2, Q", TwoStrings, " Q"), "A, 1, 2, Q");

    TChordDat Dat;
    // A template must itself be a valid line, or inserting one would put an error into the song.
    EXPECT_EQ(ParseChordLine(InsertTemplateLine("Am", Mandolin(), " S"), Mandolin(), ModeMs, Dat), "");
    EXPECT_EQ(ParseChordLine(ResetLineToTemplate("", Mandolin(), "/Q"), Mandolin(), ModeMs, Dat), "");
}

TEST(TabLine, LineUtilities)
{
    EXPECT_EQ(CountCommas("a,b,,c"), 3);
    EXPECT_EQ(CountCommas(""), 0);

    // Fields are counted by the commas before them, so the chord name in front of the first comma
    // is not available: field 0 is empty, as is a field past the end. A lone x in either case
    // comes back as "-1", the number for an unplayed string, while "xx" is returned as it stands.
    const struct {
        const char* Line;
        int32_t N;
        const char* Field;
    } Fields[] = {
        {"C, 60, x, Q", 1, "60"},
        {"C, 60, x, Q", 2, "-1"},
        {"C, 60, X , Q", 2, "-1"},
        {"C, 60, x, Q", 3, "Q"},
        {"C, 60, x, Q", 4, ""},
        {"C, 60, x, Q", 0, ""},
        {"C, 60, xx, Q", 2, "xx"},
        {"C,,Q", 1, ""},
        {"no comma", 1, ""},
    };
    for (const auto& F : Fields)
        EXPECT_EQ(GetLineField(F.Line, F.N), F.Field) << F.Line << " field " << F.N;
    // Only 999 characters after a comma are looked at.
    EXPECT_EQ(GetLineField("C," + std::string(1200, 'a'), 1), std::string(999, 'a'));
    // The second comma lies beyond the 999 characters looked at, so the Q behind it is not found.
    EXPECT_EQ(GetLineField("C," + std::string(1200, ' ') + ",Q", 2), "");

    // The duration is whatever follows the last comma, trimmed. Without a comma, or with nothing
    // behind it, the result is empty.
    EXPECT_EQ(GetDurationField("C, 60, x,  Q-E "), "Q-E");
    EXPECT_EQ(GetDurationField("no comma"), "");
    EXPECT_EQ(GetDurationField("C,"), "");
}

// Blank and star lines count as note lines because they parse without error, although they hold no
// notes. The piano line has ten cells, and its values of 60 and more pass where a mandolin fret
// ends at 24.
TEST(TabLine, NoteLines)
{
    EXPECT_TRUE(IsNoteLine("G, 0, 2, 3, x, Q", Mandolin()));
    EXPECT_TRUE(IsNoteLine("   ", Mandolin()));
    EXPECT_TRUE(IsNoteLine("*VOLUME 90", Mandolin()));
    EXPECT_FALSE(IsNoteLine("G, 0, 2, 3, Q", Mandolin()));
    EXPECT_FALSE(IsNoteLine("G, 0, 2, 3, x, Z", Mandolin()));
    EXPECT_TRUE(IsNoteLine("C, 60, 64, 67, x, x, x, x, x, x, x, Q", PageOf("PIANO")));
}
