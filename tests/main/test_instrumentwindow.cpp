// The drawn instrument on the main window: clicks written as lines and sounded on a capture
// device, hover names, the hints switch, the page rules and the window's proportions.

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "main/NoteEntryPanel.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "song/InstrumentDisplay.h"
#include "views/MainLayout.h"
#include "views/NeckLayout.h"

namespace {

using TMarkers = decltype(TInstrumentDisplay::FNoteMarkers);

// Keeps the marker state the view had at its last paint: what the user saw.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(const TInstrumentDisplay& Display) : FDisplay(Display) { }
    TMarkers Painted{};
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Painted = FDisplay.FNoteMarkers;
            ++Paints;
        }
        return false;
    }

private:
    const TInstrumentDisplay& FDisplay;
};

// The fret each string slot shows: -1 none, -2 more than one.
std::array<int, 6> ShownFrets(const TMarkers& Markers)
{
    std::array<int, 6> Frets{-1, -1, -1, -1, -1, -1};
    for (size_t Slot = 0; Slot < 6; ++Slot)
        for (size_t Fret = 0; Fret < Markers[Slot].size(); ++Fret)
            if (Markers[Slot][Fret].Shown)
                Frets[Slot] = Frets[Slot] == -1 ? static_cast<int>(Fret) : -2;
    return Frets;
}

using TFrets = std::array<int, 6>;

class InstrumentWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        Start();
        Window->resize(1060, 722);
        QApplication::processEvents();
    }
    TInstrumentView& View() { return *Window->PaintBoxInstrument; }
    TSongEditor& Editor() { return *Window->RichEdit1; }
    void Type(const QStringList& Lines, int CaretLine)
    {
        Editor().SetLines(Lines);
        Editor().SetSelection(Editor().LineStart(CaretLine), 0);
        Devices->Log->Clear();
    }
    QPoint Cell(int Slot, int Fret)
    {
        const TNeckRect R = View().NeckLayout().Markers[static_cast<size_t>(Slot)][static_cast<size_t>(Fret)];
        return QPoint(R.Left + R.Width() / 2, R.Top + R.Height() / 2);
    }
    // Clicks and answers how long the click kept the window, on the play clock.
    int64_t Click(Qt::MouseButton Button, QPoint At)
    {
        const int64_t Start = Play.Clock->NowMs();
        QTest::mousePress(&View(), Button, Qt::NoModifier, At);
        QTest::mouseRelease(&View(), Button, Qt::NoModifier, At);
        return Play.Clock->NowMs() - Start;
    }
    // A new line's duration is the one the duration buttons hold.
    QString Token() const { return QString::fromStdString(Window->DurationToken()); }
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
    int Sounding() const { return CapturedSounding(Devices->Log->Shorts()); }
    const TMarkers& Markers() { return Window->InstrumentDisplay().FNoteMarkers; }
    uint32_t PageColor() { return Window->CurrentPage().Color; }
    // As small as the user can drag it: what the window allows follows from its contents, so
    // the drag is repeated until it holds.
    void ShrinkToSmallest()
    {
        for (int I = 0; I < 4; ++I) {
            Window->resize(1, 1);
            QApplication::processEvents();
        }
    }
    // The margins follow the width, so the least size settles within a few pixels.
    void ExpectAtTheLeast()
    {
        EXPECT_LE(Window->width() - Window->minimumWidth(), 4);
        EXPECT_LE(Window->height() - Window->minimumHeight(), 4);
        EXPECT_LT(Window->width(), MainWindowOpeningWidth);
        EXPECT_LT(Window->height(), MainWindowOpeningHeight);
    }
};

} // namespace

TEST_F(InstrumentWindow, LeftClickWritesAOneNoteLineAfterTheCaretLineAndSoundsIt)
{
    Type({"G, 0, 2, 3, x, Q"}, 0);
    const int64_t Took = Click(Qt::LeftButton, Cell(2, 2));
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "Mandolin, x, x, x, 2," + Token(), ""}));
    EXPECT_EQ(Window->CaretLine(), 2);
    EXPECT_FALSE(Editor().textCursor().hasSelection());
    EXPECT_EQ(Keys(), (std::vector<int>{78})); // open 55, 21 from the tuning, fret 2
    EXPECT_EQ(Sounding(), 0);
    // A single note holds the click for 100 ms of play-clock time, with less than 10 ms on top.
    EXPECT_GE(Took, 100);
    EXPECT_LT(Took, 110);
    EXPECT_TRUE(Window->CurrentPage().Modified);
    EXPECT_EQ(Window->StatusBarBottom->PanelText(1), "*");
    // The new empty caret line shows nothing.
    for (const auto& Row : Window->InstrumentDisplay().FNoteMarkers)
        for (const TNoteMarker& M : Row)
            EXPECT_FALSE(M.Shown);
}

TEST_F(InstrumentWindow, EachLeftClickIsOneUndoStep)
{
    for (const bool Advanced : {false, true}) {
        SCOPED_TRACE(Advanced);
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(Advanced);
        QApplication::processEvents();
        Type({"G, 0, 2, 3, x, Q"}, 0);
        const QStringList Start = Editor().Lines();
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, Cell(2, 2));
        const QStringList AfterFirst = Editor().Lines();
        ASSERT_EQ(AfterFirst.size(), 3);
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, Cell(3, 3));
        ASSERT_EQ(Editor().Lines().size(), 4);
        // Each Ctrl+Z takes back one whole click: its note line and the empty line after it.
        QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor().Lines(), AfterFirst);
        QTest::keyClick(&Editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor().Lines(), Start);
        EXPECT_FALSE(Editor().CanUndo());
    }
}

TEST_F(InstrumentWindow, RightClicksBuildAChordInTheCaretLine)
{
    Type({"G, x, x, x, x, Q"}, 0);
    int64_t Took = 0;
    // Slots 5, 4 and 3 fill the first three fields with 0, 2 and 3. Took is overwritten on each
    // pass, so the bounds below measure only the last click, the one that sounds three notes.
    for (const auto& [Slot, Fret] : {std::pair{5, 0}, std::pair{4, 2}, std::pair{3, 3}})
        Took = Click(Qt::RightButton, Cell(Slot, Fret));
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q"}));
    EXPECT_EQ(Window->CaretLine(), 0);
    // Each click sounds the whole line, from string 1 down: 55, then 64 55, then 72 64 55.
    EXPECT_EQ(Keys(), (std::vector<int>{55, 64, 55, 72, 64, 55}));
    EXPECT_EQ(Sounding(), 0);
    EXPECT_GE(Took, 250);
    EXPECT_LT(Took, 260);
}

TEST_F(InstrumentWindow, RightClicksShowTheCaretLineAtOnce)
{
    Type({"G, x, x, x, x, Q"}, 0);
    TPaintWatch Watch(Window->InstrumentDisplay());
    View().installEventFilter(&Watch);
    // The line sounds without letting the window paint: what shows then was drawn by the click.
    TMarkers WhileSounding{};
    Play.After(100, [&] { WhileSounding = Watch.Painted; });
    Click(Qt::RightButton, Cell(5, 0));
    EXPECT_EQ(ShownFrets(WhileSounding), (TFrets{-1, -1, -1, -1, -1, 0}));
    EXPECT_EQ(WhileSounding[5][0].Color, InstrumentColors::White);
    Click(Qt::RightButton, Cell(4, 2));
    Click(Qt::RightButton, Cell(3, 3));
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q"}));
    EXPECT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, -1, 3, 2, 0}));
    EXPECT_EQ(ShownFrets(Watch.Painted), (TFrets{-1, -1, -1, 3, 2, 0}));
    // The clicked note white, the others of the line in the page's colour.
    EXPECT_EQ(Watch.Painted[3][3].Color, InstrumentColors::White);
    EXPECT_EQ(Watch.Painted[4][2].Color, PageColor());
    EXPECT_EQ(Watch.Painted[5][0].Color, PageColor());
    View().removeEventFilter(&Watch);
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Window->grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/neck_right_clicks.png");
}

TEST_F(InstrumentWindow, RightClickThatTakesANoteOutShowsNoMarkerThere)
{
    Type({"", "G, 0, 2, 3, x, Q"}, 0);
    QTest::keyClick(&Editor(), Qt::Key_Down); // the caret line shows on the neck
    ASSERT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, -1, 3, 2, 0}));
    TPaintWatch Watch(Window->InstrumentDisplay());
    View().installEventFilter(&Watch);
    Click(Qt::RightButton, Cell(4, 2));
    EXPECT_EQ(Editor().Line(1), "G, 0, x, 3, x, Q");
    EXPECT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, -1, 3, -1, 0}));
    EXPECT_EQ(ShownFrets(Watch.Painted), (TFrets{-1, -1, -1, 3, -1, 0}));
    // Nothing shows on that string, so the next click there puts the note back.
    Click(Qt::RightButton, Cell(4, 2));
    EXPECT_EQ(Editor().Line(1), "G, 0, 2, 3, x, Q");
    EXPECT_EQ(ShownFrets(Watch.Painted), (TFrets{-1, -1, -1, 3, 2, 0}));
    View().removeEventFilter(&Watch);
}

TEST_F(InstrumentWindow, NewAndOpenTakeTheOldCaretLineOffTheNeck)
{
    const TFrets Nothing{-1, -1, -1, -1, -1, -1};
    TPaintWatch Watch(Window->InstrumentDisplay());
    View().installEventFilter(&Watch);
    Type({"G, 0, 2, 3, x, Q"}, 0);
    QTest::keyClick(&Editor(), Qt::Key_Right);
    ASSERT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, -1, 3, 2, 0}));
    // From the menu: the release of a key would show the new caret line by itself.
    Prompts->Answers = {TPromptAnswer::No};
    Window->NewSong1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Editor().Count(), 0);
    EXPECT_EQ(ShownFrets(Markers()), Nothing);
    EXPECT_EQ(ShownFrets(Watch.Painted), Nothing);

    // An opened song's caret line is its first: a directive shows nothing, a chord its notes.
    const QString Song = Dir.filePath(QStringLiteral("song.vxl"));
    for (const auto& [First, Shown] :
        {std::pair{"*VOLUME 90", Nothing}, std::pair{"C, x, 0, 2, 3, Q", TFrets{-1, -1, 3, 2, 0, -1}}}) {
        Type({"G, 0, 2, 3, x, Q"}, 0);
        QTest::keyClick(&Editor(), Qt::Key_Right);
        ASSERT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, -1, 3, 2, 0}));
        QFile F(Song);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(QByteArray(First) + "\r\nG, 0, 2, 3, x, Q\r\n");
        F.close();
        Prompts->OpenName = Song;
        Prompts->Answers = {TPromptAnswer::No};
        Window->OpenSong1->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Editor().Line(0), First);
        EXPECT_EQ(ShownFrets(Markers()), Shown) << First;
        EXPECT_EQ(ShownFrets(Watch.Painted), Shown) << First;
    }
    View().removeEventFilter(&Watch);
}

TEST_F(InstrumentWindow, TransposeShowsTheMovedLineOnTheNeck)
{
    Type({"D, 0, 0, 2, 3, E", "A, 0, 2, 2, 0, Q", "*TEMPO 90"}, 0);
    Editor().SelectLines(0, 2);
    Window->TransposeHigherItems[11]->trigger(); // "1"
    EXPECT_EQ(Editor().Lines(), (QStringList{"D, 1, 1, 3, 4, E", "A, 1, 3, 3, 1, Q", "*TEMPO 90"}));
    // The last line moved, not the directive after it nor the first line.
    EXPECT_EQ(ShownFrets(Markers()), (TFrets{-1, -1, 1, 3, 3, 1}));
}

TEST_F(InstrumentWindow, DuplicateSoundsASingleLineBriefly)
{
    Type({"G, 0, 2, 3, x, Q"}, 0);
    int64_t Start = Play.Clock->NowMs();
    QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q", "G, 0, 2, 3, x, Q"}));
    EXPECT_EQ(Keys(), (std::vector<int>{72, 64, 55}));
    EXPECT_EQ(Sounding(), 0);
    EXPECT_GE(Play.Clock->NowMs() - Start, 50);
    EXPECT_LT(Play.Clock->NowMs() - Start, 60);
    // Several lines are copied without a sound, and so is a line that is no chord.
    for (const int Last : {1, 0}) {
        if (Last == 0)
            Type({"*VOLUME 90"}, 0);
        Devices->Log->Clear();
        Editor().SelectLines(0, Last);
        Start = Play.Clock->NowMs();
        QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(Keys().empty()) << Last;
        EXPECT_EQ(Play.Clock->NowMs(), Start) << Last;
    }
    EXPECT_EQ(Editor().Lines(), (QStringList{"*VOLUME 90", "*VOLUME 90"}));

    // A piano line plays its keys, with the editor closed to typing meanwhile.
    TTabStorage& Page = Window->CurrentPage();
    Page.Kind = "Piano";
    Page.HighestString = 0;
    Window->PaintBoxInstrumentPaint();
    Type({"C, 60, 64, 67, x, x, x, x, x, x, x, Q"}, 0);
    bool ReadOnlyMeanwhile = false;
    Play.After(20, [&] { ReadOnlyMeanwhile = Editor().isReadOnly(); });
    Start = Play.Clock->NowMs();
    QTest::keyClick(&Editor(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Keys(), (std::vector<int>{60, 64, 67}));
    EXPECT_GE(Play.Clock->NowMs() - Start, 50);
    EXPECT_LT(Play.Clock->NowMs() - Start, 60);
    EXPECT_TRUE(ReadOnlyMeanwhile);
    EXPECT_FALSE(Editor().isReadOnly());
    EXPECT_EQ(Editor().Count(), 2);
    Window->CurrentPage() = NewInstrumentPage("MANDOLIN");
}

TEST_F(InstrumentWindow, ClickOnTheEmptyLastLineWritesTheNote)
{
    Type({}, 0);
    Click(Qt::LeftButton, Cell(5, 3));
    EXPECT_EQ(Editor().Lines(), (QStringList{"Mandolin, 3, x, x, x," + Token(), ""}));
    EXPECT_EQ(Window->CaretLine(), 1);
    Click(Qt::LeftButton, Cell(5, 5));
    EXPECT_EQ(Editor().Lines(),
        (QStringList{"Mandolin, 3, x, x, x," + Token(), "Mandolin, 5, x, x, x," + Token(), ""}));
    EXPECT_EQ(Keys(), (std::vector<int>{58, 60}));
}

TEST_F(InstrumentWindow, MalformedTuningSoundsWithinRange)
{
    for (const char* Tuning : {"24zz", "2", "", "9999999999999"}) {
        Window->CurrentPage().Tuning = Tuning;
        // Typing again on each pass clears the log, so a key that fails the range check belongs to
        // the Tuning named in the message.
        Type({"G, 0, 2, 3, x, Q"}, 0);
        Click(Qt::LeftButton, Cell(2, 2));
        // A note the tuning lifts past 127 is not sent at all.
        for (const int Key : Keys()) {
            EXPECT_GE(Key, 0) << Tuning;
            EXPECT_LE(Key, 127) << Tuning;
        }
    }
    Window->CurrentPage().Tuning = "24zz"; // slot 2's pair is not two digits: standard
    Type({"G, 0, 2, 3, x, Q"}, 0);
    Click(Qt::LeftButton, Cell(2, 2));
    // The fallback adds nothing to the open 55, so fret 2 gives 55 + 2 = 57, against 78 with the
    // mandolin's own 21 added.
    EXPECT_EQ(Keys(), (std::vector<int>{57}));
}

TEST_F(InstrumentWindow, ClicksDoNothingWhilePlayingOrOffTheShownScale)
{
    Type({"G, 0, 2, 3, x, Q"}, 0);
    Window->Playback().SetState(TPlayState::Animated);
    Click(Qt::LeftButton, Cell(2, 2));
    // Playback must be idle again before the scale half, or a refused click there could be due to
    // playing instead of the scale.
    Window->Playback().SetState(TPlayState::Idle);
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q"}));
    EXPECT_TRUE(Keys().empty());

    Window->Options().ScaleRestrictor = true;
    TInstrumentDisplay& D = Window->InstrumentDisplay();
    D.FNeckShowsScale = true;
    // Slot 2, fret 5 is the one cell marked here. The click on fret 2 is therefore ignored, while
    // the one on fret 5 puts a 5 in the fourth field.
    D.FScaleCells[2][5] = TScaleCell{true, InstrumentColors::Red};
    Click(Qt::LeftButton, Cell(2, 2));
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, x, Q"}));
    const TNeckRect C = View().NeckLayout().Cells[2][5];
    Click(Qt::RightButton, QPoint(C.Left + 5, C.Top + 5));
    EXPECT_EQ(Editor().Lines(), (QStringList{"G, 0, 2, 3, 5, Q"}));
}

TEST_F(InstrumentWindow, HoverNamesTheNote)
{
    QTest::mouseMove(&View(), Cell(2, 2));
    // The same spot sounds key 78 when clicked; 78 is 6 * 12 + 6, six semitones above a C. Strings
    // are reported from 1, so slot 2 reads as string 3, while the fret stays as it is.
    EXPECT_EQ(Window->StatusBarBottom->PanelText(4), "Gb/F#");
    EXPECT_EQ(Window->HoverString(), 3);
    EXPECT_EQ(Window->HoverFret(), 2);
    EXPECT_EQ(View().HoverHint(), "Gb/F# (String: 3 Fret: 2)");
}

TEST_F(InstrumentWindow, HintsSwitchTheInstrumentAndTheListedControls)
{
    // The text of the tip a help event at At brings up, empty when none shows.
    auto TipAt = [](QWidget* W, QPoint At) {
        QHelpEvent E(QEvent::ToolTip, At, W->mapToGlobal(At));
        QCoreApplication::sendEvent(W, &E);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QToolTip::hideText();
    for (int I = 0; I < 100 && QToolTip::isVisible(); ++I)
        QTest::qWait(10);
    ASSERT_FALSE(QToolTip::isVisible());
    QWidget* Triplet = Window->PanelNoteButtons->chkTriplet;
    ASSERT_FALSE(Triplet->toolTip().isEmpty());
    QTest::mouseMove(&View(), Cell(3, 4));
    QTest::mouseMove(&View(), Cell(2, 2));
    ASSERT_EQ(View().HoverHint(), "Gb/F# (String: 3 Fret: 2)");
    Window->SetHintsEnabled(false);
    EXPECT_FALSE(View().HintsEnabled());
    EXPECT_EQ(TipAt(&View(), Cell(2, 2)), "");
    EXPECT_EQ(TipAt(Triplet, QPoint(2, 2)), "");
    Window->SetHintsEnabled(true);
    EXPECT_TRUE(View().HintsEnabled());
    EXPECT_EQ(TipAt(&View(), Cell(2, 2)), "Gb/F# (String: 3 Fret: 2)");
    EXPECT_EQ(TipAt(Triplet, QPoint(2, 2)), Triplet->toolTip());
    QToolTip::hideText();
}

TEST_F(InstrumentWindow, DrumsPageShowsNoNeck)
{
    Window->CurrentPage().Kind = "Drums";
    // Visibility follows Kind when this routine runs, so the test calls it after each change of
    // Kind.
    Window->PaintBoxInstrumentPaint();
    EXPECT_FALSE(View().isVisible());
    EXPECT_FALSE(View().ShowsNeck());
    Window->CurrentPage().Kind = "Mandolin";
    Window->PaintBoxInstrumentPaint();
    EXPECT_TRUE(View().isVisible());
    EXPECT_TRUE(View().ShowsNeck());
}

TEST_F(InstrumentWindow, KeyClickKeepsTheEditorReadOnlyWhileItSounds)
{
    TTabStorage& Page = Window->CurrentPage();
    Page.Kind = "Piano";
    Page.HighestString = 0;
    Window->PaintBoxInstrumentPaint();
    // Stops the test if the keyboard is not shown, because the click point below comes from the
    // keyboard layout.
    ASSERT_TRUE(View().ShowsKeyboard());
    Type({"C, 60, 64, 67, x, x, x, x, x, x, x, Q"}, 0);
    bool ReadOnlyMeanwhile = false;
    // Has to be scheduled before the click, which does not return until the notes are over; the
    // callback runs 100 ms into it on the play clock.
    Play.After(100, [&] {
        ReadOnlyMeanwhile = Editor().isReadOnly();
        QTest::keyClicks(&Editor(), "zz");
    });
    const TNeckRect K = View().KeyboardLayout().Keys[50]; // F#1, MIDI 30
    Click(Qt::RightButton, QPoint(K.Left + 2, K.Top + 5));
    EXPECT_TRUE(ReadOnlyMeanwhile);
    EXPECT_FALSE(Editor().isReadOnly());
    // The typed "zz" is missing because the editor was read-only at that moment. The new 30 takes
    // the first free field, after 67, and sounds last.
    EXPECT_EQ(Editor().Lines(), (QStringList{"C, 60, 64, 67, 30, x, x, x, x, x, x, Q"}));
    EXPECT_EQ(Keys(), (std::vector<int>{60, 64, 67, 30}));
    EXPECT_EQ(Sounding(), 0);
    // A second click on the same key takes its note out again, turning the 30 back into x.
    Click(Qt::RightButton, QPoint(K.Left + 2, K.Top + 5));
    EXPECT_EQ(Editor().Lines(), (QStringList{"C, 60, 64, 67, x, x, x, x, x, x, x, Q"}));
    Window->CurrentPage() = NewInstrumentPage("MANDOLIN");
}

TEST_F(InstrumentWindow, LaysItselfOutInProportion)
{
    // Whole-number division: 722 / 20 is 36, times 10 is 360.
    EXPECT_EQ(Window->PanelTop->height(), 360);
    EXPECT_EQ(View().x(), 2);
    EXPECT_LE(View().width(), 1038);
    EXPECT_GT(View().width(), 1000);
    for (const bool Advanced : {false, true}) {
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(Advanced);
        for (const QSize Size : {QSize(1600, 1000), QSize(815, 599), QSize(1060, 722)}) {
            Window->resize(Size);
            QApplication::processEvents();
            // Qt keeps a window from going below its minimum size, so this fails if the controls,
            // advanced ones included, ask for more than 815 by 599.
            EXPECT_EQ(Window->size(), Size) << Advanced;
            EXPECT_GT(View().height(), 50) << Advanced;
            // Half the height, unless its controls need more; then both panels get what they need.
            const int Half = Size.height() / 20 * 10, Needed = Window->PanelTop->minimumSizeHint().height();
            if (Half >= Needed)
                EXPECT_EQ(Window->PanelTop->height(), Half) << Advanced;
            else
                EXPECT_GE(Window->PanelTop->height(), Needed) << Advanced;
        }
    }
}

TEST_F(InstrumentWindow, CtrlClickOpensTheDurationPickerAsItWasOpenedLast)
{
    Type({"G, 0, 2, 3, x, Q"}, 0);
    // Scripted picker answers; the first Ctrl+click gets " H", which also replaces the Q of the
    // caret line.
    Dialogs->NoteDurations = {std::string(" H"), std::string(" .E")};
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::ControlModifier, Cell(2, 2));
    EXPECT_EQ(Window->DurationToken(), " H");
    EXPECT_EQ(Window->RichEdit1->Line(0), "G, 0, 2, 3, x, H"); // nothing written by the click itself
    Window->OnetimeNoteDurationforSelection1Click();           // a temporary use: mode 0 from now on
    Dialogs->NoteDurations = {std::string(" W")};
    // This click reopens the picker in the temporary mode left by the one-time command, so " W"
    // does not become the current duration.
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::ControlModifier, Cell(2, 2));
    EXPECT_EQ(Window->NoteSelectMode(), 0);
    EXPECT_EQ(Window->DurationToken(), " H"); // a temporary duration leaves the current one
}

TEST_F(InstrumentWindow, OptionsSwitchTheHints)
{
    TOptionsAnswer Off;
    Off.ShowHints = false;
    Off.MidiDevice = -1;
    // The answer must be queued before Options1Click asks for it.
    Dialogs->OptionsSteps.push_back({{}, Off});
    Window->Options1Click();
    EXPECT_FALSE(View().HintsEnabled());
    EXPECT_FALSE(Window->Options().ShowHints);
}

// The window at its opening size, the designed size, a large one and the least it allows, in
// both modes: the editor stands where its group's layout says, every status panel shows its
// whole text, and the neck and the mixer are there in full.
TEST_F(InstrumentWindow, EverySizeShowsEverythingWhole)
{
    // A long song, so the status panels hold their widest numbers.
    Editor().SetLines(QStringList(5000, QStringLiteral("G, 0, 2, 3, x, Q")));
    Editor().SetSelection(0, 0);
    const QString Line = Window->StatusBarBottom->PanelText(0);
    EXPECT_EQ(Line, "Line:  1 of 5001");
    struct TCase {
        QSize Size; // empty: as small as the window goes
        const char* Name;
    };
    const TCase Cases[] = {{QSize(815, 599), "opening"}, {QSize(1060, 722), "designed"},
        {QSize(1600, 1000), "large"}, {QSize(), "smallest"}};
    for (const bool Advanced : {false, true}) {
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(Advanced);
        for (const TCase& C : Cases) {
            SCOPED_TRACE(std::string(C.Name) + (Advanced ? " advanced" : " plain"));
            if (C.Size.isEmpty()) {
                ShrinkToSmallest();
                ExpectAtTheLeast();
            } else {
                Window->resize(C.Size);
                QApplication::processEvents();
                EXPECT_EQ(Window->size(), C.Size);
            }
            if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
                Window->grab().save(qEnvironmentVariable("VORLANE_SHOTS") +
                    QStringLiteral("/window_%1_%2.png").arg(C.Name, Advanced ? "advanced" : "plain"));

            // The editor: 5 px below its group's top and 5 px shorter than it; in Advanced Mode
            // right under the upper status bar and 66 px shorter than the group.
            const QGroupBox* Group = Window->grpEditor;
            const QRect E(Editor().mapTo(Group, QPoint(0, 0)), Editor().size());
            if (Advanced) {
                EXPECT_EQ(E.top(), Window->StatusBarRichEdit->geometry().bottom() + 1);
                EXPECT_EQ(E.height(), Group->height() - 66);
                EXPECT_LE(Window->StatusBarBottom->geometry().bottom(), Group->height());
            } else {
                EXPECT_EQ(E.top(), 5);
                EXPECT_EQ(E.height(), Group->height() - 5);
            }

            // A line as the neck writes it shows whole in the editor.
            EXPECT_GE(Editor().viewport()->width(),
                Editor().fontMetrics().horizontalAdvance(QStringLiteral("Mandolin, 12, 12, 12, 12, Q")));

            // Every status panel shows its whole text, and keeps its own width when that fits.
            if (Advanced) {
                const std::pair<const TStatusPanels*, std::vector<int>> Bars[] = {
                    {Window->StatusBarRichEdit, {100, 100, 100, 130}},
                    {Window->StatusBarBottom, {100, 25, 100, 100, 130}}};
                for (const auto& [Bar, Widths] : Bars) {
                    const QList<QLabel*> Panels = Bar->findChildren<QLabel*>();
                    ASSERT_EQ(Panels.size(), qsizetype(Widths.size()));
                    for (qsizetype I = 0; I < Panels.size(); ++I) {
                        SCOPED_TRACE(Panels[I]->text().toStdString());
                        const int Needed = Panels[I]->text().isEmpty() ? 0 : Panels[I]->sizeHint().width();
                        EXPECT_GE(Panels[I]->width(), Needed);
                        if (C.Size.width() >= 1060) {
                            EXPECT_EQ(Panels[I]->width(), std::max(Widths[size_t(I)], Needed));
                        }
                    }
                }
                EXPECT_GE(Window->GroupBoxMixer->height(), Window->GroupBoxMixer->sizeHint().height());
                EXPECT_LE(Window->GroupBoxMixer->geometry().bottom(),
                    Window->GroupBoxMixer->parentWidget()->rect().bottom());
            }

            // Every string of the neck is tall enough to take a click.
            EXPECT_GE(View().height(), NeckMinBoxHeight);
            const TNeckLayout& Neck = View().NeckLayout();
            ASSERT_TRUE(Neck.Valid);
            for (int Slot = 2; Slot <= 5; ++Slot)
                EXPECT_GE(Neck.Markers[size_t(Slot)][3].Height(), NeckMinRowHeight) << Slot;
        }
    }
}

TEST_F(InstrumentWindow, TheSmallestWindowTakesAClickOnEveryString)
{
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    ShrinkToSmallest();
    ExpectAtTheLeast();
    ASSERT_LT(Window->height(), MainWindowOpeningHeight);
    for (int Slot = 2; Slot <= 5; ++Slot) {
        SCOPED_TRACE(Slot);
        Type({}, 0);
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, Cell(Slot, 3));
        ASSERT_EQ(Editor().Count(), 2); // the note line and the empty caret line
        // The fields after the name run from slot 5 (the G string) up to slot 2.
        const QStringList Fields = Editor().Line(0).split(QStringLiteral(", "));
        ASSERT_EQ(Fields.size(), 6);
        for (int Other = 2; Other <= 5; ++Other)
            EXPECT_EQ(Fields[6 - Other], Other == Slot ? "3" : "x") << Other;
    }
}
