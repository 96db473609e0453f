#pragma once
// Drum patterns of "Drums" pages: an ordered list of patterns, one bar each, shared by every drums
// page of a song and kept in memory only. Each pattern is a list item (name, feel and id in fixed
// columns) and a block of text lines in the pattern store: a header that carries the line count
// and the item text, then one line per filled cell of its grid (8 rows, a column per subdivision
// of the bar, each cell empty or a level 1..9). Everything here is plain data and commands over it;
// the window shows the list and the grid and asks the user.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t DrumGridRows = 8;
// A numerator of 64 with the Regular feel: 256 columns.
inline constexpr int32_t DrumGridMaxColumns = 256;
inline constexpr int32_t FeelRegular = 0;
inline constexpr int32_t FeelJazzy = 1;

// The one built-in beat: its first line holds the line count, feel, time signature and name.
extern const std::array<std::string_view, 14> BuiltInBeat;

struct TPatternItem {
    std::string Name;
    int32_t Feel = FeelRegular;
    int32_t Id = 0;
};

// "%-40s %10s        %.6d" of name, feel text ("Jazzy Feel" or "Regular") and id.
std::string MakePatternItem(std::string_view Name, int32_t Id, int32_t Feel);
TPatternItem ParsePatternItem(std::string_view Item);

bool IsPatternHeader(std::string_view Line);
// "DPATN|" + four-digit line count + "|" + the item text.
std::string MakePatternHeader(int32_t Count, std::string_view Item);
struct TPatternHeader {
    int32_t Count = -1; // -1 when the count is no number
    std::string Item;
};
TPatternHeader ParsePatternHeader(std::string_view Line);

// A cell line: three digits of column, two of row, three of level ("00402009"). The reader also
// takes the two-digit columns of the built-in beat ("0402009").
std::string MakeCellLine(int32_t Column, int32_t Row, int32_t Level);
struct TCellLine {
    int32_t Column = -1, Row = -1, Level = 0;
    bool Valid = false;
};
TCellLine ParseCellLine(std::string_view Line);

// The grid as the window shows it: Columns columns of 8 rows. Cells past Columns are kept (a
// narrower time signature hides them) but never stored.
struct TDrumGrid {
    int32_t Columns = 16;
    std::array<std::array<int8_t, DrumGridRows>, DrumGridMaxColumns> Cells{};
    int32_t Cell(int32_t Column, int32_t Row) const;
    // Ignored outside the grid's storage; a level outside 0..9 is held in it.
    void SetCell(int32_t Column, int32_t Row, int32_t Level);
    void Clear() { Cells = {}; }
};

struct TGridRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0; // inclusive
};

// A copied rectangle of the grid and where it came from.
struct TGridCopy {
    TGridRect From;
    std::vector<std::vector<int8_t>> Cells; // [column][row]
    bool Empty() const { return Cells.empty(); }
};

enum class TDrumMessageKind { None, Error, Warning, Information };
struct TDrumResult {
    bool Modified = false;
    TDrumMessageKind Kind = TDrumMessageKind::None;
    std::string Message;
};

// The whole drum area of the main window.
struct TDrumArea {
    std::vector<std::string> Items; // the pattern list, top to bottom = bar order
    std::vector<bool> Selected;     // one per item
    int32_t ItemIndex = -1;         // the current item
    std::vector<std::string> Store; // the pattern store's lines
    int32_t PatternIdCounter = -1;
    int32_t Feel = FeelRegular; // the feel box
    TDrumGrid Grid;
    TGridRect Selection; // the grid's selected cells
    std::vector<std::string> PatternClipboard;
    TGridCopy GridClipboard, GridUndo;

    int32_t SelectedCount() const;
    void SelectOnly(int32_t Index);
    void DeselectAll();
};

// -1 hands out the next id; any other N sets the counter to N - 1 and answers that.
int32_t NextPatternId(TDrumArea& Area, int32_t N);

// The block of list item I: its line count and the index of its header, or -1 and -1. The store
// is walked from its end, so the latest block of an item wins.
struct TPatternBlock {
    int32_t Count = -1;
    int32_t Header = -1;
    // The lines the block really has: its count, cut at the next header or the store's end. A
    // header whose count is no number holds every line up to there, and Count answers that.
    int32_t Lines = 0;
};
TPatternBlock FindPatternBlock(const TDrumArea& Area, int32_t I);

void AppendGridAsPattern(TDrumArea& Area, std::string_view Item);
// Replaces item I's block by the grid's cells; the block moves to the end of the store. False
// (nothing changed) when the item has no block.
bool ReplaceDrumGridInStore(TDrumArea& Area, int32_t I);
// Shows pattern I in the grid; nothing when it has no block. Cells outside the grid's storage are
// never written.
void LoadPatternIntoGrid(TDrumArea& Area, int32_t I);

// Column count for a numerator and the feel: numerator x 4 (Regular) or x 3 (Jazzy). A numerator
// below 1 leaves the columns as they are.
void SetDrumGridColumns(TDrumArea& Area, int32_t Numerator);

// Empties everything but the pattern clipboard; the next new pattern gets id 1.
void ResetDrumArea(TDrumArea& Area);

// Inserts the built-in beat after the current item and shows it; answers its time signature
// ("0404") for the window's labels.
std::string LoadBuiltInBeat(TDrumArea& Area);

// The list commands. Each answers whether the page is now modified and what to tell the user.
TDrumResult NewDrumPattern(TDrumArea& Area, int32_t Numerator);
TDrumResult ClearDisplayedPattern(TDrumArea& Area);
TDrumResult SelectAllPatterns(TDrumArea& Area);
TDrumResult SelectOnePattern(TDrumArea& Area);
TDrumResult SelectPatternsToTop(TDrumArea& Area);
TDrumResult SelectPatternsToBottom(TDrumArea& Area);
// The prompt's caption and initial text for Rename, or a message when there is nothing to rename.
struct TRenamePrompt {
    TDrumResult Refusal;
    std::string Caption;
    std::string Initial;
};
TRenamePrompt RenamePrompt(const TDrumArea& Area);
// An answer that trims to nothing changes nothing.
TDrumResult RenamePatterns(TDrumArea& Area, std::string_view Answer);
TDrumResult DeletePatterns(TDrumArea& Area);
TDrumResult CopyPatterns(TDrumArea& Area);
TDrumResult CutPatterns(TDrumArea& Area);
TDrumResult PastePatterns(TDrumArea& Area);
TDrumResult DuplicatePatterns(TDrumArea& Area);
TDrumResult SelectAllAndDuplicate(TDrumArea& Area);
TDrumResult ChangePatternFeel(TDrumArea& Area, int32_t Feel, int32_t Numerator);

// A key typed in the grid's current cell: "0", Enter or blank empties it, "1".."9" sets it. The
// edit is stored into the current pattern at once, so no later command drops it.
TDrumResult DrumGridKey(TDrumArea& Area, int32_t Column, int32_t Row, char Key);

// The grid's rectangle clipboard with its one-step undo.
TDrumResult CopyGridSelection(TDrumArea& Area);
TDrumResult CutGridSelection(TDrumArea& Area);
TDrumResult PasteGridSelection(TDrumArea& Area);
TDrumResult UndoGridPaste(TDrumArea& Area);

// The source text of the store's first pattern, in the form of the built-in table.
std::vector<std::string> DrumStoreSourceText(const TDrumArea& Area, int32_t Numerator, int32_t Denominator);
