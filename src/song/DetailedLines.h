#pragma once
// The writer that keeps per-note values: a note whose duration, volume or fingering differs
// from its line is written fret|duration|volume|fingering, every other note as its bare fret.

#include <string>

#include "song/TabLine.h"
#include "song/TabStorage.h"

// Editor text of a fretted note line of Page (its HighestString and Volume). Works on a copy.
std::string FormatDetailedChordLine(TChordDat Dat, const TTabStorage& Page);
