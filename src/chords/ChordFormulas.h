#pragma once
// The chord formula table: one text line per chord type formula, '<type>,<symbol>,<degree list>'
// with an optional blank and a category word after the degree list ("Major,  Major,  1-3-5 Maj").
// Rows 0..74 are built in, the lines of the user's formula file follow. Row numbers are
// identifiers (the chord type picker stores one, the piano chord display reads it back), so the
// built-in rows are never reordered or deduplicated: row 52 repeats row 50 on purpose.
//
// Nothing here shows anything: what the user has to be told (an unknown degree, a bad line of the
// user file) is appended to a message list that the caller shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t FormulaToneLimit = 13;    // tones a formula holds
inline constexpr int32_t ToneOrderLimit = 149;     // tone orders one built-in expansion stores
inline constexpr int32_t BuiltInFormulaCount = 75; // rows 0..74
inline constexpr std::string_view UserFormulaFileName = "User_Chord_Formulas.txt";

// One chord formula, or one tone order of it. Entries 0..Count-1 of Notes and Degrees are in use.
struct TCFormula {
    std::array<std::string, FormulaToneLimit> Notes;   // sharp names from the note-name table
    std::array<std::string, FormulaToneLimit> Degrees; // "1", "b3", "#11" ...
    int32_t Count = 0;
    std::string Symbol;   // written after the root in result lines ("m7")
    std::string TypeName; // the type column ("minor 7")
    std::string Formula;  // Degrees of this order joined by "-"

    bool operator==(const TCFormula&) const = default;
};

// The tone orders of one search, in the order they are tried.
using TCFArray = std::vector<TCFormula>;
using TChordFormulaTable = std::vector<std::string>;
using TFormulaMessages = std::vector<std::string>;

// Rows 0..74, each exactly as stored (blanks included).
extern const std::array<std::string_view, BuiltInFormulaCount> BuiltInChordFormulas;

// The three columns of a table line, each trimmed; the degree list is cut at its first blank,
// which drops the category word. Nullopt for a blank line or one with fewer than two commas.
struct TFormulaLine {
    std::string TypeName;
    std::string Symbol;
    std::string DegreeList;
};
std::optional<TFormulaLine> SplitFormulaLine(std::string_view Line);

// Row Row of the table, or empty text for a row that does not exist.
std::string_view FormulaRow(const TChordFormulaTable& Table, int32_t Row);

// The user file inside the work folder (a trailing "/" of WorkDir is not doubled).
std::string UserFormulaPath(std::string_view WorkDir);

// Appends the lines of a user file's text to the table, blank ones included, in file order
// (line breaks CR LF, LF or CR; a leading UTF-8 byte order mark is dropped; a final line break
// adds no line). A line whose degree list has more than 13 degrees is left out with one message
// that names its line number.
void AppendUserFormulaText(TChordFormulaTable& Table, std::string_view Text, TFormulaMessages& Messages);

// Reads the user file of WorkDir into the table. A missing file adds nothing and says nothing; a
// file that exists but cannot be read says so. The file is never written.
void LoadUserFormulas(TChordFormulaTable& Table, std::string_view WorkDir, TFormulaMessages& Messages);

// The built-in rows followed by the user file's lines.
TChordFormulaTable LoadChordFormulas(std::string_view WorkDir, TFormulaMessages& Messages);

// Splits Formula at each "-" into Degrees and sets Count to the number of pieces (an empty
// Formula gives one empty degree). Pieces past the 13th are dropped, so Count never exceeds 13.
// Notes stay untouched.
void ParseFormula(TCFormula& Formula);

// Half steps above the root of a degree name, 0..22, matched exactly. An unknown name adds
// "Failed getting subscript: deg := <name>" to Messages (when given) and counts as 0.
int32_t DegreeSemitones(std::string_view Degree, TFormulaMessages* Messages = nullptr);

// The root's half steps above E, compared exactly: "E" 0 .. "D#" or "EB" 11 (upper-case flats
// accepted); any other text, a mixed-case "Db" included, counts as 0.
int32_t FormulaRootIndex(std::string_view Root);

// Trims each degree and fills Notes from the root (compared exactly; callers pass it upper-cased)
// and the degrees' half steps. Nothing happens when the first degree is empty.
void SpellFormula(std::string_view Root, TCFormula& Formula, TFormulaMessages* Messages = nullptr);

// The first tone moves to the end ("1-3-5" gives "3-5-1").
TCFormula RotateFormula(const TCFormula& Formula);
// Tone i becomes tone Count-1-i ("1-3-5" gives "5-3-1").
TCFormula ReverseFormula(const TCFormula& Formula);
// A fixed reordering by tone count: input tones (from 1) 3,4,1,2 for four tones; 2,5,4,1,3 for
// five; 3,6,4,2,1,5 for six; any other count unchanged.
TCFormula SpreadFormula(const TCFormula& Formula);

// Every tone order of every row whose type column equals Type (ignoring case), spelled from the
// root in upper case: per row of k tones the k rotations of the written order, of its reversal
// and of the spread of the reversal. At most 149 orders; a type without a row gives none.
TCFArray ExpandBuiltInFormulas(const TChordFormulaTable& Table, std::string_view Root, std::string_view Type,
    TFormulaMessages* Messages = nullptr);

// A degree list typed by the user spelled from the root (upper-cased here too), in the order that
// puts its last tone first. Symbol and TypeName are empty.
TCFormula ExpandUserFormula(
    std::string_view Root, std::string_view DegreeList, TFormulaMessages* Messages = nullptr);

// The tone orders a search tries for a user degree list: the expanded formula, its Count
// rotations (the last equals the first again), its spread and its reversal.
TCFArray UserFormulaToneOrders(
    std::string_view Root, std::string_view DegreeList, TFormulaMessages* Messages = nullptr);
