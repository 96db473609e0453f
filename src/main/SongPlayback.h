#pragma once
// The window's song playback: the song store the builds write, the track outputs and the
// output port that sound it, the player with its clock and timer, and what is running. The
// window's play handlers, and later the animated pass and the drum grid, run through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "main/ControlLocks.h"
#include "song/AnimatedPlayer.h"
#include "song/LiveWait.h"

class TMidiClock;
class TMidiData;
class TMidiOutputPort;
class TMidiPlayer;
class TMidiPosition;
class TMidiTimer;
class TTrackOutputs;
struct TInstrumentDisplay;

class TSongPlayback {
public:
    // Without a clock or a timer the player runs on the steady clock and a timer thread.
    TSongPlayback(std::shared_ptr<TMidiClock> Clock, std::shared_ptr<TMidiTimer> Timer);
    ~TSongPlayback();
    TSongPlayback(const TSongPlayback&) = delete;
    TSongPlayback& operator=(const TSongPlayback&) = delete;

    TMidiData& Song() { return *FSong; }
    TMidiPlayer& Player() { return *FPlayer; }
    TMidiPosition& Position() { return *FPosition; }
    // The output ports share devices, so anything that activates ports goes through these,
    // which first wait for the port opening started by OpenPortInBackground.
    TMidiOutputPort& OutputPort();
    TTrackOutputs& TrackOutputs();

    // Opening the built-in synth loads its sound font; that runs beside the start-up so the
    // window shows at once. OnError is called on the opening thread.
    void OpenPortInBackground(int32_t Device, std::function<void(const std::string&)> OnError);
    void JoinPortOpener();

    TPlayState State() const { return FState; }
    void SetState(TPlayState State) { FState = State; }
    bool PlayingMidi() const { return FState == TPlayState::Midi; }
    bool PlayingAnimated() const { return FState == TPlayState::Animated; }
    bool PlayingDrumGrid() const { return FState == TPlayState::DrumGrid; }
    bool Any() const { return FState != TPlayState::Idle; }

    struct TStart {
        int32_t Bar = 0, Beat = 0, Tick = 0;
    };
    // Plays from Start until the player reaches EndTick or ends, calling Wait meanwhile, and
    // then again while Again answers true after a pass. A StopSound during a pass ends them
    // all, and so does a player that would not start (another pass would fare no better).
    void PlayPasses(
        TStart Start, int32_t EndTick, const std::function<void()>& Wait, const std::function<bool()>& Again);

    // Has the devices of the active track outputs load every sound the built song uses before
    // it plays, so that no program change loads samples on the timer thread mid-song. That can
    // take long with a large sound font, so it runs beside the calling thread, which calls
    // Wait meanwhile. False when a StopSound came meanwhile: the play is not to start.
    bool PreloadSongPrograms(const std::function<void()>& Wait);
    // The live side: the wait every note preview and the animated instrument time their notes
    // with (on the player's clock; Idle passes time between two readings, see TClockWait), and
    // the animated instrument's pass engine over the window's display and lines. Set up once,
    // before any of the three below is used.
    void SetUpLive(bool& StopRequest, std::function<void()> Pump, std::function<void(int64_t)> Idle,
        TInstrumentDisplay& Display, TAnimatedHost& Host);
    TLiveWait& LiveWait() { return *FLiveWait; }
    TAnimatedPlayer& Animated() { return *FAnimated; }
    // Plays the page's lines on the animated instrument, in the Animated state meanwhile.
    TAnimatedResult PlayAnimated(const TTabStorage& Page, const TAnimatedRequest& Request);

    // Stops the player and frees the track outputs before a build replaces the song store.
    void ReleaseSongStore();
    // Stops the player, silences every note and resets the controllers on the port.
    void StopSound();
    // Counts StopSound calls, so a waiting loop sees a stop made from outside it (Esc, the
    // close) and starts no other pass.
    int StopCount() const { return FStops; }

    // The count-in bars of the song being played: the box may change while it plays.
    int32_t PlayCountInBars = 0;

private:
    std::shared_ptr<TMidiClock> FClock;
    std::shared_ptr<TMidiTimer> FTimer;
    std::unique_ptr<TMidiData> FSong;
    std::unique_ptr<TTrackOutputs> FOutputs;
    std::unique_ptr<TMidiOutputPort> FPort;
    std::unique_ptr<TMidiPlayer> FPlayer;
    std::unique_ptr<TMidiPosition> FPosition;
    std::unique_ptr<TClockWait> FLiveWait;
    std::unique_ptr<TAnimatedPlayer> FAnimated;
    std::thread FPortOpener;
    TPlayState FState = TPlayState::Idle;
    int FStops = 0;
};
