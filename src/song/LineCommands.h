#pragma once
// The editor commands that rewrite note lines: durations and rests, transposing, keeping one
// note of a chord, clearing notes, reordering lines, duplicating and directive lines. Each
// rewrite is a plain function of one line (or of a block of lines) and the page record; the
// window applies it over its range with RunLineCommand (song/LongCommand.h) and writes the
// answer back in one edit.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/Durations.h"
#include "song/TabLine.h"
#include "song/TabStorage.h"

inline constexpr int32_t DefaultFretCount = 24;

// The letters of the seven duration buttons, whole to sixty-fourth.
inline constexpr std::string_view DurationButtonLetters = "WHQESTF";

// The token the duration controls stand for: a blank, "." (dotted, which wins over triplet) or
// "/" (triplet), and the letter of button Index 0..6; the blank alone for any other index.
std::string DurationControlsToken(int32_t Index, bool Dotted, bool Triplet);

// The text of a line before its last comma (the whole line without one); at most its last
// 9999 characters.
std::string StripLastField(std::string_view Line);

// Whether a duration command rewrites Line: a note line this page's own parser accepts (the
// piano parse on a piano page, the fretted parse elsewhere), neither blank nor a "*" line.
bool QualifiesForDuration(std::string_view Line, const TTabStorage& Page, int32_t Tempo = DefaultTempo);

// The line with its duration field replaced by Token (' Q', ' .E'); a tie is replaced whole.
// Any line that does not qualify comes back unchanged, without an error.
TLineEdit ApplyDurationToLine(
    std::string_view Line, const TTabStorage& Page, std::string_view Token, int32_t Tempo = DefaultTempo);

// The rest line of the page with the duration token appended; empty on a drums page.
std::string RestLineText(const TTabStorage& Page, std::string_view Token);

// Moves every note of a valid note line Steps half steps (negative: down). A fret beyond
// FretCount or below 0, and a key off the keyboard, becomes "x". Only the played cells are
// rewritten, keeping their per-note durations, volumes and fingerings; the name, the unplayed
// cells, the duration and the blanks stay as typed. Blank, "*" and bad lines come back
// unchanged (the parse error in ErrText).
TLineEdit TransposeLine(std::string_view Line, const TTabStorage& Page, int32_t Steps,
    int32_t Tempo = DefaultTempo, int32_t FretCount = DefaultFretCount);

// The sounding MIDI note of a played string slot of a parsed line, with the page's tuning and
// the short fifth string; -1 for a string that is not played.
int32_t SoundingPitch(const TChordDat& Dat, const TTabStorage& Page, int32_t Slot);

// One note of a chord line: the lowest (Lowest) or highest sounding one, every other cell "x",
// per-note values dropped. Blank and "*" lines stay; a line that is no note line, or is one of
// the other kind (a piano line on a fretted page), becomes empty (reported in ErrText). A page
// without a line form of its own (not piano, not 4..6 strings) keeps its lines.
TLineEdit KeepOneNoteLine(
    std::string_view Line, const TTabStorage& Page, bool Lowest, int32_t Tempo = DefaultTempo);

// Every note of a note line made silent, name and duration kept; a piano line gets the name
// "Piano". A line that does not parse stays and reports ErrText; blank and "*" lines stay.
TLineEdit ClearNotesLine(std::string_view Line, const TTabStorage& Page, int32_t Tempo = DefaultTempo);

// The lines in reverse order.
std::vector<std::string> ReverseLines(std::span<const std::string> Lines);

// The lines in an order drawn from Seed; every order of the lines is equally likely over seeds,
// and the same seed gives the same order on every build.
std::vector<std::string> RandomizeLines(std::span<const std::string> Lines, uint64_t Seed);

// A seed from the system's random source, drawn once per command.
uint64_t RandomSeed();

// The block First..Last twice over (the copies go in front); the caller selects the second.
std::vector<std::string> DuplicateBlock(std::span<const std::string> Block);

// The directive lines of the Commands menu.
enum class TDirectiveItem { Volume, Balance, Instrument, Channel, Delay, Transpose, Tempo };
std::string DirectiveLineText(TDirectiveItem Item, const TTabStorage& Page, int32_t Tempo);

// Where a line inserted at the caret goes: TargetLine blank takes the text, otherwise the text
// goes into a new line after it; an empty line always follows and the caret goes to it.
struct TInsertAtCaret {
    int32_t First = 0;               // the first line replaced
    int32_t Removed = 0;             // lines replaced (0 past the last line)
    std::vector<std::string> Insert; // what takes their place
    int32_t CaretLine = 0;           // the line the caret goes to afterwards
};
TInsertAtCaret InsertLineAtCaret(
    std::span<const std::string> Lines, int32_t TargetLine, std::string_view Text);
