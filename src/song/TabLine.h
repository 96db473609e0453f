#pragma once
// Fretted note lines: chord name, one cell per string (slot 5, the lowest string, first) and the
// duration, separated by commas, e.g. 'G, 0, 2, 3, x, Q' on a mandolin. A cell is "x", a fret
// -1..24, or fret|duration|volume|fingering ('5|E|90|2'). The codec never raises and never shows
// anything: parsers return an error text, empty when the line is valid.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "song/Durations.h"
#include "song/TabStorage.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

inline constexpr int32_t NotPlayedPitch = 255;
// Two carriage returns and the advice that end most cell messages.
inline constexpr std::string_view FixErrorsAdvice = "\r\rPlease fix errors before proceeding.";

// One parsed note cell (fretted or piano).
struct TStringOrKeyDat {
    int32_t Value = -1;          // fret or key; -1 for "x"; NotANumber when no whole number
    std::string Duration;        // per-note duration, as written
    int32_t Volume = NotANumber; // per-note velocity
    std::string Fingering;
    bool HasExtras = false; // the cell had all three "|"
};

// One parsed fretted line; arrays are indexed by string slot 0..5.
struct TChordDat {
    std::string ChordName; // at most 79 characters (80 for a "*" line); " " for a blank line
    std::array<int32_t, 6> Frets{-1, -1, -1, -1, -1, -1};
    std::array<int32_t, 6> Pitches{255, 255, 255, 255, 255, 255};
    std::array<std::string, 6> NoteDurations;
    std::array<int32_t, 6> Volumes{};
    std::array<std::string, 6> Fingerings;
    std::array<int32_t, 6> NoteLengths{};
    std::string Duration; // the line's duration, trimmed, at most 20 characters
    int32_t LineLength = 0;
    bool HasExtras = false;
};

// Parses a fretted line of Page into Dat, measuring in ticks (ModeTicks) or milliseconds at Tempo
// (ModeMs). The window passes the given text, or the editor line when that text is blank.
// Returns the error text: the page name, ": " and the message, or a bad cell's own message; empty
// for a valid, blank or "*" line. Every note line starts from a clean record, so a reused record
// never keeps the previous line's notes.
std::string ParseChordLine(std::string_view Text, const TTabStorage& Page, int32_t Mode, TChordDat& Dat,
    int32_t Tempo = DefaultTempo, int32_t Ppqn = DefaultPPQN);

// Whether the window marks a line that failed with ErrText (selects it, font black): only when
// asked, and never on a drums page.
bool ShouldMarkBadLine(const TTabStorage& Page, bool ShowErrors, std::string_view ErrText);

// Splits a cell into value and per-note values without validating them.
void SplitNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat);
// Validates one trimmed fret cell; returns its message (empty when valid).
std::string CheckTabNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat, int32_t Tempo = DefaultTempo);

// The plain writer: name, the frets ("x" for -1) and the duration, joined by ", ".
std::string FormatChordLine(const TChordDat& Dat, const TTabStorage& Page);

// The outcome of an editing operation on one line: the line to put back (the given one when
// nothing changed) and the parse error, which the window shows by marking the line.
struct TLineEdit {
    std::string Line;
    bool Changed = false;
    std::string ErrText;
};

// Sets the fret of one string slot (-1 = "x") in a valid note line; the note loses a duration of
// its own. A bad, blank, "*" or nameless line, or a slot the page does not have, changes nothing.
TLineEdit SetFretInLine(
    std::string_view Line, const TTabStorage& Page, int32_t Slot, int32_t Fret, int32_t Tempo = DefaultTempo);

// The line to insert at the caret: Text, " ,", " x," per cell and the duration token; empty on a
// drums page (or any page that is neither piano nor 3..6 strings).
std::string InsertTemplateLine(
    std::string_view Text, const TTabStorage& Page, std::string_view DurationToken);
// The page's kind, ",", " x," per cell and the token; Line unchanged on any other page.
std::string ResetLineToTemplate(
    std::string_view Line, const TTabStorage& Page, std::string_view DurationToken);

// A line either parser accepts (blank and "*" lines included): the fretted parse, else the piano
// parse, both in milliseconds and unmarked.
bool IsNoteLine(std::string_view Text, const TTabStorage& Page, int32_t Tempo = DefaultTempo);
int32_t CountCommas(std::string_view Text);
// Field N >= 1: the text after the N-th comma up to the next, trimmed; "x"/"X" gives "-1"; empty
// when the line has fewer than N commas. Only 999 characters after each comma are looked at.
std::string GetLineField(std::string_view Text, int32_t N);
// The text after the last comma, trimmed; empty without a comma.
std::string GetDurationField(std::string_view Text);
