/*
 * Runs the piano chord dialog against a fake host that stands in for the main window. The host
 * colours a real keyboard display from the built-in formulas, takes its picker answers from queues
 * and records the lines inserted and played. A test fills the queues, calls Prepare to give the
 * dialog its host, clicks labels and buttons, then reads key colours, lines and result(). Prepare
 * comes before the clicks, and the dialog is not run with exec() here.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

#include "../support/QtApp.h"
#include "chords/PianoChords.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/frmSelectPianoChord.h"

namespace {

// A keyboard and an editor as the main window keeps them, with scripted picker answers.
class TFakeHost : public TPianoChordHost {
public:
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TChordFormulaTable Table{BuiltInChordFormulas.begin(), BuiltInChordFormulas.end()};
    // Formula row for the next ShowPianoChord; row 0 gives the major chord the dialog opens with.
    int Row = 0;
    std::vector<std::string> Lines{"C Major, 60, x, x, x, x, x, x, x, x, x, Q"};
    std::vector<std::string> Played;
    // One entry per expected pick, nullopt for a cancelled one. front() on an empty deque is
    // undefined, so a test must queue an answer for each click that opens a picker.
    std::deque<std::optional<std::string>> Keys, Types;
    std::deque<int> TypeRows;
    // The leading space is why the built lines end in two spaces and a Q.
    std::string Token = " Q";
    bool Modified = false;
    int ScaleClears = 0;

    bool ShowPianoChord(const std::string& KeyCaption, bool Store, int OctaveShift, bool Clear) override
    {
        // Without the :: the name would find this member, which hides the free function.
        return ::ShowPianoChord(Display, "Piano", Table, Row, KeyCaption, Store, OctaveShift, Clear);
    }
    std::string BuildPianoChordLine(const std::string& Name, const std::string& TypeName) override
    {
        return ::BuildPianoChordLine(Display, Name, TypeName, Token);
    }
    void InsertLineAtCaret(const std::string& Line) override
    {
        // There is no caret here: the newest line goes to the front, so tests find it at Lines[0].
        Lines.insert(Lines.begin(), Line);
        Modified = true;
    }
    void PlayPianoLine(const std::string& Line) override { Played.push_back(Line); }
    void RefreshKeyboardColors(bool) override
    {
        // Keys count from 1, so the last index is PianoKeyCount itself. This resets the shown
        // Color and leaves the remembered FKeyColors alone.
        for (int32_t K = 1; K <= PianoKeyCount; ++K)
            Display.FPianoKeys[static_cast<size_t>(K)].Color =
                Display.FKeyDefaultColors[static_cast<size_t>(K)];
    }
    void ClearScaleDisplay() override { ++ScaleClears; }
    std::optional<std::string> PickKey(const std::string&) override
    {
        auto K = Keys.front();
        Keys.pop_front();
        return K;
    }
    std::optional<std::string> PickChordType() override
    {
        auto T = Types.front();
        Types.pop_front();
        // A cancelled pick takes nothing from TypeRows and keeps Row, so TypeRows needs entries
        // for the real answers alone.
        if (T)
            Row = TypeRows.front(), TypeRows.pop_front();
        return T;
    }
    void PickDuration(const std::string&) override { Token = " H"; }
    std::string DurationToken() const override { return Token; }

    int LitCount() const
    {
        int N = 0;
        for (int32_t K = 1; K <= PianoKeyCount; ++K)
            N += Display.FPianoKeys[static_cast<size_t>(K)].Color !=
                Display.FKeyDefaultColors[static_cast<size_t>(K)];
        return N;
    }
    uint32_t ColorOf(int32_t Note) const
    {
        // FPianoKeys is indexed by key number, so the note is translated first.
        return Display.FPianoKeys[static_cast<size_t>(Display.FNoteToKey[static_cast<size_t>(Note)])].Color;
    }
};

} // namespace

class PianoChordDialog : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
};

TEST_F(PianoChordDialog, OpensOnCMajorAndUsesAChosenChord)
{
    TfrmSelectPianoChord D;
    TFakeHost H;
    D.Prepare(H);
    EXPECT_EQ(D.Label1->text(), "Set note duration for chords (Q)");
    EXPECT_EQ(H.LitCount(), 3);
    EXPECT_EQ(H.ColorOf(60), InstrumentColors::Red);
    EXPECT_EQ(H.ColorOf(64), InstrumentColors::Yellow);

    // Each picker answers once and is then cancelled; the single row belongs to "minor 7".
    H.Keys = {std::string("A#/Bb"), std::nullopt};
    H.Types = {std::string("minor 7"), std::nullopt};
    H.TypeRows = {29};
    QTest::mouseClick(D.lblPianoChordKey, Qt::LeftButton);
    QTest::mouseClick(D.lblPianoChordType, Qt::LeftButton);
    EXPECT_EQ(H.ColorOf(58), InstrumentColors::Red);
    EXPECT_EQ(H.LitCount(), 4);
    QTest::mouseClick(D.lblPianoChordKey, Qt::LeftButton); // a cancelled pick changes nothing
    QTest::mouseClick(D.lblPianoChordType, Qt::LeftButton);
    EXPECT_EQ(D.lblPianoChordKey->text(), "A#/Bb");
    EXPECT_EQ(D.lblPianoChordType->text(), "minor 7");

    QTest::mouseClick(D.Label2, Qt::LeftButton); // Use This Chord
    ASSERT_EQ(H.Lines.size(), 2u);
    // Root 58 plus 3, 7 and 10 gives 61, 65 and 68; the fifth is written first, and x fills the
    // ten places.
    EXPECT_EQ(H.Lines[0], "A#/Bb minor 7, 65, 58, 61, 68, x, x, x, x, x, x,  Q");
    EXPECT_TRUE(H.Modified);
    EXPECT_EQ(H.Played, std::vector<std::string>{H.Lines[0]});
    EXPECT_EQ(H.LitCount(), 4); // the chord stays lit, and is remembered
    EXPECT_EQ(H.Display.FKeyColors[static_cast<size_t>(H.Display.FNoteToKey[58])], InstrumentColors::Red);

    QTest::mouseClick(D.Label1, Qt::LeftButton);
    EXPECT_EQ(D.Label1->text(), "Set note duration for chords (H)");
    D.BitBtnPlayChord->click();
    EXPECT_TRUE(H.Played.back().ends_with(" H"));
}

TEST_F(PianoChordDialog, ExitsAndOctaves)
{
    TfrmSelectPianoChord D;
    TFakeHost H;
    D.Prepare(H);
    // The offset stops at 2, so the root ends at 60 + 24 = 84.
    D.btnHigherChord->click();
    D.btnHigherChord->click();
    D.btnHigherChord->click(); // not above two octaves
    EXPECT_EQ(D.FOctaveOffset, 2);
    EXPECT_EQ(H.ColorOf(84), InstrumentColors::Red);
    D.Prepare(H); // every activation starts at octave 0
    EXPECT_EQ(D.FOctaveOffset, 0);

    QTest::mouseClick(D.Label4, Qt::LeftButton); // all tones within reach
    EXPECT_EQ(D.result(), QDialog::Accepted);
    // The whole keyboard's chord tones light up, against 3 keys after Prepare.
    EXPECT_EQ(H.LitCount(), 15);
    QTest::mouseClick(D.Label6, Qt::LeftButton); // exit and clear
    EXPECT_EQ(H.LitCount(), 0);
    EXPECT_EQ(H.ScaleClears, 1);

    // Prepare lights the chord again at octave 0, so the line below has 60, 64 and 67 unshifted.
    D.Prepare(H);
    QTest::mouseClick(D.Label5, Qt::LeftButton); // exit and use
    EXPECT_EQ(H.Lines.front(), "C Major, 60, 64, 67, x, x, x, x, x, x, x,  Q");
    D.BitBtn1->click();
    EXPECT_EQ(D.result(), QDialog::Rejected);
    // The count was 1 after "exit and clear"; leaving by BitBtn1 clears the scale as well, while
    // the steps between add nothing more.
    EXPECT_EQ(H.ScaleClears, 2);
}
