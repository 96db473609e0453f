#include "midi/MidiIterator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"
#include "midi/TrackOutputs.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t Msg(uint8_t Status, uint8_t Data1, uint8_t Data2)
{
    return PackShortMessage(Status, Data1, Data2);
}

// 192 ticks per quarter, 4/4, 500 ms per quarter; track 1 on channel 0 with program 24, a
// volume at 100, notes at 0 and 1000, a controller at 500 and a pitch bend at 999; track 2 on
// channel 1 with a program change at 960 and a sysex at 10.
class Iterator : public ::testing::Test {
protected:
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope{Devices};
    TCaptureLog& Log = *Devices->Log;
    TMidiData Song;
    TTrackOutputs Outputs;

    Iterator()
    {
        Song.New();
        Song.SetPPQN(192);
        Song.AddTrack(1);
        const uint8_t FourFour[4] = {4, 2, 24, 8};
        const uint8_t Tempo[3] = {0x07, 0xA1, 0x20};
        TMidiTrackStream& Conductor = *Song.GetTrack(0);
        Conductor.InsertMetaEvent(0, MetaTimeSignature, std::span<const uint8_t>(FourFour));
        Conductor.InsertMetaEvent(0, MetaTempo, std::span<const uint8_t>(Tempo));

        TMidiTrackStream& One = *Song.GetTrack(1);
        One.SetPatch(24);
        One.InsertEvent(0, TMidiEventBytes{0xB0, 7, 100});
        One.InsertEvent(0, TMidiEventBytes{0x90, 60, 90});
        One.InsertEvent(192, TMidiEventBytes{0x80, 60, 0});
        One.InsertEvent(500, TMidiEventBytes{0xB0, 10, 30});
        One.InsertEvent(999, TMidiEventBytes{0xE0, 0, 80});
        One.InsertEvent(1000, TMidiEventBytes{0x90, 62, 90});
        One.InsertEvent(1192, TMidiEventBytes{0x80, 62, 0});

        Song.AddTrack(2);
        TMidiTrackStream& Two = *Song.GetTrack(2);
        Two.SetChannel(1);
        const uint8_t Sysex[3] = {0x7E, 0x01, 0xF7};
        Two.InsertEvent(10, TMidiEventBytes{0xF0, 0, 0, std::span<const uint8_t>(Sysex)}, 3);
        Two.InsertEvent(960, TMidiEventBytes{0xC1, 40, 0});

        Outputs.SetMidiData(&Song);
        Outputs.SetActive(true);
        Log.Clear();
    }
};

TEST_F(Iterator, OutputsGetTheirProgramsWhenBound)
{
    TMidiIterator It(&Song);
    It.SetTrackOutputs(&Outputs);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC0, 24, 0)));
    EXPECT_EQ(It.TrackOutputs(), &Outputs);
}

TEST_F(Iterator, JumpChasesEverythingButNotes)
{
    TMidiIterator It(&Song);
    It.SetTrackOutputs(&Outputs);
    Log.Clear();
    It.SetPosition(1000);
    // The program change stored on the track is a record as well, sent again by the chase.
    EXPECT_THAT(Log.Shorts(),
        ElementsAre(
            Msg(0xC0, 24, 0), Msg(0xB0, 7, 100), Msg(0xB0, 10, 30), Msg(0xE0, 0, 80), Msg(0xC1, 40, 0)));
    Log.Clear();
    // Playing on sends the note at exactly 1000, which the jump left for the next move.
    It.Advance(500);
    EXPECT_EQ(It.Position(), 1191);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x90, 62, 90)));
    EXPECT_FALSE(It.SendNotes());
}

TEST_F(Iterator, AdvanceSendsInTimeOrderPerTrack)
{
    TMidiIterator It(&Song);
    It.SetTrackOutputs(&Outputs);
    Log.Clear();
    // 3 ms is one tick at this tempo; 1 ms would stay at tick 0 and send nothing yet.
    It.Advance(3);
    EXPECT_EQ(It.Position(), 1);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0xC0, 24, 0), Msg(0xB0, 7, 100), Msg(0x90, 60, 90)));
    Log.Clear();
    It.Advance(497);
    EXPECT_EQ(It.Position(), 192);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    It.Advance(3);
    EXPECT_THAT(Log.Shorts(), ElementsAre(Msg(0x80, 60, 0)));
}

TEST_F(Iterator, FinishedOncePastEveryRecord)
{
    TMidiIterator It(&Song);
    EXPECT_TRUE(It.Finished());
    It.SetTrackOutputs(&Outputs);
    It.Reset();
    EXPECT_FALSE(It.Finished());
    It.SetPosition(1192);
    EXPECT_FALSE(It.Finished());
    It.SetPosition(1193);
    EXPECT_TRUE(It.Finished());
    for (int32_t i = 0; i < Outputs.GetCount(); ++i)
        EXPECT_EQ(Outputs.GetOutput(i)->NextIndex, Song.GetTrack(i)->Count());
}

TEST_F(Iterator, MoveBackRewindsAndSendsProgramsAgain)
{
    TMidiIterator It(&Song);
    It.SetTrackOutputs(&Outputs);
    It.SetPosition(1100);
    Log.Clear();
    It.SetPosition(600);
    // Every track's own program first (the conductor track's is 0 on channel 0, and the chase
    // had left 24 and 40 on the device), then the chase from the start.
    EXPECT_THAT(Log.Shorts(),
        ElementsAre(Msg(0xC0, 0, 0), Msg(0xC0, 24, 0), Msg(0xC1, 0, 0), Msg(0xC0, 24, 0), Msg(0xB0, 7, 100),
            Msg(0xB0, 10, 30)));
    EXPECT_EQ(Outputs.GetOutput(2)->NextIndex, 2);
}

TEST_F(Iterator, WithoutOutputsNothingIsSent)
{
    TMidiIterator It(&Song);
    It.Advance(3000);
    EXPECT_TRUE(It.Finished());
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(Iterator, RebuiltSongStartsOverOnItsNewTracks)
{
    TMidiIterator It(&Song);
    It.SetTrackOutputs(&Outputs);
    It.SetPosition(1100);
    // Rebuilt under the active outputs: the first track keeps its place by index.
    Song.GetTrack(1)->InsertEvent(1050, TMidiEventBytes{0xB0, 1, 5});
    Log.Clear();
    It.SetPosition(1101);
    EXPECT_THAT(Log.Shorts(),
        ElementsAre(Msg(0xC0, 0, 0), Msg(0xC0, 24, 0), Msg(0xC1, 0, 0), Msg(0xC0, 24, 0), Msg(0xB0, 7, 100),
            Msg(0xB0, 10, 30), Msg(0xE0, 0, 80), Msg(0xB0, 1, 5), Msg(0xC1, 40, 0)));
}

} // namespace
