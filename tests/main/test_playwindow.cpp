// Play MIDI and the exports on the main window, played to capture devices.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "../support/CapturedNotes.h"
#include "../support/GoldenFiles.h"
#include "../support/MainWindowTest.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

// Reads raw bytes with no text translation, so line ends can be compared exactly. A file that
// cannot be opened gives an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// One line per note on the lowest string: line k sounds 55 + k.
QStringList RisingLines(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines << QStringLiteral("A, %1, x, x, x, Q").arg(k);
    return lines;
}

class PlayWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Start();
    }

    void Type(const QStringList& Lines) { Window->RichEdit1->SetLines(Lines); }
    // Runs `F` after `Ms` of the play clock, from inside the playback's waiting loop.
    void After(int Ms, std::function<void()> F) { Play.After(Ms, std::move(F)); }
    void Press(Qt::MouseButton Button) { QTest::mousePress(Window->BitBtnPlayArrangement, Button); }
    // Lets Ms of the play clock pass outside any playback, the player's timer ticking as it goes:
    // a wall-clock wait would not move that clock at all.
    void RunPlayClock(int Ms)
    {
        for (int T = 0; T < Ms; T += Play.StepMs)
            Play.Step();
        QApplication::processEvents();
    }

    // This and the two helpers below it read the whole log since it was last cleared. A test that
    // plays more than once has to clear it in between to see one run by itself.
    std::vector<std::pair<int, int>> NoteOns() const { return CapturedNoteOns(Devices->Log->Shorts()); }
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    int Sounding() const { return CapturedSounding(Devices->Log->Shorts()); }
    // The state after playing, however it ended: the editor, the menu and the settings are free
    // again, the instrument picture is back in place of the play box, and the player has stopped.
    void ExpectIdle()
    {
        EXPECT_EQ(Window->BitBtnPlayArrangement->text(), "Play MIDI");
        EXPECT_FALSE(Window->PlayingMidi());
        EXPECT_FALSE(Window->RichEdit1->isReadOnly());
        EXPECT_TRUE(Window->FileMenu->menuAction()->isEnabled());
        EXPECT_TRUE(Window->grpPlaySettings->chkMetronome->isEnabled());
        EXPECT_FALSE(Window->GroupBoxMIDIPlay->isVisible());
        EXPECT_TRUE(Window->PaintBoxInstrument->isVisible());
        EXPECT_EQ(Window->MidiPlayer().State(), TMidiPlayerState::Stopped);
    }
};

TEST_F(PlayWindow, PlaysTheSongAndRestoresTheButtons)
{
    Type({"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q", "A, 2, x, x, x, Q", "A, 4, x, x, x, Q"});
    Window->Song().Tempo = 240; // a quarter note is 250 ms
    Window->Tab(1).Modified = false;
    // The text is made red beforehand, so that finding it black at the end shows that playing has
    // set it.
    QPalette red = Window->RichEdit1->palette();
    red.setColor(QPalette::Text, Qt::red);
    Window->RichEdit1->setPalette(red);
    // Without this flag a callback that did not run would take its expectations with it, and the
    // test would still pass.
    bool sawPlaying = false;
    After(200, [&] {
        sawPlaying = true;
        EXPECT_EQ(Window->BitBtnPlayArrangement->text(), "Stop");
        EXPECT_TRUE(Window->PlayingMidi());
        EXPECT_TRUE(Window->RichEdit1->isReadOnly());
        EXPECT_FALSE(Window->FileMenu->menuAction()->isEnabled());
        EXPECT_FALSE(Window->grpPlaySettings->chkMetronome->isEnabled());
        EXPECT_TRUE(Window->BitBtnPlayArrangement->isEnabled());
        EXPECT_TRUE(Window->GroupBoxMIDIPlay->isVisible());
        EXPECT_FALSE(Window->PaintBoxInstrument->isVisible());
        // Four quarter notes fill one bar, so the highest bar is 1.
        EXPECT_EQ(Window->GroupBoxMIDIPlay->labelMIDIPlayMaxBar->text(), "1");
        EXPECT_GT(Window->grpPlaySettings->TimeDisplay1->Time(), 0);
    });
    Press(Qt::LeftButton);
    EXPECT_TRUE(sawPlaying);
    ExpectIdle();
    // Within a chord the highest string comes first: 72, 64, 55 for the first line. 0x9D is a
    // note-on for channel 13 counted from 0.
    const std::vector<std::pair<int, int>> expected = {
        {0x9D, 72}, {0x9D, 64}, {0x9D, 55}, {0x9D, 79}, {0x9D, 71}, {0x9D, 62}, {0x9D, 57}, {0x9D, 59}};
    EXPECT_EQ(NoteOns(), expected);
    EXPECT_EQ(Sounding(), 0);
    EXPECT_FALSE(Window->Tab(1).Modified) << "a build is no edit";
    EXPECT_EQ(Window->RichEdit1->palette().color(QPalette::Text), QColor(Qt::black))
        << "a song played leaves the editor's text black";
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
}

TEST_F(PlayWindow, StopMidSongLeavesNoNoteSounding)
{
    // The button again (a quick second click arrives as a double click), then Esc: both stop
    // at once, with every note off.
    for (int way = 0; way < 2; ++way) {
        Devices->Log->Clear();
        Type(RisingLines(16)); // 8 s at 120
        QElapsedTimer clock;
        clock.start();
        After(400, [&] {
            if (way == 0)
                QTest::mouseDClick(Window->BitBtnPlayArrangement, Qt::LeftButton);
            else
                Window->FormKeyDown(Qt::Key_Escape);
        });
        Press(Qt::LeftButton);
        EXPECT_LT(clock.elapsed(), 4000) << way;
        ExpectIdle();
        const size_t played = NoteOns().size();
        EXPECT_GE(played, 1u) << way;
        EXPECT_LT(played, 16u) << way;
        EXPECT_EQ(Sounding(), 0) << way;
        // Nothing is sent once it has stopped, and the displays keep their last values.
        const size_t sent = Devices->Log->Shorts().size();
        const int32_t shownTime = Window->grpPlaySettings->TimeDisplay1->Time();
        EXPECT_GT(shownTime, 0) << way;
        RunPlayClock(300);
        EXPECT_EQ(Devices->Log->Shorts().size(), sent) << way;
        EXPECT_EQ(Window->grpPlaySettings->TimeDisplay1->Time(), shownTime) << way;
    }
}

TEST_F(PlayWindow, SelectedLinesPlayOnlyThoseLines)
{
    Type(RisingLines(6));
    Window->Song().Tempo = 480;
    // The right button with lines 3 and 4 selected: from the start of line 3 to that of line 5.
    Window->SelectLines(2, 3);
    Press(Qt::RightButton);
    ExpectIdle();
    EXPECT_EQ(Keys(), (std::vector<int>{57, 58}));
    EXPECT_EQ(Sounding(), 0);
    int first = 0, last = 0;
    // The range must still be selected after playing, as the user left it.
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);

    // The left button plays everything whatever is selected; so does the right one for a
    // single line.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        Devices->Log->Clear();
        if (b == Qt::RightButton)
            Window->SelectLines(4, 4);
        Press(b);
        EXPECT_EQ(Keys(), (std::vector<int>{55, 56, 57, 58, 59, 60}));
    }
}

TEST_F(PlayWindow, LoopRepeatsUntilStopped)
{
    Type(RisingLines(2));
    Window->Song().Tempo = 480;
    Window->grpVLXPlay->chkLoopAll->setChecked(true);
    // While a song plays, the same button means stop. Without this queued press the loop would not
    // end and the outer press would not return.
    After(900, [&] { Press(Qt::LeftButton); });
    Press(Qt::LeftButton);
    ExpectIdle();
    const std::vector<int> keys = Keys();
    // At 480 a quarter takes 125 ms, so one pass of two notes takes 250 ms and 900 ms leaves room
    // for more than two passes. Asking for four notes proves one full repeat without depending on
    // exact timing.
    ASSERT_GE(keys.size(), 4u);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], 55 + int(i % 2)) << i;
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(PlayWindow, CountInBarsLeaveTheBarLabels)
{
    Type(RisingLines(4));
    Window->Song().Tempo = 480;
    Window->grpPlaySettings->chkCountIn->setChecked(true);
    Window->grpPlaySettings->UpDownCountInbars->setValue(2);
    QString maxBar, barDuringCountIn;
    int shownBar = -1;
    // Two bars of count-in at 480 are 8 * 125 = 1000 ms, so 300 ms is well inside them.
    After(300, [&] {
        maxBar = Window->GroupBoxMIDIPlay->labelMIDIPlayMaxBar->text();
        barDuringCountIn = Window->GroupBoxMIDIPlay->LabelMIDIPlayBar->text();
        shownBar = Window->grpPlaySettings->PosDisplay1->Bar();
    });
    Press(Qt::LeftButton);
    // The four lines make one bar, and the two bars of count-in are not added to the highest bar.
    EXPECT_EQ(maxBar, "1");
    EXPECT_EQ(barDuringCountIn, "0");
    EXPECT_EQ(shownBar, 0);
    // The last note is that of the last line, 55 + 3, so the count-in has not cut the song off at
    // its end.
    EXPECT_EQ(Keys().back(), 58);
    // The clicks of the count-in come first, on the metronome's channel.
    EXPECT_EQ(NoteOns().front().first, 0x99);
}

TEST_F(PlayWindow, FailuresUnlockTheWindow)
{
    // A bad line: the generator's message, the line selected, the window unlocked.
    Type({"A, 0, x, x, x, Q", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q", "A, 3, x, x, x, Q", "bad, line, Q"});
    Press(Qt::LeftButton);
    ExpectIdle();
    ASSERT_EQ(Prompts->Shown.size(), 1);
    EXPECT_TRUE(Prompts->Shown[0].startsWith("Error in Mandolin on line 5"))
        << Prompts->Shown[0].toStdString();
    EXPECT_EQ(Window->CaretLine(), 4);
    EXPECT_TRUE(Keys().empty());

    // A device that will not open.
    Prompts->Shown.clear();
    // Good lines again, so the port is what fails this time.
    Type(RisingLines(2));
    Window->TrackOutputs().SetDefaultOutputPort(7);
    Press(Qt::LeftButton);
    ExpectIdle();
    ASSERT_EQ(Prompts->Shown.size(), 1);
    EXPECT_TRUE(Prompts->Shown[0].contains("Unable to open port")) << Prompts->Shown[0].toStdString();
    EXPECT_TRUE(Keys().empty());
}

TEST_F(PlayWindow, ClosingWhilePlayingStopsEverything)
{
    Type(RisingLines(16));
    Window->grpVLXPlay->chkLoopAll->setChecked(true);
    Window->Tab(1).Modified = false;
    QElapsedTimer clock;
    clock.start();
    After(300, [&] { Window->close(); });
    Press(Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->PlayingMidi());
    EXPECT_EQ(Window->MidiPlayer().State(), TMidiPlayerState::Stopped);
    EXPECT_EQ(Sounding(), 0);
    const size_t sent = Devices->Log->Shorts().size();
    RunPlayClock(200);
    EXPECT_EQ(Devices->Log->Shorts().size(), sent);
    Window.reset();
}

// The two-line mandolin song, as the generator writes it.
QByteArray TwoLineSongFileBytes()
{
    // The length is passed explicitly because MIDI data contains zero bytes. QByteArray copies the
    // bytes, so the vector may go when the function returns.
    const std::vector<uint8_t> Bytes = ReadGoldenFile("two-line-song.mid");
    return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}
// Filled while the program starts, before the first test is set up, so reading the file must not
// need anything a fixture prepares.
const QByteArray TwoLineSongFile = TwoLineSongFileBytes();

TEST_F(PlayWindow, SaveMidiFileWritesTheBuiltSong)
{
    Type({"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"});
    // The second line is selected, yet the file must hold both lines: an export ignores the
    // selection and leaves it as it was.
    Window->SelectLines(1, 1);
    // The chosen name gets ".mid" before anything is asked or written.
    Prompts->SaveName = Dir.filePath(QStringLiteral("take1.txt"));
    // The scripted name ends in ".txt", and that ending is replaced, not added to.
    const QString written = Dir.filePath(QStringLiteral("take1.mid"));
    Window->SaveMidiOfSong1Click();
    EXPECT_EQ(Prompts->LastRequest.Filter, "Midi files (*.mid);;All Files (*)");
    EXPECT_EQ(Prompts->LastRequest.DefaultSuffix, "mid");
    EXPECT_TRUE(Prompts->LastRequest.FileName.endsWith("/Untitled.mid"));
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(Prompts->SaveName));
    // Compared as hex so that a difference can be read in the failure message.
    EXPECT_EQ(ReadAll(written).toHex().toStdString(), TwoLineSongFile.toHex().toStdString());
    EXPECT_EQ(Window->Options().LastDir, Dir.path() + "/");
    int first = 0, last = 0;
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);

    // The overwrite question names the file that would be written: No asks for another name,
    // and a cancel there writes nothing.
    QFile::remove(written);
    QFile old(written);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Known contents make it plain later whether the file was left alone or replaced.
    old.write("old");
    old.close();
    // Counted from 0 so that the two dialogs expected below are the first one and the one after
    // the No.
    Prompts->SaveDialogs = 0;
    Prompts->Answers = {TPromptAnswer::No};
    Window->SaveMidiOfSong1Click();
    ASSERT_GE(Prompts->Shown.size(), 1);
    EXPECT_EQ(Prompts->Shown[0], written + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(Prompts->SaveDialogs, 2);
    // The second dialog opens on the name that was refused, with its corrected ending, so the user
    // can alter it.
    EXPECT_EQ(Prompts->LastRequest.FileName, written);
    EXPECT_EQ(ReadAll(written), "old");
    Prompts->Shown.clear();
    Prompts->Answers = {TPromptAnswer::Yes};
    Window->SaveMidiOfSong1Click();
    EXPECT_EQ(ReadAll(written), TwoLineSongFile);

    // A bad line: the generator's message, then "Can't create file.", and no file.
    Prompts->Shown.clear();
    Type({"A, 0, x, x, x, Q", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q", "A, 3, x, x, x, Q", "bad, line, Q"});
    Prompts->SaveName = Dir.filePath(QStringLiteral("bad.mid"));
    Window->SaveMidiOfSong1Click();
    // Both messages must have arrived before they are indexed. The generator explains the cause
    // first and the export then reports the result.
    ASSERT_EQ(Prompts->Shown.size(), 2);
    EXPECT_TRUE(Prompts->Shown[0].startsWith("Error in Mandolin on line 5"));
    EXPECT_EQ(Prompts->Shown[1], "Can't create file.");
    EXPECT_FALSE(QFile::exists(Prompts->SaveName));

    // Cancel writes nothing and asks nothing.
    Prompts->Shown.clear();
    // An empty name is how the scripted dialog says it was cancelled.
    Prompts->SaveName.clear();
    Window->SaveMidiOfSong1Click();
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(PlayWindow, TextExportKeepsTheView)
{
    QStringList lines = RisingLines(10);
    // Eight more blocks of ten and the tempo line make 91 lines, long enough for the editor to
    // scroll.
    for (int i = 0; i < 8; ++i)
        lines += RisingLines(10);
    lines.insert(0, QStringLiteral("*TEMPO 90"));
    Type(lines);
    // Lines 3 to 6 selected and line 2 at the top (counted from 1).
    Window->SelectLines(2, 5);
    Window->ScrollToFirstVisibleLine(1);
    // Fatal, because an editor that could not scroll here would leave nothing for the later check
    // of the view to prove.
    ASSERT_EQ(Window->FirstVisibleLine(), 1);
    Prompts->SaveName = Dir.filePath(QStringLiteral("lines.txt"));
    Window->TextFile1Click();
    const QString untitled = Window->SongFileName();
    // The last four characters, the dot and the extension, are cut from the song's name before the
    // page's name is added.
    EXPECT_EQ(Prompts->LastRequest.FileName, untitled.left(untitled.size() - 4) + "_Mandolin.txt");
    EXPECT_TRUE(Prompts->LastRequest.FileName.endsWith("/Untitled_Mandolin.txt"));
    EXPECT_EQ(Prompts->LastRequest.Filter, "Text files (*.txt);;All Files (*)");
    EXPECT_EQ(Prompts->LastRequest.DefaultSuffix, "txt");
    // Lines end in a carriage return and a line feed, the last one included.
    EXPECT_EQ(ReadAll(Prompts->SaveName), lines.join("\r\n").toUtf8() + "\r\n");
    EXPECT_EQ(Window->FirstVisibleLine(), 1);
    int first = 0, last = 0;
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);

    // The MIDI export keeps it the same way, and so does a cancel.
    Prompts->SaveName = Dir.filePath(QStringLiteral("lines.mid"));
    Window->SaveMidiOfSong1Click();
    // Emptied so that the next text export is cancelled. The view and the selection are checked
    // after both steps.
    Prompts->SaveName.clear();
    Window->TextFile1Click();
    EXPECT_EQ(Window->FirstVisibleLine(), 1);
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
}

TEST_F(PlayWindow, EditorPositionInTheStatusBar)
{
    Type({"*TEMPO 60", "A, 0, x, x, x, W", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q"});
    Window->ShowEditorPosition(3);
    // One whole note and a quarter at 60: bar 2, beat 2, 5 s in.
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(0), "Bar: 2");
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(1), "Beat: 2");
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(2), "Tick: 0");
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(3), "Time: 00:00:05.00");
    // The count-in bars box follows its check box.
    Window->grpPlaySettings->chkCountIn->setChecked(true);
    EXPECT_TRUE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
    Window->grpPlaySettings->chkCountIn->setChecked(false);
    EXPECT_FALSE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
}

} // namespace

namespace {

TEST_F(PlayWindow, MovingTheCaretShowsItsBarAndBeat)
{
    Type({"*TEMPO 60", "A, 0, x, x, x, W", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q"});
    // Moving the caret must update the same panels without a direct call to ShowEditorPosition.
    Window->GotoEditorLine(3, false);
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(0), "Bar: 2");
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(1), "Beat: 2");
    // Going back up works the position out afresh: the first note line starts the song.
    Window->GotoEditorLine(1, false);
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(0), "Bar: 1");
    EXPECT_EQ(Window->StatusBarRichEdit->PanelText(1), "Beat: 1");
}

TEST_F(PlayWindow, SelectingLinesUnticksTheCountIn)
{
    Type(RisingLines(4));
    Window->grpPlaySettings->chkCountIn->setChecked(true);
    // A range of lines and a count-in do not go together: selecting the range takes the tick away
    // and locks the check box and the number.
    Window->SelectLines(1, 2);
    EXPECT_FALSE(Window->grpPlaySettings->chkCountIn->isChecked());
    EXPECT_FALSE(Window->grpPlaySettings->chkCountIn->isEnabled());
    EXPECT_FALSE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
    // Without the range the check box can be used again, but the lost tick does not come back by
    // itself.
    Window->GotoEditorLine(0, false);
    EXPECT_TRUE(Window->grpPlaySettings->chkCountIn->isEnabled());
    EXPECT_FALSE(Window->grpPlaySettings->UpDownCountInbars->isEnabled()); // Count In is unticked
    // A click, as the user would make it, shows that the box is really usable again and brings the
    // number box with it.
    Window->grpPlaySettings->chkCountIn->click();
    EXPECT_TRUE(Window->grpPlaySettings->UpDownCountInbars->isEnabled());
}

TEST_F(PlayWindow, BarLabelCountsFromTheSongAfterTheCountIn)
{
    // Two bars of count-in at 120 take 4 s; the song's first bar follows.
    Type(RisingLines(8));
    Window->grpPlaySettings->chkCountIn->setChecked(true);
    Window->grpPlaySettings->UpDownCountInbars->setValue(2);
    QString duringCountIn, inFirstBar, inSecondBar;
    // The three times fall inside different bars. The count-in runs to 4000 ms, the first bar to
    // 6000 and the second to 8000, so each reading has at least half a second to spare.
    After(3000, [&] { duringCountIn = Window->GroupBoxMIDIPlay->LabelMIDIPlayBar->text(); });
    After(4500, [&] { inFirstBar = Window->GroupBoxMIDIPlay->LabelMIDIPlayBar->text(); });
    After(6500, [&] { inSecondBar = Window->GroupBoxMIDIPlay->LabelMIDIPlayBar->text(); });
    Press(Qt::LeftButton);
    EXPECT_EQ(duringCountIn, "0");
    EXPECT_EQ(inFirstBar, "1");
    EXPECT_EQ(inSecondBar, "2");
    // Eight quarter notes are two bars. The label still holds this after the song has ended.
    EXPECT_EQ(Window->GroupBoxMIDIPlay->labelMIDIPlayMaxBar->text(), "2");
}

TEST_F(PlayWindow, PlayKeepsTheSelectionAndTheModifiedMark)
{
    Type(RisingLines(6));
    // Typing has marked the page. This is checked first, because a page that was unmarked from the
    // start could not show that playing keeps the mark.
    ASSERT_TRUE(Window->Tab(1).Modified);
    Window->SelectLines(2, 3);
    Window->Song().Tempo = 480;
    Press(Qt::LeftButton);
    ExpectIdle();
    int first = 0, last = 0;
    EXPECT_TRUE(Window->GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(Window->Tab(1).Modified);
    // The star in the status bar follows the page's flag and must survive the playing too.
    EXPECT_EQ(Window->StatusBarBottom->PanelText(1), "*");
    // A song that is not modified shows no mark after playing either.
    Window->Tab(1).Modified = false;
    Press(Qt::LeftButton);
    EXPECT_EQ(Window->StatusBarBottom->PanelText(1), "");
}

} // namespace

namespace {

// The sounds of the song are loaded ahead, so no program change loads samples mid-song; the
// player ticks every millisecond, so evenly spaced notes sound even.
TEST_F(PlayWindow, LoadsTheSongsSoundsBeforeItPlaysOnAOneMillisecondTimer)
{
    // The resolution is already 1 before a song is played, and the timer's period during the song
    // is checked separately.
    EXPECT_EQ(Window->MidiPlayer().TimerResolution(), 1);
    Type({"G, 0, 2, 3, x, Q", "*INSTRUMENT Violin", "A, 2, x, x, x, Q", "*INSTRUMENT Trumpet",
        "A, 4, x, x, x, Q"});
    // The page's own patch sounds until the first instrument line, so it belongs to the sounds to
    // load, ahead of the violin and the trumpet.
    Window->Tab(1).Patch = 24;
    // Cleared so that messages sent before this point are not counted among the song's.
    Devices->Log->Clear();
    int32_t period = 0;
    // Read while the song plays, since it is the period in use during playing that matters.
    After(100, [&] { period = Play.Timer->Period(); });
    Press(Qt::LeftButton);
    ExpectIdle();
    EXPECT_EQ(period, 1);

    std::vector<uint32_t> preloaded;
    bool notePlayedBefore = false;
    // The log keeps messages in the order they were sent, so one pass is enough to find a load
    // that came after a note.
    for (const TCapturedMessage& m : Devices->Log->All()) {
        if (m.Kind == TCaptureKind::Preload) {
            preloaded.push_back(m.Message);
            EXPECT_FALSE(notePlayedBefore) << "sounds load before the first note";
        }
        // The mask drops the channel, so a note on any channel counts as the start of the music.
        if (m.Kind == TCaptureKind::Short && (m.Status() & 0xF0) == 0x90)
            notePlayedBefore = true;
    }
    // Nylon guitar, violin and trumpet, each once, in bank 0.
    EXPECT_EQ(preloaded, (std::vector<uint32_t>{24, 40, 56}));
    // Three notes of the chord and one for each of the two later lines; the instrument lines sound
    // nothing themselves.
    EXPECT_EQ(NoteOns().size(), 5u);
}

// However a song ends, the count-in bars box is live exactly while "Count In" is ticked: the
// lock of Play MIDI never took the count-in, so its end has nothing there to give back.
TEST_F(PlayWindow, TheCountInBarsBoxFollowsCountInHoweverPlayEnds)
{
    enum TWay { ToTheEnd, Esc, StopButton, SelectedLines, BadLine, Animated };
    for (const TWay Way : {ToTheEnd, Esc, StopButton, SelectedLines, BadLine, Animated}) {
        for (const bool Ticked : {false, true}) {
            if (Way == SelectedLines && Ticked)
                continue; // selecting lines unticks the count-in
            const std::string Case = std::to_string(Way) + (Ticked ? " ticked" : " unticked");
            QStringList Lines = RisingLines(8);
            if (Way == BadLine)
                Lines << QStringLiteral("bad, line, Q");
            Type(Lines);
            Window->Song().Tempo = 480;
            Window->GotoEditorLine(0, false);
            QCheckBox* CountIn = Window->grpPlaySettings->chkCountIn;
            QSpinBox* Bars = Window->grpPlaySettings->UpDownCountInbars;
            ASSERT_TRUE(CountIn->isEnabled()) << Case;
            if (CountIn->isChecked() != Ticked)
                QTest::mouseClick(CountIn, Qt::LeftButton);
            ASSERT_EQ(CountIn->isChecked(), Ticked) << Case;
            ASSERT_EQ(Bars->isEnabled(), Ticked) << Case;
            if (Way == SelectedLines)
                Window->SelectLines(1, 2);
            int BarsWhilePlaying = -1;
            After(100, [&] { BarsWhilePlaying = Bars->isEnabled(); });
            if (Way == Esc)
                After(300, [&] { QTest::keyClick(Window->RichEdit1, Qt::Key_Escape); });
            if (Way == StopButton)
                After(300, [&] { Press(Qt::LeftButton); });
            Prompts->Shown.clear();
            if (Way == Animated)
                QTest::mousePress(Window->grpVLXPlay->btnPlayVLX, Qt::LeftButton);
            else
                Press(Way == SelectedLines ? Qt::RightButton : Qt::LeftButton);
            ExpectIdle();
            if (Way != BadLine) {
                EXPECT_EQ(BarsWhilePlaying, Way == Animated ? 0 : int(Ticked)) << Case;
            }
            EXPECT_EQ(Prompts->Shown.size(), Way == BadLine ? 1 : 0) << Case;
            bool Now = Ticked;
            if (Way == BadLine) {
                // The bad line is selected, and a selection plays without its count-in.
                EXPECT_FALSE(CountIn->isEnabled()) << Case;
                EXPECT_FALSE(CountIn->isChecked()) << Case;
                EXPECT_FALSE(Bars->isEnabled()) << Case;
                Window->GotoEditorLine(0, false);
                Now = false;
            }
            EXPECT_TRUE(CountIn->isEnabled()) << Case;
            EXPECT_EQ(CountIn->isChecked(), Now) << Case;
            EXPECT_EQ(Bars->isEnabled(), Now) << Case;
            QTest::mouseClick(CountIn, Qt::LeftButton);
            EXPECT_EQ(Bars->isEnabled(), !Now) << Case << ": the box follows the click";
            if (CountIn->isChecked())
                QTest::mouseClick(CountIn, Qt::LeftButton);
        }
    }
}

} // namespace

// A song longer than a track holds: the store's refusal is told once, and the export and Play
// MIDI go on with what fits.
TEST_F(PlayWindow, ASongTooLongForItsTrackIsToldAndStillExported)
{
    const QString Song = Dir.filePath(QStringLiteral("long.vxl"));
    {
        QFile F(Song);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        for (int I = 0; I < 20000; ++I)
            F.write("G, 0, 2, 3, x, Q\r\n");
    }
    Prompts->OpenName = Song;
    Window->OpenSong1->trigger();
    ASSERT_EQ(Window->RichEdit1->Count(), 20000);

    Prompts->SaveName = Dir.filePath(QStringLiteral("long.mid"));
    Window->SaveMidiOfSong1Click();
    EXPECT_EQ(Prompts->Shown, QStringList{"Can't insert event: GenerateInstrumentTrack"});
    EXPECT_GT(QFileInfo(Prompts->SaveName).size(), 100000);

    Prompts->Shown.clear();
    bool SawPlaying = false;
    After(200, [&] {
        SawPlaying = Window->PlayingMidi();
        Press(Qt::LeftButton);
    });
    Press(Qt::LeftButton);
    EXPECT_EQ(Prompts->Shown, QStringList{"Can't insert event: GenerateInstrumentTrack"});
    EXPECT_TRUE(SawPlaying);
    ExpectIdle();
}
