#pragma once
// Plays the song of a set of track outputs in real time. Every timer tick measures the
// milliseconds that really passed on the clock, scales them by the playback speed and advances
// the iterator by that much, which sends the due events of every track to its own port.
//
// Threads: the window's thread positions, starts, stops and polls the player; the timer thread
// runs the tick. One mutex serialises the tick with Start, Stop, the moves and AllNotesOff; the
// tick only tries it, so a tick that meets a move is skipped and its time counted by the next.
// The state and the position the window polls are atomic and never wait for the tick.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "midi/MidiIterator.h"
#include "midi/MidiTimer.h"

class TTrackOutputs;
class TMidiInput;

enum class TMidiPlayerState : uint8_t { Stopped = 0, Paused = 2, Playing = 3, FastForward = 4 };

class TMidiPlayer {
public:
    using TNotifyEvent = std::function<void(TMidiPlayer& Sender)>;

    // On the steady clock with a timer thread of its own.
    TMidiPlayer();
    // On the given clock and timer, which must outlive the player.
    TMidiPlayer(TMidiClock& Clock, TMidiTimer& Timer);
    ~TMidiPlayer();
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    TMidiPlayerState State() const { return FState.load(std::memory_order_acquire); }
    // Playing, paused or fast forward.
    bool Running() const { return State() >= TMidiPlayerState::Paused; }

    bool Play() const { return State() == TMidiPlayerState::Playing; }
    // Stopped and true starts at normal speed; paused or fast forward goes on at normal speed
    // whatever the value (a paused player from where it paused: the pause is not played
    // through); playing and false stops.
    void SetPlay(bool Value);
    bool FastForward() const { return State() == TMidiPlayerState::FastForward; }
    // As SetPlay, at four times the speed.
    void SetFastForward(bool Value);
    bool Paused() const { return State() == TMidiPlayerState::Paused; }
    // Whatever the value: a playing or fast-forwarding player pauses (its timer goes on, its
    // ticks do nothing), any other stops.
    void SetPaused(bool Value);

    // Ticks from the song start. Writing switches the sounding notes off, moves there (chasing
    // programs and controllers) and plays on from there; moving back also resets the
    // controllers of the devices.
    int32_t Position() const { return FPosition.load(std::memory_order_acquire); }
    void SetPosition(int32_t Ticks);
    // Milliseconds from the song start.
    int32_t Time() const { return FTime.load(std::memory_order_acquire); }
    // Zero-based, taken together at one moment.
    void GetBarBeatTick(int32_t& Bar, int32_t& Beat, int32_t& Tick) const;
    // Binds to the outputs' song, switches the sounding notes off and moves there.
    void SetBarBeatTick(int32_t Bar, int32_t Beat, int32_t Tick);
    // As SetBarBeatTick, to the song end; read the end from Position and GetBarBeatTick.
    void GotoEnd();
    void GetTempoInfo(int32_t& MsPerQuarter, int32_t& DenominatorExponent) const;

    // The same operation of the track outputs' ports.
    void AllNotesOff();
    void ResetControllers();

    // Speed 1 plays, any other fast-forwards. Missing or inactive outputs, or a timer that
    // cannot be had, leave the player stopped with OnStop fired. Ignored while running and
    // on the timer thread.
    void Start(int32_t Speed);
    // Stops the timer, waits for a tick under way to finish, then switches every note the
    // outputs started off. Nothing can be sent after it returns. Idempotent.
    void Stop();
    void Rewind();

    TTrackOutputs* TrackOutputs() const { return FTrackOutputs; }
    // A different set rewinds, and binds the iterator to its song when it is active.
    void SetTrackOutputs(TTrackOutputs* Outputs);
    TMidiInput* MidiInput() const { return FMidiInput; }
    void SetMidiInput(TMidiInput* Input) { FMidiInput = Input; }

    int32_t TimerPeriod() const { return FTimerPeriod; }
    // Never below MinPeriod.
    void SetTimerPeriod(int32_t Value);
    int32_t MinPeriod() const { return FMinPeriod; }
    // Milliseconds between timer events.
    int32_t TimerResolution() const { return FTimerResolution; }
    void SetTimerResolution(int32_t Value) { FTimerResolution = Value; }

    // Playback speed in percent; held at 1 at least. The part of a millisecond a division
    // leaves is carried to the next tick, so 50 plays at exactly half speed.
    int32_t TempoPercent() const { return FTempoPercent.load(std::memory_order_acquire); }
    void SetTempoPercent(int32_t Value);
    int32_t Speed() const;

    // Ask for real-time scheduling of the timer thread while running; without the privilege
    // the player plays at normal priority.
    bool BoostPriority() const { return FBoostPriority; }
    void SetBoostPriority(bool Value) { FBoostPriority = Value; }
    // Stop by itself once every track has passed its last record.
    bool StopAtEnd() const { return FStopAtEnd.load(std::memory_order_acquire); }
    void SetStopAtEnd(bool Value) { FStopAtEnd.store(Value, std::memory_order_release); }
    // Where the last Stop left the iterator.
    int32_t LastStopPosition() const;

    // Run on the thread that changed the state: the timer thread when the song ends by
    // itself. Set them before playing.
    TNotifyEvent OnStop;
    TNotifyEvent OnPause;
    TNotifyEvent OnPlay;
    TNotifyEvent OnFastForward;

    // For calculations on the window's thread while the player is stopped.
    const TMidiIterator& Iterator() const { return FIterator; }

private:
    // State changes whose events wait until the lock is let go, so a handler may call back
    // into the player.
    class TPendingEvents;

    void TimerTick();
    void StopLocked(TPendingEvents& Events);
    void SetState(TMidiPlayerState State, TPendingEvents& Events);
    void SetStateQuietly(TMidiPlayerState State);
    void BindIterator();
    void Publish();
    void Fire(TMidiPlayerState State);

    std::unique_ptr<TMidiTimer> FOwnedTimer;
    TMidiClock& FClock;
    TMidiTimer& FTimer;

    mutable std::mutex FLock;
    // Guarded by FLock.
    TMidiIterator FIterator;
    TTrackOutputs* FTrackOutputs = nullptr;
    int32_t FSpeed = 1;
    int64_t FLastTick = 0;
    int64_t FTempoRemainder = 0;
    int32_t FLastStopPosition = 0;
    bool FTicking = false;

    TMidiInput* FMidiInput = nullptr;
    int32_t FMinPeriod = 1;
    int32_t FTimerPeriod = 1;
    int32_t FTimerResolution = DefaultTimerResolution;
    bool FBoostPriority = false;
    bool FDestroying = false;

    std::atomic<bool> FStopAtEnd{true};
    std::atomic<TMidiPlayerState> FState{TMidiPlayerState::Stopped};
    std::atomic<int32_t> FTempoPercent{100};
    std::atomic<int32_t> FPosition{0};
    std::atomic<int32_t> FTime{0};
    // The rest of what the window polls, under a sequence count so the fields read belong to
    // one moment: odd while the tick writes them.
    std::atomic<uint32_t> FSnapshotSequence{0};
    std::atomic<int32_t> FSnapBar{0}, FSnapBeat{0}, FSnapTick{0}, FSnapMsPerQuarter{0},
        FSnapDenominatorExponent{0};
};
