// What loading a sound mid-song costs the timing, and what loading the song's sounds ahead
// saves: a 12-second song of 16 notes a second that changes to five programs not used before,
// played on the built-in synth (rendering nowhere, so only the loading and the sending count)
// by the player on its timer thread. Each run opens a fresh synth, so no samples are left over.
//
// Figures, in milliseconds: for every event, the moment its send returned minus its tempo-map
// time from the song start; the largest of those, and the largest among the notes right after
// each program change. "Preloaded" loads SongPrograms of the song on the outputs before playing.
//
// Each run is made with the sound font in the page cache ("warm", as on a second play) and with
// it dropped from the cache first ("cold", as on the first play after a start).
//
// Usage: bench_preload [runs, default 3]   (VORLANE_AUDIO_DRIVER is set to "none")

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "BenchSetup.h"
#include "midi/FluidSynthDevice.h"
#include "midi/MidiData.h"
#include "midi/MidiDevice.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t PPQN = 192;
constexpr int32_t MsPerQuarter = 500;
constexpr int NotesPerSecond = 16;
constexpr int Seconds = 12;
constexpr uint8_t NewPrograms[5] = {40, 56, 73, 19, 105};

struct TSent {
    SteadyClock::time_point Time;
    uint32_t Message;
};

// Records when each message's send returned, which includes any loading the synth did for it.
class TTimedDevice final : public TMidiDevice {
public:
    TTimedDevice(std::unique_ptr<TMidiDevice> Inner, std::vector<TSent>& Sent, std::mutex& Lock)
        : FInner(std::move(Inner)), FSent(Sent), FLock(Lock)
    {
    }
    void SendShort(uint32_t Message) override
    {
        FInner->SendShort(Message);
        const auto Now = SteadyClock::now();
        std::lock_guard Guard(FLock);
        FSent.push_back({Now, Message});
    }
    void Reset() override { FInner->Reset(); }
    void Close() override { FInner->Close(); }
    void PreloadPrograms(std::span<const TMidiProgram> Programs) override
    {
        FInner->PreloadPrograms(Programs);
    }

private:
    std::unique_ptr<TMidiDevice> FInner;
    std::vector<TSent>& FSent;
    std::mutex& FLock;
};

class TTimedFactory final : public TMidiDeviceFactory {
public:
    TTimedFactory() : FSystem(MakeSystemMidiDevices({})) { }
    std::vector<std::string> OutputNames() override { return FSystem->OutputNames(); }
    std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback Callback) override
    {
        auto Inner = FSystem->Open(DeviceId, std::move(Callback));
        if (!Inner)
            return nullptr;
        return std::make_unique<TTimedDevice>(std::move(Inner), Sent, Lock);
    }
    std::vector<TSent> Sent;
    std::mutex Lock;

private:
    std::shared_ptr<TMidiDeviceFactory> FSystem;
};

// Ticks of the program changes, so the notes after them can be told apart.
std::vector<int32_t> BuildSong(TMidiData& Song)
{
    NewMidiSong(Song, PPQN, MsPerQuarter);
    TMidiTrackStream& Track = *Song.GetTrack(1);
    Track.InsertEvent(0, TMidiEventBytes{0xC0, 0, 0});
    const int32_t Spacing = PPQN * 1000 / MsPerQuarter / NotesPerSecond;
    const int32_t PerChange = NotesPerSecond * 2;
    std::vector<int32_t> Changes;
    for (int i = 0; i < NotesPerSecond * Seconds; ++i) {
        const int32_t On = i * Spacing;
        const int Change = i / PerChange - 1;
        if (i % PerChange == 0 && Change >= 0 && Change < 5) {
            Track.InsertEvent(On, TMidiEventBytes{0xC0, NewPrograms[Change], 0});
            Changes.push_back(On);
        }
        const uint8_t Note = static_cast<uint8_t>(60 + i % 12);
        Track.InsertEvent(On, TMidiEventBytes{0x90, Note, 90});
        Track.InsertEvent(On + Spacing / 2, TMidiEventBytes{0x80, Note, 0});
    }
    return Changes;
}

// Asks the kernel to forget the cached pages of the sound font, so its samples come from disk.
void DropFromCache(const std::string& File)
{
    const int Fd = open(File.c_str(), O_RDONLY);
    if (Fd >= 0) {
        posix_fadvise(Fd, 0, 0, POSIX_FADV_DONTNEED);
        close(Fd);
    }
}

void Run(bool Preload, bool Cold)
{
    if (Cold)
        DropFromCache(FindGeneralMidiSoundFont({}));
    auto Devices = std::make_shared<TTimedFactory>();
    TScopedMidiDeviceFactory Scope(Devices);
    TMidiData Song;
    const std::vector<int32_t> Changes = BuildSong(Song);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetDefaultOutputPort(MidiMapperId);
    Outputs.SetActive(true);
    double PreloadMs = 0;
    if (Preload) {
        const auto Before = SteadyClock::now();
        Outputs.PreloadPrograms(SongPrograms(Song));
        PreloadMs = Ms(SteadyClock::now() - Before);
    }
    TPeriodicTimer Timer;
    TMidiPlayer Player(SystemMidiClock(), Timer);
    Player.SetTrackOutputs(&Outputs);
    {
        std::lock_guard Guard(Devices->Lock);
        Devices->Sent.clear();
    }
    const SteadyClock::time_point Start = SteadyClock::now();
    Player.SetPlay(true);
    while (Player.Play())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Player.Stop();

    // The song's events in order, as the player sends them: one track, so the log matches.
    std::vector<int32_t> Ticks;
    const TMidiTrackStream& Track = *Song.GetTrack(1);
    for (int32_t i = 0; i < Track.Count(); ++i) {
        const TMidiEvent& E = *Track.GetEvent(i);
        if (E.Status < 0xF0 && (E.Status & 0xF0) != 0xC0)
            Ticks.push_back(E.Time);
    }
    std::vector<TSent> Notes;
    for (const TSent& S : Devices->Sent)
        if ((S.Message & 0xF0) == 0x90 || (S.Message & 0xF0) == 0x80)
            Notes.push_back(S);
    if (Notes.size() < Ticks.size()) {
        std::printf("  sent %zu note events, expected %zu\n", Notes.size(), Ticks.size());
        return;
    }
    double Largest = 0, AfterChange = 0, Typical = 0;
    std::vector<double> All;
    for (size_t i = 0; i < Ticks.size(); ++i) {
        const double Gap = Ms(Notes[i].Time - Start) - double(Ticks[i]) * MsPerQuarter / PPQN;
        All.push_back(Gap);
        Largest = std::max(Largest, Gap);
        if (std::find(Changes.begin(), Changes.end(), Ticks[i]) != Changes.end())
            AfterChange = std::max(AfterChange, Gap);
    }
    std::sort(All.begin(), All.end());
    Typical = All[All.size() / 2];
    std::printf("  %s %-11s largest due-to-sent gap %7.2f ms, at a program change %7.2f ms, median %5.2f ms",
        Cold ? "cold" : "warm", Preload ? "preloaded:" : "on demand:", Largest, AfterChange, Typical);
    if (Preload)
        std::printf(", preload took %.0f ms before the play", PreloadMs);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    setenv("VORLANE_AUDIO_DRIVER", "none", 1);
    const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("Song of %d s, %d notes a second, changing to 5 new programs; timer period %d ms\n", Seconds,
        NotesPerSecond, DefaultTimerResolution);
    for (bool Cold : {false, true})
        for (int i = 0; i < Runs; ++i) {
            Run(false, Cold);
            Run(true, Cold);
        }
    return 0;
}
