#pragma once
// The chord the calculator shows as a diagram, loaded from one key line of the voicing search
// ('C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3': name, n frets from the lowest
// string, n note names, n degrees).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TCurrChordBox {
    std::array<int32_t, 6> Frets{-1, -1, -1, -1, -1, -1};     // by tab slot; slot 5 = lowest string
    std::array<int32_t, 6> MidiNotes{-1, -1, -1, -1, -1, -1}; // by tab slot; -1 unplayed
    std::array<std::string, 6> Notes;                         // by string, 0 = lowest; as in the key
    std::array<std::string, 6> Degrees;                       // by string; "1" marks the root
    std::string Name;                                         // nothing is drawn while empty
    int32_t StringCount = 0;
    int32_t Rows = 0;    // fret rows: the finger reach
    int32_t DotType = 0; // 0 dots, 1 note names, 2 degrees
    bool DrawFlag = false;
};

// Tuning value (24 = standard) per string index, 0 = lowest string: slot 5 - i of a tuning string.
using TStringTuning = std::array<int32_t, 6>;
TStringTuning StringTuningFromSlots(std::string_view Tuning);

// Loads Box from a key line of a page with StringCount strings. A blank key clears only the frets
// and MIDI notes; a fret field that is not a number (or "X", "-1") leaves its string unplayed.
void KeyToChordBox(TCurrChordBox& Box, std::string_view Key, int32_t StringCount, bool DrawFlag,
    int32_t DotType, int32_t Rows, const TStringTuning& Tuning);
