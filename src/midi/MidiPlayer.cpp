#include "midi/MidiPlayer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <thread>

#include "midi/TrackOutputs.h"

namespace {

constexpr int32_t FastForwardSpeed = 4;

int32_t SaturateMs(int64_t Ms)
{
    return static_cast<int32_t>(std::clamp<int64_t>(Ms, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

class TMidiPlayer::TPendingEvents {
public:
    void Add(TMidiPlayerState State)
    {
        if (FCount < FStates.size())
            FStates[FCount++] = State;
    }
    void FireAll(TMidiPlayer& Player) const
    {
        for (size_t i = 0; i < FCount; ++i)
            Player.Fire(FStates[i]);
    }

private:
    std::array<TMidiPlayerState, 4> FStates{};
    size_t FCount = 0;
};

TMidiPlayer::TMidiPlayer()
    : FOwnedTimer(std::make_unique<TPeriodicTimer>()), FClock(SystemMidiClock()), FTimer(*FOwnedTimer)
{
    Publish();
}

TMidiPlayer::TMidiPlayer(TMidiClock& Clock, TMidiTimer& Timer) : FClock(Clock), FTimer(Timer)
{
    Publish();
}

TMidiPlayer::~TMidiPlayer()
{
    {
        std::lock_guard Guard(FLock);
        FDestroying = true;
    }
    Stop();
}

// --- state ---

void TMidiPlayer::SetStateQuietly(TMidiPlayerState State)
{
    FState.store(State, std::memory_order_release);
}

void TMidiPlayer::SetState(TMidiPlayerState State, TPendingEvents& Events)
{
    if (State == this->State())
        return;
    SetStateQuietly(State);
    if (!FDestroying)
        Events.Add(State);
}

void TMidiPlayer::Fire(TMidiPlayerState State)
{
    const TNotifyEvent* Handler = nullptr;
    switch (State) {
    case TMidiPlayerState::Stopped:
        Handler = &OnStop;
        break;
    case TMidiPlayerState::Paused:
        Handler = &OnPause;
        break;
    case TMidiPlayerState::Playing:
        Handler = &OnPlay;
        break;
    case TMidiPlayerState::FastForward:
        Handler = &OnFastForward;
        break;
    }
    if (Handler != nullptr && *Handler)
        (*Handler)(*this);
}

void TMidiPlayer::SetPlay(bool Value)
{
    TPendingEvents Events;
    bool StartIt = false;
    bool StopIt = false;
    {
        std::lock_guard Guard(FLock);
        switch (State()) {
        case TMidiPlayerState::Stopped:
            StartIt = Value;
            break;
        case TMidiPlayerState::Playing:
            StopIt = !Value;
            break;
        case TMidiPlayerState::Paused:
            // The pause is not played through: the time runs on from here, so the first tick
            // after it does not count the paused time and send every note of that stretch at once.
            FLastTick = FClock.NowMs();
            [[fallthrough]];
        case TMidiPlayerState::FastForward:
            FSpeed = 1;
            SetState(TMidiPlayerState::Playing, Events);
            break;
        }
    }
    Events.FireAll(*this);
    if (StartIt)
        Start(1);
    if (StopIt)
        Stop();
}

void TMidiPlayer::SetFastForward(bool Value)
{
    TPendingEvents Events;
    bool StartIt = false;
    bool StopIt = false;
    {
        std::lock_guard Guard(FLock);
        switch (State()) {
        case TMidiPlayerState::Stopped:
            StartIt = Value;
            break;
        case TMidiPlayerState::FastForward:
            StopIt = !Value;
            break;
        case TMidiPlayerState::Paused:
            FLastTick = FClock.NowMs();
            [[fallthrough]];
        case TMidiPlayerState::Playing:
            FSpeed = FastForwardSpeed;
            SetState(TMidiPlayerState::FastForward, Events);
            break;
        }
    }
    Events.FireAll(*this);
    if (StartIt)
        Start(FastForwardSpeed);
    if (StopIt)
        Stop();
}

void TMidiPlayer::SetPaused(bool)
{
    TPendingEvents Events;
    bool StopIt = false;
    {
        std::lock_guard Guard(FLock);
        const TMidiPlayerState Now = State();
        if (Now == TMidiPlayerState::Playing || Now == TMidiPlayerState::FastForward)
            SetState(TMidiPlayerState::Paused, Events);
        else
            StopIt = true;
    }
    Events.FireAll(*this);
    if (StopIt)
        Stop();
}

int32_t TMidiPlayer::Speed() const
{
    std::lock_guard Guard(FLock);
    return FSpeed;
}

int32_t TMidiPlayer::LastStopPosition() const
{
    std::lock_guard Guard(FLock);
    return FLastStopPosition;
}

void TMidiPlayer::SetTimerPeriod(int32_t Value)
{
    FTimerPeriod = std::max(Value, FMinPeriod);
}

void TMidiPlayer::SetTempoPercent(int32_t Value)
{
    // 0 would freeze the song and a negative speed would walk it back from the start on
    // every tick.
    FTempoPercent.store(std::max(Value, 1), std::memory_order_release);
}

// --- what the window polls ---

void TMidiPlayer::Publish()
{
    FPosition.store(FIterator.Position(), std::memory_order_release);
    FTime.store(FIterator.Time(), std::memory_order_release);
    // Sequentially consistent throughout: a reader that sees the same even count before and
    // after its reads has read the values of one moment.
    const uint32_t Sequence = FSnapshotSequence.load();
    FSnapshotSequence.store(Sequence + 1);
    FSnapBar.store(FIterator.Bar());
    FSnapBeat.store(FIterator.Beat());
    FSnapTick.store(FIterator.Tick());
    FSnapMsPerQuarter.store(FIterator.MsPerQuarter());
    FSnapDenominatorExponent.store(FIterator.DenominatorExponent());
    FSnapshotSequence.store(Sequence + 2);
}

void TMidiPlayer::GetBarBeatTick(int32_t& Bar, int32_t& Beat, int32_t& Tick) const
{
    for (;;) {
        const uint32_t Before = FSnapshotSequence.load();
        Bar = FSnapBar.load();
        Beat = FSnapBeat.load();
        Tick = FSnapTick.load();
        if ((Before & 1) == 0 && FSnapshotSequence.load() == Before)
            return;
        std::this_thread::yield();
    }
}

void TMidiPlayer::GetTempoInfo(int32_t& MsPerQuarter, int32_t& DenominatorExponent) const
{
    for (;;) {
        const uint32_t Before = FSnapshotSequence.load();
        MsPerQuarter = FSnapMsPerQuarter.load();
        DenominatorExponent = FSnapDenominatorExponent.load();
        if ((Before & 1) == 0 && FSnapshotSequence.load() == Before)
            return;
        std::this_thread::yield();
    }
}

// --- moves ---

void TMidiPlayer::BindIterator()
{
    FIterator.SetMidiData(FTrackOutputs != nullptr ? FTrackOutputs->MidiData() : nullptr);
}

void TMidiPlayer::SetPosition(int32_t Ticks)
{
    // Holding the lock keeps the tick off for the move; the tick it makes skip is counted by
    // the next one.
    std::lock_guard Guard(FLock);
    if (FTrackOutputs != nullptr) {
        FTrackOutputs->AllNotesOff();
        if (Ticks < FIterator.Position())
            FTrackOutputs->ResetControllers();
    }
    FIterator.SetPosition(Ticks);
    Publish();
}

void TMidiPlayer::SetBarBeatTick(int32_t Bar, int32_t Beat, int32_t Tick)
{
    std::lock_guard Guard(FLock);
    BindIterator();
    if (FTrackOutputs != nullptr)
        FTrackOutputs->AllNotesOff();
    FIterator.SetBarBeatTick(Bar, Beat, Tick);
    Publish();
}

void TMidiPlayer::GotoEnd()
{
    std::lock_guard Guard(FLock);
    BindIterator();
    if (FTrackOutputs != nullptr)
        FTrackOutputs->AllNotesOff();
    FIterator.GotoEnd();
    Publish();
}

void TMidiPlayer::AllNotesOff()
{
    std::lock_guard Guard(FLock);
    if (FTrackOutputs != nullptr)
        FTrackOutputs->AllNotesOff();
}

void TMidiPlayer::ResetControllers()
{
    std::lock_guard Guard(FLock);
    if (FTrackOutputs != nullptr)
        FTrackOutputs->ResetControllers();
}

void TMidiPlayer::SetTrackOutputs(TTrackOutputs* Outputs)
{
    if (Outputs == TrackOutputs())
        return;
    Rewind();
    {
        std::lock_guard Guard(FLock);
        FTrackOutputs = Outputs;
        FIterator.SetTrackOutputs(Outputs);
    }
    Stop();
    std::lock_guard Guard(FLock);
    FIterator.SetMidiData(Outputs != nullptr && Outputs->Active() ? Outputs->MidiData() : nullptr);
    Publish();
}

// --- starting, the tick, stopping ---

void TMidiPlayer::Start(int32_t Speed)
{
    // A thread cannot wait for itself, so a handler on the timer thread cannot restart it.
    if (FTimer.OnTimerThread() || Running())
        return;
    // Reaps a timer that ended itself at the song end. Not under the lock: its last events
    // may still be running and may call into the player.
    FTimer.Stop();
    TPendingEvents Events;
    {
        std::lock_guard Guard(FLock);
        if (FTrackOutputs == nullptr || !FTrackOutputs->Active()) {
            SetStateQuietly(TMidiPlayerState::Playing);
            SetState(TMidiPlayerState::Stopped, Events);
        } else {
            FIterator.SetMidiData(FTrackOutputs->MidiData());
            SettleTrackLinks(FTrackOutputs->MidiData());
            // Passing through the last stop again re-sends the programs and chases the
            // controllers when the start lies before it.
            const int32_t StartPosition = FIterator.Position();
            FIterator.SetPosition(FLastStopPosition);
            SetStateQuietly(TMidiPlayerState::Paused);
            FIterator.SetPosition(StartPosition);
            Publish();
            FSpeed = Speed;
            FLastTick = FClock.NowMs();
            FTempoRemainder = 0;
            FTicking = true;
            if (FTimer.Start(
                    FTimerResolution, [this] { TimerTick(); }, FBoostPriority)) {
                SetState(Speed == 1 ? TMidiPlayerState::Playing : TMidiPlayerState::FastForward, Events);
            } else {
                FTicking = false;
                SetState(TMidiPlayerState::Stopped, Events);
            }
        }
    }
    Events.FireAll(*this);
}

void TMidiPlayer::TimerTick()
{
    TPendingEvents Events;
    {
        std::unique_lock Guard(FLock, std::try_to_lock);
        // A move or a stop holds the lock: skip, and let the next tick count this one's time.
        if (!Guard.owns_lock() || !FTicking || State() == TMidiPlayerState::Paused)
            return;
        const int64_t Now = FClock.NowMs();
        const int64_t Scaled = std::max<int64_t>(Now - FLastTick, 0) * TempoPercent() + FTempoRemainder;
        FLastTick = Now;
        FTempoRemainder = Scaled % 100;
        bool Failed = false;
        try {
            FIterator.Advance(SaturateMs(Scaled / 100 * FSpeed));
        } catch (...) {
            // Nothing can report from this thread; a song that cannot be sent ends.
            Failed = true;
        }
        Publish();
        if (Failed || (FIterator.Finished() && StopAtEnd())) {
            // This thread cannot wait for itself: it only asks the timer to end, and the
            // window's next Start, Stop or the destructor reaps it.
            FTimer.Stop();
            StopLocked(Events);
        }
    }
    Events.FireAll(*this);
}

void TMidiPlayer::StopLocked(TPendingEvents& Events)
{
    if (Running()) {
        FTicking = false;
        if (FTrackOutputs != nullptr)
            FTrackOutputs->AllNotesOff();
        FLastStopPosition = FIterator.Position();
    }
    SetState(TMidiPlayerState::Stopped, Events);
}

void TMidiPlayer::Stop()
{
    TPendingEvents Events;
    if (FTimer.OnTimerThread()) {
        // From a handler on the timer thread: the tick is not under way, and the timer can
        // only be asked to end.
        {
            std::lock_guard Guard(FLock);
            FTimer.Stop();
            StopLocked(Events);
        }
        Events.FireAll(*this);
        return;
    }
    {
        std::lock_guard Guard(FLock);
        // A tick that gets the lock from here on does nothing.
        FTicking = false;
    }
    // Waits for a tick under way, so no note-on can follow the note-offs below.
    FTimer.Stop();
    {
        std::lock_guard Guard(FLock);
        StopLocked(Events);
    }
    Events.FireAll(*this);
}

void TMidiPlayer::Rewind()
{
    Stop();
    std::lock_guard Guard(FLock);
    FIterator.SetBarBeatTick(0, 0, 0);
    Publish();
}
