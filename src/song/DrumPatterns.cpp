/*
 * Edits drum patterns that are kept as text. An area holds the list rows (Items, with Selected
 * running parallel), the grid on show and Store, a flat run of lines where a pattern is a header
 * followed by one line per sounding cell. A row and its block are tied only by the row's full
 * text, which the header repeats, so both must change together. Grid edits go to Store at once
 * through StoreGrid, and LoadPatternIntoGrid brings a block back. The commands answer a
 * TDrumResult that says whether the area changed and what to tell the user.
 */
#include "song/DrumPatterns.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "song/TextUtil.h"
#include "song/TimeSig.h"

// The first entry is a head that LoadBuiltInBeat cuts at fixed positions into line count, feel,
// time signature and name. The count includes the head itself, so another cell line needs both a
// higher count and a larger array.
const std::array<std::string_view, 14> BuiltInBeat = {
    "14|0|0404|Rock 1",
    "0000007",
    "0002009",
    "0202007",
    "0401007",
    "0402009",
    "0602007",
    "0800007",
    "0802009",
    "1000007",
    "1002007",
    "1201007",
    "1202009",
    "1402007",
};

namespace {

constexpr std::string_view NewBlockPlaceholder = "THIS LINE WILL BE REPLACED";
constexpr std::string_view ReplacedBlockPlaceholder = "Data file corrupted";

// substr throws when it starts past the end; answering an empty view instead lets the parsers
// below read short lines as lines with missing fields.
std::string_view Chars(std::string_view Text, size_t From, size_t Count)
{
    return From >= Text.size() ? std::string_view() : Text.substr(From, Count);
}

int32_t NumberOr(std::string_view Text, int32_t Fallback)
{
    const int32_t N = StrToIntNaN(Trim(Text));
    return N == NotANumber ? Fallback : N;
}

size_t At(int32_t I)
{
    return static_cast<size_t>(I);
}

TDrumResult Changed()
{
    return {true, TDrumMessageKind::None, {}};
}

TDrumResult Error(std::string Message)
{
    return {false, TDrumMessageKind::Error, std::move(Message)};
}

TDrumResult Warning(std::string Message)
{
    return {false, TDrumMessageKind::Warning, std::move(Message)};
}

// Modified is true for loops that may already have changed earlier items when they meet the
// missing block.
TDrumResult MissingBlock(std::string_view Routine, bool Modified = false)
{
    return {Modified, TDrumMessageKind::Information,
        "Error: Pattern pointed to by listbox does not exist (" + std::string(Routine) + ")"};
}

// The refusals of a list command: an empty list, or nothing selected.
TDrumResult CheckList(const TDrumArea& Area, std::string_view Verb, bool NeedSelection)
{
    if (Area.Items.empty())
        return Error("There are no patterns to " + std::string(Verb) + ". Click in the grid to create one.");
    if (NeedSelection && Area.SelectedCount() == 0)
        return Warning("Click on drum pattern line(s) to " + std::string(Verb));
    return {};
}

int32_t LargestId(const TDrumArea& Area)
{
    int32_t Largest = 0;
    for (const std::string& Item : Area.Items)
        Largest = std::max(Largest, ParsePatternItem(Item).Id);
    return Largest;
}

// Sets the id counter so that the next id is one above the largest id of the list.
void CountFromLargestId(TDrumArea& Area)
{
    // Seeding with a largest id of 7 leaves the counter at 6, and the second call raises it to 7,
    // so the next new id is 8.
    NextPatternId(Area, LargestId(Area));
    NextPatternId(Area, -1);
}

// Items and Selected must keep the same length and order, so a row enters both at the same index.
// The new row starts unselected, and ItemIndex is left for the caller to set.
void InsertItem(TDrumArea& Area, int32_t At, std::string Item)
{
    At = std::clamp<int32_t>(At, 0, static_cast<int32_t>(Area.Items.size()));
    Area.Items.insert(Area.Items.begin() + At, std::move(Item));
    Area.Selected.insert(Area.Selected.begin() + At, false);
}

// At must be a valid row. Rows below it move up by one, and ItemIndex is not adjusted here.
void EraseItem(TDrumArea& Area, int32_t At)
{
    Area.Items.erase(Area.Items.begin() + At);
    Area.Selected.erase(Area.Selected.begin() + At);
}

// Takes a block that was found (Header not negative). Later lines move up, so the position of any
// other block looked up earlier may be stale afterwards.
void EraseBlock(TDrumArea& Area, const TPatternBlock& Block)
{
    Area.Store.erase(Area.Store.begin() + Block.Header, Area.Store.begin() + Block.Header + Block.Lines);
}

// Silent cells are not written, so an empty grid adds no lines. Only the columns in use are
// stored, even when the grid still holds levels beyond them.
void AppendGridCells(TDrumArea& Area)
{
    for (int32_t Column = 0; Column < Area.Grid.Columns; ++Column)
        for (int32_t Row = 0; Row < DrumGridRows; ++Row)
            if (const int32_t Level = Area.Grid.Cell(Column, Row))
                Area.Store.push_back(MakeCellLine(Column, Row, Level));
}

bool HasCurrentItem(const TDrumArea& Area)
{
    return Area.ItemIndex >= 0 && Area.ItemIndex < static_cast<int32_t>(Area.Items.size());
}

// Stores the grid into the current pattern, when there is one.
void StoreGrid(TDrumArea& Area)
{
    if (HasCurrentItem(Area))
        ReplaceDrumGridInStore(Area, Area.ItemIndex);
}

// Both edges of the rectangle are included. Places outside the grid are copied as 0 because Cell
// answers 0 there, so the copied columns all have the same height.
TGridCopy CopyGridRect(const TDrumGrid& Grid, const TGridRect& Rect)
{
    TGridCopy Copy;
    Copy.From = Rect;
    for (int32_t Column = Rect.Left; Column <= Rect.Right; ++Column) {
        std::vector<int8_t> Cells;
        for (int32_t Row = Rect.Top; Row <= Rect.Bottom; ++Row)
            Cells.push_back(static_cast<int8_t>(Grid.Cell(Column, Row)));
        Copy.Cells.push_back(std::move(Cells));
    }
    return Copy;
}

// Writes the copy at (Column, Row); what falls outside the grid's columns and rows is dropped.
void PasteGridRect(TDrumGrid& Grid, const TGridCopy& Copy, int32_t Column, int32_t Row)
{
    for (size_t I = 0; I < Copy.Cells.size(); ++I)
        for (size_t J = 0; J < Copy.Cells[I].size(); ++J) {
            // Columns past the width in use are refused here, since SetCell would accept them up
            // to its larger limit. Negative positions are dropped by SetCell.
            const int32_t C = Column + static_cast<int32_t>(I), R = Row + static_cast<int32_t>(J);
            if (C < Grid.Columns && R < DrumGridRows)
                Grid.SetCell(C, R, Copy.Cells[I][J]);
        }
}

} // namespace

// Builds a row with fixed columns: the name padded to 40, the feel right-aligned at 41 to 50 and
// the id at 59 with at least six digits, so id 12 ends the row as 000012. A name longer than 40 is
// not cut here and would shift the fields after it.
std::string MakePatternItem(std::string_view Name, int32_t Id, int32_t Feel)
{
    std::string Item(Name);
    if (Item.size() < 40)
        Item.append(40 - Item.size(), ' ');
    char Tail[64];
    std::snprintf(Tail, sizeof Tail, " %10s        %.6d", Feel == FeelJazzy ? "Jazzy Feel" : "Regular", Id);
    return Item + Tail;
}

TPatternItem ParsePatternItem(std::string_view Item)
{
    TPatternItem P;
    P.Name = Trim(Chars(Item, 0, 40));
    // The feel is padded on the left, so it is trimmed before the comparison; any other text
    // counts as regular.
    P.Feel = Trim(Chars(Item, 41, 10)) == "Jazzy Feel" ? FeelJazzy : FeelRegular;
    P.Id = NumberOr(Chars(Item, 59, 6), 0);
    return P;
}

bool IsPatternHeader(std::string_view Line)
{
    return Line.substr(0, 5) == "DPATN";
}

// Count covers the header line too: a pattern with 13 sounding cells is written as DPATN|0014| and
// the row text.
std::string MakePatternHeader(int32_t Count, std::string_view Item)
{
    char Head[32];
    std::snprintf(Head, sizeof Head, "DPATN|%.4d|", Count);
    return Head + std::string(Item);
}

// The count sits at 6 to 9 and the row text runs from 11 to the end, untrimmed, because it is
// compared with the list row character by character. A count that is no number becomes -1, which
// FindPatternBlock treats specially.
TPatternHeader ParsePatternHeader(std::string_view Line)
{
    return {NumberOr(Chars(Line, 6, 4), -1), std::string(Chars(Line, 11, std::string_view::npos))};
}

std::string MakeCellLine(int32_t Column, int32_t Row, int32_t Level)
{
    char Line[32];
    std::snprintf(Line, sizeof Line, "%.3d%.2d%.3d", Column, Row, Level);
    return Line;
}

TCellLine ParseCellLine(std::string_view Line)
{
    // The length decides the layout: 0402009 is column 4, row 2, level 9, and 00402009 is the same
    // cell with a three-digit column. Any other length, or a character that is no digit, leaves
    // the cell not valid.
    const std::string Text = Trim(Line);
    // Two digits of column in the built-in beat, three where the grid may have 256 columns.
    const size_t ColumnDigits = Text.size() == 7 ? 2 : Text.size() == 8 ? 3 : 0;
    TCellLine Cell;
    if (ColumnDigits == 0 ||
        !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return Cell;
    Cell.Column = NumberOr(std::string_view(Text).substr(0, ColumnDigits), -1);
    Cell.Row = NumberOr(std::string_view(Text).substr(ColumnDigits, 2), -1);
    Cell.Level = NumberOr(std::string_view(Text).substr(ColumnDigits + 2, 3), 0);
    Cell.Valid = true;
    return Cell;
}

int32_t TDrumGrid::Cell(int32_t Column, int32_t Row) const
{
    // The limit is the size of the array, not Columns, so levels beyond the current width stay
    // readable. Outside the array the answer is 0.
    if (Column < 0 || Column >= DrumGridMaxColumns || Row < 0 || Row >= DrumGridRows)
        return 0;
    return Cells[At(Column)][At(Row)];
}

void TDrumGrid::SetCell(int32_t Column, int32_t Row, int32_t Level)
{
    if (Column < 0 || Column >= DrumGridMaxColumns || Row < 0 || Row >= DrumGridRows)
        return;
    // The clamp keeps levels within one digit, 0 to 9, so the narrowing to int8_t loses nothing
    // even when a stored line carries a three-digit level.
    Cells[At(Column)][At(Row)] = static_cast<int8_t>(std::clamp(Level, 0, 9));
}

int32_t TDrumArea::SelectedCount() const
{
    return static_cast<int32_t>(std::count(Selected.begin(), Selected.end(), true));
}

void TDrumArea::DeselectAll()
{
    std::fill(Selected.begin(), Selected.end(), false);
}

void TDrumArea::SelectOnly(int32_t Index)
{
    DeselectAll();
    if (Index >= 0 && Index < static_cast<int32_t>(Selected.size()))
        Selected[At(Index)] = true;
}

// -1 asks for the next id; any other N sets the counter to N - 1, so that the following request
// answers N.
int32_t NextPatternId(TDrumArea& Area, int32_t N)
{
    if (N == -1)
        return ++Area.PatternIdCounter;
    Area.PatternIdCounter = N - 1;
    return Area.PatternIdCounter;
}

TPatternBlock FindPatternBlock(const TDrumArea& Area, int32_t I)
{
    if (I < 0 || I >= static_cast<int32_t>(Area.Items.size()))
        return {};
    // The search runs from the end, so with equal headers the one stored last is found. Rewritten
    // patterns are appended and therefore met early.
    for (int32_t Line = static_cast<int32_t>(Area.Store.size()) - 1; Line >= 0; --Line) {
        if (!IsPatternHeader(Area.Store[At(Line)]))
            continue;
        const TPatternHeader Header = ParsePatternHeader(Area.Store[At(Line)]);
        if (Header.Item != Area.Items[At(I)])
            continue;
        // Lines starts at 1 for the header itself; a count of 0 is raised to 1 below, so a found
        // block always has its header.
        TPatternBlock Block{Header.Count, Line, 1};
        // A count that does not match the lines is never read past the next header or the end.
        // A count that is no number takes every line up to there, and the block answers that
        // count, so whatever writes its header back writes a number it reads again.
        const int32_t Wanted =
            Header.Count < 0 ? std::numeric_limits<int32_t>::max() : std::max(Header.Count, 1);
        while (Block.Lines < Wanted && Line + Block.Lines < static_cast<int32_t>(Area.Store.size()) &&
            !IsPatternHeader(Area.Store[At(Line + Block.Lines)]))
            ++Block.Lines;
        if (Header.Count < 0)
            Block.Count = Block.Lines;
        return Block;
    }
    return {};
}

void AppendGridAsPattern(TDrumArea& Area, std::string_view Item)
{
    // The header needs the number of cell lines, which is known only after they are written. A
    // placeholder keeps its position, remembered as an index because push_back may move the lines
    // in memory.
    const size_t Start = Area.Store.size();
    Area.Store.emplace_back(NewBlockPlaceholder);
    AppendGridCells(Area);
    Area.Store[Start] = MakePatternHeader(static_cast<int32_t>(Area.Store.size() - Start), Item);
}

// The new block goes to the end of Store, so the order of blocks there need not follow the list.
// When the row has no block, nothing changes and the answer is false.
bool ReplaceDrumGridInStore(TDrumArea& Area, int32_t I)
{
    const TPatternBlock Block = FindPatternBlock(Area, I);
    if (Block.Header < 0)
        return false;
    EraseBlock(Area, Block);
    const size_t Start = Area.Store.size();
    Area.Store.emplace_back(ReplacedBlockPlaceholder);
    AppendGridCells(Area);
    Area.Store[Start] = MakePatternHeader(static_cast<int32_t>(Area.Store.size() - Start), Area.Items[At(I)]);
    return true;
}

void LoadPatternIntoGrid(TDrumArea& Area, int32_t I)
{
    const TPatternBlock Block = FindPatternBlock(Area, I);
    if (Block.Header < 0)
        return;
    // Cleared only once the block is found, so a missing pattern leaves the grid as it was.
    // Clearing is needed because Store holds no lines for silent cells, and old levels would
    // otherwise remain. Feel and width are not touched.
    Area.Grid.Clear();
    for (int32_t Line = Block.Header + 1; Line < Block.Header + Block.Lines; ++Line) {
        const TCellLine Cell = ParseCellLine(Area.Store[At(Line)]);
        if (Cell.Valid)
            Area.Grid.SetCell(Cell.Column, Cell.Row, Cell.Level);
    }
}

void SetDrumGridColumns(TDrumArea& Area, int32_t Numerator)
{
    if (Numerator < 1)
        return;
    Area.Grid.Columns = std::min(Numerator * (Area.Feel == FeelJazzy ? 3 : 4), DrumGridMaxColumns);
}

// The pattern and grid clipboards are left alone, so copied patterns can still be pasted after a
// reset.
void ResetDrumArea(TDrumArea& Area)
{
    Area.Items.clear();
    Area.Selected.clear();
    Area.Store.clear();
    // Together the two calls leave the counter at 0, so the first new pattern gets id 1.
    NextPatternId(Area, 0);
    NextPatternId(Area, -1);
    Area.Grid.Clear();
    Area.Feel = FeelRegular;
    Area.ItemIndex = -1;
    Area.Selection = {};
}

std::string LoadBuiltInBeat(TDrumArea& Area)
{
    const std::string_view Head = BuiltInBeat[0];
    const int32_t Count = NumberOr(Chars(Head, 0, 2), 1);
    const int32_t Feel = NumberOr(Chars(Head, 3, 1), FeelRegular);
    const std::string TimeSig(Chars(Head, 5, 4));
    const std::string Name(Chars(Head, 10, std::string_view::npos));
    // The feel is set first because the column count depends on it.
    Area.Feel = Feel;
    SetDrumGridColumns(Area, TimeSigUpper(TimeSig));
    std::string Item = MakePatternItem(Name, NextPatternId(Area, -1), Feel);
    // The new row goes below the current one, or to the top of an empty list.
    const int32_t At = Area.Items.empty() ? 0 : Area.ItemIndex + 1;
    Area.Store.push_back(MakePatternHeader(Count, Item));
    // The local At hides the helper function of that name, hence the :: in the index. The loop
    // stops at the shorter of the count in the head and the array.
    for (int32_t Line = 1; Line < Count && Line < static_cast<int32_t>(BuiltInBeat.size()); ++Line)
        Area.Store.emplace_back(BuiltInBeat[::At(Line)]);
    InsertItem(Area, At, std::move(Item));
    Area.ItemIndex = At;
    Area.SelectOnly(At);
    LoadPatternIntoGrid(Area, At);
    return TimeSig;
}

TDrumResult NewDrumPattern(TDrumArea& Area, int32_t Numerator)
{
    Area.Grid.Clear();
    // The id is taken from the rows themselves, so it is above every id in the list. That keeps
    // the row text unique, which the lookup by text relies on, even when two patterns share a
    // name.
    CountFromLargestId(Area);
    const int32_t Id = NextPatternId(Area, -1);
    const int32_t After = Area.Items.empty() ? -1 : Area.ItemIndex;
    SetDrumGridColumns(Area, Numerator);
    std::string Item = MakePatternItem("Drum Pattern " + std::to_string(Id), Id, Area.Feel);
    // The grid was cleared above, so the stored block is a header alone with count 1. It must
    // exist before the row is used, or later commands would find no block for it.
    AppendGridAsPattern(Area, Item);
    InsertItem(Area, After + 1, std::move(Item));
    Area.ItemIndex = After + 1;
    Area.SelectOnly(Area.ItemIndex);
    return Changed();
}

TDrumResult ClearDisplayedPattern(TDrumArea& Area)
{
    Area.Grid.Clear();
    StoreGrid(Area);
    Area.SelectOnly(Area.ItemIndex);
    Area.Selection = {};
    return Changed();
}

TDrumResult SelectAllPatterns(TDrumArea& Area)
{
    if (TDrumResult R = CheckList(Area, "select", false); R.Kind != TDrumMessageKind::None)
        return R;
    std::fill(Area.Selected.begin(), Area.Selected.end(), true);
    Area.ItemIndex = static_cast<int32_t>(Area.Items.size()) - 1;
    return {};
}

namespace {

// Selects from the current row up, down or both ways as the flags ask, and just that row when
// neither is set. Without a current row nothing stays selected.
TDrumResult SelectRange(TDrumArea& Area, bool ToTop, bool ToBottom)
{
    if (TDrumResult R = CheckList(Area, "select", false); R.Kind != TDrumMessageKind::None)
        return R;
    Area.DeselectAll();
    if (!HasCurrentItem(Area))
        return {};
    const int32_t First = ToTop ? 0 : Area.ItemIndex;
    const int32_t Last = ToBottom ? static_cast<int32_t>(Area.Items.size()) - 1 : Area.ItemIndex;
    for (int32_t I = First; I <= Last; ++I)
        Area.Selected[At(I)] = true;
    return {};
}

} // namespace

TDrumResult SelectOnePattern(TDrumArea& Area)
{
    return SelectRange(Area, false, false);
}

TDrumResult SelectPatternsToTop(TDrumArea& Area)
{
    return SelectRange(Area, true, false);
}

TDrumResult SelectPatternsToBottom(TDrumArea& Area)
{
    return SelectRange(Area, false, true);
}

TRenamePrompt RenamePrompt(const TDrumArea& Area)
{
    TRenamePrompt P;
    P.Refusal = CheckList(Area, "rename", true);
    if (P.Refusal.Kind != TDrumMessageKind::None)
        return P;
    const std::string Current =
        HasCurrentItem(Area) ? ParsePatternItem(Area.Items[At(Area.ItemIndex)]).Name : "";
    // With several rows selected the caption names none of them, yet the edit box still starts
    // with the current row's name.
    P.Caption =
        Area.SelectedCount() < 2 ? "Enter new name for " + Current : "Enter new name for selected items";
    P.Initial = Current;
    return P;
}

TDrumResult RenamePatterns(TDrumArea& Area, std::string_view Answer)
{
    if (TDrumResult R = CheckList(Area, "rename", true); R.Kind != TDrumMessageKind::None)
        return R;
    if (Trim(Answer).empty())
        return {};
    std::string Name(Answer);
    // Cut or padded to exactly 40 characters, so the feel and id behind it stay in their columns.
    Name.resize(40, ' ');
    int32_t First = -1, Last = -1;
    for (int32_t I = 0; I < static_cast<int32_t>(Area.Items.size()); ++I) {
        if (!Area.Selected[At(I)])
            continue;
        if (First < 0)
            First = I;
        Last = I;
        const TPatternBlock Block = FindPatternBlock(Area, I);
        if (Block.Header < 0)
            return MissingBlock("Rename3Click", true);
        const TPatternItem Old = ParsePatternItem(Area.Items[At(I)]);
        std::string Item = MakePatternItem(Name, Old.Id, Old.Feel);
        // Header and row get the same new text in one step; if only one changed, the next lookup
        // would miss the block. The id and feel carry over, so rows renamed alike still differ.
        Area.Store[At(Block.Header)] = MakePatternHeader(Block.Count, Item);
        Area.Items[At(I)] = std::move(Item);
    }
    LoadPatternIntoGrid(Area, Area.ItemIndex);
    for (int32_t I = First; I >= 0 && I <= Last; ++I)
        Area.Selected[At(I)] = true;
    return Changed();
}

TDrumResult DeletePatterns(TDrumArea& Area)
{
    if (TDrumResult R = CheckList(Area, "delete", true); R.Kind != TDrumMessageKind::None)
        return R;
    int32_t Highest = -1;
    // From the bottom up, so that erasing a row never shifts the ones still to be visited.
    for (int32_t I = static_cast<int32_t>(Area.Items.size()) - 1; I >= 0; --I) {
        if (!Area.Selected[At(I)])
            continue;
        if (Highest < 0)
            Highest = I;
        const TPatternBlock Block = FindPatternBlock(Area, I);
        if (Block.Header < 0)
            return MissingBlock("Delete3Click", true);
        EraseBlock(Area, Block);
        EraseItem(Area, I);
    }
    if (Area.Items.empty()) {
        Area.ItemIndex = -1;
        Area.Grid.Clear();
        return Changed();
    }
    // The row that followed the deleted ones becomes current, or the last row if none did. With
    // rows 1 and 3 of five deleted, Highest is 3 and three rows remain, so row 2, formerly row 4,
    // is chosen.
    Area.ItemIndex = std::min(Highest, static_cast<int32_t>(Area.Items.size()) - 1);
    Area.SelectOnly(Area.ItemIndex);
    LoadPatternIntoGrid(Area, Area.ItemIndex);
    return Changed();
}

TDrumResult CopyPatterns(TDrumArea& Area)
{
    if (TDrumResult R = CheckList(Area, "copy", true); R.Kind != TDrumMessageKind::None)
        return R;
    // Emptied only after the checks passed, so a refused copy keeps the earlier clipboard.
    Area.PatternClipboard.clear();
    for (int32_t I = 0; I < static_cast<int32_t>(Area.Items.size()); ++I) {
        if (!Area.Selected[At(I)])
            continue;
        const TPatternBlock Block = FindPatternBlock(Area, I);
        if (Block.Header < 0)
            return MissingBlock("Copy3Click");
        // The header as the block reads, so a paste writes a count it can read back.
        Area.PatternClipboard.push_back(MakePatternHeader(Block.Count, Area.Items[At(I)]));
        Area.PatternClipboard.insert(Area.PatternClipboard.end(), Area.Store.begin() + Block.Header + 1,
            Area.Store.begin() + Block.Header + Block.Lines);
    }
    return {};
}

TDrumResult CutPatterns(TDrumArea& Area)
{
    // Checked here as well as in CopyPatterns, so that the refusal says "cut" and not "copy".
    if (TDrumResult R = CheckList(Area, "cut", true); R.Kind != TDrumMessageKind::None)
        return R;
    // Nothing is deleted unless the whole selection reached the clipboard.
    if (TDrumResult R = CopyPatterns(Area); R.Kind != TDrumMessageKind::None)
        return R;
    return DeletePatterns(Area);
}

TDrumResult PastePatterns(TDrumArea& Area)
{
    if (Area.PatternClipboard.empty())
        return {};
    // The copies go below the lowest selected row, or to the top when no row is selected.
    int32_t Insert = 0;
    for (int32_t I = static_cast<int32_t>(Area.Items.size()) - 1; I >= 0; --I)
        if (Area.Selected[At(I)]) {
            Insert = I + 1;
            break;
        }
    Area.DeselectAll();
    std::vector<std::string> NewItems;
    bool First = true;
    for (std::string& Line : Area.PatternClipboard) {
        if (IsPatternHeader(Line)) {
            const TPatternHeader Header = ParsePatternHeader(Line);
            const TPatternItem Old = ParsePatternItem(Header.Item);
            // The counter is set once, at the first header; the new rows enter the list only after
            // this loop, so counting again would hand out the same id twice.
            if (First)
                CountFromLargestId(Area);
            First = false;
            std::string Item = MakePatternItem(Old.Name, NextPatternId(Area, -1), Old.Feel);
            // The clipboard keeps the new ids, so a second paste gets fresh ones again.
            Line = MakePatternHeader(Header.Count, Item);
            NewItems.push_back(std::move(Item));
        }
        Area.Store.push_back(Line);
    }
    // Inserting in reverse at one fixed index leaves the rows in clipboard order, and the first
    // pasted one becomes current.
    for (auto It = NewItems.rbegin(); It != NewItems.rend(); ++It) {
        InsertItem(Area, Insert, *It);
        Area.Selected[At(Insert)] = true;
    }
    Area.ItemIndex = NewItems.empty() ? -1 : Insert;
    LoadPatternIntoGrid(Area, Area.ItemIndex);
    return Changed();
}

TDrumResult DuplicatePatterns(TDrumArea& Area)
{
    TDrumResult Copy = CopyPatterns(Area);
    TDrumResult Paste = PastePatterns(Area);
    Paste.Modified = true;
    // Pasting gives no message of its own, so the one from copying is passed on.
    if (Copy.Kind != TDrumMessageKind::None) {
        Paste.Kind = Copy.Kind;
        Paste.Message = Copy.Message;
    }
    return Paste;
}

TDrumResult SelectAllAndDuplicate(TDrumArea& Area)
{
    // With every row selected, the copies land below the last row as a second run in the same
    // order.
    if (TDrumResult R = SelectAllPatterns(Area); R.Kind != TDrumMessageKind::None)
        return R;
    return DuplicatePatterns(Area);
}

TDrumResult ChangePatternFeel(TDrumArea& Area, int32_t Feel, int32_t Numerator)
{
    // Every selected item in one pass, with nothing else run in between, so the indexes stay good.
    for (int32_t I = 0; I < static_cast<int32_t>(Area.Items.size()); ++I) {
        if (!Area.Selected[At(I)])
            continue;
        const TPatternBlock Block = FindPatternBlock(Area, I);
        if (Block.Header < 0)
            return MissingBlock("ComboBoxJazzyFeelChange", true);
        const TPatternItem Old = ParsePatternItem(Area.Items[At(I)]);
        std::string Item = MakePatternItem(Old.Name, Old.Id, Feel);
        // The feel is part of the row text, so header and row change together. This must precede
        // ReplaceDrumGridInStore, which looks the block up by the new text.
        Area.Store[At(Block.Header)] = MakePatternHeader(Block.Count, Item);
        Area.Items[At(I)] = std::move(Item);
        if (I == Area.ItemIndex)
            ReplaceDrumGridInStore(Area, I);
    }
    // Set before the columns, whose number depends on it: a numerator of 4 gives 16 columns, or 12
    // in the jazzy feel.
    Area.Feel = Feel;
    SetDrumGridColumns(Area, Numerator);
    return Area.Items.empty() ? TDrumResult{} : Changed();
}

TDrumResult DrumGridKey(TDrumArea& Area, int32_t Column, int32_t Row, char Key)
{
    // -1 marks a key that sets no level. Zero, Enter and the space bar all silence the cell, while
    // 1 to 9 are the level itself.
    int32_t Level = -1;
    if (Key == '0' || Key == '\r' || Key == '\n' || Key == ' ')
        Level = 0;
    else if (Key >= '1' && Key <= '9')
        Level = Key - '0';
    // The column is checked against the width in use, since SetCell alone would also accept
    // columns that StoreGrid does not write.
    if (Level < 0 || Column < 0 || Column >= Area.Grid.Columns || Row < 0 || Row >= DrumGridRows)
        return {};
    Area.Grid.SetCell(Column, Row, Level);
    StoreGrid(Area);
    return Changed();
}

TDrumResult CopyGridSelection(TDrumArea& Area)
{
    Area.GridClipboard = CopyGridRect(Area.Grid, Area.Selection);
    // The undo copy remembers the same cells and corner, which is what lets UndoGridPaste bring
    // back a cut made right after this copy.
    Area.GridUndo = CopyGridRect(Area.Grid, Area.Selection);
    return {};
}

TDrumResult CutGridSelection(TDrumArea& Area)
{
    // Copied before the cells are silenced; afterwards their levels would be gone from the grid.
    CopyGridSelection(Area);
    for (int32_t Column = Area.Selection.Left; Column <= Area.Selection.Right; ++Column)
        for (int32_t Row = Area.Selection.Top; Row <= Area.Selection.Bottom; ++Row)
            Area.Grid.SetCell(Column, Row, 0);
    StoreGrid(Area);
    return Changed();
}

TDrumResult PasteGridSelection(TDrumArea& Area)
{
    if (Area.GridClipboard.Empty())
        return {};
    // The target has the clipboard's size, whatever the size of the selection: three copied
    // columns pasted at column 4 cover 4 to 6. All copied columns are equally high, so the first
    // one gives the number of rows.
    const TGridRect Target{Area.Selection.Left, Area.Selection.Top,
        Area.Selection.Left + static_cast<int32_t>(Area.GridClipboard.Cells.size()) - 1,
        Area.Selection.Top + static_cast<int32_t>(Area.GridClipboard.Cells[0].size()) - 1};
    // Taken before the paste overwrites the cells. Parts of the target outside the grid are
    // remembered as 0 and dropped again when they are written back.
    Area.GridUndo = CopyGridRect(Area.Grid, Target);
    PasteGridRect(Area.Grid, Area.GridClipboard, Area.Selection.Left, Area.Selection.Top);
    StoreGrid(Area);
    return Changed();
}

TDrumResult UndoGridPaste(TDrumArea& Area)
{
    // The undo applies only while the selection's corner is where the remembered cells came from;
    // elsewhere it does nothing. The copy is kept, so repeating the undo writes the same cells
    // again.
    if (Area.GridUndo.Empty() || Area.Selection.Left != Area.GridUndo.From.Left ||
        Area.Selection.Top != Area.GridUndo.From.Top)
        return {};
    PasteGridRect(Area.Grid, Area.GridUndo, Area.GridUndo.From.Left, Area.GridUndo.From.Top);
    // Stored like every other grid edit, so loading another pattern never drops it.
    StoreGrid(Area);
    return Changed();
}

// Writes Store as a Pascal array of strings, with the name and feel taken from the first header.
// An empty Store gives no text.
std::vector<std::string> DrumStoreSourceText(const TDrumArea& Area, int32_t Numerator, int32_t Denominator)
{
    std::vector<std::string> Text;
    if (Area.Store.empty())
        return Text;
    const TPatternItem Item = ParsePatternItem(ParsePatternHeader(Area.Store[0]).Item);
    const int32_t Count = static_cast<int32_t>(Area.Store.size());
    char Line[512];
    std::snprintf(Line, sizeof Line, "%s : array[0..%d] of String = ", Item.Name.c_str(), Count - 1);
    Text.emplace_back(Line);
    Text.emplace_back("(");
    // Same layout as the head of BuiltInBeat: 14 lines, feel 0 and 4/4 give 14|0|0404| and the
    // name. It takes the place of the first stored line, so the loop below starts at 1.
    std::snprintf(Line, sizeof Line, "'%.2d|%d|%.2d%.2d|%s',", Count, Item.Feel, Numerator, Denominator,
        Item.Name.c_str());
    Text.emplace_back(Line);
    // The last element goes without a comma, which would not be valid before the closing bracket.
    for (int32_t I = 1; I < Count; ++I)
        Text.push_back("'" + Trim(Area.Store[At(I)]) + (I < Count - 1 ? "'," : "'"));
    Text.emplace_back(");");
    return Text;
}
