/*
 * Checks the two steps from a chord's key line to its diagram. KeyToChordBox reads the
 * comma-separated line into a box of frets, notes and degrees, and LayoutChordDiagram turns that
 * box and a width and height into lines, marks and texts with positions. Nothing is painted, so
 * the tests compare plain numbers and strings. The expected positions depend on integer division,
 * so a change in rounding shows up here.
 */
#include <gtest/gtest.h>

#include "views/ChordDiagramLayout.h"

namespace {

// Starts from a fresh box, so nothing carries over between cases, and uses one fixed tuning for
// them all.
TCurrChordBox Loaded(std::string_view Key, int32_t Strings, int32_t DotType, int32_t Rows)
{
    TCurrChordBox Box;
    KeyToChordBox(Box, Key, Strings, true, DotType, Rows, StringTuningFromSlots("242424242424"));
    return Box;
}

// Gives the first mark in a column, or null if there is none. The pointer leads into L.Marks, so
// the layout must outlive it; a temporary layout would leave it dangling.
const TDiagramMark* MarkOf(const TChordDiagramLayout& L, int Column)
{
    for (const TDiagramMark& M : L.Marks)
        if (M.Column == Column)
            return &M;
    return nullptr;
}

} // namespace

TEST(ChordBox, LoadsAKeyLine)
{
    const TCurrChordBox Box = Loaded("C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3", 6, 1, 4);
    EXPECT_EQ(Box.Name, "C Major");
    // Frets are stored in reverse: the first field, -1, lands at index 5 and the last, 0, at index
    // 0.
    EXPECT_EQ(Box.Frets, (std::array<int32_t, 6>{0, 1, 0, 2, 3, -1}));
    EXPECT_EQ(Box.MidiNotes, (std::array<int32_t, 6>{64, 60, 55, 52, 48, -1}));
    // Notes and degrees keep the order of the line, unlike the frets, so index 0 here belongs to
    // the string at fret index 5. The blank after each comma is kept too.
    EXPECT_EQ(Box.Notes[0], " ");
    EXPECT_EQ(Box.Notes[1], " C");
    EXPECT_EQ(Box.Degrees[5], " 3");
    EXPECT_EQ(Box.StringCount, 6);
    EXPECT_EQ(Box.Rows, 4);
    EXPECT_EQ(Box.DotType, 1);
    EXPECT_TRUE(Box.DrawFlag);
}

TEST(ChordBox, FretFieldsThatAreNotNumbersLeaveTheStringUnplayed)
{
    const TCurrChordBox Box = Loaded("G 7, x, 5, ab, -1, , G, , , , 1, , ", 4, 0, 4);
    // With four strings the first field still lands at index 5, so the 5 from the second field
    // sits at index 4, and indexes 0 and 1 stay unplayed.
    EXPECT_EQ(Box.Frets, (std::array<int32_t, 6>{-1, -1, -1, -1, 5, -1}));
    TCurrChordBox Kept = Box;
    KeyToChordBox(Kept, "   ", 4, true, 2, 6, StringTuningFromSlots("242445434139"));
    EXPECT_EQ(Kept.Name, "G 7"); // a blank key clears the frets only
    EXPECT_EQ(Kept.Frets, (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    // The reload asked for dot type 2, but a blank key leaves the earlier 0 in place.
    EXPECT_EQ(Kept.DotType, 0);
}

TEST(ChordDiagramLayout, GridOfASixStringChordAtTheNut)
{
    const TCurrChordBox Box = Loaded("C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3", 6, 0, 4);
    const TChordDiagramLayout L = LayoutChordDiagram(Box, 132, 154);
    ASSERT_TRUE(L.Drawn);
    // Area height 154 - 6 = 148: grid 39..119 across, 28..134 down; 3 + 1 fret spaces.
    EXPECT_EQ(L.AreaHeight, 148);
    EXPECT_EQ(L.Left, 39);
    EXPECT_EQ(L.Top, 28);
    EXPECT_EQ(L.Rows, 3);
    EXPECT_EQ(L.ColStep, 16);
    // The 106 units from 28 to 134 over 4 spaces give 26 after rounding down. The grid is then 4 *
    // 26 = 104 high and ends at 132, not 134.
    EXPECT_EQ(L.RowStep, 26);
    EXPECT_EQ(L.GridW, 80);
    EXPECT_EQ(L.GridH, 104);
    // Five lines for six strings: the right edge of the frame, at 119, stands for the sixth.
    EXPECT_EQ(L.Strings.size(), 5u);
    EXPECT_EQ(L.FretLines.size(), 4u);
    EXPECT_EQ(L.Frame[0], (TDiagramLine{119, 28, 119, 132}));
    EXPECT_EQ(L.Frame[1], (TDiagramLine{119, 132, 39, 132}));
    EXPECT_EQ(L.DotSize, 12);
    EXPECT_EQ(L.FontHeight, 12);
    EXPECT_TRUE(L.BaseFretText.empty());
    // "X" over the low string, "O" over the open ones, a dot per fretted string, the root red.
    ASSERT_EQ(L.Marks.size(), 6u);
    EXPECT_EQ(MarkOf(L, 0)->Kind, TDiagramMarkKind::Cross);
    EXPECT_EQ(MarkOf(L, 0)->X, DotOrigin(L, 0, 0).X + 2);
    EXPECT_EQ(MarkOf(L, 3)->Kind, TDiagramMarkKind::Open);
    EXPECT_EQ(MarkOf(L, 1)->Kind, TDiagramMarkKind::Dot);
    EXPECT_TRUE(MarkOf(L, 1)->Root);
    EXPECT_FALSE(MarkOf(L, 2)->Root);
    EXPECT_EQ((TDiagramPoint{MarkOf(L, 1)->X, MarkOf(L, 1)->Y}), DotOrigin(L, 1, 3));
    // Centred on the string and in the fret space: 39 + 16 - 6 = 49 across, and 28 + 2 * 26 + 13 -
    // 6 = 87 down, where 6 is half the dot.
    EXPECT_EQ(DotOrigin(L, 1, 3), (TDiagramPoint{49, 87}));
    EXPECT_EQ(DotOrigin(L, 0, 0), (TDiagramPoint{33, 15}));
}

TEST(ChordDiagramLayout, HigherUpTheNeckStartsAtRowOne)
{
    // Frets 5 to 8 with reach 4.
    const TCurrChordBox Box =
        Loaded("A minor, 5, 7, 7, 5, 5, 8, A, E, A, C, E, C, 1, 5, 1, b3, 5, b3", 6, 2, 4);
    const TChordDiagramLayout L = LayoutChordDiagram(Box, 132, 154);
    // The lowest fret, 5, becomes row 1, so 4 is taken off each fret: 7 gives 3 and 8 gives 4.
    EXPECT_EQ(L.ColumnFrets, (std::vector<int>{1, 3, 3, 1, 1, 4}));
    EXPECT_EQ(L.BaseFretText, "    5");
    EXPECT_EQ(L.BaseFretAt, (TDiagramPoint{0, L.Top + L.RowStep / 2}));
    EXPECT_EQ(L.FretLines.size(), 4u);
    ASSERT_EQ(L.Marks.size(), 6u);
    EXPECT_EQ(L.Marks[3].Kind, TDiagramMarkKind::Label);
    EXPECT_EQ(L.Marks[3].Text, " b3 ");
    EXPECT_FALSE(L.Marks[3].Root);
    EXPECT_TRUE(L.Marks[0].Root);
    // The same box always lays out the same.
    const TChordDiagramLayout Again = LayoutChordDiagram(Box, 132, 154);
    EXPECT_EQ(Again.ColumnFrets, L.ColumnFrets);
    EXPECT_EQ(Again.Marks.size(), L.Marks.size());
}

TEST(ChordDiagramLayout, AChordReachingTheLastRowShownStaysAtItsOwnFrets)
{
    // Mandolin A major at position 1: its highest fret, 4, is the last of the four rows a reach
    // of 4 shows, so nothing moves and no base fret is written. One row less, and it moves up.
    struct TCase {
        int32_t Reach;
        std::vector<int> ColumnFrets;
        std::string BaseFret;
    };
    // At reach 3, fret 4 no longer fits, so the frets move down by 1 and the base fret 2 is
    // written. The unplayed string keeps its -1.
    const TCase Cases[] = {{4, {2, 2, 4, -1}, ""}, {5, {2, 2, 4, -1}, ""}, {3, {1, 1, 3, -1}, "    2"}};
    for (const TCase& C : Cases) {
        const TCurrChordBox Box = Loaded("A Major, 2, 2, 4, x, A, E, C#, , 1, 5, 3, ", 4, 0, C.Reach);
        const TChordDiagramLayout L = LayoutChordDiagram(Box, 132, 154);
        EXPECT_EQ(L.ColumnFrets, C.ColumnFrets) << C.Reach;
        EXPECT_EQ(L.BaseFretText, C.BaseFret) << C.Reach;
        // Stops the test on a missing mark, because the lines below dereference the pointer.
        ASSERT_NE(MarkOf(L, 2), nullptr);
        EXPECT_EQ(MarkOf(L, 2)->Kind, TDiagramMarkKind::Dot);
        EXPECT_EQ((TDiagramPoint{MarkOf(L, 2)->X, MarkOf(L, 2)->Y}), DotOrigin(L, 2, C.ColumnFrets[2]))
            << C.Reach;
        EXPECT_EQ(MarkOf(L, 3)->Kind, TDiagramMarkKind::Cross);
    }
}

TEST(ChordDiagramLayout, SmallBoxesAndOddCounts)
{
    struct TCase {
        std::string Key;
        int32_t Strings, Width, Height, Rows;
        bool Drawn;
        int Dot, Font, ColStep;
    };
    const TCase Cases[] = {
        {"G 5, 0, 2, 3, x, G, D, B, , 1, 5, 3, ", 4, 90, 100, 5, true, 6, 8, 18},
        {"G 5, 0, 2, 3, x, G, D, B, , 1, 5, 3, ", 4, 100, 100, 5, true, 12, 12, 20},
        {"G, 3, G, 1", 1, 132, 154, 4, true, 12, 12, 0}, // one string: nothing to divide
        {"", 4, 132, 154, 4, false, 12, 12, 0},          // no name: nothing drawn
        {"G, 3, G, 1", 1, 132, 154, 0, true, 12, 12, 0}, // no rows: one fret space
    };
    for (const TCase& C : Cases) {
        const TChordDiagramLayout L =
            LayoutChordDiagram(Loaded(C.Key, C.Strings, 0, C.Rows), C.Width, C.Height);
        EXPECT_EQ(L.Drawn, C.Drawn) << C.Key;
        // An undrawn layout has no sizes worth comparing, so the numbers in the row with the empty
        // key are not checked.
        if (!C.Drawn)
            continue;
        EXPECT_EQ(L.DotSize, C.Dot) << C.Key;
        EXPECT_EQ(L.FontHeight, C.Font) << C.Key;
        EXPECT_EQ(L.ColStep, C.ColStep) << C.Key;
        // Must hold even for the case with 0 rows, which still has one fret space.
        EXPECT_GT(L.RowStep, 0) << C.Key;
    }
}
