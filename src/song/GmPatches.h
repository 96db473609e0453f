#pragma once
// The General MIDI programs as the patch picker shows them (long captions with the program number,
// grouped in sixteen families of eight), and the percussion keys of the drum picker. The captions
// are stored with songs as patch names, so their spelling stays as it is ("Electic Guitar (jazz)").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Caption of program p: its name and " (p)".
extern const std::array<std::string_view, 128> PatchCaptionTable;
// Heading of family f (programs 8f..8f+7).
extern const std::array<std::string_view, 16> PatchFamilyTable;

// The caption of Program 0..127; empty for any other program.
std::string_view PatchCaption(int32_t Program);

// The note a patch is auditioned with: 52 for the low instruments, 60 for the rest.
int32_t PatchAuditionNote(int32_t Program);

// The "*Instrument" line a Shift-click inserts for Program: the short name without its number.
std::string InstrumentDirectiveLine(int32_t Program);

// The drum picker's labels: key number, a blank and the sound's name, in the order shown, by group.
enum class TDrumGroup { Drums, Cymbals, Other };
struct TDrumLabel {
    std::string_view Caption;
    TDrumGroup Group;
};
extern const std::array<TDrumLabel, 47> DrumLabelTable;
inline constexpr std::array<std::string_view, 3> DrumGroupHeadings = {"Drums", "Cymbals", "Other"};

// The key number of a drum caption: the text up to its first blank, trimmed, as a number (0 when
// it is none).
int32_t DrumCaptionKey(std::string_view Caption);
