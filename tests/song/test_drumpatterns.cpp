/*
 * Checks the drum pattern list against its text store. A pattern is one fixed-width line in Items
 * plus a block in Store: a header carrying that same line, then one line per filled cell. The
 * tests build a TDrumArea, run a list or grid command on it, and then mostly load a pattern back
 * with LoadPatternIntoGrid, so that an edit left in the grid and not stored would show. Items and
 * Selected run in parallel, and ItemIndex names the current pattern whose block takes the grid
 * edits.
 */
#include <gtest/gtest.h>

#include "song/DrumPatterns.h"

namespace {

// A list of patterns with the given ids, each with one cell (column = its index, row 0, level 5).
TDrumArea AreaWithIds(std::initializer_list<int32_t> Ids)
{
    // For {1, 2} the store becomes P1's header, "00000005", P2's header, "00100005": two lines per
    // pattern, which the index and size checks below rely on.
    TDrumArea A;
    int32_t Index = 0;
    for (int32_t Id : Ids) {
        // Without this the second pattern would also hold the first one's cell, and the tests
        // could not tell from the grid which pattern was loaded.
        A.Grid.Clear();
        A.Grid.SetCell(Index, 0, 5);
        std::string Item = MakePatternItem("P" + std::to_string(Id), Id, FeelRegular);
        // This writes the store alone, so the list line and its selection flag are added by hand.
        // The header must hold exactly the text pushed to Items, since a block is found by it.
        AppendGridAsPattern(A, Item);
        A.Items.push_back(Item);
        A.Selected.push_back(false);
        ++Index;
    }
    // An empty list has no current pattern, which is -1 and not 0.
    A.ItemIndex = A.Items.empty() ? -1 : 0;
    return A;
}

std::vector<std::string> Names(const TDrumArea& A)
{
    // Parsing strips the padding, so callers compare "P1" and not the 40 characters that the name
    // takes up in the item.
    std::vector<std::string> N;
    for (const std::string& Item : A.Items)
        N.push_back(ParsePatternItem(Item).Name);
    return N;
}

} // namespace

TEST(DrumPatterns, ItemsHeadersAndCells)
{
    const std::string Item = MakePatternItem("Rock", 8, FeelRegular);
    // The name fills 40 characters, the feel is set to the right in the next 11, and after 8
    // blanks comes the id in six digits.
    EXPECT_EQ(Item, "Rock" + std::string(36, ' ') + "    Regular        000008");
    EXPECT_EQ(MakePatternItem("Swing", 12, FeelJazzy).substr(40), " Jazzy Feel        000012");
    const TPatternItem P = ParsePatternItem(MakePatternItem("Swing", 12, FeelJazzy));
    EXPECT_EQ(P.Name, "Swing");
    EXPECT_EQ(P.Feel, FeelJazzy);
    EXPECT_EQ(P.Id, 12);
    EXPECT_EQ(MakePatternHeader(3, "T"), "DPATN|0003|T");
    EXPECT_EQ(ParsePatternHeader("DPATN|0003|T").Count, 3);
    // One character that is no digit spoils the whole count: the result is -1, not the 0 that
    // leads up to the x.
    EXPECT_EQ(ParsePatternHeader("DPATN|00x3|T").Count, -1);
    EXPECT_TRUE(IsPatternHeader("DPATN|0001|x"));
    EXPECT_FALSE(IsPatternHeader("0402009"));
    // Three digits of column, since a bar at 64/x has up to 256 columns; the two-digit lines of the
    // built-in beat still read.
    EXPECT_EQ(MakeCellLine(120, 2, 9), "12002009");
    // The last five characters are row and level in both forms, so the column is whatever stands
    // before them: 120 in the long line, 04 in the short one.
    const TCellLine Wide = ParseCellLine("12002009"), Short = ParseCellLine("0402009");
    EXPECT_EQ(Wide.Column, 120);
    EXPECT_EQ(Wide.Row, 2);
    EXPECT_EQ(Wide.Level, 9);
    EXPECT_EQ(Short.Column, 4);
    EXPECT_EQ(Short.Level, 9);
    EXPECT_FALSE(ParseCellLine("04x2009").Valid);
    EXPECT_FALSE(ParseCellLine("DPATN|0001|x").Valid);
}

TEST(DrumPatterns, StoreBlocks)
{
    TDrumArea A;
    AppendGridAsPattern(A, "T");
    // The count includes the header itself, so an empty grid gives 1 and the two cells below give
    // 3.
    EXPECT_EQ(A.Store, std::vector<std::string>{"DPATN|0001|T"});
    A.Store.clear();
    // Set in this order on purpose: the stored lines follow the position in the grid, with column
    // 0 first, not the order of the edits.
    A.Grid.SetCell(4, 2, 9);
    A.Grid.SetCell(0, 0, 7);
    AppendGridAsPattern(A, "T");
    EXPECT_EQ(A.Store, (std::vector<std::string>{"DPATN|0003|T", "00000007", "00402009"}));

    TDrumArea B = AreaWithIds({1, 2});
    B.Grid.Clear();
    B.Grid.SetCell(3, 3, 3);
    ASSERT_TRUE(ReplaceDrumGridInStore(B, 0));
    EXPECT_EQ(B.Store.back(), "00303003"); // the block moved to the end
    EXPECT_EQ(FindPatternBlock(B, 0).Header, 2);
    EXPECT_EQ(Names(B), (std::vector<std::string>{"P1", "P2"})); // the list order stays
    // Of two blocks of one item the lower one counts.
    B.Store.push_back(MakePatternHeader(1, B.Items[1]));
    EXPECT_EQ(FindPatternBlock(B, 1).Header, static_cast<int32_t>(B.Store.size()) - 1);
    // An index past the list finds no block, and replacing it reports failure.
    EXPECT_EQ(FindPatternBlock(B, 5).Header, -1);
    EXPECT_FALSE(ReplaceDrumGridInStore(B, 5));
}

TEST(DrumPatterns, ABadCountNeverReadsPastItsBlock)
{
    TDrumArea A = AreaWithIds({1, 2});
    // Pattern 1's header claims 99 lines; only its own cell line may be read.
    A.Store[0] = MakePatternHeader(99, A.Items[0]);
    A.Store.emplace_back("99999009"); // a cell far outside the grid, after the last block
    // The block ends at the next header, whatever its own header claims.
    LoadPatternIntoGrid(A, 0);
    EXPECT_EQ(A.Grid.Cell(0, 0), 5);
    EXPECT_EQ(A.Grid.Cell(1, 0), 0); // pattern 2's cell is not taken
    A.Store[2] = MakePatternHeader(50, A.Items[1]);
    LoadPatternIntoGrid(A, 1); // runs to the store's end; the wild cell is never written
    EXPECT_EQ(A.Grid.Cell(1, 0), 5);
    // Header, cell and wild line make 3. Lines is what is really there, while the header says 50.
    EXPECT_EQ(FindPatternBlock(A, 1).Lines, 3);
}

TEST(DrumPatterns, NewPatternResetAndBuiltInBeat)
{
    TDrumArea A = AreaWithIds({3, 7});
    A.ItemIndex = 0;
    // The new id is the highest one plus 1, here 7 + 1 = 8, and the name uses it too. The line
    // goes in below the current one, and 4 beats of 4 columns give the 16.
    NewDrumPattern(A, 4);
    ASSERT_EQ(A.Items.size(), 3u);
    EXPECT_EQ(ParsePatternItem(A.Items[1]).Name, "Drum Pattern 8");
    EXPECT_EQ(ParsePatternItem(A.Items[1]).Id, 8);
    EXPECT_EQ(A.ItemIndex, 1);
    EXPECT_EQ(A.SelectedCount(), 1);
    EXPECT_EQ(A.Grid.Columns, 16);

    ResetDrumArea(A);
    EXPECT_TRUE(A.Items.empty());
    EXPECT_TRUE(A.Store.empty());
    // With the list emptied the ids start at 1 again. Three beats give 3 * 4 = 12 columns.
    NewDrumPattern(A, 3);
    EXPECT_TRUE(A.Items[0].ends_with("000001"));
    EXPECT_EQ(A.Grid.Columns, 12);

    EXPECT_EQ(LoadBuiltInBeat(A), "0404");
    ASSERT_EQ(A.Items.size(), 2u);
    EXPECT_EQ(ParsePatternItem(A.Items[1]).Name, "Rock 1");
    EXPECT_EQ(A.ItemIndex, 1);
    EXPECT_EQ(A.Grid.Columns, 16);
    EXPECT_EQ(A.Grid.Cell(0, 2), 9);
    EXPECT_EQ(A.Grid.Cell(14, 2), 7);
    EXPECT_EQ(A.Grid.Cell(12, 1), 7);
    EXPECT_EQ(FindPatternBlock(A, 1).Count, 14);

    SetDrumGridColumns(A, 0); // a numerator of 0 changes nothing
    EXPECT_EQ(A.Grid.Columns, 16);
    A.Feel = FeelJazzy;
    // A jazzy beat has 3 columns where a regular one has 4, so 6 beats make 18. The 99 below would
    // need 297 and is held at the limit.
    SetDrumGridColumns(A, 6);
    EXPECT_EQ(A.Grid.Columns, 18);
    SetDrumGridColumns(A, 99);
    EXPECT_EQ(A.Grid.Columns, DrumGridMaxColumns);
}

TEST(DrumPatterns, ListCommandsRefuseAnEmptyListOrNoSelection)
{
    TDrumArea Empty;
    // A null NoneSelected marks a command that works without a selection, so its second half is
    // skipped.
    struct Case {
        TDrumResult (*Command)(TDrumArea&);
        const char* EmptyMessage;
        const char* NoneSelected;
    };
    const Case Cases[] = {
        {CopyPatterns, "There are no patterns to copy. Click in the grid to create one.",
            "Click on drum pattern line(s) to copy"},
        {CutPatterns, "There are no patterns to cut. Click in the grid to create one.",
            "Click on drum pattern line(s) to cut"},
        {DeletePatterns, "There are no patterns to delete. Click in the grid to create one.",
            "Click on drum pattern line(s) to delete"},
        {SelectAllPatterns, "There are no patterns to select. Click in the grid to create one.", nullptr},
        {SelectPatternsToTop, "There are no patterns to select. Click in the grid to create one.", nullptr},
    };
    for (const Case& C : Cases) {
        TDrumResult R = C.Command(Empty);
        EXPECT_EQ(R.Kind, TDrumMessageKind::Error);
        EXPECT_EQ(R.Message, C.EmptyMessage);
        if (C.NoneSelected) {
            // AreaWithIds selects nothing, so the list check passes and the selection check
            // answers, as a warning and not an error.
            TDrumArea A = AreaWithIds({1});
            R = C.Command(A);
            EXPECT_EQ(R.Kind, TDrumMessageKind::Warning);
            EXPECT_EQ(R.Message, C.NoneSelected);
            EXPECT_EQ(A.Items.size(), 1u);
        }
    }
    // RenamePrompt returns its refusal inside another type, which keeps it out of the table.
    EXPECT_EQ(RenamePrompt(Empty).Refusal.Message,
        "There are no patterns to rename. Click in the grid to create one.");
}

TEST(DrumPatterns, RenameDeleteCopyPaste)
{
    // Pattern Pn sits at index n - 1 with its cell in column n - 1, so a loaded grid tells which
    // pattern it came from.
    TDrumArea A = AreaWithIds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    A.ItemIndex = 2;
    A.Selected[2] = true;
    EXPECT_EQ(RenamePrompt(A).Caption, "Enter new name for P3");
    EXPECT_TRUE(RenamePatterns(A, "  ").Kind == TDrumMessageKind::None);
    EXPECT_EQ(ParsePatternItem(A.Items[2]).Name, "P3"); // a blank answer changes nothing
    EXPECT_TRUE(RenamePatterns(A, "Fill").Modified);
    EXPECT_EQ(A.Items[2].substr(0, 40), "Fill" + std::string(36, ' '));
    EXPECT_EQ(ParsePatternItem(A.Items[2]).Id, 3);
    LoadPatternIntoGrid(A, 2);
    EXPECT_EQ(A.Grid.Cell(2, 0), 5); // the header changed with it, so the pattern still loads

    A.DeselectAll();
    // Removing indexes 2 and 5 leaves P1, P2, P4, P5, P7, P8, P9, P10. The current line is then
    // index 5, now P8, and 8 patterns of two lines leave 16 in the store.
    A.Selected[2] = A.Selected[5] = true;
    EXPECT_TRUE(DeletePatterns(A).Modified);
    EXPECT_EQ(A.Items.size(), 8u);
    EXPECT_EQ(A.ItemIndex, 5);
    EXPECT_TRUE(A.Selected[5]);
    EXPECT_EQ(A.SelectedCount(), 1);
    EXPECT_EQ(A.Store.size(), 16u);

    TDrumArea C = AreaWithIds({1, 2, 3, 4, 5, 6, 7, 8});
    C.Selected[1] = C.Selected[3] = true;
    CopyPatterns(C);
    C.DeselectAll();
    C.Selected[6] = true;
    // The copies go in below the selected index 6, keep their names and take the next ids after 8.
    // Their blocks must be stored under the new item text, or loading index 8 would not find P4's
    // cell in column 3.
    EXPECT_TRUE(PastePatterns(C).Modified);
    ASSERT_EQ(C.Items.size(), 10u);
    EXPECT_EQ(Names(C)[7], "P2");
    EXPECT_EQ(Names(C)[8], "P4");
    EXPECT_EQ(ParsePatternItem(C.Items[7]).Id, 9);
    EXPECT_EQ(ParsePatternItem(C.Items[8]).Id, 10);
    EXPECT_TRUE(C.Selected[7] && C.Selected[8]);
    EXPECT_EQ(C.SelectedCount(), 2);
    EXPECT_EQ(C.ItemIndex, 7);
    LoadPatternIntoGrid(C, 8);
    EXPECT_EQ(C.Grid.Cell(3, 0), 5);
    PastePatterns(C); // fresh ids again
    EXPECT_EQ(ParsePatternItem(C.Items[9]).Id, 11);

    C.DeselectAll();
    const size_t Before = C.Items.size();
    // The copy half is refused and its message is what comes back, yet the paste half still runs.
    const TDrumResult D = DuplicatePatterns(C);
    EXPECT_EQ(D.Message, "Click on drum pattern line(s) to copy");
    EXPECT_EQ(C.Items.size(), Before + 2); // the earlier clipboard is still pasted
}

TEST(DrumPatterns, ClearFeelAndGridEditsAreStored)
{
    TDrumArea One = AreaWithIds({1});
    ClearDisplayedPattern(One);
    EXPECT_EQ(One.Store, std::vector<std::string>{MakePatternHeader(1, One.Items[0])});

    TDrumArea A = AreaWithIds({1, 2, 3});
    A.Selected = {true, true, true};
    A.ItemIndex = 1;
    LoadPatternIntoGrid(A, 1);
    // This touches the grid alone. ChangePatternFeel has to store it before the pattern is loaded
    // again, and column 6 still fits in the 12 columns of 4 jazzy beats.
    A.Grid.SetCell(6, 6, 6);
    EXPECT_TRUE(ChangePatternFeel(A, FeelJazzy, 4).Modified);
    for (const std::string& Item : A.Items)
        EXPECT_EQ(ParsePatternItem(Item).Feel, FeelJazzy);
    EXPECT_EQ(A.Grid.Columns, 12);
    LoadPatternIntoGrid(A, 1);
    EXPECT_EQ(A.Grid.Cell(6, 6), 6); // only the current pattern took the grid
    LoadPatternIntoGrid(A, 0);
    EXPECT_EQ(A.Grid.Cell(6, 6), 0);

    // A key edit is in the pattern at once: another pattern loaded and back, it is still there.
    A.ItemIndex = 0;
    EXPECT_TRUE(DrumGridKey(A, 2, 3, '8').Modified);
    EXPECT_FALSE(DrumGridKey(A, 2, 3, 'x').Modified);
    LoadPatternIntoGrid(A, 2);
    LoadPatternIntoGrid(A, 0);
    EXPECT_EQ(A.Grid.Cell(2, 3), 8);
    DrumGridKey(A, 2, 3, ' ');
    LoadPatternIntoGrid(A, 0);
    EXPECT_EQ(A.Grid.Cell(2, 3), 0);
}

TEST(DrumPatterns, GridClipboard)
{
    TDrumArea A = AreaWithIds({1});
    A.Grid.Clear();
    A.Grid.SetCell(0, 0, 1);
    A.Grid.SetCell(1, 1, 2);
    // The two corners span a 2 by 2 block. Its upper left cell lands on the selection when pasted,
    // so the 2 would go to (16, 7), past the last column.
    A.Selection = {0, 0, 1, 1};
    CopyGridSelection(A);
    A.Selection = {15, 6, 15, 6}; // pasted at the last column: what falls outside is dropped
    // The 4 is there to be overwritten, so that the undo has a value to bring back.
    A.Grid.SetCell(15, 6, 4);
    EXPECT_TRUE(PasteGridSelection(A).Modified);
    EXPECT_EQ(A.Grid.Cell(15, 6), 1);
    EXPECT_EQ(A.Grid.Cell(16, 7), 0);
    EXPECT_TRUE(UndoGridPaste(A).Modified);
    EXPECT_EQ(A.Grid.Cell(15, 6), 4);
    A.Selection = {2, 2, 2, 2};
    EXPECT_FALSE(UndoGridPaste(A).Modified); // the selection moved: nothing
    A.Selection = {0, 0, 1, 1};
    CutGridSelection(A);
    EXPECT_EQ(A.Grid.Cell(1, 1), 0);
    LoadPatternIntoGrid(A, 0);
    EXPECT_EQ(A.Grid.Cell(15, 6), 4); // every grid edit reached the store
    EXPECT_EQ(A.Grid.Cell(0, 0), 0);
}

TEST(DrumPatterns, SourceTextOfTheStore)
{
    TDrumArea A;
    NewDrumPattern(A, 4);
    A.Grid.SetCell(0, 0, 7);
    // SetCell does not reach the store, and the text is made from the store.
    ReplaceDrumGridInStore(A, 0);
    // The bounds 0..1 cover two strings, header and cell. In the header 02 is the line count and
    // 0404 comes from the arguments 4 and 4.
    EXPECT_EQ(DrumStoreSourceText(A, 4, 4),
        (std::vector<std::string>{"Drum Pattern 1 : array[0..1] of String = ", "(",
            "'02|0|0404|Drum Pattern 1',", "'00000007'", ");"}));
}
