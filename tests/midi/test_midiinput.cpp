/*
 * Drives a TMidiInput through its take list, echo port and channel settings without MIDI hardware.
 * SetRecording brackets a take: true makes it current, false leaves it in the list under its
 * number. Where a port is opened, a scoped capture factory must be in place first, and its log
 * shows the opens and closes.
 */
#include <gtest/gtest.h>

#include "midi/CaptureDevice.h"
#include "midi/MidiInput.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTrackStream.h"

TEST(MidiInput, TakesAreNamedInTurn)
{
    TMidiInput Recorder;
    EXPECT_EQ(Recorder.EchoPort(), NoEchoPort);
    EXPECT_EQ(Recorder.GetTakeCount(), 0);
    EXPECT_EQ(Recorder.ChannelOverride(), -1);
    for (int I = 0; I < 2; ++I) {
        Recorder.SetRecording(true);
        EXPECT_TRUE(Recorder.Recording());
        EXPECT_NE(Recorder.CurrentTake(), nullptr);
        Recorder.SetRecording(true); // already recording: nothing
        Recorder.SetRecording(false);
    }
    ASSERT_EQ(Recorder.GetTakeCount(), 2);
    EXPECT_EQ(Recorder.GetTake(0)->GetTrackName(), "Take 1");
    EXPECT_EQ(Recorder.GetTake(1)->GetTrackName(), "Take 2");
    EXPECT_EQ(Recorder.GetTake(2), nullptr);
    EXPECT_EQ(Recorder.GetTake(-1), nullptr);
    EXPECT_EQ(Recorder.CurrentTake(), nullptr);
    // The next number is one above the highest in the names, not the count of takes: "Take 9" and
    // "Take 2" give 10.
    Recorder.GetTake(0)->SetTrackName("Take 9");
    EXPECT_EQ(Recorder.NextTakeName(), "Take 10");
    // A name without a number drops out, so "Take 2" alone decides and 3 follows.
    Recorder.GetTake(0)->SetTrackName("Take x");
    EXPECT_EQ(Recorder.NextTakeName(), "Take 3");
}

TEST(MidiInput, EchoPortOpensBeforeItLetsGo)
{
    // Two devices have the ids 0 and 1, so 7 below cannot open.
    auto Factory = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory Scope(Factory);
    TMidiInput Recorder;
    Recorder.SetEchoPort(1);
    EXPECT_EQ(Recorder.EchoPort(), 1);
    EXPECT_EQ(Factory->Log->Count(TCaptureKind::Open), 1);
    Recorder.SetEchoPort(1); // the same id changes nothing
    EXPECT_EQ(Factory->Log->Count(TCaptureKind::Open), 1);
    // A device that will not open leaves the port the recorder had.
    EXPECT_THROW(Recorder.SetEchoPort(7), EMidiOutputPort);
    EXPECT_EQ(Recorder.EchoPort(), 1);
    Recorder.SetRecording(true);
    EXPECT_EQ(Recorder.CurrentTake()->PortId(), 1);
    Recorder.SetRecording(false);
    Recorder.SetEchoPort(NoEchoPort);
    EXPECT_EQ(Recorder.EchoPort(), NoEchoPort);
    EXPECT_EQ(Factory->Log->Count(TCaptureKind::Close), 1);
}

TEST(MidiInput, ChannelOverrideAndDeviceNumbers)
{
    auto Factory = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope(Factory);
    TMidiInput Recorder;
    Recorder.SetEchoPort(0);
    Recorder.SetChannelOverride(3);
    EXPECT_EQ(Recorder.ChannelOverride(), 3);
    for (int32_t Bad : {-1, 8, 100})
        EXPECT_FALSE(Recorder.DeviceOpen(Bad)) << Bad;
    Recorder.CloseDevice(100); // outside 0..7: nothing
}
