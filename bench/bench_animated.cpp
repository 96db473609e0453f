// Timing of the animated instrument in real time: a page of lines of mixed durations at tempo
// 120 played by the live player on the steady clock (sleeping towards each deadline, as the
// window does between its message pumps) to the capture device, idle and with every core busy.
//
// Figures, in milliseconds:
//  - line start lateness: the capture time of a line's note-on against the start plus the sum
//    of the durations before it;
//  - interval jitter: the time between two consecutive lines' note-ons less the first line's
//    duration (absolute values);
//  - drift: the median lateness of the last tenth of the lines against the first tenth's. The
//    waits run on absolute deadlines, so lateness does not add up from line to line.
//
// Usage: bench_animated [lines]   (default 200)

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSetup.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTimer.h"
#include "song/AnimatedPlayer.h"
#include "song/Durations.h"
#include "song/LiveWait.h"
#include "song/TabStorage.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t Tempo = 120;
// Sixteenth to half, dotted and triplet: 83 to 1000 ms at 120.
constexpr std::array<const char*, 8> Durations = {"S", "E", "/E", ".S", "Q", "S", ".E", "/Q"};

class TLines final : public TAnimatedHost {
public:
    std::vector<std::string> Lines;
    int32_t LineCount() const override { return static_cast<int32_t>(Lines.size()); }
    std::string Line(int32_t Index) const override { return Lines[static_cast<size_t>(Index)]; }
    int32_t CaretLine() const override { return 0; }
    void SelectEditorLine(int32_t) override { }
    bool LoopChecked() const override { return false; }
    void ShowTempo(int32_t) override { }
};

void Print(const char* What, const std::vector<double>& Values)
{
    std::printf("  %-24s median %6.3f  p99 %6.3f  max %6.3f ms\n", What, Percentile(Values, 0.5),
        Percentile(Values, 0.99), Percentile(Values, 1.0));
}

void Run(int32_t LineCount, bool Busy)
{
    auto Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope(Devices);
    TMidiOutputPort Port;
    Port.SetPortId(0);
    Port.SetActive(true);

    const TTabStorage Page = MandolinPage();
    TLines Host;
    std::vector<int32_t> Expected; // each line's duration in ms
    for (int32_t I = 0; I < LineCount; ++I) {
        const char* Duration = Durations[static_cast<size_t>(I) % Durations.size()];
        // Frets 0..11 on the lowest string: each line's note tells its line apart from its neighbours.
        Host.Lines.push_back("N, " + std::to_string(I % 12) + ", x, x, x, " + Duration);
        Expected.push_back(DurationValueMs(Duration, Tempo));
    }

    bool StopRequest = false;
    TClockWait Wait(
        SystemMidiClock(), StopRequest, [] {}, SleepTowards);
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TAnimatedPlayer Player(Port, Wait, Display, Host);

    TBusyCores Load(Busy);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Devices->Log->Clear();
    AwaitMillisecondEdge();
    const SteadyClock::time_point Called = SteadyClock::now();
    const TStolenTime StolenTime;
    Player.Play(Page, {0, Tempo, 0});
    const double Stolen = StolenTime.Percent();

    std::vector<SteadyClock::time_point> Starts;
    for (const TCapturedMessage& M : Devices->Log->All())
        if (M.Kind == TCaptureKind::Short && (M.Status() & 0xF0) == 0x90 && M.Data2() != 0)
            Starts.push_back(M.Time);
    if (Starts.size() != Expected.size()) {
        std::printf("  sent %zu lines, expected %zu\n", Starts.size(), Expected.size());
        return;
    }
    // The player anchors the song on the millisecond it starts in: the first line is due there.
    const SteadyClock::time_point Start = std::chrono::floor<std::chrono::milliseconds>(Starts.front());
    std::vector<double> Lateness, Jitter;
    int64_t Due = 0;
    for (size_t I = 0; I < Starts.size(); ++I) {
        Lateness.push_back(Ms(Starts[I] - Start) - double(Due));
        if (I > 0)
            Jitter.push_back(std::abs(Ms(Starts[I] - Starts[I - 1]) - Expected[I - 1]));
        Due += Expected[I];
    }
    std::printf("%d lines, %.1f s, %s, %.1f%% of the processors' time stolen by the host:\n", LineCount,
        double(Due) / 1000.0, Busy ? ("all " + std::to_string(Load.Count()) + " cores busy").c_str() : "idle",
        Stolen);
    Print("line start lateness", Lateness);
    Print("interval jitter", Jitter);
    std::printf("  first line %.3f ms after the start was asked for\n", Ms(Starts.front() - Called));
    const size_t Tenth = std::max<size_t>(1, Lateness.size() / 10);
    const std::vector<double> First(Lateness.begin(), Lateness.begin() + static_cast<std::ptrdiff_t>(Tenth));
    const std::vector<double> Last(Lateness.end() - static_cast<std::ptrdiff_t>(Tenth), Lateness.end());
    std::printf(
        "  drift: median lateness of the last %zu lines %+.3f ms against the first %zu; last line %.3f ms "
        "late\n",
        Tenth, Percentile(Last, 0.5) - Percentile(First, 0.5), Tenth, Lateness.back());
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t Lines = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    std::printf("Animated instrument at tempo %d, durations cycling over S E /E .S Q S .E /Q\n", Tempo);
    Run(Lines, false);
    Run(Lines, true);
    return 0;
}
