#pragma once
// Duration tokens (W H Q E S T F, each optionally after "." for dotted or "/" for triplet) and
// expressions of tokens tied with "-". A value of 0 always means "not a valid duration".

#include <cstdint>
#include <string_view>

inline constexpr int32_t DefaultPPQN = 192;  // ticks per quarter note of the song store
inline constexpr int32_t DefaultTempo = 120; // quarter notes per minute

// Parse modes of the line parsers: milliseconds at the song tempo (live playback and every
// validity test) or ticks (the MIDI song).
inline constexpr int32_t ModeMs = 0;
inline constexpr int32_t ModeTicks = 1;

// The tempo a duration is measured at: a tempo of 0 (or below) counts as 120. The main window
// stores this back into its tempo, so the song goes on at 120.
int32_t EffectiveTempo(int32_t Tempo);

// Milliseconds of a whole note: the quarter note is first cut to whole milliseconds.
int32_t WholeNoteMs(int32_t Tempo);

// One token, upper-cased before the comparison; 0 when Token is not exactly one of the 21.
int32_t DurationLetterToTicks(std::string_view Token, int32_t Ppqn = DefaultPPQN);
int32_t DurationLetterToMs(std::string_view Token, int32_t WholeMs);

// An expression in ticks (Mode 1) or milliseconds (Mode 0); 0 when invalid. Not trimmed: a single
// token with blanks around it is invalid (the line parsers trim a line's duration field first).
int32_t DurationValue(
    std::string_view Text, int32_t Mode, int32_t Tempo = DefaultTempo, int32_t Ppqn = DefaultPPQN);
int32_t DurationValueMs(std::string_view Text, int32_t Tempo = DefaultTempo);
