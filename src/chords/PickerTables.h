#pragma once
// The choices of the key, chord type and scale type pickers as plain tables, so the calculator,
// the piano chord dialog and the scale display read the same names the pickers show.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Key numbers 1..12 from A: 1 "A", 2 "A#/Bb", 3 "B", 4 "C" ... 12 "G#/Ab"; any other number "".
std::string_view KeyName(int32_t Key);
inline constexpr int32_t DefaultSelectedKey = 4; // C

// Where a chord type label sits in the picker.
enum class TChordTypeColumn { Major, Minor, Misc, Seventh };

// One chord type label: the number in its name (1..45, no 24), its caption, the formula table
// row it picks, the scale it suggests (empty: none) and whether it is hidden (not choosable).
struct TChordTypeLabel {
    int32_t Number;
    std::string_view Caption;
    int32_t Row;
    std::string_view Hint;
    bool Hidden;
    TChordTypeColumn Column;
};
extern const std::array<TChordTypeLabel, 44> ChordTypeLabels;

// The label with that number, or nullptr (24 and numbers outside 1..45).
const TChordTypeLabel* FindChordTypeLabel(int32_t Number);

// What the chord type picker answers for a chosen label.
struct TChordTypeChoice {
    int32_t Number = 0; // the label's number, 1..45
    int32_t Row = 0;    // its row of the chord formula table
};

// The formula table's type name for a label number ("Maj7" for 5); "" for 24 and any other number.
std::string_view ChordTypeName(int32_t Number);

// The scale type texts of the scale picker in their groups, each name padded to 28 characters.
struct TScaleTypeGroup {
    std::string_view Heading;
    std::span<const std::string_view> Scales;
};
extern const std::array<std::string_view, 28> ScaleTypeTexts;
extern const std::array<TScaleTypeGroup, 5> ScaleTypeGroups;

// What the scale type picker answers.
struct TScaleTypeAnswer {
    std::optional<std::string> Definition; // the chosen scale type text; nullopt for no choice
    bool ClearScale = false;               // "Clear Scale" was pressed (the answer is then no choice)
};
