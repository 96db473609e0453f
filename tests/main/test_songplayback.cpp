#include "main/SongPlayback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../support/CapturedNotes.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/MidiTimer.h"
#include "midi/TrackOutputs.h"

namespace {

TEST(SongPlayback, OnePlayStateAnswersEveryQuestion)
{
    // A null clock and timer are enough here, as nothing is played.
    TSongPlayback playback(nullptr, nullptr);
    // The three specific questions exclude one another, and Any is true for each state but Idle.
    struct Case {
        TPlayState State;
        bool Midi, Animated, DrumGrid, Any;
    } cases[] = {
        {TPlayState::Idle, false, false, false, false},
        {TPlayState::Midi, true, false, false, true},
        {TPlayState::Animated, false, true, false, true},
        {TPlayState::DrumGrid, false, false, true, true},
    };
    for (const Case& c : cases) {
        playback.SetState(c.State);
        EXPECT_EQ(playback.PlayingMidi(), c.Midi);
        EXPECT_EQ(playback.PlayingAnimated(), c.Animated);
        EXPECT_EQ(playback.PlayingDrumGrid(), c.DrumGrid);
        EXPECT_EQ(playback.Any(), c.Any);
    }
    // Event times in these tests are ticks at this resolution, so 192 is one quarter note and 96
    // an eighth.
    EXPECT_EQ(playback.Song().GetPPQN(), 192);
}

// The player runs on the clock and timer it is given, so a song plays without waiting.
TEST(SongPlayback, PlaysOnTheGivenClockAndStopsEveryNote)
{
    auto devices = std::make_shared<TCaptureDeviceFactory>(2);
    // Installed before the port is opened, so the port gets a device from this factory. Being
    // declared before the playback, it is also destroyed after it.
    TScopedMidiDeviceFactory scope(devices);
    auto clock = std::make_shared<TFakeMidiClock>(1000);
    auto timer = std::make_shared<TManualTimer>();
    TSongPlayback playback(clock, timer);
    std::string error;
    playback.OpenPortInBackground(0, [&](const std::string& e) { error = e; });
    // The port opens on another thread, and the callback writes the local string. Joining first
    // makes it sure that the result is in before it is read.
    playback.JoinPortOpener();
    EXPECT_EQ(error, "");

    TMidiData& song = playback.Song();
    song.AddTrack(1);
    TMidiTrackStream& track = *song.GetTrack(1);
    track.InsertEvent(0, TMidiEventBytes{0x90, 60, 100, {}});
    // The note's end lies at tick 1536, eight quarter notes in. The loop below moves the clock by
    // 50 * 4 = 200 in total, which does not get that far, so the note is still sounding when the
    // stop comes.
    track.InsertEvent(192 * 8, TMidiEventBytes{0x80, 60, 0, {}});
    playback.TrackOutputs().SetActive(true);
    playback.Player().SetPlay(true);
    ASSERT_TRUE(playback.Player().Play());
    for (int i = 0; i < 50; ++i) {
        clock->Advance(4);
        timer->Tick();
    }
    EXPECT_EQ(CapturedKeys(devices->Log->Shorts()), (std::vector<int>{60}));
    EXPECT_EQ(CapturedSounding(devices->Log->Shorts()), 1);
    // The count is compared with its value just before the stop, since it need not be zero by
    // then.
    const int stops = playback.StopCount();
    playback.StopSound();
    EXPECT_EQ(playback.StopCount(), stops + 1);
    EXPECT_FALSE(playback.Player().Play());
    // The song's own note-off was never reached, so the silence must come from StopSound.
    EXPECT_EQ(CapturedSounding(devices->Log->Shorts()), 0);
    playback.ReleaseSongStore();
}

TEST(SongPlayback, PassesRepeatWhileAskedAndEndAtAStop)
{
    auto devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory scope(devices);
    auto clock = std::make_shared<TFakeMidiClock>(1000);
    auto timer = std::make_shared<TManualTimer>();
    TSongPlayback playback(clock, timer);
    playback.OpenPortInBackground(0, nullptr);
    // The comma operator runs AddTrack first, so GetTrack finds the track that the reference is
    // bound to.
    TMidiTrackStream& track = *(playback.Song().AddTrack(1), playback.Song().GetTrack(1));
    track.InsertEvent(0, TMidiEventBytes{0x90, 60, 100, {}});
    track.InsertEvent(96, TMidiEventBytes{0x80, 60, 0, {}});
    playback.TrackOutputs().SetActive(true);
    // Takes the place of idle time: a pass moves on only as this advances the clock and fires the
    // timer.
    const auto wait = [&] {
        clock->Advance(4);
        timer->Tick();
    };
    int passes = 0;
    // The second callback is asked after each pass. It answers 1 < 3 and 2 < 3 with yes and 3 < 3
    // with no, which makes three passes and three sounded notes.
    playback.PlayPasses({0, 0, 0}, 192, wait, [&] { return ++passes < 3; });
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(CapturedKeys(devices->Log->Shorts()), (std::vector<int>{60, 60, 60}));

    // A stop in the middle of a pass ends them all, whatever Again would say.
    passes = 0;
    int waits = 0;
    playback.PlayPasses(
        {0, 0, 0}, 192,
        [&] {
            wait();
            if (++waits == 5)
                playback.StopSound();
        },
        [&] { return ++passes < 3; });
    // The callback is still asked once after the stopped pass and answers yes, 1 < 3, but no
    // second pass follows.
    EXPECT_EQ(passes, 1);
    playback.ReleaseSongStore();
}

TEST(SongPlayback, APortThatWillNotOpenIsReported)
{
    // A single device is offered, so port 7 does not exist and the opening has to fail.
    auto devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory scope(devices);
    TSongPlayback playback(nullptr, nullptr);
    std::string error;
    playback.OpenPortInBackground(7, [&](const std::string& e) { error = e; });
    playback.JoinPortOpener();
    EXPECT_NE(error, "");
}

} // namespace

namespace {

// A device whose loading ends only once the window's thread lets it, as a slow load would.
class TSlowLoadDevice final : public TMidiDevice {
public:
    explicit TSlowLoadDevice(std::atomic<bool>& Release) : FRelease(Release) { }
    void SendShort(uint32_t) override { }
    void Reset() override { }
    void Close() override { }
    // Spins until the flag is set, yielding so the other thread can run. The programs are recorded
    // after that, so the list stays as it was while the load is held up.
    void PreloadPrograms(std::span<const TMidiProgram> Programs) override
    {
        while (!FRelease)
            std::this_thread::yield();
        FLoaded.assign(Programs.begin(), Programs.end());
    }
    std::vector<TMidiProgram> PreloadedPrograms() const override { return FLoaded; }

private:
    // Refers to the factory's flag and does not own it, so the factory must outlive the devices it
    // opened. It is atomic because one thread sets it while another polls it.
    std::atomic<bool>& FRelease;
    std::vector<TMidiProgram> FLoaded;
};

class TSlowLoadFactory final : public TMidiDeviceFactory {
public:
    // No names are needed, as the test opens the mapper id and not a listed port.
    std::vector<std::string> OutputNames() override { return {}; }
    std::unique_ptr<TMidiDevice> Open(int32_t, TDriverCallback) override
    {
        return std::make_unique<TSlowLoadDevice>(Release);
    }
    std::atomic<bool> Release{false};
};

// The sounds load beside the calling thread, which goes on answering; a stop meanwhile means
// the play is not to start.
TEST(SongPlayback, PreloadWaitsBesideTheCallerAndAStopCancelsThePlay)
{
    auto devices = std::make_shared<TSlowLoadFactory>();
    TScopedMidiDeviceFactory scope(devices);
    TSongPlayback playback(nullptr, nullptr);
    playback.OpenPortInBackground(MidiMapperId, {});
    TMidiData& song = playback.Song();
    song.AddTrack(1);
    // A program change on channel 0 to program 40, which is the {0, 40} expected below. It shares
    // tick 0 with the note and is inserted before it.
    song.GetTrack(1)->InsertEvent(0, TMidiEventBytes{0xC0, 40, 0, {}});
    song.GetTrack(1)->InsertEvent(0, TMidiEventBytes{0x90, 60, 100, {}});
    playback.TrackOutputs().SetActive(true);

    for (bool stop : {false, true}) {
        // Must be cleared for each round: left true from the first, the second load would end at
        // once without waiting.
        devices->Release = false;
        int waits = 0;
        // The third call of this callback is what releases the device, so a preload that blocked
        // without calling back would never return. In the second round the callback also stops the
        // sound, and the result turns to false.
        const bool play = playback.PreloadSongPrograms([&] {
            // Still loading: the caller is called while the device works.
            if (++waits == 3) {
                devices->Release = true;
                if (stop)
                    playback.StopSound();
            }
        });
        // At least three, not exactly three: more calls may come between the release and the end
        // of the load.
        EXPECT_GE(waits, 3) << stop;
        EXPECT_EQ(play, !stop) << stop;
        // A stop cancels the play, not the load, so the programs are present in both rounds.
        EXPECT_EQ(playback.OutputPort().PreloadedPrograms(), (std::vector<TMidiProgram>{{0, 40}})) << stop;
    }
}

} // namespace
