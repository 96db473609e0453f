// A song with a "Drums" page: this build has none, so the test sets one up to show that a build
// with one works: the drum groups show, patterns are made, edited, copied and pasted, the grid
// play loop runs and stops, and the song plays (from the selected patterns) and exports. The
// list's mouse-up, the grid's clipboard keys and popup, its play button, the Play menu, the
// count-in, the time signature dialog, a song reset and the rename prompt are driven as a user
// drives them.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "main/DrumsPanel.h"
#include "midi/MidiData.h"
#include "midi/MidiPlayer.h"
#include "midi/MidiTrackStream.h"
#include "views/DrumGridView.h"

class DrumsWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        InstrumentList = "MANDOLIN DRUMS";
        TabLimit = 2;
        Start();
        ASSERT_EQ(Window->TabCount(), 2);
        Window->PageControl1->setCurrentIndex(1);
        ASSERT_EQ(Window->CurrentPage().Kind, "Drums");
    }
    TDrumsPanel& Drums() { return *Window->DrumsPanel; }
    QAction* DrumMenu(const QString& Caption)
    {
        for (QAction* A : Window->EditMenuDrums->actions())
            if (A->text() == Caption)
                return A;
        return nullptr;
    }
    QWidget* List() { return Drums().ListBoxDrumPatterns->viewport(); }
    QPoint ItemPoint(int Item)
    {
        return Drums().ListBoxDrumPatterns->visualItemRect(Drums().ListBoxDrumPatterns->item(Item)).center();
    }
    // Clicks pattern Item in the list as the user does (Ctrl adds it to the selection).
    void ClickPattern(int Item, Qt::KeyboardModifiers Keys = {})
    {
        QTest::mouseClick(List(), Qt::LeftButton, Keys, ItemPoint(Item));
    }
    void NewPatterns(int Count)
    {
        for (int I = 0; I < Count; ++I)
            Drums().BitBtnNextPattern->click();
    }
    // The player's bar a moment after Play MIDI starts with Button.
    int BarPlayedFirst(Qt::MouseButton Button)
    {
        int Bar = -1;
        Play.After(20, [&] {
            int32_t B = 0, Beat = 0, Tick = 0;
            Window->MidiPlayer().GetBarBeatTick(B, Beat, Tick);
            Bar = B;
            QTest::mousePress(Window->BitBtnPlayArrangement, Qt::LeftButton); // Stop
        });
        QTest::mousePress(Window->BitBtnPlayArrangement, Button);
        EXPECT_FALSE(Window->PlayingMidi());
        return Bar;
    }
    QCheckBox* CountIn() { return Window->grpPlaySettings->chkCountIn; }
};

TEST_F(DrumsWindow, PatternsAreMadeEditedCopiedAndPasted)
{
    EXPECT_TRUE(Drums().isVisible());
    EXPECT_FALSE(Window->grpEditor->isVisible());
    EXPECT_TRUE(Window->EditMenuDrums->menuAction()->isVisible());
    EXPECT_FALSE(Window->EditMenuEditor->menuAction()->isVisible());

    Drums().BitBtnNextPattern->click();
    ASSERT_EQ(Window->DrumArea().Items.size(), 1u);
    EXPECT_TRUE(Window->Tab(2).Modified);
    QTest::mouseClick(Drums().StringGridDrums, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Window->DrumArea().Grid.Cell(0, 0), 5);
    ASSERT_NE(DrumMenu("&Copy"), nullptr);
    DrumMenu("&Copy")->trigger();
    DrumMenu("&Paste")->trigger();
    ASSERT_EQ(Drums().ListBoxDrumPatterns->count(), 2);
    LoadPatternIntoGrid(Window->DrumArea(), 1);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(0, 0), 5);

    Dialogs->Lines = {"Chorus"};
    DrumMenu("Re&name")->trigger();
    EXPECT_TRUE(Drums().ListBoxDrumPatterns->item(1)->text().startsWith("Chorus"));
    EXPECT_EQ(Dialogs->HandedCaptions.back(), "Enter new name for Drum Pattern 1"); // the copy keeps its name

    // Leaving the page and coming back keeps the current pattern.
    Window->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(Drums().isVisible());
    EXPECT_TRUE(Window->grpEditor->isVisible());
    Window->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Window->DrumArea().ItemIndex, 1);
}

TEST_F(DrumsWindow, GridPlayLoopsAndStops)
{
    Drums().BitBtnNextPattern->click();
    Drums().chkLoopDrumGrid->setChecked(true);
    int Checks = 0;
    Play.After(100, [&] {
        EXPECT_TRUE(Window->PlayingDrumGrid());
        EXPECT_EQ(Drums().BitBtnPlayPattern->text(), "Stop");
        EXPECT_FALSE(Window->FileMenu->menuAction()->isEnabled());
        ++Checks;
    });
    Play.After(5000, [&] { Drums().BitBtnPlayPatternMouseDown(); }); // Stop, inside the loop
    Drums().BitBtnPlayPatternMouseDown();
    EXPECT_EQ(Checks, 1);
    EXPECT_GE(Drums().PassesPlayed, 3); // a bar of 4/4 at 120 takes 2 s
    EXPECT_FALSE(Window->PlayingDrumGrid());
    EXPECT_EQ(Drums().BitBtnPlayPattern->text(), "Play");
    EXPECT_TRUE(Window->FileMenu->menuAction()->isEnabled());

    // Esc ends it too.
    Play.After(3000, [&] { Window->FormKeyDown(Qt::Key_Escape); });
    Drums().BitBtnPlayPatternMouseDown();
    EXPECT_FALSE(Window->PlayingDrumGrid());
}

TEST_F(DrumsWindow, TheSongWithPatternsExportsADrumsTrack)
{
    Drums().BitBtnNextPattern->click();
    Prompts->SaveName = Dir.filePath("drums.mid");
    Window->SaveMidiOfSong1Click();
    TMidiData Data;
    Data.SetFileName(Prompts->SaveName.toStdString());
    Data.LoadFromFile();
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
    // The conductor and the drums page's track; the mandolin page has no lines. The drum notes
    // are not made in this build, so the drums track holds no note.
    ASSERT_EQ(Data.GetTrackCount(), 2);
    int Notes = 0;
    for (int32_t I = 0; I < Data.GetTrack(1)->Count(); ++I)
        Notes += Data.GetTrack(1)->GetEvent(I)->IsNoteOn();
    EXPECT_EQ(Notes, 0);
    EXPECT_EQ(Window->Tab(2).TrackNumber, 1);
}

TEST_F(DrumsWindow, PlayMidiPlaysTheSelectedPatterns)
{
    // The drums track holds no notes in this build; four bars of the mandolin give the song its
    // length, bar for bar with the patterns.
    Window->PageControl1->setCurrentIndex(0);
    Window->RichEdit1->SetLines(
        {"A, 0, x, x, x, W", "A, 2, x, x, x, W", "A, 4, x, x, x, W", "A, 5, x, x, x, W"});
    Window->PageControl1->setCurrentIndex(1);
    NewPatterns(4);
    ClickPattern(1);
    ClickPattern(2, Qt::ControlModifier);
    ASSERT_EQ(Window->DrumArea().SelectedCount(), 2);
    // The right button plays from the first selected pattern's bar; the left one from the start.
    EXPECT_EQ(BarPlayedFirst(Qt::RightButton), 1);
    EXPECT_EQ(BarPlayedFirst(Qt::LeftButton), 0);
    // One selected pattern plays the whole song.
    ClickPattern(3);
    EXPECT_EQ(BarPlayedFirst(Qt::RightButton), 0);

    // With none selected the first pattern is selected when Play MIDI starts.
    ClickPattern(3, Qt::ControlModifier);
    ASSERT_EQ(Window->DrumArea().SelectedCount(), 0);
    BarPlayedFirst(Qt::LeftButton);
    EXPECT_TRUE(Window->DrumArea().Selected[0]);
    EXPECT_TRUE(Drums().ListBoxDrumPatterns->item(0)->isSelected());
    EXPECT_EQ(Window->DrumArea().SelectedCount(), 1);
    // The patterns stay in the instrument's place once the song has ended.
    EXPECT_TRUE(Drums().isVisible());
    EXPECT_FALSE(Window->PaintBoxInstrument->isVisible());
}

TEST_F(DrumsWindow, MouseUpOnTheListSetsCountInAndThePlayCaptions)
{
    NewPatterns(3);
    ClickPattern(0);
    CountIn()->setChecked(true);
    Window->BitBtnPlayArrangement->setText("Stop");
    Window->grpVLXPlay->btnPlayVLX->setText("Stop");
    // Two selected: no count-in.
    ClickPattern(2, Qt::ShiftModifier);
    EXPECT_EQ(Window->DrumArea().SelectedCount(), 3);
    EXPECT_FALSE(CountIn()->isChecked());
    EXPECT_FALSE(CountIn()->isEnabled());
    EXPECT_FALSE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
    EXPECT_EQ(Window->BitBtnPlayArrangement->text(), "Play MIDI");
    EXPECT_EQ(Window->grpVLXPlay->btnPlayVLX->text(), "Play");
    EXPECT_EQ(Drums().StatusPanels[4]->text(), "Play Selected Bars");
    // One selected: the count-in is offered again.
    ClickPattern(1);
    EXPECT_TRUE(CountIn()->isEnabled());
    EXPECT_EQ(Drums().StatusPanels[4]->text(), "Play All Bars");
    QTest::mouseClick(CountIn(), Qt::LeftButton);
    EXPECT_TRUE(CountIn()->isChecked());
    EXPECT_TRUE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
}

TEST_F(DrumsWindow, TheGridsClipboardAnswersItsKeysAndItsPopup)
{
    NewPatterns(1);
    TDrumGridView* Grid = Drums().StringGridDrums;
    Grid->setFocus();
    QTest::keyClick(Grid, Qt::Key_7); // cell (0, 0)
    QTest::keyClick(Grid, Qt::Key_C, Qt::ControlModifier);
    for (int I = 0; I < 3; ++I)
        QTest::keyClick(Grid, Qt::Key_Right);
    QTest::keyClick(Grid, Qt::Key_2); // cell (3, 0), which the paste covers
    QTest::keyClick(Grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(3, 0), 7);
    QTest::keyClick(Grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(3, 0), 2);
    QTest::keyClick(Grid, Qt::Key_Left);
    QTest::keyClick(Grid, Qt::Key_Left);
    QTest::keyClick(Grid, Qt::Key_Left);
    QTest::keyClick(Grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(0, 0), 0);
    // The cut reached the pattern.
    LoadPatternIntoGrid(Window->DrumArea(), 0);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(0, 0), 0);
    EXPECT_EQ(Window->DrumArea().Grid.Cell(3, 0), 2);

    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Window->grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/drums_grid.png");

    // The menu key opens the popup with the four entries.
    QTest::keyClick(Grid, Qt::Key_Menu);
    QMenu* Popup = Drums().PopupMenuGridCopyPaste;
    EXPECT_TRUE(Popup->isVisible());
    QStringList Entries;
    for (QAction* A : Popup->actions())
        Entries << A->text();
    EXPECT_EQ(Entries, (QStringList{"Copy", "Cut", "Paste", "Undo"}));
    Popup->hide();
}

TEST_F(DrumsWindow, TheGridsPlayButtonAnswersEveryMouseButton)
{
    NewPatterns(1);
    Drums().chkLoopDrumGrid->setChecked(false); // one pass a press
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        int Passes = Drums().PassesPlayed;
        QTest::mousePress(Drums().BitBtnPlayPattern, Button);
        QTest::mouseRelease(Drums().BitBtnPlayPattern, Button);
        EXPECT_EQ(Drums().PassesPlayed, Passes + 1) << Button;
        EXPECT_EQ(Drums().BitBtnPlayPattern->text(), "Play");
    }
    // A stop of Play MIDI gives the grid's button its idle caption back.
    Drums().BitBtnPlayPattern->setText("Stop");
    Drums().BitBtnPlayPattern->setEnabled(false);
    BarPlayedFirst(Qt::LeftButton);
    EXPECT_EQ(Drums().BitBtnPlayPattern->text(), "Play");
    EXPECT_TRUE(Drums().BitBtnPlayPattern->isEnabled());
}

TEST_F(DrumsWindow, ThePlayMenuAndTheCountInFollowTheDrumsPage)
{
    for (QAction* A :
        {Window->PlayFromEditorBookmarkF41, Window->PlayFromCursor1, Window->PlayAnimatedInstrument1})
        EXPECT_FALSE(A->isEnabled()) << A->text().toStdString();
    EXPECT_TRUE(Window->PlayAll1->isEnabled());
    Window->PageControl1->setCurrentIndex(0);
    for (QAction* A :
        {Window->PlayFromEditorBookmarkF41, Window->PlayFromCursor1, Window->PlayAnimatedInstrument1})
        EXPECT_TRUE(A->isEnabled()) << A->text().toStdString();
    Window->PageControl1->setCurrentIndex(1);

    // During grid play the count-in is offered with exactly one selected pattern.
    NewPatterns(2);
    ClickPattern(1);
    CountIn()->setChecked(true);
    bool OneWhilePlaying = false;
    Play.After(100, [&] {
        OneWhilePlaying = CountIn()->isEnabled() && CountIn()->isChecked();
        QTest::mousePress(Drums().BitBtnPlayPattern, Qt::LeftButton);
    });
    Drums().chkLoopDrumGrid->setChecked(true);
    QTest::mousePress(Drums().BitBtnPlayPattern, Qt::LeftButton);
    EXPECT_TRUE(OneWhilePlaying);
    EXPECT_TRUE(CountIn()->isEnabled());

    Window->DrumArea().Selected = {true, true};
    bool TwoWhilePlaying = true;
    Play.After(100, [&] {
        TwoWhilePlaying = CountIn()->isEnabled() || CountIn()->isChecked();
        QTest::mousePress(Drums().BitBtnPlayPattern, Qt::LeftButton);
    });
    QTest::mousePress(Drums().BitBtnPlayPattern, Qt::LeftButton);
    EXPECT_FALSE(TwoWhilePlaying);
    EXPECT_FALSE(CountIn()->isEnabled());
    EXPECT_FALSE(CountIn()->isChecked());
}

TEST_F(DrumsWindow, TheTimeSignatureDialogAndASongResetReachTheGrid)
{
    NewPatterns(1);
    ASSERT_EQ(Window->DrumArea().Grid.Columns, 16);
    Dialogs->TimeSignatures = {std::string("0304")};
    QTest::mouseClick(Window->grpVLXPlay->LabelSigUpper, Qt::LeftButton);
    EXPECT_EQ(Window->DrumArea().Grid.Columns, 12);

    Drums().chkLoopDrumGrid->setChecked(false);
    Prompts->Answers = {TPromptAnswer::No}; // no save of the changed song
    Window->NewSong1Click();
    EXPECT_TRUE(Window->DrumArea().Items.empty());
    EXPECT_TRUE(Drums().chkLoopDrumGrid->isChecked());
}

TEST_F(DrumsWindow, AHeaderWhoseCountIsNoNumberKeepsItsBlock)
{
    NewPatterns(1);
    TDrumsPanel& P = Drums();
    P.StringGridDrums->setFocus();
    QTest::keyClick(P.StringGridDrums, Qt::Key_4);
    QTest::keyClick(P.StringGridDrums, Qt::Key_Right);
    QTest::keyClick(P.StringGridDrums, Qt::Key_6);
    TDrumArea& Area = Window->DrumArea();
    ASSERT_EQ(Area.Store.size(), 3u);
    Area.Store[0].replace(6, 4, "00x3"); // the count spoilt
    // Rename rewrites the header; the pattern still shows both cells, and the count reads back.
    Dialogs->Lines = {"Verse"};
    DrumMenu("Re&name")->trigger();
    ClickPattern(0);
    EXPECT_EQ(Area.Grid.Cell(0, 0), 4);
    EXPECT_EQ(Area.Grid.Cell(1, 0), 6);
    EXPECT_EQ(Area.Store[0].substr(0, 11), "DPATN|0003|");
    // A copy of such a block pastes with a count too.
    Area.Store[0].replace(6, 4, "abcd");
    ClickPattern(0);
    DrumMenu("&Copy")->trigger();
    DrumMenu("&Paste")->trigger();
    ASSERT_EQ(Area.Items.size(), 2u);
    const TPatternBlock Pasted = FindPatternBlock(Area, 1);
    ASSERT_GE(Pasted.Header, 0);
    EXPECT_EQ(Area.Store[static_cast<size_t>(Pasted.Header)].substr(0, 11), "DPATN|0003|");
    ClickPattern(1);
    EXPECT_EQ(Area.Grid.Cell(1, 0), 6);
}

TEST_F(DrumsWindow, RenamingWithTheFilterLetsDeleteAndEditingKeysWork)
{
    NewPatterns(1);
    Dialogs->RealSingleLine = true;
    bool Typed = false;
    QTimer::singleShot(0, [&] {
        QWidget* Prompt = QApplication::activeModalWidget();
        ASSERT_NE(Prompt, nullptr);
        QLineEdit* Edit = Prompt->findChild<QLineEdit*>();
        ASSERT_NE(Edit, nullptr);
        // The keys come with the texts the keyboard gives them: Delete as 0x7F, Ctrl+Z as 0x1A.
        auto Key = [Edit](Qt::Key Code, char16_t Text, Qt::KeyboardModifiers Modifiers = {}) {
            QTest::sendKeyEvent(QTest::Press, Edit, Code, QString(QChar(Text)), Modifiers);
            QTest::sendKeyEvent(QTest::Release, Edit, Code, QString(QChar(Text)), Modifiers);
        };
        // "Drum Pattern 1" selected: Home, then Delete five times leaves "Pattern 1".
        QTest::keyClick(Edit, Qt::Key_Home);
        for (int I = 0; I < 5; ++I)
            Key(Qt::Key_Delete, 0x7F);
        QTest::keyClick(Edit, Qt::Key_End);
        QTest::keyClicks(Edit, "#x");
        Key(Qt::Key_Z, 0x1A, Qt::ControlModifier); // the edit's own undo takes the "x" back
        QTest::keyClick(Edit, Qt::Key_Return);
        Typed = true;
    });
    DrumMenu("Re&name")->trigger();
    EXPECT_TRUE(Typed);
    EXPECT_EQ(ParsePatternItem(Window->DrumArea().Items[0]).Name, "Pattern 1");
}
