// The bar, note math and tablature commands of the main window.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

#include "../support/MainWindowTest.h"
#include "dialogs/frmTab.h"
#include "main/NoteEntryPanel.h"
#include "main/SongEditor.h"
#include "views/TabView.h"

namespace {

// One note line of length Q. Four of them fill a bar in 4/4 and three in 3/4, which the expected
// groupings below count on.
const QString Q4 = QStringLiteral("G, 0, 2, 3, x, Q");

QStringList Repeat(const QString& Line, int Count)
{
    QStringList Lines;
    for (int I = 0; I < Count; ++I)
        Lines << Line;
    return Lines;
}

// Grouping puts two lines in front of a bar, a blank one and the heading, so the first bar also
// starts with a blank line.
QStringList Bar(int Number)
{
    return {QString(), QStringLiteral("*** Bar %1 ***").arg(Number)};
}

class TabCommands : public TMainWindowTest {
protected:
    TSongEditor& Editor() { return *Window->RichEdit1; }
    // Clears the modified flag and the shown prompts after the text is set, so that later checks
    // see only what the tested command did. It must come after Start, which provides the window.
    void SetSong(const QStringList& Lines)
    {
        Editor().SetLines(Lines);
        Window->Tab(1).Modified = false;
        Prompts->Shown.clear();
    }
};

// Six Q lines make two bars of three in 3/4, but four and two in 4/4, so the text shows which
// meter was used. The tempo line takes no room in a bar and stays above the first heading.
TEST_F(TabCommands, GroupingUsesTheSongsCurrentMeterAndMarksThePage)
{
    Start();
    // The song store still holds the 4/4 of the start-up; the song is in 3/4 now.
    Window->Song().TimeSignature = "0304";
    SetSong(QStringList{QStringLiteral("*TEMPO 100")} + Repeat(Q4, 6));
    Window->GotoEditorLine(3, false);
    Window->ReformatLinesShiftCtrlF11->trigger();
    EXPECT_EQ(Editor().Lines(),
        QStringList{QStringLiteral("*TEMPO 100")} + Bar(1) + Repeat(Q4, 3) + Bar(2) + Repeat(Q4, 3));
    EXPECT_EQ(Window->CaretLine(), 3);
    EXPECT_TRUE(Window->Tab(1).Modified);
    EXPECT_TRUE(Prompts->Shown.isEmpty());

    // The right button with Alt in the editor groups too, here under the meter changed back.
    Window->Song().TimeSignature = "0404";
    const QStringList In44 =
        QStringList{QStringLiteral("*TEMPO 100")} + Bar(1) + Repeat(Q4, 4) + Bar(2) + Repeat(Q4, 2);
    QTest::mousePress(Editor().viewport(), Qt::RightButton, Qt::AltModifier, QPoint(5, 5));
    QTest::mouseRelease(Editor().viewport(), Qt::RightButton, Qt::AltModifier, QPoint(5, 5));
    // Puts away the menu that belongs to the right button, so that it does not stand in the way of
    // later input.
    Window->mnuEditorPopUp->hide();
    EXPECT_EQ(Editor().Lines(), In44);
    // Regrouping a grouped text changes nothing; other presses do not group.
    Window->Song().TimeSignature = "0304";
    // The meter is 3/4 again while the text is grouped for 4/4. Had either press grouped, the bars
    // would have changed, so equal text proves that neither did.
    Window->RichEdit1MouseDown(Qt::RightButton, Qt::NoModifier);
    Window->RichEdit1MouseDown(Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(Editor().Lines(), In44);
    Window->Song().TimeSignature = "0404";
    Window->GroupLinesByBars();
    EXPECT_EQ(Editor().Lines(), In44);
}

TEST_F(TabCommands, GroupingIsOneUndoStepAndKeepsTheStepsBefore)
{
    Start();
    TSongEditor& E = Editor();
    // Each way in: the Editor menu, the label, Alt with the right button in the editor.
    const std::vector<std::function<void()>> Ways = {
        [this] { Window->ReformatLinesShiftCtrlF11->trigger(); },
        [this] { QTest::mouseClick(Window->PanelNoteButtons->labelgrouplinesbybars, Qt::LeftButton); },
        [this] {
            QTest::mousePress(Editor().viewport(), Qt::RightButton, Qt::AltModifier, QPoint(5, 5));
            QTest::mouseRelease(Editor().viewport(), Qt::RightButton, Qt::AltModifier, QPoint(5, 5));
            Window->mnuEditorPopUp->hide();
        }};
    for (std::size_t Way = 0; Way < Ways.size(); ++Way) {
        SCOPED_TRACE(Way);
        SetSong(Repeat(Q4, 5));
        E.setFocus();
        // A line typed key by key is the step before the grouping.
        E.SetSelection(E.LineStart(5), 0);
        QTest::keyClicks(&E, QStringLiteral("C, 0, x, x, x, Q"));
        const QStringList Typed = E.Lines();
        ASSERT_EQ(Typed, Repeat(Q4, 5) << QStringLiteral("C, 0, x, x, x, Q"));
        Ways[Way]();
        ASSERT_EQ(E.Lines(), Bar(1) + Repeat(Q4, 4) + Bar(2) + Repeat(Q4, 1) << QStringLiteral("C, 0, x, x, x, Q"));
        // The first undo takes back all headings and blank lines together, the second the typed
        // line. Nothing is left after that, so setting the song added no step of its own.
        QTest::keyClick(&E, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(E.Lines(), Typed);
        QTest::keyClick(&E, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(E.Lines(), Repeat(Q4, 5));
        EXPECT_FALSE(E.CanUndo());
    }
}

TEST_F(TabCommands, EscapeStopsGroupingAndLeavesTheText)
{
    Start();
    SetSong(Repeat(Q4, 200));
    // The timer can fire only when events are processed, and the next statement is the grouping
    // itself, so Escape arrives while it runs. A grouping that went through would have added 50
    // headings to the 200 lines.
    QTimer::singleShot(0, Window.get(), [this] { Window->FormKeyDown(Qt::Key_Escape); });
    Window->GroupLinesByBars();
    EXPECT_EQ(Editor().Lines(), Repeat(Q4, 200));
    EXPECT_FALSE(Window->Tab(1).Modified);
    // The request has to be taken back once it has worked, or it could stop the next command as
    // well.
    EXPECT_FALSE(Window->AbortRequest());
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(TabCommands, GroupLabelNeedsLines)
{
    Start();
    SetSong({});
    Window->labelgrouplinesbybarsClick();
    EXPECT_EQ(Prompts->Shown,
        QStringList{"First, please click on the instrument neck and enter at least one line of music"});
    EXPECT_FALSE(Window->Tab(1).Modified);
    // Two Q lines do not fill a bar, but they still get a heading.
    SetSong(Repeat(Q4, 2));
    Window->labelgrouplinesbybarsClick();
    EXPECT_EQ(Editor().Lines(), Bar(1) + Repeat(Q4, 2));
}

TEST_F(TabCommands, NoteMathOfTheSelectedLines)
{
    Start();
    SetSong({QStringLiteral("C, 0, x, x, x, W"), QStringLiteral("C, 0, x, x, x, Q"),
        QStringLiteral("C, 0, x, x, x, E"), QStringLiteral("*TEMPO 90"), QStringLiteral("C, 0, x, x, x, H")});
    Window->GotoEditorLine(1, false);
    Window->NoteMathforSelectionAltRMB1->trigger();
    EXPECT_EQ(
        Prompts->Shown, QStringList{"There must be some lines selected for the note duration calculation."});
    EXPECT_TRUE(Dialogs->HandedNoteMath.empty());

    // Selects Q, E and the tempo line. The tempo counts as a selected line but adds no ticks: 192
    // for Q and 96 for E give 288. One Q fits into that with 96 left over, which the entry "1 (+)"
    // reflects.
    Window->SelectLines(1, 3);
    Window->NoteMathforSelectionAltRMB1->trigger();
    ASSERT_EQ(Dialogs->HandedNoteMath.size(), 1u);
    const TNoteMathReport& R = Dialogs->HandedNoteMath[0];
    EXPECT_EQ(R.Caption, "Number of lines selected: 3");
    EXPECT_EQ(R.TickCount, "Tick Count: 288");
    EXPECT_EQ(R.Totals[2], "1 (+)");
    EXPECT_TRUE(R.Bold[2]);
    int First = 0, Last = 0;
    ASSERT_TRUE(Window->GetSelectedLineRange(First, Last));
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Last, 3);
    // The calculation only reads: the selection and the five lines are as before.
    EXPECT_EQ(Window->TabLines(0).size(), 5u);
}

TEST_F(TabCommands, TablatureOpensOnAGroupedCopyAndKeepsTheEditor)
{
    Start();
    Window->Options().TabMode = true;
    Window->Options().TabDurations = false;
    const QStringList Song = Repeat(Q4, 5);
    SetSong(Song);
    Window->ScrollToFirstVisibleLine(0);
    // The answer of the scripted window. The option starts as true, which is handed over as
    // TabModeAscii; the graphic mode returned here is stored back and makes it false.
    Dialogs->TabModes = {TabModeGraphic};
    Window->Tablature1->trigger();
    ASSERT_EQ(Dialogs->HandedTablatures.size(), 1u);
    const TTabViewRequest& R = Dialogs->HandedTablatures[0];
    // The request holds the grouped text, five Q lines as four and one, and ends with an empty
    // line. The editor keeps its five plain lines, so the grouping was done on a copy.
    std::vector<std::string> Expected = {"", "*** Bar 1 ***"};
    Expected.insert(Expected.end(), 4, Q4.toStdString());
    Expected.insert(Expected.end(), {"", "*** Bar 2 ***", Q4.toStdString(), ""});
    EXPECT_EQ(R.Lines, Expected);
    EXPECT_EQ(R.TabMode, TabModeAscii);
    EXPECT_FALSE(R.Durations);
    EXPECT_EQ(R.Page.Kind, "Mandolin");
    EXPECT_EQ(R.SongFileName, Window->SongFileName().toStdString());
    EXPECT_EQ(Editor().Lines(), Song);
    EXPECT_FALSE(Window->Options().TabMode);
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(TabCommands, TablatureRefusesASongWithABadLine)
{
    Start();
    SetSong({Q4, QStringLiteral("G, 0, 2, 3, x, Z"), Q4});
    Window->Tablature1->trigger();
    EXPECT_EQ(
        Prompts->Shown, QStringList{"Error in line 2\r\rMandolin: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F"});
    EXPECT_TRUE(Dialogs->HandedTablatures.empty());
    int First = 0, Last = 0;
    Window->GetSelectedLineRange(First, Last);
    EXPECT_EQ(Window->CaretLine(), 1);
}

// Shows the real window from the request, as the program does, and looks at it.
class TShowingDialogs : public TScriptedDialogs {
public:
    // Shows the form without a modal loop, so the test goes on by itself. Waiting for the exposure
    // and then processing events lets the first paint happen before it is measured. The results
    // are copied to fields because the form is destroyed on return.
    int32_t ShowTablature(QWidget* Owner, const TTabViewRequest& Request) override
    {
        HandedTablatures.push_back(Request);
        TfrmTab Form(Owner);
        Form.Load(Request);
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        QApplication::processEvents();
        Bars = Form.Sheet().Notes.Bars.size();
        ViewHeight = Form.PaintBox1->height();
        ViewWidth = Form.PaintBox1->width();
        VisibleWidth = Form.ScrollBox1->viewport()->width();
        Rows = Form.PaintBox1->LastPaintedRows();
        Shot = Form.grab().toImage();
        return Form.TabMode();
    }
    std::size_t Bars = 0;
    int ViewHeight = 0, ViewWidth = 0, VisibleWidth = 0;
    TRowRange Rows;
    QImage Shot;
};

TEST_F(TabCommands, AThousandLineSongShowsAtOnce)
{
    auto Showing = std::make_shared<TShowingDialogs>();
    Dialogs = Showing;
    Start();
    Window->Options().TabMode = false;
    QStringList Song;
    // Varies the lines: I = 13 gives "G, 1, 6, x, 0, Q".
    for (int I = 0; I < 1000; ++I)
        Song << QStringLiteral("G, %1, %2, x, 0, Q").arg(I % 12).arg(I % 7);
    SetSong(Song);
    Window->Tablature1->trigger();
    // 1000 Q lines at four to a bar are 250 bars. At two bars to a row they need 125 rows, so the
    // view must be higher than 14000, far more than the rows painted at first.
    EXPECT_EQ(Showing->Bars, 250u);
    EXPECT_GT(Showing->ViewHeight, 125 * 112);
    // Equal widths mean that the sheet fits the visible area and needs no sideways scrolling.
    EXPECT_EQ(Showing->ViewWidth, Showing->VisibleWidth);
    // The first paint drew the rows in view, not the 125 of the song (and it did draw some).
    EXPECT_GT(Showing->Rows.End, Showing->Rows.First);
    EXPECT_LE(Showing->Rows.End, 6u);
    EXPECT_EQ(Editor().Lines(), Song);
    // The pictures are saved only if the variable is set; it has to name an existing folder, since
    // saving does not create one.
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS")) {
        Showing->Shot.save(qEnvironmentVariable("VORLANE_SHOTS") + "/window_tab.png");
        Window->grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/window_main.png");
    }
}

} // namespace

namespace {

TEST_F(TabCommands, MenuEntriesAndTheirPlaces)
{
    Start();
    EXPECT_EQ(Window->Tablature1->text(), "Tablature...");
    EXPECT_TRUE(Window->FileMenu->actions().contains(Window->Tablature1));
    EXPECT_EQ(Window->ReformatLinesShiftCtrlF11->text(), "G&roup Lines By Bars (Alt+RMB)");
    // The key is Shift+Ctrl+F1, whatever the ending of the member's name suggests.
    EXPECT_EQ(Window->ReformatLinesShiftCtrlF11->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(Window->NoteMathforSelectionAltRMB1->text(), "Note Duration &Math for Selection");
    EXPECT_EQ(Window->PanelNoteButtons->labelgrouplinesbybars->toolTip(),
        "Group the lines in the editor with blank lines between bars");
    // Advanced mode is switched on first, as the Editor menu is expected to be visible in that
    // mode.
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    EXPECT_TRUE(Window->EditorMenu->menuAction()->isVisible());
    EXPECT_TRUE(Window->EditorMenu->actions().contains(Window->NoteMathforSelectionAltRMB1));
}

} // namespace
