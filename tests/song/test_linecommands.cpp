/*
 * Exercises the text edits behind the song line commands: setting a duration, transposing,
 * thinning a chord to one note, clearing, reordering and planning an insertion. Most tests walk a
 * table whose rows give a page, a line and the expected text; the page decides which line form is
 * accepted. The line edits return a TLineEdit, whose Line, Changed and ErrText are checked apart
 * because an untouched line and a rejected one can carry the same text. The pages are shared
 * constants, so a test that needs other settings changes a copy of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "song/LineCommands.h"

namespace {

TTabStorage PageOf(const char* Word)
{
    TTabStorage Page = NewInstrumentPage(Word);
    // The directive test expects this value back as "*Volume 100".
    Page.Volume = 100; // after a new song
    return Page;
}

// Built on first use: the instrument table is not filled yet while statics start.
const TTabStorage& Mandolin()
{
    // Static storage also gives the page a lasting address, which the case tables need because
    // their rows hold pointers to it.
    static const TTabStorage Page = PageOf("MANDOLIN");
    return Page;
}
const TTabStorage& Guitar()
{
    static const TTabStorage Page = PageOf("GUITAR");
    return Page;
}
const TTabStorage& Piano()
{
    static const TTabStorage Page = PageOf("PIANO");
    return Page;
}
const TTabStorage& Drums()
{
    static const TTabStorage Page = PageOf("DRUMS");
    return Page;
}

// One row of the clearing test. Bad defaults to false, so only rows with a rejected line spell it
// out, and those expect their own line back.
struct TCase {
    const TTabStorage* Page;
    const char* Line;
    const char* Result;
    bool Bad = false; // the line's parse failed and is reported
};

} // namespace

TEST(DurationCommands, TokenFromTheControls)
{
    // The first argument picks the letter: 0 gives W, 3 gives E and 6 gives F, while 7 gives no
    // letter and leaves just the leading space. That space belongs to the token, so it can
    // directly follow a comma.
    EXPECT_EQ(DurationControlsToken(3, false, false), " E");
    EXPECT_EQ(DurationControlsToken(3, true, false), " .E");
    EXPECT_EQ(DurationControlsToken(0, false, true), " /W");
    EXPECT_EQ(DurationControlsToken(6, true, true), " .F"); // dotted wins
    EXPECT_EQ(DurationControlsToken(7, false, false), " ");
}

// A line qualifies when its cells fit the page: four for a mandolin, ten for a piano. Only the
// last field is replaced, so a duration inside a cell such as 5|E|90|2 stays. Unlike the
// transforms further down, a line that does not fit gives no error text.
TEST(DurationCommands, OnlyQualifyingLinesGetTheToken)
{
    const struct {
        const TTabStorage* Page;
        const char* Line;
        const char* Token;
        const char* Result;
    } Cases[] = {
        {&Mandolin(), "G, 0, 2, x, x, Q", " E", "G, 0, 2, x, x, E"},
        {&Mandolin(), "G, 0, 2, x, x, Q", " .E", "G, 0, 2, x, x, .E"},
        {&Mandolin(), "C, 0, x, x, x, Q-E", " H", "C, 0, x, x, x, H"}, // the whole tie goes
        {&Mandolin(), "G, 5|E|90|2, 2, x, x, Q", " /S", "G, 5|E|90|2, 2, x, x, /S"},
        {&Mandolin(), "*TEMPO 90", " E", "*TEMPO 90"},
        {&Mandolin(), "", " E", ""},
        {&Mandolin(), "G, 0, 2, x, Q", " E", "G, 0, 2, x, Q"}, // too few cells
        {&Mandolin(), "C, 60, 64, 67, x, x, x, x, x, x, x, Q", " E", "C, 60, 64, 67, x, x, x, x, x, x, x, Q"},
        {&Piano(), "C, 60, 64, 67, x, x, x, x, x, x, x, Q", " E", "C, 60, 64, 67, x, x, x, x, x, x, x, E"},
        {&Piano(), "G, 0, 2, x, x, Q", " E", "G, 0, 2, x, x, Q"},
    };
    for (const auto& C : Cases) {
        const TLineEdit Edit = ApplyDurationToLine(C.Line, *C.Page, C.Token);
        EXPECT_EQ(Edit.Line, C.Result) << C.Line;
        // The std::string makes this a comparison of text; two const char* operands would compare
        // addresses.
        EXPECT_EQ(Edit.Changed, std::string(C.Line) != C.Result) << C.Line;
        EXPECT_EQ(Edit.ErrText, "") << C.Line; // skipped silently
    }
}

TEST(DurationCommands, StripLastField)
{
    EXPECT_EQ(StripLastField("G, 0, 2, x, x, Q"), "G, 0, 2, x, x");
    EXPECT_EQ(StripLastField("no comma"), "no comma");
    // The result is also capped at 9999 characters: cutting at the comma alone would leave 10005.
    EXPECT_EQ(StripLastField(std::string(10005, 'a') + ", Q"), std::string(9999, 'a'));
}

TEST(DurationCommands, RestLinePerPage)
{
    EXPECT_EQ(RestLineText(Mandolin(), " S"), "Rest , x, x, x, x, S");
    EXPECT_EQ(RestLineText(Guitar(), " Q"), "Rest , x, x, x, x, x, x, Q");
    EXPECT_EQ(RestLineText(PageOf("BANJO"), " Q"), "Rest , x, x, x, x, x, Q");
    // The piano form already has a space before the duration and the token brings its own, hence
    // two. The transposing test uses this same spacing.
    EXPECT_EQ(RestLineText(Piano(), " Q"), "Rest , x, x, x, x, x, x, x, x, x, x,  Q");
    EXPECT_EQ(RestLineText(Drums(), " Q"), "");
}

TEST(LineTransforms, TransposeMovesEveryNoteAndKeepsItsValues)
{
    // Steps are added cell by cell, and a note that leaves the range becomes x while the others
    // still move. Frets run from 0 to 24, so 24 up 1 is dropped and 12 up 12 stays; piano keys run
    // from 28 to 107. A dropped note takes its own values with it: 24|E|90| becomes a bare x.
    // Cells holding x or -1 are not played and keep their spelling and spacing.
    const struct {
        const TTabStorage* Page;
        const char* Line;
        int32_t Steps;
        const char* Result;
        bool Bad;
    } Cases[] = {
        {&Mandolin(), "D, 0, 0, 2, 3, E", 1, "D, 1, 1, 3, 4, E", false},
        {&Mandolin(), "D, 24, 0, x, x, E", 1, "D, x, 1, x, x, E", false},
        {&Mandolin(), "A, 0, 2, 2, 0, Q", -1, "A, x, 1, 1, x, Q", false},
        {&Mandolin(), "C, 12, x, x, x, Q", 12, "C, 24, x, x, x, Q", false},
        {&Mandolin(), "C, 12, x, x, x, Q", 13, "C, x, x, x, x, Q", false},
        {&Mandolin(), "C, 12, 11, x, x, Q", -12, "C, 0, x, x, x, Q", false},
        // Per-note durations, volumes and fingerings go along with their notes.
        {&Mandolin(), "G, 5|E|90|2, 2|.Q|100|T, 3, x, Q", 2, "G, 7|E|90|2, 4|.Q|100|T, 5, x, Q", false},
        {&Guitar(), "G, 3, 2, 0, 0|H|90|, 0, 3, Q", 1, "G, 4, 3, 1, 1|H|90|, 1, 4, Q", false},
        {&Piano(), "C, 107, 60, x, x, x, x, x, x, x, x, Q", 1, "C, x, 61, x, x, x, x, x, x, x, x, Q", false},
        {&Piano(), "C, 28, 60|E|90|L1, x, x, x, x, x, x, x, x, Q", -1,
            "C, x, 59|E|90|L1, x, x, x, x, x, x, x, x, Q", false},
        // Only played cells are written: the rest of the line stays as typed.
        {&Mandolin(), "Rest , x, x, x, x, Q", 1, "Rest , x, x, x, x, Q", false},
        {&Mandolin(), "G ,  0, -1, X,x ,  Q ", 1, "G ,  1, -1, X,x ,  Q ", false},
        {&Mandolin(), "G,0 ,-1,2|E|90|,x,Q", -1, "G,x ,-1,1|E|90|,x,Q", false},
        {&Mandolin(), "G, 24|E|90|, x, x, x, Q", 1, "G, x, x, x, x, Q", false},
        {&Piano(), "C ,60,-1, x,x,x,x,x,x,x,x , q", 2, "C ,62,-1, x,x,x,x,x,x,x,x , q", false},
        {&Piano(), "Rest , x, x, x, x, x, x, x, x, x, x,  Q", 5, "Rest , x, x, x, x, x, x, x, x, x, x,  Q",
            false},
        {&Mandolin(), "*TEMPO 90", 1, "*TEMPO 90", false},
        {&Mandolin(), "  ", 1, "  ", false},
        {&Mandolin(), "G, 0, 2, x, Q", 1, "G, 0, 2, x, Q", true},
        {&Piano(), "G, 0, 2, x, x, Q", 1, "G, 0, 2, x, x, Q", true},
    };
    for (const auto& C : Cases) {
        const TLineEdit Edit = TransposeLine(C.Line, *C.Page, C.Steps);
        EXPECT_EQ(Edit.Line, C.Result) << C.Line << " by " << C.Steps;
        // A line that does not parse comes back unchanged with an error text; blank and "*" lines
        // come back unchanged without one.
        EXPECT_EQ(!Edit.ErrText.empty(), C.Bad) << C.Line;
    }
}

TEST(LineTransforms, KeepOneNoteBySoundingPitch)
{
    // Notes are compared by pitch, not by fret number or position. The result is rebuilt: the kept
    // note loses its per-note values (5|E|90|2 becomes 5), while the duration stays as typed. On a
    // piano the kept key moves to the first cell. With no note to keep, a -1 is written, in the
    // last cell for the mandolin and the first for the piano.
    const struct {
        const TTabStorage* Page;
        const char* Line;
        const char* Lowest;
        const char* Highest;
        bool Bad;
    } Cases[] = {
        {&Mandolin(), "G, 0, 2, 3, x, Q", "G, 0, x, x, x, Q", "G, x, x, 3, x, Q", false},
        // Fret 5 on the G string sounds below the open D string.
        {&Mandolin(), "C, 5, 0, x, x, Q", "C, 5, x, x, x, Q", "C, x, 0, x, x, Q", false},
        // Equal notes: the lowest keeps the lower slot (the D string), the highest the higher.
        {&Mandolin(), "E, 7, 0, x, x, Q", "E, x, 0, x, x, Q", "E, 7, x, x, x, Q", false},
        {&Mandolin(), "N, x, x, x, x, Q", "N, x, x, x, -1, Q", "N, x, x, x, -1, Q", false},
        {&Mandolin(), "G, 5|E|90|2, 2, 3, x, q", "G, 5, x, x, x, q", "G, x, x, 3, x, q", false},
        {&Guitar(), "C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, x, x, x, x, Q", "C, x, x, x, x, x, 0, Q", false},
        {&Piano(), "C, 64, 60, 67, x, x, x, x, x, x, x, H", "C, 60, x, x, x, x, x, x, x, x, x, H",
            "C, 67, x, x, x, x, x, x, x, x, x, H", false},
        {&Piano(), "R, x, x, x, x, x, x, x, x, x, x, H", "R, -1, x, x, x, x, x, x, x, x, x, H",
            "R, -1, x, x, x, x, x, x, x, x, x, H", false},
        {&Mandolin(), "*TEMPO 90", "*TEMPO 90", "*TEMPO 90", false}, {&Mandolin(), "", "", "", false},
        {&Mandolin(), "just text", "", "", true},
        {&Mandolin(), "C, 60, 64, 67, x, x, x, x, x, x, x, Q", "", "", true}, // the other kind's line
        {&Drums(), "Kick, 36, Q", "Kick, 36, Q", "Kick, 36, Q", false},       // no line form of its own
    };
    for (const auto& C : Cases) {
        const TLineEdit Low = KeepOneNoteLine(C.Line, *C.Page, true);
        const TLineEdit High = KeepOneNoteLine(C.Line, *C.Page, false);
        EXPECT_EQ(Low.Line, C.Lowest) << C.Line;
        EXPECT_EQ(High.Line, C.Highest) << C.Line;
        EXPECT_EQ(!Low.ErrText.empty(), C.Bad) << C.Line;
        // A rejected line gives an empty Line and so counts as changed too. ErrText has to be
        // looked at before the result is used, or the user's line would be replaced by nothing.
        EXPECT_EQ(Low.Changed, std::string(C.Line) != C.Lowest) << C.Line;
    }
}

TEST(LineTransforms, SoundingPitchFollowsTheTuning)
{
    TChordDat Dat;
    // Asserted rather than expected, since the pitches below are read from what this parse fills
    // in.
    ASSERT_EQ(ParseChordLine("C, 5, 0, 0, 0, Q", Mandolin(), ModeMs, Dat), "");
    // Slots run downwards from 5 for the first cell, so the mandolin's four cells are slots 5 to
    // 2. G3 is 55, and fret 5 makes it 60. Slot 1 is unused and gives -1.
    EXPECT_EQ(SoundingPitch(Dat, Mandolin(), 5), 60); // G3 + 5
    EXPECT_EQ(SoundingPitch(Dat, Mandolin(), 4), 62);
    EXPECT_EQ(SoundingPitch(Dat, Mandolin(), 3), 69);
    EXPECT_EQ(SoundingPitch(Dat, Mandolin(), 2), 76);
    EXPECT_EQ(SoundingPitch(Dat, Mandolin(), 1), -1);
    TTabStorage Banjo = PageOf("BANJO");
    ASSERT_EQ(ParseChordLine("G, 0, x, x, x, x, Q", Banjo, ModeMs, Dat), "");
    // The tuning's note for this slot lies five semitones below what the open string sounds, so
    // even fret 0 adds 5.
    EXPECT_EQ(SoundingPitch(Dat, Banjo, 5), OpenStringNote(Banjo.Tuning, 5) + 5); // the short fifth string
}

// The name is kept on a fretted page, but a piano line gets "Piano" in its place, as the Am row
// shows. Per-note values go with their notes. Unlike when keeping one note, a rejected line comes
// back whole.
TEST(LineTransforms, ClearNotesKeepsNameAndDuration)
{
    const TCase Cases[] = {
        {&Mandolin(), "G, 0, 2, 3, x, Q", "G, x, x, x, x, Q"},
        {&Mandolin(), "G, 5|E|90|2, 2, 3, x, q", "G, x, x, x, x, Q"},
        {&Piano(), "Am, 57, 60, 64, x, x, x, x, x, x, x, Q", "Piano, x, x, x, x, x, x, x, x, x, x, Q"},
        {&Mandolin(), "*Volume 90", "*Volume 90"},
        {&Mandolin(), "", ""},
        {&Mandolin(), "G, 0, 2, Q", "G, 0, 2, Q", true},
        {&Piano(), "G, 0, 2, x, x, Q", "G, 0, 2, x, x, Q", true},
    };
    for (const TCase& C : Cases) {
        const TLineEdit Edit = ClearNotesLine(C.Line, *C.Page);
        EXPECT_EQ(Edit.Line, C.Result) << C.Line;
        EXPECT_EQ(!Edit.ErrText.empty(), C.Bad) << C.Line;
    }
}

TEST(LineTransforms, ReverseAndDuplicate)
{
    const std::vector<std::string> Lines = {"A", "B", "C"};
    EXPECT_EQ(ReverseLines(Lines), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(ReverseLines({}), std::vector<std::string>{});
    // The copy follows the whole block; lines are not doubled one by one.
    EXPECT_EQ(DuplicateBlock(Lines), (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST(LineTransforms, RandomizeKeepsTheLinesAndDependsOnlyOnTheSeed)
{
    std::vector<std::string> Lines;
    for (int I = 0; I < 20; ++I)
        Lines.push_back("L" + std::to_string(I));
    // Twenty distinct lines make it very unlikely that two seeds share an order or that a shuffle
    // leaves the list as it was.
    const std::vector<std::string> Once = RandomizeLines(Lines, 42);
    EXPECT_EQ(RandomizeLines(Lines, 42), Once);
    EXPECT_NE(RandomizeLines(Lines, 43), Once);
    std::vector<std::string> Sorted = Once;
    // Both sides are sorted so that only the content counts. The expected list needs it as well,
    // because as text L10 comes before L2.
    std::sort(Sorted.begin(), Sorted.end());
    std::vector<std::string> Expected = Lines;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Sorted, Expected);
    EXPECT_EQ(RandomizeLines(std::vector<std::string>{"only"}, 7), std::vector<std::string>{"only"});
}

TEST(LineTransforms, RandomizeGivesEveryOrderTheSameChance)
{
    // Over 6000 seeds each of the six orders of three lines should come about 1000 times; the
    // draw that moves each item to any position favours some orders by up to two to one.
    const std::vector<std::string> Lines = {"A", "B", "C"};
    std::map<std::vector<std::string>, int> Orders;
    for (uint64_t Seed = 0; Seed < 6000; ++Seed)
        ++Orders[RandomizeLines(Lines, Seed)];
    // The loop below sees only orders that occurred, so a missing one has to be caught here. With
    // 1000 expected, the standard deviation is about 29, so the limits lie about four deviations
    // out. The seeds are fixed, so the counts repeat from run to run.
    ASSERT_EQ(Orders.size(), 6u);
    for (const auto& [Order, Count] : Orders)
        EXPECT_TRUE(Count > 880 && Count < 1120) << Order[0] << Order[1] << Order[2] << ": " << Count;
}

TEST(LineEditing, DirectiveLines)
{
    // A copy, because the shared page is const and other tests read it.
    TTabStorage Page = Mandolin();
    Page.Channel = 9;
    Page.Delay = 48;
    Page.MixerKey = -2;
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Volume, Page, 120), "*Volume 100");
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Balance, Page, 120), "*Balance CENTER");
    // The text names PIANO even though the page is a mandolin.
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Instrument, Page, 120), "*Instrument PIANO");
    // Channels are stored from 0 and written from 1, so 9 becomes 10.
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Channel, Page, 120), "*Channel 10");
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Delay, Page, 120), "*Delay 48");
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Transpose, Page, 120), "*Transpose -2");
    // The tempo comes from the last argument, not from the page.
    EXPECT_EQ(DirectiveLineText(TDirectiveItem::Tempo, Page, 95), "*Tempo 95");
}

TEST(LineEditing, InsertAtCaretFillsABlankLineOrAddsOneAfter)
{
    // A plan means: take out Removed lines from First on, then put Insert there. For target 0, "A"
    // is removed and written again ahead of "R" and a new blank line, giving A, R, "", "", C. A
    // target past the end is brought back to the line count, so 9 acts like 3. The caret lands on
    // the last inserted line, the blank one: First plus the size of Insert minus 1, here 0 + 3 - 1
    // = 2.
    const std::vector<std::string> Lines = {"A", "", "C"};
    const struct {
        int32_t Target;
        int32_t First, Removed;
        std::vector<std::string> Insert;
        int32_t Caret;
    } Cases[] = {
        {1, 1, 1, {"R", ""}, 2},      // a blank line takes the text
        {0, 0, 1, {"A", "R", ""}, 2}, // after a line with text
        {3, 3, 0, {"R", ""}, 4},      // past the last line
        {9, 3, 0, {"R", ""}, 4},
    };
    for (const auto& C : Cases) {
        const TInsertAtCaret Plan = InsertLineAtCaret(Lines, C.Target, "R");
        EXPECT_EQ(Plan.First, C.First) << C.Target;
        EXPECT_EQ(Plan.Removed, C.Removed) << C.Target;
        EXPECT_EQ(Plan.Insert, C.Insert) << C.Target;
        EXPECT_EQ(Plan.CaretLine, C.Caret) << C.Target;
    }
}
