#pragma once
// What the drawn instrument shows: a note marker for every string slot and fret of the neck, and
// a colour for every piano key. The operations that put a line on it change only this state; the
// neck and keyboard widgets paint from it.

#include <array>
#include <cstdint>

// Colours are 24-bit values written $BBGGRR.
namespace InstrumentColors {
inline constexpr uint32_t Black = 0x000000;
inline constexpr uint32_t White = 0xFFFFFF;
inline constexpr uint32_t Silver = 0xC0C0C0; // a key of the line being shown or played
inline constexpr uint32_t Red = 0x0000FF;
inline constexpr uint32_t Green = 0x008000;
inline constexpr uint32_t Blue = 0xFF0000;
inline constexpr uint32_t Yellow = 0x00FFFF;
} // namespace InstrumentColors

inline constexpr int32_t FretCount = 24;      // the highest fret
inline constexpr int32_t PianoKeyCount = 100; // key shapes 1..100; 80 of them play a note
inline constexpr int32_t LowestPianoNote = 28;
inline constexpr int32_t HighestPianoNote = 107;

struct TNoteMarker {
    bool Shown = false; // hidden: no fill, no outline; shown: solid fill with a black outline
    uint32_t Color = 0; // the fill when shown
};

// A coloured square over a neck position that belongs to the shown scale; it lies in front of the
// note marker of that position.
struct TScaleCell {
    bool Shown = false;
    uint32_t Color = InstrumentColors::Red; // the fill, with a black outline
};

struct TPianoKey {
    int32_t Note = 0;                         // MIDI note 28..107, 0 for a key without a note (never placed)
    uint32_t Color = InstrumentColors::White; // displayed colour
};

struct TInstrumentDisplay {
    // [slot 0..5][fret 0..FretCount]; the marker of fret 0 sits left of the nut.
    std::array<std::array<TNoteMarker, FretCount + 1>, 6> FNoteMarkers{};
    // [slot 0..5][fret 0..FretCount]; hidden cells take no clicks.
    std::array<std::array<TScaleCell, FretCount + 1>, 6> FScaleCells{};
    bool FNeckShowsScale = false;
    // Index 1..100; index 0 is unused.
    std::array<TPianoKey, PianoKeyCount + 1> FPianoKeys{};
    std::array<uint32_t, PianoKeyCount + 1> FKeyColors{};        // remembered colour
    std::array<uint32_t, PianoKeyCount + 1> FKeyDefaultColors{}; // natural colour
    // Index 0..127; only 28..107 name a key, the rest hold 0.
    std::array<int32_t, 128> FNoteToKey{};
    bool FKeysShowScale = false;
    int32_t FFretCount = FretCount;
};

// True for the black keys (the keys 47 + i for i = 3..47 with i mod 7 in {0, 1, 3, 4, 5}).
bool IsBlackPianoKey(int32_t Key);

// The fixed key table: white keys 1..47 ascending over the white notes from 28 to 107, black keys
// one half step above the white key before them, the rest without a note; every colour natural.
TInstrumentDisplay NewInstrumentDisplay();

// With the scale restrictor on and a scale shown on the keys, a left click counts only on a key
// of the scale: one whose remembered colour is a marking colour. The displayed colour will not do,
// since a scale key of the line being shown is silver.
bool ScaleAllowsKeyClick(
    const TInstrumentDisplay& Display, int32_t Key, bool ScaleRestrictor, bool LeftButton);
