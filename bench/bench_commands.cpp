// The long editor commands over 10,000 selected lines of a mandolin page: Transpose by one and
// by twelve half steps, Reverse, Randomize, a duration change and Keep Lowest, each through the
// long-command runner with a stop hook that runs every few milliseconds, as in the window.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSetup.h"
#include "song/LineCommands.h"
#include "song/LongCommand.h"
#include "song/TabStorage.h"

namespace {

// SongLines repeats the ten EditSong rows of BenchLines, so each row, the blank line and the
// volume directive included, occurs 1,000 times in this many lines.
constexpr int SelectedLines = 10000;

// The hook keeps a reference to Pumps, so the caller's counter must outlive the returned frame. It
// returns false to let the command run on to its last line.
TLongCommandFrame Frame(int& Pumps)
{
    TLongCommandFrame F;
    F.StopHook = [&Pumps] {
        ++Pumps;
        return false;
    };
    return F;
}

// Lines is const and every iteration rewrites it afresh, so a transposition never builds on the
// previous one and each pass does the same work.
void RunPerLine(benchmark::State& State, const TLineRewrite& Rewrite)
{
    const std::vector<std::string> Lines = SongLines(EditSong, SelectedLines);
    int Pumps = 0;
    for (auto _ : State) {
        TLongCommandResult Result = RunLineCommand(Lines, 0, Rewrite, Frame(Pumps));
        benchmark::DoNotOptimize(Result);
    }
    // Pumps adds up over all iterations; kAvgIterations divides it by their number, so 60 calls in
    // 20 iterations show as 3.
    State.counters["pumps"] = benchmark::Counter(Pumps, benchmark::Counter::kAvgIterations);
}

void BM_TransposeUp1(benchmark::State& State)
{
    const TTabStorage P = MandolinPage();
    // The rewrite holds P by reference, which is sound because RunPerLine finishes before P goes
    // out of scope.
    RunPerLine(State, [&](std::string_view Line) { return TransposeLine(Line, P, 1); });
}

void BM_TransposeUp12(benchmark::State& State)
{
    const TTabStorage P = MandolinPage();
    RunPerLine(State, [&](std::string_view Line) { return TransposeLine(Line, P, 12); });
}

void BM_DurationChange(benchmark::State& State)
{
    const TTabStorage P = MandolinPage();
    RunPerLine(State, [&](std::string_view Line) { return ApplyDurationToLine(Line, P, " .E"); });
}

void BM_KeepLowest(benchmark::State& State)
{
    const TTabStorage P = MandolinPage();
    RunPerLine(State, [&](std::string_view Line) { return KeepOneNoteLine(Line, P, true); });
}

void BM_Reverse(benchmark::State& State)
{
    const std::vector<std::string> Lines = SongLines(EditSong, SelectedLines);
    int Pumps = 0;
    for (auto _ : State) {
        // Reversing needs the whole selection at once, so it goes through the block runner instead
        // of RunPerLine.
        TLongCommandResult Result = RunBlockCommand(Lines, 0, ReverseLines, Frame(Pumps));
        benchmark::DoNotOptimize(Result);
    }
}

void BM_Randomize(benchmark::State& State)
{
    const std::vector<std::string> Lines = SongLines(EditSong, SelectedLines);
    int Pumps = 0;
    // Drawn once outside the timed loop, so every iteration passes the same seed and the draw is
    // not measured.
    const uint64_t Seed = RandomSeed();
    for (auto _ : State) {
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
