/*
 * Checks the set of outputs that gives each track of a song its own port, using capture devices
 * that record messages instead of playing them. A test builds a song, hands it to the outputs,
 * switches them on and compares the log with the messages expected. The log is shared and also
 * records the opening of devices, so tests clear it just before the step they examine. Further
 * tests cover the list of programs a song needs and how it is loaded on the devices.
 */
#include "midi/TrackOutputs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "midi/CaptureDevice.h"
#include "midi/MidiData.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The members depend on their order, because they are initialised as declared: Scope and Log both
// use Devices. There are two devices, 0 and 1, so ports 7 and 9 used below cannot be opened.
class TrackOutputs : public ::testing::Test {
protected:
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory Scope{Devices};
    TCaptureLog& Log = *Devices->Log;
    TMidiData Song;

    // A conductor track and Tracks - 1 more, track n on channel n with program 20 + n.
    void Build(int Tracks)
    {
        Song.New();
        Song.SetPPQN(192);
        Song.AddTrack(0);
        for (int i = 1; i < Tracks; ++i) {
            Song.AddTrack(i);
            Song.GetTrack(i)->SetChannel(static_cast<uint8_t>(i));
            Song.GetTrack(i)->SetPatch(static_cast<uint8_t>(20 + i));
        }
    }
};

// Three ports share device 0, so it is opened once and closed once, when the outputs are switched
// off. Setting the song alone makes no outputs.
TEST_F(TrackOutputs, ActiveMakesOnePortPerTrackOnOneDevice)
{
    Build(3);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    EXPECT_FALSE(Outputs.Active());
    EXPECT_EQ(Outputs.GetCount(), 0);
    Outputs.SetActive(true);
    ASSERT_EQ(Outputs.GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        TTrackOutput* Output = Outputs.GetOutput(i);
        ASSERT_NE(Output, nullptr);
        EXPECT_EQ(Output->Track(), Song.GetTrack(i));
        EXPECT_EQ(Output->NextIndex, 0);
        EXPECT_TRUE(Output->Port().Active());
        EXPECT_EQ(Output->Port().PortId(), 0);
    }
    // Index 3 is one past the last output. An index outside the range gives null.
    EXPECT_EQ(Outputs.GetOutput(3), nullptr);
    EXPECT_EQ(Outputs.GetOutput(-1), nullptr);
    EXPECT_EQ(Log.Count(TCaptureKind::Open), 1);

    Outputs.SetActive(false);
    EXPECT_EQ(Outputs.GetCount(), 0);
    EXPECT_EQ(Log.Count(TCaptureKind::Close), 1);
}

// The active state is kept even when there is no song to make outputs for, and no device is
// opened.
TEST_F(TrackOutputs, NothingToMakeWithoutSong)
{
    TTrackOutputs Outputs;
    Outputs.SetActive(true);
    EXPECT_TRUE(Outputs.Active());
    EXPECT_EQ(Outputs.GetCount(), 0);
    EXPECT_THAT(Log.All(), IsEmpty());
}

TEST_F(TrackOutputs, NewSongKeepsActiveState)
{
    Build(2);
    TMidiData Other;
    Other.New();
    Other.AddTrack(3);
    TTrackOutputs Outputs;
    Outputs.SetDefaultOutputPort(1);
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    ASSERT_EQ(Outputs.GetCount(), 2);
    Outputs.SetMidiData(&Other);
    EXPECT_TRUE(Outputs.Active());
    ASSERT_EQ(Outputs.GetCount(), 2);
    // Both songs give two outputs, so the count alone would not show the exchange; the track
    // pointer does. The new outputs must also open on the default port chosen earlier.
    EXPECT_EQ(Outputs.GetOutput(1)->Track(), Other.GetTrack(1));
    EXPECT_EQ(Outputs.GetOutput(1)->Port().PortId(), 1);
}

// Both ports send to the same device, so each has to keep count of its own notes. A note started
// twice is switched off twice.
TEST_F(TrackOutputs, EachTrackSwitchesOffOnlyItsOwnNotes)
{
    Build(3);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    Outputs.GetOutput(1)->Port().NoteOn(1, 60, 100);
    Outputs.GetOutput(2)->Port().NoteOn(2, 64, 100);
    Outputs.GetOutput(2)->Port().NoteOn(2, 64, 100);
    Log.Clear();
    Outputs.GetOutput(1)->Port().AllNotesOff();
    EXPECT_THAT(Log.Shorts(), ElementsAre(PackShortMessage(0x81, 60, 0)));
    Log.Clear();
    Outputs.AllNotesOff();
    // Channel 1 is missing because its note was already switched off by its own port above.
    EXPECT_THAT(Log.Shorts(), ElementsAre(PackShortMessage(0x82, 64, 0), PackShortMessage(0x82, 64, 0)));
}

TEST_F(TrackOutputs, SendPatchesSendsEachTracksProgramOnce)
{
    Build(3);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    Log.Clear();
    Outputs.SendPatches();
    // Track 0 asks for program 0 on channel 0, which a fresh device already has.
    EXPECT_THAT(Log.Shorts(), ElementsAre(PackShortMessage(0xC1, 21, 0), PackShortMessage(0xC2, 22, 0)));
    Log.Clear();
    Outputs.SendPatches();
    // The programs sent a moment ago are still set on the device, so asking for them again sends
    // nothing.
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

TEST_F(TrackOutputs, ResetControllersAndPositions)
{
    Build(2);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    Outputs.GetOutput(1)->Port().OutEvent(TMidiEventBytes{0xB1, 7, 100});
    Outputs.GetOutput(0)->NextIndex = 2;
    Outputs.GetOutput(1)->NextIndex = 5;
    Log.Clear();
    Outputs.ResetControllers();
    // Only the controller that was changed is sent, on the channel where it was changed:
    // controller 7 goes from 100 back to 90.
    EXPECT_THAT(Log.Shorts(), ElementsAre(PackShortMessage(0xB1, 7, 90)));
    Outputs.ResetPositions();
    EXPECT_EQ(Outputs.GetOutput(0)->NextIndex, 0);
    EXPECT_EQ(Outputs.GetOutput(1)->NextIndex, 0);
}

TEST_F(TrackOutputs, PortThatWillNotOpenKeepsTheOutputsBefore)
{
    Build(2);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.AddOutput(0, 0);
    // Track 1 is asked to use port 7, which does not exist. The exception must leave the output
    // already made for track 0 in the list.
    EXPECT_THROW(Outputs.AddOutput(1, 7), EMidiOutputPort);
    EXPECT_EQ(Outputs.GetCount(), 1);

    TTrackOutputs Refused;
    Refused.SetDefaultOutputPort(9);
    Refused.SetMidiData(&Song);
    try {
        Refused.SetActive(true);
        FAIL() << "no port should open on device 9";
    } catch (const EMidiOutputPort& Error) {
        EXPECT_STREQ(Error.what(), "Unable to open port");
    }
    // When the first port fails to open while switching on, no half-made output may stay behind.
    EXPECT_EQ(Refused.GetCount(), 0);
}

// The outputs outlive the rebuilding of the song. Track() must then give null for a track that is
// gone, not a pointer to the old one, and code that walks the outputs has to allow for that.
TEST_F(TrackOutputs, OutputOfATrackTheSongLostHasNoTrack)
{
    Build(3);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    Outputs.SetActive(true);
    Song.New();
    Song.AddTrack(0);
    EXPECT_NE(Outputs.GetOutput(0)->Track(), nullptr);
    EXPECT_EQ(Outputs.GetOutput(2)->Track(), nullptr);
    Log.Clear();
    Outputs.SendPatches();
    // The output without a track is passed over, and the remaining track asks for nothing the
    // device does not already have.
    EXPECT_THAT(Log.Shorts(), IsEmpty());
}

} // namespace

namespace {

// Bank and program are followed for each channel, and a bank select counts from the next program
// change on: channel 0 gives {0, 24} first and {8, 24} after bank 8. A note before any program
// change uses program 0, so channel 2 gives {0, 0} and then {0, 11}. Channel 9 is listed under
// DrumBank. The result is sorted by bank, then program.
TEST_F(TrackOutputs, SongProgramsListsEachSoundOnce)
{
    Song.New();
    Song.SetPPQN(192);
    Song.AddTrack(1);
    TMidiTrackStream& One = *Song.GetTrack(1);
    One.InsertEvent(0, TMidiEventBytes{0xC0, 24, 0});
    One.InsertEvent(0, TMidiEventBytes{0x90, 60, 90});
    One.InsertEvent(10, TMidiEventBytes{0xB0, 0, 8}); // bank select
    One.InsertEvent(20, TMidiEventBytes{0xC0, 24, 0});
    One.InsertEvent(30, TMidiEventBytes{0xC1, 40, 0});
    One.InsertEvent(40, TMidiEventBytes{0xC0, 24, 0});  // again: listed once
    One.InsertEvent(50, TMidiEventBytes{0x92, 64, 90}); // notes before any program change
    One.InsertEvent(60, TMidiEventBytes{0xC2, 11, 0});
    Song.AddTrack(2);
    TMidiTrackStream& Drums = *Song.GetTrack(2);
    Drums.InsertEvent(0, TMidiEventBytes{0x99, 36, 90});
    Drums.InsertEvent(5, TMidiEventBytes{0xC9, 25, 0});
    Drums.InsertEvent(6, TMidiEventBytes{0x93, 36, 0}); // a note-off chooses nothing
    using P = TMidiProgram;
    EXPECT_EQ(SongPrograms(Song),
        (std::vector<P>{{0, 0}, {0, 11}, {0, 24}, {0, 40}, {8, 24}, {DrumBank, 0}, {DrumBank, 25}}));

    Song.New();
    EXPECT_TRUE(SongPrograms(Song).empty());
}

// Programs are loaded for each device, not for each port: several outputs on device 0 and one on
// device 1 give two devices times two programs, four messages in all.
TEST_F(TrackOutputs, PreloadReachesEveryDeviceOnce)
{
    Build(4);
    TTrackOutputs Outputs;
    Outputs.SetMidiData(&Song);
    const std::vector<TMidiProgram> Programs{{0, 21}, {0, 22}};
    Outputs.PreloadPrograms(Programs); // inactive: no device to load on
    EXPECT_EQ(Log.Count(TCaptureKind::Preload), 0);
    Outputs.SetActive(true);
    // Puts an output for track 3 on the second device, so that more than one device is in use.
    Outputs.AddOutput(3, 1);
    // Drops what switching on and adding the output recorded, so only the preloads of the next
    // call are counted.
    Log.Clear();
    Outputs.PreloadPrograms(Programs);
    std::vector<std::pair<int32_t, uint32_t>> Preloads;
    for (const TCapturedMessage& M : Log.All())
        if (M.Kind == TCaptureKind::Preload)
            Preloads.emplace_back(M.DeviceId, M.Message);
    EXPECT_THAT(
        Preloads, ElementsAre(std::pair(0, 21u), std::pair(0, 22u), std::pair(1, 21u), std::pair(1, 22u)));
}

} // namespace
