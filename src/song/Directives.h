#pragma once
// Directive lines: "*", optional blanks, a keyword in any case, a blank (or the line's end) and
// the value ('*Volume 90', '*  TEMPO 140', '*Instrument Acoustic Grand'). They change the sound
// from their line on and never sound themselves. Every value parser yields a value: a malformed
// value gives the keyword's default, never an error.

#include <array>
#include <string_view>

#include "song/TabStorage.h"

inline constexpr std::array<std::string_view, 7> DirectiveKeywords = {
    "VOLUME", "BALANCE", "INSTRUMENT", "CHANNEL", "DELAY", "TRANSPOSE", "TEMPO"};

// What an INSTRUMENT word that names no program gives. It is no program number: callers must
// never send or write it as one.
inline constexpr int InstrumentNoMatch = 2147483647;

// Whether Line is a directive with Keyword (any case). The keyword must follow the "*" with
// nothing but blanks between, and be followed by a blank or the line's end: '*VOLUME90' and
// '*VOLUMES 3' are no VOLUME directives, nor is '*X VOLUME 5'.
bool MatchDirectiveKeyword(std::string_view Line, std::string_view Keyword);

// The value text of a directive line: trimmed, from after the keyword and its following blank
// to the line's end, in the line's own case; empty when the keyword is not in the line.
std::string_view DirectiveValueText(std::string_view Line, std::string_view Keyword);

// Each parser reads the value of a line that MatchDirectiveKeyword accepted for its keyword.
int ParseVolumeDirective(std::string_view Line, const TTabStorage& Page);  // velocity 1..127
int ParseChannelDirective(std::string_view Line, const TTabStorage& Page); // channel 0..15
int ParseTempoDirective(std::string_view Line, int SongTempo);             // 1..500
int ParseTransposeDirective(std::string_view Line);                        // -24..24
int ParseDelayDirective(std::string_view Line, int TicksPerQuarter = 192); // ticks
int ParseBalanceDirective(std::string_view Line);                          // pan 0..127
// A General MIDI program 0..127, or InstrumentNoMatch.
int ParseInstrumentDirective(std::string_view Line);

// The program an instrument word names (compared upper-cased and trimmed), or InstrumentNoMatch.
int InstrumentWordToProgram(std::string_view Word);
