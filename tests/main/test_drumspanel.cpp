/*
 * Tests the drums panel without a main window. The panel works on a TDrumArea and reaches
 * everything else through a TDrumsHost, here a fake that records calls and gives preset answers.
 * Time is simulated, so the play loop runs through its bars without real waiting.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "../support/QtApp.h"
#include "main/DrumsPanel.h"
#include "views/DrumGridView.h"

namespace {

// Tests set the answer fields before an action and read the recording fields after it.
class TFakeDrumsHost : public TDrumsHost {
public:
    std::string Sig = "0404";
    int Modified = 0;
    std::vector<std::string> Messages;
    bool Answer = true;
    std::string Line;
    std::vector<bool> Locks;
    // Simulated milliseconds; only WaitUntil moves them on.
    int64_t Now = 1000;
    std::vector<int64_t> Deadlines;
    std::function<void()> DuringWait;

    std::string TimeSignature() const override { return Sig; }
    int32_t Tempo() const override { return 120; }
    void MarkModified() override { ++Modified; }
    void ShowDrumMessage(TDrumMessageKind, const std::string& Text) override { Messages.push_back(Text); }
    bool ConfirmYesNo(const std::string&) override { return Answer; }
    std::string AskLine(const std::string&, const std::string&, int32_t) override { return Line; }
    void ShowTimeSignature(const std::string& T) override { Sig = T; }
    void LockForDrumPlay(bool Playing) override { Locks.push_back(Playing); }
    void PatternListMouseUp(int32_t) override { }
    // Jumps the clock straight to the deadline. The deadline is recorded before DuringWait runs,
    // so the hook already counts the wait it is called from.
    bool WaitUntil(int64_t Deadline) override
    {
        Deadlines.push_back(Deadline);
        Now = Deadline;
        if (DuringWait)
            DuringWait();
        return true;
    }
    int64_t NowMs() const override { return Now; }
};

} // namespace

// Area and Host are members, so they outlive the panel that each test builds on them as a local.
class DrumsPanel : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
    TDrumArea Area;
    TFakeDrumsHost Host;
};

TEST_F(DrumsPanel, PatternsAreMadeEditedCopiedAndPasted)
{
    TDrumsPanel Panel(Area, Host);
    Panel.resize(900, 240);
    Panel.BitBtnNextPattern->click();
    ASSERT_EQ(Panel.ListBoxDrumPatterns->count(), 1);
    EXPECT_TRUE(Panel.ListBoxDrumPatterns->item(0)->text().startsWith("Drum Pattern 1"));
    // The point (3, 3) falls in the top left cell, and a click on that empty cell sets it to 5.
    QTest::mouseClick(Panel.StringGridDrums, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Area.Grid.Cell(0, 0), 5);
    EXPECT_GE(Host.Modified, 2);

    Panel.Copy3Click();
    Panel.Paste3Click();
    ASSERT_EQ(Panel.ListBoxDrumPatterns->count(), 2);
    EXPECT_TRUE(Panel.ListBoxDrumPatterns->item(1)->isSelected());
    // Loads the pasted pattern from the store, so the check does not read what the grid still
    // showed.
    LoadPatternIntoGrid(Area, 1);
    EXPECT_EQ(Area.Grid.Cell(0, 0), 5); // the copy has the edit too

    Host.Line = "Verse";
    Panel.Rename3Click();
    EXPECT_TRUE(Panel.ListBoxDrumPatterns->item(1)->text().startsWith("Verse "));
    Panel.ComboBoxBuiltInBeatsChange(1);
    EXPECT_EQ(Panel.ListBoxDrumPatterns->count(), 3);
    EXPECT_TRUE(Panel.ListBoxDrumPatterns->item(2)->text().startsWith("Rock 1"));

    // The selection is cleared in the area directly, so Refresh follows to bring the list into
    // line.
    Area.DeselectAll();
    Panel.Refresh();
    Panel.Delete3Click();
    EXPECT_EQ(Host.Messages.back(), "Click on drum pattern line(s) to delete");
    // Answering no must keep all three patterns, which also shows that the delete with nothing
    // selected removed none.
    Host.Answer = false;
    Panel.ClearAllDrums1Click();
    EXPECT_EQ(Panel.ListBoxDrumPatterns->count(), 3);
    Host.Answer = true;
    Panel.ClearAllDrums1Click();
    EXPECT_EQ(Panel.ListBoxDrumPatterns->count(), 0);
}

TEST_F(DrumsPanel, GridPlayLoopsOnBarDeadlinesAndStops)
{
    TDrumsPanel Panel(Area, Host);
    Panel.BitBtnNextPattern->click();
    // Without Loop one pass, then the button is "Play" again.
    Panel.BitBtnPlayPatternMouseDown();
    EXPECT_EQ(Panel.PassesPlayed, 1);
    EXPECT_EQ(Panel.BitBtnPlayPattern->text(), "Play");
    EXPECT_EQ(Host.Locks, (std::vector<bool>{true, false}));

    Panel.chkLoopDrumGrid->setChecked(true);
    // Drops the deadline of the single pass, so the count of 4 below refers to the looped run
    // alone.
    Host.Deadlines.clear();
    Host.DuringWait = [&] {
        // Equality makes the hook fire once. The press re-enters the handler while the outer call
        // is still playing, and there it means Stop.
        if (Host.Deadlines.size() == 4)
            Panel.BitBtnPlayPatternMouseDown(); // the Stop press arrives inside the wait
    };
    Panel.BitBtnPlayPatternMouseDown();
    // PassesPlayed runs on across plays: 1 from the single pass plus 4 looped ones.
    EXPECT_EQ(Panel.PassesPlayed, 5);
    EXPECT_FALSE(Panel.Playing());
    EXPECT_EQ(Panel.BitBtnPlayPattern->text(), "Play");
    // 4/4 at 120: a bar every 2000 ms, on absolute deadlines.
    ASSERT_EQ(Host.Deadlines.size(), 4u);
    for (size_t I = 1; I < Host.Deadlines.size(); ++I)
        EXPECT_EQ(Host.Deadlines[I] - Host.Deadlines[I - 1], 2000);
}
