// Building the song store from editor lines: songs of 10,000 and 100,000 lines with chords,
// per-note values and directives. A track holds at most 100,000 events, so the larger song is
// spread over pages of 10,000 lines each, as a song of several instruments would be.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSetup.h"
#include "midi/MidiData.h"
#include "song/LinePositions.h"
#include "song/SongGenerator.h"
#include "song/TabStorage.h"

namespace {

constexpr int LinesPerPage = 10000;

// The two vectors run in parallel: Lines[i] is the text of Pages[i], so both must grow together.
struct TSong {
    std::vector<TTabStorage> Pages;
    std::vector<TPageLines> Lines;
};

TSong MakeSong(int LineCount)
{
    TSong Song;
    for (int Done = 0; Done < LineCount; Done += LinesPerPage) {
        TTabStorage Page = MandolinPage();
        Page.Name = "Mandolin " + std::to_string(Song.Pages.size() + 1);
        Song.Pages.push_back(Page);
        Song.Lines.push_back(SongLines(DirectiveSong, std::min(LinesPerPage, LineCount - Done)));
    }
    return Song;
}

void BM_BuildSongMidi(benchmark::State& State)
{
    TSong Song = MakeSong(static_cast<int>(State.range(0)));
    TSongBuildSettings Settings;
    Settings.Metronome = true;
    Settings.CountIn = true;
    // Declared outside the loop, so every pass builds into the same store and the last result is
    // still there to count afterwards.
    TMidiData Store;
    for (auto _ : State) {
        const TBuildResult Result = BuildSongMidi(Store, Song.Pages, Song.Lines, 1, Settings);
        if (!Result.Ok()) {
            State.SkipWithError(Result.Message.c_str());
            // SkipWithError does not leave the loop by itself, so the break is needed to end the
            // run.
            break;
        }
        benchmark::DoNotOptimize(Store.GetTrackCount());
    }
    // Counted after the loop, so the walk over the tracks is not timed.
    int64_t Events = 0;
    for (int32_t T = 0; T < Store.GetTrackCount(); ++T)
        Events += Store.GetTrack(T)->Count();
    State.counters["events"] = static_cast<double>(Events);
    // An item here is an editor line, not a MIDI event, so the rate reads as lines per second.
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_BuildSongMidi)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The caret line's position is measured on every caret move.
void BM_GetLinePosition(benchmark::State& State)
{
    const std::vector<std::string> Lines = SongLines(DirectiveSong, static_cast<int>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(GetLinePosition(Lines, static_cast<int32_t>(Lines.size()), 120, "0404"));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_GetLinePosition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
