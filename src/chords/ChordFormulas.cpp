/*
 * Turns chord formula text into spelled tone orders that a search can try. Table lines, built in
 * or read from the user's file, are split into columns, and a degree list is parsed into degrees
 * that are spelled as notes from a root. The reordering functions move notes and degrees in step
 * and then rewrite the joined degree text. That text carries the state between steps: the
 * expansion loops parse it again after each reordering, so it has to match the current order
 * before the next parse.
 */
#include "chords/ChordFormulas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "song/TextUtil.h"

// Column padding varies freely because SplitFormulaLine trims it. Several rows may share a type
// name, and an expansion of that type uses each of them. The array size is fixed: a surplus row
// fails to compile, while a missing one would leave an empty view at the end.
const std::array<std::string_view, BuiltInFormulaCount> BuiltInChordFormulas = {
    "Major,  Major,  1-3-5 Maj",
    "Major 6,  6,  1-3-5-6 Maj",
    "Major 6,  6,  1-3-6 Maj",
    "Major 6/9,  6/9,  1-3-5-6-9 Maj",
    "Major 6/9,  6/9,  1-3-6-9 Maj",
    "Major add 9,  add 9,  1-3-5-9 Maj",
    "Major add 9,  add 9,  1-3-9 Maj",
    "Maj7,  Maj7,  1-3-5-7 Maj",
    "Maj7,  Maj7,  1-3-7 Maj",
    "Maj9,  Maj9,  1-3-5-7-9 Maj",
    "Maj9,  Maj9,  1-3-7-9 Maj",
    "Maj13,  Maj13,  1-3-7-9-11-13 Maj",
    "Major add 11,  add 11,  1-3-11 Maj",
    "Major add 11,  add 11,  1-3-5-11 Maj",
    "Major add +11,  add +11,  1-3-5-#11 Maj",
    "Major add +11,  add +11,  1-3-#11 Maj",
    "Maj7 add +11,  Maj7 add +11,  1-3-5-7-#11 Maj",
    "Maj7 add +11,  Maj7 add +11,  1-3-7-#11 Maj",
    "Maj7b5,  Maj7b5,  1-3-b5-7 Maj",
    "Maj7#5,  Maj7#5,  1-3-#5-7 Maj",
    "Maj7#11,  Maj7#11,  1-3-5-7-#11 Maj",
    "Sus,  Sus,  1-4-5 Maj",
    "Sus2,sus2      ,1-2-5-9 Maj",
    "Aug,  Aug,  1-3-#5 Maj",
    "minor,     m,  1-b3-5 Min",
    "minor 6,    m6,  1-b3-5-6 Min",
    "minor 6,    m6,  1-b3-6 Min",
    "minor 6/9,  m6/9,  1-b3-5-6-9 Min",
    "minor 6/9,  m6/9,  1-b3-6-9 Min",
    "minor 7,    m7,  1-b3-5-b7 Min",
    "minor 7,    m7,  1-b3-b7 Min",
    "minor 7b5,  m7b5,  1-b3-b5-b7 Min",
    "minor 9,  m9,  1-b3-5-b7-9 Min",
    "minor 9,  m9,  1-b3-b7-9 Min",
    "minor 11,  m11,  1-b3-5-b7-9-11 Min",
    "minor 11,  m11,  1-b3-b7-9-11 Min",
    "minor 11,  m11,  1-b3-b7-11 Min",
    "minor 11b5,  m11,  1-b3-b5-b7-11 Min",
    "minor M7,  mM7,  1-b3-5-7 Min",
    "minor M7,  mM7,  1-b3-7 Min",
    "Dim 7,  Dim 7,  1-b3-b5-bb7 Min",
    "Dim, dim        ,1-b3-b5 Min",
    "7,  7,  1-3-5-b7 Dom",
    "7,  7,  1-3-b7 Dom",
    "9,  9,  1-3-5-b7-9 Dom",
    "9,  9,  1-3-b7-9 Dom",
    "11,  11,  1-3-5-b7-9-11 Dom",
    "11,  11,  1-3-b7-9-11 Dom",
    "13,  13,           1-3-5-b7-11-13 Dom",
    "13     ,13        ,1-3-5-b7-9-13 Dom",
    "13     ,13        ,1-3-b7-11-13 Dom",
    "13     ,13        ,1-3-5-b7-13 Dom",
    "13     ,13        ,1-3-b7-11-13 Dom",
    "13     ,13        ,1-3-b7-9-13 Dom",
    "13     ,13        ,1-3-b7-13 Dom",
    "13b9,  13b9,           1-3-5-b7-b9-13 Dom",
    "13b9,  13b9,           1-3-b7-b9-13 Dom",
    "13(6),  13(6),  1-3-5-6-b7-13 Dom",
    "13(6),  13(6),  1-3-6-b7-13 Dom",
    "7b5,  7b5,   1-3-b5-b7 Dom",
    "7#5,  7#5,   1-3-#5-b7 Dom",
    "7b9,  7(b9), 1-3-b7-b9 Dom",
    "7b9,  7(b9), 1-3-5-b7-b9 Dom",
    "7#9,  7(#9), 1-3-b7-#9 Dom",
    "7#9,  7(#9), 1-3-5-b7-#9 Dom",
    "7b9/#5,  7(b9/#5),  1-3-#5-b7-b9 Dom",
    "7#9/b5,  7(#9/b5),  1-3-b5-b7-#9 Dom",
    "7#9/#5,  7(#9/#5),  1-3-#5-b7-#9 Dom",
    "7b9/b5,  7(b9/b5),  1-3-b5-b7-b9 Dom",
    "7sus,  7sus,  1-4-5-b7 Dom",
    "7sus,  7sus,  1-4-b7 Dom",
    "9b5,  9b5,   1-3-b5-b7-9 Dom",
    "9#5,  9#5,   1-3-#5-b7-9 Dom",
    "9#11,  9#11,   1-3-5-b7-9-#11 Dom",
    "9#11,  9#11,   1-3-b7-9-#11 Dom",
};

namespace {

// The index is the number of half steps above E, the same zero point FormulaRootIndex uses, so a
// root index plus a degree's half steps leads straight to a name here. Starting the list at
// another note would shift the spelling.
constexpr std::array<std::string_view, 12> SharpNames = {
    "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};

struct TDegreeSemitone {
    std::string_view Name;
    int32_t Semitones;
};

// Names for the same pitch keep separate entries, such as "#5" and "b6" at 8, so the written
// degree survives in the text. Keep the array size equal to the number of entries: a spare element
// would have an empty name and 0 half steps, and an empty degree would then match it without a
// message.
constexpr std::array<TDegreeSemitone, 25> DegreeSemitoneTable = {{
    {"1", 0},
    {"b2", 1},
    {"2", 2},
    {"b3", 3},
    {"3", 4},
    {"4", 5},
    {"b5", 6},
    {"5", 7},
    {"#5", 8},
    {"b6", 8},
    {"6", 9},
    {"bb7", 9},
    {"b7", 10},
    {"7", 11},
    {"octave", 12},
    {"b9", 13},
    {"9", 14},
    {"#9", 15},
    {"10", 16},
    {"11", 17},
    {"#11", 18},
    {"12", 19},
    {"b13", 20},
    {"13", 21},
    {"#13", 22},
}};

bool IsBlankCode(char C)
{
    // The cast matters where char is signed: bytes of 128 and above, as in UTF-8 text, would be
    // negative there and count as blanks.
    return static_cast<unsigned char>(C) <= 32;
}

// The text up to its first blank (any code 32 or below, so a tab ends the degree list as well).
std::string_view UpToFirstBlank(std::string_view Text)
{
    // Without a blank the search ends at Text.end(), so the whole text is kept.
    const auto It = std::find_if(Text.begin(), Text.end(), IsBlankCode);
    return Text.substr(0, static_cast<size_t>(It - Text.begin()));
}

bool EqualIgnoringCase(std::string_view A, std::string_view B)
{
    return UpperCase(A) == UpperCase(B);
}

size_t CountPieces(std::string_view DegreeList)
{
    // Gives the count ParseFormula would reach without its cap: "1-3-5" gives 3 and an empty list
    // gives 1.
    return static_cast<size_t>(std::count(DegreeList.begin(), DegreeList.end(), '-')) + 1;
}

// Rebuilds Formula from the degrees of the current order.
void JoinDegrees(TCFormula& F)
{
    // The copied text still shows the previous order. If it stayed, the next ParseFormula would
    // read it and undo the reordering. Count must not exceed the array size here.
    F.Formula.clear();
    for (int32_t I = 0; I < F.Count; ++I) {
        if (I > 0)
            F.Formula += '-';
        F.Formula += F.Degrees[static_cast<size_t>(I)];
    }
}

// A new order whose tone I is tone From[I] of F; Symbol and TypeName carried over.
template <size_t N> TCFormula Reorder(const TCFormula& F, const std::array<int32_t, N>& From)
{
    // The loop reads from F and writes to the copy, because reordering in place would overwrite
    // tones that are still needed. N equals F.Count at each call, so no tone is left behind.
    TCFormula R = F;
    for (size_t I = 0; I < N; ++I) {
        R.Notes[I] = F.Notes[static_cast<size_t>(From[I])];
        R.Degrees[I] = F.Degrees[static_cast<size_t>(From[I])];
    }
    JoinDegrees(R);
    return R;
}

int32_t ToneCount(const TCFormula& F)
{
    // Count is a plain public field, so it is clamped before it becomes an array bound or an
    // iterator offset.
    return std::clamp(F.Count, 0, FormulaToneLimit);
}

std::vector<std::string_view> SplitTextLines(std::string_view Text)
{
    // The pieces are views into Text, so Text must outlive them. Empty lines are kept, which lets
    // an index plus 1 serve as the line number in messages.
    std::vector<std::string_view> Lines;
    size_t Start = 0;
    size_t I = 0;
    while (I < Text.size()) {
        if (Text[I] == '\r' || Text[I] == '\n') {
            Lines.push_back(Text.substr(Start, I - Start));
            // CR LF counts as one break; without this step it would produce an extra empty line
            // and shift the line numbers after it.
            if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            Start = ++I;
        } else {
            ++I;
        }
    }
    // Picks up a last line that has no line break. After a final break Start equals the size and
    // nothing is added.
    if (Start < Text.size())
        Lines.push_back(Text.substr(Start));
    return Lines;
}

} // namespace

std::optional<TFormulaLine> SplitFormulaLine(std::string_view Line)
{
    const std::string_view T = TrimView(Line);
    if (T.empty())
        return std::nullopt;
    const size_t P1 = T.find(',');
    if (P1 == std::string_view::npos)
        return std::nullopt;
    const std::string_view Rest = T.substr(P1 + 1);
    const size_t P2 = Rest.find(',');
    if (P2 == std::string_view::npos)
        return std::nullopt;
    TFormulaLine L;
    L.TypeName = Trim(T.substr(0, P1));
    L.Symbol = Trim(Rest.substr(0, P2));
    // The column is trimmed before the cut, since a leading blank would otherwise end the degree
    // list at once. For "7b9,  7(b9), 1-3-b7-b9 Dom" this leaves "1-3-b7-b9". Commas after the
    // second one are not separators and stay in this column.
    L.DegreeList = std::string(UpToFirstBlank(TrimView(Rest.substr(P2 + 1))));
    return L;
}

std::string_view FormulaRow(const TChordFormulaTable& Table, int32_t Row)
{
    if (Row < 0 || static_cast<size_t>(Row) >= Table.size())
        return {};
    // The view points into the table's own string, so it is valid only while that row is neither
    // changed nor moved, for example by appending rows.
    return Table[static_cast<size_t>(Row)];
}

std::string UserFormulaPath(std::string_view WorkDir)
{
    std::string Path(WorkDir);
    // An empty folder gets no slash, which leaves a bare file name relative to the current
    // directory rather than one at the file system root.
    if (!Path.empty() && Path.back() != '/')
        Path += '/';
    Path += UserFormulaFileName;
    return Path;
}

void AppendUserFormulaText(TChordFormulaTable& Table, std::string_view Text, TFormulaMessages& Messages)
{
    // Left in place, these bytes would become part of the first line's type name, and that type
    // would not be found.
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    const std::vector<std::string_view> Lines = SplitTextLines(Text);
    std::vector<int64_t> Skipped;
    for (size_t N = 0; N < Lines.size(); ++N) {
        const std::optional<TFormulaLine> L = SplitFormulaLine(Lines[N]);
        // A line that does not split into columns passes this test and still takes a row number;
        // ExpandBuiltInFormulas passes over it later. A skipped line takes no row, so the lines
        // after it move up by one.
        if (L && CountPieces(L->DegreeList) > static_cast<size_t>(FormulaToneLimit)) {
            Skipped.push_back(static_cast<int64_t>(N) + 1);
            continue;
        }
        Table.emplace_back(Lines[N]);
    }
    // One message for the whole file, however many lines it skips.
    if (Skipped.size() == 1)
        Messages.push_back(std::string(UserFormulaFileName) + ", line " + std::to_string(Skipped[0]) +
            ": a formula holds at most 13 degrees; the line is skipped.");
    else if (Skipped.size() > 1)
        Messages.push_back(std::string(UserFormulaFileName) + ": " + std::to_string(Skipped.size()) +
            " lines hold more than 13 degrees, the most a formula holds, and are skipped: lines " +
            NumberListText(Skipped) + ".");
}

void LoadUserFormulas(TChordFormulaTable& Table, std::string_view WorkDir, TFormulaMessages& Messages)
{
    namespace fs = std::filesystem;
    const std::string Path = UserFormulaPath(WorkDir);
    std::error_code Ec;
    // The error_code overload reports a failure through Ec and the status instead of throwing.
    const fs::file_status Status = fs::status(Path, Ec);
    if (!fs::exists(Status))
        return;
    std::string Text;
    // Stays false for a directory or a file that does not open, so both end in the message below.
    bool Read = false;
    if (!fs::is_directory(Status)) {
        // Binary mode keeps the line breaks as stored, leaving SplitTextLines to handle each kind.
        std::ifstream In(Path, std::ios::binary);
        if (In) {
            Text.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
            Read = !In.bad();
        }
    }
    if (!Read) {
        Messages.push_back("Could not read the chord formula file " + Path + "; its formulas are left out.");
        return;
    }
    AppendUserFormulaText(Table, Text, Messages);
}

TChordFormulaTable LoadChordFormulas(std::string_view WorkDir, TFormulaMessages& Messages)
{
    // The built-in rows go in first, so their numbers do not depend on the user's file, whose rows
    // start at 75.
    TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    LoadUserFormulas(Table, WorkDir, Messages);
    return Table;
}

void ParseFormula(TCFormula& F)
{
    // Counts the degrees stored so far and is the next free index. Entries past the final count
    // are not cleared, and the defaulted == of TCFormula compares those too.
    int32_t Stored = 0;
    std::string Piece;
    for (char C : F.Formula) {
        if (C != '-') {
            Piece += C;
            continue;
        }
        if (Stored < FormulaToneLimit)
            F.Degrees[static_cast<size_t>(Stored++)] = Piece;
        Piece.clear();
    }
    // The last piece has no "-" after it, so it is stored here. This is also why an empty text
    // gives one degree, and a trailing "-" gives an empty last one.
    if (Stored < FormulaToneLimit)
        F.Degrees[static_cast<size_t>(Stored++)] = Piece;
    F.Count = Stored;
}

int32_t DegreeSemitones(std::string_view Degree, TFormulaMessages* Messages)
{
    // The match is exact, so " 3" would be unknown; SpellFormula trims a degree before asking.
    for (const TDegreeSemitone& D : DegreeSemitoneTable)
        if (D.Name == Degree)
            return D.Semitones;
    if (Messages)
        Messages->push_back("Failed getting subscript: deg := " + std::string(Degree));
    return 0;
}

int32_t FormulaRootIndex(std::string_view Root)
{
    struct TRoot {
        std::string_view Name;
        int32_t Index;
    };
    static constexpr TRoot Roots[] = {{"E", 0}, {"F", 1}, {"F#", 2}, {"GB", 2}, {"G", 3}, {"G#", 4},
        {"AB", 4}, {"A", 5}, {"A#", 6}, {"BB", 6}, {"B", 7}, {"C", 8}, {"C#", 9}, {"DB", 9}, {"D", 10},
        {"D#", 11}, {"EB", 11}};
    for (const TRoot& R : Roots)
        if (R.Name == Root)
            return R.Index;
    // Index 0 is also the index of "E", so a caller cannot tell an unknown root from that note.
    return 0;
}

void SpellFormula(std::string_view Root, TCFormula& F, TFormulaMessages* Messages)
{
    if (F.Degrees[0].empty())
        return;
    const int32_t R = FormulaRootIndex(Root);
    for (int32_t I = 0; I < ToneCount(F); ++I) {
        std::string& Degree = F.Degrees[static_cast<size_t>(I)];
        // The trimmed name is written back, so a later JoinDegrees builds its text without the
        // blanks.
        Degree = Trim(Degree);
        // Both parts are at least 0 and the sum is at most 11 + 22 = 33, so the remainder below is
        // a valid index. Root C (8) with "b7" (10) gives 18, then 6, which is "A#".
        int32_t K = R + DegreeSemitones(Degree, Messages);
        if (K > 11)
            K -= 12;
        F.Notes[static_cast<size_t>(I)] = std::string(SharpNames[static_cast<size_t>(K % 12)]);
    }
}

TCFormula RotateFormula(const TCFormula& F)
{
    TCFormula R = F;
    const int32_t N = ToneCount(F);
    // With no tones, begin() + 1 would lie past the end of the range, which std::rotate does not
    // allow.
    if (N > 0) {
        std::rotate(R.Notes.begin(), R.Notes.begin() + 1, R.Notes.begin() + N);
        std::rotate(R.Degrees.begin(), R.Degrees.begin() + 1, R.Degrees.begin() + N);
    }
    JoinDegrees(R);
    return R;
}

TCFormula ReverseFormula(const TCFormula& F)
{
    TCFormula R = F;
    const int32_t N = ToneCount(F);
    std::reverse(R.Notes.begin(), R.Notes.begin() + N);
    std::reverse(R.Degrees.begin(), R.Degrees.begin() + N);
    JoinDegrees(R);
    return R;
}

TCFormula SpreadFormula(const TCFormula& F)
{
    // The lists hold source positions from 0, and each must name every tone exactly once or a tone
    // would be lost. "1-3-5-b7" becomes "5-b7-1-3", and "1-3-5-b7-9" becomes "3-9-b7-1-5".
    switch (F.Count) {
    case 4:
        return Reorder(F, std::array<int32_t, 4>{2, 3, 0, 1});
    case 5:
        return Reorder(F, std::array<int32_t, 5>{1, 4, 3, 0, 2});
    case 6:
        return Reorder(F, std::array<int32_t, 6>{2, 5, 3, 1, 0, 4});
    default: {
        TCFormula R = F;
        JoinDegrees(R);
        return R;
    }
    }
}

TCFArray ExpandBuiltInFormulas(
    const TChordFormulaTable& Table, std::string_view Root, std::string_view Type, TFormulaMessages* Messages)
{
    const std::string UpperRoot = UpperCase(Root);
    TCFArray Orders;
    // Counts orders across all matching rows, not per row. The seven built-in rows of type "13"
    // have 36 tones together and give 3 x 36 = 108 orders, so rows from the user's file can bring
    // a type to the limit.
    int32_t N = 0;
    for (const std::string& Line : Table) {
        const std::optional<TFormulaLine> L = SplitFormulaLine(Line);
        if (!L || !EqualIgnoringCase(L->TypeName, Type))
            continue;
        TCFormula Order;
        Order.Formula = L->DegreeList;
        // The passes build on each other. After Count rotations Order is back where its pass
        // began, so pass 2 reverses the written order and pass 3 spreads that reversal. Three
        // tones are not changed by the spread, so "1-3-5" gives nine orders in which the last
        // three repeat the middle three.
        for (int32_t Pass = 1; Pass <= 3; ++Pass) {
            if (Pass == 2)
                Order = ReverseFormula(Order);
            else if (Pass == 3)
                Order = SpreadFormula(Order);
            ParseFormula(Order);
            const int32_t Count = Order.Count;
            for (int32_t I = 0; I < Count; ++I) {
                // The count goes up before the order is stored, so attempt 150 returns with 149
                // orders, possibly in the middle of a row.
                if (++N > ToneOrderLimit)
                    return Orders;
                Order.Symbol = L->Symbol;
                Order.TypeName = L->TypeName;
                ParseFormula(Order);
                // Spelling runs again for each rotation, so one unknown degree adds its message
                // once per order.
                SpellFormula(UpperRoot, Order, Messages);
                Orders.push_back(Order);
                Order = RotateFormula(Order);
            }
        }
    }
    return Orders;
}

TCFormula ExpandUserFormula(std::string_view Root, std::string_view DegreeList, TFormulaMessages* Messages)
{
    const std::string UpperRoot = UpperCase(Root);
    TCFormula Order;
    Order.Formula = std::string(DegreeList);
    ParseFormula(Order);
    TCFormula Result = Order;
    const int32_t Count = Order.Count;
    for (int32_t I = 0; I < Count; ++I) {
        ParseFormula(Order);
        SpellFormula(UpperRoot, Order, Messages);
        // Saved before the rotation, so the result is the order after Count - 1 rotations: "1-3-5"
        // ends as "5-1-3". Saving it afterwards would bring back the typed order.
        Result = Order;
        Order = RotateFormula(Order);
    }
    return Result;
}

TCFArray UserFormulaToneOrders(std::string_view Root, std::string_view DegreeList, TFormulaMessages* Messages)
{
    TCFArray Orders;
    Orders.push_back(ExpandUserFormula(Root, DegreeList, Messages));
    const int32_t Count = Orders[0].Count;
    // The size less 1 leaves the expanded formula out of the count. Count is at most 13, so the
    // list ends with at most 1 + 13 + 2 = 16 orders and stays far below the limit.
    for (int32_t I = 0; I < Count && static_cast<int32_t>(Orders.size()) - 1 < ToneOrderLimit; ++I)
        Orders.push_back(RotateFormula(Orders.back()));
    if (static_cast<int32_t>(Orders.size()) - 1 <= ToneOrderLimit)
        Orders.push_back(SpreadFormula(Orders[0]));
    // For "1-3-5" the list is now 5-1-3, 1-3-5, 3-5-1, 5-1-3 and the unchanged spread 5-1-3; the
    // reversal adds 3-1-5.
    if (static_cast<int32_t>(Orders.size()) - 1 <= ToneOrderLimit)
        Orders.push_back(ReverseFormula(Orders[0]));
    return Orders;
}
