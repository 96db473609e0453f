/*
 * Checks the tempo and time signature dialogs: what they show after Prepare, how typing, buttons
 * and preset labels change it, and what Run answers on OK or Cancel. Run blocks in a modal loop,
 * so the actions for it are queued beforehand with WhenShown.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/frmEnterTempo.h"
#include "dialogs/frmEnterTimeSig.h"

namespace {

TPresetLabel* LabelWithText(QWidget* Dialog, const QString& Text)
{
    // The text must match exactly; without a match the answer is null.
    for (TPresetLabel* L : Dialog->findChildren<TPresetLabel*>())
        if (L->text() == Text)
            return L;
    return nullptr;
}

// Runs Action once the modal loop of Run has started.
template <typename F> void WhenShown(F Action)
{
    QTimer::singleShot(0, Action);
}

} // namespace

class MusicDialogs : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
};

TEST_F(MusicDialogs, TempoTypingStepsAndButtons)
{
    TFrmEnterTempo D;
    D.show();
    D.Prepare(120);
    EXPECT_EQ(D.EditTempo->text(), "120");
    EXPECT_EQ(D.BitBtnRestoreSongTempo->text(), "120");
    D.EditTempo->clear();
    // The digits that get through make a number above the limit, so the edit is held at 500.
    QTest::keyClicks(D.EditTempo, "1a0x00"); // letters never reach the edit
    EXPECT_EQ(D.EditTempo->text(), "500");
    QTest::keyClick(D.EditTempo, Qt::Key_Up);
    EXPECT_EQ(D.EditTempo->text(), "500");
    QTest::keyClick(D.EditTempo, Qt::Key_Down);
    EXPECT_EQ(D.EditTempo->text(), "499");
    D.EditTempo->selectAll();
    QTest::keyClick(D.EditTempo, Qt::Key_Backspace);
    // An emptied edit falls back to 1. Halving 1 gives 0 in whole numbers, and ChosenTempo raises
    // that to 1, so 0 can be seen but not chosen.
    EXPECT_EQ(D.EditTempo->text(), "1");
    D.BitBtnHalfTempo->click();
    EXPECT_EQ(D.EditTempo->text(), "0");
    EXPECT_EQ(D.ChosenTempo(), 1);
    D.EditTempo->setText("300");
    D.BitBtnDoubleTempo->click();
    // 300 doubled would be 600, which is cut to 500.
    EXPECT_EQ(D.EditTempo->text(), "500");
    D.BitBtnRestoreSongTempo->click();
    EXPECT_EQ(D.EditTempo->text(), "120");
    D.EditTempo->setText("007");
    EXPECT_EQ(D.EditTempo->text(), "7");
    QTest::mouseClick(LabelWithText(&D, "Presto"), Qt::LeftButton);
    EXPECT_EQ(D.EditTempo->text(), "160");
}

TEST_F(MusicDialogs, TempoAnswers)
{
    TFrmEnterTempo D;
    WhenShown([&] { QTest::mouseDClick(LabelWithText(&D, "Adagio"), Qt::LeftButton); });
    EXPECT_EQ(D.Run(100), std::optional<int>(60));
    WhenShown([&] {
        D.EditTempo->setText("2");
        D.BitBtnOK->click();
    });
    EXPECT_EQ(D.Run(100), std::optional<int>(2)); // a tempo of 2 is an answer, not a cancel
    WhenShown([&] { D.BitBtn1->click(); });
    EXPECT_EQ(D.Run(100), std::nullopt);
    WhenShown([&] { D.close(); }); // a window-manager close is Cancel
    EXPECT_EQ(D.Run(100), std::nullopt);
    WhenShown([&] { QTest::keyClick(D.EditTempo, Qt::Key_Escape); });
    EXPECT_EQ(D.Run(100), std::nullopt);
    WhenShown([&] { QTest::keyClick(D.EditTempo, Qt::Key_Return); });
    EXPECT_EQ(D.Run(90), std::optional<int>(90));
}

TEST_F(MusicDialogs, TimeSignatureShowsAndAnswers)
{
    TfrmEnterTimeSig D;
    // Two digits for the numerator and two for the denominator: "0608" is 6/8. The five characters
    // of "12345" further down do not fit this form and read as 0/0.
    D.Prepare("0608");
    EXPECT_EQ(D.edtNumerator->text(), "6");
    EXPECT_EQ(D.ComboBoxTimeSigLower->currentText(), "8");
    EXPECT_EQ(D.BitBtnRestoreTimeSig->text(), "6/8  ");
    D.Prepare("0403"); // a denominator the list lacks keeps the previous choice
    EXPECT_EQ(D.ComboBoxTimeSigLower->currentText(), "8");
    D.Prepare("12345");
    EXPECT_EQ(D.edtNumerator->text(), "0");
    EXPECT_EQ(D.BitBtnRestoreTimeSig->text(), "0/0  ");

    WhenShown([&] { D.BitBtn1->click(); });
    EXPECT_EQ(D.Run("0608"), std::optional<std::string>("0608"));
    // A double-click on a preset is choice and OK in one. A single click, as in the next run,
    // leaves the closing to a button.
    WhenShown([&] { QTest::mouseDClick(LabelWithText(&D, "Six eighth notes per bar"), Qt::LeftButton); });
    EXPECT_EQ(D.Run("0404"), std::optional<std::string>("0608"));
    WhenShown([&] {
        QTest::mouseClick(LabelWithText(&D, "Waltzes and ballads"), Qt::LeftButton);
        D.BitBtn2->click();
    });
    EXPECT_EQ(D.Run("0404"), std::nullopt);
    EXPECT_EQ(D.TimeSigOut, "0608"); // Cancel leaves what the last OK gave
    WhenShown([&] {
        D.edtNumerator->setText("9");
        // Restore puts back the signature Run was given, so the 9 is lost and 3/4 is the answer.
        D.BitBtnRestoreTimeSig->click();
        D.BitBtn1->click();
    });
    EXPECT_EQ(D.Run("0304"), std::optional<std::string>("0304"));
}

TEST_F(MusicDialogs, TimeSignatureRefusesWhatTheSongCannotUse)
{
    TfrmEnterTimeSig D;
    bool StillOpen = false;
    WhenShown([&] {
        D.edtNumerator->setText("0");
        // The refusal's message box is modal; close it when it shows, then look at the dialog.
        QTimer::singleShot(0, [&] {
            // The comparison with &D keeps the dialog itself from being closed here if no message
            // box came up.
            if (QWidget* Box = QApplication::activeModalWidget(); Box && Box != &D)
                Box->close();
            StillOpen = D.isVisible();
            D.BitBtn2->click();
        });
        // This click blocks in the message box, so the timer above had to be queued first. The
        // BitBtn2 click in that timer then ends Run, which would otherwise keep waiting.
        D.BitBtn1->click();
    });
    EXPECT_EQ(D.Run("0404"), std::nullopt);
    EXPECT_TRUE(StillOpen);
}
