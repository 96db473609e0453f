/*
 * Checks the plain text search functions and then the small modal edit dialogs that collect a
 * phrase, a line number, a name or a mixer page. The search tests call free functions on fixed
 * strings and need no application object. In the dialog tests WhenShown queues the user's actions
 * first, then Run blocks in its modal loop until those actions close the dialog, and the test
 * reads what Run returned. Dialog objects are reused between runs, so several checks depend on
 * what the run before left in the fields.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

#include "../support/QtApp.h"
#include "dialogs/TextSearch.h"
#include "dialogs/frmFind.h"
#include "dialogs/frmInputSingleLine.h"
#include "dialogs/frmMixerSummary.h"
#include <QLabel>
#include <QListWidget>

namespace {

template <typename F> void WhenShown(F Action)
{
    // The timer can fire only inside an event loop, so Action waits until Run has entered its
    // modal loop. Queue it before Run: afterwards is too late, as Run does not return while the
    // dialog is up.
    QTimer::singleShot(0, Action);
}

} // namespace

TEST(TextSearch, FindsForwardWithOptions)
{
    const QString Text = QStringLiteral("Cat, 3\ncatalog cat\nCAT_x cat");
    struct Case {
        const char* Phrase;
        int From;
        TSearchOptions Options;
        int Expected;
    };
    // The first option is whole word, the second match case. The lines start at 0, 7 and 19. Whole
    // word from 1 passes "catalog" at 7 and finds 15; from 16 it passes "CAT_x" at 19, since the
    // underscore counts as part of the word, and finds 25.
    const Case Cases[] = {
        {"cat", 0, {}, 0},
        {"cat", 1, {}, 7},
        {"cat", 1, {true, false}, 15},
        {"cat", 0, {false, true}, 7},
        {"CAT", 16, {true, false}, 25},
        {"CAT", 16, {false, true}, 19},
        {"", 0, {}, -1},
        {"dog", 0, {}, -1},
        {"cat", 100, {}, -1},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FindPhrase(Text, QString::fromLatin1(C.Phrase), C.From, C.Options), C.Expected)
            << C.Phrase << " from " << C.From;
    EXPECT_EQ(LineStartAt(Text, 10), 7);
    EXPECT_EQ(LineStartAt(Text, 7), 7);
    EXPECT_EQ(LineStartAt(Text, 3), 0);
}

TEST(TextSearch, ReplaceOnceAndAll)
{
    const QString Lines = QStringLiteral("C, 3\nC, 5");
    TReplaceResult R = ReplaceNextFrom(Lines, 0, "C", "D", {});
    EXPECT_EQ(R.Text, "D, 3\nC, 5");
    // The line just changed is searched again from its start; its C is now a D, so the next match
    // is in the second line.
    R = ReplaceNextFrom(R.Text, LineStartAt(R.Text, R.MatchPos), "C", "D", {});
    EXPECT_EQ(R.Text, "D, 3\nD, 5");

    R = ReplaceAllFrom(Lines, 0, "C", "D", {});
    EXPECT_EQ(R.Text, "D, 3\nD, 5");
    EXPECT_EQ(R.Count, 2);
    EXPECT_TRUE(R.Found); // replaced something: not a "not found"
    // A replacement that holds the phrase is never replaced again.
    R = ReplaceAllFrom(QStringLiteral("ab ab"), 0, "ab", "abab", {});
    EXPECT_EQ(R.Text, "abab abab");
    EXPECT_EQ(R.Count, 2);
    // Overlapping matches: each replaced once, left to right, and counted once.
    for (const auto& [Text, Replaced, Count] : {std::tuple{"1111", "22", 2}, std::tuple{"111", "21", 1},
             std::tuple{"11111\n111", "221\n21", 3}}) {
        // In "11111\n111" the first line holds two matches and a 1 left over, giving 221, and the
        // second holds one and a 1 left over, giving 21: three in all.
        R = ReplaceAllFrom(QString::fromLatin1(Text), 0, "11", "2", {});
        EXPECT_EQ(R.Text, QString::fromLatin1(Replaced)) << Text;
        EXPECT_EQ(R.Count, Count) << Text;
    }
    // From the caret line on only.
    R = ReplaceAllFrom(Lines, 5, "C", "D", {});
    // Offset 5 is the C after the line break at 4, so the C at 0 lies before the start and stays.
    EXPECT_EQ(R.Text, "C, 3\nD, 5");
    // An empty phrase changes nothing.
    for (const TReplaceResult& E :
        {ReplaceAllFrom(Lines, 0, "", "x", {}), ReplaceNextFrom(Lines, 0, "", "x", {})}) {
        EXPECT_EQ(E.Text, Lines);
        EXPECT_FALSE(E.Found);
    }
}

// Widgets need an application object. SetUp makes sure of it before a test body constructs its
// dialog.
class EditDialogs : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
};

TEST_F(EditDialogs, FindAndReplaceAnswer)
{
    Tfrmfind F;
    WhenShown([&] {
        EXPECT_EQ(F.Edit1->text(), "abc");
        F.chkWholeWord->setChecked(true);
        F.BitBtn3->click();
    });
    std::optional<TFindRequest> Find = F.Run("abc");
    ASSERT_TRUE(Find);
    EXPECT_EQ(Find->Phrase, "abc");
    EXPECT_TRUE(Find->Options.WholeWord);
    WhenShown([&] { F.BitBtn2->click(); });
    EXPECT_FALSE(F.Run(QString(30, u'y'))); // a long selection does not become the phrase
    EXPECT_EQ(F.Edit1->text(), "abc");

    TfrmReplace R;
    WhenShown([&] {
        R.Edit1->setText("C");
        R.Edit2->setText("D");
        R.BitBtnReplaceAll->click();
    });
    std::optional<TReplaceRequest> Rep = R.Run(QString());
    ASSERT_TRUE(Rep);
    EXPECT_TRUE(Rep->All);
    EXPECT_EQ(Rep->Replacement, "D");
    // Return in the phrase field means a single replace. The run before ended with Replace All on
    // the same object, so this also shows that All does not carry over.
    WhenShown([&] { QTest::keyClick(R.Edit1, Qt::Key_Return); });
    Rep = R.Run(QString());
    ASSERT_TRUE(Rep);
    EXPECT_FALSE(Rep->All);
    WhenShown([&] { QTest::keyClick(R.Edit1, Qt::Key_Escape); });
    EXPECT_FALSE(R.Run(QString()));
}

TEST_F(EditDialogs, GoToLine)
{
    TfrmEnterNumber G;
    WhenShown([&] {
        G.Edit1->setText("5");
        G.BitBtnOK->click();
    });
    EXPECT_EQ(G.Run(3), std::optional<int>(5)); // the caller ignores a line past the end
    WhenShown([&] { G.BitBtnCancel->click(); });
    EXPECT_EQ(G.Run(3), std::nullopt);
}

TEST_F(EditDialogs, SingleLineInput)
{
    TfrmInputSingleLine D;
    WhenShown([&] {
        D.edtSingleLine->clear();
        QTest::keyClicks(D.edtSingleLine, "Rock #1-b");
        D.BitBtnOK->click();
    });
    EXPECT_EQ(D.Run("Name", "x", true, 0), "Rock 1-b");
    WhenShown([&] { D.BitBtnOK->click(); });
    EXPECT_EQ(D.Run("Name", "Beat#2", true, 0), "Beat2"); // the initial text is filtered at OK
    WhenShown([&] {
        D.edtSingleLine->clear();
        QTest::keyClicks(D.edtSingleLine, "abcdef");
        D.BitBtnOK->click();
    });
    // Limit 3: at "d" the field holds three characters, which still passes, and at "e" it holds
    // four, which does not. A limit of 0 means none, as "Rock 1-b" above shows.
    EXPECT_EQ(D.Run("Name", "", true, 3), "abcd"); // the check looks at the text before the key
    // Each way out discards both the typed text and the initial "old" and answers an empty string.
    for (int Way = 0; Way < 3; ++Way) {
        WhenShown([&, Way] {
            QTest::keyClicks(D.edtSingleLine, "typed");
            if (Way == 0)
                D.BitBtnCancel->click();
            else if (Way == 1)
                QTest::keyClick(D.edtSingleLine, Qt::Key_Escape);
            else
                D.close();
        });
        EXPECT_EQ(D.Run("Name", "old", true, 0), "") << Way;
    }
}

TEST_F(EditDialogs, MixerSummaryAnswersTheChosenPage)
{
    TfrmMixerSummary D;
    const TMixerSummaryRequest Request{{"1  Mandolin   ", "2  Second     "}, 2, true};
    WhenShown([&] {
        // Pages count from 1 and rows from 0: page 2 selects row 1, and row 0 chosen below answers
        // page 1. That leaves 0 free to mean that nothing was chosen.
        EXPECT_EQ(D.ListBox1->currentRow(), 1);
        EXPECT_TRUE(D.Label1->text().startsWith("   Tab"));
        D.CheckBoxShowMixerAfterFileOpen->setChecked(false);
        D.ListBox1->setCurrentRow(0);
        QTest::keyClick(D.ListBox1, Qt::Key_Escape); // Esc presses OK, which takes the row
    });
    TMixerSummaryAnswer A = D.Run(Request);
    EXPECT_EQ(A.ChosenPage, 1);
    EXPECT_FALSE(A.ShowMixerAfterFileOpen);
    WhenShown([&] { D.BitBtn1->click(); });
    EXPECT_EQ(D.Run({{}, 1, false}).ChosenPage, 0); // an empty song: nothing chosen
}
