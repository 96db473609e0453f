/*
 * Runs a rewrite over a range of editor lines and hands back one replacement plus a tally, without
 * touching the editor itself. Both runners poll a timer before each line, which limits how often
 * the stop hook runs. They differ on a stop: the line runner keeps what it has rewritten, the
 * block runner returns an empty replacement. Parse errors gathered by the line runner can then be
 * turned into a single message.
 */
#include "song/LongCommand.h"

#include "song/TextUtil.h"

#include <algorithm>

// Frame is held by reference and must outlive the timer. The first hook call is due one full
// interval after construction.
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
        if (!Edit.ErrText.empty())
            Result.BadLines.push_back({First + static_cast<int32_t>(I), std::move(Edit.ErrText)});
        // Compared before the move below empties Edit.Line.
        if (Edit.Line != Lines[I])
            Result.Changed = true;
        Result.Replacement.Lines.push_back(std::move(Edit.Line));
        ++Result.Done;
    }
    if (!Result.Changed)
        Result.Replacement.Lines.clear();
    // Counts the lines kept, not the range: a stop after 3 of 10 lines replaces 3, and an
    // unchanged run replaces 0.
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
    // The four-iterator form also compares lengths, so a rewrite that returns extra lines counts
    // as a change.
    Result.Changed = !std::equal(New.begin(), New.end(), Lines.begin(), Lines.end());
    if (Result.Changed) {
        Result.Replacement.Removed = static_cast<int32_t>(Lines.size());
        Result.Replacement.Lines = std::move(New);
    }
    return Result;
}

std::string BadLinesMessage(const std::vector<TBadLine>& Bad)
{
    if (Bad.empty())
        return {};
    auto Told = [](const TBadLine& B) {
        const std::string Number = "Line " + std::to_string(int64_t(B.Line) + 1);
        return B.ErrText.empty() ? Number + "." : Number + ": " + B.ErrText;
    };
    if (Bad.size() == 1)
        return "Fix the error or delete the line.\r\r" + Told(Bad[0]);
    std::vector<int64_t> Numbers;
    Numbers.reserve(Bad.size());
    for (const TBadLine& B : Bad)
        Numbers.push_back(int64_t(B.Line) + 1);
    return "Fix the errors or delete the lines.\r\r" + std::to_string(Bad.size()) +
        " lines do not parse: lines " + NumberListText(Numbers) + ".\r\r" + Told(Bad[0]);
}
