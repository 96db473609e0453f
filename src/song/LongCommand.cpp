/*
 * Runs a rewrite over a range of lines while polling a stop hook, and gathers the outcome in one
 * replacement. Both runners ask a TPumpTimer before each line; on a stop the line runner keeps its
 * finished lines, while the block runner returns without calling its rewrite. An unchanged range
 * yields an empty replacement.
 */
#include "song/LongCommand.h"

#include <algorithm>

// The frame is held by reference, so it must outlive the timer.
TPumpTimer::TPumpTimer(const TLongCommandFrame& Frame) : FFrame(Frame)
{
    FLast = Now();
}

int64_t TPumpTimer::Now() const
{
    if (FFrame.Clock)
        return FFrame.Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TPumpTimer::Poll()
{
    if (!FFrame.StopHook)
        return false;
    const int64_t T = Now();
    if (T - FLast < FFrame.PumpIntervalMs)
        return false;
    // Set before the hook runs, so time spent inside the hook counts towards the next interval.
    FLast = T;
    return FFrame.StopHook();
}

TLongCommandResult RunLineCommand(std::span<const std::string> Lines, int32_t First,
    const TLineRewrite& Rewrite, const TLongCommandFrame& Frame)
{
    TLongCommandResult Result;
    Result.Replacement.First = First;
    Result.Replacement.Lines.reserve(Lines.size());
    TPumpTimer Pump(Frame);
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        if (Pump.Poll()) {
            Result.Stopped = true;
            break;
        }
        TLineEdit Edit = Rewrite(Lines[I]);
        // A line with an error still goes into the replacement, which keeps the new lines one to
        // one with the old.
        if (!Edit.ErrText.empty())
            Result.BadLines.push_back({First + static_cast<int32_t>(I), std::move(Edit.ErrText)});
        if (Edit.Line != Lines[I])
            Result.Changed = true;
        Result.Replacement.Lines.push_back(std::move(Edit.Line));
        ++Result.Done;
    }
    if (!Result.Changed)
        Result.Replacement.Lines.clear();
    // A stop after 3 of 10 lines replaces 3 when one of them changed, otherwise 0.
    Result.Replacement.Removed = static_cast<int32_t>(Result.Replacement.Lines.size());
    return Result;
}

TLongCommandResult RunBlockCommand(std::span<const std::string> Lines, int32_t First,
    const TBlockRewrite& Rewrite, const TLongCommandFrame& Frame)
{
    TLongCommandResult Result;
    Result.Replacement.First = First;
    // Reading the range is the part a user may stop; the rewrite itself is one short step.
    TPumpTimer Pump(Frame);
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        if (Pump.Poll()) {
            Result.Stopped = true;
            return Result;
        }
    }
    std::vector<std::string> New = Rewrite(Lines);
    Result.Done = static_cast<int32_t>(Lines.size());
    // The four-iterator form also compares lengths, so a result with more or fewer lines counts as
    // changed.
    Result.Changed = !std::equal(New.begin(), New.end(), Lines.begin(), Lines.end());
    if (Result.Changed) {
        Result.Replacement.Removed = static_cast<int32_t>(Lines.size());
        Result.Replacement.Lines = std::move(New);
    }
    return Result;
}
