#pragma once
// Short names of the 128 General MIDI programs: the instrument vocabulary of "*Instrument"
// lines. Saved songs name their instruments by exactly these texts, misspellings included
// ("Accordian", "Skakuhachi"), so the table must never be "corrected".

#include <array>
#include <string>
#include <string_view>

// Entry p is program p's 1-based number right-aligned in three characters, a blank and the name.
extern const std::array<std::string_view, 128> PatchShortNameTable;

// The table entry of Program 0..127 ("  1 Acoustic Grand"); empty for any other program.
std::string PatchShortName(int Program);

// Program 0..127's name without its number and blank ("Acoustic Grand"); empty otherwise.
std::string_view PatchShortNameWord(int Program);
