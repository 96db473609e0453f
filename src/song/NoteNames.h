#pragma once
// The names the program gives to notes. Every name is written with sharps; flats are accepted
// as input only. Half-step indexes count from E, the lowest open string of a guitar.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "song/TabStorage.h"

// Entry i names MIDI note i + 16 (index 0 = E0): the twelve sharp names from E, repeated over
// ten octaves, so a root index 0..11 plus up to 108 half steps stays inside it.
extern const std::array<std::string_view, 120> NoteNameTable;

// What NoteNameToIndex answers for a text that is no note name.
inline constexpr int32_t NoNoteIndex = 512;

// Half steps above E of a note name (trimmed, any case; "GB", "AB", "BB", "DB", "EB" accepted),
// 0..11, or NoNoteIndex.
int32_t NoteNameToIndex(std::string_view Name);

// The sharp name of an index counted from E, wrapped into one octave; every index from -156 to
// 168 has a name, others give the empty text.
std::string NoteIndexToName(int32_t Index);

// The name of the note at Fret of string Slot under the page's tuning; empty on a "Piano" or
// "Drums" page and for a slot outside 0..5.
std::string GetFretNoteName(const TTabStorage& Page, int32_t Slot, int32_t Fret);

// The sharp name of a MIDI note counted from C; "?" for a negative note that is no multiple of 12.
std::string MidiNoteToName(int32_t Note);

// The status-bar form of a name: a sharp is shown with its flat ("Db/C#"), others unchanged.
std::string DisplayNoteName(std::string_view Name);
