// Building the song store from editor lines: songs of 10,000 and 100,000 lines with chords,
// per-note values and directives. A track holds at most 100,000 events, so the larger song is
// spread over pages of 10,000 lines each, as a song of several instruments would be.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "midi/MidiData.h"
#include "song/LinePositions.h"
#include "song/SongGenerator.h"
#include "song/TabStorage.h"

namespace {

constexpr int LinesPerPage = 10000;

// Twenty lines, so a full page of 10,000 holds the pattern 500 times. The closing *TRANSPOSE 0
// follows the earlier *TRANSPOSE 2 before the pattern starts over.
const std::vector<std::string> Pattern = {
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
    "D, 0, 0, 0, 2, E",
    "Em, 2, 2, 0, 0, E",
    "*VOLUME 90",
    "G, 0|E|80|1, 2|S|100|2, 3, x, Q",
    "Am, 2, 2|E|70|, 0, 0, .Q",
    "*TRANSPOSE 2",
    "C, x, 0, 2, 3, Q-E",
    "",
    "*DELAY 4",
    "G, 5, 5, 5, 5, H",
    "*TEMPO 132",
    "D7, 0, 0|/Q|90|3, 3, 2, /Q",
    "*BALANCE LEFT/CENTER",
    "*INSTRUMENT Mandolin",
    "G, 0, x, x, x, S",
    "*TRANSPOSE 0",
    "*** Bar 2 ***",
    "C, 0, 2, 3, 0, W",
};

// Each page starts at the first pattern entry, whatever page came before it.
std::vector<std::string> PageLines(int Count)
{
    std::vector<std::string> Lines;
    Lines.reserve(Count);
    for (int I = 0; I < Count; ++I)
        Lines.push_back(Pattern[I % Pattern.size()]);
    return Lines;
}

// The two vectors run in parallel: Lines[i] is the text of Pages[i], so both must grow together.
struct TSong {
    std::vector<TTabStorage> Pages;
    std::vector<TPageLines> Lines;
};

// Splits the line count into pages, the last one taking the remainder: 100,000 lines give ten full
// pages, while 25,000 would give 10,000, 10,000 and 5,000. A count of zero gives no pages.
TSong MakeSong(int LineCount)
{
    TSong Song;
    for (int Done = 0; Done < LineCount; Done += LinesPerPage) {
        TTabStorage Page = NewInstrumentPage("MANDOLIN");
        // The size is read before this page is added, hence the plus one: the first page is
        // "Mandolin 1".
        Page.Name = "Mandolin " + std::to_string(Song.Pages.size() + 1);
        Page.Volume = 100;
        Page.Balance = 64;
        Song.Pages.push_back(Page);
        Song.Lines.push_back(PageLines(std::min(LinesPerPage, LineCount - Done)));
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
    const std::vector<std::string> Lines = PageLines(static_cast<int>(State.range(0)));
    // The index passed is the line count, one past the last line's index.
    for (auto _ : State)
        benchmark::DoNotOptimize(GetLinePosition(Lines, static_cast<int32_t>(Lines.size()), 120, "0404"));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_GetLinePosition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
