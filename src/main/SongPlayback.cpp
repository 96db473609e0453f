/*
 * Owns the song store, outputs, port and player, and runs the playing loops over them. The port
 * may be opening on a second thread, so OutputPort and TrackOutputs join that thread before
 * handing anything out. StopSound raises FStops, and the loops compare it with a copy taken
 * earlier to learn that a stop came while they waited.
 */
#include "main/SongPlayback.h"

#include <atomic>
#include <vector>

#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/MidiTimer.h"
#include "midi/TrackOutputs.h"

TSongPlayback::TSongPlayback(std::shared_ptr<TMidiClock> Clock, std::shared_ptr<TMidiTimer> Timer)
    : FClock(std::move(Clock)), FTimer(std::move(Timer))
{
    FSong = std::make_unique<TMidiData>();
    FSong->SetPPQN(192);
    FOutputs = std::make_unique<TTrackOutputs>();
    FOutputs->SetMidiData(FSong.get());
    FPort = std::make_unique<TMidiOutputPort>();
    // Both must be given; with only one of them the player falls back to its own defaults.
    if (FClock && FTimer)
        FPlayer = std::make_unique<TMidiPlayer>(*FClock, *FTimer);
    else
        FPlayer = std::make_unique<TMidiPlayer>();
    FPlayer->SetTrackOutputs(FOutputs.get());
    FPosition = std::make_unique<TMidiPosition>(FSong.get());
    FPosition->Reset();
}

TSongPlayback::~TSongPlayback()
{
    // The opener uses the port through a raw pointer, and destroying a thread that is still
    // joinable would end the program.
    JoinPortOpener();
    // The player's timer must be gone before the outputs and the song it reads.
    FPlayer.reset();
    FPosition.reset();
    FOutputs.reset();
    FPort.reset();
}

TMidiOutputPort& TSongPlayback::OutputPort()
{
    JoinPortOpener();
    return *FPort;
}

TTrackOutputs& TSongPlayback::TrackOutputs()
{
    JoinPortOpener();
    return *FOutputs;
}

void TSongPlayback::OpenPortInBackground(int32_t Device, std::function<void(const std::string&)> OnError)
{
    // Assigning to a thread that is still joinable would end the program, so an earlier opening is
    // waited for first.
    JoinPortOpener();
    FOutputs->SetDefaultOutputPort(Device);
    TMidiOutputPort* Port = FPort.get();
    FPortOpener = std::thread([Port, Device, OnError = std::move(OnError)] {
        try {
            Port->SetPortId(Device);
            Port->SetActive(true);
        } catch (const std::exception& e) {
            // An exception leaving the thread's function would end the program, so the error is
            // passed on as text.
            if (OnError)
                OnError(e.what());
        }
    });
}

void TSongPlayback::JoinPortOpener()
{
    if (FPortOpener.joinable())
        FPortOpener.join();
}

void TSongPlayback::PlayPasses(
    TStart Start, int32_t EndTick, const std::function<void()>& Wait, const std::function<bool()>& Again)
{
    for (;;) {
        const int Stops = FStops;
        FPlayer->SetBarBeatTick(Start.Bar, Start.Beat, Start.Tick);
        FPlayer->SetPlay(true);
        const bool Started = FPlayer->Play();
        while (FPlayer->Play() && FPlayer->Position() < EndTick)
            Wait();
        // Again is asked first, so it is called after every pass, even a stopped one. If Stops was
        // 4 and a StopSound made FStops 5, the loop ends whatever Again answered.
        if (!Again() || !Started || Stops != FStops)
            return;
    }
}

bool TSongPlayback::PreloadSongPrograms(const std::function<void()>& Wait)
{
    const int Stops = FStops;
    const std::vector<TMidiProgram> Programs = SongPrograms(*FSong);
    if (Programs.empty())
        return true;
    // Fetched on the calling thread, so the port's opening is over before the loader starts.
    TTrackOutputs& Outputs = TrackOutputs();
    std::atomic<bool> Done{false};
    std::thread Loader([&] {
        Outputs.PreloadPrograms(Programs);
        Done = true;
    });
    while (!Done)
        Wait();
    // The loader refers to locals of this function, so it must have ended before they go.
    Loader.join();
    return Stops == FStops;
}

void TSongPlayback::SetUpLive(bool& StopRequest, std::function<void()> Pump,
    std::function<void(int64_t)> Idle, TInstrumentDisplay& Display, TAnimatedHost& Host)
{
    const TMidiClock& Clock = FClock ? *FClock : SystemMidiClock();
    FLiveWait = std::make_unique<TClockWait>(Clock, StopRequest, std::move(Pump), std::move(Idle));
    // Takes the port directly, so the set-up does not wait for its opening; PlayAnimated does that
    // before the first note.
    FAnimated = std::make_unique<TAnimatedPlayer>(*FPort, *FLiveWait, Display, Host);
}

TAnimatedResult TSongPlayback::PlayAnimated(const TTabStorage& Page, const TAnimatedRequest& Request)
{
    if (Any())
        return {};
    // The port's opening must be over before the first note.
    OutputPort();
    // The destructor sets the state back to Idle on every way out, an exception included.
    struct TIdleAgain {
        TSongPlayback& Playback;
        ~TIdleAgain() { Playback.SetState(TPlayState::Idle); }
    } Guard{*this};
    SetState(TPlayState::Animated);
    return FAnimated->Play(Page, Request);
}

void TSongPlayback::ReleaseSongStore()
{
    FPlayer->Stop();
    TrackOutputs().SetActive(false);
}

void TSongPlayback::StopSound()
{
    // Raised before the port is asked for, which may have to wait for its opening.
    ++FStops;
    FPlayer->Stop();
    FPlayer->SetPlay(false);
    FPlayer->AllNotesOff();
    TMidiOutputPort& Port = OutputPort();
    Port.AllNotesOff();
    FPlayer->ResetControllers();
    Port.ResetControllers();
}
