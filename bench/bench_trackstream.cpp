// Track storage at its capacity: writing and reading an "MTrk" chunk, and inserting events the
// way the song generator does. Each runs at two sizes ten times apart; the time should grow
// about tenfold, never with the square of the events.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "midi/MidiTrackStream.h"

namespace {

constexpr int32_t ChordNotes = 4;
constexpr int32_t ChordStep = 192;

// Chords of note-ons, each note followed at once by its later note-off, as a line of tab is
// rendered: every note-on after the first lands before the note-offs already inserted.
// NoteLength > ChordStep lets notes ring into the next chords.
void InsertChords(TMidiTrackStream& Track, int32_t Events, int32_t NoteLength)
{
    int32_t time = 0;
    int32_t inserted = 0;
    while (inserted + 2 <= Events) {
        for (int32_t n = 0; n < ChordNotes && inserted + 2 <= Events; ++n) {
            const uint8_t key = static_cast<uint8_t>(55 + 4 * n);
            Track.InsertEvent(time, TMidiEventBytes{0x90, key, 100});
            Track.InsertEvent(time + NoteLength, TMidiEventBytes{0x80, key, 0});
            inserted += 2;
        }
        time += ChordStep;
    }
}

std::unique_ptr<TMidiTrackStream> FilledTrack(int32_t Events)
{
    auto track = std::make_unique<TMidiTrackStream>();
    track->Init();
    InsertChords(*track, Events, 180);
    return track;
}

void BM_GeneratorInsert(benchmark::State& State)
{
    const int32_t events = static_cast<int32_t>(State.range(0));
    const int32_t length = static_cast<int32_t>(State.range(1));
    for (auto _ : State) {
        State.PauseTiming();
        auto track = std::make_unique<TMidiTrackStream>();
        track->Init();
        State.ResumeTiming();
        InsertChords(*track, events, length);
        benchmark::DoNotOptimize(track->GetEvent(0)); // the first read links the notes
        State.PauseTiming();
        track.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * events);
}

void BM_WriteTrack(benchmark::State& State)
{
    const auto track = FilledTrack(static_cast<int32_t>(State.range(0)));
    std::vector<uint8_t> out;
    for (auto _ : State) {
        out.clear();
        track->SaveToStream(out);
        benchmark::DoNotOptimize(out.data());
    }
    State.SetItemsProcessed(State.iterations() * track->Count());
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(out.size()));
}

void BM_ReadTrack(benchmark::State& State)
{
    const std::vector<uint8_t> chunk = FilledTrack(static_cast<int32_t>(State.range(0)))->SaveToBytes();
    TMidiTrackStream track;
    for (auto _ : State) {
        size_t position = 0;
        track.LoadFromStream(chunk, position);
        benchmark::DoNotOptimize(track.Count());
    }
    State.SetItemsProcessed(State.iterations() * track.Count());
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(chunk.size()));
}

// 99,980 inserted events plus the name and End-of-Track of a new track fill it to 99,982 of
// its 100,000 records.
BENCHMARK(BM_GeneratorInsert)
    ->Args({9998, 180})
    ->Args({99980, 180})
    ->Args({9998, 800})
    ->Args({99980, 800})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTrack)->Arg(9998)->Arg(99980)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTrack)->Arg(9998)->Arg(99980)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
