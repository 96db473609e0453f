/*
 * Drives the options dialog from inside its blocking Run: a test queues its clicks with WhenShown,
 * then calls Run, whose event loop fires them and whose return value carries the answer. The
 * fixture's Request is the common start, and the preview callback writes to Shown, so a test can
 * see which font the dialog last asked for. Queueing has to come before Run, and the queued clicks
 * must end on a button that closes the window, or Run would not return.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/frmOptions.h"

namespace {

template <typename F> void WhenShown(F Action)
{
    QTimer::singleShot(0, Action);
}

struct TPreviewed {
    // The tests expect none of these start values, so a check on Shown passes only after a preview
    // call.
    int Size = 0, Style = -1;
    bool Black = false;
};

} // namespace

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
    TOptionsRequest Request{{"Port A", "Port B"}, 0, 10, 0, true, true};
    TPreviewed Shown;
    int Panics = 0;
    TfrmOptions::TFontPreview Preview()
    {
        return [this](int Size, int Style, bool Black) { Shown = {Size, Style, Black}; };
    }
};

TEST_F(OptionsDialog, ListsDevicesAndAnswersOk)
{
    TfrmOptions D;
    WhenShown([&] {
        // Row 0 stands before the ports, so row is device id plus 1: device 0 opens on row 1, and
        // row 2 answers device 1.
        EXPECT_EQ(D.ListBoxMidiDevices->count(), 3);
        EXPECT_EQ(D.ListBoxMidiDevices->item(1)->text(), "Port A");
        EXPECT_EQ(D.ListBoxMidiDevices->currentRow(), 1);
        D.ListBoxMidiDevices->setCurrentRow(2);
        D.EditFontSize->setText("12");
        D.chkBold->click();
        D.chkHints->setChecked(false);
        D.BitBtn1->click(); // panic keeps the window open
        D.BitBtnOK->click();
    });
    const std::optional<TOptionsAnswer> A = D.Run(Request, Preview(), [&] { ++Panics; });
    ASSERT_TRUE(A);
    EXPECT_EQ(A->MidiDevice, 1);
    EXPECT_TRUE(A->StoreSettings);
    EXPECT_EQ(A->FontSize, 12);
    EXPECT_EQ(A->FontStyle, 8);
    EXPECT_FALSE(A->ShowHints);
    EXPECT_EQ(Panics, 1);
    EXPECT_EQ(Shown.Size, 12);
    EXPECT_EQ(Shown.Style, 8);
}

TEST_F(OptionsDialog, CancelPutsTheFontBackAndDefaultPreviewsBlack)
{
    TfrmOptions D;
    WhenShown([&] {
        D.EditFontSize->setText("12");
        D.chkBold->click();
        EXPECT_EQ(Shown.Size, 12);
        D.BitBtnCancel->click();
    });
    EXPECT_FALSE(D.Run(Request, Preview()));
    // Shown held 12 before the cancel, so 10 and 0 prove that cancelling previews the request's
    // font again.
    EXPECT_EQ(Shown.Size, 10);
    EXPECT_EQ(Shown.Style, 0);

    WhenShown([&] {
        D.BitBtnDefaultFont->click();
        EXPECT_TRUE(Shown.Black);
        EXPECT_EQ(Shown.Size, 8);
        D.BitBtnOK->click();
    });
    const std::optional<TOptionsAnswer> A = D.Run(Request, Preview());
    ASSERT_TRUE(A);
    EXPECT_EQ(A->FontSize, 8);
    EXPECT_EQ(A->FontStyle, 0);
}

TEST_F(OptionsDialog, ThisSessionOnlyAndADeviceThatIsGone)
{
    TfrmOptions D;
    WhenShown([&] {
        D.ListBoxMidiDevices->setCurrentRow(0);
        D.EditFontSize->setText("20");
        D.BitBtnUseMidiDeviceForThisSessionOnly->click();
    });
    std::optional<TOptionsAnswer> A = D.Run(Request, Preview());
    ASSERT_TRUE(A);
    EXPECT_EQ(A->MidiDevice, -1);
    EXPECT_FALSE(A->StoreSettings);
    EXPECT_EQ(A->FontSize, 10); // nothing else is stored

    TOptionsRequest Gone = Request;
    Gone.MidiDevice = 5; // the stored port is not there any more
    WhenShown([&] {
        // Id 5 would be row 6 of a three-row list, so no row is selected.
        EXPECT_EQ(D.ListBoxMidiDevices->currentRow(), -1);
        D.BitBtnOK->click();
    });
    A = D.Run(Gone, Preview());
    ASSERT_TRUE(A);
    EXPECT_EQ(A->MidiDevice, -1); // a working device, never a made-up id
}
