/*
 * Drives the chord calculator the way a user reaches it from the main window, with real widgets
 * but scripted dialogs, a captured MIDI log and a test clock. A test first stores a callback in
 * Dialogs->ChordCalc, then clicks the label that opens the calculator. The callback runs while the
 * calculator is open, and control returns to the test once it is done. Results leave the callback
 * through captured variables, and the later checks read the main window, the page and the recorded
 * requests.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/frmChordCalc.h"
#include "main/MixerPanel.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/CaptureDevice.h"

namespace {

class ChordCalcFromWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Start();
    }
    void OpenCalculator()
    {
        QTest::mouseClick(Window->GroupBoxMixer->LabelAdvancedChordOptions, Qt::LeftButton);
    }
    // The click goes to the viewport because visualItemRect gives viewport coordinates. Row must
    // name an existing item.
    static void ClickLine(TfrmChordCalc& Calc, int Row)
    {
        QListWidget* List = Calc.lbVoicing;
        QTest::mouseClick(
            List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(Row)).center());
    }
};

} // namespace

TEST_F(ChordCalcFromWindow, ListsPlaysAndCopiesChordsAboveTheCaret)
{
    Window->RichEdit1->SetLines({"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"});
    // Lines count from 0, so the caret stands on the "C, x, ..." line and the copied chords must
    // land between the two.
    Window->GotoEditorLine(1, false);
    std::vector<std::string> Taken;
    std::vector<std::pair<int, int>> Played;
    int64_t PlayedMs = 0;
    Dialogs->ChordCalc = [&](TfrmChordCalc& Calc) {
        // A failed ASSERT leaves only this lambda, not the test. Taken then stays empty, and the
        // size check further down stops the test.
        ASSERT_GE(Calc.lbVoicing->count(), 3);
        // Shown, as the real dialog is, so that its closing shows.
        Calc.show();
        ASSERT_TRUE(Calc.isVisible());
        // Emptied so that the log holds just the notes of the click that follows.
        Devices->Log->Clear();
        const int64_t Before = Play.Clock->NowMs();
        ClickLine(Calc, 1);
        // The click returns after the chord has ended, so the clock difference is the time it
        // sounded.
        PlayedMs = Play.Clock->NowMs() - Before;
        Played = CapturedNoteOns(Devices->Log->Shorts());
        EXPECT_EQ(CapturedSounding(Devices->Log->Shorts()), 0);
        // Row 1 is already selected by the click. Rows 2 and 0 are added in reverse, which shows
        // that the copy follows list order and not the order of selection.
        Calc.lbVoicing->item(2)->setSelected(true);
        Calc.lbVoicing->item(0)->setSelected(true);
        Taken = {Calc.lbVoicing->item(0)->text().toStdString(), Calc.lbVoicing->item(1)->text().toStdString(),
            Calc.lbVoicing->item(2)->text().toStdString()};
        Calc.BitBtnCopySelectedAndExit->click();
        EXPECT_FALSE(Calc.isVisible());
    };
    OpenCalculator();

    ASSERT_EQ(Dialogs->HandedChordCalcs.size(), 1u);
    const TChordCalcRequest& Handed = Dialogs->HandedChordCalcs[0];
    EXPECT_EQ(Handed.Page.Kind, "Mandolin");
    EXPECT_EQ(Handed.DurationToken, Window->DurationToken());
    EXPECT_EQ(Handed.FingerReachItem, Window->CurrentPage().DefaultFingerReach);
    EXPECT_TRUE(Handed.Voicings.empty());

    // The clicked chord sounded on the page's channel for half a second and then stopped.
    const TTabStorage& Page = Window->CurrentPage();
    EXPECT_FALSE(Played.empty());
    // A note-on status byte is 0x90 with the channel in its low four bits: channel 3 would give
    // 0x93.
    for (const auto& [Status, Key] : Played)
        EXPECT_EQ(Status, 0x90 | Page.Channel);
    EXPECT_GE(PlayedMs, 500);
    EXPECT_LT(PlayedMs, 520);

    // Three lines in list order above the caret's line, the page marked modified.
    ASSERT_EQ(Taken.size(), 3u);
    EXPECT_EQ(Window->RichEdit1->Lines(),
        (QStringList{"G, 0, 2, 3, x, Q", QString::fromStdString(Taken[0]), QString::fromStdString(Taken[1]),
            QString::fromStdString(Taken[2]), "C, x, 0, 2, 3, Q"}));
    EXPECT_EQ(Window->CaretLine(), 4);
    EXPECT_TRUE(Page.Modified);
    EXPECT_EQ(Window->StatusBarBottom->PanelText(1), "*");
    // The page stores the whole list, not just the three copied chords.
    EXPECT_EQ(Window->Pages().FTabVoicings[0].size(),
        static_cast<size_t>(Window->ChordCalculatorWindow()->lbVoicing->count()));

    // The three lines came in as one step: one Ctrl+Z takes them all back.
    QTest::keyClick(Window->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->RichEdit1->Lines(), (QStringList{"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"}));
    // Nothing is left to undo, so SetLines at the start left no undo step of its own.
    EXPECT_FALSE(Window->RichEdit1->CanUndo());
}

TEST_F(ChordCalcFromWindow, ThePageKeepsItsChordsBetweenShowings)
{
    Dialogs->ChordCalc = [](TfrmChordCalc& Calc) {
        Calc.cboPosition->setCurrentIndex(6); // "5"
        Calc.cboFingerReach->setCurrentIndex(3);
        Calc.BitBtn2->click();
        // Leaving with Escape instead of the copy button must still store the choices and the
        // chords in the page, without marking it modified.
        QTest::keyClick(&Calc, Qt::Key_Escape);
    };
    OpenCalculator();
    const TTabStorage& Page = Window->CurrentPage();
    EXPECT_EQ(Page.ChordPosition, 6);
    EXPECT_EQ(Page.ChordFingerReach, 3);
    EXPECT_EQ(Page.ChordRoot, "C");
    EXPECT_EQ(Page.ChordType, "Major");
    // A copy, so the comparisons after the second showing are against the first showing's chords.
    const std::vector<std::string> Saved = Window->Pages().FTabVoicings[0];
    ASSERT_FALSE(Saved.empty());
    EXPECT_FALSE(Page.Modified);

    // Shown again: the saved key lines come back without a search, in the key-line form.
    const QString Token = QString::fromStdString(Window->DurationToken()).trimmed();
    Dialogs->ChordCalc = [&](TfrmChordCalc& Calc) {
        ASSERT_GT(Calc.lbVoicing->count(), 0);
        EXPECT_EQ(Calc.lbVoicing->item(0)->text().left(9), "C Major, ");
        // The 2 covers the comma and the space: a token "Q" compares the last three characters
        // with ", Q".
        EXPECT_EQ(Calc.lbVoicing->item(0)->text().right(2 + Token.size()), ", " + Token);
        EXPECT_EQ(Calc.cboPosition->currentText(), "5");
    };
    OpenCalculator();
    ASSERT_EQ(Dialogs->HandedChordCalcs.size(), 2u);
    // Each opening adds one request, so index 1 is the second showing, and it carries the chords
    // the first one left.
    EXPECT_EQ(Dialogs->HandedChordCalcs[1].Voicings, Saved);
    EXPECT_EQ(Window->Pages().FTabVoicings[0], Saved);

    // A new song forgets them.
    Window->ResetSong(false);
    EXPECT_TRUE(Window->Pages().FTabVoicings[0].empty());
    EXPECT_EQ(Window->CurrentPage().ChordPosition, 6); // the list items are the page's until saved
}

TEST_F(ChordCalcFromWindow, TheKeyAndChordTypePickersGoThroughTheSeam)
{
    // Each picker call takes the next answer from its list, so two rounds of clicks need two
    // entries in each.
    Dialogs->Keys = {11, std::nullopt};                             // G, then no choice
    Dialogs->ChordTypes = {TChordTypeChoice{28, 42}, std::nullopt}; // "Seventh", then no choice
    QString Root, Type, RootAfterNoChoice, TypeAfterNoChoice;
    Dialogs->ChordCalc = [&](TfrmChordCalc& Calc) {
        Calc.LblChordRootClick();
        Calc.lblChordTypeClick();
        Root = Calc.LblChordRoot->text();
        Type = Calc.lblChordType->text();
        // The second round gets no choice from either picker, and both labels must keep what the
        // first round set.
        Calc.LblChordRootClick();
        Calc.lblChordTypeClick();
        RootAfterNoChoice = Calc.LblChordRoot->text();
        TypeAfterNoChoice = Calc.lblChordType->text();
    };
    OpenCalculator();
    EXPECT_EQ(Root, "G");
    EXPECT_EQ(Type, "7");
    EXPECT_EQ(RootAfterNoChoice, "G");
    EXPECT_EQ(TypeAfterNoChoice, "7");
    // The caption is recorded even when the picker returns no choice, hence two equal entries.
    EXPECT_EQ(Dialogs->HandedKeyCaptions,
        (std::vector<std::string>{
            "Single Click To Select Key For Chord", "Single Click To Select Key For Chord"}));
}

// A formula file of many rows too long for a formula: one message when the calculator first
// opens, with the count and the first rows by number.
TEST_F(ChordCalcFromWindow, ManyBadFormulaRowsGiveOneMessage)
{
    const QString Work = Dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(Work));
    QFile File(Work + QStringLiteral("/User_Chord_Formulas.txt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("Power,5,1-5\n");
    for (int I = 0; I < 10000; ++I)
        File.write("Long,l,1-2-3-4-5-6-7-8-9-10-11-12-13-b13\n");
    // Closing writes out the buffered rows; the calculator must find the complete file when it
    // opens.
    File.close();
    Window->Options().WorkDir = Work;
    OpenCalculator();
    ASSERT_EQ(Prompts->Shown.size(), 1);
    // Each long row has 14 degrees, 1 to 13 and b13, one over the limit. Five of the 10000 are
    // listed by number, which leaves 9995.
    EXPECT_EQ(Prompts->Shown[0].toStdString(),
        "User_Chord_Formulas.txt: 10000 lines hold more than 13 degrees, the most a formula holds, and "
        "are skipped: lines 2, 3, 4, 5, 6 and 9995 more.");
}
