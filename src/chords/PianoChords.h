#pragma once
// Piano chords on the drawn keyboard: a chord of the formula table lit from a root near the middle
// of the keyboard (root red, the other tones yellow), and the piano line of the keys lit.

#include <cstdint>
#include <string>
#include <string_view>

#include "chords/ChordFormulas.h"
#include "song/InstrumentDisplay.h"

inline constexpr std::string_view NoPianoChordRootMessage = "Can't find root for piano chord";

// The root of a key picker caption: its trimmed part before the first "/" ("A#/Bb" gives "A#").
std::string PianoChordRootName(std::string_view KeyCaption);

// The root note for a root name: the note of the third key, in key-number order, that has that
// name (with fewer matches the last one); -1 when no key has it.
int32_t PianoChordRootNote(const TInstrumentDisplay& Display, std::string_view RootName);

// The half steps of the tones of a formula table row, from the degree list of the row.
std::vector<int32_t> PianoChordTones(const TChordFormulaTable& Table, int32_t Row);

// Lights the chord of Row from the key caption's root, shifted by OctaveShift (-2..2) octaves.
// Clear first puts every key back to its natural colour and forgets the remembered ones; Store
// also remembers the chord's colours. False (nothing lit) when no key has the root's name; the
// caller then shows NoPianoChordRootMessage. Only for "Piano" pages; other kinds do nothing.
bool ShowPianoChord(TInstrumentDisplay& Display, std::string_view Kind, const TChordFormulaTable& Table,
    int32_t Row, std::string_view KeyCaption, bool Store, int32_t OctaveShift, bool Clear);

// A piano line of the keys not in their natural colour (at most ten, in key-number order, so
// white keys come before black ones): Name, " ", TypeName, ", ", ten cells, the duration token.
std::string BuildPianoChordLine(const TInstrumentDisplay& Display, std::string_view Name,
    std::string_view TypeName, std::string_view DurationToken);
