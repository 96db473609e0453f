/*
 * Checks that TEditorGroup keeps two status bars, the page's Modified flag and the state of the
 * menus in step with the editor. The fixture connects the editor's signals to the group; the group
 * looks at the document, the playback and the host, then writes to the bars or calls the host.
 * Tests act through key presses or calls on Group and read the result from the panels, the page or
 * the lists of the fake host. Several of them check restraint instead: during playback, a bulk
 * rewrite or on a drums page, things must stay as they were.
 */
#include "main/EditorGroup.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "../support/QtApp.h"
#include "../support/ScriptedPrompts.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/StatusPanels.h"

namespace {

// Records the calls of the group in order. back() gives the latest state, and an unchanged size()
// proves that no call was made.
struct TFakeEditorGroupHost final : TEditorGroupHost {
    struct TCommands {
        bool HasLines = false, HasSelection = false;
        // Lets EXPECT_EQ compare both flags at once.
        bool operator==(const TCommands&) const = default;
    };
    std::vector<bool> PlayForSelection;
    std::vector<TCommands> EditCommands;
    std::vector<bool> Paste;
    int FindCommands = 0;
    std::vector<int> LinesOnInstrument;
    bool Bulk = false;
    int InsertKeys = 0;

    void ShowPlayForSelection(bool LinesSelected) override { PlayForSelection.push_back(LinesSelected); }
    void ShowEditCommands(bool HasLines, bool HasSelection) override
    {
        EditCommands.push_back({HasLines, HasSelection});
    }
    void ShowPaste(bool ClipboardHasText) override { Paste.push_back(ClipboardHasText); }
    void ShowFindCommands() override { ++FindCommands; }
    void ShowLineOnInstrument(int Line) override { LinesOnInstrument.push_back(Line); }
    bool RewritingInBulk() const override { return Bulk; }
    void InsertKeyPressed() override { ++InsertKeys; }
    // Worked out from the number of presses: typing starts as insert, the first press gives
    // overwrite, the second gives insert again.
    bool Overwriting() const override { return InsertKeys % 2 == 1; }
};

// A mandolin page and a drums page, the editor and its two status bars wired as the window
// wires them.
class EditorGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard outlives a single test, and text left on it would turn the expected
        // "nothing to paste" into true.
        QApplication::clipboard()->clear();
        Document.Pages() = TTabPages(2);
        // An empty string is the success result; anything else ends the set-up here.
        ASSERT_EQ(SetUpInstrumentTabs(Document.Pages(), "MANDOLIN DRUMS"), "");
        // Tabs count from one: 1 is the mandolin page and 2 the drums page.
        Document.Pages().FCurrentTab = 1;
        QObject::connect(&Editor, &QPlainTextEdit::textChanged, [this] { Group.TextChange(); });
        // Caret moves and selection changes both lead to SelectionChange, so one key press may
        // report more than once. That is why tests look at the last entry and not at how many
        // there are.
        QObject::connect(
            &Editor, &QPlainTextEdit::cursorPositionChanged, [this] { Group.SelectionChange(); });
        QObject::connect(&Editor, &QPlainTextEdit::selectionChanged, [this] { Group.SelectionChange(); });
        QObject::connect(&Editor, &TSongEditor::EditorKeyDown,
            [this](QKeyEvent* e) { Group.KeyDown(e->key(), e->text()); });
        Editor.show();
        Editor.setFocus();
    }

    // Types the lines key by key, each ended by Return.
    void Type(const std::vector<QString>& Lines)
    {
        // The Return after the last line leaves an empty line at the end, so four typed lines make
        // an editor of five.
        for (const QString& Line : Lines) {
            QTest::keyClicks(&Editor, Line);
            QTest::keyClick(&Editor, Qt::Key_Return);
        }
    }
    QString Status(int Panel) const { return StatusBar.PanelText(Panel); }
    QString Position(int Panel) const { return PositionBar.PanelText(Panel); }
    TTabStorage& Page() { return Document.CurrentPage(); }

    QApplication& App = EnsureQApp(); // before the widgets
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
    TSongPlayback Playback{nullptr, nullptr};
    TFakeEditorGroupHost Host;
    TSongEditor Editor;
    TStatusPanels PositionBar{{100, 100, 100, 130}};
    TStatusPanels StatusBar{{100, 25, 100, 100, 130}};
    // Comes last because its constructor is given the members above, which have to exist by then.
    TEditorGroup Group{Host, Document, Playback, Editor, PositionBar, StatusBar};
};

// A whole note fills four beats, then 1 + 1 + 2 beats fill four more: two bars in all.
const std::vector<QString> WholeAndQuarters = {
    "A, 0, x, x, x, W", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q", "A, 3, x, x, x, H"};

TEST_F(EditorGroup, TheStatusBarsFollowTheCaret)
{
    // At 60 a quarter lasts one second, so the expected times are simply the beats before the
    // line: 0, 4, 5 and 6.
    Document.Song().Tempo = 60;
    Type(WholeAndQuarters);
    struct Case {
        int Line;
        const char *LineText, *Bar, *Beat, *Time;
    } Cases[] = {
        {0, "Line:  1 of 5", "Bar: 1", "Beat: 1", "Time: 00:00:00.00"},
        // A whole note at 60 fills bar 1; the quarters count on in bar 2.
        {1, "Line:  2 of 5", "Bar: 2", "Beat: 1", "Time: 00:00:04.00"},
        {2, "Line:  3 of 5", "Bar: 2", "Beat: 2", "Time: 00:00:05.00"},
        {3, "Line:  4 of 5", "Bar: 2", "Beat: 3", "Time: 00:00:06.00"},
        {0, "Line:  1 of 5", "Bar: 1", "Beat: 1", "Time: 00:00:00.00"},
    };
    for (const Case& c : Cases) {
        Editor.GotoEditorLine(c.Line, false);
        EXPECT_EQ(Status(0), c.LineText) << c.Line;
        EXPECT_EQ(Position(0), c.Bar) << c.Line;
        EXPECT_EQ(Position(1), c.Beat) << c.Line;
        EXPECT_EQ(Position(2), "Tick: 0") << c.Line;
        EXPECT_EQ(Position(3), c.Time) << c.Line;
    }
    EXPECT_EQ(Status(2), QStringLiteral("Bytes: %1").arg(Editor.TextLength()));

    // The caret line's position follows the song's tempo when asked again.
    Document.Song().Tempo = 120;
    Group.ShowPosition(2);
    EXPECT_EQ(Position(3), "Time: 00:00:02.50");
    // A command rewriting the page line by line leaves the position alone meanwhile.
    Host.Bulk = true;
    Group.ShowPosition(0);
    EXPECT_EQ(Position(0), "Bar: 2");
}

TEST_F(EditorGroup, TypingMarksThePageButALoadDoesNot)
{
    Group.SetLines({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    EXPECT_FALSE(Page().Modified);
    EXPECT_EQ(Status(1), "");
    // Two loaded lines count as three because the empty line after the last break is included;
    // Lines() leaves it out.
    EXPECT_EQ(Status(0), "Line:  1 of 3");
    EXPECT_EQ(Editor.Lines(), (QStringList{"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"}));

    Editor.GotoEditorLine(1, false);
    QTest::keyClick(&Editor, Qt::Key_End);
    QTest::keyClick(&Editor, Qt::Key_Backspace);
    EXPECT_TRUE(Page().Modified);
    EXPECT_EQ(Status(1), "*");

    // A save clears the flag; the mark follows at the next caret move.
    Document.SetAllModified(false);
    Editor.GotoEditorLine(0, false);
    EXPECT_EQ(Status(1), "");

    // A rewrite by a command and clearing the editor are the program's own, too.
    Group.RewriteLines({"D, 0, x, x, x, Q"});
    Group.Clear();
    EXPECT_FALSE(Page().Modified);
    EXPECT_EQ(Status(1), "");

    // While a song plays the text changes without marking, and the bars stay as they were.
    Group.SetLines({"A, 0, x, x, x, Q"});
    Playback.SetState(TPlayState::Midi);
    Group.RewriteLines({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    EXPECT_FALSE(Page().Modified);
    // The text now has two lines and would read "1 of 3"; the panel still holds the count from the
    // one-line load before the playback.
    EXPECT_EQ(Status(0), "Line:  1 of 2");
}

TEST_F(EditorGroup, TheEditMenuFollowsTheLinesAndTheSelection)
{
    using TCommands = TFakeEditorGroupHost::TCommands;
    Group.EditMenuShown();
    EXPECT_EQ(Host.EditCommands.back(), (TCommands{false, false}));
    EXPECT_EQ(Host.Paste.back(), false);

    Type({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    EXPECT_EQ(Host.EditCommands.back(), (TCommands{true, false}));
    EXPECT_EQ(Host.PlayForSelection.back(), false);

    // The caret stands on the empty last line, so Shift+Up selects the line typed last.
    QTest::keyClick(&Editor, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Host.EditCommands.back(), (TCommands{true, true}));
    EXPECT_EQ(Host.PlayForSelection.back(), true);

    QApplication::clipboard()->setText(QStringLiteral("A, 5, x, x, x, Q"));
    // Selection changes may already have reported the find commands, so the count is compared with
    // its value just before the menu is shown.
    const int Finds = Host.FindCommands;
    Group.EditMenuShown();
    EXPECT_EQ(Host.Paste.back(), true);
    EXPECT_GT(Host.FindCommands, Finds);

    // While a song plays the menu keeps what the lock gave it.
    Playback.SetState(TPlayState::Midi);
    const size_t Shown = Host.EditCommands.size();
    Group.EditMenuShown();
    EXPECT_EQ(Host.EditCommands.size(), Shown);
}

TEST_F(EditorGroup, EditCommandsMarkThePageOnlyWhenTheyChangeIt)
{
    Type({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    QTest::keyClick(&Editor, Qt::Key_Up, Qt::ShiftModifier);
    struct Case {
        TEditCommand Command;
        bool Modified;
        QStringList Lines;
        std::vector<int> ShownOnInstrument; // the caret's line, after lines moved under it
    } Cases[] = {
        {TEditCommand::Copy, false, {"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"}, {}},
        {TEditCommand::Cut, true, {"A, 0, x, x, x, Q"}, {1}},
        {TEditCommand::Undo, true, {"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"}, {2}},
        {TEditCommand::SelectAll, false, {"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"}, {}},
        {TEditCommand::Delete, true, {}, {0}},
    };
    for (const Case& c : Cases) {
        // As a save leaves the page.
        Document.SetAllModified(false);
        // Clearing the flag does not repaint the mark, so it is refreshed by hand; otherwise a
        // star from the case before would still be there after Copy.
        Group.ShowModifiedMark();
        Host.LinesOnInstrument.clear();
        Group.Command(c.Command);
        EXPECT_EQ(Editor.Lines(), c.Lines) << static_cast<int>(c.Command);
        EXPECT_EQ(Page().Modified, c.Modified) << static_cast<int>(c.Command);
        EXPECT_EQ(Status(1), c.Modified ? "*" : "") << static_cast<int>(c.Command);
        EXPECT_EQ(Host.LinesOnInstrument, c.ShownOnInstrument) << static_cast<int>(c.Command);
    }
}

TEST_F(EditorGroup, ADrumsPageLeavesTheEditorAlone)
{
    Type({"A, 0, x, x, x, Q"});
    Document.SetAllModified(false);
    // From here Page() is the drums page, so the check of Modified below is about that page.
    Document.Pages().FCurrentTab = 2;
    const size_t Shown = Host.EditCommands.size();
    Editor.insertPlainText(QStringLiteral("A, 2, x, x, x, Q"));
    Group.Command(TEditCommand::SelectAll);
    // The group passed nothing on to the editor, or the text would be selected.
    EXPECT_EQ(Editor.SelLength(), 0);
    EXPECT_FALSE(Page().Modified);
    EXPECT_EQ(Host.EditCommands.size(), Shown);
}

TEST_F(EditorGroup, TheInsertKeySwitchesOverwriting)
{
    Type({"A, 0, x, x, x, Q"});
    struct Case {
        int Key;
        bool Overwrite;
        const char* Panel;
    } Cases[] = {
        {Qt::Key_Insert, true, "Overwrite"},
        {Qt::Key_Left, true, "Overwrite"},
        {Qt::Key_Insert, false, "Insert"},
        {Qt::Key_Insert, true, "Overwrite"},
    };
    for (const Case& c : Cases) {
        // Left is among the keys to show that another key leaves the mode alone.
        QTest::keyClick(&Editor, static_cast<Qt::Key>(c.Key));
        EXPECT_EQ(Editor.overwriteMode(), c.Overwrite) << c.Panel;
        EXPECT_EQ(Status(3), c.Panel);
    }
    // Three of the four keys are Insert; Left must not be counted.
    EXPECT_EQ(Host.InsertKeys, 3);
}

TEST_F(EditorGroup, TheNoteNameShowsUntilTheMouseMoves)
{
    Group.ShowNoteName("Gb/F#");
    EXPECT_EQ(Status(4), "Gb/F#");
    Group.ClearNoteName();
    EXPECT_EQ(Status(4), "");
}

TEST_F(EditorGroup, TheFontAndTheBackgroundFollowTheOptionsAndTheText)
{
    ProgramOptions Options;
    Options.FontSize = 14;
    Options.FontColor = 0x0000FF; // $BBGGRR: red
    Group.ApplyFont(Options);
    EXPECT_EQ(Editor.font().pointSize(), 14);
    EXPECT_EQ(Editor.palette().color(QPalette::Text), QColor(255, 0, 0));
    // The editor is still empty here and has a grey background; the first typed text turns it
    // white.
    EXPECT_EQ(Editor.palette().color(QPalette::Base), QColor(192, 192, 192));
    Type({"A, 0, x, x, x, Q"});
    EXPECT_EQ(Editor.palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
