/*
 * Drives the main window as a user would, through menu entries, keys, drops and the command line,
 * and checks the editor, the labels, the status panels and the bytes on disk. A test usually
 * writes a song into the fixture's temporary folder, calls Start, queues answers in Prompts or
 * Dialogs, and then triggers a command. The answers have to be queued first, because the commands
 * ask while they run. Much of it guards the user's text: what a save writes, what a failed or
 * cancelled open leaves in place, and when the window may close. The last tests feed in odd
 * encodings, pipes and devices, with a helper thread that keeps a blocked read from hanging the
 * run.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>
#include <thread>

#include "../support/MainWindowTest.h"
#include "../support/QtApp.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/SafeFile.h"
#include "midi/TrackOutputs.h"

namespace {

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
// assertion. If the open fails, the test goes on with empty bytes and the comparison fails as
// well.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The file is closed when f goes out of scope, so the bytes are on disk for the window to read
// once this returns.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Six header lines and two music lines, each ending in CRLF. The signature is stored as two lines,
// lower 4 and upper 3, which the window joins to "0304". A music line has 16 characters, 18 with
// its break; several checks below count on that.
const QByteArray SongBytes =
    "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 3\r\n*ZTEMPOZ: 90\r\n*ZPATCHNAMEZ: Violin\r\n"
    "*ZPATCHZ: 40\r\n*ZTUNINGZ: 242445434139\r\nG, 0, 2, 3, x, Q\r\nD, x, 0, 2, 3, E\r\n";

class MainWindow : public TMainWindowTest {
protected:
    // The clipboard belongs to the application and outlives a single test, so it is emptied to
    // keep text copied by one test from enabling Paste in the next.
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        QApplication::clipboard()->clear();
    }

    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    TSongEditor& Editor() { return *Window->RichEdit1; }
    QString Panel(int Index) { return Window->StatusBarBottom->PanelText(Index); }
};

} // namespace

TEST_F(MainWindow, OpensEditsSavesAndReopensASongFromTheCommandLine)
{
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    Start({song});

    EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  song.vxl");
    EXPECT_EQ(Window->SongFileName(), song);
    // The header lines set their values and leave the editor.
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, E"}));
    EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 90");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigUpper->text(), "3");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigLower->text(), "4");
    EXPECT_EQ(Window->GroupBoxMixer->LabelSelectPatch->text(), "Instrument: Violin");
    EXPECT_EQ(Window->GroupBoxMixer->LabelSelectTuning->text(), "G D A E  ");
    EXPECT_EQ(Window->Tab(1).Patch, 40);
    // The new-song values are in force beneath them.
    EXPECT_EQ(Window->Tab(1).Volume, 100);
    EXPECT_EQ(Window->Tab(1).Balance, 64);
    // Two music lines give "of 3" because the empty line behind the last break counts too. The
    // bytes are those of the editor's text, 2 * 18 = 36, without the header lines.
    EXPECT_EQ(Panel(0), "Line:  1 of 3");
    EXPECT_EQ(Panel(1), "");
    EXPECT_EQ(Panel(2), "Bytes: 36");
    EXPECT_EQ(Panel(3), "Insert");
    EXPECT_FALSE(Window->Tab(1).Modified);

    // Typing on line 2 marks the page modified.
    Editor().GotoEditorLine(1, false);
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    QTest::keyClicks(&Editor(), QStringLiteral("S"));
    EXPECT_TRUE(Window->Tab(1).Modified);
    EXPECT_EQ(Panel(1), "*");
    EXPECT_EQ(Panel(0), "Line:  2 of 3");

    Window->SaveSong1->trigger();
    EXPECT_FALSE(Window->Tab(1).Modified);
    EXPECT_EQ(Panel(1), "");
    const QByteArray saved = ReadAll(song);
    EXPECT_EQ(saved,
        "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 3\r\n*ZTEMPOZ: 90\r\n*ZPATCHNAMEZ: Violin\r\n"
        "*ZPATCHZ: 40\r\n*ZTUNINGZ: 242445434139\r\nG, 0, 2, 3, x, Q\r\nD, x, 0, 2, 3, S\r\n");

    // Reopening gives the same song, and saving it again the same bytes.
    Window->NewSong1->trigger();
    EXPECT_EQ(Editor().Count(), 0);
    EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 120");
    EXPECT_TRUE(Window->windowTitle().endsWith("Untitled.vxl"));
    Prompts->OpenName = song;
    Window->OpenSong1->trigger();
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, S"}));
    EXPECT_EQ(Window->Song().Tempo, 90);
    EXPECT_EQ(Window->Song().TimeSignature, "0304");
    EXPECT_EQ(Window->Options().RecentFiles[0], song);
    EXPECT_EQ(Window->RecentItems[0]->text(), song);
    // Saves a song just read back and not edited. The bytes must equal those of the first save, so
    // opening and saving settle on one form of the file.
    Window->SaveSong1->trigger();
    EXPECT_EQ(ReadAll(song), saved);

    // The recent-file entry reads it the same way.
    Window->NewSong1->trigger();
    Window->RecentItems[0]->trigger();
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, S"}));
    EXPECT_EQ(Window->Song().Tempo, 90);
    EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  song.vxl");
    EXPECT_EQ(Window->Options().LastFileName, song);
    // Every New and Open above came when the page held no unsaved change, so no save question was
    // due either.
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
}

TEST_F(MainWindow, EditMenuCommands)
{
    Start();
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true); // the whole Edit menu shows
    // The editor's background is grey while it holds no text and turns white as soon as it does.
    EXPECT_EQ(Editor().palette().color(QPalette::Base), QColor(192, 192, 192));
    Editor().setPlainText(QStringLiteral("ab\ncd\n"));
    EXPECT_EQ(Editor().palette().color(QPalette::Base), QColor(Qt::white));
    Window->Tab(1).Modified = false;

    Window->SelectLines(0, 0);
    // Emits the menu's signal by hand, so the entries are enabled or disabled as if the menu
    // opened, without a popup that would wait for input.
    Window->EditMenuEditor->aboutToShow();
    EXPECT_TRUE(Window->Copy1->isEnabled());
    EXPECT_TRUE(Window->SelectAll1->isEnabled());
    Window->Copy1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "ab\n");
    EXPECT_FALSE(Window->Tab(1).Modified);

    Window->Cut1->trigger();
    EXPECT_EQ(Editor().Text(), "cd\n");
    EXPECT_TRUE(Window->Tab(1).Modified);

    // The cut has already set the mark. It is cleared so that the next check shows the undo
    // setting it anew.
    Window->Tab(1).Modified = false;
    Window->Undo1->trigger();
    EXPECT_EQ(Editor().Text(), "ab\ncd\n");
    EXPECT_TRUE(Window->Tab(1).Modified) << "an undo is an edit too";

    Window->SelectAll1->trigger();
    EXPECT_EQ(Editor().SelStart(), 0);
    EXPECT_EQ(Editor().SelLength(), Editor().TextLength());
    Window->SelectNone1->trigger();
    EXPECT_EQ(Editor().SelLength(), 0);

    // With the caret at the end and nothing selected, Copy must go grey, while Paste works from
    // the text the cut put on the clipboard.
    Editor().SetSelection(Editor().TextLength(), 0);
    Window->EditMenuEditor->aboutToShow();
    EXPECT_TRUE(Window->Paste1->isEnabled());
    EXPECT_FALSE(Window->Copy1->isEnabled());
    Window->Paste1->trigger();
    EXPECT_EQ(Editor().Text(), "ab\ncd\nab\n");

    // Position 4 is the start of "cd": two characters of "ab" and two for its break. Select To
    // Bottom therefore takes the rest of the text from there, and Select To Top exactly the first
    // line, which Delete then removes whole.
    Editor().SetSelection(4, 0);
    Window->SelectToBottom1->trigger();
    EXPECT_EQ(Editor().SelStart(), 4);
    EXPECT_EQ(Editor().SelLength(), Editor().TextLength() - 4);
    Editor().SetSelection(4, 0);
    Window->SelectToTop1->trigger();
    EXPECT_EQ(Editor().SelStart(), 0);
    EXPECT_EQ(Editor().SelLength(), 4);
    Window->Delete1->trigger();
    EXPECT_EQ(Editor().Text(), "cd\nab\n");

    Editor().clear();
    Window->EditMenuEditor->aboutToShow();
    EXPECT_FALSE(Window->SelectAll1->isEnabled());
    // An empty editor still shows one line, so the panel never reads "of 0".
    EXPECT_EQ(Panel(0), "Line:  1 of 1");
    EXPECT_EQ(Panel(2), "Bytes: 0");
}

TEST_F(MainWindow, KeysInTheEditor)
{
    Start();
    Editor().setFocus();
    // Odd presses turn overwrite on and even ones turn it off; the fourth press leaves the editor
    // inserting, as it began.
    for (int i = 1; i <= 4; ++i) {
        QTest::keyClick(&Editor(), Qt::Key_Insert);
        EXPECT_EQ(Panel(3), i % 2 ? "Overwrite" : "Insert") << i;
    }
    QTest::keyClick(&Editor(), Qt::Key_F3); // no command of its own
    EXPECT_FALSE(Window->Tab(1).Modified);
    QTest::keyClick(&Editor(), Qt::Key_X);
    EXPECT_TRUE(Window->Tab(1).Modified);

    // Escape raises the abort request alone. The stop request is a separate flag and must stay
    // down.
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    EXPECT_TRUE(Window->AbortRequest());
    EXPECT_FALSE(Window->StopRequest());

    Window->StatusBarBottom->SetPanelText(4, QStringLiteral("Db/C#"));
    QTest::mouseMove(Window->grpEditor, QPoint(3, 3));
    QMouseEvent move(
        QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the panel can be checked on the next line
    // without running the event loop.
    QApplication::sendEvent(Window->grpEditor, &move);
    EXPECT_EQ(Panel(4), "") << "a mouse move over the editor group clears the note name";
}

TEST_F(MainWindow, StartsWithDefaultsAndWritesTheSettingsAtClose)
{
    {
        // The inner block matters: QSettings writes its values out when it is destroyed, and that
        // has to happen before Start reads the file.
        QSettings stored(SettingsFile(), QSettings::IniFormat);
        stored.setValue(QStringLiteral("Midi/Device"), QStringLiteral("5"));
        stored.setValue(QStringLiteral("Recent/RecentFile0"), QStringLiteral("/gone/a.vxl"));
    }
    Start();
    EXPECT_EQ(Window->RichEdit1->font().family(), "Courier New");
    EXPECT_EQ(Window->RichEdit1->font().pointSize(), 8);
    EXPECT_FALSE(Window->Options().AdvancedMode);
    EXPECT_TRUE(Window->StatusBarBottom->isHidden());
    EXPECT_TRUE(Window->GroupBoxMixer->isHidden());
    EXPECT_EQ(Window->Options().MidiDevice, -1) << "device 5 of 2 falls back to the synth";
    EXPECT_EQ(Window->OutputPort().PortId(), -1);
    EXPECT_TRUE(Window->OutputPort().Active());
    EXPECT_EQ(Window->TrackOutputs().DefaultOutputPort(), -1);
    // One stored recent file shows one entry; the unused slots behind it stay hidden.
    EXPECT_TRUE(Window->RecentItems[0]->isVisible());
    EXPECT_FALSE(Window->RecentItems[1]->isVisible());
    EXPECT_EQ(Window->SongFileName(), Dir.filePath("Documents/Untitled.vxl"));
    // The token is two characters wide: a blank where a dot would stand, then the letter. A dotted
    // one looks like ".Q" in the page switch test.
    EXPECT_EQ(Window->DurationToken(), " S");

    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    EXPECT_FALSE(Window->StatusBarBottom->isHidden());
    EXPECT_TRUE(Window->Options().AdvancedMode);

    Window->close();
    EXPECT_FALSE(Window->isVisible());
    // Opened after the close, so it reads what the window wrote. The device is stored as -1, the
    // value in force after the fallback, not the 5 the file held before.
    QSettings written(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("Midi/Device")).toString(), "-1");
    EXPECT_EQ(written.value(QStringLiteral("Version/CurrentVersion")).toString(), "3.0");
    EXPECT_EQ(written.value(QStringLiteral("Options/AdvancedMode")).toString(), "1");
    EXPECT_EQ(written.value(QStringLiteral("Recent/RecentFile0")).toString(), "/gone/a.vxl");
    EXPECT_EQ(written.value(QStringLiteral("Options/LastFileName")).toString(),
        Dir.filePath("Documents/Untitled.vxl"));
}

TEST_F(MainWindow, CloseQuestion)
{
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    Start({song});
    // PutLine changes the text from code, and that counts as an edit just as typing does.
    Editor().PutLine(0, QStringLiteral("C, 0, 0, 0, 0, Q"));
    ASSERT_TRUE(Window->Tab(1).Modified);

    // Cancel must stop the close itself, not just the save: the window stays up and the song stays
    // modified for the second close below.
    Prompts->Answers = {TPromptAnswer::Cancel};
    Window->close();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Prompts->Shown.last(), "Save changes to " + song + "?");
    EXPECT_FALSE(Window->StopRequest()) << "a cancelled close leaves the previews working";

    // Yes saves the whole song file, header lines included.
    Prompts->Answers = {TPromptAnswer::Yes};
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(ReadAll(song),
        "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 3\r\n*ZTEMPOZ: 90\r\n*ZPATCHNAMEZ: Violin\r\n"
        "*ZPATCHZ: 40\r\n*ZTUNINGZ: 242445434139\r\nC, 0, 0, 0, 0, Q\r\nD, x, 0, 2, 3, E\r\n");
}

TEST_F(MainWindow, DroppedFiles)
{
    Start();
    const QString upper = Path(QStringLiteral("DROP.VXL"));
    WriteAll(upper, SongBytes);
    const QString text = Path(QStringLiteral("notes.txt"));
    WriteAll(text, "a\r\n");

    // The text file comes first and is no song, so the drop does nothing, even though a song
    // follows it in the list.
    Window->OpenDroppedFiles({text, upper});
    EXPECT_EQ(Editor().Count(), 0) << "only the first file of a drop counts";

    // Setting text marks the page modified, so the next drop has to ask first. Cancel keeps the
    // text, and No gives it up for the dropped song.
    Editor().setPlainText(QStringLiteral("x\n"));
    Prompts->Answers = {TPromptAnswer::Cancel};
    Window->OpenDroppedFiles({upper});
    EXPECT_EQ(Editor().Text(), "x\n");
    EXPECT_TRUE(Window->Tab(1).Modified);

    Prompts->Answers = {TPromptAnswer::No};
    Window->OpenDroppedFiles({upper});
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, E"}));
    EXPECT_EQ(Window->Song().Tempo, 90);
    // The file has no volume line, so the value is the new-song default rather than something left
    // from the page before.
    EXPECT_EQ(Window->Tab(1).Volume, 100);
    EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  DROP.VXL");
    EXPECT_FALSE(Window->Tab(1).Modified);
}

TEST_F(MainWindow, OpenFailuresLeaveTheSongAsItWas)
{
    Start();
    Editor().setPlainText(QStringLiteral("keep me\n"));
    // A tempo that is neither the default 120 nor the 90 of the test song, so a song reset or half
    // loaded by a failed open would show.
    Window->Song().Tempo = 77;
    Prompts->Answers = {TPromptAnswer::No};
    Prompts->OpenName = Path(QStringLiteral("missing.vxl"));
    Window->OpenSong1->trigger();
    EXPECT_EQ(Prompts->Shown.last(), Prompts->OpenName + " doesn't exist!");

    // A file that can't be read: "Open Failed", and nothing changes.
    Prompts->Answers = {TPromptAnswer::No};
    // On Linux this file exists and can be opened, but reading from its start fails. It therefore
    // tests the read error and not the missing file above.
    Prompts->OpenName = QStringLiteral("/proc/self/mem");
    Window->OpenSong1->trigger();
    EXPECT_EQ(Prompts->Shown.last(), "Open Failed");
    EXPECT_EQ(Editor().Text(), "keep me\n");
    EXPECT_EQ(Window->Song().Tempo, 77);

    Prompts->OpenName.clear();
    // The page is modified, so the save question comes before the Open dialog and needs its answer
    // even though the dialog is then cancelled.
    Prompts->Answers = {TPromptAnswer::No};
    Window->OpenSong1->trigger();
    EXPECT_EQ(Editor().Text(), "keep me\n") << "a cancelled dialog changes nothing";
    EXPECT_TRUE(Window->Tab(1).Modified);
    EXPECT_EQ(Prompts->LastRequest.Filter, "Vorlane Mandolin files (*.vxl );;All Files (*)");
    EXPECT_EQ(Prompts->LastRequest.DefaultSuffix, "vxl");
    EXPECT_EQ(Prompts->LastRequest.InitialFolder, Window->Options().LastDir);

    Prompts->Answers = {TPromptAnswer::No};
    Window->OpenRecentSong(QStringLiteral("/gone/&b.vxl"));
    // A missing recent file is reported with its name unchanged, the & included. Unlike the failed
    // opens above, this road ends with an empty editor once the save question was answered No.
    EXPECT_EQ(Prompts->Shown.last(), "File not found: /gone/&b.vxl");
    EXPECT_EQ(Editor().Count(), 0);
}

// Save over a song the user made read-only writes nothing, says so, and leaves the song
// modified for Save As, which is the user's to choose.
TEST_F(MainWindow, SaveOfAReadOnlySongIsRefused)
{
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(song, readOnly));
    Start({song});
    Editor().GotoEditorLine(1, false);
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    QTest::keyClicks(&Editor(), QStringLiteral("S"));
    ASSERT_EQ(Panel(1), "*");

    QTest::keyClick(&Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(song), SongBytes);
    // Qt reports the current user's rights in bits of their own (0x0700) beside those of owner,
    // group and others. The mask 0x7077 drops them, so the result compares with the three read
    // bits that were set, 0x4044.
    EXPECT_EQ(QFile::permissions(song) & 0x7077, readOnly);
    ASSERT_FALSE(Prompts->Shown.isEmpty());
    EXPECT_EQ(Prompts->Shown.last(), song + QStringLiteral(" is read-only"));
    EXPECT_TRUE(Window->Tab(1).Modified);
    EXPECT_EQ(Panel(1), "*");
    // The refusal must not turn into a Save As by itself, so no dialog was shown and the song
    // keeps its name and title.
    EXPECT_EQ(Prompts->SaveDialogs, 0);
    EXPECT_EQ(Window->SongFileName(), song);
    EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  song.vxl");
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, S"}));
}

// A save of a hard-linked song killed while it wrote the file leaves part of the new text;
// opening the song offers the old text back. No reads the file as it is and asks again next
// time; Yes puts the old text back and leaves nothing beside the song.
TEST_F(MainWindow, OpeningASongWhoseSaveWasCutOffOffersTheOldTextBack)
{
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    // A second name for the same file. A save that put a new file in place of song.vxl would leave
    // link.vxl with the old text, so both names are checked at the end.
    ASSERT_EQ(::link(qPrintable(song), qPrintable(Path(QStringLiteral("link.vxl")))), 0);
    // The two parts come to 143 + 100 * 18 = 1943 bytes, well past the limit of 1000, so the save
    // cannot finish.
    QByteArray longer = SongBytes;
    for (int i = 0; i < 100; ++i)
        longer += "C, x, 0, 2, 3, Q\r\n";
    // The file size limit kills the save once it has written 1000 bytes of the song.
    const pid_t child = fork();
    // The save runs in a child process, so that its violent end and its lowered limit do not touch
    // the test itself.
    if (child == 0) {
        // An ignored signal is inherited across fork, and the write would then fail with an error
        // instead of killing the child. The default action ends the process in the middle of the
        // write.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit is lowered; the hard limit is written back as it was read.
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
        SaveFileContents(
            song.toStdString(), std::string_view(longer.constData(), static_cast<size_t>(longer.size())));
        // Leaves without running the exit handlers and static destructors that belong to the
        // parent. It is reached only if the save was not cut off, and the WIFSIGNALED check below
        // then fails.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(ReadAll(song), longer.left(1000));

    Start();
    Prompts->OpenName = song;
    Prompts->Answers = {TPromptAnswer::No};
    Window->OpenSong1->trigger();
    ASSERT_EQ(Prompts->Shown.size(), 1);
    EXPECT_TRUE(
        Prompts->Shown[0].startsWith(song + QStringLiteral(" was being saved when the program stopped")))
        << Prompts->Shown[0].toStdString();
    EXPECT_EQ(ReadAll(song), longer.left(1000));
    EXPECT_EQ(Editor().Count(), 2 + (1000 - SongBytes.size()) / 18 + 1);

    Prompts->Answers = {TPromptAnswer::Yes};
    // The open above put the song at the head of the recent list. The answer No left the old text
    // stored, so the question comes a second time.
    Window->RecentItems[0]->trigger();
    EXPECT_EQ(Prompts->Shown.size(), 2);
    EXPECT_EQ(ReadAll(song), SongBytes);
    // The other name shows the old text too, so it was written back into the same file and the
    // link between the two names held.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("link.vxl"))), SongBytes);
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, E"}));
    EXPECT_EQ(Window->Song().Tempo, 90);
    // QDir::Hidden is needed because names that start with a dot are not listed without it.
    EXPECT_TRUE(QDir(Dir.path())
                    .entryList(QStringList{QStringLiteral(".song.vxl*")}, QDir::Hidden | QDir::Files)
                    .isEmpty());

    // Nothing is asked once the file is whole.
    Window->RecentItems[0]->trigger();
    EXPECT_EQ(Prompts->Shown.size(), 2);
}

TEST_F(MainWindow, SaveForcesTheExtensionAndSaveAsKeepsTheName)
{
    const QString txt = Path(QStringLiteral("song.txt"));
    // A song with no header lines, ending in a bare LF. The values come from the new-song
    // defaults, hence the tempo of 120.
    WriteAll(txt, "G, 0, 2, 3, x, Q\n");
    Start({txt});
    EXPECT_EQ(Window->Song().Tempo, 120);
    Window->SaveSong1->trigger();
    EXPECT_EQ(Window->SongFileName(), Path(QStringLiteral("song.vxl")));
    EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  song.vxl");
    // Six header lines are added at the save, and the music line's LF becomes CRLF, which makes
    // seven breaks.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("song.vxl"))).count("\r\n"), 7);

    // Save As takes the name as the user gave it, ".tab" included, while the plain save above
    // changed ".txt" to ".vxl".
    Prompts->SaveName = Path(QStringLiteral("copy.tab"));
    Window->SaveSongAs1->trigger();
    EXPECT_EQ(Window->SongFileName(), Prompts->SaveName);
    EXPECT_TRUE(QFile::exists(Prompts->SaveName));
    EXPECT_TRUE(Prompts->LastRequest.WarnOverwrite);

    // With no music in the editor the save label writes nothing and explains what to do first.
    Editor().clear();
    Window->LabelSaveClick();
    EXPECT_EQ(Prompts->Shown.last(),
        "First, please click on the instrument neck and enter at least one line of music");
}

TEST_F(MainWindow, TempoAndTimeSignatureLabels)
{
    Start();
    EXPECT_EQ(Window->grpVLXPlay->LabelSigUpper->text(), "4");
    Dialogs->Tempos = {2};
    Window->lblTempoClick();
    EXPECT_EQ(Window->Song().Tempo, 2);
    EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 2");
    EXPECT_TRUE(Window->Tab(1).Modified);
    Window->Tab(1).Modified = false;
    // A cancelled dialog and the out-of-range 501 must have the same effect: the tempo stays 2 and
    // the page stays unmodified.
    Dialogs->Tempos = {std::nullopt, 501};
    Window->lblTempoClick();
    Window->lblTempoClick();
    // The dialog is handed the tempo in force each time: 120 from the new song, then 2 twice,
    // since neither of the last two answers was taken.
    EXPECT_EQ(Dialogs->HandedTempos, (std::vector<int>{120, 2, 2}));
    EXPECT_EQ(Window->Song().Tempo, 2);
    EXPECT_FALSE(Window->Tab(1).Modified);

    // The string holds two digits for the upper and two for the lower number, so "0608" shows as 6
    // over 8. The cancelled first showing leaves "0404", which is why both showings were handed
    // that.
    Dialogs->TimeSignatures = {std::nullopt, "0608"};
    Window->LabelSigUpperClick();
    EXPECT_EQ(Window->Song().TimeSignature, "0404");
    Window->LabelSigUpperClick();
    EXPECT_EQ(Dialogs->HandedTimeSignatures, (std::vector<std::string>{"0404", "0404"}));
    EXPECT_EQ(Window->Song().TimeSignature, "0608");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigUpper->text(), "6");
    EXPECT_EQ(Window->grpVLXPlay->LabelSigLower->text(), "8");
}

TEST_F(MainWindow, PageSwitchKeepsTheEditorState)
{
    Start();
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("G, 0, 2, 3, x, Q");
    Editor().SetLines(lines);
    Window->ScrollToFirstVisibleLine(20);
    Window->SelectLines(23, 25);
    {
        // Only the controls: a box changed by code applies its duration too.
        const QSignalBlocker Hold(Window->PanelNoteButtons->chkDotted);
        Window->PanelNoteButtons->chkDotted->setChecked(true);
    }
    Window->PanelNoteButtons->DurationButtons[2]->setChecked(true);
    // The Changing step stores the page's state and the Change step loads it back. Clearing the
    // editor between them proves that the text comes from the stored page and not from what was
    // still on screen.
    ASSERT_TRUE(Window->PageControl1Changing());
    // The ticked dotted box and the chosen duration button are stored together as one number, and
    // they return below as the token ".Q".
    EXPECT_EQ(Window->Tab(1).DurationCode, 103);
    EXPECT_EQ(Window->Tab(1).SavedSelFirst, 23);
    EXPECT_EQ(Window->Tab(1).SavedSelLast, 25);
    Editor().clear();
    Window->PageControl1Change();
    EXPECT_EQ(Editor().Count(), 60);
    EXPECT_EQ(Window->FirstVisibleLine(), 20);
    int first = 0, last = 0;
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 23);
    EXPECT_EQ(last, 25);
    EXPECT_EQ(Editor().SelLength(), 3 * 18);
    EXPECT_EQ(Window->DurationToken(), ".Q");

    // Saved lines of -1 (a new song's) are never used as line numbers.
    Window->Tab(1).SavedCaretLine = -1;
    Window->Tab(1).SavedTopLine = -1;
    Window->Tab(1).SavedHasSelection = false;
    Window->PageControl1Change();
    EXPECT_EQ(Window->CaretLine(), 0);
    EXPECT_EQ(Editor().SelStart(), 16) << "the caret moves to the end of its line";
}

TEST_F(MainWindow, LockingDuringPlayback)
{
    Start();
    Window->EnableEditing(false);
    EXPECT_TRUE(Window->RichEdit1->isReadOnly());
    EXPECT_FALSE(Window->grpVLXPlay->lblTempo->isEnabled());
    EXPECT_FALSE(Window->PanelNoteButtons->DurationButtons[0]->isEnabled());
    EXPECT_FALSE(Window->FileMenu->menuAction()->isEnabled());
    // Locking is not total: the count-in box stays usable while the text, the tempo, the duration
    // buttons and the File menu are shut off.
    EXPECT_TRUE(Window->grpPlaySettings->chkCountIn->isEnabled());
    Window->EnableEditing(true);
    EXPECT_FALSE(Window->RichEdit1->isReadOnly());
    EXPECT_TRUE(Window->FileMenu->menuAction()->isEnabled());
}

TEST_F(MainWindow, AFailedSaveAtTheCloseQuestionKeepsTheWindowOpen)
{
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    Start({song});
    Editor().PutLine(0, QStringLiteral("C, 0, 0, 0, 0, Q"));
    // The song's file can no longer be written: a folder took its name.
    ASSERT_TRUE(QFile::remove(song));
    // A folder in the file's place makes the write fail whoever runs the test; file permissions
    // would not stop the superuser.
    ASSERT_TRUE(QDir().mkpath(song));
    // Yes asks for a save, and the save fails. The window must then stay open with the page still
    // modified, or the edit would be lost.
    Prompts->Answers = {TPromptAnswer::Yes};
    Window->close();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->Tab(1).Modified);
    EXPECT_GE(Prompts->Shown.size(), 2) << "the question, then the write error";
    QDir(song).removeRecursively();
}

// An untitled song saved in an earlier run must not be replaced by the next untitled song.
TEST_F(MainWindow, PlainSaveDoesNotReplaceAFileThisSongNeverWrote)
{
    Start();
    const QString untitled = Window->SongFileName();
    // The folder of the default name may not exist yet, and WriteAll cannot create the file
    // without it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(untitled).absolutePath()));
    WriteAll(untitled, "earlier song\r\n");
    Editor().SetLines({QStringLiteral("C, 0, 0, 0, 0, Q")});
    ASSERT_TRUE(Window->Tab(1).Modified);
    Prompts->SaveName.clear(); // the Save As dialog is cancelled
    Window->SaveSong1Click();
    // The name is taken by a file this song did not write, so the plain Save goes through Save As.
    // With that cancelled, the earlier file keeps its bytes and the new song stays unsaved.
    EXPECT_EQ(Prompts->SaveDialogs, 1);
    EXPECT_EQ(Prompts->LastRequest.Caption, "Save As");
    EXPECT_EQ(ReadAll(untitled), "earlier song\r\n");
    EXPECT_TRUE(Window->Tab(1).Modified);

    // Saved under a name of its own, the song may then be saved there again and again.
    Prompts->SaveName = Path(QStringLiteral("mine.vxl"));
    Window->SaveSong1Click();
    EXPECT_EQ(Window->SongFileName(), Prompts->SaveName);
    EXPECT_FALSE(Window->Tab(1).Modified);
    Editor().PutLine(0, QStringLiteral("D, 0, 0, 0, 0, Q"));
    Window->SaveSong1Click();
    // Three saves but two dialogs: the third wrote straight to mine.vxl, because the song had
    // already been saved there.
    EXPECT_EQ(Prompts->SaveDialogs, 2);
    EXPECT_TRUE(ReadAll(Prompts->SaveName).contains("D, 0, 0, 0, 0, Q"));
    EXPECT_EQ(ReadAll(untitled), "earlier song\r\n");
}

TEST_F(MainWindow, ABadProgramNumberShowsTheProgramThatSounds)
{
    const QString song = Path(QStringLiteral("bad.vxl"));
    // Program numbers run from 0 to 127, so 300 is out of range. The window takes 25 instead, and
    // the label must name program 25 and not the "Violin" in the file, which would no longer match
    // the sound.
    WriteAll(song, "*ZPATCHNAMEZ: Violin\r\n*ZPATCHZ: 300\r\nG, 0, 2, 3, x, Q\r\n");
    Start({song});
    EXPECT_EQ(Window->Tab(1).Patch, 25);
    EXPECT_EQ(Window->GroupBoxMixer->LabelSelectPatch->text(), "Instrument: Acoustic Guitar (steel)");
}

// A command line that names no file, or a folder, starts a new song and says why in the
// status line, without a box to click away.
TEST_F(MainWindow, CommandLineSongThatIsNoFileSaysSoInTheStatusLine)
{
    QDir(Dir.path()).mkdir(QStringLiteral("folder.vxl"));
    struct Case {
        QString Name;
        QString Notice;
    } cases[] = {
        {Path(QStringLiteral("missing.vxl")),
            "The song file \"" + Path(QStringLiteral("missing.vxl")) +
                "\" was not found; a new song is started."},
        {Path(QStringLiteral("folder.vxl")),
            "\"" + Path(QStringLiteral("folder.vxl")) +
                "\" is a folder, not a song file; a new song is started."},
    };
    // Each case gets a window of its own, since the command line is read at the start. Close ends
    // it before the next Start.
    for (const Case& c : cases) {
        Start({c.Name});
        EXPECT_EQ(Window->statusBar()->currentMessage(), c.Notice);
        EXPECT_TRUE(Window->windowTitle().endsWith("Untitled.vxl")) << Window->windowTitle().toStdString();
        EXPECT_EQ(Editor().Count(), 0);
        EXPECT_EQ(Window->Song().Tempo, 120);
        EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
        Close();
    }
    // The opposite case: a song that does open leaves the status line empty.
    const QString song = Path(QStringLiteral("song.vxl"));
    WriteAll(song, SongBytes);
    Start({song});
    EXPECT_EQ(Window->statusBar()->currentMessage(), QString());
}

namespace {

// Six header lines in the order a save writes them, so they come back as they were.
const QByteArray HeaderBytes = "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 3\r\n*ZTEMPOZ: 90\r\n*ZPATCHNAMEZ: Violin\r\n"
                               "*ZPATCHZ: 40\r\n*ZTUNINGZ: 242445434139\r\n";

// A pipe that nothing writes to, made in the test's folder.
QString MakePipe(const QString& Path)
{
    // Creates the pipe for the owner alone. The name is encoded the way Qt encodes file names, so
    // that the window finds the same file.
    EXPECT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
    return Path;
}

// Should the window ever wait on the pipe, this writer lets it go after a second, so the test
// fails on what it then finds instead of hanging. It gives up at once when no one reads.
std::thread ReleasePipeLater(const QString& Path)
{
    // The thread keeps its own encoded copy of the name, because Path is a reference that may be
    // gone when the thread wakes a second later.
    return std::thread([Name = QFile::encodeName(Path)] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // With O_NONBLOCK, opening a pipe for writing fails at once if nobody has it open for
        // reading. Without it this thread would itself wait for a reader, and the join at the end
        // of the test would hang.
        const int Fd = ::open(Name.constData(), O_WRONLY | O_NONBLOCK);
        if (Fd >= 0) {
            [[maybe_unused]] const ssize_t N = ::write(Fd, "x\n", 2);
            ::close(Fd);
        }
    });
}

} // namespace

// Every kind of line break, a line in the old encoding among UTF-8 lines, and characters the
// text document treats specially: an unedited open and Save gives back the lines as they were,
// each ending in CRLF.
TEST_F(MainWindow, AnUneditedSongSavesBackWhatItRead)
{
    // Text is one line's raw bytes and Break what follows it in the file. The expected file keeps
    // Text and puts CRLF in place of Break.
    struct Line {
        QByteArray Text;
        QByteArray Break;
    };
    // Some neighbours matter. "lf" ends in LF and the empty line after it in CR, so the bytes run
    // LF, CR: two breaks, not a CRLF. The last line has no break at all and gains one in the save.
    const Line Lines[] = {
        {"G, 0, 2, 3, x, Q", "\r\n"},
        {"lone cr", "\r"},
        {"lf", "\n"},
        {"", "\r"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "\n"},
        {"caf\xE9 \x93quoted\x94", "\r\n"},
        {"para\xE2\x80\xA9split", "\r\n"},
        {"frame\xEF\xB7\x90x\xEF\xB7\x91y", "\r"},
        {"\xEF\xBB\xBF*mark at the start", "\n"},
        {"mid\xEF\xBB\xBFmark, nbsp\xC2\xA0, line sep\xE2\x80\xA8, tab\t, \x01", "\r\n"},
        {"private use \xEF\xA3\xBF\xEF\xA3\xBE kept", "\r\n"},
        {"D, x, 0, 2, 3, E", ""},
    };
    // The header in lone CRs, as an old editor or a mail client may leave it.
    QByteArray File = QByteArray(HeaderBytes).replace("\r\n", "\r"), Expected = HeaderBytes;
    for (const Line& L : Lines) {
        File += L.Text + L.Break;
        Expected += L.Text + "\r\n";
    }
    const QString Song = Path(QStringLiteral("odd.vxl"));
    WriteAll(Song, File);
    Start();
    Prompts->OpenName = Song;
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Window->SongFileName(), Song);
    EXPECT_EQ(Editor().Count(), static_cast<int>(std::size(Lines))) << "no line split or joined";
    // The encoding is judged line by line: the bytes E9, 93 and 94 are not valid UTF-8 here and
    // are read as an accented e and curly quotes, while the line before it, proper UTF-8, is left
    // alone. The save must turn each back into its own bytes.
    EXPECT_EQ(Editor().Line(5), QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"));
    EXPECT_EQ(Editor().Line(4), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"))
        << "a UTF-8 line keeps its text";
    EXPECT_EQ(Window->Song().Tempo, 90);
    EXPECT_EQ(Editor().Line(6), QString::fromUtf8("para\xE2\x80\xA9split"));
    // What the document would break or show as a break is held otherwise.
    for (QTextBlock B = Editor().document()->firstBlock(); B.isValid(); B = B.next())
        for (const char16_t Held : TSongEditor::HeldCharacters)
            EXPECT_FALSE(B.text().contains(QChar(Held))) << B.blockNumber() << " " << int(Held);
    // Any change must go away, or Save would not be needed: a blank typed and taken back.
    Editor().setFocus();
    Editor().GotoEditorLine(0, false);
    QTest::keyClick(&Editor(), Qt::Key_End);
    QTest::keyClick(&Editor(), Qt::Key_Space);
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    // Ctrl+S goes to the window and not the editor, so the menu's shortcut does the saving.
    QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(Song), Expected);
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();

    // A page switch stores and reloads the lines through the editor; they still save the same.
    Window->StoreEditorToInstrument(0);
    // Storing and loading passes the special characters through the editor's conversion once more.
    // A character changed only on the second pass would show in this last comparison.
    Window->LoadEditorFromInstrument(0);
    Window->SaveSong1->trigger();
    EXPECT_EQ(ReadAll(Song), Expected);
}

// A song read from "SONG.VXL" is saved to that file, by every road that opens it.
TEST_F(MainWindow, SaveWritesTheFileOfAnUpperCaseExtension)
{
    // Name labels the failures and Open does the opening, so one body of checks serves all three
    // ways to open a song.
    struct Road {
        const char* Name;
        std::function<void(TfrmMain&, TScriptedPrompts&, const QString&)> Open;
    } Roads[] = {
        {"open",
            [](TfrmMain& W, TScriptedPrompts& P, const QString& F) {
                P.OpenName = F;
                W.OpenSong1->trigger();
            }},
        {"drop", [](TfrmMain& W, TScriptedPrompts&, const QString& F) { W.OpenDroppedFiles({F}); }},
        {"recent", [](TfrmMain& W, TScriptedPrompts&, const QString& F) { W.OpenRecentSong(F); }},
    };
    for (const Road& R : Roads) {
        const QString Song = Path(QStringLiteral("SONG.VXL"));
        // Written afresh for each road, since the round before saved its own edit into the file.
        WriteAll(Song, SongBytes);
        // Clears the lower-case name first, so that its absence after the save says something
        // about this save.
        QFile::remove(Path(QStringLiteral("SONG.vxl")));
        Start();
        R.Open(*Window, *Prompts, Song);
        ASSERT_EQ(Window->SongFileName(), Song) << R.Name;
        Editor().setFocus();
        Editor().GotoEditorLine(1, false);
        QTest::keyClick(&Editor(), Qt::Key_End);
        QTest::keyClick(&Editor(), Qt::Key_Backspace);
        QTest::keyClicks(&Editor(), QStringLiteral("S"));
        QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Window->SongFileName(), Song) << R.Name;
        EXPECT_EQ(Window->windowTitle(), "Vorlane Mandolin  -  SONG.VXL") << R.Name;
        // The extension check must ignore case. If it did not, the save would add a second file,
        // SONG.vxl, and leave the song the user opened unchanged.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("SONG.vxl")))) << R.Name;
        EXPECT_TRUE(ReadAll(Song).endsWith("D, x, 0, 2, 3, S\r\n")) << R.Name;
        EXPECT_FALSE(Window->Tab(1).Modified) << R.Name;
        Close();
    }
}

// A pipe or a device, by any road: nothing waits on it or reads it without end, and the song
// that is open stays with its name.
TEST_F(MainWindow, PipesAndDevicesNeverHoldTheWindow)
{
    const QString Pipe = MakePipe(Path(QStringLiteral("pipe.vxl")));
    const QString Zero = Path(QStringLiteral("zero.vxl"));
    // A link gives the endless device a name that ends in .vxl, so it cannot be turned away by its
    // extension and the kind of file has to be looked at.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Zero));
    std::thread Release = ReleasePipeLater(Pipe);
    struct Case {
        const char* Road;
        QString Target;
    } Cases[] = {
        {"recent", Pipe}, {"recent", Zero}, {"open", Pipe}, {"open", Zero}, {"drop", Pipe}, {"drop", Zero}};
    const QString Song = Path(QStringLiteral("song.vxl"));
    WriteAll(Song, SongBytes);
    for (const Case& C : Cases) {
        {
            // Written in a block of its own so the file is complete before Start reads the recent
            // list from it.
            QSettings Stored(SettingsFile(), QSettings::IniFormat);
            Stored.setValue(QStringLiteral("Recent/RecentFile0"), C.Target);
        }
        // A real song is open before each attempt, so the checks at the end of the round can show
        // that its name, lines and tempo survived.
        Start({Song});
        Prompts->Shown.clear();
        const std::string Name = std::string(C.Road) + " " + C.Target.toStdString();
        const std::string Road = C.Road;
        if (Road == "recent") {
            ASSERT_EQ(Window->RecentItems[0]->text(), C.Target) << Name;
            Window->RecentItems[0]->trigger();
            // value(0) gives an empty string when nothing was shown, so a missing message fails
            // the comparison instead of stopping the program.
            EXPECT_EQ(Prompts->Shown.value(0), "Open Failed") << Name;
            // Failing to open does not drop the entry from the recent list.
            EXPECT_EQ(Window->Options().RecentFiles[0], C.Target) << Name;
        } else if (Road == "open") {
            Prompts->OpenName = C.Target;
            Window->OpenSong1->trigger();
            EXPECT_EQ(Prompts->Shown.value(0), "Open Failed") << Name;
        } else {
            Window->OpenDroppedFiles({C.Target});
            EXPECT_TRUE(Prompts->Shown.isEmpty()) << Name << ": a drop of it is ignored";
        }
        EXPECT_EQ(Window->SongFileName(), Song) << Name;
        EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "D, x, 0, 2, 3, E"})) << Name;
        EXPECT_EQ(Window->Song().Tempo, 90) << Name;
        Close();
    }
    // The command line gives the status-line word of a name that is no song file.
    for (const QString& Target : {Pipe, QStringLiteral("/dev/zero")}) {
        // Here the target is named on the command line, where no song is open to fall back on. A
        // new song starts, and the reason goes to the status line instead of a box.
        Start({Target});
        EXPECT_EQ(Window->statusBar()->currentMessage(),
            "\"" + Target + "\" is a pipe or a device, not a song file; a new song is started.");
        EXPECT_TRUE(Window->windowTitle().endsWith("Untitled.vxl")) << Window->windowTitle().toStdString();
        EXPECT_EQ(Editor().Count(), 0);
        Close();
    }
    // A std::thread must be joined before it is destroyed, or the program is terminated. If no one
    // holds the pipe open for reading, the thread has ended by itself after its second.
    Release.join();
}
