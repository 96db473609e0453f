// Find, Replace, Find Next and Go To Line in the window, from their keys and menu entries,
// with the dialogs answered by the script.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "dialogs/frmFind.h"
#include "main/FindReplace.h"
#include "main/SongEditor.h"

namespace {

// Builds one scripted answer of the Find dialog. The first option stays off throughout, so the
// tests vary just the phrase and MatchCase.
TFindRequest FindOf(const QString& Phrase, bool MatchCase = false)
{
    return {Phrase, {false, MatchCase}};
}

// The options keep their defaults here; All picks between replacing one hit and Replace All.
TReplaceRequest ReplaceOf(const QString& Phrase, const QString& Replacement, bool All = false)
{
    return {Phrase, Replacement, {}, All};
}

class FindWindow : public TMainWindowTest {
protected:
    // Hides the base Start so that the tests here begin alike: advanced mode on, the text loaded,
    // the caret at 0, the page unmodified and the editor focused. The window has to be active
    // before setFocus, since keyboard focus depends on it.
    void Start(const QString& Text)
    {
        TMainWindowTest::Start();
        // The search commands are entries of advanced mode's Edit menu (their keys work in both).
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
        Editor().SetText(Text);
        Editor().SetSelection(0, 0);
        Window->CurrentPage().Modified = false;
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Editor().setFocus();
    }
    void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Editor(), static_cast<Qt::Key>(Key), Modifiers);
    }
    TSongEditor& Editor() { return *Window->RichEdit1; }
    QString Selected() { return Editor().textCursor().selectedText(); }
    // Counts document positions, where a line break takes one place. SelStart, used further down,
    // takes two for each break, so the two numbers differ after the first line.
    int Caret() { return Editor().textCursor().position(); }
};

TEST_F(FindWindow, CtrlFFindsAfterTheSelectionAndF3GoesOn)
{
    Start(QStringLiteral("abc, 1\nABC, 2\nx, abc\n"));
    Editor().SetSelection(0, 3); // "abc" selected: the search starts behind it
    Dialogs->Finds = {FindOf(QStringLiteral("abc"))};
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(Dialogs->HandedSelections, QStringList{QStringLiteral("abc")});
    EXPECT_EQ(Window->FindMode(), TFindMode::Find);
    // The first two lines take seven positions each with their break, so ABC begins at 7, and the
    // abc behind "x, " at 14 + 3 = 17.
    EXPECT_EQ(Editor().textCursor().selectionStart(), 7) << "ABC on the second line, case-blind";
    EXPECT_EQ(Selected(), "ABC");

    Press(Qt::Key_F3);
    EXPECT_EQ(Editor().textCursor().selectionStart(), 17);
    EXPECT_EQ(Selected(), "abc");
    EXPECT_TRUE(Prompts->Shown.isEmpty());

    Press(Qt::Key_F3);
    // The last hit runs from 17 to 20 and nothing follows it. The search does not wrap round to
    // the abc at 0 but reports the phrase.
    EXPECT_EQ(Prompts->Shown, QStringList{QStringLiteral("Search phrase \"abc\" not found")});
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(Caret(), 17) << "the selection shrinks to its start";
    EXPECT_EQ(Dialogs->HandedSelections.size(), 1) << "Find Next shows no dialog";
}

TEST_F(FindWindow, MatchCaseAndNotFoundAndCancel)
{
    Start(QStringLiteral("abc, 1\nABC, 2\n"));
    // Answers for three showings in turn: a hit, a Cancel (std::nullopt) and a phrase the text
    // lacks. With MatchCase on, the abc at 0 is passed over.
    Dialogs->Finds = {FindOf(QStringLiteral("ABC"), true), std::nullopt, FindOf(QStringLiteral("zz"))};
    Window->Find1->trigger();
    EXPECT_EQ(Editor().textCursor().selectionStart(), 7);
    const QString Before = Editor().Text();
    Window->Find1->trigger(); // Cancel
    EXPECT_EQ(Selected(), "ABC");
    EXPECT_TRUE(Prompts->Shown.isEmpty());
    Window->Find2->trigger(); // the popup's entry, the same command
    EXPECT_EQ(Prompts->Shown, QStringList{QStringLiteral("Search phrase \"zz\" not found")});
    EXPECT_EQ(Editor().Text(), Before);
    EXPECT_EQ(Window->FindMode(), TFindMode::Find) << "only a find that found sets the mode";
}

// The real Find and Replace dialogs, with the rest scripted.
class TRealSearchDialogs : public TScriptedDialogs {
public:
    // The qualified call skips the scripted version and runs TDialogSeam's own, so a modal form
    // opens and must be answered from a timer, as TypeIntoFindWhenShown does.
    std::optional<TFindRequest> Find(QWidget* Owner, const QString& Selected) override
    {
        return TDialogSeam::Find(Owner, Selected);
    }
    std::optional<TReplaceRequest> Replace(QWidget* Owner, const QString& Selected) override
    {
        return TDialogSeam::Replace(Owner, Selected);
    }
    // The held requests must come from the same place as the dialogs, or F3 would not see what was
    // typed into the form.
    TFindRequest HeldFind() const override { return TDialogSeam::HeldFind(); }
    TReplaceRequest HeldReplace() const override { return TDialogSeam::HeldReplace(); }
};

// Types Phrase key by key over what the open Find dialog holds, then presses OK or Cancel.
void TypeIntoFindWhenShown(const QString& Phrase, bool Ok, bool MatchCase = false)
{
    // Call this before the key that opens the dialog: the key press does not return until the
    // modal dialog closes, and the zero timer fires inside the dialog's own event loop. [=] copies
    // Phrase, because the caller's temporary is gone by then.
    QTimer::singleShot(0, [=] {
        auto* D = qobject_cast<Tfrmfind*>(QApplication::activeModalWidget());
        ASSERT_NE(D, nullptr);
        D->Edit1->selectAll();
        QTest::keyClicks(D->Edit1, Phrase);
        // A click toggles the box, and the box may still hold the last showing's state, so it is
        // clicked only when it differs from the wanted value.
        if (D->chkMatchCase->isChecked() != MatchCase)
            QTest::mouseClick(D->chkMatchCase, Qt::LeftButton);
        QTest::mouseClick(Ok ? D->BitBtn3 : D->BitBtn2, Qt::LeftButton);
    });
}

TEST_F(FindWindow, F3SearchesWhatTheFindDialogHoldsAfterCancel)
{
    Dialogs = std::make_shared<TRealSearchDialogs>();
    Start(QStringLiteral("abc, 1\nxyz, 2\nabc, 3\nXYZ, 4\nxyz, 5\n"));
    TypeIntoFindWhenShown(QStringLiteral("abc"), true);
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Editor().textCursor().selectionStart(), 0);
    EXPECT_EQ(Window->FindMode(), TFindMode::Find);

    TypeIntoFindWhenShown(QStringLiteral("XYZ"), false, true); // a new phrase, then Cancel
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Editor().textCursor().selectionStart(), 0) << "Cancel moves nothing";
    EXPECT_TRUE(Prompts->Shown.isEmpty());
    Press(Qt::Key_F3);
    EXPECT_EQ(Selected(), "XYZ") << "the phrase and the options the dialog holds";
    EXPECT_EQ(Editor().textCursor().selectionStart(), 21);
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(FindWindow, F3BeforeAnyFindDoesNothing)
{
    Start(QStringLiteral("abc\n"));
    // With no phrase held yet, Find Next neither opens the dialog nor reports "not found".
    Press(Qt::Key_F3);
    EXPECT_TRUE(Dialogs->HandedSelections.isEmpty());
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(FindWindow, CtrlRReplacesFromTheCaretLineAndF3ReplacesTheNext)
{
    Start(QStringLiteral("C, 3\nC, 5\n"));
    Dialogs->Replaces = {ReplaceOf(QStringLiteral("C"), QStringLiteral("D"))};
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Editor().Text(), "D, 3\nC, 5\n");
    EXPECT_EQ(Caret(), 0) << "the caret stays at the start of line 0";
    EXPECT_EQ(Window->FindMode(), TFindMode::Replace);
    EXPECT_TRUE(Window->Tab(1).Modified);
    Press(Qt::Key_F3);
    EXPECT_EQ(Editor().Text(), "D, 3\nD, 5\n");
    EXPECT_EQ(Editor().CaretLine(), 1);
    Press(Qt::Key_F3);
    EXPECT_EQ(Prompts->Shown, QStringList{QStringLiteral("Search phrase \"C\" not found")});
    EXPECT_EQ(Editor().Text(), "D, 3\nD, 5\n");
}

TEST_F(FindWindow, ReplaceSearchesFromTheStartOfTheCaretLine)
{
    Start(QStringLiteral("x C\nC y C\n"));
    Editor().SetSelection(Editor().LineStart(1) + 6, 0); // behind the last C of line 1
    Dialogs->Replaces = {ReplaceOf(QStringLiteral("C"), QStringLiteral("D"))};
    Window->Replace2->trigger();
    EXPECT_EQ(Editor().Text(), "x C\nD y C\n");
}

TEST_F(FindWindow, ReplaceWithAnEmptyPhraseChangesNothing)
{
    Start(QStringLiteral("C, 3\n"));
    Dialogs->Replaces = {
        ReplaceOf(QString(), QStringLiteral("D")), ReplaceOf(QString(), QStringLiteral("D"), true)};
    Window->Replace1->trigger();
    Window->Replace1->trigger();
    EXPECT_EQ(Editor().Text(), "C, 3\n");
    EXPECT_FALSE(Window->Tab(1).Modified);
    EXPECT_EQ(Window->FindMode(), TFindMode::None);
}

TEST_F(FindWindow, ReplaceAllReplacesEachOnceInOneUndoStepWithoutNotFound)
{
    // Two lines, caret on line 0, a replacement that holds the phrase: each C once, and no
    // "not found" after both were replaced.
    Start(QStringLiteral("C, 3\nC, 5\n"));
    // The replacement contains the phrase, so the search must go on behind the inserted text;
    // resuming inside it would find the new C again and again.
    Dialogs->Replaces = {ReplaceOf(QStringLiteral("C"), QStringLiteral("CC"), true)};
    Window->Replace1->trigger();
    EXPECT_EQ(Editor().Text(), "CC, 3\nCC, 5\n");
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
    EXPECT_EQ(Window->FindMode(), TFindMode::Replace);
    EXPECT_TRUE(Window->Tab(1).Modified);
    Window->Undo1->trigger();
    EXPECT_EQ(Editor().Text(), "C, 3\nC, 5\n") << "one Undo takes the whole Replace All back";
}

TEST_F(FindWindow, ReplaceAllStartsAtTheCaretLineAndReportsNothingFound)
{
    Start(QStringLiteral("ab\nab\nab\n"));
    Editor().SetSelection(Editor().LineStart(1) + 1, 0);
    Dialogs->Replaces = {ReplaceOf(QStringLiteral("ab"), QStringLiteral("x"), true),
        ReplaceOf(QStringLiteral("zz"), QStringLiteral("x"), true)};
    Window->Replace1->trigger();
    EXPECT_EQ(Editor().Text(), "ab\nx\nx\n");
    EXPECT_EQ(Editor().CaretLine(), 1);
    Window->Replace1->trigger();
    EXPECT_EQ(Prompts->Shown, QStringList{QStringLiteral("Search phrase \"zz\" not found")});
}

TEST_F(FindWindow, GoToLineSelectsTheLineWithItsBreak)
{
    Start(QStringLiteral("a\nbb\nc\n"));
    EXPECT_TRUE(Window->GoToLine1->shortcut().isEmpty()) << "Go To Line has no key";
    // The dialog counts lines from 1, so 2 means line index 1, and 5 lies beyond the three lines.
    Dialogs->LineNumbers = {2, 5, std::nullopt};
    Window->GoToLine1->trigger();
    EXPECT_EQ(Dialogs->HandedLineCounts, std::vector<int>{3});
    EXPECT_EQ(Editor().SelStart(), 3) << "line 1 in the window's positions";
    EXPECT_EQ(Selected(), QStringLiteral("bb") + QChar(QChar::ParagraphSeparator));
    Window->GotoLine2->trigger(); // line 5 of 3: nothing
    EXPECT_EQ(Editor().SelStart(), 3);
    Window->GoToLine1->trigger(); // Cancel
    EXPECT_EQ(Editor().SelStart(), 3);
}

TEST_F(FindWindow, NothingOnADrumsPage)
{
    Start(QStringLiteral("C, 3\n"));
    Window->CurrentPage().Kind = "Drums";
    // An answer is ready for each command, so a command that did ask would leave a trace in the
    // handed lists or the text.
    Dialogs->Finds = {FindOf(QStringLiteral("C"))};
    Dialogs->Replaces = {ReplaceOf(QStringLiteral("C"), QStringLiteral("D"))};
    Dialogs->LineNumbers = {1};
    for (QAction* Command : {Window->Find1, Window->Replace1, Window->FindNext1, Window->GoToLine1})
        Command->trigger();
    EXPECT_TRUE(Dialogs->HandedSelections.isEmpty());
    EXPECT_TRUE(Dialogs->HandedLineCounts.empty());
    EXPECT_EQ(Editor().Text(), "C, 3\n");
    Window->CurrentPage().Kind = "Mandolin";
}

TEST_F(FindWindow, TheEditMenuEnablesTheSearchCommands)
{
    Start(QString());
    Window->EditMenuEditorClick();
    EXPECT_FALSE(Window->Find1->isEnabled());
    EXPECT_FALSE(Window->GoToLine1->isEnabled());
    // The menu handler is not called again: the change of text alone enables the entries.
    Editor().SetText(QStringLiteral("abc\n"));
    EXPECT_TRUE(Window->Find1->isEnabled());
    EXPECT_FALSE(Window->FindNext1->isEnabled()) << "no phrase yet";
    Dialogs->Finds = {FindOf(QStringLiteral("b"))};
    Window->Find1->trigger();
    EXPECT_TRUE(Window->FindNext1->isEnabled());
}

} // namespace
