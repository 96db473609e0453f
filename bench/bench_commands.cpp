// The long editor commands over 10,000 selected lines of a mandolin page: Transpose by one and
// by twelve half steps, Reverse, Randomize, a duration change and Keep Lowest, each through the
// long-command runner with a stop hook that runs every few milliseconds, as in the window.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "song/LineCommands.h"
#include "song/LongCommand.h"
#include "song/TabStorage.h"

namespace {

constexpr int SelectedLines = 10000;

// Ten lines that mix plain chords, per-note values, a directive and an empty line, so a command
// also meets lines that hold no notes. Over 10,000 lines each entry occurs 1,000 times.
const std::vector<std::string> Pattern = {
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
    "D, 0, 0, 0, 2, E",
    "Em, 2, 2, 0, 0, E",
    "*VOLUME 90",
    "G, 0|E|80|1, 2|S|100|2, 3, x, Q",
    "Am, 2, 2|E|70|, 0, 0, .Q",
    "C, x, 0, 2, 3, Q-E",
    "",
    "D7, 0, 0|/Q|90|3, 3, 2, /Q",
};

std::vector<std::string> Selection()
{
    std::vector<std::string> Lines;
    Lines.reserve(SelectedLines);
    for (int I = 0; I < SelectedLines; ++I)
        Lines.push_back(Pattern[I % Pattern.size()]);
    return Lines;
}

TTabStorage Page()
{
    TTabStorage Page = NewInstrumentPage("MANDOLIN");
    Page.Volume = 100;
    return Page;
}

// The hook keeps a reference to Pumps, so the caller's counter must outlive the returned frame. It
// counts its calls and answers false each time, so it never asks for a stop.
TLongCommandFrame Frame(int& Pumps)
{
    TLongCommandFrame F;
    F.StopHook = [&Pumps] {
        ++Pumps;
        return false;
    };
    return F;
}

// The selection is built once, before the timed loop, and each pass hands the same unchanged lines
// to the runner. A fresh frame is made per pass, but all of them add to one counter.
void RunPerLine(benchmark::State& State, const TLineRewrite& Rewrite)
{
    const std::vector<std::string> Lines = Selection();
    int Pumps = 0;
    for (auto _ : State) {
        TLongCommandResult Result = RunLineCommand(Lines, 0, Rewrite, Frame(Pumps));
        benchmark::DoNotOptimize(Result);
    }
    // kAvgIterations divides the total by the number of passes: 30 hook calls over 10 passes show
    // as 3.
    State.counters["pumps"] = benchmark::Counter(Pumps, benchmark::Counter::kAvgIterations);
}

void BM_TransposeUp1(benchmark::State& State)
{
    const TTabStorage P = Page();
    // Capturing the page by reference is sound because RunPerLine finishes all passes before P
    // goes out of scope.
    RunPerLine(State, [&](std::string_view Line) { return TransposeLine(Line, P, 1); });
}

void BM_TransposeUp12(benchmark::State& State)
{
    const TTabStorage P = Page();
    RunPerLine(State, [&](std::string_view Line) { return TransposeLine(Line, P, 12); });
}

void BM_DurationChange(benchmark::State& State)
{
    const TTabStorage P = Page();
    RunPerLine(State, [&](std::string_view Line) { return ApplyDurationToLine(Line, P, " .E"); });
}

void BM_KeepLowest(benchmark::State& State)
{
    const TTabStorage P = Page();
    RunPerLine(State, [&](std::string_view Line) { return KeepOneNoteLine(Line, P, true); });
}

// Reversing needs the whole selection at once, so this goes through the block runner instead of
// RunPerLine's line-by-line rewrite.
void BM_Reverse(benchmark::State& State)
{
    const std::vector<std::string> Lines = Selection();
    int Pumps = 0;
    for (auto _ : State) {
        TLongCommandResult Result = RunBlockCommand(Lines, 0, ReverseLines, Frame(Pumps));
        benchmark::DoNotOptimize(Result);
    }
}

void BM_Randomize(benchmark::State& State)
{
    const std::vector<std::string> Lines = Selection();
    int Pumps = 0;
    // Drawn once outside the loop, so all passes of a run shuffle with the same seed and do
    // comparable work.
    const uint64_t Seed = RandomSeed();
    for (auto _ : State) {
        // The lambda binds the seed, leaving a function of the lines alone, the same shape as
        // ReverseLines.
        TLongCommandResult Result = RunBlockCommand(
            Lines, 0, [Seed](std::span<const std::string> L) { return RandomizeLines(L, Seed); },
            Frame(Pumps));
        benchmark::DoNotOptimize(Result);
    }
}

} // namespace

BENCHMARK(BM_TransposeUp1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransposeUp12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurationChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepLowest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Randomize)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
