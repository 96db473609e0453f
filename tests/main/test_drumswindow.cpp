// A song with a "Drums" page: this build has none, so the test sets one up to show that a build
// with one works: the drum groups show, patterns are made, edited, copied and pasted, the grid
// play loop runs and stops, and the song plays and exports.

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "main/DrumsPanel.h"
#include "midi/MidiData.h"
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
