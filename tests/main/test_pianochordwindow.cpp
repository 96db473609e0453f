// The piano chord dialog on a song with a "Piano" page (this build has none, so the test sets
// one up): the chord lights on the keys, is written as a piano line and stays remembered.

#include <gtest/gtest.h>

#include "../support/MainWindowTest.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/frmSelectPianoChord.h"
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
