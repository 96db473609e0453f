#pragma once
// A chord the user builds from scale degrees: 21 degree boxes in formula order, nine pairs of them
// an octave apart (checking one unchecks its twin), spelled from a root that may be a flat name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chords/ChordFormulas.h"

inline constexpr int32_t DegreeBoxCount = 21;

struct TDegreeBox {
    std::string_view Name; // the box's control name
    std::string_view Caption;
    std::string_view Degree;
    int32_t Twin; // index of the box unchecked when this one is checked; -1 for none
};

extern const std::array<TDegreeBox, DegreeBoxCount> DegreeBoxes;

using TDegreeChecks = std::array<bool, DegreeBoxCount>;

// Root, major third and fifth, as the window starts.
TDegreeChecks DefaultDegreeChecks();

// The roots of the user's root list, sharps and flats.
extern const std::array<std::string_view, 14> UserChordRoots;

// Box Clicked is now as Checks says; a checked box unchecks its twin.
void ApplyTwinRule(TDegreeChecks& Checks, int32_t Clicked);

// The note Degree names above Root ("E" .. "D#", "Gb", "Ab", "Bb", "Db", "Eb" as well).
std::string NoteForDegree(std::string_view Root, std::string_view Degree);

struct TUserFormula {
    TCFormula Formula;
    std::string Warning; // shown when more degrees are checked than the page has strings
};

// The formula of the checked boxes: degrees in box order, notes from Root, Formula "1-3-5", Symbol
// and TypeName "   1-3-5". More degrees than strings empties Formula and says how many may be
// checked. Nothing is built while Strings is 0 (no page).
TUserFormula BuildUserFormula(
    const TDegreeChecks& Checks, std::string_view Root, int32_t Strings, std::string_view Kind);
