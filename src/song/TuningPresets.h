#pragma once
// Tunings as the tuning dialog shows them: one box per string holding an item index (24 = the
// string's standard open note, one item a half step), the named presets, and the conversions
// between the boxes and the page's twelve-digit tuning string.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t TuningBoxItems = 61;

// Box k (1..6, cboStr1..cboStr6) holds string slot k - 1. Arrays of box values below are indexed
// by k - 1.
using TTuningBoxes = std::array<int32_t, 6>;

struct TTuningPreset {
    int32_t Strings;
    std::string_view Name;
    // Item indexes from the lowest box (cboStr6) to cboStr1.
    std::array<int32_t, 6> LowestFirst;
};
extern const std::array<TTuningPreset, 73> TuningPresetTable;

// The text of item Index (0..60) of box Box (1..6): " E ", " F#", or the standard item "(E)".
std::string TuningBoxItemText(int32_t Box, int32_t Index);

// The preset rows offered for a page of StringCount strings with the label number (1..51) each
// is shown on, in label order; rows that would fall on the labels never shown are left out.
struct TOfferedPreset {
    int32_t Label;
    int32_t Row;
};
std::vector<TOfferedPreset> OfferedTuningPresets(int32_t StringCount);

// A preset label's caption: the name in 14 characters, then each string's item text.
std::string TuningPresetCaption(int32_t Row);

// The row the dialog starts from for a page kind ("Mandolin" 50), or -1 for none.
int32_t DefaultTuningPresetRow(std::string_view Kind);

// The boxes of a preset row.
TTuningBoxes TuningPresetBoxes(int32_t Row);

// The lowest item a string box offers. The short fifth string's box shows its note 5 above the
// written value, so its items below 5 have no twelve-digit tuning to read back from; it starts at 5.
int32_t TuningBoxLowestItem(int32_t Box, bool ShortFifthString);

// The boxes for a page's tuning; the short fifth string's box shows its real open note (+5).
// Unreadable pairs read as 24 and every index is held in 0..60.
TTuningBoxes TuningToBoxes(std::string_view Tuning, bool ShortFifthString);
// The twelve-digit tuning of the boxes (the short fifth string's box - 5), every pair held in
// 00..99, so the string is always twelve digits.
std::string BoxesToTuning(const TTuningBoxes& Boxes, bool ShortFifthString);

// The notes "Play Tuning" sounds, lowest string first, for a page of StringCount strings.
std::vector<int32_t> TuningPlayNotes(const TTuningBoxes& Boxes, int32_t StringCount);
