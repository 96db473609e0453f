// The editor commands in the window: the duration buttons and keys, the rest, the picker, the
// menu entries of the Edit and Editor menus and their undo, on the offscreen platform.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "../support/MainWindowTest.h"
#include "dialogs/frmMicroManage.h"
#include "main/SongEditor.h"

namespace {

// Starts a window for each test through TMainWindowTest and adds short ways to load text, trigger
// a menu entry by its object name and press a key in the editor.
class EditorWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Start();
    }
    void SetText(const QString& Text)
    {
        Window->RichEdit1->SetText(Text);
        // Has to follow SetText, because loading may mark the page. Clearing the undo history then
        // keeps Undo1Click from going back behind the loaded text.
        Window->CurrentPage().Modified = false;
        Window->RichEdit1->document()->clearUndoRedoStacks();
        Window->RichEdit1->SetSelection(0, 0);
    }
    std::string Text() const { return Window->RichEdit1->Text().toStdString(); }
    QAction* Action(const char* Name) const
    {
        // Entries are looked up by object name, not by caption. The check prints the name, so a
        // renamed entry can be told from the output.
        QAction* A = Window->findChild<QAction*>(QString::fromLatin1(Name));
        EXPECT_NE(A, nullptr) << Name;
        return A;
    }
    void Key(int K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window->RichEdit1, static_cast<Qt::Key>(K), Modifiers);
        // Lets events queued by the key run before the test looks at the result.
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EditorWindow, FunctionKeysSetTheDurationOfTheCaretLine)
{
    SetText("G, 0, 2, x, x, Q\n");
    Key(Qt::Key_F8);
    EXPECT_EQ(Text(), "G, 0, 2, x, x, E\n");
    EXPECT_EQ(Window->DurationToken(), " E");
    // The buttons go from long to short: 0 is the whole note, 2 the quarter and 3 the eighth.
    EXPECT_TRUE(Window->PanelNoteButtons->DurationButtons[3]->isChecked());
    EXPECT_TRUE(Window->CurrentPage().Modified);
    // Ticking a box rewrites the caret line at once, without another duration key.
    Window->PanelNoteButtons->chkDotted->click();
    EXPECT_EQ(Text(), "G, 0, 2, x, x, .E\n");
    Window->PanelNoteButtons->chkTriplet->click();
    // Dotted and triplet exclude each other, so the token changes from .E to /E and does not
    // gather both signs.
    EXPECT_FALSE(Window->PanelNoteButtons->chkDotted->isChecked());
    EXPECT_EQ(Text(), "G, 0, 2, x, x, /E\n");
    Window->PanelNoteButtons->DurationButtons[0]->click();
    // The triplet outlasts a change of the note value: /E becomes /W.
    EXPECT_EQ(Text(), "G, 0, 2, x, x, /W\n");
}

TEST_F(EditorWindow, RestKeyAndButton)
{
    SetText("A\n");
    Key(Qt::Key_F9); // sixteenth
    // Puts the caret back on the line "A" so that the rest is inserted below it.
    Window->RichEdit1->SetSelection(0, 0);
    Key(Qt::Key_F12);
    EXPECT_EQ(Text(), "A\nRest , x, x, x, x, S\n\n");
    EXPECT_EQ(Window->RichEdit1->CaretLine(), 2);
    EXPECT_TRUE(Window->CurrentPage().Modified);
    Window->PanelNoteButtons->btnRest->click();
    // The first rest left the caret on an empty line, so the second one takes that place and no
    // further empty line appears.
    EXPECT_EQ(Text(), "A\nRest , x, x, x, x, S\nRest , x, x, x, x, S\n\n");
}

TEST_F(EditorWindow, TransposeMenuIsOneUndoStep)
{
    SetText("D, 0, 0, 2, 3, E\n*TEMPO 90\nA, 0, 2, 2, 0, Q\n");
    Action("N18")->trigger(); // nothing selected
    ASSERT_FALSE(Prompts->Shown.isEmpty());
    EXPECT_EQ(Prompts->Shown.back(), "Select some lines to transpose");
    Window->SelectLines(0, 2);
    Action("N18")->trigger();
    EXPECT_EQ(Text(), "D, 1, 1, 3, 4, E\n*TEMPO 90\nA, 1, 3, 3, 1, Q\n");
    // The selection has survived the first transposition, so this entry works without selecting
    // again.
    Action("N124")->trigger(); // Lower 12
    // Each fret is below 12 and turns into x. The frets can no longer be worked out from the text,
    // so the undo step must bring them back.
    EXPECT_EQ(Text(), "D, x, x, x, x, E\n*TEMPO 90\nA, x, x, x, x, Q\n");
    Window->Undo1Click();
    EXPECT_EQ(Text(), "D, 1, 1, 3, 4, E\n*TEMPO 90\nA, 1, 3, 3, 1, Q\n");
    Window->Undo1Click();
    EXPECT_EQ(Text(), "D, 0, 0, 2, 3, E\n*TEMPO 90\nA, 0, 2, 2, 0, Q\n");
}

TEST_F(EditorWindow, OrderAndKeepMenus)
{
    SetText("A\nB\nC\n");
    // Answers the question about selecting everything first; without a selection the order changes
    // only after a Yes.
    Prompts->Answers = {TPromptAnswer::Yes};
    Action("ReverseTheOrderOfLines1")->trigger();
    EXPECT_EQ(Text(), "C\nB\nA\n");
    EXPECT_EQ(Prompts->Shown.back(),
        "Text must be selected first. Select all now and then reverse the order of the lines?");
    SetText("C, 5, 0, x, x, Q\n");
    Window->SelectLines(0, 0);
    Action("KeepOnlyTheLowestNoteInChords1")->trigger();
    EXPECT_EQ(Text(), "C, 5, x, x, x, Q\n");
    EXPECT_TRUE(Window->CurrentPage().Modified);
}

TEST_F(EditorWindow, EscStopsALongDurationChange)
{
    QString Lines;
    // The text must be long enough for the command to be still at work when the key press below is
    // delivered.
    for (int I = 0; I < 20000; ++I)
        Lines += QStringLiteral("G, 0, 2, x, x, Q\n");
    SetText(Lines);
    Window->SelectLines(0, 19999);
    Prompts->Answers = {TPromptAnswer::Yes};
    // The timer fires once events are processed. Key() does not return until the command is done,
    // so the Esc has to be queued beforehand and come in through the command's own message pump.
    QTimer::singleShot(0, Window.get(), [this] { Window->FormKeyDown(Qt::Key_Escape); });
    Key(Qt::Key_F8);
    EXPECT_EQ(Prompts->Shown.back(), "Process not completed. Stop anyways?");
    const QString After = Window->RichEdit1->Text();
    const int Changed = After.count(QStringLiteral("x, E"));
    // How far the command gets depends on the speed of the machine, so the test asks for more than
    // none and fewer than all.
    EXPECT_GT(Changed, 0);
    EXPECT_LT(Changed, 20000);
    // Changed and unchanged lines must add up to 20000: no line is lost or left half written.
    EXPECT_EQ(After.count(QStringLiteral("x, Q")), 20000 - Changed);
    EXPECT_TRUE(Window->CurrentPage().Modified);
}

TEST_F(EditorWindow, DurationPicker)
{
    SetText("G, 0, 2, x, x, Q\n");
    // The answer the picker will give; it has to be set before the key that opens it.
    Dialogs->NoteDurations = {std::string(" .Q")};
    Key(Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(Dialogs->NoteDurationCaptions.size(), 1u);
    EXPECT_EQ(Dialogs->NoteDurationCaptions.back(), "Select Current Note Duration");
    // Picking the current duration does three things: it sets the token, moves the buttons to
    // match and rewrites the caret line.
    EXPECT_EQ(Window->DurationToken(), " .Q");
    EXPECT_TRUE(Window->PanelNoteButtons->chkDotted->isChecked());
    EXPECT_TRUE(Window->PanelNoteButtons->DurationButtons[2]->isChecked());
    EXPECT_EQ(Text(), "G, 0, 2, x, x, .Q\n");

    Window->RichEdit1->SetSelection(0, 0);
    Key(Qt::Key_F6, Qt::ControlModifier); // nothing selected
    ASSERT_FALSE(Prompts->Shown.isEmpty());
    EXPECT_EQ(Prompts->Shown.back(), "No notes are selected for duration change.");
    Window->SelectLines(0, 0);
    Dialogs->NoteDurations = {std::string(" /H")};
    Key(Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(Dialogs->NoteDurationCaptions.size(), 2u); // the first Ctrl+F6 asked nothing
    EXPECT_EQ(Dialogs->NoteDurationCaptions.back(), "Select Temporary Note Duration");
    EXPECT_EQ(Text(), "G, 0, 2, x, x, /H\n");
    EXPECT_EQ(Window->DurationToken(), " .Q"); // the current duration stays
    // The temporary /H went to the selected line alone, and the buttons still show the dotted
    // quarter.
    EXPECT_TRUE(Window->PanelNoteButtons->chkDotted->isChecked());
}

TEST_F(EditorWindow, LineEditingEntries)
{
    SetText("0\n1\n");
    Window->SelectLines(0, 0);
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Text(), "0\n0\n1\n");
    // Takes the selection off the copied line and puts the caret on the first line, which is the
    // one to be deleted.
    Window->RichEdit1->SetSelection(0, 0);
    Action("DeleteLine2")->trigger();
    EXPECT_EQ(Text(), "0\n1\n");
    // Puts the caret on the empty line behind the last break, so the directive is added at the
    // end.
    Window->RichEdit1->SetSelection(Window->RichEdit1->TextLength(), 0);
    Action("VOLUME2")->trigger();
    EXPECT_EQ(Text(), "0\n1\n*Volume 100\n");
    SetText("G, 0, 2, 3, x, Q\n");
    Dialogs->SeveralDurationsAnswers = {std::string("G, 0|E|100|, 2, 3, x, Q")};
    Action("MicroManageLine2")->trigger();
    EXPECT_EQ(Dialogs->SeveralDurationsLines.back(), "G, 0, 2, 3, x, Q");
    EXPECT_EQ(Text(), "G, 0|E|100|, 2, 3, x, Q\n");
    EXPECT_TRUE(Window->CurrentPage().Modified);
}

TEST_F(EditorWindow, PanelLabelsAndRestPicture)
{
    SetText("0\n1\n");
    QTest::mouseClick(Window->PanelNoteButtons->labelDuplicateSelection, Qt::LeftButton);
    EXPECT_EQ(Text(), "0\n0\n1\n");
    // Duplicating moves the selection to the copy, so the caret is set back to make the empty line
    // open under the first line.
    Window->RichEdit1->SetSelection(0, 0);
    QTest::mouseClick(Window->PanelNoteButtons->labelNewLine, Qt::LeftButton);
    EXPECT_EQ(Text(), "0\n\n0\n1\n");
    Dialogs->NoteDurations = {std::string(" .T")};
    QTest::mouseClick(Window->PanelNoteButtons->LabelOneTimeNoteSelector, Qt::LeftButton);
    ASSERT_EQ(Dialogs->NoteDurationCaptions.size(), 1u);
    EXPECT_EQ(Dialogs->NoteDurationCaptions.back(), "Single Click for Temporary Note Duration");
    // Choosing a temporary duration must not leave the window in another select mode.
    EXPECT_EQ(Window->NoteSelectMode(), 0);

    Key(Qt::Key_F5);
    // The picture on the rest button follows the duration: index 0 after F5, 6 after F11.
    EXPECT_EQ(Window->PanelNoteButtons->btnRest->property("RestIndex").toInt(), 0);
    Key(Qt::Key_F11);
    EXPECT_EQ(Window->PanelNoteButtons->btnRest->property("RestIndex").toInt(), 6);
    Window->SelectDurationButton(1004);
    EXPECT_EQ(Window->PanelNoteButtons->btnRest->property("RestIndex").toInt(), 3);
    // This token has no leading space, while the one set by F8 is " E" with a space.
    EXPECT_EQ(Window->DurationToken(), "/E");
}

// With VORLANE_SHOT_DIR set, pictures of the window and its Editor menu go there for a look.
TEST_F(EditorWindow, Pictures)
{
    // An unset variable and an empty one both read as an empty string, and both skip the test.
    const QString Folder = qEnvironmentVariable("VORLANE_SHOT_DIR");
    if (Folder.isEmpty())
        GTEST_SKIP();
    SetText("G, 0, 2, 3, x, Q\nC, 5, 0, x, x, E\n");
    Window->grab().save(Folder + "/window_plain.png");
    // popup() returns at once, so events have to be processed for the menu to be drawn before it
    // is grabbed.
    Window->EditMenuEditor->popup(Window->mapToGlobal(QPoint(60, 30)));
    QApplication::processEvents();
    Window->EditMenuEditor->grab().save(Folder + "/editmenu_plain.png");
    Window->EditMenuEditor->hide();
    // The pictures after this one show the window and its menus in advanced mode.
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    Key(Qt::Key_F9);
    Window->grab().save(Folder + "/window.png");
    Window->EditorMenu->popup(Window->mapToGlobal(QPoint(100, 30)));
    QApplication::processEvents();
    Window->EditorMenu->grab().save(Folder + "/editormenu.png");
    Window->EditorMenu->hide();
    Window->EditMenuEditor->popup(Window->mapToGlobal(QPoint(60, 30)));
    QApplication::processEvents();
    Window->EditMenuEditor->grab().save(Folder + "/editmenu.png");
    Window->EditMenuEditor->hide();
}

TEST_F(EditorWindow, EveryMenuEntryReachesItsCommand)
{
    // SelectAll is set for the entries that work on a selection. The others run with just the
    // caret on the first line: deleting and clearing take that line, and the directives go into an
    // empty page. The two lines to be shuffled are equal, so the expected text holds for whichever
    // order comes out.
    const struct {
        const char* Action;
        const char* Text;
        bool SelectAll;
        const char* Result;
    } Cases[] = {
        {"RandomizeTheOrderOfLines1", "A\nA\n", true, "A\nA\n"},
        {"KeepOnlyTheHighestNoteInChords1", "C, 5, 0, x, x, Q\n", true, "C, x, 0, x, x, Q\n"},
        {"ClearNotesFromLine1", "G, 0, 2, 3, x, Q\n", false, "G, x, x, x, x, Q\n"},
        {"SelectAllandDuplicate4", "A\nB\n", false, "A\nB\nA\nB\n"},
        {"SelectAllandDuplicate3", "A\n", false, "A\nA\n"},
        {"Duplicate4", "A\n", false, "A\nA\n"},
        {"DeleteLine1", "A\nB\n", false, "B\n"},
        {"N123", "C, 0, x, x, x, Q\n", true, "C, 12, x, x, x, Q\n"},
        {"N19", "C, 1, x, x, x, Q\n", true, "C, 0, x, x, x, Q\n"},
        {"BALANCE2", "", false, "*Balance CENTER\n"},
        {"INSTRUMENT2", "", false, "*Instrument PIANO\n"},
        {"CHANNEL2", "", false, "*Channel 14\n"},
        {"DELAY2", "", false, "*Delay 0\n"},
        {"TRANSPOSE111", "", false, "*Transpose 0\n"},
        {"TEMPO1", "", false, "*Tempo 120\n"},
    };
    for (const auto& C : Cases) {
        SetText(QString::fromLatin1(C.Text));
        if (C.SelectAll)
            Window->RichEdit1->selectAll();
        Action(C.Action)->trigger();
        EXPECT_EQ(Text(), C.Result) << C.Action;
        // Expected in each case, also for the shuffle, whose text is the same before and after:
        // running the command is enough to mark the page.
        EXPECT_TRUE(Window->CurrentPage().Modified) << C.Action;
    }
    SetText("A\nB\n");
    Prompts->Answers = {TPromptAnswer::Yes};
    Action("ClearEditor2")->trigger();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Prompts->Shown.back(), "Do you want to clear all notes for Mandolin?");
    EXPECT_EQ(Window->PageControl1->tabText(0), "mandolin");
    SetText("A\nB\n");
    Action("CopyLine1")->trigger();
    // With nothing selected the entry copies the caret line together with its line break.
    EXPECT_EQ(QApplication::clipboard()->text(), "A\n");
}
