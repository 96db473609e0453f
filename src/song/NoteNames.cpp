/*
 * Converts between note names, half-step indexes and MIDI numbers by lookup in twelve-name tables.
 * Two origins are in use: indexes count from E, while MIDI notes are named from C, so a value must
 * go to the function that matches its origin. Output is spelled with sharps, to which
 * DisplayNoteName adds the flat.
 */
#include "song/NoteNames.h"

#include <cstddef>

#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

constexpr std::array<std::string_view, 12> SharpNamesFromE = {
    "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};

constexpr std::array<std::string_view, 12> SharpNamesFromC = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Half steps of each slot's standard open note above the lowest E (slot 5).
constexpr std::array<int32_t, 6> OpenStringOffsets = {0, -5, -9, -14, -19, -24};

} // namespace

const std::array<std::string_view, 120> NoteNameTable = [] {
    std::array<std::string_view, 120> Table{};
    for (std::size_t I = 0; I < Table.size(); ++I)
        Table[I] = SharpNamesFromE[I % 12];
    return Table;
}();

// The whole trimmed, upper-cased text must match an entry: " bb " gives 6, while "Cb" and "E#" are
// absent and give NoNoteIndex, which callers must test for before indexing a table.
int32_t NoteNameToIndex(std::string_view Name)
{
    struct TName {
        std::string_view Text;
        int32_t Index;
    };
    static constexpr TName Names[] = {{"E", 0}, {"F", 1}, {"F#", 2}, {"GB", 2}, {"G", 3}, {"G#", 4},
        {"AB", 4}, {"A", 5}, {"A#", 6}, {"BB", 6}, {"B", 7}, {"C", 8}, {"C#", 9}, {"DB", 9}, {"D", 10},
        {"D#", 11}, {"EB", 11}};
    const std::string Key = UpperCase(TrimView(Name));
    for (const TName& N : Names)
        if (Key == N.Text)
            return N.Index;
    return NoNoteIndex;
}

std::string NoteIndexToName(int32_t Index)
{
    // Thirteen octave steps at most, so a result of exactly 12 (from 168) is left and named E.
    for (int32_t Step = 0; Step < 13; ++Step) {
        if (Index > 11)
            Index -= 12;
        if (Index < 0)
            Index += 12;
    }
    if (Index < 0 || Index > 12)
        return {};
    return std::string(SharpNamesFromE[static_cast<std::size_t>(Index % 12)]);
}

std::string GetFretNoteName(const TTabStorage& Page, int32_t Slot, int32_t Fret)
{
    if (Page.Kind == "Piano" || Page.Kind == "Drums" || Slot < 0 || Slot > 5)
        return {};
    // An octave up or two names the same note.
    if (Fret > 12)
        Fret -= 12;
    if (Fret > 12)
        Fret -= 12;
    // On slot 1 with a tuning value of 0, fret 3 gives 0 + 3 - 5 = -2, which wraps to 10, a D.
    return NoteIndexToName(
        TuningValue(Page.Tuning, Slot) + Fret + OpenStringOffsets[static_cast<std::size_t>(Slot)]);
}

std::string MidiNoteToName(int32_t Note)
{
    // The remainder keeps the sign of Note, so -1 gives "?" but -12 gives 0 and the name C.
    const int32_t R = Note % 12;
    if (R < 0)
        return "?";
    return std::string(SharpNamesFromC[static_cast<std::size_t>(R)]);
}

std::string DisplayNoteName(std::string_view Name)
{
    if (Name == "C#")
        return "Db/C#";
    if (Name == "D#")
        return "Eb/D#";
    if (Name == "F#")
        return "Gb/F#";
    if (Name == "G#")
        return "Ab/G#";
    if (Name == "A#")
        return "Bb/A#";
    return std::string(Name);
}
