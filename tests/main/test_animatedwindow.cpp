// The animated instrument on the main window, played to capture devices on the fake play clock.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "song/AnimatedPlayer.h"

namespace {

class AnimatedWindow : public TMainWindowTest {
protected:
    // The base set-up has to run first. The log is cleared after Start, so messages sent while the
    // window starts do not count as notes or sound changes of a test.
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Play.StepMs = 1;
        Start();
        Devices->Log->Clear();
    }

    void Type(const QStringList& Lines) { Window->RichEdit1->SetLines(Lines); }
    void After(int Ms, std::function<void()> F) { Play.After(Ms, std::move(F)); }
    QPushButton* PlayButton() const { return Window->grpVLXPlay->btnPlayVLX; }
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    int Sounding() const { return CapturedSounding(Devices->Log->Shorts()); }
    int64_t Now() const { return Play.Clock->NowMs(); }

    // The last program change and pan the devices were sent.
    std::pair<int, int> LastProgramAndPan() const
    {
        // -1 stands for a message not sent at all, since 0 is a valid program and a valid pan.
        int Program = -1, Pan = -1;
        // A short message has the status in its low byte, then the two data bytes. The low four
        // bits of the status are the channel, and masking them off lets messages on any channel
        // count: 0x28C0 gives program 40, and 0x400AB0, controller 10, gives pan 64.
        for (uint32_t M : Devices->Log->Shorts()) {
            if ((M & 0xF0) == 0xC0)
                Program = (M >> 8) & 0x7F;
            if ((M & 0xF0) == 0xB0 && ((M >> 8) & 0x7F) == 10)
                Pan = (M >> 16) & 0x7F;
        }
        return {Program, Pan};
    }

    // SoundChanged: a directive changed the sound, so the page's must have been sent back.
    void ExpectIdle(bool SoundChanged = false)
    {
        EXPECT_FALSE(Window->PlayingAnimated());
        EXPECT_EQ(PlayButton()->text(), "Play");
        EXPECT_TRUE(PlayButton()->isEnabled());
        EXPECT_FALSE(Window->RichEdit1->isReadOnly());
        EXPECT_TRUE(Window->FileMenu->menuAction()->isEnabled());
        EXPECT_TRUE(Window->grpVLXPlay->chkLoopAll->isEnabled());
        EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 120");
        EXPECT_FALSE(Window->StopRequest());
        EXPECT_EQ(Sounding(), 0);
        const auto [Program, Pan] = LastProgramAndPan();
        // Without a sound directive a pass need not send a program change, so -1 is let through;
        // with SoundChanged it fails against the patch. The pan below is checked either way, so
        // the log must still hold the pass.
        if (SoundChanged || Program != -1) {
            EXPECT_EQ(Program, Window->CurrentPage().Patch) << "the page's sound is back";
        }
        EXPECT_EQ(Pan, Window->CurrentPage().Balance) << "the page's pan is back";
    }

    // A point inside editor line N.
    QPoint LinePoint(int N) const
    {
        // The cursor stands at the block's start; 4 pixels to the right bring the point onto the
        // text.
        QTextCursor C(Window->RichEdit1->document()->findBlockByNumber(N));
        return Window->RichEdit1->cursorRect(C).center() + QPoint(4, 0);
    }
};

} // namespace

TEST_F(AnimatedWindow, F2PlaysEveryLineSelectedWhileItSoundsAtTheSongTempo)
{
    Type({"G, 0, x, x, x, Q", "*Tempo 60", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"});
    Window->SelectLines(3, 3);
    const int SelStart = Window->RichEdit1->SelStart(), SelLength = Window->RichEdit1->SelLength();
    EXPECT_EQ(Window->PlayAll1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(Window->PlayFromCursor1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
    const int64_t Begin = Now();
    int Checks = 0;
    After(100, [&] {
        ++Checks;
        EXPECT_TRUE(Window->PlayingAnimated());
        EXPECT_EQ(PlayButton()->text(), "Stop");
        EXPECT_TRUE(PlayButton()->isEnabled());
        EXPECT_TRUE(Window->RichEdit1->isReadOnly());
        EXPECT_FALSE(Window->FileMenu->menuAction()->isEnabled());
        EXPECT_EQ(Window->CaretLine(), 0);
        EXPECT_GT(Window->RichEdit1->SelLength(), 0) << "the sounding line is selected";
        // The first index is the string, 5 for the first field of a line, and the second is the
        // fret: "G, 0" shows [5][0] and "A, 2" shows [5][2].
        EXPECT_TRUE(Window->InstrumentDisplay().FNoteMarkers[5][0].Shown);
    });
    After(800, [&] {
        ++Checks;
        EXPECT_EQ(Window->CaretLine(), 2);
        EXPECT_EQ(Window->grpVLXPlay->lblTempo->text(), "Tempo: 60");
        EXPECT_TRUE(Window->InstrumentDisplay().FNoteMarkers[5][2].Shown);
    });
    Window->PlayAll1->trigger();
    EXPECT_EQ(Checks, 2);
    EXPECT_EQ(Keys(), (std::vector<int>{55, 57, 59}));
    EXPECT_EQ(Now() - Begin, 500 + 1000 + 1000);
    ExpectIdle();
    EXPECT_EQ(Window->RichEdit1->SelStart(), SelStart) << "the selection comes back";
    EXPECT_EQ(Window->RichEdit1->SelLength(), SelLength);
    EXPECT_TRUE(Prompts->Shown.isEmpty()) << Prompts->Shown.join(" | ").toStdString();
}

TEST_F(AnimatedWindow, FromTheCaretByCtrlF2TheRightButtonAndThePopup)
{
    Type({"G, 0, x, x, x, Q", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"});
    for (int Way = 0; Way < 3; ++Way) {
        Devices->Log->Clear();
        Window->GotoEditorLine(1, true);
        if (Way == 0)
            Window->PlayFromCursor1->trigger();
        else if (Way == 1)
            QTest::mousePress(PlayButton(), Qt::RightButton);
        else
            Window->PopupPlayFromCursor->trigger();
        EXPECT_EQ(Keys(), (std::vector<int>{57, 59})) << Way;
        ExpectIdle();
    }
    // The left button plays them all.
    Devices->Log->Clear();
    QTest::mousePress(PlayButton(), Qt::LeftButton);
    EXPECT_EQ(Keys(), (std::vector<int>{55, 57, 59}));
}

// A round takes 1000 ms, as the two directives take no time. The stop comes at 2700 ms, during the
// second note of the third round, which gives six keys. The directives change patch and pan, so
// ExpectIdle(true) asks for the page's own sound to be sent again.
TEST_F(AnimatedWindow, LoopRepeatsUntilStopEscOrTheCloseEndIt)
{
    Type({"*Instrument 40", "*Balance 0", "G, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    int Playing = -1;
    for (int Way = 0; Way < 3; ++Way) {
        Window->grpVLXPlay->chkLoopAll->setChecked(true);
        Devices->Log->Clear();
        Prompts->Shown.clear();
        const int64_t Begin = Now();
        After(2700, [&] {
            if (Way == 0)
                QTest::mousePress(PlayButton(), Qt::LeftButton);
            else if (Way == 1)
                Window->FormKeyDown(Qt::Key_Escape);
            else
                Window->close();
        });
        // Should the stop be lost, the loop still ends, and the figures below fail.
        After(6000, [&, Way] {
            // A fallback can outlive its round. Each round ends near 2700 ms, so the first one's,
            // due at 6000 ms, comes while the third plays, from about 5400 to 8100 ms. Playing
            // then differs from the callback's own copy of Way, and the box stays ticked.
            if (Playing == Way)
                Window->grpVLXPlay->chkLoopAll->setChecked(false);
        });
        Playing = Way;
        Window->PlayAll1->trigger();
        Playing = -1;
        EXPECT_LE(Now() - Begin, 2702) << "it ends at once, " << Way;
        EXPECT_EQ(Keys(), (std::vector<int>{55, 57, 55, 57, 55, 57})) << Way;
        ExpectIdle(true);
        EXPECT_TRUE(Window->grpVLXPlay->chkLoopAll->isChecked());
        EXPECT_TRUE(Window->isVisible()) << Way;
        // Closing while the instrument plays stops the play but is itself refused: the window
        // stays visible and the prompt says why.
        if (Way == 2) {
            EXPECT_EQ(Prompts->Shown, QStringList{"Please stop instrument playback before exiting program"});
        }
    }
}

TEST_F(AnimatedWindow, ABadLineIsSelectedAndNamedAndNothingPlays)
{
    Type({"G, 0, x, x, x, Q", "A, 2, x, x, Q", "B, 4, x, x, x, Q"});
    Window->PlayAll1->trigger();
    EXPECT_EQ(Prompts->Shown,
        QStringList{"Error in line 2\r\rMandolin: Error in line: Not enough commas in the line"});
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Window->CaretLine(), 1);
    EXPECT_GT(Window->RichEdit1->SelLength(), 0);
    EXPECT_FALSE(Window->PlayingAnimated());
    EXPECT_FALSE(Window->RichEdit1->isReadOnly());
}

TEST_F(AnimatedWindow, CaretMovesPreviewTheLineAndNameASingleNote)
{
    Type({"G, 0, 2, x, x, Q", "F#, 11, x, x, x, Q", "D, x, 0, x, x, Q", "A, x, 0, x, Q"});
    // Placing the caret this way sounds nothing, so the log holds just what the key press adds.
    Window->GotoEditorLine(0, true);
    const int64_t Begin = Now();
    // Cursor down onto a one-note line: it sounds 200 ms and its name shows.
    QTest::keyClick(Window->RichEdit1, Qt::Key_Down);
    EXPECT_EQ(Window->CaretLine(), 1);
    EXPECT_EQ(Keys(), (std::vector<int>{66}));
    EXPECT_GE(Now() - Begin, 200);
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "Gb/F#");
    EXPECT_TRUE(Window->InstrumentDisplay().FNoteMarkers[5][11].Shown);
    EXPECT_EQ(Sounding(), 0);

    // Cursor up onto a chord: it sounds, and no note is named.
    Devices->Log->Clear();
    QTest::keyClick(Window->RichEdit1, Qt::Key_Up);
    EXPECT_EQ(Keys().size(), 2u);
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "");

    // A left click sounds the line clicked; a right or middle button's release only shows it.
    Devices->Log->Clear();
    QTest::mouseClick(Window->RichEdit1->viewport(), Qt::LeftButton, {}, LinePoint(2));
    QApplication::processEvents();
    EXPECT_EQ(Window->CaretLine(), 2);
    EXPECT_EQ(Keys(), (std::vector<int>{62}));
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "D");
    Devices->Log->Clear();
    Window->GotoEditorLine(1, true);
    Window->PreviewCurrentLine(0, false, 1);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "Gb/F#");
    Window->GotoEditorLine(2, true);
    Window->PreviewCurrentLine(0, false, 1);

    // A bad line changes nothing; other keys only show the line.
    Devices->Log->Clear();
    Window->GotoEditorLine(2, true);
    QTest::keyClick(Window->RichEdit1, Qt::Key_Down);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "D") << "left as line 2 put it";
    EXPECT_TRUE(Window->InstrumentDisplay().FNoteMarkers[4][0].Shown);
    Window->GotoEditorLine(1, true);
    QTest::keyClick(Window->RichEdit1, Qt::Key_End);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(AnimatedWindow, BookmarksSetJumpAndPlayFrom)
{
    Type({"G, 0, x, x, x, Q", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"});
    Window->CurrentPage().Bookmarks.fill(-1);
    Window->JumptoEditorMarkerCtrl092->trigger();
    Window->PlayFromEditorBookmarkF41->trigger();
    EXPECT_EQ(Prompts->Shown,
        (QStringList{"Set a bookmark with Ctrl-Shift-F4", "Set a bookmark with Ctrl-Shift-F4"}));
    EXPECT_TRUE(Keys().empty());

    Window->GotoEditorLine(1, true);
    Window->SetEditorMarker2->trigger();
    EXPECT_EQ(Window->CurrentPage().Bookmarks[0], 1);
    Window->GotoEditorLine(0, true);
    Window->JumptoEditorMarkerCtrl092->trigger();
    EXPECT_EQ(Window->CaretLine(), 1);

    Window->GotoEditorLine(2, true);
    const int Caret = Window->RichEdit1->SelStart();
    Window->PlayFromEditorBookmarkF41->trigger();
    // The log was not cleared on the way: the refused calls and the jump sound nothing, so both
    // keys come from this one play.
    EXPECT_EQ(Keys(), (std::vector<int>{57, 59}));
    EXPECT_EQ(Window->RichEdit1->SelStart(), Caret);
    EXPECT_EQ(Window->RichEdit1->SelLength(), 0);
    ExpectIdle();
}

TEST_F(AnimatedWindow, PlayMenuNamesThePageAndTheWaitRunsOnThePlayClock)
{
    Window->Play2Click();
    EXPECT_EQ(Window->PlayAnimatedInstrument1->text(), "Play Animated Mandolin");
    const int64_t Begin = Now();
    Window->WaitMilliseconds(250, false);
    EXPECT_EQ(Now() - Begin, 250);
    // A wait of 0 returns without moving the clock.
    Window->WaitMilliseconds(0, true);
    EXPECT_EQ(Now() - Begin, 250);
}
