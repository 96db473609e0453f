// What the benchmarks set up alike: songs of N editor lines, a new mandolin page, a MIDI song at
// one tempo, every core kept busy and the time the host stole meanwhile, and for the benchmarks
// that draw or edit, the offscreen application they run in.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "midi/MidiData.h"
#include "midi/MidiTimer.h"
#include "song/TabStorage.h"

// The kinds of song a benchmark repeats to its length. Each is the rows of BenchLines marked
// with it, in order.
enum TBenchSong : unsigned {
    EditSong = 1,      // what the editing commands rewrite: chords, per-note values, a directive, a blank
    DirectiveSong = 2, // the edit song with every directive the song generator reads between its chords
    BarSong = 4,       // durations from sixteenth to whole and a high fret, as the tablature draws them
};

struct TBenchLine {
    const char* Text;
    unsigned Songs;
};

inline constexpr TBenchLine BenchLines[] = {
    {"G, 0, 2, 3, x, Q", EditSong | DirectiveSong | BarSong},
    {"C, x, 0, 2, 3, Q", EditSong | DirectiveSong | BarSong},
    {"D, 0, 0, 0, 2, E", EditSong | DirectiveSong | BarSong},
    {"Em, 2, 2, 0, 0, E", EditSong | DirectiveSong | BarSong},
    {"*VOLUME 90", EditSong | DirectiveSong | BarSong},
    {"G, 0|E|80|1, 2|S|100|2, 3, x, Q", EditSong | DirectiveSong | BarSong},
    {"Am, 2, 2|E|70|, 0, 0, .Q", EditSong | DirectiveSong},
    {"Am, 12, 2, 0, 0, .Q", BarSong},
    {"*TRANSPOSE 2", DirectiveSong},
    {"C, x, 0, 2, 3, Q-E", EditSong | DirectiveSong | BarSong},
    {"", EditSong | DirectiveSong},
    {"*DELAY 4", DirectiveSong},
    {"G, 5, 5, 5, 5, H", DirectiveSong | BarSong},
    {"*TEMPO 132", DirectiveSong | BarSong},
    {"D7, 0, 0|/Q|90|3, 3, 2, /Q", EditSong | DirectiveSong},
    {"D7, 0, 0, 3, 2, /Q", BarSong},
    {"*BALANCE LEFT/CENTER", DirectiveSong},
    {"*INSTRUMENT Mandolin", DirectiveSong},
    {"G, 0, x, x, x, S", DirectiveSong | BarSong},
    {"*TRANSPOSE 0", DirectiveSong},
    {"*** Bar 2 ***", DirectiveSong},
    {"C, 0, 2, 3, 0, W", DirectiveSong | BarSong},
};

// Count editor lines: the song's rows over and over.
inline std::vector<std::string> SongLines(TBenchSong Song, int Count)
{
    std::vector<std::string> Pattern;
    for (const TBenchLine& Line : BenchLines)
        if (Line.Songs & Song)
            Pattern.emplace_back(Line.Text);
    std::vector<std::string> Lines;
    Lines.reserve(static_cast<size_t>(std::max(0, Count)));
    for (int I = 0; I < Count; ++I)
        Lines.push_back(Pattern[static_cast<size_t>(I) % Pattern.size()]);
    return Lines;
}

// A mandolin page with the volume and balance a new song gives it.
inline TTabStorage MandolinPage()
{
    TTabStorage Page = NewInstrumentPage("MANDOLIN");
    Page.Volume = 100;
    Page.Balance = 64;
    return Page;
}

// An empty song with its tempo on the conductor track and one track to fill.
inline void NewMidiSong(TMidiData& Song, int32_t PPQN, int32_t MsPerQuarter)
{
    Song.New();
    Song.SetPPQN(PPQN);
    Song.AddTrack(1);
    const uint32_t Micros = static_cast<uint32_t>(MsPerQuarter) * 1000;
    const uint8_t Tempo[3] = {
        static_cast<uint8_t>(Micros >> 16), static_cast<uint8_t>(Micros >> 8), static_cast<uint8_t>(Micros)};
    Song.GetTrack(0)->InsertMetaEvent(0, MetaTempo, std::span<const uint8_t>(Tempo));
}

// Keeps every core spinning while it lives, when On.
class TBusyCores {
public:
    explicit TBusyCores(bool On)
    {
        if (!On)
            return;
        const unsigned Count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < Count; ++i)
            FThreads.emplace_back([this] {
                volatile uint64_t Sink = 0;
                while (!FStop.load(std::memory_order_relaxed))
                    Sink = Sink * 6364136223846793005ull + 1442695040888963407ull;
            });
    }
    ~TBusyCores()
    {
        FStop = true;
        for (auto& T : FThreads)
            T.join();
    }
    size_t Count() const { return FThreads.size(); }

private:
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};

// The percentage of the processors' time the hypervisor stole from its start to Percent(). On a
// virtual machine whose host is busy, a stolen processor stalls every thread, whatever its
// priority. Read from the whole machine's jiffies in /proc/stat.
class TStolenTime {
public:
    double Percent() const
    {
        const auto Now = Jiffies();
        return Now.All > FStart.All
            ? 100.0 * double(Now.Stolen - FStart.Stolen) / double(Now.All - FStart.All)
            : 0.0;
    }

private:
    struct TJiffies {
        uint64_t All, Stolen;
    };
    static TJiffies Jiffies()
    {
        uint64_t Fields[10] = {};
        if (FILE* Stat = std::fopen("/proc/stat", "r")) {
            if (std::fscanf(Stat, "cpu %lu %lu %lu %lu %lu %lu %lu %lu %lu %lu", &Fields[0], &Fields[1],
                    &Fields[2], &Fields[3], &Fields[4], &Fields[5], &Fields[6], &Fields[7], &Fields[8],
                    &Fields[9]) < 8)
                Fields[7] = 0;
            std::fclose(Stat);
        }
        uint64_t All = 0;
        for (int i = 0; i < 8; ++i)
            All += Fields[i];
        return {All, Fields[7]};
    }
    TJiffies FStart = Jiffies();
};

// Returns just after the millisecond clock moves on, so a timed start is not blurred by where in
// its millisecond it fell.
inline void AwaitMillisecondEdge()
{
    const int64_t Edge = SystemMidiClock().NowMs();
    while (SystemMidiClock().NowMs() == Edge) { }
}

inline double Percentile(std::vector<double> Values, double P)
{
    std::sort(Values.begin(), Values.end());
    const size_t Index = static_cast<size_t>(std::ceil(P * static_cast<double>(Values.size()))) - 1;
    return Values[std::min(Index, Values.size() - 1)];
}

inline double Ms(std::chrono::steady_clock::duration D)
{
    return std::chrono::duration<double, std::milli>(D).count();
}

// The main of the benchmarks that link Qt's widgets (Qt defines QT_WIDGETS_LIB for them): the
// offscreen platform unless another is asked for, the application made before any widget, and
// Qt not shown the benchmark's own options.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunQtBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    QApplication App(QtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#endif
