#pragma once
// Tuning strings: twelve decimal digits, two per string slot from slot 0 to slot 5; 24 is the
// slot's standard open note and each unit one half step. Every reader of a tuning goes through
// here, so a short or non-digit tuning from a song file never reads past its end.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "song/TabStorage.h"

// Standard open notes of the six string slots (slot 0 = string 1 of a guitar).
inline constexpr std::array<int32_t, 6> StandardOpenNotes = {64, 59, 55, 50, 45, 40};

// True for exactly twelve decimal digits.
bool IsValidTuning(std::string_view Tuning);

// The slot's two digits as a number (24 = standard), or 24 when the slot's pair is missing or
// not two digits, or Slot is outside 0..5.
int32_t TuningValue(std::string_view Tuning, int32_t Slot);

// The half steps slot Slot is tuned away from its standard open note: TuningValue - 24.
int32_t TuningShift(std::string_view Tuning, int32_t Slot);

// TuningShift for all six slots.
std::array<int32_t, 6> TuningShifts(std::string_view Tuning);

// The open MIDI note of a slot: its standard open note plus its shift (0 for a slot outside 0..5).
int32_t OpenStringNote(std::string_view Tuning, int32_t Slot);

// Writes six slot values (each held in 0..99) as the twelve-digit tuning string.
std::string FormatTuning(const std::array<int32_t, 6>& Values);

// The open strings of a page as note names, lowest string first, six items joined by blanks (a
// four-string page ends with two blanks; a banjo's short fifth string is named by the note it
// sounds at the fifth fret); empty for a page that is not fretted.
std::string TuningDisplayText(const TTabStorage& Page);
