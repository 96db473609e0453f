#pragma once
// Piano note lines: chord name, ten key cells and the duration, separated by exactly 11 commas
// ('C, 60, 64, 67, x, x, x, x, x, x, x, Q'). A key cell is empty, "x", a MIDI note 28..107
// (the keys of the drawn keyboard), -1, or the per-note form key|duration|volume|fingering with
// the fingering L1..L5 (left hand), R1..R5 (right hand) or empty. Cells need not be in pitch
// order. The parser reports a bad line only through the record's Error flag.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "song/Durations.h"
#include "song/TabLine.h"
#include "song/TabStorage.h"

inline constexpr int32_t PianoLineKeyCount = 10;
inline constexpr int32_t LowestPianoKey = 28;
inline constexpr int32_t HighestPianoKey = 107;
inline constexpr int32_t PianoLineCommas = PianoLineKeyCount + 1;
inline constexpr std::size_t PianoChordNameChars = 80;

// One parsed piano line; arrays are indexed by cell 0..9.
struct TPianoRec {
    std::string ChordName; // as written before the first comma, untrimmed, at most 80 characters
    std::array<int32_t, PianoLineKeyCount> Keys{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // -1 = no key
    std::string Duration;                                 // the line's duration expression, trimmed
    int32_t LineLength = 0;                               // in the parse mode's unit
    bool HasExtras = false;                               // some cell carried per-note values
    std::array<std::string, PianoLineKeyCount> NoteDurations; // the line's duration when none of its own
    std::array<int32_t, PianoLineKeyCount> NoteLengths{};
    std::array<int32_t, PianoLineKeyCount> Volumes{}; // the page's Volume when none of its own
    std::array<std::string, PianoLineKeyCount> Fingerings;
    bool Error = false;
};

// Parses a piano line of Page into Rec, measuring in ticks (ModeTicks) or milliseconds at Tempo
// (ModeMs); a bad line sets Rec.Error, and the window marks it (selects it, font black) when it
// asked for errors with a real line number. A blank or "*" line is no error and leaves the record
// empty: callers skip such lines. Every parse starts from a clean record, so a reused record
// never keeps the previous line's keys.
void ParsePianoLine(std::string_view Text, const TTabStorage& Page, int32_t Mode, TPianoRec& Rec,
    int32_t Tempo = DefaultTempo, int32_t Ppqn = DefaultPPQN);

// Validates one trimmed key cell; returns why it is bad (empty when valid). A plain key is not
// range-checked here (the line parser does that); a per-note key is.
// Why the piano parse refuses Text, in the words of the fretted parse ("Piano: Error in line:
// Too many commas in the line."); empty when it accepts it. For messages: the parse itself
// reports only its flag.
std::string PianoLineErrorText(std::string_view Text, const TTabStorage& Page, int32_t Tempo = DefaultTempo);

std::string CheckPianoNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat, int32_t Tempo = DefaultTempo);

// The plain writer: name, the ten keys ("x" for -1) and the duration as stored, joined by ", ".
std::string FormatPianoLine(const TPianoRec& Rec);

// The writer that keeps per-note values: a key whose duration differs from its line's (exactly,
// case and all), whose volume differs from Page's Volume, or that has a fingering is written
// key|duration|volume|fingering; the line's duration is written upper-cased. Works on a copy.
std::string FormatDetailedPianoLine(TPianoRec Rec, const TTabStorage& Page);

// Line with Key added to its first empty cell, as new text for the caller to put back. A key
// already in the line, a full line, or a key off the keyboard leaves the keys as they are. Empty
// for an empty, blank, "*" or bad line.
std::string TogglePianoKeyInLine(
    std::string_view Line, int32_t Key, const TTabStorage& Page, int32_t Tempo = DefaultTempo);
