// The animated instrument's play road over a fake editor: the lines play on a capture device
// through a real playback owner on the fake play clock.

#include "main/AnimatedPlayController.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "../support/CapturedNotes.h"
#include "../support/FakePlayClock.h"
#include "../support/QtApp.h"
#include "../support/ScriptedPrompts.h"
#include "main/AnimatePanel.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "midi/CaptureDevice.h"
#include "song/BarGrouping.h"
#include "song/InstrumentDisplay.h"

namespace {

// The editor and the window as the road sees them, and the lines as the player reads them.
// What the road asks the window to do is kept in Calls, in order.
class TFakeAnimatedWindow final : public TAnimatedPlayHost, public TAnimatedHost {
public:
    // Panel and clock are kept by reference and read live, so both have to outlive this window;
    // the fixture declares them ahead of it.
    TFakeAnimatedWindow(TAnimatePanel& Panel, const TMidiClock& Clock) : FPanel(Panel), FClock(Clock) { }

    std::vector<std::string> Lines;
    int32_t Caret = 0;
    TSelection Sel;
    TEditorView View;
    int32_t Key = 0;
    bool Closed = false;
    std::vector<std::string> Calls;
    std::vector<std::pair<int64_t, int32_t>> Sounded; // (ms, line) as the player selected them

    int32_t LineCount() const override { return static_cast<int32_t>(Lines.size()); }
    int32_t CaretLine() const override { return Caret; }
    TSelection Selection() const override { return Sel; }
    void Select(const TSelection& S) override
    {
        Sel = S;
        Calls.push_back("Select " + std::to_string(S.Start) + ' ' + std::to_string(S.Length));
    }
    void SelectFromLine(int32_t Line) override
    {
        Caret = Line;
        Sel = {Line * 10, 1000};
        Calls.push_back("SelectFromLine " + std::to_string(Line));
    }
    void ShowLine(int32_t Line) override
    {
        Caret = Line;
        Calls.push_back("ShowLine " + std::to_string(Line));
    }
    TEditorView EditorView() const override { return View; }
    // Logs Top, First and Last without changing View; the view's fourth value is left out of the
    // text.
    void RestoreEditorView(const TEditorView& V) override
    {
        Calls.push_back("RestoreEditorView " + std::to_string(V.Top) + ' ' + std::to_string(V.First) + ' ' +
            std::to_string(V.Last));
    }
    void ProtectEditorText(bool On) override { Calls.push_back(On ? "Protect" : "Unprotect"); }
    void FocusEditor() override { Calls.push_back("Focus"); }
    void LockForAnimatedPlay(bool Playing) override { Calls.push_back(Playing ? "Lock" : "Unlock"); }
    int32_t SongKey() const override { return Key; }
    bool WindowClosed() const override { return Closed; }

    // at() throws on an index outside Lines, so a player that reads past the end fails the test
    // instead of reading stray memory.
    std::string Line(int32_t Index) const override { return Lines.at(static_cast<size_t>(Index)); }
    // The player's own selecting goes to Sounded with the clock's time and stays out of Calls,
    // which therefore has no entry per line played.
    void SelectEditorLine(int32_t Index) override
    {
        Sounded.emplace_back(FClock.NowMs(), Index);
        Caret = Index;
        Sel = {Index * 10, 5};
    }
    bool LoopChecked() const override { return FPanel.chkLoopAll->isChecked(); }
    void ShowTempo(int32_t Tempo) override { FPanel.ShowTempo(Tempo); }

private:
    TAnimatePanel& FPanel;
    const TMidiClock& FClock;
};

TTabStorage SoundingPage(const char* Word)
{
    TTabStorage Page = NewInstrumentPage(Word);
    Page.Volume = 100;
    Page.Balance = 64;
    Page.Patch = 25;
    Page.Channel = 1;
    return Page;
}

// What one pass asks of a window that stays open, with Protect and Unprotect outside the lock.
// Tests append what follows with Then; a window closed on the way gets no Unprotect, so that case
// spells out its own list.
const std::vector<std::string> PassCalls = {"Protect", "Lock", "Unlock", "Unprotect"};

std::vector<std::string> Then(std::vector<std::string> Calls, const std::vector<std::string>& More)
{
    Calls.insert(Calls.end(), More.begin(), More.end());
    return Calls;
}

// Member order matters, since members are built from top to bottom and destroyed in reverse.
// Widgets need the application first, Window refers to Panel and the clock, and Road is built from
// the objects above it, so it stands last.
class AnimatedPlayController : public ::testing::Test {
protected:
    AnimatedPlayController()
    {
        // Steps of one millisecond let the tests state times exactly and hold "at once" to a limit
        // of 2 ms.
        Play.StepMs = 1;
        TTabPages& Pages = Document.Pages();
        // Pages count from 1, and each AllocateTab call comes before the write to the page it
        // adds. Page 1 is the mandolin for the fretted lines, page 2 the piano.
        Pages = TTabPages(2);
        std::string Message;
        AllocateTab(Pages, Message);
        Pages.Page(1) = SoundingPage("MANDOLIN");
        AllocateTab(Pages, Message);
        Pages.Page(2) = SoundingPage("PIANO");
        Pages.FCurrentTab = 1;
        // The port opens in the background, so the opener is joined here; otherwise a test could
        // start to play before the port is ready.
        Playback.OpenPortInBackground(0, nullptr);
        Playback.JoinPortOpener();
        // Of the two callbacks, one lets Qt handle its events and the other moves the fake clock
        // on a step, whatever wait it is handed.
        Playback.SetUpLive(
            StopRequest, [] { QCoreApplication::processEvents(); }, [this](int64_t) { Play.Step(); }, Display,
            Window);
        Devices->Log->Clear();
    }

    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    int Sounding() const { return CapturedSounding(Devices->Log->Shorts()); }
    int64_t Now() const { return Play.Clock->NowMs(); }
    QString Caption() const { return Panel.btnPlayVLX->text(); }
    // Lines comes by value, so Reset(Window.Lines) works on a copy. Caret, Sel, View, Key, Closed
    // and the document's bookmarks are kept, and a test that needs other values has to set them
    // itself.
    void Reset(std::vector<std::string> Lines)
    {
        Window.Lines = std::move(Lines);
        Window.Calls.clear();
        Window.Sounded.clear();
        Devices->Log->Clear();
        Prompts->Shown.clear();
    }

    QApplication& App = EnsureQApp();
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory DeviceScope{Devices};
    TFakePlayClock Play;
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
    TAnimatePanel Panel;
    TFakeAnimatedWindow Window{Panel, *Play.Clock};
    TInstrumentDisplay Display = NewInstrumentDisplay();
    bool StopRequest = false;
    TSongPlayback Playback{Play.Clock, Play.Timer};
    TAnimatedPlayController Road{Window, Panel, Document, Playback, *Prompts, nullptr};
};

TEST_F(AnimatedPlayController, LinesSoundInOrderEachSelectedWhileItSounds)
{
    const std::vector<std::string> Song = {
        "G, 0, x, x, x, Q", "*Tempo 60", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"};
    struct TCase {
        const char* Name;
        bool FromCursor;
        int32_t Key;
        std::vector<int> Keys;
        std::vector<std::pair<int64_t, int32_t>> Sounded; // ms from the start, line
        int64_t Ms;
    } Cases[] = {
        {"all lines", false, 0, {55, 57, 59}, {{0, 0}, {500, 2}, {1500, 3}}, 2500},
        // A tempo line above the caret is not read: the lines go on at the song's tempo.
        {"from the caret", true, 0, {57, 59}, {{0, 2}, {500, 3}}, 1000},
        {"all lines in the song's key", false, 2, {57, 59, 61}, {{0, 0}, {500, 2}, {1500, 3}}, 2500},
    };
    EXPECT_EQ(Caption(), "Play");
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset(Song);
        Window.Caret = 2;
        Window.Key = C.Key;
        Window.Sel = {23, 4};
        Panel.ShowTempo(120);
        const int64_t Begin = Now();
        int Checks = 0;
        // PlayLines returns when the pass is over, so the state in mid-play is checked from a
        // callback on the fake clock. At 600 ms the second sounding line is on in all three cases;
        // Checks proves that the callback ran.
        Play.After(600, [&] {
            ++Checks;
            EXPECT_TRUE(Playback.PlayingAnimated());
            EXPECT_EQ(Caption(), "Stop");
            EXPECT_EQ(Window.Calls, (std::vector<std::string>{"Protect", "Lock"}));
        });
        Road.PlayLines(C.FromCursor);
        EXPECT_EQ(Checks, 1);
        EXPECT_EQ(Keys(), C.Keys);
        // The fake clock runs on from case to case, so times are taken relative to Begin.
        std::vector<std::pair<int64_t, int32_t>> Sounded;
        for (const auto& [Ms, Line] : Window.Sounded)
            Sounded.emplace_back(Ms - Begin, Line);
        EXPECT_EQ(Sounded, C.Sounded);
        EXPECT_EQ(Now() - Begin, C.Ms);
        EXPECT_EQ(Sounding(), 0);
        EXPECT_FALSE(Playback.Any());
        EXPECT_EQ(Caption(), "Play");
        EXPECT_EQ(Panel.lblTempo->text(), "Tempo: 120") << "the song's tempo again";
        // The selection from before the pass comes back.
        EXPECT_EQ(Window.Calls, Then(PassCalls, {"Select 23 4", "Focus"}));
        EXPECT_TRUE(Prompts->Shown.isEmpty());
    }
}

// One round of the two quarters takes 1000 ms. The stop at 1200 ms falls in the second round,
// while the first line sounds again, hence keys 55, 57, 55. A second PlayLines call during play
// acts as the Stop button.
TEST_F(AnimatedPlayController, StopEscOrTheCloseEndTheLoopAtOnceWithNoNoteLeftSounding)
{
    struct TCase {
        const char* Name;
        std::function<void()> Stop;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"Stop", [this] { Road.PlayLines(false); }, Then(PassCalls, {"Select 7 0", "Focus"})},
        {"Esc", [this] { Playback.Animated().RequestStop(); }, Then(PassCalls, {"Select 7 0", "Focus"})},
        // A closed window is left alone.
        {"the close",
            [this] {
                // Closed is set before the stop is asked for, so the road finds the window closed
                // as the pass ends: it still unlocks, but leaves protection, selection and focus
                // alone.
                Window.Closed = true;
                Playback.Animated().RequestStop();
            },
            {"Protect", "Lock", "Unlock"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset({"G, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
        Window.Closed = false;
        Window.Sel = {7, 0};
        Panel.chkLoopAll->setChecked(true);
        const int64_t Begin = Now();
        bool Stopped = false;
        Play.After(1200, [&] {
            C.Stop();
            Stopped = true;
        });
        // Should the stop be lost, the loop still ends, and the figures below fail.
        Play.After(5000, [&] { Panel.chkLoopAll->setChecked(false); });
        Road.PlayLines(false);
        // The time limit below would also pass for a play that ended early by itself, so the stop
        // must be shown to have run.
        ASSERT_TRUE(Stopped);
        // Allows two clock steps after the stop at 1200 ms. Letting the note sound out would end
        // at 1500 ms.
        EXPECT_LE(Now() - Begin, 1202) << "it ends at once";
        EXPECT_EQ(Keys(), (std::vector<int>{55, 57, 55}));
        EXPECT_EQ(Sounding(), 0);
        EXPECT_FALSE(Playback.Any());
        EXPECT_EQ(Caption(), "Play");
        EXPECT_TRUE(Panel.chkLoopAll->isChecked()) << "the box stays as it was";
        EXPECT_EQ(Window.Calls, C.Calls);
    }
}

TEST_F(AnimatedPlayController, BookmarksAreSetJumpedToAndPlayedFrom)
{
    Reset({"G, 0, x, x, x, Q", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"});
    // Page is a reference into the document, so bookmarks written through it are the ones the road
    // reads. A value of -1 stands for a bookmark not set.
    TTabStorage& Page = Document.CurrentPage();
    Page.Bookmarks.fill(-1);
    Road.JumpToBookmark();
    Road.PlayFromBookmark();
    const QString Hint = QString::fromUtf8(SetBookmarkHint.data(), SetBookmarkHint.size());
    EXPECT_EQ(Prompts->Shown, (QStringList{Hint, Hint}));
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(Window.Calls.empty());

    // Setting one waits a moment on the play clock.
    Window.Caret = 1;
    const int64_t Begin = Now();
    Road.SetBookmark();
    EXPECT_EQ(Page.Bookmarks[0], 1);
    EXPECT_EQ(Now() - Begin, 250);
    Window.Caret = 0;
    Road.JumpToBookmark();
    EXPECT_EQ(Window.Calls, (std::vector<std::string>{"ShowLine 1"}));

    // Playing from it selects from the bookmark on, plays from there and puts the selection back.
    Reset(Window.Lines);
    Window.Caret = 2;
    Window.Sel = {3, 0};
    Road.PlayFromBookmark();
    EXPECT_EQ(Keys(), (std::vector<int>{57, 59}));
    // Two selections are put back, from the inside out. The pass starts with {10, 1000} from
    // SelectFromLine and restores that; then PlayFromBookmark restores {3, 0}, which it found on
    // entry.
    EXPECT_EQ(
        Window.Calls, Then(Then({"SelectFromLine 1"}, PassCalls), {"Select 10 1000", "Focus", "Select 3 0"}));

    // A bookmark past the last line: no jump, and the play starts at the caret.
    Reset(Window.Lines);
    Page.Bookmarks[0] = 5;
    Window.Caret = 2;
    Road.JumpToBookmark();
    Road.PlayFromBookmark();
    EXPECT_EQ(Keys(), (std::vector<int>{59}));
    // Without SelectFromLine, the pass and PlayFromBookmark both find {3, 0}, and each puts it
    // back.
    EXPECT_EQ(Window.Calls, Then(PassCalls, {"Select 3 0", "Focus", "Select 3 0"}));

    // The labels need a line first.
    Reset({});
    Road.SetBookmarkLabel();
    Road.PlayFromBookmarkLabel();
    const QString NeedsLines =
        QString::fromUtf8(GroupNeedsLinesMessage.data(), GroupNeedsLinesMessage.size());
    EXPECT_EQ(Prompts->Shown, (QStringList{NeedsLines, NeedsLines}));
    EXPECT_EQ(Page.Bookmarks[0], 5);
    EXPECT_TRUE(Window.Calls.empty());

    // A "Drums" page has no bookmarks.
    Reset({"G, 0, x, x, x, Q"});
    Page.Kind = "Drums";
    Window.Caret = 0;
    Road.SetBookmark();
    Road.JumpToBookmark();
    Road.PlayFromBookmark();
    EXPECT_EQ(Page.Bookmarks[0], 5);
    EXPECT_TRUE(Window.Calls.empty());
    EXPECT_TRUE(Prompts->Shown.isEmpty());
    EXPECT_TRUE(Keys().empty());
}

// PlayStop is called directly here, so Calls has no Protect, Unprotect or Focus; PlayLines adds
// those. The fretted page is checked whole before it starts, so its good first line is silent,
// while the piano page sounds 60 and 64 before key 27 is refused.
TEST_F(AnimatedPlayController, ABadLineIsNamedAndNothingElsePlays)
{
    struct TCase {
        const char* Name;
        int32_t Page;
        std::vector<std::string> Lines;
        TAnimatedOutcome Outcome;
        const char* Message;
        std::vector<int> Keys;
        std::vector<std::string> Calls;
    } Cases[] = {
        // Checked before the start: the bad line stays selected.
        {"fretted", 1, {"G, 0, x, x, x, Q", "A, 2, x, x, Q", "B, 4, x, x, x, Q"}, TAnimatedOutcome::BadLine,
            "Error in line 2\r\rMandolin: Error in line: Not enough commas in the line", {},
            {"Lock", "Unlock"}},
        // Found on the way: the editor shows what it showed before.
        {"piano", 2, {"C, 60, 64, x, x, x, x, x, x, x, x, Q", "D, 62, 27, x, x, x, x, x, x, x, x, Q"},
            TAnimatedOutcome::BadPianoLine,
            "Error in Piano: Line 2\r\rKey number ( 27 ) must be between 28 and 107", {60, 64},
            {"Lock", "Unlock", "RestoreEditorView 4 0 1"}},
        {"no lines", 1, {}, TAnimatedOutcome::NoLines, nullptr, {}, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Document.Pages().FCurrentTab = C.Page;
        Reset(C.Lines);
        Window.View = {4, 0, 1, true};
        EXPECT_EQ(Road.PlayStop(true), C.Outcome);
        EXPECT_EQ(Prompts->Shown, C.Message ? QStringList{QString::fromUtf8(C.Message)} : QStringList{});
        EXPECT_EQ(Keys(), C.Keys);
        EXPECT_EQ(Sounding(), 0);
        EXPECT_EQ(Window.Calls, C.Calls);
        EXPECT_EQ(Caption(), "Play");
    }

    // Through the button: after a bad fretted line the selection is not put back.
    Document.Pages().FCurrentTab = 1;
    Reset(Cases[0].Lines);
    Window.Sel = {3, 0};
    Road.PlayLines(false);
    EXPECT_EQ(Window.Calls, Then(PassCalls, {"Focus"}));
    EXPECT_EQ(Window.Caret, 1);
    EXPECT_EQ(Window.Sel.Start, 10) << "the bad line stays selected";
}

TEST_F(AnimatedPlayController, NothingStartsWhileSomethingElsePlays)
{
    Reset({"G, 0, x, x, x, Q"});
    Playback.SetState(TPlayState::Midi);
    Road.PlayLines(false);
    // The answer is NoLines although the page has a line: the same outcome serves for a play
    // refused because of the Midi state.
    EXPECT_EQ(Road.PlayStop(true), TAnimatedOutcome::NoLines);
    Playback.SetState(TPlayState::Idle);
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(Window.Calls.empty());
}

} // namespace
