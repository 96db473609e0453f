#pragma once
// Where editor lines fall in musical time: the start of a line in bars, beats, ticks and clock
// time, and the time of a bar. Both are measured on a conductor track of their own made from
// the tempo and time signature passed in, so they follow the song's current values, never
// those of the last build, and never touch the song store the player reads.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "song/ClockTime.h"

struct TLinePosition {
    int32_t Bar = 0;  // from 1 (0 while the song has no time signature yet)
    int32_t Beat = 1; // from 1
    int32_t Tick = 0; // within the beat
    TClockTime Time;
};

// The start of line N of Lines. A line counts when it is neither blank nor a "*" line and its
// last comma field is a valid duration; it is not otherwise checked. "*TEMPO" lines change
// the tempo from where they stand, as in the built song. A TimeSignature that does not read
// as one (the empty text before the first new song) gives bar 0, beat 1, tick 0, time 0.
TLinePosition GetLinePosition(
    std::span<const std::string> Lines, int32_t N, int32_t Tempo, std::string_view TimeSignature);

struct TBarPosition {
    int32_t Bar = 0; // from 0
    int32_t Numerator = 0;
    int32_t TicksPerQuarter = 0;
    TClockTime Time;
};

// The place N + 1 whole bars after the song start (the start itself for N of -1 or less).
TBarPosition GetBarPosition(int32_t N, int32_t Tempo, std::string_view TimeSignature);
