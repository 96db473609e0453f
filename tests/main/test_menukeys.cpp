// Every key of every menu, pressed as a user does, in plain mode (where the Play and Editor menus
// and most of the Edit menu are not shown) and in advanced mode; and the keys a playback or a
// drums page locks doing nothing.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "main/FindReplace.h"
#include "main/SongEditor.h"

namespace {

// Each line has 16 characters, and the editor's positions count a line end as two, so the second
// line starts at position 18.
const QString TwoLines = QStringLiteral("A, 0, x, x, x, Q\nA, 2, x, x, x, Q\n");

// A test calls StartWindow once and then Fresh before the keys it wants to judge. The recorders
// behind Prompts, Dialogs and Devices show what a key led to, so a key can be checked without a
// real dialog or MIDI device.
class MenuKeys : public TMainWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that its own set-up cannot overwrite the step chosen here.
        TMainWindowTest::SetUp();
        Play.StepMs = 1;
    }
    void StartWindow()
    {
        QDir(Dir.path()).mkpath(QStringLiteral("Documents")); // where an untitled song is saved
        Start();
        Window->activateWindow();
        // A menu shortcut works only in the active window, so a key sent before the window is
        // active would be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    // Usable only after StartWindow, since the window does not exist before it.
    TSongEditor& Editor() { return *Window->RichEdit1; }
    void Press(QKeyCombination Key)
    {
        // QTest offers the key to the shortcuts before the widget gets it, so a menu entry can
        // take it just as it does for a user.
        QTest::keyClick(&Editor(), Key.key(), Key.keyboardModifiers());
        // Work that the command has queued is run here, before the caller looks at the result.
        QApplication::processEvents();
    }
    // Gives the keys sounded since the log was last cleared, in the order they were sent.
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    // A fresh start for each key: the two lines, unmodified, the caret on line `Caret`, nothing
    // asked or handed yet.
    void Fresh(int Caret = 0)
    {
        Editor().SetText(TwoLines);
        // Comes after SetText, so that Ctrl+Z can take back only what a case itself has typed, and
        // not the two lines.
        Editor().document()->clearUndoRedoStacks();
        Window->CurrentPage().Modified = false;
        // A bookmark holds a line counted from 0, and -1 means it is not set. Without this a mark
        // set by one case would still be there for the next.
        Window->CurrentPage().Bookmarks.fill(-1);
        Window->GotoEditorLine(Caret, false);
        Editor().setFocus();
        // The recorders are emptied because several cases expect exactly one dialog or an exact
        // list of captions, and would otherwise count those of earlier keys too.
        Prompts->Shown.clear();
        Prompts->LastRequest = {};
        Prompts->SaveDialogs = 0;
        Dialogs->HandedOptions.clear();
        Dialogs->HandedSelections.clear();
        Dialogs->NoteDurationCaptions.clear();
        Dialogs->Finds.clear();
        Dialogs->Replaces.clear();
        // Cleared so that Keys() reports only notes the pressed key has caused.
        Devices->Log->Clear();
    }
    // Every entry of the window's menus that has a key, the hidden function key menu included.
    std::vector<QAction*> KeyedEntries() const
    {
        std::vector<QAction*> Entries;
        // A std::function and not an auto lambda, because the lambda has to call itself by name to
        // go down into submenus.
        std::function<void(const QMenu*)> Collect = [&](const QMenu* Menu) {
            for (QAction* A : Menu->actions()) {
                // An entry that opens a submenu is only walked through, and one without a shortcut
                // is left out.
                if (A->menu())
                    Collect(A->menu());
                else if (!A->shortcut().isEmpty())
                    Entries.push_back(A);
            }
        };
        // Only entries that are in a menu at the moment are found. Plain mode takes many out, so a
        // caller that wants the full set has to switch to advanced mode first.
        for (const QMenu* M : {Window->FileMenu, Window->EditMenuEditor, Window->EditMenuDrums,
                 Window->PlayMenu, Window->EditorMenu, Window->HelpMenu, Window->NotVisibleMenu1})
            Collect(M);
        return Entries;
    }
};

// One row of the key table. Expect gets a label with the key and the mode, since the same row runs
// in both modes and a failure must tell which one it was.
struct TKeyCase {
    QKeyCombination Key;
    std::function<void()> Setup; // after the fresh start; may be empty
    std::function<void(const std::string& Where)> Expect;
};

// The table is first compared with the menus, so that no key can be missing from it. Then each row
// runs in plain and in advanced mode, with the same window throughout.
TEST_F(MenuKeys, EveryMenuKeyDoesItsCommandInBothModes)
{
    StartWindow();
    // The duration is the last field of a line, so a duration key shows itself by the letter that
    // the first line ends with.
    auto LineEnds = [this](QChar Letter) {
        return Editor().Line(0) == QStringLiteral("A, 0, x, x, x, ") + Letter;
    };
    const TKeyCase Cases[] = {
        // File
        {Qt::CTRL | Qt::Key_N, nullptr,
            [this](const std::string& W) { EXPECT_TRUE(Editor().Text().isEmpty()) << W; }},
        {Qt::CTRL | Qt::Key_O, nullptr,
            [this](const std::string& W) { EXPECT_FALSE(Prompts->LastRequest.Filter.isEmpty()) << W; }},
        {Qt::CTRL | Qt::Key_S,
            [this]() {
                QFile::remove(Window->SongFileName()); // a file of that name would ask for a name
                // Set by hand, so that the save has a flag to clear and the check below means
                // something.
                Window->CurrentPage().Modified = true;
            },
            [this](const std::string& W) {
                EXPECT_FALSE(Window->CurrentPage().Modified) << W;
                // The file is read back from disk, since a cleared flag alone would not show that
                // the text was written.
                QFile Saved(Window->SongFileName());
                ASSERT_TRUE(Saved.open(QIODevice::ReadOnly)) << W;
                EXPECT_TRUE(Saved.readAll().contains("A, 2, x, x, x, Q")) << W;
            }},
        {Qt::CTRL | Qt::Key_M, nullptr,
            [this](const std::string& W) {
                EXPECT_EQ(Prompts->SaveDialogs, 1) << W;
                EXPECT_TRUE(Prompts->LastRequest.Filter.contains(QStringLiteral("mid"), Qt::CaseInsensitive))
                    << W;
            }},
        {Qt::CTRL | Qt::Key_T, nullptr,
            [this](const std::string& W) { EXPECT_EQ(Dialogs->HandedOptions.size(), 1u) << W; }},
        // Edit
        {Qt::CTRL | Qt::Key_Z, [this]() { Editor().textCursor().insertText(QStringLiteral("Z")); },
            [this](const std::string& W) { EXPECT_EQ(Editor().Text(), TwoLines) << W; }},
        {Qt::CTRL | Qt::Key_X, [this]() { Window->SelectLines(0, 0); },
            [this](const std::string& W) {
                // Selecting a line takes its line end too, so the cut leaves no empty line and the
                // clipboard text ends with a line break.
                EXPECT_EQ(Editor().Text(), QStringLiteral("A, 2, x, x, x, Q\n")) << W;
                EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A, 0, x, x, x, Q\n")) << W;
            }},
        {Qt::CTRL | Qt::Key_C, [this]() { Window->SelectLines(1, 1); },
            [this](const std::string& W) {
                EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A, 2, x, x, x, Q\n")) << W;
            }},
        {Qt::CTRL | Qt::Key_V, []() { QApplication::clipboard()->setText(QStringLiteral("P\n")); },
            [this](
                const std::string& W) { EXPECT_EQ(Editor().Text(), QStringLiteral("P\n") + TwoLines) << W; }},
        {Qt::CTRL | Qt::Key_A, nullptr,
            [this](const std::string& W) { EXPECT_EQ(Editor().SelLength(), Editor().TextLength()) << W; }},
        {Qt::CTRL | Qt::Key_F,
            [this]() {
                // The answer the find dialog will give, put in place before the key is pressed.
                Dialogs->Finds = {TFindRequest{QStringLiteral("2"), {}}};
            },
            [this](const std::string& W) {
                EXPECT_EQ(Dialogs->HandedSelections.size(), 1) << W;
                // The second line starts at 18 and its "2" is three characters further on, which
                // makes 21.
                EXPECT_EQ(Editor().SelStart(), 21) << W;
            }},
        {Qt::CTRL | Qt::Key_R,
            [this]() {
                Dialogs->Replaces = {TReplaceRequest{QStringLiteral("A"), QStringLiteral("B"), {}, false}};
            },
            [this](const std::string& W) {
                EXPECT_TRUE(Editor().Text().startsWith(QStringLiteral("B, 0"))) << W;
            }},
        {Qt::Key_F3,
            [this]() {
                // Find next repeats an earlier search, so one is made first. It stops at the "A"
                // at 0, and F3 then has to reach the one at 18.
                Dialogs->Finds = {TFindRequest{QStringLiteral("A"), {}}};
                Window->Find1->trigger();
                // If the first search had not stopped at 0, the position after F3 would prove
                // nothing.
                ASSERT_EQ(Editor().SelStart(), 0);
            },
            [this](const std::string& W) { EXPECT_EQ(Editor().SelStart(), 18) << W; }},
        {Qt::CTRL | Qt::Key_D, nullptr,
            [this](const std::string& W) {
                EXPECT_EQ(Editor().Count(), 3) << W;
                EXPECT_EQ(Editor().Line(1), Editor().Line(0)) << W;
            }},
        // Play
        {Qt::Key_F2, nullptr,
            [this](const std::string& W) {
                // The 0 on this string sounds key 55 and the 2 sounds two semitones higher, 57.
                // Cases that begin playing at the second line therefore expect 57 alone.
                EXPECT_EQ(Keys(), (std::vector<int>{55, 57})) << W;
            }},
        {Qt::CTRL | Qt::Key_F2, [this]() { Window->GotoEditorLine(1, false); },
            [this](const std::string& W) { EXPECT_EQ(Keys(), (std::vector<int>{57})) << W; }},
        {Qt::Key_F4, [this]() { Window->CurrentPage().Bookmarks[0] = 1; },
            [this](const std::string& W) { EXPECT_EQ(Keys(), (std::vector<int>{57})) << W; }},
        {Qt::SHIFT | Qt::Key_F2, nullptr,
            [this](const std::string& W) {
                EXPECT_EQ(Keys(), (std::vector<int>{55, 57})) << W;
            }},
        // Editor
        {Qt::SHIFT | Qt::CTRL | Qt::Key_F1, nullptr,
            [this](const std::string& W) {
                EXPECT_TRUE(Editor().Text().contains(QStringLiteral("*** Bar 1 ***"))) << W;
            }},
        {Qt::CTRL | Qt::Key_F5, nullptr,
            [this](const std::string& W) {
                // The caption is what tells this key from Ctrl+F6, which asks for a note duration
                // through the same kind of dialog.
                EXPECT_EQ(
                    Dialogs->NoteDurationCaptions, std::vector<std::string>{"Select Current Note Duration"})
                    << W;
            }},
        {Qt::CTRL | Qt::Key_F6, [this]() { Window->SelectLines(0, 0); },
            [this](const std::string& W) {
                EXPECT_EQ(
                    Dialogs->NoteDurationCaptions, std::vector<std::string>{"Select Temporary Note Duration"})
                    << W;
            }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F4, [this]() { Window->GotoEditorLine(1, false); },
            [this](const std::string& W) { EXPECT_EQ(Window->CurrentPage().Bookmarks[0], 1) << W; }},
        {Qt::CTRL | Qt::Key_F4, [this]() { Window->CurrentPage().Bookmarks[0] = 1; },
            [this](const std::string& W) {
                EXPECT_EQ(Window->CaretLine(), 1) << W;
                // The jump also selects text, so the caret's line alone is not the whole result.
                EXPECT_GT(Editor().SelLength(), 0) << W;
            }},
        // The hidden menu of the function keys
        {Qt::Key_F5, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('W')) << W; }},
        {Qt::Key_F6, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('H')) << W; }},
        {Qt::Key_F7, [this]() { Editor().PutLine(0, QStringLiteral("A, 0, x, x, x, E")); },
            [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('Q')) << W; }},
        {Qt::Key_F8, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('E')) << W; }},
        {Qt::Key_F9, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('S')) << W; }},
        {Qt::Key_F10, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('T')) << W; }},
        {Qt::Key_F11, nullptr, [=, this](const std::string& W) { EXPECT_TRUE(LineEnds('F')) << W; }},
        {Qt::Key_F12, nullptr,
            [this](const std::string& W) {
                // The check stops at the last comma, so it holds whatever duration the rest is
                // given.
                EXPECT_TRUE(Editor().Text().contains(QStringLiteral("Rest , x, x, x, x,"))) << W;
            }},
    };

    // The table is every key there is: advanced mode shows every entry.
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    // Comparing the sets works both ways: a new menu key without a row fails, and so does a row
    // whose key no menu has.
    QSet<QKeySequence> InTable, InMenus;
    for (const TKeyCase& C : Cases)
        InTable << QKeySequence(C.Key);
    for (QAction* A : KeyedEntries())
        InMenus << A->shortcut();
    EXPECT_EQ(InTable, InMenus);
    // A set keeps a repeated key once, so a key listed twice makes the set smaller than the table.
    EXPECT_EQ(InTable.size(), static_cast<qsizetype>(std::size(Cases))) << "a key twice in the table";

    // Nothing is rebuilt between the modes or the rows, so Fresh has to undo what each row leaves
    // behind.
    for (const bool Advanced : {false, true}) {
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(Advanced);
        for (const TKeyCase& C : Cases) {
            const std::string Where =
                QKeySequence(C.Key).toString().toStdString() + (Advanced ? " advanced" : " plain");
            // The order matters: Setup after Fresh, or its work would be wiped out, and the key
            // last, so that Expect sees what the key did.
            Fresh();
            // A row with nullptr has an empty function here, and calling that would throw.
            if (C.Setup)
                C.Setup();
            Press(C.Key);
            C.Expect(Where);
        }
    }
}

// Counts how often each keyed entry runs.
class TTriggerCount {
public:
    // Counts only runs that happen after it is built. A disabled action does not emit triggered
    // when its key is pressed, so a count of 0 shows that the entry was locked.
    explicit TTriggerCount(const std::vector<QAction*>& Entries)
    {
        for (QAction* A : Entries)
            QObject::connect(A, &QAction::triggered, &FContext, [this, A] { ++FCounts[A]; });
    }
    int operator()(const QAction* A) const
    {
        // Uses find and not [], which would add an entry and cannot be used in a const method. An
        // action with no entry has never run and counts as 0.
        const auto It = FCounts.find(A);
        return It == FCounts.end() ? 0 : It->second;
    }

private:
    // The connections belong to this object and end with it, so no later trigger can reach a
    // counter that is gone.
    QObject FContext;
    std::map<const QAction*, int> FCounts;
};

// The callback is set up before the click because the song plays inside the click: mousePress
// comes back only when playing is over.
TEST_F(MenuKeys, PlayMidiLocksEveryMenuKey)
{
    StartWindow();
    Fresh();
    const std::vector<QAction*> Entries = KeyedEntries();
    TTriggerCount Count(Entries);
    bool Pressed = false;
    Play.After(100, [&] {
        for (QAction* A : Entries) {
            const QKeyCombination K = A->shortcut()[0];
            // Sent directly and not through Press, which would also process events from inside the
            // running playback.
            QTest::keyClick(&Editor(), K.key(), K.keyboardModifiers());
        }
        Pressed = true;
    });
    QTest::mousePress(Window->BitBtnPlayArrangement, Qt::LeftButton);
    // Without this the zeros below would also appear if the callback had never run.
    ASSERT_TRUE(Pressed);
    for (QAction* A : Entries)
        EXPECT_EQ(Count(A), 0) << A->shortcut().toString().toStdString();
    // A locked shortcut may leave its key to the editor, so the text is checked too: cut, paste or
    // a typed character would show here.
    EXPECT_EQ(Editor().Text(), TwoLines);
    // Unlocked again, the keys work.
    Press(Qt::CTRL | Qt::Key_D);
    // The duplicated line makes three out of two, which shows that the lock has gone.
    EXPECT_EQ(Editor().Count(), 3);
}

// The same fixture with a drums page as the second tab, at index 1.
class DrumsMenuKeys : public MenuKeys {
protected:
    void SetUp() override
    {
        // The two settings follow the base's set-up and are in place before StartWindow builds the
        // window from them.
        MenuKeys::SetUp();
        InstrumentList = "MANDOLIN DRUMS";
        TabLimit = 2;
    }
};

TEST_F(DrumsMenuKeys, ADrumsPageLocksTheEditorsKeys)
{
    StartWindow();
    Fresh();
    Window->PageControl1->setCurrentIndex(1);
    // Makes sure the drums page is really in front, since on the tab page these keys are meant to
    // work.
    ASSERT_EQ(Window->CurrentPage().Kind, "Drums");
    const std::vector<QAction*> Locked = {Window->Undo1, Window->Duplicate3, Window->Find1,
        Window->PlayFromCursor1, Window->PlayFromEditorBookmarkF41, Window->PlayAnimatedInstrument1,
        Window->ReformatLinesShiftCtrlF11, Window->NoteDurationSelectorCtrlRMB1, Window->SetEditorMarker2,
        Window->JumptoEditorMarkerCtrl092};
    // One counter serves the whole test, so its numbers add up over both modes and the final check
    // on the tab page.
    TTriggerCount Count(Locked);
    for (const bool Advanced : {false, true}) {
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(Advanced);
        for (QAction* A : Locked) {
            // Reads the first key of the shortcut, so an entry put in the list above must have
            // one.
            const QKeyCombination K = A->shortcut()[0];
            // Goes to the window and not to the editor, which is on the page that is not in front.
            QTest::keyClick(Window.get(), K.key(), K.keyboardModifiers());
            EXPECT_EQ(Count(A), 0) << A->shortcut().toString().toStdString() << " " << Advanced;
        }
    }
    // Back on the tab page, they work again.
    Window->PageControl1->setCurrentIndex(0);
    Window->GotoEditorLine(1, false);
    Editor().setFocus();
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_F4);
    // Exactly one run in the whole test: none from the drums page and one from here. It also shows
    // that the counter is connected, so the zeros above mean something.
    EXPECT_EQ(Count(Window->SetEditorMarker2), 1);
    EXPECT_EQ(Window->CurrentPage().Bookmarks[0], 1);
}

TEST_F(MenuKeys, PlainModeKeepsCutCopyAndPasteInTheEditMenuAndTransposeStaysInTheEditorMenu)
{
    StartWindow();
    QCheckBox* Advanced = Window->PanelNoteButtons->CheckBoxAdvancedMode;
    const std::vector<QAction*> AdvancedOnly = {Window->Undo1, Window->CopyLine2, Window->Delete1,
        Window->DeleteLine2, Window->SelectAll1, Window->SelectNone1, Window->SelectToTop1,
        Window->SelectToBottom1, Window->Duplicate3, Window->SelectAllandDuplicate4, Window->Find1,
        Window->Replace1, Window->FindNext1, Window->GoToLine1};
    // Plain mode comes twice, so that entries put in for advanced mode are also seen to be taken
    // out again.
    for (const bool A : {false, true, false}) {
        Advanced->setChecked(A);
        // Fetched anew in each round, because actions() returns a list that does not follow later
        // changes to the menu.
        const QList<QAction*> Edit = Window->EditMenuEditor->actions();
        if (!A) {
            // Comparing whole lists checks number and order too, so a separator left behind would
            // fail.
            EXPECT_EQ(Edit, (QList<QAction*>{Window->Cut1, Window->Copy1, Window->Paste1}))
                << "no other entry, and no separator";
        } else {
            for (QAction* X : AdvancedOnly)
                EXPECT_TRUE(Edit.contains(X) && X->isVisible()) << X->text().toStdString();
            EXPECT_EQ(
                std::count_if(Edit.begin(), Edit.end(), [](QAction* X) { return X->isSeparator(); }), 4);
            // Two entries lie between these, so the distance is three. Entries put back at the end
            // of the menu and not in their old places would break it.
            EXPECT_EQ(Edit.indexOf(Window->Duplicate3) + 3, Edit.indexOf(Window->CopyLine2))
                << "in their order";
        }
        const QList<QAction*> File = Window->FileMenu->actions();
        EXPECT_EQ(File.contains(Window->SaveMidiOfSong1), A);
        EXPECT_EQ(File.contains(Window->NewNotepad1), A);
        EXPECT_TRUE(File.contains(Window->SaveSong1));
        // These menus stay in the window and are hidden through their own action, unlike the
        // entries above, which leave their menu.
        EXPECT_EQ(Window->PlayMenu->menuAction()->isVisible(), A);
        EXPECT_EQ(Window->EditorMenu->menuAction()->isVisible(), A);
        EXPECT_TRUE(Window->EditorMenu->actions().contains(Window->Transpose3->menuAction()));
        // An action's visibility is its own flag, so this holds in plain mode too, where the
        // Editor menu around it is hidden.
        EXPECT_TRUE(Window->Transpose3->menuAction()->isVisible())
            << "the one road to the transpose commands";
        // The popup hides its entries and does not remove them, so the same list is walked in each
        // round; in plain mode only cut, copy and paste may show.
        for (QAction* X : Window->mnuEditorPopUp->actions()) {
            const bool Always = X == Window->PopupCut || X == Window->PopupCopy || X == Window->PopupPaste;
            EXPECT_EQ(X->isVisible(), A || Always) << X->text().toStdString();
        }
    }
}

TEST_F(MenuKeys, TheLineCommandsFollowTheEditMenusRulesAndThePlayLocks)
{
    StartWindow();
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    // These need some text in the editor but no selection, whereas CopyLine2, checked beside them,
    // needs a selection.
    const std::vector<QAction*> WantLines = {Window->Duplicate3, Window->SelectAllandDuplicate4,
        Window->Duplicate4, Window->DeleteLine1, Window->PopupPlayFromCursor};
    Editor().SetText(QString());
    // Sending the signal by hand runs what happens when the menu opens, without a menu on the
    // screen that would wait for the user.
    Window->EditMenuEditor->aboutToShow();
    for (QAction* X : WantLines)
        EXPECT_FALSE(X->isEnabled()) << X->objectName().toStdString();
    EXPECT_FALSE(Window->CopyLine2->isEnabled());
    // Typing a line is enough: the keys follow the text, not only the menu's opening.
    Editor().setFocus();
    QTest::keyClicks(&Editor(), QStringLiteral("A, 0, x, x, x, Q"));
    for (QAction* X : WantLines)
        EXPECT_TRUE(X->isEnabled()) << X->objectName().toStdString();
    EXPECT_FALSE(Window->CopyLine2->isEnabled()) << "nothing selected";
    // Only the selection changes from here to the next check, so CopyLine2 must follow it without
    // the menu being opened.
    Window->SelectLines(0, 0);
    EXPECT_TRUE(Window->CopyLine2->isEnabled());
    Window->GotoEditorLine(0, false);
    EXPECT_FALSE(Window->CopyLine2->isEnabled());
    // The popup's entries are brought up to date by this call too, and it must leave Duplicate on
    // while there is text.
    Window->EditMenuEditorClick();
    EXPECT_TRUE(Window->Duplicate4->isEnabled());

    // Play MIDI locks the popup's Duplicate and Play From Cursor, and gives them back.
    bool Locked = false;
    Play.After(50, [&] {
        // This works out afresh what is enabled, and the editor has text, so only the play lock
        // can keep the two entries off.
        Window->EditMenuEditorClick(); // the popup opens as the song plays
        // Kept in a variable and checked after the click, so that a callback that never ran fails
        // as well.
        Locked = !Window->Duplicate4->isEnabled() && !Window->PopupPlayFromCursor->isEnabled();
    });
    QTest::mousePress(Window->BitBtnPlayArrangement, Qt::LeftButton);
    EXPECT_TRUE(Locked);
    EXPECT_TRUE(Window->Duplicate4->isEnabled());
    EXPECT_TRUE(Window->PopupPlayFromCursor->isEnabled());
    // An empty editor when the song ends: the rules, not the lock, have the last word.
    Play.After(50, [&] { Window->RichEdit1->Clear(); });
    QTest::mousePress(Window->BitBtnPlayArrangement, Qt::LeftButton);
    // The entries were enabled when this song began, so merely restoring their earlier state would
    // leave them on over an empty editor.
    EXPECT_FALSE(Window->Duplicate4->isEnabled());
    EXPECT_FALSE(Window->Duplicate3->isEnabled());
}

} // namespace
