/*
 * Checks how MIDI output devices are opened, driven and closed: a capture device that logs what it
 * gets, the system sequencer and the software synth. Some tests hold a device directly, others go
 * through TMidiOutputPort, which takes its device from the factory that is installed at the time.
 * That factory and the environment variables are shared by the whole process, so scope objects
 * change them and put the former state back. Expectations that depend on the machine stand behind
 * access() checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "midi/CaptureDevice.h"
#include "midi/FluidSynthDevice.h"
#include "midi/MidiOutput.h"
#include "midi/SeqDevice.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Sets or clears an environment variable for one scope.
class TScopedEnv {
public:
    TScopedEnv(const char* Name, const char* Value) : Name(Name)
    {
        // The old value is copied into a string before the variable changes, because setenv and
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(Name))
            Old = old, HadOld = true;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~TScopedEnv()
    {
        if (HadOld)
            setenv(Name, Old.c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    // Only the pointer is kept, and the destructor uses it again, so the name must outlive the
    // object, as a string literal does.
    const char* Name;
    std::string Old;
    // Tells a variable that was set to an empty text from one that was not set, which Old alone
    // cannot.
    bool HadOld = false;
};

TEST(CaptureDevice, RecordsEveryMessageInOrderWithItsTime)
{
    TCaptureDeviceFactory factory(1);
    std::vector<uint32_t> notifications;
    auto device = factory.Open(0, [&](uint32_t Msg, uintptr_t, uintptr_t) { notifications.push_back(Msg); });
    ASSERT_NE(device, nullptr);
    device->SendShort(PackShortMessage(0x90, 60, 100));
    device->SendShort(PackShortMessage(0x80, 60, 0));
    device->Reset();
    device->Close();
    device->Close();
    device->SendShort(PackShortMessage(0x90, 61, 100)); // closed: not recorded

    const auto all = factory.Log->All();
    // Open, two short messages, reset and one close make five. The second Close and the note sent
    // after it leave no record.
    ASSERT_THAT(all, SizeIs(5));
    const TCaptureKind kinds[] = {TCaptureKind::Open, TCaptureKind::Short, TCaptureKind::Short,
        TCaptureKind::Reset, TCaptureKind::Close};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Kind, kinds[i]) << i;
        EXPECT_EQ(all[i].DeviceId, 0);
        if (i > 0) {
            // Equal times are allowed, since neighbouring messages can fall on the same clock
            // reading.
            EXPECT_LE(all[i - 1].Time, all[i].Time);
        }
    }
    // Record 0 is the opening, so the first short message is at index 1.
    EXPECT_EQ(all[1].Status(), 0x90);
    EXPECT_EQ(all[1].Data1(), 60);
    EXPECT_EQ(all[1].Data2(), 100);
    EXPECT_THAT(notifications, ElementsAre(DriverMessageOpen, DriverMessageClose));
}

TEST(CaptureDevice, FactoryKnowsItsDevices)
{
    TCaptureDeviceFactory factory(2);
    EXPECT_THAT(factory.OutputNames(), ElementsAre("Capture 0", "Capture 1"));
    // With two devices the indexes are 0 and 1; -1 opens as well, while -2 is refused like an
    // index past the end.
    for (int id : {-1, 0, 1})
        EXPECT_NE(factory.Open(id, {}), nullptr) << id;
    for (int id : {-2, 2, 100})
        EXPECT_EQ(factory.Open(id, {}), nullptr) << id;
}

TEST(DeviceFactory, TestsReplaceItForAScope)
{
    const auto before = MidiDeviceFactory();
    {
        auto capture = std::make_shared<TCaptureDeviceFactory>(3);
        TScopedMidiDeviceFactory scope(capture);
        EXPECT_EQ(MidiDeviceFactory(), capture);
        EXPECT_THAT(MidiOutputDeviceNames(), SizeIs(3));
        TMidiOutputPort port;
        // Ids count from 0, so 2 is the last of the three devices, and the note below must be
        // logged under that id.
        port.SetPortId(2);
        port.SetActive(true);
        port.NoteOn(0, 60, 1);
        EXPECT_THAT(capture->Log->Shorts(2), ElementsAre(PackShortMessage(0x90, 60, 1)));
    }
    EXPECT_EQ(MidiDeviceFactory(), before);
}

TEST(Sequencer, NoSequencerMeansNoPorts)
{
    const auto names = SequencerOutputNames();
    // This is checked one way only: a sequencer node that exists does not promise any ports.
    if (access("/dev/snd/seq", F_OK) != 0) {
        EXPECT_THAT(names, IsEmpty());
    }
    // An index past the last port names no device.
    EXPECT_EQ(TSeqDevice::Open(static_cast<int32_t>(names.size())), nullptr);
    EXPECT_EQ(TSeqDevice::Open(-1), nullptr);

    TScopedMidiDeviceFactory scope(MakeSystemMidiDevices({}));
    EXPECT_EQ(MidiOutputDeviceNames(), names);
    TMidiOutputPort port;
    // The first id past the end, which is 0 when the list is empty, so opening must fail on every
    // machine.
    port.SetPortId(static_cast<int32_t>(names.size()));
    EXPECT_THROW(port.SetActive(true), EMidiOutputPort);
    EXPECT_FALSE(port.Active());
}

TEST(SynthSettings, SoundFontFromSettingThenSystemDefault)
{
    // mkstemp writes the final name over the X's, so this has to be a writable array.
    char path[] = "/tmp/vorlane-font-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(FindGeneralMidiSoundFont(path), path);
    // From here on the same path names a missing file, which the next check relies on.
    std::remove(path);
    // A setting that names nothing falls back to what the system has.
    EXPECT_EQ(FindGeneralMidiSoundFont(path), FindGeneralMidiSoundFont(""));
    if (access("/usr/share/sounds/sf2/default-GM.sf2", R_OK) == 0) {
        EXPECT_EQ(FindGeneralMidiSoundFont(""), "/usr/share/sounds/sf2/default-GM.sf2");
    }
}

TEST(SynthSettings, EnvironmentChoosesTheAudioDriverFirst)
{
    struct Case {
        const char* Env;
        const char* Setting;
        std::string Driver;
    };
    // A driver named in the environment beats the setting; with the variable unset the setting
    // decides, and with neither the result is empty.
    const Case cases[] = {
        {"none", "pulseaudio", "none"},
        {nullptr, "jack", "jack"},
        {"", "alsa", "alsa"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        TScopedEnv env("VORLANE_AUDIO_DRIVER", c.Env);
        TMidiDeviceSettings settings;
        if (c.Setting)
            settings.Synth["audio.driver"] = c.Setting;
        EXPECT_EQ(RequestedAudioDriver(settings), c.Driver) << (c.Env ? c.Env : "(unset)");
    }
}

class SynthFaults : public ::testing::Test {
protected:
    std::vector<std::string> Reports;
    TMidiDeviceSettings Settings;
    void SetUp() override
    {
        // The callback holds the fixture's address, which stays valid because the synths are
        // locals of the test bodies and go first.
        Settings.Report = [this](const std::string& Text) { Reports.push_back(Text); };
    }
    // The synth must take messages whatever went wrong at opening.
    static void Play(TMidiDevice& Device)
    {
        Device.SendShort(PackShortMessage(0xC0, 24, 0));
        Device.SendShort(PackShortMessage(0x90, 60, 100));
        Device.SendShort(PackShortMessage(0x80, 60, 0));
        Device.Reset();
    }
};

TEST_F(SynthFaults, NoAudioOutputIsReportedOnceAndPlaysNowhere)
{
    // Clearing the variable lets the "file" setting below decide, whatever the caller's
    // environment says.
    TScopedEnv env("VORLANE_AUDIO_DRIVER", nullptr);
    Settings.Synth["audio.driver"] = "file";
    Settings.Synth["audio.file.name"] = "/nonexistent-folder/out.wav";
    {
        TFluidSynthDevice synth(Settings);
        EXPECT_EQ(synth.AudioDriver(), "none");
        Play(synth);
    }
    // The first synth is already destroyed, so the single report expected below means that repeats
    // are held back across devices, not just within one.
    TFluidSynthDevice again(Settings);
    Play(again);
    ASSERT_THAT(Reports, SizeIs(1));
    EXPECT_THAT(Reports[0], HasSubstr("could not open an audio output (tried a sound file)"));
}

TEST_F(SynthFaults, BadSoundFontAndSettingsAreReported)
{
    // Without audio output no driver report can arise, which leaves only those about the settings
    // and the font to count.
    TScopedEnv env("VORLANE_AUDIO_DRIVER", "none");
    char path[] = "/tmp/vorlane-font-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The file exists and can be read, so it passes the lookup and fails only when it is loaded as
    // a font.
    ASSERT_EQ(write(fd, "not a sound font", 16), 16);
    close(fd);
    Settings.SoundFont = path;
    Settings.Synth["synth.polyphony"] = "many";
    Settings.Synth["no.such.setting"] = "1";
    {
        TFluidSynthDevice synth(Settings);
        EXPECT_EQ(synth.SoundFont(), "");
        Play(synth);
    }
    std::remove(path);
    ASSERT_THAT(Reports, SizeIs(3));
    // The reports about settings come before the one about the font, and "no.such.setting" comes
    // first although it was added last: the order follows the keys.
    EXPECT_THAT(Reports[0], HasSubstr("\"no.such.setting\""));
    EXPECT_THAT(Reports[1], HasSubstr("\"synth.polyphony\" = \"many\""));
    EXPECT_THAT(Reports[2], HasSubstr("could not be loaded"));

    Reports.clear();
    Settings.Synth.clear();
    Settings.SoundFont = "/nonexistent-folder/font.sf2";
    TFluidSynthDevice fallback(Settings);
    ASSERT_THAT(Reports, SizeIs(1));
    EXPECT_THAT(Reports[0], HasSubstr("\"/nonexistent-folder/font.sf2\" was not found"));
    // A font that is missing is replaced by the system's, whereas the damaged one above left the
    // synth with no font at all.
    EXPECT_EQ(fallback.SoundFont(), FindGeneralMidiSoundFont(""));
}

TEST(SystemDevices, BuiltInSynthIsTheMapperDevice)
{
    TScopedEnv env("VORLANE_AUDIO_DRIVER", "none");
    std::vector<std::string> reports;
    TMidiDeviceSettings settings;
    settings.Report = [&](const std::string& Text) { reports.push_back(Text); };
    TScopedMidiDeviceFactory scope(MakeSystemMidiDevices(settings));
    struct TListeningPort : TMidiOutputPort {
        std::vector<uint32_t> Messages;
        void DriverMessage(uint32_t Msg, uintptr_t, uintptr_t) override { Messages.push_back(Msg); }
    } preview;
    TMidiOutputPort track;
    preview.SetPortId(MidiMapperId);
    track.SetPortId(MidiMapperId);
    preview.SetActive(true);
    track.SetActive(true);
    // Two active ports on the same id show up as one open device.
    EXPECT_THAT(OpenOutputDeviceIds(), ElementsAre(MidiMapperId));
    // The sounds one port loads ahead are the shared device's.
    const std::vector<TMidiProgram> programs{{0, 40}};
    track.PreloadPrograms(programs);
    EXPECT_EQ(preview.PreloadedPrograms(), programs);
    track.SetPatch(0, 24, 0);
    track.NoteOn(0, 67, 100);
    preview.NoteOn(0, 69, 100);
    track.SetActive(false);
    preview.SetActive(false);
    EXPECT_THAT(OpenOutputDeviceIds(), IsEmpty());
    // The port hears one opening and one closing of its own; the second port coming and going on
    // the shared device adds nothing.
    EXPECT_THAT(preview.Messages, ElementsAre(DriverMessageOpen, DriverMessageClose));
    EXPECT_THAT(reports, IsEmpty());
}

} // namespace
