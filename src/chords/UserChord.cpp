/*
 * Turns a set of checked degree boxes and a root name into a chord formula. The box table fixes
 * the order, so a box's index is also its place in TDegreeChecks and the value its twin stores.
 * ApplyTwinRule belongs after each click, before BuildUserFormula, which reads the checks as they
 * stand and would take both twins.
 */
#include "chords/UserChord.h"

namespace {

constexpr std::array<const char*, 12> SharpNames = {
    "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};

// Index of the root in SharpNames, with flat names sharing their sharp's number (Gb and F# both
// give 2). An unknown root gives 0 and is thus spelled as E.
int32_t UserRootIndex(std::string_view Root)
{
    struct TRoot {
        std::string_view Name;
        int32_t Index;
    };
    static constexpr TRoot Roots[] = {{"E", 0}, {"F", 1}, {"F#", 2}, {"Gb", 2}, {"G", 3}, {"G#", 4},
        {"Ab", 4}, {"A", 5}, {"A#", 6}, {"Bb", 6}, {"B", 7}, {"C", 8}, {"C#", 9}, {"Db", 9}, {"D", 10},
        {"D#", 11}, {"Eb", 11}};
    for (const TRoot& R : Roots)
        if (R.Name == Root)
            return R.Index;
    return 0;
}

} // namespace

// Twin indexes point both ways, so moving a row means renumbering its partner: flat 2 at 1 and
// flat 9 at 12 name each other. DefaultDegreeChecks relies on the row order too.
const std::array<TDegreeBox, DegreeBoxCount> DegreeBoxes = {{
    {"cbroot", "Root", "1", -1},
    {"cbflat2", "Flat 2", "b2", 12},
    {"cb2", "2nd ", "2", 13},
    {"cbminor3", "Minor 3rd", "b3", 14},
    {"cbmajor3", "Major 3rd", "3", 15},
    {"cb4", "4th ", "4", 17},
    {"cbflat5", "b5/Aug 4", "b5", 16},
    {"cb5", "5th", "5", -1},
    {"cbSharp5", "#5/m 6", "#5", 18},
    {"cb6", "6th/bb7", "6", 19},
    {"cbminor7", "Minor 7", "b7", 20},
    {"cbmajor7", "Major 7", "7", -1},
    {"cbflat9", "Flat 9", "b9", 1},
    {"cb9", "9th", "9", 2},
    {"cbsharp9", "# 9 (m 10)", "#9", 3},
    {"cb10", "10th", "10", 4},
    {"cbaug11", "Aug 11", "#11", 6},
    {"cb11", "11th", "11", 5},
    {"cbflat13", "Flat 13", "b13", 8},
    {"cb13", "13th", "13", 9},
    {"cbsharp13", "Sharp 13", "#13", 10},
}};

const std::array<std::string_view, 14> UserChordRoots = {
    "C", "C#", "Db", "D", "Eb", "E", "F", "F#", "Gb", "G", "Ab", "A", "Bb", "B"};

TDegreeChecks DefaultDegreeChecks()
{
    TDegreeChecks Checks{};
    Checks[0] = true; // root
    Checks[4] = true; // major third
    Checks[7] = true; // fifth
    return Checks;
}

void ApplyTwinRule(TDegreeChecks& Checks, int32_t Clicked)
{
    if (Clicked < 0 || Clicked >= DegreeBoxCount || !Checks[static_cast<std::size_t>(Clicked)])
        return;
    const int32_t Twin = DegreeBoxes[static_cast<std::size_t>(Clicked)].Twin;
    if (Twin >= 0)
        Checks[static_cast<std::size_t>(Twin)] = false;
}

std::string NoteForDegree(std::string_view Root, std::string_view Degree)
{
    // Wraps past the octave: four half steps above C is 8 + 4 = 12, which gives index 0, E.
    return SharpNames[static_cast<std::size_t>((UserRootIndex(Root) + DegreeSemitones(Degree)) % 12)];
}

TUserFormula BuildUserFormula(
    const TDegreeChecks& Checks, std::string_view Root, int32_t Strings, std::string_view Kind)
{
    TUserFormula Out;
    if (Strings == 0)
        return Out;
    TCFormula& F = Out.Formula;
    int32_t I = 0;
    for (std::size_t B = 0; B < DegreeBoxes.size(); ++B) {
        // Checked boxes past FormulaToneLimit are dropped without a warning.
        if (!Checks[B] || I >= FormulaToneLimit)
            continue;
        const std::string_view Degree = DegreeBoxes[B].Degree;
        F.Formula += std::string(Degree) + "-";
        F.Degrees[static_cast<std::size_t>(I)] = std::string(Degree);
        F.Notes[static_cast<std::size_t>(I)] = NoteForDegree(Root, Degree);
        ++I;
    }
    if (!F.Formula.empty())
        F.Formula.pop_back();
    F.Symbol = "   " + F.Formula;
    F.TypeName = F.Symbol;
    F.Count = I;
    if (F.Count > Strings) {
        Out.Warning = "No more than " + std::to_string(Strings - 1) + " scale degrees may be selected for " +
            std::string(Kind);
        // Formula alone is emptied; Symbol, TypeName, Count and the tones stay filled in.
        F.Formula.clear();
    }
    return Out;
}
