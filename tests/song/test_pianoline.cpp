/*
 * Tests how one line of piano tab becomes a TPianoRec and how a record becomes a line again. A
 * line has twelve fields between eleven commas: a chord name, ten key cells and a duration for the
 * whole line. ParsePianoLine fills the record from a line and an instrument page, two writers turn
 * the record back into text, and TogglePianoKeyInLine takes a line and a key and gives back a
 * line. The Parse helper starts from a fresh record, while the tests of a reused record call
 * ParsePianoLine themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "song/PianoLine.h"

namespace {

using TKeys = std::array<int32_t, PianoLineKeyCount>;
// All ten values must be written out: a shorter list would fill the rest with 0, and an empty slot
// is -1.
constexpr TKeys NoKeys = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The volume is set by hand so that it is a known number: the tests expect 100 for a key that
// names no volume of its own.
TTabStorage PianoPage()
{
    TTabStorage Page = NewInstrumentPage("PIANO");
    Page.Volume = 100; // after a new song
    return Page;
}

TPianoRec Parse(std::string_view Line, int32_t Mode = ModeTicks, int32_t Tempo = DefaultTempo)
{
    TPianoRec Rec;
    ParsePianoLine(Line, PianoPage(), Mode, Rec, Tempo);
    return Rec;
}

} // namespace

TEST(PianoLine, ParsesGoodLinesAndFlagsBadOnes)
{
    // Keys run from 28 to 107, and a cell that is blank, x, X or -1 holds no key. Empty cells keep
    // their place between the keys, and a key named twice stays twice. The refused lines each
    // break one rule, such as ten or twelve key cells being one off, a volume outside 1 to 127, a
    // finger above 5 or a small r for the hand.
    const struct {
        const char* Line;
        bool Error;
        TKeys Keys; // checked for good lines only
        // A quarter is 192 ticks, so W is 768 and h is 384. Q-E adds a tied eighth, 192 + 96 =
        // 288, and the dot in .q adds half, 192 + 96 = 288 again.
        int32_t Ticks;
    } Cases[] = {
        {"C, 60, 64, 67, x, x, x, x, x, x, x, Q", false, {60, 64, 67, -1, -1, -1, -1, -1, -1, -1}, 192},
        {"C,60,64,67,X,x,x,x,x,x,x,Q", false, {60, 64, 67, -1, -1, -1, -1, -1, -1, -1}, 192},
        {"Am, 69, , 60, -1, 64, x, x, x, x, x, Q-E", false, {69, -1, 60, -1, 64, -1, -1, -1, -1, -1}, 288},
        {", 28, 107, x, x, x, x, x, x, x, x, h", false, {28, 107, -1, -1, -1, -1, -1, -1, -1, -1}, 384},
        {"C, 67, 60, 64, 67, x, x, x, x, x, x,  .q ", false, {67, 60, 64, 67, -1, -1, -1, -1, -1, -1}, 288},
        {"C, , , , , , , , , , , W", false, NoKeys, 768},
        {"C, 60, 64, 67, x, x, x, x, x, x, 60|E|90, Q", false, {60, 64, 67, -1, -1, -1, -1, -1, -1, 60}, 192},
        {"C, 27, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 108, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, x, x, x, x, x, x, x, x, x, -2, Q", true, {}, 0},
        {"C, 60, 64, 67, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60, 64, 67, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60, 64, 67, x, x, x, x, x, x, x, Z", true, {}, 0},
        {"C, 60, 64, 67, x, x, x, x, x, x, x, ", true, {}, 0},
        {"C, 60, 64, 67, x, x, x, x, x, x, x, Q-", true, {}, 0},
        {"C, sixty, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60 64, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C 60 64 67", true, {}, 0},
        {"C, 60|E|90|R6, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|E|128|L1, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|E|0|L1, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|E|loud|L1, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|E|90|r2, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|E|90|2, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60| E|90|R2, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 60|X|90|R2, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 27|E|90|, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, -1|E|90|, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
        {"C, 99999999999, x, x, x, x, x, x, x, x, x, Q", true, {}, 0},
    };
    for (const auto& C : Cases) {
        const TPianoRec Rec = Parse(C.Line);
        EXPECT_EQ(Rec.Error, C.Error) << "'" << C.Line << "'";
        // A refused row has only placeholder keys and ticks, which must not be compared. The test
        // for Rec.Error also stops a good line that was wrongly refused from adding a string of
        // further failures.
        if (C.Error || Rec.Error)
            continue;
        EXPECT_EQ(Rec.Keys, C.Keys) << "'" << C.Line << "'";
        EXPECT_EQ(Rec.LineLength, C.Ticks) << "'" << C.Line << "'";
        // This holds for the row with 60|E|90 too: without a third bar the cell is a plain key,
        // and its E and 90 are dropped in favour of the line's Q and the page's 100.
        EXPECT_FALSE(Rec.HasExtras) << "'" << C.Line << "'";
        // The per-note arrays are filled for all ten slots, also for those without a key.
        for (std::size_t K = 0; K < PianoLineKeyCount; ++K) {
            EXPECT_EQ(Rec.NoteDurations[K], Rec.Duration);
            EXPECT_EQ(Rec.NoteLengths[K], C.Ticks);
            EXPECT_EQ(Rec.Volumes[K], 100);
            EXPECT_EQ(Rec.Fingerings[K], "");
        }
    }
}

TEST(PianoLine, RecordFieldsOfAGoodLine)
{
    // Blanks are treated differently by field: the chord name keeps them, while the line's
    // duration and a fingering lose them.
    const TPianoRec Rec = Parse(" C , 60, 64|E|90|R2, 67|h|64| L1 , x, x, x, x, x, x, x,  q ");
    ASSERT_FALSE(Rec.Error);
    EXPECT_EQ(Rec.ChordName, " C ");
    EXPECT_EQ(Rec.Duration, "q");
    EXPECT_EQ(Rec.LineLength, 192);
    EXPECT_TRUE(Rec.HasExtras);
    EXPECT_EQ(Rec.Keys, (TKeys{60, 64, 67, -1, -1, -1, -1, -1, -1, -1}));
    // Key 60 has no duration of its own and takes the line's, in the case it was typed in.
    EXPECT_EQ(Rec.NoteDurations[0], "q");
    EXPECT_EQ(Rec.NoteDurations[1], "E");
    EXPECT_EQ(Rec.NoteDurations[2], "h");
    EXPECT_EQ(Rec.NoteLengths[0], 192);
    EXPECT_EQ(Rec.NoteLengths[1], 96);
    EXPECT_EQ(Rec.NoteLengths[2], 384);
    EXPECT_EQ(Rec.Volumes[0], 100);
    EXPECT_EQ(Rec.Volumes[1], 90);
    EXPECT_EQ(Rec.Volumes[2], 64);
    EXPECT_EQ(Rec.Fingerings[1], "R2");
    EXPECT_EQ(Rec.Fingerings[2], "L1"); // stored trimmed

    // Milliseconds at the song tempo.
    const TPianoRec Ms = Parse("C, 60|E|90|R2, x, x, x, x, x, x, x, x, x, Q", ModeMs, 100);
    ASSERT_FALSE(Ms.Error);
    // At tempo 100 a quarter lasts 60000 / 100 = 600 ms, so the eighth on key 60 lasts 300. Slot 1
    // holds no key and still gets the line's 600.
    EXPECT_EQ(Ms.LineLength, 600);
    EXPECT_EQ(Ms.NoteLengths[0], 300);
    EXPECT_EQ(Ms.NoteLengths[1], 600);
}

TEST(PianoLine, ChordNameIsCutToEightyCharactersWithoutSplittingOne)
{
    const std::string Tail = ", 60, x, x, x, x, x, x, x, x, x, Q";
    EXPECT_EQ(Parse(std::string(100, 'a') + Tail).ChordName, std::string(80, 'a'));
    // "é" is two bytes: 79 of them plus one more still are 80 characters.
    std::string Accents;
    for (int I = 0; I < 90; ++I)
        Accents += "\xC3\xA9";
    const TPianoRec Rec = Parse(Accents + Tail);
    ASSERT_FALSE(Rec.Error);
    // 80 characters of two bytes each are 160 bytes. A cut by bytes would have kept 40 of them.
    EXPECT_EQ(Rec.ChordName, Accents.substr(0, 160));
}

TEST(PianoLine, BlankAndStarLinesAreNoErrorAndLeaveAnEmptyRecord)
{
    for (const char* Line : {"", "   ", "*TEMPO 90", "  *** Bar 2 ***", "*ZTEMPOZ: 120"}) {
        TPianoRec Rec;
        // Fill the record first with a line that has a chord, keys and a per-note cell, so that
        // anything the next parse fails to clear shows up.
        ParsePianoLine("Am, 69|E|90|R1, 60, x, x, x, x, x, x, x, x, Q", PianoPage(), ModeTicks, Rec);
        ASSERT_TRUE(Rec.HasExtras);
        ParsePianoLine(Line, PianoPage(), ModeTicks, Rec);
        EXPECT_FALSE(Rec.Error) << "'" << Line << "'";
        EXPECT_FALSE(Rec.HasExtras) << "'" << Line << "'";
        EXPECT_EQ(Rec.Keys, NoKeys) << "'" << Line << "'";
        EXPECT_EQ(Rec.ChordName, "");
        EXPECT_EQ(Rec.LineLength, 0);
    }
}

TEST(PianoLine, ReusedRecordKeepsNothingOfTheLineBefore)
{
    TPianoRec Rec;
    ParsePianoLine("Am, 69|E|90|R1, 60, 64, x, x, x, x, x, x, x, Q", PianoPage(), ModeTicks, Rec);
    ASSERT_FALSE(Rec.Error);
    // Key 108 is one above the range, so this line is refused after a good key 60. The 64 that the
    // line before left in slot 2 must be gone all the same.
    ParsePianoLine("C, 60, 108, x, x, x, x, x, x, x, x, Q", PianoPage(), ModeTicks, Rec);
    EXPECT_TRUE(Rec.Error);
    EXPECT_FALSE(Rec.HasExtras);
    EXPECT_EQ(Rec.Keys[2], -1);
    // After a refused line the same record has to take a good one, with the error flag cleared and
    // slot 0 free of the old E, 90 and R1.
    ParsePianoLine("G, 67, x, x, x, x, x, x, x, x, x, H", PianoPage(), ModeTicks, Rec);
    ASSERT_FALSE(Rec.Error);
    EXPECT_EQ(Rec.Keys, (TKeys{67, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Rec.Volumes[0], 100);
    EXPECT_EQ(Rec.Fingerings[0], "");
    EXPECT_EQ(Rec.NoteDurations[0], "H");
}

// CheckPianoNoteCell returns an error text, empty when the cell is good, and puts the key into
// Dat. The third bar is what makes HasExtras true: 60|E|90 has none of the extras, 60|E|90| has
// them with an empty fingering. A cell with extras has its key range checked here, so 108|E|90|L1
// fails although a plain 27 passes.
TEST(PianoLine, CellCheck)
{
    const struct {
        const char* Cell;
        bool Valid;
        int32_t Value;
        bool HasExtras;
    } Cases[] = {
        {"", true, -1, false},
        {"   ", true, -1, false},
        {"x", true, -1, false},
        {"X", true, -1, false},
        {"-1", true, -1, false},
        {"60", true, 60, false},
        {"27", true, 27, false}, // the line parser checks the range of a plain key
        {"60|E", true, 60, false},
        {"60|E|90", true, 60, false},
        {"60|E|90|R2", true, 60, true},
        {"60|E|90|", true, 60, true},
        {"60|.q-e|1|L5", true, 60, true},
        {"107|/F|127|R1", true, 107, true},
        {"abc", false, 0, false},
        {"60|E|90|R6", false, 0, false},
        {"60|E|90|L0", false, 0, false},
        {"60|E|90|LL", false, 0, false},
        {"60|E|128|L1", false, 0, false},
        {"60||90|L1", false, 0, false},
        {"108|E|90|L1", false, 0, false},
    };
    for (const auto& C : Cases) {
        TStringOrKeyDat Dat;
        const std::string Err = CheckPianoNoteCell(C.Cell, Dat);
        EXPECT_EQ(Err.empty(), C.Valid) << "'" << C.Cell << "': " << Err;
        // Dat is compared for good cells only; the values in the refused rows are fillers.
        if (C.Valid && Err.empty()) {
            EXPECT_EQ(Dat.Value, C.Value) << "'" << C.Cell << "'";
            EXPECT_EQ(Dat.HasExtras, C.HasExtras) << "'" << C.Cell << "'";
        }
    }
}

TEST(PianoLine, PlainWriter)
{
    const char* Line = "C, 60, 64, 67, x, x, x, x, x, x, x, Q";
    EXPECT_EQ(FormatPianoLine(Parse(Line)), Line);
    // A blank cell, -1 and X all come out as x. The chord name keeps its blanks and the duration
    // its small letters.
    EXPECT_EQ(FormatPianoLine(Parse(" C ,60,,-1,X,x,x,x,x,x,72, q-e ")),
        " C , 60, x, x, x, x, x, x, x, x, 72, q-e");
    // Per-note values are not the plain writer's.
    EXPECT_EQ(FormatPianoLine(Parse("C, 60|E|90|R2, x, x, x, x, x, x, x, x, x, Q")),
        "C, 60, x, x, x, x, x, x, x, x, x, Q");
    // A record that was never parsed has an empty name, ten empty slots and an empty duration, and
    // still gives all eleven commas.
    EXPECT_EQ(FormatPianoLine(TPianoRec{}), ", x, x, x, x, x, x, x, x, x, x, ");
}

TEST(PianoLine, DetailedWriter)
{
    const TTabStorage Page = PianoPage();
    TPianoRec Rec = Parse("C, 60, 64, 67, x, x, x, x, x, x, x, Q");
    ASSERT_FALSE(Rec.Error);
    EXPECT_EQ(FormatDetailedPianoLine(Rec, Page), "C, 60, 64, 67, x, x, x, x, x, x, x, Q");

    TPianoRec Changed = Rec;
    Changed.NoteDurations[1] = "H";
    // One value that differs is enough for the long form, which then spells out the rest as well:
    // the volume 100 and an empty fingering after the last bar.
    EXPECT_EQ(FormatDetailedPianoLine(Changed, Page), "C, 60, 64|H|100|, 67, x, x, x, x, x, x, x, Q");
    Changed.NoteDurations[1] = ""; // an empty duration is the line's
    EXPECT_EQ(FormatDetailedPianoLine(Changed, Page), "C, 60, 64, 67, x, x, x, x, x, x, x, Q");
    EXPECT_EQ(Changed.NoteDurations[1], ""); // the writer works on a copy
    Changed.NoteDurations[1] = "q";          // compared exactly, case and all
    EXPECT_EQ(FormatDetailedPianoLine(Changed, Page), "C, 60, 64|q|100|, 67, x, x, x, x, x, x, x, Q");
    Changed.NoteDurations[1] = "Q";
    Changed.Volumes[2] = 90;
    Changed.Fingerings[0] = "L1"; // a fingering alone makes a per-note cell
    EXPECT_EQ(FormatDetailedPianoLine(Changed, Page), "C, 60|Q|100|L1, 64, 67|Q|90|, x, x, x, x, x, x, x, Q");
    Changed.Keys.fill(-1);
    // Without a key a slot is written as x, even though durations, volumes and a fingering changed
    // above are still in the record.
    EXPECT_EQ(FormatDetailedPianoLine(Changed, Page), "C, x, x, x, x, x, x, x, x, x, x, Q");

    // The line's duration comes back upper-cased.
    TPianoRec Lower = Parse("C, 60|h|90|R2, 64, x, x, x, x, x, x, x, x, .q");
    ASSERT_FALSE(Lower.Error);
    // Key 64 took .q from the line and stays a plain cell, so the writer's change of the line's
    // duration to .Q doesn't make the two differ. The h inside a per-note cell is left as typed.
    EXPECT_EQ(FormatDetailedPianoLine(Lower, Page), "C, 60|h|90|R2, 64, x, x, x, x, x, x, x, x, .Q");

    // What the detailed writer writes parses back to the same record.
    const std::string Written =
        FormatDetailedPianoLine(Parse("Em, 64|E|90|R2, 67|Q|100|L3, 71, x, x, x, x, x, x, x, Q"), Page);
    EXPECT_EQ(Written, "Em, 64|E|90|R2, 67|Q|100|L3, 71, x, x, x, x, x, x, x, Q");
}

// A new key goes into the first free slot, with no sorting: 62 lands before 60 when slot 0 is
// empty. A key already there, a full line or a key outside 28 to 107 leaves the line as it was;
// nothing is ever removed in these cases. An empty result means there was no line to add to: a
// refused, blank or star line. The line with a per-note cell comes back with Q for q, as from the
// detailed writer, while the plain one keeps its q.
TEST(PianoLine, AddingAKey)
{
    const TTabStorage Page = PianoPage();
    const struct {
        const char* Line;
        int32_t Key;
        const char* Expected;
    } Cases[] = {
        {"C, 64, 60, x, x, x, x, x, x, x, x, Q", 60, "C, 64, 60, x, x, x, x, x, x, x, x, Q"},
        {"C, 64, 60, x, x, x, x, x, x, x, x, Q", 62, "C, 64, 60, 62, x, x, x, x, x, x, x, Q"},
        {"C, x, 60, , x, x, x, x, x, x, x, q", 62, "C, 62, 60, x, x, x, x, x, x, x, x, q"},
        {"C, 60|E|90|R2, x, x, x, x, x, x, x, x, x, q", 64, "C, 60|E|90|R2, 64, x, x, x, x, x, x, x, x, Q"},
        {"C, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, Q", 70, "C, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, Q"},
        {"C, 60, x, x, x, x, x, x, x, x, x, Q", 27, "C, 60, x, x, x, x, x, x, x, x, x, Q"},
        {"C, 60, x, x, x, x, x, x, x, x, x, Q", 108, "C, 60, x, x, x, x, x, x, x, x, x, Q"},
        {"C, 60, x, x, x, x, x, x, x, x, x, Q", -1, "C, 60, x, x, x, x, x, x, x, x, x, Q"},
        {"C, 60, x, x, x, x, x, x, x, x, Q", 62, ""},
        {"C, 20, x, x, x, x, x, x, x, x, x, Q", 62, ""},
        {"*TEMPO 90", 62, ""},
        {"   ", 62, ""},
        {"", 62, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TogglePianoKeyInLine(C.Line, C.Key, Page), C.Expected) << "'" << C.Line << "' + " << C.Key;
}

// What the piano parse refuses, in words for the messages that name a bad line.
TEST(PianoLine, ErrorTextSaysWhatTheParseRefuses)
{
    const TTabStorage Page = PianoPage();
    // Blank and star lines have no error text. Twelve commas are too many and four too few, since
    // a line needs eleven.
    const struct {
        const char* Line;
        const char* Text;
    } Cases[] = {
        {"C, 60, 64, 67, x, x, x, x, x, x, x, Q", ""},
        {"", ""},
        {"*TEMPO 90", ""},
        {"C, 60, x, x, x, x, x, x, x, x, x, x, Q", "Piano: Error in line: Too many commas in the line."},
        {"C, 60, x, x, Q", "Piano: Error in line: Not enough commas in the line"},
        {"C, 60, x, x, x, x, x, x, x, x, x, Z", "Piano: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
        {"C, 27, x, x, x, x, x, x, x, x, x, Q", "Key number ( 27 ) must be between 28 and 107"},
        {"C, x, y, x, x, x, x, x, x, x, x, Q", "Key number ( y ) is not a number."},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(PianoLineErrorText(C.Line, Page), C.Text) << C.Line;
        TPianoRec Rec;
        ParsePianoLine(C.Line, Page, ModeMs, Rec);
        // The text and the flag must agree, a text exactly when the parse refuses. The std::string
        // is needed because comparing two char pointers would compare addresses.
        EXPECT_EQ(Rec.Error, std::string(C.Text) != "") << C.Line;
    }
}
