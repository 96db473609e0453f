/*
 * Holds the fixed choices of the key, chord type and scale pickers, with lookups by number. A
 * chord label number leads two ways: through its label to one row of the formula table, and
 * through ChordTypeName to the type text that ExpandBuiltInFormulas matches against all rows. Both
 * must therefore stay in step with BuiltInChordFormulas. The scale groups are views into one flat
 * array of texts and hold no copies.
 */
#include "chords/PickerTables.h"

namespace {

using enum TChordTypeColumn;

} // namespace

std::string_view KeyName(int32_t Key)
{
    static constexpr std::array<std::string_view, 12> Names = {
        "A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};
    // Numbers start at 1, so key 12 reads entry 11; the check keeps other values from indexing
    // outside the array.
    if (Key < 1 || Key > 12)
        return {};
    return Names[static_cast<size_t>(Key - 1)];
}

// Where a type has several rows, the label picks one that contains the 5, which is not always the
// first: "Major add 11" uses row 13 rather than 12, and "7 (b9)" uses 62 rather than 61. Moving a
// built-in row means changing the Row values here. No label picks row 37.
const std::array<TChordTypeLabel, 44> ChordTypeLabels = {{
    {1, "Major", 0, "Major (Ionian)", false, Major},
    {2, "Major 6", 1, "Major (Ionian)", false, Major},
    {3, "Major 6/9", 3, "Major (Ionian)", false, Major},
    {4, "Major add 9", 5, "Major (Ionian)", false, Major},
    {5, "Major 7", 7, "Major (Ionian)", false, Major},
    {6, "Major 9", 9, "Major (Ionian)", false, Major},
    {7, "Major 13", 11, "", true, Major},
    {8, "Major add 11", 13, "", true, Major},
    {9, "Major add +11", 14, "", true, Major},
    {10, "Major7 add +11", 16, "", true, Major},
    {11, "Major 7 b5", 18, "Lydian", false, Major},
    {12, "Major 7 #5", 19, "Lydian Augmented", false, Major},
    {13, "Major 7 #11", 20, "", true, Major},
    {14, "Sus", 21, "Mixolydian", false, Misc},
    {15, "Sus2", 22, "Mixolydian", true, Misc},
    {16, "Augmented", 23, "Augmented", false, Misc},
    {17, "Minor", 24, "Minor (Aeolean)", false, Minor},
    {18, "Minor 6", 25, "Dorian", false, Minor},
    {19, "Minor 6/9", 27, "Dorian", false, Minor},
    {20, "Minor 7", 29, "Dorian", false, Minor},
    {21, "Minor 7b5", 31, "Locrian", false, Minor},
    {22, "Minor 9", 32, "Dorian", false, Minor},
    {23, "Minor 11", 34, "Dorian", false, Minor},
    {25, "Minor Major 7", 38, "Melodic Minor", false, Minor},
    {26, "Diminished 7", 40, "Diminished", false, Misc},
    {27, "Diminished", 41, "Diminished", false, Misc},
    {28, "Seventh", 42, "Mixolydian", false, Seventh},
    {29, "Ninth", 44, "Mixolydian", false, Seventh},
    {30, "Eleventh", 46, "", true, Seventh},
    {31, "Thirteenth", 48, "Mixolydian", false, Seventh},
    {32, "13b9", 55, "Diminished - Half First", false, Seventh},
    {33, "13 (6)", 57, "", true, Seventh},
    {34, "7b5", 59, "Super Locrian", false, Seventh},
    {35, "7#5", 60, "Whole Tone", false, Seventh},
    {36, "7 (b9)", 62, "Diminished - Half First", false, Seventh},
    {37, "7 (#9)", 64, "Blues", false, Seventh},
    {38, "7b9/#5", 65, "Super Locrian", false, Seventh},
    {39, "7#9/b5", 66, "Super Locrian", false, Seventh},
    {40, "7#9/#5", 67, "Super Locrian", false, Seventh},
    {41, "7b9/b5", 68, "Super Locrian", false, Seventh},
    {42, "7 sus", 69, "Mixolydian", false, Seventh},
    {43, "9b5", 71, "Lydian Dominant", false, Seventh},
    {44, "9#5", 72, "Mixolydian Flat 6", false, Seventh},
    {45, "9#11", 73, "", true, Seventh},
}};

const TChordTypeLabel* FindChordTypeLabel(int32_t Number)
{
    // Searched by Number because position and number part ways after the gap at 24: label 25 sits
    // at index 23.
    for (const TChordTypeLabel& L : ChordTypeLabels)
        if (L.Number == Number)
            return &L;
    return nullptr;
}

std::string_view ChordTypeName(int32_t Number)
{
    // Indexed directly by label number, so the empty entries at 0 and 24 hold the later names in
    // place. The names follow the type column of the formula table, not the captions: label 5
    // reads "Major 7" in the picker but "Maj7" here, and the caption would match no row.
    static constexpr std::array<std::string_view, 46> Names = {"", "Major", "Major 6", "Major 6/9",
        "Major add 9", "Maj7", "Maj9", "Maj13", "Major add 11", "Major add +11", "Maj7 add +11", "Maj7b5",
        "Maj7#5", "Maj7#11", "Sus", "Sus2", "Aug", "minor", "minor 6", "minor 6/9", "minor 7", "minor 7b5",
        "minor 9", "minor 11", "", "minor M7", "Dim 7", "Dim", "7", "9", "11", "13", "13b9", "13(6)", "7b5",
        "7#5", "7b9", "7#9", "7b9/#5", "7#9/b5", "7#9/#5", "7b9/b5", "7sus", "9b5", "9#5", "9#11"};
    if (Number < 1 || Number > 45)
        return {};
    return Names[static_cast<size_t>(Number)];
}

// After the "=" come the steps of the scale: H is one half step, W two and M three, and each
// pattern adds up to 12, as in 2+2+1+2+2+2+1 for Major. In the first three blocks of seven, moving
// the first step to the end gives the next mode: WWHWWWH becomes WHWWWHW, the Dorian.
const std::array<std::string_view, 28> ScaleTypeTexts = {
    "Major (Ionian)              =WWHWWWH",
    "Dorian                      =WHWWWHW",
    "Phrygian                    =HWWWHWW",
    "Lydian                      =WWWHWWH",
    "Mixolydian                  =WWHWWHW",
    "Minor (Aeolean)             =WHWWHWW",
    "Locrian                     =HWWHWWW",
    "Melodic Minor               =WHWWWWH",
    "Dorian Flat 2               =HWWWWHW",
    "Lydian Augmented            =WWWWHWH",
    "Lydian Dominant             =WWWHWHW",
    "Mixolydian Flat 6           =WWHWHWW",
    "Locrian Sharp 2             =WHWHWWW",
    "Super Locrian               =HWHWWWW",
    "Harmonic Minor              =WHWWHMH",
    "Harmonic Minor (2nd Mode)   =HWWHMHW",
    "Harmonic Minor (3rd Mode)   =WWHMHWH",
    "Harmonic Minor (4th Mode)   =WHMHWHW",
    "Harmonic Minor (5th Mode)   =HMHWHWW",
    "Harmonic Minor (6th Mode)   =MHWHWWH",
    "Harmonic Minor (7th Mode)   =HWHWWHM",
    "Pentatonic (Major)          =WWMWM",
    "Pentatonic (Minor)          =MWWMW",
    "Blues Scale                 =MWHHMW",
    "Whole Tone                  =WWWWWW",
    "Diminished                  =WHWHWHWH",
    "Diminished - Half Step First=HWHWHWHW",
    "Augmented                   =MHMHMH",
};

// The offsets and lengths are written by hand and cover the 28 texts without a gap or overlap
// (7+7+7+3+4). Adding or moving a text means adjusting the groups from that point on, or scales
// end up under the wrong heading.
const std::array<TScaleTypeGroup, 5> ScaleTypeGroups = {{
    {"Modes of the Major Scale", std::span(ScaleTypeTexts).subspan(0, 7)},
    {"Modes of the Melodic Minor Scale", std::span(ScaleTypeTexts).subspan(7, 7)},
    {"Modes of the Harmonic Minor Scale", std::span(ScaleTypeTexts).subspan(14, 7)},
    {"Rock and Blues", std::span(ScaleTypeTexts).subspan(21, 3)},
    {"Other Scales", std::span(ScaleTypeTexts).subspan(24, 4)},
}};
