#pragma once
// The frame of the editor commands that run over many lines: the work goes line by line, and
// every few milliseconds (never after every line) a hook lets the window process its events and
// answers whether the user stopped the command. A stopped command keeps the lines it rewrote.
// The answer is one replacement of the range, so the window writes its editor once and the
// whole command is one step of the editor's undo.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/TabLine.h"

// Whether to stop: called every PumpInterval of work; the window processes its events in it,
// then asks its stop question when Esc was pressed.
using TStopHook = std::function<bool()>;
// Milliseconds of a steady clock; tests put a counting clock in.
using TMillisecondClock = std::function<int64_t()>;

inline constexpr int64_t DefaultPumpIntervalMs = 5;

struct TLongCommandFrame {
    TStopHook StopHook;      // empty: the command never stops
    TMillisecondClock Clock; // empty: the steady clock
    int64_t PumpIntervalMs = DefaultPumpIntervalMs;
};

// The lines that take the place of lines First .. First + Removed - 1 of the editor.
struct TLineReplacement {
    int32_t First = 0;
    int32_t Removed = 0;
    std::vector<std::string> Lines;
};

struct TBadLine {
    int32_t Line = 0; // editor line number
    std::string ErrText;
};

// One message for the lines a command could not parse: "Fix the error or delete the line."
// with the line's number and the parser's text, or for several lines their count and the first
// few by number (counted from 1) with the first one's text. Empty when there are none.
std::string BadLinesMessage(const std::vector<TBadLine>& Bad);

struct TLongCommandResult {
    TLineReplacement Replacement; // empty Lines and Removed 0 when nothing is to be written
    int32_t Done = 0;             // lines worked through
    bool Stopped = false;
    bool Changed = false;           // some line differs from before
    std::vector<TBadLine> BadLines; // lines whose parse failed, in order
};

// Checks the clock on every call and runs the hook once PumpIntervalMs have passed since the
// last time it ran (or the start).
class TPumpTimer {
public:
    explicit TPumpTimer(const TLongCommandFrame& Frame);
    // True when the hook asked to stop.
    bool Poll();

private:
    int64_t Now() const;
    const TLongCommandFrame& FFrame;
    int64_t FLast = 0;
};

// Applies Rewrite to each line of Lines (editor lines First ..), polling the frame before each
// line. On a stop the replacement holds the lines rewritten so far (and Done says how many),
// the rest of the range keeping its text.
using TLineRewrite = std::function<TLineEdit(std::string_view Line)>;
TLongCommandResult RunLineCommand(std::span<const std::string> Lines, int32_t First,
    const TLineRewrite& Rewrite, const TLongCommandFrame& Frame);

// A reordering of the whole range (reverse, randomize): it is written whole or, when stopped
// while the lines are read, not at all, so no line is ever lost or doubled.
using TBlockRewrite = std::function<std::vector<std::string>(std::span<const std::string>)>;
TLongCommandResult RunBlockCommand(std::span<const std::string> Lines, int32_t First,
    const TBlockRewrite& Rewrite, const TLongCommandFrame& Frame);
