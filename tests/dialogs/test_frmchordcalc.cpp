/*
 * Drives the chord calculator window through its widgets and checks the voicing list, the diagram
 * box, the notices and the state handed back to the page. The fixture replaces the window's hooks
 * with recorders, so inserted lines, played chords, notices and copied pictures end up in members
 * the tests can compare. A test first adjusts the request or the hooks, then calls Show, which
 * runs the first search, and only then clicks. Each list row has a matching key line in a second,
 * invisible list that also carries notes and degrees.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/frmChordCalc.h"
#include "dialogs/frmNoteSelect.h"
#include "dialogs/frmWait.h"
#include "views/ChordDiagram.h"

namespace {

// One call of the Notify hook. The tests compare the text; the kind is just recorded.
struct TNotice {
    TChordCalcNotice Kind;
    std::string Text;
};

// Holds a window with recording hooks and a request for an empty four-string page. Changes to the
// request, and hooks meant for the first search, must be in place before Show.
class ChordCalcWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQApp();
        Calc = std::make_unique<TfrmChordCalc>(
            TChordFormulaTable(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end()));
        // Lines are appended, never replaced, so counts add up over several clicks: three lines
        // inserted twice make six.
        Calc->Hooks.InsertLines = [this](const std::vector<std::string>& Lines) {
            Inserted.insert(Inserted.end(), Lines.begin(), Lines.end());
        };
        Calc->Hooks.PlayChord = [this](const TChordDat& Dat) { Played.push_back(Dat); };
        Calc->Hooks.Notify = [this](TChordCalcNotice Kind, const std::string& Text) {
            Notices.push_back({Kind, Text});
        };
        // Called as a search begins, which gives a fixed moment to stop it. Stopping from the test
        // body would come too late, as Show returns after the search has ended.
        Calc->Hooks.SearchStarted = [this] {
            ++Searches;
            if (StopAtOnce)
                Calc->StopSearch();
        };
        Calc->Hooks.CopyPicture = [this](const QImage& Picture) { Copied = Picture; };
        // Every picker is cancelled unless a test answers it.
        Calc->Hooks.PickKey = [] { return std::nullopt; };
        // A picker that answers nullopt counts as cancelled. An empty hook is different: the
        // window then opens its own modal picker, and a test that does not expect one would hang
        // there.
        Calc->Hooks.PickChordType = [] { return std::nullopt; };
        Calc->Hooks.PickDuration = [] { return std::nullopt; };
        Request.Page = NewInstrumentPage("MANDOLIN");
        Request.Page.ChordPosition = 1; // "0"
        Request.Page.ChordFingerReach = 4;
        Request.TuningText = "G D A E";
    }

    // Shows the window and lets the first search run.
    void Show()
    {
        Calc->Begin(Request);
        QCoreApplication::processEvents();
    }

    // Returns the rows as the user sees them. The key lines are in lbVoicingInvisible.
    std::vector<std::string> ListLines() const
    {
        std::vector<std::string> Lines;
        for (int I = 0; I < Calc->lbVoicing->count(); ++I)
            Lines.push_back(Calc->lbVoicing->item(I)->text().toStdString());
        return Lines;
    }

    // Looks for the exact text among all notices so far, not just the latest, so one from an
    // earlier click also counts.
    bool Noticed(std::string_view Text) const
    {
        for (const TNotice& N : Notices)
            if (N.Text == Text)
                return true;
        return false;
    }

    std::unique_ptr<TfrmChordCalc> Calc;
    TChordCalcRequest Request;
    std::vector<std::string> Inserted;
    std::vector<TChordDat> Played;
    std::vector<TNotice> Notices;
    int Searches = 0;
    bool StopAtOnce = false;
    QImage Copied;
};

} // namespace

TEST_F(ChordCalcWindow, AnEmptyPageSearchesWhenShown)
{
    Show();
    EXPECT_EQ(Searches, 1);
    EXPECT_EQ(Calc->frmWait->windowTitle(), "Calculation in process...");
    // The wait window exists and has its title, but must be hidden again once the search is over.
    EXPECT_FALSE(Calc->frmWait->isVisible());
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    // Row and key line belong together by index, so both lists must have the same length.
    EXPECT_EQ(Calc->lbVoicing->count(), static_cast<int>(Calc->lbVoicingInvisible.size()));
    EXPECT_EQ(Calc->lblCount->text(), QString::number(Calc->lbVoicing->count()) + " chords calculated");
    EXPECT_EQ(Calc->lbVoicing->currentRow(), 0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(ListLines()[0].rfind("C Major,", 0), 0u);
    EXPECT_TRUE(Calc->PaintBoxChordCalc->isVisibleTo(Calc.get()));
    EXPECT_EQ(Calc->ChordBox().Name, "C Major");
    EXPECT_TRUE(Calc->BitBtnOK->isEnabled());
    EXPECT_EQ(Calc->CheckBoxMelodyNoteBuiltIn->text(), "Find \"C Major\" with:");
    EXPECT_EQ(Calc->Label12->text(), "Set note duration for chords (Q)");
}

TEST_F(ChordCalcWindow, SavedKeyLinesComeBackWithoutASearch)
{
    // A key line has 13 fields: the name, four frets, four notes and four degrees. The list shows
    // the name and the frets, each padded to two characters, and adds the duration.
    Request.Voicings = {
        "C Major, 5, 2, 3, 0, G, C, G, E, 5, 1, 5, 3", "C Major, 0, 2, 3, 0, G, C, G, E, 5, 1, 5, 3"};
    Request.Page.ChordRoot = "D";
    Request.Page.ChordType = "minor";
    Request.Page.ChordPosition = 6;
    Request.Page.ChordFingerReach = 2;
    Show();
    EXPECT_EQ(Searches, 0);
    EXPECT_EQ(
        ListLines(), (std::vector<std::string>{"C Major,  5,  2,  3,  0, Q", "C Major,  0,  2,  3,  0, Q"}));
    EXPECT_FALSE(Calc->PaintBoxChordCalc->isVisibleTo(Calc.get()));
    // The box is filled even though the diagram is hidden. 5 is the first fret of the first line;
    // the second line starts with 0, so the box was read from row 0.
    EXPECT_EQ(Calc->ChordBox().Frets[5], 5);
    EXPECT_EQ(Calc->LblChordRoot->text(), "D");
    // The page stores list indexes, not fret numbers. Position index 1 is "0", so index 6 is "5";
    // in the finger reach list index 2 is "3".
    EXPECT_EQ(Calc->cboPosition->currentText(), "5");
    EXPECT_EQ(Calc->cboFingerReach->currentText(), "3");
    // Escape closes as "Close" does: the state goes back to the page.
    QTest::keyClick(Calc.get(), Qt::Key_Escape);
    EXPECT_FALSE(Calc->isVisible());
    // Accepted rather than Rejected, though Escape was pressed.
    EXPECT_EQ(Calc->result(), QDialog::Accepted);
    const TChordCalcAnswer A = Calc->Answer();
    EXPECT_EQ(A.ChordRoot, "D");
    EXPECT_EQ(A.ChordType, "minor");
    EXPECT_EQ(A.ChordPosition, 6);
    EXPECT_EQ(A.ChordFingerReach, 2);
    // The voicings return as full key lines, not in the shortened form of the list.
    EXPECT_EQ(A.Voicings, Request.Voicings);
}

TEST_F(ChordCalcWindow, ClickShowsAndPlaysDoubleClickTakesTheFirstSelected)
{
    Show();
    ASSERT_GE(Calc->lbVoicing->count(), 3);
    QListWidget* List = Calc->lbVoicing;
    // The viewport receives the mouse events of a list view, and visualItemRect is in its
    // coordinates.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(1)).center());
    ASSERT_EQ(Played.size(), 1u);
    const TCurrChordBox& Box = Calc->ChordBox();
    EXPECT_EQ(Played[0].Frets, Box.Frets);
    EXPECT_EQ(Calc->PaintBoxChordCalc->ChordBox().Frets, Box.Frets);
    // Clicking the diagram plays it again.
    QTest::mouseClick(Calc->PaintBoxChordCalc, Qt::LeftButton);
    EXPECT_EQ(Played.size(), 2u);

    QTest::mouseClick(
        List->viewport(), Qt::LeftButton, Qt::ControlModifier, List->visualItemRect(List->item(2)).center());
    ASSERT_TRUE(List->item(1)->isSelected());
    ASSERT_TRUE(List->item(2)->isSelected());
    // Control again, because a plain press would reduce the selection to row 2. Row 1 stays
    // selected, and it is the one inserted below, not the row under the mouse.
    QTest::mouseDClick(
        List->viewport(), Qt::LeftButton, Qt::ControlModifier, List->visualItemRect(List->item(2)).center());
    ASSERT_EQ(Inserted.size(), 1u);
    EXPECT_EQ(Inserted[0], List->item(1)->text().toStdString());
    EXPECT_FALSE(Calc->isVisible());
}

TEST_F(ChordCalcWindow, UseSelectedChords)
{
    Show();
    QListWidget* List = Calc->lbVoicing;
    ASSERT_GE(List->count(), 4);
    // The search may leave a row selected, so the selection is emptied before testing the notice.
    List->clearSelection();
    Calc->BitBtnCopySelected->click();
    EXPECT_TRUE(Noticed("No chords selected"));
    for (int I : {3, 0, 2})
        List->item(I)->setSelected(true);
    Calc->BitBtnCopySelected->click();
    // The rows were selected in the order 3, 0, 2 but are inserted in list order: 0, 2, 3.
    EXPECT_EQ(Inserted,
        (std::vector<std::string>{List->item(0)->text().toStdString(), List->item(2)->text().toStdString(),
            List->item(3)->text().toStdString()}));
    EXPECT_TRUE(Calc->isVisible());
    Calc->BitBtnCopySelectedAndExit->click();
    EXPECT_EQ(Inserted.size(), 6u);
    EXPECT_FALSE(Calc->isVisible());
}

TEST_F(ChordCalcWindow, NoChordsInList)
{
    // A type missing from the formula table finds nothing and leaves the list empty.
    Request.Page.ChordType = "No such type";
    Show();
    EXPECT_EQ(Calc->lbVoicing->count(), 0);
    Calc->BitBtnCopySelectedAndExit->click();
    EXPECT_TRUE(Noticed("No chords in list"));
    // With nothing to insert, the button that normally also closes the window leaves it open.
    EXPECT_TRUE(Calc->isVisible());
    EXPECT_TRUE(Inserted.empty());
}

TEST_F(ChordCalcWindow, NoCurrentLineReadsNothing)
{
    Show();
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    // Taken by value, so it still holds the old frets when compared after the calls.
    const TCurrChordBox Before = Calc->ChordBox();
    // Row -1 means no current item. Each handler called below must cope with that without reading
    // a line.
    Calc->lbVoicing->setCurrentRow(-1);
    Calc->lbVoicing->clearSelection();
    Calc->lblChordTypeClick(); // the picker is cancelled
    Calc->DotIDItems->button(2)->click();
    Calc->lbVoicingDblClick();
    EXPECT_EQ(Calc->ChordBox().Frets, Before.Frets);
    EXPECT_TRUE(Inserted.empty());
    EXPECT_TRUE(Calc->isVisible());
}

TEST_F(ChordCalcWindow, StopEndsTheSearchAndKeepsTheWindowUsable)
{
    // Must be set before Show, since the hook looks at it when the first search starts.
    StopAtOnce = true;
    Show();
    EXPECT_FALSE(Calc->Searching());
    EXPECT_EQ(Calc->lbVoicing->count(), 0);
    EXPECT_EQ(Calc->lblCount->text(), "0 chords calculated");
    EXPECT_TRUE(Calc->BitBtnOK->isEnabled());
    EXPECT_TRUE(Calc->GroupBoxChordOptions->isEnabled());
    StopAtOnce = false;
    // A stop applies to the search it interrupted. The next one runs to its end and fills the
    // list.
    Calc->BitBtn2->click();
    EXPECT_GT(Calc->lbVoicing->count(), 0);
}

TEST_F(ChordCalcWindow, PickersAndTheDuration)
{
    Calc->Hooks.PickKey = [] { return std::optional<std::string>("G"); };
    Calc->Hooks.PickChordType = [] { return std::optional<std::string>("7"); };
    // The duration token carries a leading space. The caption shows it trimmed as ".E", and in a
    // line it follows the comma, which gives ", .E".
    Calc->Hooks.PickDuration = [] { return std::optional<std::string>(" .E"); };
    Show();
    Calc->LblChordRootClick();
    EXPECT_EQ(Calc->LblChordRoot->text(), "G");
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    // Picking a key searches again by itself: the list already starts with G Major although no
    // search button was pressed.
    EXPECT_EQ(ListLines()[0].rfind("G Major,", 0), 0u);
    Calc->lblChordTypeClick();
    EXPECT_EQ(Calc->lblChordType->text(), "7");
    EXPECT_EQ(Calc->CheckBoxMelodyNoteBuiltIn->text(), "Find \"G 7\" with:");
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    EXPECT_EQ(ListLines()[0].rfind("G 7,", 0), 0u);
    EXPECT_EQ(Calc->ChordBox().Name, "G 7");
    // Another duration rebuilds every line in the key-line form.
    QTest::mouseClick(Calc->Label12, Qt::LeftButton);
    EXPECT_EQ(Calc->Label12->text(), "Set note duration for chords (.E)");
    for (const std::string& Line : ListLines())
        EXPECT_EQ(Line.substr(Line.size() - 4), ", .E") << Line;
    // Two spaces follow the comma: the separator and the padding of a one-character fret.
    EXPECT_EQ(ListLines()[0].rfind("G 7,  ", 0), 0u);
}

TEST_F(ChordCalcWindow, TheDurationLinkShowsThePickerWhenNoHookAnswers)
{
    Calc->Hooks.PickDuration = nullptr;
    Show();
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    QString Caption;
    // Queued before the click, as the click does not return until the modal picker has closed. If
    // no picker came up, Caption would stay empty and the check below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* Picker = qobject_cast<TfrmNoteSelect*>(QApplication::activeModalWidget())) {
            Caption = Picker->windowTitle();
            Picker->Buttons[1][3]->click(); // dotted eighth
        }
    });
    QTest::mouseClick(Calc->Label12, Qt::LeftButton);
    EXPECT_EQ(Caption, "Select Current Note Duration");
    EXPECT_EQ(Calc->Label12->text(), "Set note duration for chords (.E)");
    for (const std::string& Line : ListLines())
        EXPECT_EQ(Line.substr(Line.size() - 4), ", .E") << Line;
    // The answer keeps the token with its leading space, unlike the caption.
    EXPECT_EQ(Calc->Answer().DurationToken, " .E");
}

TEST_F(ChordCalcWindow, MelodyOptionForcesAllAndRestores)
{
    Request.Voicings = {"C Major, 5, 2, 3, 0, G, C, G, E, 5, 1, 5, 3"};
    Request.Page.ChordPosition = 4;
    Show();
    Calc->CheckBoxMelodyNoteBuiltIn->click();
    EXPECT_EQ(Calc->cboPosition->currentText(), "ALL");
    EXPECT_TRUE(Calc->cboMelodyNoteNameBuiltIn->isEnabled());
    // One entry for each note of C Major: C, E and G.
    EXPECT_EQ(Calc->cboMelodyNoteNameBuiltIn->count(), 3);
    EXPECT_EQ(Calc->cboMelodyNoteStringBuiltIn->count(), 2);
    Calc->cboMelodyNoteNameBuiltIn->setCurrentText("E");
    Calc->BitBtn2->click();
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    // The highest string sounds the melody note: the fourth of the four note fields.
    for (const std::string& Key : Calc->lbVoicingInvisible) {
        std::vector<std::string> Fields;
        std::string::size_type From = 0, Comma;
        // Splits at commas only, so each field after the first keeps its leading space, which is
        // why " E" is expected. The text after the last comma is added behind the loop. Field 0 is
        // the name and 1 to 4 are frets, so the notes are 5 to 8 and the highest string is field
        // 8.
        while ((Comma = Key.find(',', From)) != std::string::npos) {
            Fields.push_back(Key.substr(From, Comma - From));
            From = Comma + 1;
        }
        Fields.push_back(Key.substr(From));
        ASSERT_EQ(Fields.size(), 13u) << Key;
        EXPECT_EQ(Fields[8], " E") << Key;
    }
    Calc->CheckBoxMelodyNoteBuiltIn->click();
    // Switching the option off brings back the position the page came with, index 4, and empties
    // the note choice again.
    EXPECT_EQ(Calc->cboPosition->currentIndex(), 4);
    EXPECT_FALSE(Calc->cboMelodyNoteNameBuiltIn->isEnabled());
    EXPECT_EQ(Calc->cboMelodyNoteNameBuiltIn->count(), 0);
}

TEST_F(ChordCalcWindow, UserDefinedChords)
{
    Request.Voicings = {"C Major, 5, 2, 3, 0, G, C, G, E, 5, 1, 5, 3"};
    Show();
    Calc->UserDefinedChordModeItems->button(1)->click();
    EXPECT_TRUE(Calc->GroupBoxDefineChordFormula->isVisibleTo(Calc.get()));
    EXPECT_FALSE(Calc->GroupBoxChordOptions->isVisibleTo(Calc.get()));
    Calc->RootOptionItems->button(1)->click(); // put the root anywhere
    Calc->cboRootCustom->setCurrentText("Db");
    Calc->BitBtn1->click();
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    // The shown name and the key line differ here: the list writes the root as C#, while the key
    // line keeps the chosen Db and the formula 1-3-5.
    EXPECT_EQ(ListLines()[0].rfind("C# ,", 0), 0u);
    EXPECT_EQ(Calc->lbVoicingInvisible[0].rfind("Db 1-3-5, ", 0), 0u);
    // Flat 9 unchecks Flat 2; a fifth degree is too many for four strings.
    QCheckBox* Flat2 = Calc->DegreeChecks[1];
    QCheckBox* Flat9 = Calc->DegreeChecks[12];
    Flat2->click();
    Flat9->click();
    EXPECT_FALSE(Flat2->isChecked());
    EXPECT_TRUE(Flat9->isChecked());
    // The root does not count towards the limit of 3. With 3, 5 and Flat 9 the limit is just
    // reached; had Flat 2 still counted, there would be four and a notice.
    EXPECT_TRUE(Notices.empty());
    Calc->DegreeChecks[10]->click(); // minor 7
    EXPECT_TRUE(Noticed("No more than 3 scale degrees may be selected for Mandolin"));
    Calc->BitBtn1->click();
    // Searching with too many degrees clears both lists, so no rows of the previous chord remain.
    EXPECT_EQ(Calc->lbVoicing->count(), 0);
    EXPECT_TRUE(Calc->lbVoicingInvisible.empty());
    Calc->UserDefinedChordModeItems->button(0)->click();
    EXPECT_TRUE(Calc->GroupBoxChordOptions->isVisibleTo(Calc.get()));
}

TEST_F(ChordCalcWindow, CopiesTheDiagramWithItsName)
{
    Show();
    ASSERT_GT(Calc->lbVoicing->count(), 0);
    Calc->BitBtnCopyChordToClipboard->click();
    EXPECT_TRUE(Noticed("The chord graphic has been copied to the Clipboard."));
    // A fatal check, because the pixel reads below would fall outside a smaller picture.
    ASSERT_EQ(Copied.size(), QSize(132, 154));
    // The name is written at the top left: dark pixels there, none in the blank corner at the right.
    auto DarkIn = [&](QRect R) {
        // Counts pixels with a gray value under 100. The loops include right and bottom, since
        // QRect gives the last column and row inside the rectangle: 122 to 131 for the right
        // corner.
        int Dark = 0;
        for (int Y = R.top(); Y <= R.bottom(); ++Y)
            for (int X = R.left(); X <= R.right(); ++X)
                Dark += qGray(Copied.pixel(X, Y)) < 100;
        return Dark;
    };
    EXPECT_GT(DarkIn(QRect(0, 0, 40, 10)), 0);
    EXPECT_EQ(DarkIn(QRect(122, 0, 10, 10)), 0);
}

TEST_F(ChordCalcWindow, PagesWithoutStrings)
{
    Request.Page = NewInstrumentPage("DRUMS");
    Calc->Begin(Request);
    QCoreApplication::processEvents();
    EXPECT_EQ(Calc->lbVoicing->count(), 0);
    // The first search on a page without strings just leaves the list empty. Asking for chords
    // explicitly gives the notice.
    Calc->BtnFindChordsClick();
    EXPECT_TRUE(Noticed("Chords are not accessible from this tab"));
}

TEST_F(ChordCalcWindow, AnUnknownDegreeIsReportedOnce)
{
    TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    Table.push_back("Odd,odd,1-3-q5");
    // Replaces the window made in SetUp, and its hooks go with it. Notify must therefore be set
    // again; the other hooks stay empty.
    Calc = std::make_unique<TfrmChordCalc>(Table);
    Calc->Hooks.Notify = [this](TChordCalcNotice Kind, const std::string& Text) {
        Notices.push_back({Kind, Text});
    };
    Request.Page.ChordType = "Odd";
    Show();
    // Many voicings could come from this formula, yet the bad degree is told once and not for each
    // of them.
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Text, "Failed getting subscript: deg := q5");
}

// Many different unknown degrees of user rows: one notice naming the first few.
TEST_F(ChordCalcWindow, ManyUnknownDegreesGiveOneShortNotice)
{
    // All 200 rows share the name "Odd", so choosing that type takes in each of them, every one
    // with a different bad degree.
    TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    for (int I = 0; I < 200; ++I)
        Table.push_back("Odd,odd,1-3-q" + std::to_string(I));
    Calc = std::make_unique<TfrmChordCalc>(Table);
    Calc->Hooks.Notify = [this](TChordCalcNotice Kind, const std::string& Text) {
        Notices.push_back({Kind, Text});
    };
    Request.Page.ChordType = "Odd";
    Show();
    // The search stops at 149 tone orders, which the first 17 rows fill.
    ASSERT_EQ(Notices.size(), 1u);
    // The 17 rows used give q0 to q16. Five are named, separated by carriage returns, and the
    // other 17 - 5 = 12 are just counted.
    EXPECT_EQ(Notices[0].Text,
        "Failed getting subscript: deg := q0\rFailed getting subscript: deg := q1\rFailed getting subscript: "
        "deg := q2\rFailed getting subscript: deg := q3\rFailed getting subscript: deg := q4\rand 12 more.");
}
