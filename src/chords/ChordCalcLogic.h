#pragma once
// The chord calculator's rules that need no window: the root of a root label, the melody note and
// string lists, the editor form of a saved key line and the line a chord is played from.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chords/ChordFormulas.h"
#include "song/TabStorage.h"

inline constexpr std::string_view ChordCalcCaption = "Vorlane Chord Calculator";
inline constexpr std::string_view ChordsCalculatedSuffix = " chords calculated";
inline constexpr std::string_view NoChordsInList = "No chords in list";
inline constexpr std::string_view NoChordsSelected = "No chords selected";
inline constexpr std::string_view ChordsNotAccessible = "Chords are not accessible from this tab";
inline constexpr std::string_view ChordGraphicCopied = "The chord graphic has been copied to the Clipboard.";
inline constexpr std::string_view CalculationInProcess = "Calculation in process...";
inline constexpr int32_t ChordPlayMs = 500;

// "C#/Db" gives "C#"; a label without "/" gives itself.
std::string RootOfLabel(std::string_view Label);

// 'Find "C Major" with:'
std::string MelodyCaption(std::string_view Root, std::string_view Type);

// Every note name of the type's tone orders, first seen first, each once.
std::vector<std::string> MelodyNotes(
    const TChordFormulaTable& Table, std::string_view Root, std::string_view Type);
// The notes of one formula in order, trimmed, empty ones left out (each once).
std::vector<std::string> MelodyNotes(const TCFormula& Formula);

// "1" .. "n-2" for a page of 3..6 strings; none for any other count.
std::vector<std::string> MelodyStrings(int32_t Strings);

// A saved key line as the list shows it again: the parsed chord name, the frets from the lowest
// string and the trimmed duration token ('C Major,  x,  3,  2,  0,  1,  0, Q'). A key that does not
// parse gives its text up to the last fret and "W".
std::string KeyToEditorLine(
    std::string_view Key, int32_t Strings, const TTabStorage& Page, std::string_view DurationToken);

// The line a chord of six slot frets (-1 unplayed) is played from: 'PlayChord, 5,3,X,2,Q' for four
// strings; empty for a count outside 3..6.
std::string PlayChordLine(const std::array<int32_t, 6>& Frets, int32_t Strings);

// 'Set note duration for chords (Q)'
std::string DurationLabelText(std::string_view DurationToken);

