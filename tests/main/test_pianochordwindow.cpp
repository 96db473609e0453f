// The piano chord dialog on a song with a "Piano" page (this build has none, so the test sets
// one up): the chord lights on the keys, is written as a piano line and stays remembered, and
// every clear of the keys (a scale's or the dialog's, Close or Esc) is final.

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/frmSelectPianoChord.h"
#include "main/MixerPanel.h"
#include "main/SongEditor.h"

class PianoChordWindow : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        InstrumentList = "PIANO";
        Start();
        ASSERT_EQ(Window->CurrentPage().Kind, "Piano");
    }
    uint32_t KeyColor(int Note)
    {
        const TInstrumentDisplay& D = Window->InstrumentDisplay();
        return D.FPianoKeys[static_cast<size_t>(D.FNoteToKey[static_cast<size_t>(Note)])].Color;
    }
    // Keys in a marking colour (neither natural nor the silver of a shown line), and keys that
    // remember one.
    int MarkedKeys()
    {
        const TInstrumentDisplay& D = Window->InstrumentDisplay();
        int Marked = 0;
        for (size_t K = 1; K <= PianoKeyCount; ++K)
            Marked += D.FPianoKeys[K].Color != D.FKeyDefaultColors[K] &&
                D.FPianoKeys[K].Color != InstrumentColors::Silver;
        return Marked;
    }
    int RememberedKeys()
    {
        const TInstrumentDisplay& D = Window->InstrumentDisplay();
        int Remembered = 0;
        for (size_t K = 1; K <= PianoKeyCount; ++K)
            Remembered += D.FKeyColors[K] != D.FKeyDefaultColors[K];
        return Remembered;
    }
    void Down(int Times)
    {
        for (int I = 0; I < Times; ++I)
            QTest::keyClick(Window->RichEdit1, Qt::Key_Down);
    }
    // Three one-key lines; the caret on the first.
    void TypeLines()
    {
        Window->RichEdit1->SetLines({"x, 60, x, x, x, x, x, x, x, x, x, Q",
            "x, 62, x, x, x, x, x, x, x, x, x, Q", "x, 64, x, x, x, x, x, x, x, x, x, Q"});
        Window->GotoEditorLine(0, true);
    }
};

TEST_F(PianoChordWindow, UseThisChordWritesThePianoLineAndKeepsTheChord)
{
    Window->RichEdit1->SetLines({"x, 40, x, x, x, x, x, x, x, x, x, Q"});
    Window->Tab(1).Modified = false;
    Dialogs->PianoChord = [&](TPianoChordHost& Host) {
        TfrmSelectPianoChord D;
        D.Prepare(Host);
        EXPECT_EQ(KeyColor(60), InstrumentColors::Red); // C major on opening
        EXPECT_EQ(KeyColor(64), InstrumentColors::Yellow);
        D.Label2Click(); // Use This Chord
    };
    Window->LabelAdvancedChordOptionsClick();
    EXPECT_EQ(Window->RichEdit1->Line(0), "C Major, 60, 64, 67, x, x, x, x, x, x, x,  Q");
    EXPECT_EQ(Window->RichEdit1->Line(1), "x, 40, x, x, x, x, x, x, x, x, x, Q");
    EXPECT_TRUE(Window->Tab(1).Modified);
    // The line played over the chord's keys; the stored chord is back on them.
    EXPECT_EQ(KeyColor(60), InstrumentColors::Red);
    EXPECT_EQ(KeyColor(67), InstrumentColors::Yellow);

    // A caption that names no key says so.
    Dialogs->PianoChord = [&](TPianoChordHost& Host) { Host.ShowPianoChord("H", false, 0, true); };
    Window->LabelAdvancedChordOptionsClick();
    EXPECT_TRUE(Prompts->Shown.contains("Can't find root for piano chord"));
}

TEST_F(PianoChordWindow, AClearedScaleOrChordNeverComesBack)
{
    Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
    QApplication::processEvents();
    TypeLines();
    TMixerPanel& Mixer = *Window->GroupBoxMixer;
    struct TCase {
        const char* Name;
        std::function<void()> Show, Clear;
    };
    const TCase Cases[] = {
        {"a scale cleared from its label", [&] { QTest::mouseClick(Mixer.LabelScale, Qt::LeftButton); },
            [&] { QTest::mouseClick(Mixer.LabelScale, Qt::RightButton); }},
        {"a stored chord cleared by the dialog",
            [&] {
                Dialogs->PianoChord = [&](TPianoChordHost& Host) {
                    TfrmSelectPianoChord D;
                    D.Prepare(Host);
                    D.Label4Click(); // Exit and display all tones in this chord
                };
                Window->LabelAdvancedChordOptionsClick();
            },
            [&] {
                Dialogs->PianoChord = [&](TPianoChordHost& Host) {
                    TfrmSelectPianoChord D;
                    D.Prepare(Host);
                    D.Label6Click(); // Exit and clear chord
                };
                Window->LabelAdvancedChordOptionsClick();
            }},
    };
    for (const TCase& C : Cases) {
        Window->GotoEditorLine(0, true);
        C.Show();
        EXPECT_GT(MarkedKeys(), 0) << C.Name;
        C.Clear();
        EXPECT_EQ(MarkedKeys(), 0) << C.Name;
        Down(2);
        EXPECT_EQ(Window->CaretLine(), 2) << C.Name;
        EXPECT_EQ(MarkedKeys(), 0) << C.Name;
        EXPECT_EQ(RememberedKeys(), 0) << C.Name;
        EXPECT_EQ(KeyColor(64), InstrumentColors::Silver) << C.Name; // only the line shows
    }
}

TEST_F(PianoChordWindow, AStoredChordSurvivesTheLinesThatCoverIt)
{
    TypeLines();
    Dialogs->PianoChord = [&](TPianoChordHost& Host) {
        TfrmSelectPianoChord D;
        D.Prepare(Host);
        D.Label2Click(); // Use This Chord: the new line covers every key of the chord
    };
    Window->LabelAdvancedChordOptionsClick();
    ASSERT_EQ(Window->RichEdit1->Line(0), "C Major, 60, 64, 67, x, x, x, x, x, x, x,  Q");
    Window->GotoEditorLine(0, true);
    Down(1);
    QTest::keyClick(Window->RichEdit1, Qt::Key_Up); // the chord's own line turns all its keys silver
    ASSERT_EQ(KeyColor(60), InstrumentColors::Silver);
    ASSERT_EQ(KeyColor(67), InstrumentColors::Silver);
    Down(2);
    EXPECT_EQ(Window->CaretLine(), 2);
    EXPECT_EQ(KeyColor(60), InstrumentColors::Red);
    EXPECT_EQ(KeyColor(67), InstrumentColors::Yellow);
    EXPECT_EQ(KeyColor(62), InstrumentColors::Silver); // the caret line
}

TEST_F(PianoChordWindow, EscDoesWhatCloseDoes)
{
    TypeLines();
    QTest::mouseClick(Window->GroupBoxMixer->LabelScale, Qt::LeftButton);
    ASSERT_GT(MarkedKeys(), 0);
    bool Closed = false;
    Dialogs->PianoChord = [&](TPianoChordHost& Host) {
        TfrmSelectPianoChord D;
        QTimer::singleShot(0, &D, [&] {
            EXPECT_EQ(KeyColor(60), InstrumentColors::Red); // C major while it is open
            QTest::keyClick(&D, Qt::Key_Escape);
            Closed = true;
        });
        D.Run(Host);
    };
    Window->LabelAdvancedChordOptionsClick();
    EXPECT_TRUE(Closed);
    EXPECT_EQ(MarkedKeys(), 0);
    EXPECT_EQ(RememberedKeys(), 0);
    Down(1);
    EXPECT_EQ(MarkedKeys(), 0);
}
