// Timing of song playback in real time: a 20-second song of 16 notes a second played through
// the player on its timer thread to the capture device, idle and with every core busy.
//
// Figures, in milliseconds:
//  - timer wake-up after deadline: how late the timer thread woke, tick by tick;
//  - event after its tick's deadline: capture time minus the deadline of the tick that sent
//    it, what the timer thread and the send path add;
//  - event after its tempo-map time: capture time minus the event's exact time from the song
//    start. An event is sent once the position has passed its tick, so this adds one tick of
//    the song, rounded up to the whole millisecond the clock counts, then the wait for the next
//    timer tick (up to one period less a millisecond). At 192 PPQN and 500 ms a quarter that is
//    2.6 to 6.6 ms before any wake-up lateness; at 960 PPQN 0.5 to 4.5 ms.
//  - inter-onset error: how far the spacing of two consecutive events as sent differs from
//    their spacing in the song, over consecutive note-ons (what a listener hears as unevenness)
//    and over all consecutive events. The timer period is the grid every event is sent on, so
//    evenly spaced notes play up to one period apart from even; the offset above is mostly a
//    constant and goes unheard.
// Each setting runs at timer periods 4 and 1 ms.
// Drift: the median lateness over the last second against that over the first (the two hold
// the same pattern of phases), and the player's own clock against the steady clock at the end.
//
// Usage: bench_player [seconds]   (default 20)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchSetup.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t MsPerQuarter = 500;
constexpr int NotesPerSecond = 16;

struct TSongEvent {
    int32_t Tick;
    uint8_t Status;
    uint8_t Note;
};

// One track of notes NotesPerSecond a second, each sounding for half its spacing.
std::vector<TSongEvent> BuildSong(TMidiData& Song, int32_t PPQN, int Seconds)
{
    NewMidiSong(Song, PPQN, MsPerQuarter);
    const uint8_t FourFour[4] = {4, 2, 24, 8};
    Song.GetTrack(0)->InsertMetaEvent(0, MetaTimeSignature, std::span<const uint8_t>(FourFour));
    const int32_t Spacing = PPQN * 1000 / MsPerQuarter / NotesPerSecond;
    std::vector<TSongEvent> Events;
    TMidiTrackStream& Track = *Song.GetTrack(1);
    for (int i = 0; i < NotesPerSecond * Seconds; ++i) {
        const uint8_t Note = static_cast<uint8_t>(60 + i % 24);
        const int32_t On = i * Spacing;
        Track.InsertEvent(On, TMidiEventBytes{0x90, Note, 90});
        Track.InsertEvent(On + Spacing / 2, TMidiEventBytes{0x80, Note, 0});
        Events.push_back({On, 0x90, Note});
        Events.push_back({On + Spacing / 2, 0x80, Note});
    }
    return Events;
}

double Median(std::vector<double> Values)
{
    return Percentile(std::move(Values), 0.5);
}

// Forwards to a real timer and notes the moment of every wake-up, before the player's tick.
class TRecordingTimer final : public TMidiTimer {
public:
    explicit TRecordingTimer(size_t Capacity)
    {
        FWakes.reserve(Capacity);
        FDeadlines.reserve(Capacity);
    }

    bool Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority) override
    {
        return FTimer.Start(
            PeriodMs,
            [this, Callback = std::move(Callback)] {
                if (FWakes.size() < FWakes.capacity()) {
                    FWakes.push_back(SteadyClock::now());
                    FDeadlines.push_back(FTimer.CurrentDeadline());
                }
                Callback();
            },
            RealTimePriority);
    }
    void Stop() override { FTimer.Stop(); }
    bool Running() const override { return FTimer.Running(); }
    bool OnTimerThread() const override { return FTimer.OnTimerThread(); }

    bool RealTimeGranted() const { return FTimer.RealTimeGranted(); }
    // Read only after Stop.
    const std::vector<SteadyClock::time_point>& Wakes() const { return FWakes; }
    const std::vector<SteadyClock::time_point>& Deadlines() const { return FDeadlines; }

private:
    TPeriodicTimer FTimer;
    std::vector<SteadyClock::time_point> FWakes;
    std::vector<SteadyClock::time_point> FDeadlines;
};

void Print(const char* What, const std::vector<double>& Values)
{
    std::printf("  %-28s median %6.3f  p99 %6.3f  max %6.3f ms\n", What, Median(Values),
        Percentile(Values, 0.99), Percentile(Values, 1.0));
}

// |sent spacing - song spacing| of each pair of consecutive events, optionally note-ons only.
std::vector<double> InterOnsetErrors(const std::vector<TCapturedMessage>& Sent,
    const std::vector<TSongEvent>& Song, int32_t PPQN, bool NoteOnsOnly)
{
    std::vector<double> Errors;
    size_t Previous = Sent.size();
    for (size_t i = 0; i < Sent.size(); ++i) {
        if (NoteOnsOnly && Song[i].Status != 0x90)
            continue;
        if (Previous < Sent.size()) {
            const double SentSpacing = Ms(Sent[i].Time - Sent[Previous].Time);
            const double SongSpacing = double(Song[i].Tick - Song[Previous].Tick) * MsPerQuarter / PPQN;
            Errors.push_back(std::fabs(SentSpacing - SongSpacing));
        }
        Previous = i;
    }
    return Errors;
}

void Run(int32_t PPQN, int32_t Period, bool Busy, bool Boost, int Seconds)
{
    auto Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope(Devices);
    TMidiData Song;
    const std::vector<TSongEvent> Expected = BuildSong(Song, PPQN, Seconds);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    TRecordingTimer Timer(static_cast<size_t>(Seconds + 5) * 1000 / static_cast<size_t>(Period));
    TMidiPlayer Player(SystemMidiClock(), Timer);
    Player.SetTimerResolution(Period);
    Player.SetBoostPriority(Boost);
    Player.SetTrackOutputs(&Outputs);

    TBusyCores Load(Busy);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Devices->Log->Clear();
    AwaitMillisecondEdge();
    const SteadyClock::time_point Start = SteadyClock::now();
    const TStolenTime StolenTime;
    Player.SetPlay(true);
    while (Player.Play())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Player.Stop();
    const double Stolen = StolenTime.Percent();
    const int32_t PlayerTime = Player.Time();

    std::vector<TCapturedMessage> Notes;
    for (const TCapturedMessage& M : Devices->Log->All())
        if (M.Kind == TCaptureKind::Short && (M.Status() == 0x90 || M.Status() == 0x80))
            Notes.push_back(M);
    const std::vector<SteadyClock::time_point>& Wakes = Timer.Wakes();
    if (Notes.size() != Expected.size() || Wakes.empty()) {
        std::printf("  sent %zu note events, expected %zu\n", Notes.size(), Expected.size());
        return;
    }

    const std::vector<SteadyClock::time_point>& Deadlines = Timer.Deadlines();
    std::vector<double> WakeLateness;
    for (size_t k = 0; k < Wakes.size(); ++k)
        WakeLateness.push_back(Ms(Wakes[k] - Deadlines[k]));

    std::vector<double> AgainstMap, AgainstTick;
    for (size_t i = 0; i < Notes.size(); ++i) {
        if (Notes[i].Status() != Expected[i].Status || Notes[i].Data1() != Expected[i].Note) {
            std::printf("  event %zu sent out of order\n", i);
            return;
        }
        const double Due = double(Expected[i].Tick) * MsPerQuarter / PPQN;
        AgainstMap.push_back(Ms(Notes[i].Time - Start) - Due);
        // The tick that sent it: the last wake-up before the capture.
        const size_t k = static_cast<size_t>(
            std::upper_bound(Wakes.begin(), Wakes.end(), Notes[i].Time) - Wakes.begin() - 1);
        AgainstTick.push_back(Ms(Notes[i].Time - Deadlines[k]));
    }
    const size_t PerSecond = 2 * NotesPerSecond;
    const std::vector<double> FirstSecond(AgainstMap.begin(), AgainstMap.begin() + PerSecond);
    const std::vector<double> LastSecond(AgainstMap.end() - PerSecond, AgainstMap.end());

    std::string Setting = Busy ? "all " + std::to_string(Load.Count()) + " cores busy" : "idle";
    if (Boost)
        Setting += Timer.RealTimeGranted() ? ", real-time priority" : ", real-time refused";
    std::printf("period %d ms, %d PPQN (a tick is %.2f ms), %s: %zu events, %zu timer ticks, %.1f%% of the "
                "processors' time stolen by the host\n",
        Period, PPQN, double(MsPerQuarter) / PPQN, Setting.c_str(), Notes.size(), Wakes.size(), Stolen);
    Print("timer wake-up after deadline", WakeLateness);
    Print("event after its tick's deadline", AgainstTick);
    Print("event after its tempo-map time", AgainstMap);
    Print("inter-onset error, note-ons", InterOnsetErrors(Notes, Expected, PPQN, true));
    Print("inter-onset error, all events", InterOnsetErrors(Notes, Expected, PPQN, false));
    std::printf("  drift: last second %+.3f ms against the first; last event %.3f ms after its "
                "time, %.3f ms after its tick's deadline; player clock %+.3f ms against the steady "
                "clock\n",
        Median(LastSecond) - Median(FirstSecond), AgainstMap.back(), AgainstTick.back(),
        PlayerTime - Ms(Wakes.back() - Start));
}

} // namespace

int main(int argc, char** argv)
{
    const int Seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    std::printf("Song of %d s, %d notes a second, %d ms a quarter; the player's default timer "
                "period is %d ms\n",
        Seconds, NotesPerSecond, MsPerQuarter, DefaultTimerResolution);
    for (int32_t Period : {4, 1}) {
        Run(192, Period, false, false, Seconds);
        Run(192, Period, true, false, Seconds);
        Run(192, Period, true, true, Seconds);
    }
    Run(960, 1, false, false, Seconds);
    Run(960, 1, true, false, Seconds);
    return 0;
}
