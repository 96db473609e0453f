#pragma once
// Regrouping editor lines by bars: every bar of music starts after an empty line and a bar
// separator line ("*** Bar 3 ***"). Old separators and blank lines are dropped first, so
// regrouping a grouped text gives the same text.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/TabStorage.h"

// "*** Bar " + Bar + " ***".
std::string BarSeparatorLine(int32_t Bar);
// A line whose first eight characters, upper-cased, are "*** BAR ".
bool IsBarSeparator(std::string_view Line);

// Where a line starts in the meter the song plays: 1-based bar and beat.
struct TBarBeat {
    int64_t Bar = 1;
    int32_t Beat = 1;
};

// Walks lines in order and tells where each starts. A line takes time when it is neither blank
// nor a "*" line and its last comma field is a valid duration, as in the built song. The meter
// is the one the song plays with (a numerator outside 1..255 counts as 4, a denominator that is
// no power of two beats in quarters), so no time signature divides by zero.
class TBarBeatWalker {
public:
    TBarBeatWalker(int32_t Tempo, std::string_view TimeSignature);
    // The start of the next line; then the walk moves past it.
    TBarBeat Next(std::string_view Line);

private:
    int32_t FTempo;
    int64_t FBeatTicks;
    int64_t FNumerator;
    int64_t FTick = 0;
};

// The regrouped text of Lines, measured under the song's current Tempo and TimeSignature.
// ShouldStop is asked before each line of every pass; when it answers true the grouping ends
// and nothing is returned (the caller leaves the text as it was).
std::optional<std::vector<std::string>> GroupLinesByBars(std::span<const std::string> Lines,
    const TTabStorage& Page, int32_t Tempo, std::string_view TimeSignature,
    const std::function<bool()>& ShouldStop = {});

inline constexpr std::string_view GroupNeedsLinesMessage =
    "First, please click on the instrument neck and enter at least one line of music";

// The first line of Lines that a fretted page cannot parse, or -1; a piano page's lines are not
// fretted lines and are not checked.
int32_t FirstBadTabLine(std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo);
// "Error in line " and the line's number counted from 1, then the parser's text when given.
std::string BadTabLineMessage(int32_t Index, std::string_view ErrText = {});

// The text the tablature view is built from: Lines grouped by bars and closed by an empty line.
std::vector<std::string> TabViewLines(std::span<const std::string> Lines, const TTabStorage& Page,
    int32_t Tempo, std::string_view TimeSignature);
