// The options command's rules without a window: what an answer stores, and the move of the
// output port and the track outputs to another device.
#include <gtest/gtest.h>
#include <memory>

#include "main/OptionsCommand.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiDevice.h"
#include "midi/MidiOutput.h"
#include "midi/TrackOutputs.h"

// The answer is the same in each case. What varies is whether its settings are to be stored and
// which device the port really took.
TEST(OptionsCommand, OkStoresEverythingTheOneRunButtonOnlyTheDevice)
{
    TOptionsAnswer Answer;
    // Each value set here differs from the one a fresh ProgramOptions holds, so a field that was
    // stored can be told from one left alone.
    Answer.MidiDevice = 1;
    Answer.FontSize = 12;
    Answer.FontStyle = 8;
    Answer.ScaleRestrictor = false;
    Answer.ShowHints = false;
    struct TCase {
        bool Store;
        int32_t Device; // what the port took
        bool WriteDevice;
        int32_t FontSize;
        bool ShowHints;
    };
    // In the last case the answer asks for device 1 but the port ended on -1, and -1 must be
    // stored. In the middle case the device changes in memory while the return value says not to
    // write it.
    for (const TCase& Case : {TCase{true, 1, true, 12, false}, TCase{false, 1, false, 8, true},
             TCase{true, -1, true, 12, false}}) {
        // Fresh options for each case, so nothing stored by the one before can pass for a result.
        ProgramOptions Options;
        Answer.StoreSettings = Case.Store;
        EXPECT_EQ(StoreOptionsAnswer(Options, Answer, Case.Device), Case.WriteDevice);
        EXPECT_EQ(Options.MidiDevice, Case.Device) << "the device in use, never the one that failed";
        EXPECT_EQ(Options.FontSize, Case.FontSize);
        EXPECT_EQ(Options.FontStyle, Case.Store ? 8 : 0);
        EXPECT_EQ(Options.ShowHints, Case.ShowHints);
        EXPECT_EQ(Options.ScaleRestrictor, !Case.Store);
    }
}

TEST(OptionsCommand, TheRequestCarriesTheStoredValues)
{
    ProgramOptions Options;
    Options.MidiDevice = 1;
    Options.FontSize = 10;
    Options.FontStyle = 8;
    Options.ShowHints = false;
    const TOptionsRequest Request = OptionsRequestFrom(Options, {"a", "b"});
    EXPECT_EQ(Request.DeviceNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Request.MidiDevice, 1);
    EXPECT_EQ(Request.FontSize, 10);
    EXPECT_EQ(Request.FontStyle, 8);
    EXPECT_FALSE(Request.ShowHints);
    // Left at its default above, so this shows the default being carried over too.
    EXPECT_TRUE(Request.ScaleRestrictor);
}

TEST(OptionsCommand, APortMovesOrFallsBackToTheSynth)
{
    // Two devices exist, so 0 and 1 can be opened and 2 cannot. -1 is the built-in synth.
    auto Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory Scope(Devices);
    struct TCase {
        int32_t Chosen;
        int32_t InUse;
        const char* Error;
    };
    for (const TCase& Case : {TCase{1, 1, ""}, TCase{-1, -1, ""}, TCase{0, 0, ""},
             TCase{2, -1, "Unable to open port - the built-in synth plays instead."},
             TCase{-5, -1, "Unable to open port - the built-in synth plays instead."}}) {
        // Each case starts from an active port on device 0, with the track outputs pointing there
        // as well.
        TMidiOutputPort Port;
        Port.SetPortId(0);
        Port.SetActive(true);
        TTrackOutputs Outputs;
        Outputs.SetDefaultOutputPort(0);
        std::string Error;
        // Asking for 2 returns -1 and fills in the message; asking for -1 gives the same device
        // with no message, because the synth was the choice.
        EXPECT_EQ(MoveToOutputDevice(Port, Outputs, Case.Chosen, Error), Case.InUse) << Case.Chosen;
        EXPECT_EQ(Port.PortId(), Case.InUse);
        EXPECT_TRUE(Port.Active());
        // The port and the default for the tracks must move together, after a fallback too.
        EXPECT_EQ(Outputs.DefaultOutputPort(), Case.InUse);
        EXPECT_EQ(Error, Case.Error);
    }
}
