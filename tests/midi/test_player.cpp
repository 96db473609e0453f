/*
 * Plays a short generated song through TMidiPlayer and checks the messages that reach the device,
 * the song time and the events fired. In the fixture time passes by hand: the fake clock is
 * advanced, then the manual timer ticked, and that tick moves the player, whose outputs write into
 * the capture log. Outputs must be active before play can start, and a test clears the log at the
 * point from which it wants to look. A hooked device lets a tick arrive in the middle of a move,
 * and the closing tests use real timer threads, first alone and then under a whole player.
 */
#include "midi/MidiPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"
#include "midi/TrackOutputs.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr uint32_t Msg(uint8_t Status, uint8_t Data1, uint8_t Data2)
{
    return PackShortMessage(Status, Data1, Data2);
}

// Compares the whole status byte, channel included, so 0x90 counts the note-ons of channel 0 and
// no others.
int CountStatus(const std::vector<uint32_t>& Messages, uint8_t Status)
{
    return static_cast<int>(std::count_if(
        Messages.begin(), Messages.end(), [Status](uint32_t M) { return (M & 0xFF) == Status; }));
}

// 192 ticks per quarter, 4/4, MsPerQuarter ms per quarter. Track 1, channel 0, program 24,
// volume 100 at tick 0, then eight quarter notes 60, 61, ... each sounding for an eighth: the
// last note-off, and the song end, at tick 1440.
void BuildSong(TMidiData& Song, uint32_t MicrosPerQuarter = 500000)
{
    Song.New();
    Song.SetPPQN(192);
    Song.AddTrack(1);
    // The second byte of a MIDI time signature is a power of two: 2 stands for quarter notes,
    // which makes this 4/4.
    const uint8_t FourFour[4] = {4, 2, 24, 8};
    // The tempo is a 24-bit number of microseconds, high byte first, and each cast keeps the low
    // eight bits of its shift: 500000 becomes 7, 161, 32.
    const uint8_t Tempo[3] = {static_cast<uint8_t>(MicrosPerQuarter >> 16),
        static_cast<uint8_t>(MicrosPerQuarter >> 8), static_cast<uint8_t>(MicrosPerQuarter)};
    Song.GetTrack(0)->InsertMetaEvent(0, MetaTimeSignature, std::span<const uint8_t>(FourFour));
    Song.GetTrack(0)->InsertMetaEvent(0, MetaTempo, std::span<const uint8_t>(Tempo));
    TMidiTrackStream& Track = *Song.GetTrack(1);
    Track.SetPatch(24);
    Track.InsertEvent(0, TMidiEventBytes{0xB0, 7, 100});
    for (uint8_t i = 0; i < 8; ++i) {
        Track.InsertEvent(192 * i, TMidiEventBytes{0x90, static_cast<uint8_t>(60 + i), 90});
        Track.InsertEvent(192 * i + 96, TMidiEventBytes{0x80, static_cast<uint8_t>(60 + i), 0});
    }
}

struct TEventCounts {
    int Stop = 0, Pause = 0, Play = 0, FastForward = 0;
};

class Player : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the player goes before the timer, clock, outputs
    // and song it works on, and the device factory goes last. Keep that order when adding members.
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope{Devices};
    TCaptureLog& Log = *Devices->Log;
    TMidiData Song;
    TTrackOutputs Outputs;
    // The clock starts at 1000, not 0, so a player that took the reading itself for song time,
    // instead of a difference, would be 1000 ms off.
    TFakeMidiClock Clock{1000};
    TManualTimer Timer;
    TMidiPlayer MidiPlayer{Clock, Timer};
    TEventCounts Events;

    Player()
    {
        BuildSong(Song);
        Outputs.SetMidiData(&Song);
        MidiPlayer.SetTrackOutputs(&Outputs);
        MidiPlayer.OnStop = [this](TMidiPlayer&) { ++Events.Stop; };
        MidiPlayer.OnPause = [this](TMidiPlayer&) { ++Events.Pause; };
        MidiPlayer.OnPlay = [this](TMidiPlayer&) { ++Events.Play; };
        MidiPlayer.OnFastForward = [this](TMidiPlayer&) { ++Events.FastForward; };
    }

    void Activate()
    {
        Outputs.SetActive(true);
        // Opening the device is logged too; clearing here leaves the tests with what happens
        // afterwards.
        Log.Clear();
    }
    // Lets Ms pass on the clock in ticks of Step ms.
    void Run(int Ms, int Step = DefaultTimerResolution)
    {
        // The clock moves before the tick because the player measures the elapsed time when it is
        // ticked. Ms is rounded up to whole steps: Run(7, 5) would let 10 ms pass.
        for (int Done = 0; Done < Ms; Done += Step) {
            Clock.Advance(Step);
            Timer.Tick();
        }
    }
    bool AllNotesAreOff() const
    {
        // Asks the ports for their own note counts rather than adding up the log. The casts are
        // there because this method is const and the calls go through a non-const reference.
        for (int32_t i = 0; i < const_cast<TTrackOutputs&>(Outputs).GetCount(); ++i)
            for (int Channel = 0; Channel < 16; ++Channel)
                for (int Note = 0; Note < 128; ++Note)
                    if (const_cast<TTrackOutputs&>(Outputs).GetOutput(i)->Port().NoteCount(Channel, Note) !=
                        0)
                        return false;
        return true;
    }
};

TEST_F(Player, InactiveOutputsLeaveItStoppedWithOneStopEvent)
{
    // The attempt ends before the timer is started, hence a StartCount of 0, and OnStop reports
    // it.
    MidiPlayer.SetPlay(true);
    EXPECT_FALSE(MidiPlayer.Play());
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Stopped);
    EXPECT_EQ(Events.Stop, 1);
    EXPECT_EQ(Events.Play, 0);
    EXPECT_EQ(Timer.StartCount(), 0);
}

TEST_F(Player, RefusedTimerLeavesItStopped)
{
    Activate();
    // The outputs are active here, so the start gets as far as the timer. Its refusal must leave
    // no trace of fast forward: OnStop fires, OnFastForward does not.
    Timer.SetRefuseStart(true);
    MidiPlayer.SetFastForward(true);
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Stopped);
    EXPECT_EQ(Events.Stop, 1);
    EXPECT_EQ(Events.FastForward, 0);
}

TEST_F(Player, StartsTheTimerWithItsSettings)
{
    Activate();
    // A period of a millisecond keeps evenly spaced notes even to the ear.
    EXPECT_EQ(MidiPlayer.TimerResolution(), 1);
    MidiPlayer.SetPlay(true);
    EXPECT_EQ(Timer.Period(), 1);
    MidiPlayer.Stop();
    MidiPlayer.SetBoostPriority(true);
    MidiPlayer.SetTimerResolution(5);
    // A period of 0 is raised to MinPeriod. The timer itself then starts with 5, the resolution
    // set just before.
    MidiPlayer.SetTimerPeriod(0);
    EXPECT_EQ(MidiPlayer.TimerPeriod(), MidiPlayer.MinPeriod());
    MidiPlayer.SetPlay(true);
    EXPECT_TRUE(Timer.Running());
    EXPECT_EQ(Timer.Period(), 5);
    EXPECT_TRUE(Timer.RealTimeRequested());
    MidiPlayer.Stop();
    EXPECT_FALSE(Timer.Running());
}

TEST_F(Player, PlaysToTheEndAndStopsByItself)
{
    Activate();
    MidiPlayer.SetPlay(true);
    ASSERT_TRUE(MidiPlayer.Play());
    EXPECT_EQ(Events.Play, 1);
    // One tick a round, and the stop comes from within a tick. The bound turns a player that never
    // ends into a failed test instead of a hang.
    for (int i = 0; i < 20000 && MidiPlayer.Play(); ++i)
        Run(DefaultTimerResolution);
    EXPECT_FALSE(MidiPlayer.Play());
    EXPECT_EQ(Events.Stop, 1);
    EXPECT_FALSE(Timer.Running());
    // The tick that finds the end lands beyond it, so the checks ask for more, not for equal. 1440
    // ticks are 7.5 quarters of 500 ms, which is 3750 ms.
    EXPECT_GT(MidiPlayer.LastStopPosition(), 1440);
    EXPECT_GT(MidiPlayer.Time(), 3750);
    const std::vector<uint32_t> Sent = Log.Shorts();
    EXPECT_EQ(Sent.front(), Msg(0xC0, 24, 0));
    EXPECT_EQ(CountStatus(Sent, 0x90), 8);
    EXPECT_EQ(CountStatus(Sent, 0x80), 8);
    EXPECT_EQ(Sent.back(), Msg(0x80, 67, 0));
    EXPECT_TRUE(AllNotesAreOff());
}

TEST_F(Player, ElapsedTimeIsMeasuredNotCounted)
{
    Activate();
    MidiPlayer.SetPlay(true);
    // One late tick: the time that really passed counts, whatever the period.
    Clock.Advance(1000);
    Timer.Tick();
    EXPECT_EQ(MidiPlayer.Time(), 1000);
    // 1000 ms are two quarters of 500 ms, so 2 * 192 = 384 ticks. Bars and beats count from 0,
    // which makes this beat 2 of bar 0.
    EXPECT_EQ(MidiPlayer.Position(), 384);
    int32_t Bar, Beat, Tick;
    MidiPlayer.GetBarBeatTick(Bar, Beat, Tick);
    EXPECT_EQ(Bar, 0);
    EXPECT_EQ(Beat, 2);
    EXPECT_EQ(Tick, 0);
    int32_t MsPerQuarter, Exponent;
    MidiPlayer.GetTempoInfo(MsPerQuarter, Exponent);
    EXPECT_EQ(MsPerQuarter, 500);
    EXPECT_EQ(Exponent, 2);
}

TEST_F(Player, TempoPercentKeepsTheRemainder)
{
    Activate();
    MidiPlayer.SetTempoPercent(50);
    MidiPlayer.SetPlay(true);
    // 5 ms ticks at half speed: 2.5 ms each, which must not round down to 2.
    Run(500, 5);
    // 100 ticks of 2.5 ms; rounding each one down would give 200.
    EXPECT_EQ(MidiPlayer.Time(), 250);
    MidiPlayer.SetTempoPercent(33);
    Run(300, 3);
    // At 33 percent each 3 ms tick is worth 0.99 ms. 100 of them add 99 to the 250; without the
    // carried remainder each would count as 0 and the time would stand still.
    EXPECT_EQ(MidiPlayer.Time(), 349);
    // The percentage has a floor of 1, since at 0 the song would never advance.
    MidiPlayer.SetTempoPercent(0);
    EXPECT_EQ(MidiPlayer.TempoPercent(), 1);
}

TEST_F(Player, FastForwardPlaysFourTimesAsFastNotesIncluded)
{
    Activate();
    MidiPlayer.SetFastForward(true);
    EXPECT_TRUE(MidiPlayer.FastForward());
    EXPECT_EQ(MidiPlayer.Speed(), 4);
    EXPECT_EQ(Events.FastForward, 1);
    Run(200);
    // 200 ms on the clock count as 800 ms of song. 800 / 500 * 192 is 307.2, cut to 307, which is
    // past tick 192 where note 61 starts.
    EXPECT_EQ(MidiPlayer.Time(), 800);
    EXPECT_EQ(MidiPlayer.Position(), 307);
    EXPECT_THAT(Log.Shorts(), Contains(Msg(0x90, 61, 90)));
}

TEST_F(Player, SecondPlayChangesNothing)
{
    Activate();
    MidiPlayer.SetPlay(true);
    Run(100);
    Log.Clear();
    MidiPlayer.SetPlay(true);
    EXPECT_TRUE(MidiPlayer.Play());
    EXPECT_EQ(Timer.StartCount(), 1);
    EXPECT_EQ(Events.Play, 1);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(Player, StateChangesFireTheirEvents)
{
    Activate();
    MidiPlayer.SetPlay(true);
    MidiPlayer.SetFastForward(false); // playing: any value fast-forwards
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::FastForward);
    MidiPlayer.SetPlay(false); // fast forward: any value plays
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Playing);
    EXPECT_EQ(MidiPlayer.Speed(), 1);
    MidiPlayer.SetPaused(false); // any value pauses a running player
    EXPECT_TRUE(MidiPlayer.Paused());
    // A paused player keeps its timer running, unlike a stopped one.
    EXPECT_TRUE(Timer.Running());
    MidiPlayer.SetFastForward(false);
    EXPECT_TRUE(MidiPlayer.FastForward());
    MidiPlayer.SetPaused(true);
    MidiPlayer.Stop();
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Stopped);
    MidiPlayer.SetPaused(true); // a stopped player stays stopped
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Stopped);
    // Play counts the start and the return from fast forward; FastForward counts one entry from
    // playing and one from pause. The last SetPaused met a stopped player and added nothing to
    // Pause.
    EXPECT_EQ(Events.Play, 2);
    EXPECT_EQ(Events.FastForward, 2);
    EXPECT_EQ(Events.Pause, 2);
    EXPECT_EQ(Events.Stop, 1);
}

TEST_F(Player, PauseHoldsThePlaceAndResumesWhereItWas)
{
    Activate();
    MidiPlayer.SetPlay(true);
    Run(100);
    MidiPlayer.SetPaused(true);
    Log.Clear();
    Run(1000);
    EXPECT_EQ(MidiPlayer.Time(), 100);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    MidiPlayer.SetPlay(true);
    Run(4);
    // The 1000 ms spent paused are dropped; counted on resuming, they would make this 1104.
    EXPECT_EQ(MidiPlayer.Time(), 104);
}

TEST_F(Player, StopIsIdempotentAndSwitchesNotesOff)
{
    Activate();
    MidiPlayer.SetPlay(true);
    Run(100); // note 60 sounds
    Log.Clear();
    MidiPlayer.Stop();
    // 100 ms is tick 38 and note 60 lasts until tick 96, so Stop finds exactly one note to switch
    // off.
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 60, 0)));
    EXPECT_EQ(MidiPlayer.LastStopPosition(), MidiPlayer.Position());
    EXPECT_FALSE(Timer.Tick());
    Log.Clear();
    MidiPlayer.Stop();
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    EXPECT_EQ(Events.Stop, 1);
}

TEST_F(Player, MovesWhilePlayingSilenceAndPlayOn)
{
    Activate();
    MidiPlayer.SetPlay(true);
    Run(100); // note 60 sounds
    Log.Clear();
    // A move forward from tick 38. The program and volume at tick 0 are already behind it and are
    // not sent again.
    MidiPlayer.SetPosition(768);
    EXPECT_TRUE(MidiPlayer.Play());
    EXPECT_EQ(MidiPlayer.Position(), 768);
    // The note switched off, then the chase sends what is not a note.
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 60, 0)));
    Log.Clear();
    // 20 ms are 7 whole ticks: enough to send note 64 at tick 768, too few to reach its note-off
    // at 864.
    Run(20);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x90, 64, 90)));

    // Back: the controllers are reset as well (volume 100 back to 90).
    Log.Clear();
    // The reset sends 90, then the chase up to tick 100 passes the volume record at tick 0 and
    // sends 100 again.
    MidiPlayer.SetPosition(100);
    EXPECT_THAT(Log.Shorts(), Contains(Msg(0x80, 64, 0)));
    EXPECT_THAT(Log.Shorts(), Contains(Msg(0xB0, 7, 90)));
    EXPECT_THAT(Log.Shorts(), Contains(Msg(0xB0, 7, 100)));

    // Back by bar, beat and tick: no controller reset.
    Run(20);
    Log.Clear();
    MidiPlayer.SetBarBeatTick(0, 0, 10);
    EXPECT_THAT(Log.Shorts(), Not(Contains(Msg(0xB0, 7, 90))));
    EXPECT_EQ(MidiPlayer.Position(), 10);
    EXPECT_TRUE(MidiPlayer.Play());
}

TEST_F(Player, StartAtABarAfterTheChase)
{
    Activate();
    // Bar 1 begins after four beats of 192 ticks, at 768, where note 64 starts.
    MidiPlayer.SetBarBeatTick(1, 0, 0);
    EXPECT_EQ(MidiPlayer.Position(), 768);
    // The track's program on binding to the song, then the chase: its program change
    // record and the volume, no notes.
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC0, 24, 0), Msg(0xC0, 24, 0), Msg(0xB0, 7, 100)));
    Log.Clear();
    MidiPlayer.SetPlay(true);
    Run(8);
    const std::vector<uint32_t> Sent = Log.Shorts();
    // Must end the test here if nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(Sent.empty());
    EXPECT_EQ(Sent.back(), Msg(0x90, 64, 90));
    EXPECT_EQ(CountStatus(Sent, 0x90), 1);
}

TEST_F(Player, PositionWhileStoppedReadsBack)
{
    // The outputs are not activated in this test, so moving changes the position and sends
    // nothing.
    MidiPlayer.SetPosition(960);
    EXPECT_EQ(MidiPlayer.Position(), 960);
    EXPECT_THAT(Log.All(), IsEmpty());
    MidiPlayer.GotoEnd();
    EXPECT_EQ(MidiPlayer.Position(), 1440);
    int32_t Bar, Beat, Tick;
    MidiPlayer.GetBarBeatTick(Bar, Beat, Tick);
    // 1440 less one bar of 768 leaves 672: three beats of 192 and 96 ticks.
    EXPECT_EQ(Bar, 1);
    EXPECT_EQ(Beat, 3);
    EXPECT_EQ(Tick, 96);
}

TEST_F(Player, HandlersMayCallBackIntoThePlayer)
{
    Activate();
    int Rewinds = 0;
    // Replaces the counting handler of the fixture. The Stop inside meets a player that is already
    // stopped and fires no further event, so the handler does not call itself again and Rewinds
    // stays 1.
    MidiPlayer.OnStop = [&](TMidiPlayer& Sender) {
        ++Rewinds;
        Sender.Stop();
        Sender.SetPosition(0);
    };
    MidiPlayer.SetPlay(true);
    for (int i = 0; i < 20000 && MidiPlayer.Play(); ++i)
        Run(DefaultTimerResolution);
    EXPECT_FALSE(MidiPlayer.Play());
    EXPECT_EQ(Rewinds, 1);
    EXPECT_EQ(MidiPlayer.Position(), 0);
    // Playing again reaps the ended timer and starts from the new place.
    MidiPlayer.SetPlay(true);
    EXPECT_TRUE(MidiPlayer.Play());
    EXPECT_EQ(Timer.StartCount(), 2);
    MidiPlayer.Stop();
}

TEST_F(Player, NewOutputsRewind)
{
    Activate();
    MidiPlayer.SetPlay(true);
    Run(400);
    TTrackOutputs Other;
    MidiPlayer.SetTrackOutputs(&Other);
    EXPECT_EQ(MidiPlayer.State(), TMidiPlayerState::Stopped);
    EXPECT_EQ(MidiPlayer.Position(), 0);
    EXPECT_EQ(MidiPlayer.TrackOutputs(), &Other);
    // Other has no song, so the iterator must have let go of the old one.
    EXPECT_EQ(MidiPlayer.Iterator().MidiData(), nullptr);
}

// A device that runs a hook on every message, to act while the player holds its lock.
class THookDevice : public TMidiDevice {
public:
    // Keeps a reference to the factory's hook, not a copy, so a hook set or cleared after the
    // device was opened takes effect at once. The factory must therefore outlive the device.
    explicit THookDevice(std::function<void(uint32_t)>& Hook) : FHook(Hook) { }
    void SendShort(uint32_t Message) override
    {
        if (FHook)
            FHook(Message);
    }
    void Reset() override { }
    void Close() override { }

private:
    std::function<void(uint32_t)>& FHook;
};

class THookDevices : public TMidiDeviceFactory {
public:
    std::vector<std::string> OutputNames() override { return {"hook"}; }
    std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback) override
    {
        // Id 0 is the one device here; a null pointer stands for a device that cannot be opened.
        return DeviceId == 0 ? std::make_unique<THookDevice>(Hook) : nullptr;
    }
    std::function<void(uint32_t)> Hook;
};

TEST(PlayerLock, TickDuringAMoveIsSkippedAndCountedByTheNext)
{
    auto Devices = std::make_shared<THookDevices>();
    TScopedMidiDeviceFactory Scope(Devices);
    TMidiData Song;
    BuildSong(Song);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    TFakeMidiClock Clock;
    TManualTimer Timer;
    TMidiPlayer MidiPlayer(Clock, Timer);
    MidiPlayer.SetTrackOutputs(&Outputs);
    MidiPlayer.SetPlay(true);
    Clock.Advance(100);
    Timer.Tick(); // note 60 sounds, so the move below sends its note-off under the lock
    ASSERT_EQ(MidiPlayer.Time(), 100);

    // -1 is no song time, so if the hook never runs the check for 100 fails.
    int32_t TimeSeenByTick = -1;
    Devices->Hook = [&](uint32_t Message) {
        if (Message != PackShortMessage(0x80, 60, 0))
            return;
        // The timer thread's tick arrives in the middle of the move.
        Clock.Advance(4);
        // The tick needs a thread of its own to meet a lock held by another. The join runs while
        // the move still holds that lock: a tick that waited for it would hang here, so it has to
        // give up and return.
        std::thread TimerThread([&] { Timer.Tick(); });
        TimerThread.join();
        // Read in the middle of the move, so Time must not wait for the lock either. It still
        // gives the place before the move.
        TimeSeenByTick = MidiPlayer.Time();
    };
    MidiPlayer.SetPosition(768); // 2000 ms
    Devices->Hook = nullptr;
    EXPECT_EQ(TimeSeenByTick, 100);
    EXPECT_EQ(MidiPlayer.Time(), 2000);
    Clock.Advance(4);
    Timer.Tick();
    // The skipped tick left its 4 ms uncounted, so this one measures 8 ms since the last tick that
    // took effect: 2000 + 8.
    EXPECT_EQ(MidiPlayer.Time(), 2008);
    MidiPlayer.Stop();
}

// The window's thread moves, polls and stops while another thread ticks, as the timer thread
// would; run under ThreadSanitizer this is where a race would show.
TEST_F(Player, WindowAndTimerThreadsMeetOnlyUnderTheLock)
{
    Activate();
    MidiPlayer.SetPlay(true);
    std::atomic<bool> Done{false};
    // Ticks without a pause until Done is set, including after the player has stopped.
    std::thread Ticker([&] {
        while (!Done.load()) {
            Clock.Advance(DefaultTimerResolution);
            Timer.Tick();
            std::this_thread::yield();
        }
    });
    int32_t Bar = 0, Beat = 0, Tick = 0;
    for (int i = 0; i < 200; ++i) {
        MidiPlayer.GetBarBeatTick(Bar, Beat, Tick);
        (void)MidiPlayer.Position();
        (void)MidiPlayer.Time();
        // The modulo keeps each target below the song end at 1440.
        if (i % 20 == 0)
            MidiPlayer.SetPosition((i * 37) % 1400);
        if (i % 50 == 25)
            MidiPlayer.SetBarBeatTick(0, 1, 0);
        if (i % 30 == 0)
            MidiPlayer.AllNotesOff();
        MidiPlayer.SetTempoPercent(50 + i % 100);
        // The ticker may have run the song to its end since the last round; starting again keeps
        // both threads busy.
        if (!MidiPlayer.Running())
            MidiPlayer.SetPlay(true);
        std::this_thread::yield();
    }
    MidiPlayer.Stop();
    // Taken right after Stop. The ticker is still running during the sleep below, so a late tick
    // that sent anything would make the log grow.
    const size_t AfterStop = Log.All().size();
    EXPECT_TRUE(AllNotesAreOff());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Log.All().size(), AfterStop);
    Done = true;
    Ticker.join();
}

// --- on the real timer thread and the steady clock ---

TEST(PeriodicTimer, TicksUntilStoppedAndMayEndItself)
{
    TPeriodicTimer Timer;
    std::atomic<int> Ticks{0};
    std::atomic<bool> SawOwnThread{false};
    ASSERT_TRUE(Timer.Start(
        1,
        [&] {
            SawOwnThread = Timer.OnTimerThread();
            // Stopping from inside the callback must prevent a fourth tick, yet the thread cannot
            // join itself; that is left to the Stop further down.
            if (++Ticks == 3)
                Timer.Stop();
        },
        false));
    // The three ticks may be over before this line runs, so a timer that has already ended is
    // accepted.
    EXPECT_TRUE(Timer.Running() || Ticks >= 3);
    for (int i = 0; i < 5000 && Ticks < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(Timer.OnTimerThread());
    Timer.Stop(); // reaps the thread that ended itself
    EXPECT_EQ(Ticks.load(), 3);
    EXPECT_TRUE(SawOwnThread.load());
    EXPECT_FALSE(Timer.Running());
    // A period of 0 is refused, and no thread is started.
    EXPECT_FALSE(Timer.Start(
        0, [] {}, false));
}

TEST(PeriodicTimer, RealTimeRequestNeverFailsAStart)
{
    TPeriodicTimer Timer;
    std::atomic<int> Ticks{0};
    // The last argument asks for real-time priority. Start must succeed whether or not the system
    // grants it.
    ASSERT_TRUE(Timer.Start(
        1, [&] { ++Ticks; }, true));
    for (int i = 0; i < 5000 && Ticks < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Timer.Stop();
    EXPECT_GE(Ticks.load(), 2);
    // Read after Stop has returned; from then on no callback may run, which the wait below checks.
    const int After = Ticks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Ticks.load(), After);
}

TEST(RealPlayer, EndsByItselfThenStopsFromTheWindow)
{
    auto Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope(Devices);
    TMidiData Song;
    BuildSong(Song, 20000); // 20 ms a quarter: the song lasts 150 ms
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    TMidiPlayer MidiPlayer;
    // Atomic because the handler can run on the timer thread while this thread reads the count.
    std::atomic<int> Stops{0};
    MidiPlayer.OnStop = [&](TMidiPlayer&) { ++Stops; };
    MidiPlayer.SetTrackOutputs(&Outputs);
    MidiPlayer.SetPlay(true);
    ASSERT_TRUE(MidiPlayer.Play());
    for (int i = 0; i < 5000 && MidiPlayer.Play(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(MidiPlayer.Play());
    // The state turns before the timer thread runs the stop event; reaping the thread waits
    // for the event, and a stopped player's Stop fires no second one.
    MidiPlayer.Stop();
    EXPECT_EQ(Stops.load(), 1);
    EXPECT_EQ(CountStatus(Devices->Log->Shorts(), 0x90), 8);

    // Again from the start, stopped by the window half-way.
    MidiPlayer.SetPosition(0);
    MidiPlayer.SetPlay(true);
    ASSERT_TRUE(MidiPlayer.Play());
    // Tick 500 is about 52 ms into the song, well before its end at 150 ms. Position is read here
    // while the timer thread moves it.
    for (int i = 0; i < 5000 && MidiPlayer.Position() < 500; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MidiPlayer.Stop();
    const size_t AfterStop = Devices->Log->All().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Devices->Log->All().size(), AfterStop);
    const std::vector<uint32_t> Sent = Devices->Log->Shorts();
    // The log holds both runs. Equal totals mean that a note cut short by Stop got its note-off as
    // well.
    EXPECT_EQ(CountStatus(Sent, 0x90), CountStatus(Sent, 0x80));
    EXPECT_EQ(Stops.load(), 2);
}

} // namespace
