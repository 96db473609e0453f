/*
 * Runs TEditorCommands on a real TSongEditor and one TTabStorage page, with plain callbacks
 * standing in for the window around them. A test builds a TCommandsFixture from the page's text,
 * sets a selection or caret, calls a command, and then compares the text, the page's Modified flag
 * and the messages gathered in Shown. Questions take their answers from a queue, so Answers has to
 * be filled before the command is called. A clock that moves on with each reading and a counted
 * message pump let a test stop a long command at a known line.
 */
#include <gtest/gtest.h>

#include <deque>

#include <QApplication>
#include <QClipboard>

#include "../support/QtApp.h"
#include "dialogs/frmMicroManage.h"
#include "main/EditorCommands.h"
#include "main/SongEditor.h"
#include "song/LineCommands.h"

namespace {

// A bare editor with the commands over it; questions are answered from Answers (No once they
// run out), everything shown is kept in Shown.
struct TCommandsFixture {
    // Word picks the instrument of the page. The page's Volume is set to 100 here because the test
    // for inserted directives expects that number in its text.
    explicit TCommandsFixture(const char* Text, const char* Word = "MANDOLIN")
    {
        Page = NewInstrumentPage(Word);
        Page.Volume = 100;
        Editor.SetText(QString::fromLatin1(Text));
        // Drops the history left by loading the text. Without this, isUndoAvailable() after one
        // undo could not tell whether the command had been a single step.
        Editor.document()->clearUndoRedoStacks();
        TEditorCommandHost Host;
        // The callbacks capture this, and BulkEdit and AbortRequest point at members, so the
        // fixture has to stay alive and in place for as long as Commands is used.
        Host.Page = [this]() -> TTabStorage& { return Page; };
        Host.Tempo = [] { return 120; };
        Host.MarkModified = [this] { Page.Modified = true; };
        Host.AskYesNo = [this](const QString& Text) {
            // The question is recorded before the answer is chosen, so Shown also holds questions
            // that got the default No.
            Shown << Text;
            if (Answers.empty())
                return false;
            const bool A = Answers.front();
            Answers.pop_front();
            return A;
        };
        Host.Error = [this](const QString& Text) { Shown << Text; };
        Host.Message = [this](const QString& Text) { Shown << Text; };
        // Every clock reading is a pump interval later, so the stop check runs before each line.
        Host.Clock = [this] { return Now += 10; };
        Host.PumpMessages = [this] {
            // Counted before the comparison, so the first pump is number 1 and the default
            // EscAtPump of 0 matches no pump: the command then runs without an Esc.
            ++Pumps;
            if (Pumps == EscAtPump)
                Abort = true;
        };
        Host.AnyPlayback = [this] { return Playing; };
        Host.ShowLineText = [this](const std::string& Line) { ShownLines.push_back(Line); };
        // A fixed seed makes the shuffle repeatable; the test for randomizing passes the same 7 to
        // RandomizeLines.
        Host.RandomSeed = [] { return uint64_t(7); };
        Host.SeveralDurations = [this](const TSeveralDurationsRequest& R) {
            // Keeps the line handed to the dialog, so an empty Requested shows that the dialog was
            // not opened.
            Requested = R.Line;
            return DialogAnswer;
        };
        Host.BulkEdit = &Bulk;
        Host.AbortRequest = &Abort;
        Commands = std::make_unique<TEditorCommands>(Editor, Host);
    }
    std::string Text() const { return Editor.Text().toStdString(); }

    // Comes before Editor because members are built in the order of their declaration and a widget
    // needs the QApplication to exist.
    QApplication& App = EnsureQApp();
    TSongEditor Editor;
    TTabStorage Page;
    // Declared after Editor and Page, so it is built later and destroyed before them.
    std::unique_ptr<TEditorCommands> Commands;
    std::deque<bool> Answers;
    QStringList Shown;
    std::vector<std::string> ShownLines; // put on the instrument
    int64_t Now = 0;
    int Pumps = 0;
    int EscAtPump = 0;
    bool Playing = false;
    bool Bulk = false;
    bool Abort = false;
    // Without a value it stands for a cancelled dialog.
    std::optional<std::string> DialogAnswer;
    std::string Requested;
};

// Ten equal lines, each with one duration, so counting "x, Q" and "x, E" counts the lines not yet
// changed and those changed.
constexpr const char* Ten = "G, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\n"
                            "G, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\n"
                            "G, 0, 2, x, x, Q\nG, 0, 2, x, x, Q\n";

// Counts the places where Part occurs. The search goes on one character after the last hit, so
// overlapping hits count too: "AA" is found twice in "AAA".
int CountOf(const std::string& Text, const std::string& Part)
{
    int N = 0;
    for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++N;
    return N;
}

} // namespace

TEST(EditorCommands, DurationOfTheCaretLineOrTheSelection)
{
    {
        TCommandsFixture F("G, 0, 2, x, x, Q\n*TEMPO 90\n");
        // The token begins with a space, and the expected line still has just one space after its
        // last comma.
        F.Commands->ApplyDuration(" .E");
        EXPECT_EQ(F.Text(), "G, 0, 2, x, x, .E\n*TEMPO 90\n");
        EXPECT_TRUE(F.Page.Modified);
    }
    {
        TCommandsFixture F("G, 0, 2, x, x, Q\n*TEMPO 90\n");
        F.Editor.SelectLines(1, 1);
        F.Commands->ApplyDuration(" E");
        EXPECT_EQ(F.Text(), "G, 0, 2, x, x, Q\n*TEMPO 90\n");
        EXPECT_TRUE(F.Page.Modified); // even when no line qualified
    }
    {
        // One line of each kind: a note line, a directive, an empty line, a line with too few
        // commas and one with the duration Q-E. The first and the last change, and Q-E is replaced
        // as a whole by H.
        TCommandsFixture F("G, 0, 2, x, x, Q\n*TEMPO 90\n\nG, 0, Q\nC, 0, x, x, x, Q-E\n");
        F.Editor.SelectLines(0, 4);
        F.Commands->ApplyDuration(" H");
        EXPECT_EQ(F.Text(), "G, 0, 2, x, x, H\n*TEMPO 90\n\nG, 0, Q\nC, 0, x, x, x, H\n");
        // The flag must be down again once the command returns, or its readers would take a
        // rewrite to be still running.
        EXPECT_FALSE(F.Bulk);
        F.Editor.undo();
        EXPECT_EQ(F.Text(), "G, 0, 2, x, x, Q\n*TEMPO 90\n\nG, 0, Q\nC, 0, x, x, x, Q-E\n");
        EXPECT_FALSE(F.Editor.document()->isUndoAvailable()); // one command, one undo
    }
}

TEST(EditorCommands, EscStopsALongCommandWhereItStands)
{
    for (bool Yes : {true, false}) {
        TCommandsFixture F(Ten);
        F.Editor.SelectLines(0, 9);
        F.EscAtPump = 4; // Esc arrives while the fourth line is about to be done
        F.Answers = {Yes};
        F.Commands->ApplyDuration(" E");
        EXPECT_EQ(F.Shown, QStringList{StopQuestion});
        // With Yes the command ends before line four, which leaves 3 lines in E and 7 in Q. With
        // No it carries on from there and changes all 10.
        EXPECT_EQ(CountOf(F.Text(), "x, E"), Yes ? 3 : 10);
        EXPECT_EQ(CountOf(F.Text(), "x, Q"), Yes ? 7 : 0);
        // The request is used up whichever answer was given; left standing, it would stop the next
        // command too.
        EXPECT_FALSE(F.Abort);
    }
}

TEST(EditorCommands, TransposeNeedsASelectionAndIsOneUndo)
{
    {
        // An empty editor gets its own message, so the check for lines comes before the check for
        // a selection.
        TCommandsFixture F("");
        F.Commands->TransposeMenu(1);
        EXPECT_EQ(F.Shown, QStringList{"There are no lines in the editor"});
    }
    {
        TCommandsFixture F("D, 0, 0, 2, 3, E\n");
        F.Commands->TransposeMenu(1);
        EXPECT_EQ(F.Shown, QStringList{"Select some lines to transpose"});
        EXPECT_EQ(F.Text(), "D, 0, 0, 2, 3, E\n");
    }
    {
        TCommandsFixture F("D, 0, 0, 2, 3, E\n*TEMPO 90\nA, 0, 2, 2, 0, Q\n");
        F.Editor.SelectLines(0, 2);
        F.Commands->TransposeMenu(-1);
        // Fret 0 has nothing below it and becomes x, while 2 and 3 become 1 and 2. The name in the
        // first field and the directive stay as they were.
        EXPECT_EQ(F.Text(), "D, x, x, 1, 2, E\n*TEMPO 90\nA, x, 1, 1, x, Q\n");
        EXPECT_TRUE(F.Page.Modified);
        F.Editor.undo();
        EXPECT_EQ(F.Text(), "D, 0, 0, 2, 3, E\n*TEMPO 90\nA, 0, 2, 2, 0, Q\n");
    }
    {
        // Stopped after two lines: what moved stays moved, and the page knows it changed.
        TCommandsFixture F("C, 1, x, x, x, Q\nC, 1, x, x, x, Q\nC, 1, x, x, x, Q\n");
        F.Editor.SelectLines(0, 2);
        F.EscAtPump = 3;
        F.Answers = {true};
        F.Commands->TransposeMenu(2);
        // The request comes at the third pump, before the third line: two lines went from 1 to 3
        // and the last keeps its 1.
        EXPECT_EQ(F.Text(), "C, 3, x, x, x, Q\nC, 3, x, x, x, Q\nC, 1, x, x, x, Q\n");
        EXPECT_TRUE(F.Page.Modified);
    }
}

TEST(EditorCommands, TransposeShowsItsLinesAsItGoes)
{
    // Every clock reading is 10 ms on: the first line shows at once, then the latest one every
    // 40 ms at most, and the last when the command ends; never all of them.
    std::string Text;
    // Frets 0 to 19 become 1 to 20, so the fret in a shown line tells which line of the page it
    // came from.
    for (int Fret = 0; Fret < 20; ++Fret)
        Text += "G, " + std::to_string(Fret) + ", x, x, x, Q\n";
    Text += "*TEMPO 90\n";
    TCommandsFixture F(Text.c_str());
    F.Editor.SelectLines(0, 20);
    F.Commands->TransposeMenu(1);
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_GE(F.ShownLines.size(), 3u);
    EXPECT_LT(F.ShownLines.size(), 20u);
    EXPECT_EQ(F.ShownLines.front(), "G, 1, x, x, x, Q");
    EXPECT_EQ(F.ShownLines.back(), "G, 20, x, x, x, Q"); // the directive after it shows nothing
    // The frets must rise strictly, so no line is shown twice or out of order. substr(3) skips "G,
    // " and stoi stops at the comma: "G, 12, x" gives 12.
    for (std::size_t I = 1; I < F.ShownLines.size(); ++I)
        EXPECT_LT(std::stoi(F.ShownLines[I - 1].substr(3)), std::stoi(F.ShownLines[I].substr(3)));

    // A piano page shows nothing while it transposes.
    TCommandsFixture P("C, 60, x, x, x, x, x, x, x, x, x, Q\n", "PIANO");
    P.Editor.SelectLines(0, 0);
    P.Commands->TransposeMenu(1);
    EXPECT_EQ(P.Text(), "C, 61, x, x, x, x, x, x, x, x, x, Q\n");
    EXPECT_TRUE(P.ShownLines.empty());
}

TEST(EditorCommands, ReorderingAsksForASelection)
{
    {
        TCommandsFixture F("A\nB\nC\n");
        F.Commands->ReverseMenu();
        EXPECT_EQ(F.Text(), "A\nB\nC\n"); // answered No
        EXPECT_FALSE(F.Page.Modified);
        F.Answers = {true};
        F.Commands->ReverseMenu();
        EXPECT_EQ(F.Text(), "C\nB\nA\n");
        EXPECT_TRUE(F.Page.Modified);
        // Looks at the last message, since the run answered with No has left the same question in
        // Shown.
        EXPECT_EQ(F.Shown.back(),
            "Text must be selected first. Select all now and then reverse the order of the lines?");
    }
    {
        TCommandsFixture F("A\nB\nC\nD\n");
        F.Editor.SelectLines(0, 3);
        F.Commands->RandomizeMenu();
        // The expected order comes from RandomizeLines itself. What is tested is that the command
        // passes it the selected lines and the host's seed, and writes back the order it returns.
        const std::vector<std::string> Expected =
            RandomizeLines(std::vector<std::string>{"A", "B", "C", "D"}, 7);
        EXPECT_EQ(
            F.Text(), Expected[0] + "\n" + Expected[1] + "\n" + Expected[2] + "\n" + Expected[3] + "\n");
    }
    {
        // Stopped: no line is lost or doubled.
        TCommandsFixture F("A\nB\nC\nD\n");
        F.Editor.SelectLines(0, 3);
        F.EscAtPump = 3;
        F.Answers = {true};
        F.Commands->ReverseMenu();
        // A stopped reordering leaves the text untouched, unlike a stopped transposition, which
        // keeps the lines already done. Half a reversal written back could hold a line twice.
        EXPECT_EQ(F.Text(), "A\nB\nC\nD\n");
    }
}

TEST(EditorCommands, KeepOneNote)
{
    {
        TCommandsFixture F("C, 5, 0, x, x, Q\njust text\n");
        F.Editor.SelectLines(0, 1);
        F.Commands->KeepOneNoteMenu(true);
        // The kept note is the 5 in the first field although the other fret is 0, so the choice
        // does not go by fret number. The line of plain text comes out empty but keeps its place.
        EXPECT_EQ(F.Text(), "C, 5, x, x, x, Q\n\n");
        EXPECT_TRUE(F.Page.Modified); // the lowest too
    }
    {
        TCommandsFixture F("C, 5, 0, x, x, Q\n");
        F.Editor.SelectLines(0, 0);
        F.Commands->KeepOneNoteMenu(false);
        EXPECT_EQ(F.Text(), "C, x, 0, x, x, Q\n");
    }
    {
        // A playback that runs stops the command at the first check.
        TCommandsFixture F("C, 5, 0, x, x, Q\nC, 5, 0, x, x, Q\n");
        F.Editor.SelectLines(0, 1);
        F.Playing = true;
        F.Answers = {true};
        F.Commands->KeepOneNoteMenu(false);
        // The question is the same one as after Esc, and since the check runs ahead of the first
        // line nothing has changed yet.
        EXPECT_EQ(F.Shown, QStringList{StopQuestion});
        EXPECT_EQ(F.Text(), "C, 5, 0, x, x, Q\nC, 5, 0, x, x, Q\n");
    }
}

TEST(EditorCommands, ClearNotesReportsBadLines)
{
    TCommandsFixture F("G, 0, 2, 3, x, Q\nG, 0, Q\n*TEMPO 90\n");
    F.Editor.SelectLines(0, 2);
    F.Commands->ClearNotesMenu();
    EXPECT_EQ(F.Text(), "G, x, x, x, x, Q\nG, 0, Q\n*TEMPO 90\n");
    // Lines are numbered from one in the message. The bad line stays as it is, the good one is
    // still cleared, and the directive is not reported.
    EXPECT_EQ(F.Shown,
        QStringList{"Fix the error or delete the line.\r\rLine 2: Mandolin: Error in line: Not "
                    "enough commas in the line"});
    EXPECT_TRUE(F.Page.Modified);
}

// Many lines that do not parse: one message with their count and the first few by number.
TEST(EditorCommands, ClearNotesReportsManyBadLinesOnce)
{
    std::string Text = "G, 0, 2, 3, x, Q\n";
    for (int I = 0; I < 2000; ++I)
        Text += "G, 0, Q\n";
    TCommandsFixture F(Text.c_str());
    F.Editor.selectAll();
    F.Commands->ClearNotesMenu();
    // An ASSERT, as Shown[0] is read next. One message must cover the 2000 bad lines: 5 are listed
    // by number and 1995 are left, 5 + 1995 = 2000.
    ASSERT_EQ(F.Shown.size(), 1);
    EXPECT_EQ(F.Shown[0].toStdString(),
        "Fix the errors or delete the lines.\r\r2000 lines do not parse: lines 2, 3, 4, 5, 6 and 1995 "
        "more.\r\rLine 2: Mandolin: Error in line: Not enough commas in the line");
    EXPECT_EQ(F.Editor.Line(0).toStdString(), "G, x, x, x, x, Q");
}

TEST(EditorCommands, RestAndInsertedLines)
{
    // Caret is the line the caret starts on and CaretLine the one it must end on, both counted
    // from zero. An empty caret line takes the rest and an empty line follows it; a filled one is
    // left alone and the rest goes below, with an empty line added. Either way the caret ends on
    // the empty line under the rest, ready for the next entry.
    const struct {
        const char* Text;
        int Caret;
        const char* Result;
        int CaretLine;
    } Cases[] = {
        {"A\n\nC\n", 1, "A\nRest , x, x, x, x, S\n\nC\n", 2},
        {"A\nB\n", 0, "A\nRest , x, x, x, x, S\n\nB\n", 2},
        {"A\n", 1, "A\nRest , x, x, x, x, S\n", 2},
        {"", 0, "Rest , x, x, x, x, S\n", 1},
    };
    for (const auto& C : Cases) {
        TCommandsFixture F(C.Text);
        F.Editor.SetSelection(F.Editor.LineStart(C.Caret), 0);
        F.Commands->InsertRest(" S");
        EXPECT_EQ(F.Text(), C.Result) << C.Text;
        EXPECT_EQ(F.Editor.CaretLine(), C.CaretLine) << C.Text;
        EXPECT_TRUE(F.Page.Modified) << C.Text;
    }
    TCommandsFixture F("\n");
    F.Commands->InsertDirective(static_cast<int>(TDirectiveItem::Volume));
    // The number is the page's Volume from the fixture. The directive goes in above the empty
    // line, which remains.
    EXPECT_EQ(F.Text(), "*Volume 100\n\n");
}

TEST(EditorCommands, LineEditing)
{
    {
        TCommandsFixture F("0\n1\n2\n3\n");
        F.Editor.SelectLines(1, 2);
        F.Commands->Duplicate();
        EXPECT_EQ(F.Text(), "0\n1\n2\n1\n2\n3\n");
        int First = 0, Last = 0;
        F.Editor.GetSelectedLineRange(First, Last);
        EXPECT_EQ(First, 3);
        EXPECT_EQ(Last, 4);
        EXPECT_TRUE(F.Page.Modified);
    }
    {
        TCommandsFixture F("");
        F.Commands->DuplicateLabel();
        EXPECT_EQ(F.Shown,
            QStringList{"First, please click on the instrument neck and enter at least one line of music"});
    }
    {
        TCommandsFixture F("0\n1\n");
        F.Editor.SetSelection(F.Editor.LineStart(1), 0);
        F.Commands->DeleteLine();
        EXPECT_EQ(F.Text(), "0\n");
        EXPECT_TRUE(F.Page.Modified);
    }
    {
        TCommandsFixture F("0\n1\n");
        F.Commands->NewLine();
        EXPECT_EQ(F.Text(), "0\n\n1\n");
        // Nothing in this fixture listens to the editor's textChanged, so the flag shows what the
        // command itself sets, and opening an empty line does not set it.
        EXPECT_FALSE(F.Page.Modified);
    }
    {
        TCommandsFixture F("0\n1\n");
        F.Commands->ClearEditor();
        EXPECT_EQ(F.Text(), "0\n1\n");
        EXPECT_EQ(F.Shown, QStringList{"Do you want to clear all notes for Mandolin?"});
        // The same fixture goes on: the first call got the default No and kept the text, the
        // second gets Yes.
        F.Answers = {true};
        F.Commands->ClearEditor();
        EXPECT_EQ(F.Text(), "");
        EXPECT_TRUE(F.Page.Modified);
    }
}

TEST(EditorCommands, SeveralDurationsForOneLine)
{
    {
        TCommandsFixture F("G, 0, Q\n");
        F.Commands->SeveralDurationsForLine();
        EXPECT_EQ(F.Shown, QStringList{"Please fix the error or delete the line."});
        // A line that does not parse is turned away before the dialog is asked.
        EXPECT_EQ(F.Requested, "");
    }
    {
        TCommandsFixture F("G, 0, 2, 3, x, Q\n");
        F.DialogAnswer = "G, 0|E|100|, 2, 3, x, Q";
        F.Commands->SeveralDurationsForLine();
        EXPECT_EQ(F.Requested, "G, 0, 2, 3, x, Q");
        EXPECT_EQ(F.Text(), "G, 0|E|100|, 2, 3, x, Q\n");
        EXPECT_TRUE(F.Page.Modified);
    }
    {
        TCommandsFixture F("G, 0, 2, 3, x, Q\n");
        F.DialogAnswer = "G, 0, 2, 3, x, Q"; // OK with nothing changed
        F.Commands->SeveralDurationsForLine();
        EXPECT_EQ(F.Text(), "G, 0, 2, 3, x, Q\n");
        EXPECT_FALSE(F.Page.Modified) << "no line changed";
    }
    {
        // DialogAnswer has no value here, which the command takes as a cancel.
        TCommandsFixture F("G, 0, 2, 3, x, Q\n");
        F.Commands->SeveralDurationsForLine(); // cancelled
        EXPECT_EQ(F.Text(), "G, 0, 2, 3, x, Q\n");
        EXPECT_FALSE(F.Page.Modified);
        EXPECT_GT(F.Editor.SelLength(), 0); // still selected
    }
}
