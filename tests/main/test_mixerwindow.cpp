// The mixer panel, the tuning dialog and the patch picker on the main window, with scripted
// dialogs and capture devices.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "main/AnimatePanel.h"
#include "main/MixerPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"

namespace {

// A file that cannot be opened gives an empty string, so a check for a tag fails in the test
// instead of needing its own error path.
QString ReadText(const QString& Path)
{
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
}

// (status, data1, data2) of every channel event of every track of a MIDI file.
std::vector<std::array<int, 3>> ChannelEvents(const QString& Path)
{
    // Reads the exported file back through the MIDI loader, so the tests judge what was written to
    // disk and not the song in memory.
    TMidiData Data;
    Data.SetFileName(Path.toStdString());
    Data.LoadFromFile();
    std::vector<std::array<int, 3>> Events;
    for (int32_t T = 0; T < Data.GetTrackCount(); ++T) {
        TMidiTrackStream* Track = Data.GetTrack(T);
        for (int32_t I = 0; I < Track->Count(); ++I) {
            const TMidiEvent* E = Track->GetEvent(I);
            // Status bytes from 0xF0 up are system and meta events, which belong to no channel.
            // The channel number stays in the low four bits of the status, so callers must include
            // it in what they look for.
            if (E->Status < 0xF0)
                Events.push_back({E->Status, E->Data1, E->Data2});
        }
    }
    return Events;
}

// All three bytes must match. For a program change, which has one data byte, the tests expect 0 as
// the third.
bool Has(const std::vector<std::array<int, 3>>& Events, std::array<int, 3> Event)
{
    return std::find(Events.begin(), Events.end(), Event) != Events.end();
}

} // namespace

// Starts the main window with one playable line on its first page, so an export has notes to
// write, and with scripted answers wherever a dialog would open.
class MixerWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Start();
        Window->RichEdit1->SetLines({"G, 0, 2, 3, x, Q"});
        // Cleared after the line is set, so that a later true value comes from the test's own
        // steps.
        Window->Tab(1).Modified = false;
    }
    TMixerPanel& Mixer() { return *Window->GroupBoxMixer; }
    // Puts the name into the scripted save prompt before the click that asks for it. The path
    // comes back even when nothing was written, as with a muted page.
    QString Export(const QString& Name)
    {
        Prompts->SaveName = Dir.filePath(Name);
        Window->SaveMidiOfSong1Click();
        return Prompts->SaveName;
    }
};

// Follows each value from its control to the page and back to its default, then checks that mute
// and solo exclude each other.
TEST_F(MixerWindow, ValuesWriteThePageAndResetLabelsRestoreDefaults)
{
    Mixer().UpDownMixerVolume->setValue(60);
    // The control counts channels from one and the page from zero, so 5 is stored as 4.
    Mixer().UpDownMixerChannel->setValue(5);
    Mixer().TrackBarMixerBalance->setValue(20);
    Mixer().UpDownMixerDelay->setValue(-12);
    Mixer().UpDownMixerKey->setValue(3);
    // A reference to the live page, so the checks further down see later changes without fetching
    // it again.
    const TTabStorage& Page = Window->Tab(1);
    EXPECT_EQ(Page.Volume, 60);
    EXPECT_EQ(Page.Channel, 4);
    EXPECT_EQ(Page.Balance, 20);
    EXPECT_EQ(Mixer().LabelBalancePosition->text(), "20");
    EXPECT_EQ(Page.Delay, -12);
    EXPECT_EQ(Page.MixerKey, 3);
    EXPECT_TRUE(Page.Modified);

    // Cleared first, because the edits above set it and the resets must leave it false.
    Window->Tab(1).Modified = false;
    Mixer().lblVolumeClick();
    Mixer().LabelBalanceClick();
    Mixer().LabeltransposeClick();
    Mixer().labelinstrumentdelayClick();
    // Set to a value other than the current channel, so the reset must read the page's own
    // default: 13 on the page, 14 in the control.
    Window->Tab(1).DefaultChannel = 13;
    Mixer().LabelChannelClick();
    EXPECT_EQ(Mixer().UpDownMixerVolume->value(), 100);
    EXPECT_EQ(Page.Volume, 100);
    EXPECT_EQ(Page.Balance, 64);
    EXPECT_EQ(Page.MixerKey, 0);
    EXPECT_EQ(Page.Delay, 0);
    EXPECT_EQ(Mixer().UpDownMixerChannel->value(), 14);
    EXPECT_EQ(Page.Channel, 13);
    EXPECT_FALSE(Page.Modified); // a reset is no edit

    Window->grpVLXPlay->chkLoopAll->setChecked(true);
    // Solo and Loop All are switched on first, so that the click on mute has something to switch
    // off.
    Mixer().CheckBoxSoloInstrument->setChecked(true);
    Mixer().CheckBoxMuteInstrument->click();
    EXPECT_TRUE(Page.Mute);
    EXPECT_FALSE(Page.Solo);
    EXPECT_FALSE(Mixer().CheckBoxSoloInstrument->isChecked());
    EXPECT_FALSE(Window->grpVLXPlay->chkLoopAll->isChecked());
    EXPECT_TRUE(Mixer().CheckBoxMuteInstrument->styleSheet().contains("red"));
    Mixer().CheckBoxSoloInstrument->click();
    EXPECT_FALSE(Page.Mute);
    EXPECT_TRUE(Page.Solo);
}

// Checks that the mixer settings end up as events in the exported file and that muting the song's
// one page with notes leaves nothing to export.
TEST_F(MixerWindow, MixerValuesReachTheMidiSong)
{
    Mixer().UpDownMixerVolume->setValue(60);
    Mixer().TrackBarMixerBalance->setValue(20);
    Mixer().UpDownMixerKey->setValue(2);
    // Added to the page's own key of 2, which moves the notes three half steps: 55 becomes 58 and
    // 72 becomes 75.
    Window->grpPlaySettings->UpDownSongKey->setValue(1);
    const std::vector<std::array<int, 3>> Events = ChannelEvents(Export("mixer.mid"));
    const int Channel = Window->Tab(1).Channel;
    // Controller 7 is the channel volume and controller 10 the pan position, which carries the
    // balance.
    EXPECT_TRUE(Has(Events, {0xB0 | Channel, 7, 60}));
    EXPECT_TRUE(Has(Events, {0xB0 | Channel, 10, 20}));
    // 'G, 0, 2, 3, x' on the mandolin is 55, 64 and 72, moved three half steps, at the volume.
    EXPECT_TRUE(Has(Events, {0x90 | Channel, 58, 60}));
    EXPECT_TRUE(Has(Events, {0x90 | Channel, 75, 60}));

    Mixer().CheckBoxMuteInstrument->click(); // a muted page is not played
    // Drops earlier messages, so that one found below belongs to the refused export.
    Prompts->Shown.clear();
    Export("muted.mid");
    EXPECT_FALSE(Prompts->Shown.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.filePath("muted.mid")));
}

// The dialog is scripted twice, first cancelled and then confirmed, and the page may change in the
// second round alone.
TEST_F(MixerWindow, TuningFromTheDialogIsShownSavedAndOnlyOnOk)
{
    const std::string Before = Window->Tab(1).Tuning;
    // An empty optional plays the part of Cancel.
    Dialogs->Tunings = {std::nullopt};
    Window->LabelSelectTuningClick();
    EXPECT_EQ(Window->Tab(1).Tuning, Before);
    EXPECT_FALSE(Window->Tab(1).Modified);
    ASSERT_EQ(Dialogs->HandedTunings.size(), 1u);
    EXPECT_EQ(Dialogs->HandedTunings[0].Kind, "Mandolin");
    // Strings are counted from zero, so the four strings of the mandolin end at 3.
    EXPECT_EQ(Dialogs->HandedTunings[0].HighestString, 3);

    Dialogs->Tunings = {std::string("242445434137")};
    Window->LabelSelectTuningClick();
    EXPECT_EQ(Window->Tab(1).Tuning, "242445434137");
    EXPECT_EQ(Mixer().LabelSelectTuning->text(), "F D A E  ");
    EXPECT_TRUE(Window->Tab(1).Modified);
    Prompts->SaveName = Dir.filePath("tuned.vxl");
    Window->SaveSongAs1Click();
    EXPECT_TRUE(ReadText(Dir.filePath("tuned.vxl")).contains("*ZTUNINGZ: 242445434137"));
}

TEST_F(MixerWindow, TuningOkClearsTheScaleAlsoWhenTheTuningStaysAndCancelKeepsIt)
{
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    // Lets the switch to advanced mode take effect before the scale label is clicked.
    QApplication::processEvents();
    QTest::mouseClick(Mixer().LabelScale, Qt::LeftButton);
    // Without a scale on the neck, the check after OK would pass for no reason.
    ASSERT_TRUE(Window->InstrumentDisplay().FNeckShowsScale);
    const std::string Before = Window->Tab(1).Tuning;

    Dialogs->Tunings = {std::nullopt};
    QTest::mouseClick(Mixer().LabelSelectTuning, Qt::LeftButton);
    EXPECT_TRUE(Window->InstrumentDisplay().FNeckShowsScale) << "Cancel leaves the scale";

    // OK with the tuning the page already has, which separates the effect of confirming from that
    // of a changed tuning.
    Dialogs->Tunings = {Before};
    QTest::mouseClick(Mixer().LabelSelectTuning, Qt::LeftButton);
    // One entry per click: the dialog opened both times.
    ASSERT_EQ(Dialogs->HandedTunings.size(), 2u);
    EXPECT_FALSE(Window->InstrumentDisplay().FNeckShowsScale) << "OK clears it, changed or not";
    EXPECT_EQ(Window->Tab(1).Tuning, Before);
    EXPECT_FALSE(Window->Tab(1).Modified) << "an unchanged tuning is no change";
}

// Covers the three results of the picker: sounds tried while it is open, a patch chosen for the
// page, and an instrument line put into the text.
TEST_F(MixerWindow, PatchPickerChoosesAuditionsAndInserts)
{
    Dialogs->Auditions = {{0, 32, 0, 52, 100, 1}};
    Dialogs->Patches = {TPatchChoice{40, "Violin (40)", {}}};
    Window->LabelSelectPatchClick();
    EXPECT_EQ(Window->Tab(1).Patch, 40);
    EXPECT_EQ(Mixer().LabelSelectPatch->text(), "Instrument: Violin (40)");
    EXPECT_TRUE(Window->Tab(1).Modified);
    const std::vector<uint32_t> Sent = Devices->Log->Shorts();
    // The audition goes straight to the device: a program change to 32, then note 52 with velocity
    // 100. Other messages may lie around them, so each is searched for by itself.
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), PackShortMessage(0xC0, 32, 0)), Sent.end());
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), PackShortMessage(0x90, 52, 100)), Sent.end());
    EXPECT_TRUE(Has(ChannelEvents(Export("violin.mid")), {0xC0 | Window->Tab(1).Channel, 40, 0}));

    Window->GotoEditorLine(0, true);
    // A choice with patch -1 carries a text line instead. It goes into the editor, and the page
    // keeps its patch of 40.
    Dialogs->Patches = {TPatchChoice{-1, {}, "*Instrument Acoustic Guitar(nylon)"}};
    Window->LabelSelectPatchClick();
    // Inserted at the caret as every inserted line is: after a line with text, an empty line after it.
    EXPECT_EQ(Window->RichEdit1->Line(1), "*Instrument Acoustic Guitar(nylon)");
    EXPECT_EQ(Window->RichEdit1->Line(2), "");
    // Lines count from zero: the inserted line is 1, and the caret ends on the empty line after
    // it.
    EXPECT_EQ(Window->CaretLine(), 2);
    EXPECT_EQ(Window->Tab(1).Patch, 40);
}

// The values are checked in three places: on the labels, as tags in the song file, and as meta
// events in the MIDI file.
TEST_F(MixerWindow, TempoAndTimeSignatureReachTheSongFileAndTheMidiSong)
{
    Dialogs->Tempos = {96};
    // The first two digits are the upper number and the last two the lower, as the labels show: 3
    // and 8.
    Dialogs->TimeSignatures = {std::string("0308")};
    Window->lblTempoClick();
    Window->LabelSigUpperClick();
    EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 96");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigUpper->text(), "3");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigLower->text(), "8");
    Prompts->SaveName = Dir.filePath("waltz.vxl");
    Window->SaveSongAs1Click();
    const QString Text = ReadText(Dir.filePath("waltz.vxl"));
    for (const char* Tag : {"*ZTEMPOZ: 96", "*ZSIGUPPERZ: 3", "*ZSIGLOWERZ: 8"})
        EXPECT_TRUE(Text.contains(Tag)) << Tag;

    TMidiData Data;
    Data.SetFileName(Export("waltz.mid").toStdString());
    Data.LoadFromFile();
    // Set by OR over all events of the first track, so one matching event is enough wherever it
    // stands.
    bool Tempo = false, Meter = false;
    const TMidiTrackStream* Conductor = Data.GetTrack(0);
    for (int32_t I = 0; I < Conductor->Count(); ++I) {
        const TMidiEvent* E = const_cast<TMidiTrackStream*>(Conductor)->GetEvent(I);
        // The values are read from index 1 on. The three tempo bytes 09 89 68 form 0x098968, which
        // is 625,000. The size is tested before any index is used.
        const std::vector<uint8_t>& B = E->DataBlock;
        // 96 quarter notes a minute: 625,000 microseconds a quarter.
        Tempo |= E->IsMeta(0x51) && B.size() >= 4 && B[1] == 0x09 && B[2] == 0x89 && B[3] == 0x68;
        // The MIDI format stores the lower number as a power of two, so an eighth is written as 3,
        // since 2 to the third is 8.
        Meter |= E->IsMeta(0x58) && B.size() >= 3 && B[1] == 3 && B[2] == 3;
    }
    EXPECT_TRUE(Tempo);
    EXPECT_TRUE(Meter);
}
