// Play MIDI on its own: the controller over a fake window, a real song document and playback,
// capture devices and the fake play clock.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "../support/CapturedNotes.h"
#include "../support/FakePlayClock.h"
#include "../support/QtApp.h"
#include "../support/ScriptedPrompts.h"
#include "main/MidiPlayController.h"
#include "main/MidiPlayPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "song/SongFile.h"
#include "song/TabStorage.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

// The window as Play MIDI sees it: scripted answers, and the changes asked for, in order.
struct TFakeMidiPlayHost final : TMidiPlayHost {
    // Answers the test sets up front: the controller asks for them through the overrides below.
    bool Drums = false;
    std::vector<std::string> Lines;
    TPlayEditorView View;
    bool Loop = false;
    bool Abort = false;
    // One flag per drum pattern. An empty vector stands for a page without patterns, and then
    // nothing may ask for the first one to be selected.
    std::vector<bool> Patterns;
    // Run by each WaitForEvents call. The fixture fills it with a step of the play clock, so song
    // time moves on while the controller waits inside ButtonMouseDown.
    std::function<void()> Wait;

    // The last state asked for, so a test can check that the window was given back. Calls keeps
    // the order of the requests as well, which these flags cannot show.
    bool Locked = false, Kept = false, Covered = false;
    std::vector<std::string> Calls;

    bool DrumsPage() const override { return Drums; }
    void LockForMidiPlay(bool Playing) override
    {
        Locked = Playing;
        Calls.push_back(Playing ? "lock" : "unlock");
    }
    void KeepEditorText(bool K) override
    {
        Kept = K;
        Calls.push_back(K ? "keep text" : "free text");
    }
    TPlayEditorView EditorView() const override { return View; }
    std::vector<std::string> EditorLines() const override { return Lines; }
    void ShowEditorAgain(const TPlayEditorView& V) override
    {
        // Puts the whole view into one string: a view of {1, 2, 2, false} is recorded as "editor
        // at 1 2-2", and a selection adds " selected" at the end.
        Calls.push_back("editor at " + std::to_string(V.Top) + " " + std::to_string(V.First) + "-" +
            std::to_string(V.Last) + (V.Selected ? " selected" : ""));
    }
    void ShowModifiedMark() override { Calls.push_back("mark"); }
    void ShowBadLine(int32_t Page, int32_t Line) override
    {
        Calls.push_back("bad line " + std::to_string(Page) + ":" + std::to_string(Line));
    }
    void CoverInstrument(bool C) override
    {
        Covered = C;
        Calls.push_back(C ? "cover" : "uncover");
    }
    void FocusEditor() override { Calls.push_back("focus"); }
    bool LoopAll() const override { return Loop; }
    void ClearAbort() override { Abort = false; }
    bool Aborted() const override { return Abort; }
    void WaitForEvents() override
    {
        if (Wait)
            Wait();
    }
    std::vector<bool> SelectedDrumPatterns() const override { return Patterns; }
    void SelectFirstDrumPattern() override
    {
        // Needs at least one pattern, since the first element is written without a check. The
        // selection is kept in Patterns, so a later SelectedDrumPatterns call returns it.
        Patterns[0] = true;
        Calls.push_back("first pattern");
    }
    void ShowDrumGridIdle() override { Calls.push_back("grid idle"); }
};

// One line per note on the lowest string: line k sounds 55 + k.
std::vector<std::string> RisingLines(int Count)
{
    std::vector<std::string> Lines;
    // The fret equals the line index and the open string sounds 55, so three lines give 55, 56,
    // 57. Each line is a quarter note: 500 ms at tempo 120, 125 ms at 480. A missing, repeated or
    // misplaced line therefore shows up directly in the captured keys.
    for (int k = 0; k < Count; ++k)
        Lines.push_back("A, " + std::to_string(k) + ", x, x, x, Q");
    return Lines;
}

// Runs the real controller, document and playback in one thread of control: ButtonMouseDown does
// not return until playback is over, and meanwhile Host.WaitForEvents steps the fake clock.
// Whatever a test wants to look at or do during playback must therefore be scheduled with
// Play.After before the button is pressed.
class MidiPlayController : public ::testing::Test {
protected:
    MidiPlayController()
    {
        // The build's one page with a new song's values.
        TTabPages& pages = Document.Pages();
        SetUpInstrumentTabs(pages);
        // The span is cut to the pages in use, so the reset leaves the rest of the Tabs array
        // alone.
        ResetSongValues(std::span(pages.Tabs).first(static_cast<size_t>(pages.Count)), Document.Song());
        pages.FCurrentTab = 1;
        Playback.OpenPortInBackground(0, [](const std::string&) {});
        // Waits for the background opening to end, so that no test starts playing while the port
        // is still being opened.
        Playback.JoinPortOpener();
        Host.Wait = [this] {
            // While the song's sounds load beside the loop the player has not started: the
            // play clock must not run ahead of it.
            if (Playback.PlayingMidi() && !Playback.Player().Running()) {
                // The load runs in real time and the play clock does not, so this waits a little
                // real time and leaves the fake clock where it is.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return;
            }
            Play.Step();
        };
        // The position timer has no event loop behind it here. The fake clock calls it instead, so
        // the displays follow play time.
        Play.PositionTimer = [this] { Controller.PositionTimer(); };
    }

    // Lets Ms of the play clock pass outside any playback, the player's timer ticking.
    void RunPlayClock(int Ms)
    {
        // A length that is no multiple of StepMs is rounded up to the next whole step.
        for (int T = 0; T < Ms; T += Play.StepMs)
            Play.Step();
    }
    // Covers the log since it was last cleared, so a test that plays several times clears the log
    // before each case.
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    // Zero means that no captured note was left without its end.
    int Sounding() const { return CapturedSounding(Devices->Log->Shorts()); }
    // Everything a finished, stopped or failed playback must leave behind: button, locks, cover
    // and panel restored, the player stopped and no note hanging. Case names the failing variant
    // in the output.
    void ExpectIdle(const std::string& Case)
    {
        EXPECT_EQ(Button->text(), "Play MIDI") << Case;
        EXPECT_FALSE(Playback.Any()) << Case;
        EXPECT_FALSE(Host.Locked) << Case;
        EXPECT_FALSE(Host.Kept) << Case;
        EXPECT_FALSE(Host.Covered) << Case;
        // Asks for the panel's own shown or hidden state. isVisible would be false throughout,
        // because the test window itself is never shown.
        EXPECT_TRUE(Panel->isHidden()) << Case;
        EXPECT_EQ(Playback.Player().State(), TMidiPlayerState::Stopped) << Case;
        EXPECT_EQ(Sounding(), 0) << Case;
    }

    // The members below are built in the order of their declaration, and that order matters. The
    // application comes before the widgets, the device scope before the playback that opens ports,
    // and the controller last, since it takes references to the others. Destruction runs the other
    // way, so the controller goes first.
    QApplication& App = EnsureQApp();
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory DeviceScope{Devices};
    TFakePlayClock Play;
    TSongPlayback Playback{Play.Clock, Play.Timer};
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
    TFakeMidiPlayHost Host;
    QWidget Window;
    // The widgets made with new belong to Window through their parent, and Qt deletes them with
    // it. The test must not delete them.
    QPushButton* Button = new QPushButton(&Window);
    TPlaySettingsPanel* Settings = new TPlaySettingsPanel(&Window);
    // The page control the play panel covers.
    QWidget* Pages = new QWidget(&Window);
    TMidiPlayPanel* Panel = new TMidiPlayPanel(Pages);
    TMidiPlayController Controller{Host, Document, Playback, *Prompts, *Button, *Settings, *Panel};
};

// Plays one short song from start to end and checks three moments: the window during playback, the
// notes sent, and the order in which the window was changed and restored.
TEST_F(MidiPlayController, PlaysTheBuiltSongInOrderAndGivesTheWindowBack)
{
    EXPECT_EQ(Button->text(), "Play MIDI");
    Host.Lines = {"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q", "A, 2, x, x, x, Q", "A, 4, x, x, x, Q"};
    // Distinctive values for the view, so the "editor at 1 2-2" entry below proves that the view
    // read before the build is the one put back.
    Host.View = {1, 2, 2, false};
    Document.Song().Tempo = 240; // a quarter note is 250 ms
    Document.Pages().Page(1).Modified = false;
    bool sawPlaying = false;
    // Four lines of 250 ms make a song of one second, so 200 ms falls within the first chord.
    Play.After(200, [&] {
        sawPlaying = true;
        EXPECT_EQ(Button->text(), "Stop");
        EXPECT_TRUE(Playback.PlayingMidi());
        EXPECT_TRUE(Host.Locked);
        EXPECT_TRUE(Host.Kept);
        EXPECT_TRUE(Host.Covered);
        EXPECT_FALSE(Panel->isHidden());
        EXPECT_EQ(Panel->geometry(), Pages->rect()) << "the panel covers the pages";
        // Four quarter notes fill a single bar.
        EXPECT_EQ(Panel->labelMIDIPlayMaxBar->text(), "1");
    });
    Controller.ButtonMouseDown(Qt::LeftButton);
    // Without this check the expectations in the callback could be skipped unnoticed if playback
    // ended before 200 ms.
    EXPECT_TRUE(sawPlaying);
    ExpectIdle("played to the end");
    // Chords sound top string first, the song's lines in their order.
    const std::vector<std::pair<int, int>> expected = {
        {0x9D, 72}, {0x9D, 64}, {0x9D, 55}, {0x9D, 79}, {0x9D, 71}, {0x9D, 62}, {0x9D, 57}, {0x9D, 59}};
    // The first line, "G, 0, 2, 3, x", is 55, 64 and 72 from the lowest string up and is sent as
    // 72, 64, 55. The status 0x9D is a note-on on channel index 13.
    EXPECT_EQ(CapturedNoteOns(Devices->Log->Shorts()), expected);
    EXPECT_EQ(Document.Pages().FTabLines[0], Host.Lines) << "the editor's lines go to their page";
    EXPECT_FALSE(Document.Pages().Page(1).Modified) << "a build is no edit";
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
    // The editor is put back before the panel covers it, and the focus returns last, once the
    // editor is unlocked and uncovered.
    const std::vector<std::string> calls = {"lock", "keep text", "mark", "editor at 1 2-2", "cover",
        "grid idle", "unlock", "free text", "uncover", "focus"};
    EXPECT_EQ(Host.Calls, calls);

    // The middle button plays nothing.
    Host.Calls.clear();
    Devices->Log->Clear();
    Controller.ButtonMouseDown(Qt::MiddleButton);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_TRUE(Devices->Log->Shorts().empty());
}

// Stops playback in both ways, with and without looping, then lets the clock run on to prove that
// nothing is still scheduled.
TEST_F(MidiPlayController, AStopEndsEveryNoteAndNothingSoundsAfter)
{
    enum TWay { StopButton, Esc };
    struct Case {
        const char* Name;
        int LineCount;
        int Tempo;
        bool Loop;
        TWay Way;
        // Milliseconds on the play clock after which the stop comes.
        int StopAt;
        // The bounds prove that the stop really interrupted something. At tempo 120 the sixteen
        // lines take 8 s, so at most 15 keys means the song was cut short. Looping over two lines,
        // at least 4 keys means that a second pass was played.
        size_t MinKeys, MaxKeys;
    } cases[] = {
        {"the button again", 16, 120, false, StopButton, 400, 1, 15},
        {"Esc", 16, 120, false, Esc, 400, 1, 15},
        // Two lines of 125 ms: the passes repeat until the stop.
        {"the button, looping", 2, 480, true, StopButton, 900, 4, 100},
        {"Esc, looping", 2, 480, true, Esc, 900, 4, 100},
    };
    for (const Case& c : cases) {
        Devices->Log->Clear();
        Host.Calls.clear();
        Host.Lines = RisingLines(c.LineCount);
        Host.Loop = c.Loop;
        Document.Song().Tempo = c.Tempo;
        // The lambda refers to the loop's case. That holds because it runs inside the
        // ButtonMouseDown call below, before this round of the loop ends.
        Play.After(c.StopAt, [&] {
            if (c.Way == StopButton) {
                // This press arrives while the first ButtonMouseDown is still waiting, so it is a
                // nested call and acts as a stop. The caption and the editor text must already be
                // released when it returns, before the outer call has unwound.
                Controller.ButtonMouseDown(Qt::LeftButton);
                EXPECT_EQ(Button->text(), "Play MIDI") << c.Name;
                EXPECT_FALSE(Host.Kept) << c.Name;
            } else {
                // What the window's Esc does.
                Host.Abort = true;
                // Both steps are needed to imitate Esc: the flag answers the host's Aborted, and
                // Stop tells the controller.
                Controller.Stop();
            }
        });
        Controller.ButtonMouseDown(Qt::LeftButton);
        ExpectIdle(c.Name);
        const std::vector<int> keys = Keys();
        EXPECT_GE(keys.size(), c.MinKeys) << c.Name;
        EXPECT_LE(keys.size(), c.MaxKeys) << c.Name;
        // The remainder starts the expected keys again with each pass: two looping lines give 55,
        // 56, 55, 56. Without looping the index stays below the line count and the keys simply
        // rise.
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i], 55 + int(i) % c.LineCount) << c.Name << " " << i;
        EXPECT_EQ(Host.Calls.back(), "focus") << c.Name;
        // Nothing is sent once it has stopped, and the displays keep their last values.
        const size_t sent = Devices->Log->Shorts().size();
        const int32_t shownTime = Settings->TimeDisplay1->Time();
        // A display still at zero would make the comparison after the extra 300 ms meaningless.
        EXPECT_GT(shownTime, 0) << c.Name;
        RunPlayClock(300);
        EXPECT_EQ(Devices->Log->Shorts().size(), sent) << c.Name;
        EXPECT_EQ(Settings->TimeDisplay1->Time(), shownTime) << c.Name;
    }
}

// A part of the song is played when two things come together: the right button and a selection of
// more than one line. In the other cases the whole song plays.
TEST_F(MidiPlayController, TheRightButtonPlaysTheSelectedLinesOnly)
{
    Host.Lines = RisingLines(6);
    Document.Song().Tempo = 480;
    const std::vector<int> all = {55, 56, 57, 58, 59, 60};
    struct Case {
        const char* Name;
        Qt::MouseButton Button;
        TPlayEditorView View;
        std::vector<int> Keys;
    } cases[] = {
        // From the start of line 3 to that of line 5.
        {"right, lines 3 and 4", Qt::RightButton, {0, 2, 3, true}, {57, 58}},
        {"right, lines 5 and 6", Qt::RightButton, {0, 4, 5, true}, {59, 60}},
        {"left, lines 3 and 4", Qt::LeftButton, {0, 2, 3, true}, all},
        {"right, one line", Qt::RightButton, {0, 4, 4, true}, all},
        {"right, no selection", Qt::RightButton, {0, 1, 1, false}, all},
    };
    for (const Case& c : cases) {
        Devices->Log->Clear();
        Host.View = c.View;
        Controller.ButtonMouseDown(c.Button);
        ExpectIdle(c.Name);
        EXPECT_EQ(Keys(), c.Keys) << c.Name;
    }
}

// Both failures must give one message, no sound and a window in its idle state, although they
// happen at different stages.
TEST_F(MidiPlayController, AFailureIsToldAndTheWindowGivenBack)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Lines;
        int32_t Port;
        const char* Message;
        // The order shows how far each attempt got. The bad line stops the build before the panel
        // covers the instrument, so nothing is uncovered. The port fails after the cover, so that
        // case also undoes it.
        std::vector<std::string> Calls;
    } cases[] = {
        {"a bad line", {"A, 0, x, x, x, Q", "A, 1, x, x, x, Q", "A, 2, x, x, x, Q", "bad, line, Q"}, 0,
            "Error in Mandolin on line 4",
            {"lock", "keep text", "mark", "editor at 0 0-0", "unlock", "free text", "bad line 1:3", "focus"}},
        {"a device that will not open", RisingLines(2), 7, "Unable to open port",
            {"lock", "keep text", "mark", "editor at 0 0-0", "cover", "grid idle", "unlock", "free text",
                "uncover", "focus"}},
    };
    for (const Case& c : cases) {
        Devices->Log->Clear();
        Host.Calls.clear();
        Prompts->Shown.clear();
        Host.Lines = c.Lines;
        // Port 0 opens and port 7 does not. The bad line case uses the good port, so its message
        // can come from the build alone.
        Playback.TrackOutputs().SetDefaultOutputPort(c.Port);
        Controller.ButtonMouseDown(Qt::LeftButton);
        ExpectIdle(c.Name);
        // Stops the test here on a wrong count, since the next line reads the first message.
        ASSERT_EQ(Prompts->Shown.size(), 1) << c.Name;
        EXPECT_TRUE(Prompts->Shown[0].contains(QString::fromLatin1(c.Message)))
            << c.Name << ": " << Prompts->Shown[0].toStdString();
        EXPECT_EQ(Host.Calls, c.Calls) << c.Name;
        EXPECT_TRUE(Keys().empty()) << c.Name;
    }
    // The window plays again once the line is mended.
    Playback.TrackOutputs().SetDefaultOutputPort(0);
    // Host.Lines still holds the two good lines of the last case, and its log was empty, so the
    // keys come from this press alone.
    Controller.ButtonMouseDown(Qt::LeftButton);
    EXPECT_EQ(Keys(), (std::vector<int>{55, 56}));
}

// Looks at the displays at three moments of one playback to tell the count-in, the first bar and
// the second bar apart.
TEST_F(MidiPlayController, ThePositionTimerCountsTheSongsBarsAfterTheCountIn)
{
    // Two bars of count-in at 120 take 4 s; the song's first bar follows.
    Host.Lines = RisingLines(8);
    Settings->chkCountIn->setChecked(true);
    Settings->UpDownCountInbars->setValue(2);
    // A value that playback would not show here, so any write by an idle timer call would be
    // noticed.
    Settings->PosDisplay1->SetPosition(5, 1, 0);
    Controller.PositionTimer();
    EXPECT_EQ(Settings->PosDisplay1->Bar(), 5) << "nothing plays: the display stays";

    struct TSeen {
        QString Bar, Beat, BeatStyle;
        // Starts at -1, which differs from every expected value, so a look that never ran fails
        // the test.
        int32_t PosBar = -1;
        int32_t Time = -1;
    };
    TSeen countIn, firstBar, secondBar;
    // Copies the displayed values at the time of the call. They are compared after playback.
    auto Look = [&](TSeen& Seen) {
        Seen = {Panel->LabelMIDIPlayBar->text(), Panel->LabelMIDIPlayBeat->text(),
            Panel->LabelMIDIPlayBeat->styleSheet(), Settings->PosDisplay1->Bar(),
            Settings->TimeDisplay1->Time()};
    };
    // Each a quarter into a beat, past the timer's last 100 ms.
    Play.After(3000, [&] { Look(countIn); });
    // 4750 ms less the 4000 ms of count-in is 750 ms into the song: bar 1, second beat, with beats
    // of 500 ms.
    Play.After(4750, [&] { Look(firstBar); });
    // 2750 ms into the song. A bar takes 2000 ms, so this is within bar 2.
    Play.After(6750, [&] { Look(secondBar); });
    Controller.ButtonMouseDown(Qt::LeftButton);
    ExpectIdle("played to the end");
    EXPECT_EQ(Panel->labelMIDIPlayMaxBar->text(), "2");
    EXPECT_EQ(countIn.Bar, "0");
    EXPECT_EQ(countIn.PosBar, 0);
    EXPECT_EQ(firstBar.Bar, "1");
    EXPECT_EQ(firstBar.Beat, "2");
    EXPECT_EQ(firstBar.BeatStyle, "color: silver;");
    // The panel counts bars from one and the position display from zero, so the same bar is "1"
    // there and 0 here. During the count-in both show 0.
    EXPECT_EQ(firstBar.PosBar, 0);
    EXPECT_EQ(secondBar.Bar, "2");
    EXPECT_EQ(secondBar.PosBar, 1);
    // The time display runs on from the count-in into the song without starting again.
    EXPECT_GT(firstBar.Time, countIn.Time);
    EXPECT_GT(secondBar.Time, firstBar.Time);
}

// Three cases: no pattern selected, one already selected, and no patterns at all. The first
// pattern is asked for in the first case alone.
TEST_F(MidiPlayController, ADrumsPagePlaysFromTheFirstPatternWhenNoneIsSelected)
{
    Host.Lines = RisingLines(2);
    Document.Song().Tempo = 480;
    Host.Drums = true;
    struct Case {
        std::vector<bool> Patterns;
        bool FirstSelected;
    } cases[] = {{{false, false, false}, true}, {{false, true, false}, false}, {{}, false}};
    for (const Case& c : cases) {
        Host.Calls.clear();
        Host.Patterns = c.Patterns;
        Controller.ButtonMouseDown(Qt::LeftButton);
        ExpectIdle("drums");
        const bool asked =
            std::find(Host.Calls.begin(), Host.Calls.end(), "first pattern") != Host.Calls.end();
        EXPECT_EQ(asked, c.FirstSelected) << c.Patterns.size();
        // Holds for the page without patterns too, where the count is 0.
        EXPECT_EQ(Controller.BuildSettings().DrumPatternCount, int32_t(c.Patterns.size()));
        // A drums page shows no editor to put back.
        for (const std::string& call : Host.Calls)
            EXPECT_NE(call.rfind("editor at", 0), 0u) << call;
    }
}

} // namespace
