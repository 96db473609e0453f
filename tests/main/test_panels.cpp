// The panels on their own: what they read from their controls and show from a page.

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "main/ControlLocks.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "song/TabStorage.h"

namespace {

// A code is the button's number counted from 1, plus 100 for dotted or 1000 for a triplet. 103 is
// therefore the third button, index 2, with a dot; 1004 is the fourth, index 3, as a triplet.
TEST(NoteEntryPanel, DurationCodesGoBothWays)
{
    EnsureQApp();
    TNoteEntryPanel panel;
    struct Case {
        int32_t Code;
        int Button;
        bool Dotted, Triplet;
        std::string Token;
    } cases[] = {
        {1, 0, false, false, " W"},
        {103, 2, true, false, ".Q"},
        {1004, 3, false, true, "/E"},
        {7, 6, false, false, " F"},
    };
    for (const Case& c : cases) {
        // Passed by reference and rewritten by the call. Its first character is the mark, a dot, a
        // slash or a space, and the second is the letter of the duration.
        std::string token = " Q";
        panel.SelectDurationButton(c.Code, token);
        EXPECT_TRUE(panel.DurationButtons[c.Button]->isChecked()) << c.Code;
        EXPECT_EQ(panel.chkDotted->isChecked(), c.Dotted) << c.Code;
        EXPECT_EQ(panel.chkTriplet->isChecked(), c.Triplet) << c.Code;
        // Reading the code back from the buttons must give the number that was put in, so the two
        // directions are checked against each other.
        EXPECT_EQ(panel.DurationCode(), c.Code) << c.Code;
        EXPECT_EQ(panel.GetDurationIndex(), c.Button) << c.Code;
        EXPECT_EQ(token, c.Token) << c.Code;
    }
    panel.ClearDottedAndTriplet();
    EXPECT_FALSE(panel.chkDotted->isChecked() || panel.chkTriplet->isChecked());

    TControlLocks locks;
    panel.AddLocks(locks);
    // Locks act on the controls the panel has handed over with AddLocks, so that call has to come
    // first.
    locks.Apply(TPlayState::Midi, false);
    EXPECT_FALSE(panel.DurationButtons[6]->isEnabled());
    EXPECT_FALSE(panel.LabelSave->isEnabled());
    EXPECT_TRUE(panel.CheckBoxAdvancedMode->isEnabled()) << "the mode box is never locked";
}

TEST(PlaySettingsPanel, CountInBarsAndReset)
{
    EnsureQApp();
    TPlaySettingsPanel panel;
    // The number is set while Count In is unticked: the box keeps its 3, but the count that
    // playing would use is 0 until the tick is there.
    panel.UpDownCountInbars->setValue(3);
    EXPECT_EQ(panel.CountInBars(), 0) << "without the tick";
    EXPECT_EQ(panel.CountInBarsBox(), 3);
    EXPECT_FALSE(panel.UpDownCountInbars->isEnabled());
    panel.chkCountIn->setChecked(true);
    EXPECT_TRUE(panel.UpDownCountInbars->isEnabled());
    EXPECT_EQ(panel.CountInBars(), 3);
    panel.chkMetronome->setChecked(true);
    panel.UpDownSongKey->setValue(5);
    // Every value checked below was moved off its reset value beforehand: both ticks are set, the
    // bars are at 3 and the key is at 5.
    panel.Reset();
    EXPECT_FALSE(panel.chkMetronome->isChecked() || panel.chkCountIn->isChecked());
    EXPECT_EQ(panel.UpDownCountInbars->value(), 1);
    EXPECT_EQ(panel.UpDownSongKey->value(), 0);
    // Taking the Count In tick away also greys out the number box, as it does when the user
    // unticks it.
    EXPECT_FALSE(panel.UpDownCountInbars->isEnabled());
}

TEST(MixerPanel, ShowsThePageWithoutSignals)
{
    EnsureQApp();
    TMixerPanel panel;
    TTabStorage page = NewInstrumentPage("MANDOLIN");
    page.Volume = 90;
    page.Balance = 30;
    page.Channel = 4;
    page.Delay = -5;
    page.MixerKey = 2;
    page.Mute = true;
    // Counts change signals from the volume and balance controls, connected before the page is
    // loaded. On the main window such a signal writes the page and marks it modified, so showing a
    // page must not raise one.
    int changes = 0;
    QObject::connect(panel.UpDownMixerVolume, &QSpinBox::valueChanged, [&] { ++changes; });
    QObject::connect(panel.TrackBarMixerBalance, &QSlider::valueChanged, [&] { ++changes; });
    panel.LoadMixerFromInstrument(page);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(panel.UpDownMixerVolume->value(), 90);
    EXPECT_EQ(panel.TrackBarMixerBalance->value(), 30);
    EXPECT_EQ(panel.LabelBalancePosition->text(), "30");
    // Channels are shown from 1: the page's 4 reads 5.
    EXPECT_EQ(panel.UpDownMixerChannel->value(), 5);
    EXPECT_EQ(panel.UpDownMixerDelay->value(), -5);
    EXPECT_EQ(panel.UpDownMixerKey->value(), 2);
    EXPECT_TRUE(panel.CheckBoxMuteInstrument->isChecked());
    EXPECT_EQ(panel.LabelSelectPatch->text(), "Instrument: Acoustic Guitar (steel)");
    EXPECT_EQ(panel.LabelSelectTuning->text(), "G D A E  ");
    EXPECT_EQ(panel.title(), "Mandolin");
    // The scale's name is cut out of the list entry: the padding, the equals sign and the step
    // pattern after it do not reach the label.
    panel.ShowScale(QStringLiteral("   C   "), QStringLiteral("Major (Ionian)              =WWHWWWH"));
    EXPECT_EQ(panel.lblScaleType->text(), "Major (Ionian)");

    TControlLocks locks;
    panel.AddLocks(locks);
    // The balance and the tuning label are locked while the drum grid plays, and going back to
    // idle must release the balance again.
    locks.Apply(TPlayState::DrumGrid, true);
    EXPECT_FALSE(panel.TrackBarMixerBalance->isEnabled());
    EXPECT_FALSE(panel.LabelSelectTuning->isEnabled());
    locks.Apply(TPlayState::Idle, true);
    EXPECT_TRUE(panel.TrackBarMixerBalance->isEnabled());
}

} // namespace
