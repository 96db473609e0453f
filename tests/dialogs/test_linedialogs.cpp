/*
 * Drives two modal dialogs, a duration picker and an editor for the notes of one line, through
 * their own widgets and checks the text they answer. Tests of layout and line building call
 * Prepare and read the widgets without showing the dialog. Tests of an answer queue their clicks
 * on a zero timer first and then call Run, which blocks until a button ends the dialog. Queued
 * after Run, the clicks would never come and the test would hang.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../support/QtApp.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmNoteSelect.h"

namespace {

// The default volume of 100 is the number that turns up in rebuilt fields such as "0|H|100|"
// below.
TTabStorage PageOf(const char* Word, int32_t Volume = 100)
{
    TTabStorage Page = NewInstrumentPage(Word);
    Page.Volume = Volume;
    return Page;
}

std::string Text(const QLabel* Label)
{
    return Label->text().toStdString();
}

// Clicks Button once the modal loop of the dialog runs.
void ClickWhenShown(QAbstractButton* Button)
{
    // The timer can fire only once an event loop turns, which first happens inside Run, so this
    // must be called before Run. Button is also the timer's context, so the click is dropped if
    // the button is destroyed first.
    QTimer::singleShot(0, Button, [Button] { QTest::mouseClick(Button, Qt::LeftButton); });
}

} // namespace

TEST(NoteSelect, TokensOfTheTable)
{
    // The row picks the prefix (none, dot, slash) and the column the letter. Row 3 and column 7
    // lie just past the table and give an empty token instead of reading beyond it.
    EXPECT_EQ(NoteSelectToken(0, 0), " W");
    EXPECT_EQ(NoteSelectToken(1, 1), " .H");
    EXPECT_EQ(NoteSelectToken(2, 2), " /Q");
    EXPECT_EQ(NoteSelectToken(2, 6), " /F");
    EXPECT_EQ(NoteSelectToken(3, 0), "");
    EXPECT_EQ(NoteSelectToken(0, 7), "");
}

TEST(NoteSelect, AButtonAnswersItsTokenAndCancelNothing)
{
    EnsureQApp();
    TfrmNoteSelect Dialog;
    EXPECT_EQ(Dialog.Buttons[1][3]->objectName(), "SpeedButtonEighthD");
    ClickWhenShown(Dialog.Buttons[1][1]);
    EXPECT_EQ(Dialog.Run("Select Temporary Note Duration"), std::optional<std::string>(" .H"));
    EXPECT_EQ(Dialog.windowTitle(), "Select Temporary Note Duration");
    // The same dialog runs a second time, so Cancel must not hand back the " .H" left from the
    // first run.
    ClickWhenShown(Dialog.BitBtnCancel);
    EXPECT_EQ(Dialog.Run("Select Current Note Duration"), std::nullopt);
    // The buttons of a row lie edge to edge right of the whole-note button.
    for (int Value = 1; Value < NoteSelectValues; ++Value)
        EXPECT_EQ(
            Dialog.Buttons[2][Value]->x(), Dialog.Buttons[2][0]->x() + Value * Dialog.Buttons[2][0]->width());
    // With buttons 63 wide, the row and the Cancel bar take 441 and the dialog 448.
    EXPECT_EQ(Dialog.width(), 7 * Dialog.Buttons[0][0]->width() + 7);
    EXPECT_EQ(Dialog.BitBtnCancel->width(), 7 * Dialog.Buttons[0][0]->width());
    // Tall buttons, rows 130 apart, and a Cancel bar 65 high under the third row.
    for (int Row = 0; Row < NoteSelectRows; ++Row) {
        EXPECT_EQ(Dialog.Buttons[Row][0]->size(), QSize(63, 129)) << Row;
        EXPECT_EQ(Dialog.Buttons[Row][0]->y(), 130 * Row) << Row;
    }
    EXPECT_EQ(Dialog.BitBtnCancel->height(), 65);
    // QRect's bottom() is y + height - 1. The third row starts at 260 and is 129 high, so its
    // bottom is 388. The next check adds 1 for the same reason.
    EXPECT_GE(Dialog.BitBtnCancel->y(), Dialog.Buttons[2][0]->geometry().bottom());
    EXPECT_EQ(Dialog.height(), Dialog.BitBtnCancel->geometry().bottom() + 1);
}

TEST(MicroManage, ArrangesOneColumnPerString)
{
    EnsureQApp();
    // Each Line holds as many note fields as Shown has columns, x included: the piano line has
    // three notes and seven x, which makes ten. First is the caption of the leftmost column;
    // fretted instruments start there with their highest string number.
    const struct {
        const char* Word;
        const char* Line;
        int Width;
        int Shown;
        const char* First;
    } Cases[] = {
        {"MANDOLIN", "G, 0, 2, 3, x, Q", 425, 4, "String 4"},
        {"BANJO", "G, 0, 2, 3, x, 0, Q", 501, 5, "String 5"},
        {"GUITAR", "G, 3, 2, 0, 0, 0, 3, Q", 579, 6, "String 6"},
        {"PIANO", "C, 60, 64, 67, x, x, x, x, x, x, x, Q", 878, 10, "Note 1"},
    };
    for (const auto& C : Cases) {
        TFrmMicroManage Dialog;
        Dialog.Prepare({C.Line, PageOf(C.Word), 120});
        EXPECT_EQ(Dialog.width(), C.Width) << C.Word;
        EXPECT_EQ(Dialog.Labels[0]->text().toStdString(), C.First) << C.Word;
        // The dialog is never shown, so isVisible() would be false for each box. isVisibleTo()
        // tells whether the box would appear if the dialog did.
        for (int K = 0; K < NoteColumnCount; ++K)
            EXPECT_EQ(Dialog.cboFretNumber[K]->isVisibleTo(&Dialog), K < C.Shown) << C.Word << K;
        // Both buttons are 75 wide with gaps of 15, placed from the right edge: at a width of 425
        // Cancel stands at 335 and OK at 245.
        EXPECT_EQ(Dialog.BitBtnCancel->x(), C.Width - 75 - 15);
        EXPECT_EQ(Dialog.BitBtnOK->x(), C.Width - 2 * (75 + 15));
        EXPECT_EQ(Text(Dialog.labelVLXLine), C.Line);
    }
}

TEST(MicroManage, BoxChangesRebuildTheLine)
{
    EnsureQApp();
    TFrmMicroManage Dialog;
    Dialog.Prepare({"G, 3, 2, 0, 0, 0, 3, Q", PageOf("GUITAR"), 120});
    // Column 3 now differs from the line's closing Q, so its field spells out both duration and
    // volume, the latter taken from the page.
    Dialog.cboDur[3]->setEditText("H");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, 3, 2, 0, 0|H|100|, 0, 3, Q");
    // Equal to the line's own duration and the page's volume again, the field shrinks back to the
    // bare fret.
    Dialog.cboDur[3]->setEditText("Q");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, 3, 2, 0, 0, 0, 3, Q");
    // Fret -1 is written as x. Such a string has no duration or volume of its own, so both boxes
    // are disabled.
    Dialog.cboFretNumber[0]->setCurrentText("-1");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, x, 2, 0, 0, 0, 3, Q");
    EXPECT_FALSE(Dialog.cboDur[0]->isEnabled());
    EXPECT_FALSE(Dialog.cboVol[0]->isEnabled());
    // A volume that differs is enough to spell out the field, and the duration is then filled in
    // from the line's Q.
    Dialog.cboVol[1]->setCurrentText("90");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, x, 2|Q|90|, 0, 0, 0, 3, Q");
    // A comma typed into a duration leaves the line as it was.
    Dialog.cboDur[2]->setEditText("Q,E");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, x, 2|Q|90|, 0, 0, 0, 3, Q");
    // The label keeps the last good line while State() still carries the refused text, so the
    // check has to look at the state and not at the label.
    EXPECT_NE(CheckSeveralDurations(Dialog.State()), "");
}

TEST(MicroManage, OkAnswersTheLineAndCancelNothing)
{
    EnsureQApp();
    TFrmMicroManage Dialog;
    const TSeveralDurationsRequest Request{"G, 0, 2, 3, x, q", PageOf("MANDOLIN"), 120};
    // No box changes in this run, so the line comes back exactly as given, with its small q.
    ClickWhenShown(Dialog.BitBtnOK);
    EXPECT_EQ(Dialog.Run(Request), std::optional<std::string>("G, 0, 2, 3, x, q")); // not re-formatted
    QTimer::singleShot(0, &Dialog, [&] {
        Dialog.cboDur[0]->setEditText("E");
        QTest::mouseClick(Dialog.BitBtnOK, Qt::LeftButton);
    });
    // One changed box rebuilds the whole line, which is why the closing q is now a capital Q.
    EXPECT_EQ(Dialog.Run(Request), std::optional<std::string>("G, 0|E|100|, 2, 3, x, Q"));
    QTimer::singleShot(0, &Dialog, [&] {
        Dialog.cboDur[0]->setEditText("E");
        QTest::mouseClick(Dialog.BitBtnCancel, Qt::LeftButton);
    });
    // The edit made before Cancel is dropped, though it had already changed the boxes.
    EXPECT_EQ(Dialog.Run(Request), std::nullopt);
}

// A duration typed key by key into the real dialog, which then loses focus and is answered by
// OK; beside it the same duration picked from the list.
TEST(MicroManage, TypedDurationsEndWherePickedOnesDo)
{
    EnsureQApp();
    const struct {
        const char* Word;
        const char* Line;
        int Column;
        const char* Typed;
        const char* Answer;
    } Cases[] = {
        {"MANDOLIN", "G, 0, 2, 3, x, Q", 0, "q", "G, 0|q|100|, 2, 3, x, Q"}, // the case typed stays
        {"MANDOLIN", "G, 0, 2, 3, x, Q", 1, ".E", "G, 0, 2|.E|100|, 3, x, Q"},
        {"PIANO", "Am , 57, 60, 64, x, x, x, x, x, x, x, Q", 1, ".E",
            "Am , 57, 60|.E|100|, 64, x, x, x, x, x, x, x, Q"},
        {"PIANO", "Am , 57, 60, 64, x, x, x, x, x, x, x, Q", 2, "/s",
            "Am , 57, 60, 64|/s|100|, x, x, x, x, x, x, x, Q"},
    };
    for (const auto& C : Cases) {
        const TSeveralDurationsRequest Request{C.Line, PageOf(C.Word), 120};
        TFrmMicroManage Dialog;
        QTimer::singleShot(0, &Dialog, [&] {
            QComboBox* Box = Dialog.cboDur[C.Column];
            Box->setFocus();
            // Selecting the old text first makes the typed keys replace it instead of adding to
            // it.
            Box->lineEdit()->selectAll();
            QTest::keyClicks(Box->lineEdit(), QString::fromLatin1(C.Typed));
            QTest::keyClick(Box->lineEdit(), Qt::Key_Tab); // the box loses focus
            // Leaving the box must not swap the typed text for a list item that differs only in
            // case; "q" turned into "Q" would match the line's duration and lose its bars.
            EXPECT_EQ(Box->currentText().toStdString(), C.Typed) << C.Word << ' ' << C.Typed;
            QTest::mouseClick(Dialog.BitBtnOK, Qt::LeftButton);
        });
        EXPECT_EQ(Dialog.Run(Request), std::optional<std::string>(C.Answer)) << C.Word << ' ' << C.Typed;

        TFrmMicroManage Picked;
        Picked.Prepare(Request);
        // MatchFixedString ignores case, so the item found may be spelled differently from the
        // typed text. The answers are compared only when the spelling is the same, since the field
        // keeps the case it is given.
        const int Item =
            Picked.cboDur[C.Column]->findText(QString::fromLatin1(C.Typed), Qt::MatchFixedString);
        ASSERT_GE(Item, 0);
        Picked.cboDur[C.Column]->setCurrentIndex(Item);
        if (Picked.cboDur[C.Column]->itemText(Item) == QString::fromLatin1(C.Typed)) {
            EXPECT_EQ(Text(Picked.labelVLXLine), C.Answer) << C.Word;
        }
    }
}

// Half a duration (".") is refused until it is whole, so OK never answers a line that does not
// parse; later changes still rebuild the line.
TEST(MicroManage, HalfTypedDurationHoldsOkBack)
{
    EnsureQApp();
    TFrmMicroManage Dialog;
    Dialog.Prepare({"Am , 57, 60, 64, x, x, x, x, x, x, x, Q", PageOf("PIANO"), 120});
    Dialog.cboDur[1]->setEditText(".");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "Am , 57, 60, 64, x, x, x, x, x, x, x, Q");
    EXPECT_NE(CheckSeveralDurations(Dialog.State()), "");
    Dialog.cboVol[0]->setCurrentText("90");
    // Column 1 still holds "." here. Its field is written as a bare 60, so one unfinished duration
    // does not stop the volume change in column 0 from reaching the line.
    EXPECT_EQ(Text(Dialog.labelVLXLine), "Am , 57|Q|90|, 60, 64, x, x, x, x, x, x, x, Q");
    Dialog.cboDur[1]->setEditText("H");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "Am , 57|Q|90|, 60|H|100|, 64, x, x, x, x, x, x, x, Q");
    // The check passes again as soon as the last unfinished duration is whole.
    EXPECT_EQ(CheckSeveralDurations(Dialog.State()), "");
}

TEST(MicroManage, PageVolumeZero)
{
    EnsureQApp();
    TFrmMicroManage Dialog;
    Dialog.Prepare({"G, 0, 2, 3, x, Q", PageOf("MANDOLIN", 0), 120});
    // A page volume of 0 leaves the volume box empty, and a field that must spell out its volume
    // then gets 1, not 0.
    EXPECT_EQ(Dialog.cboVol[0]->currentText(), "");
    Dialog.cboDur[0]->setEditText("H");
    EXPECT_EQ(Text(Dialog.labelVLXLine), "G, 0|H|1|, 2, 3, x, Q");
}

// With VORLANE_SHOT_DIR set, pictures of the two dialogs go there for a look.
TEST(LineDialogs, Pictures)
{
    const QString Folder = qEnvironmentVariable("VORLANE_SHOT_DIR");
    // An unset variable and an empty one both end here, before an application object is asked for.
    if (Folder.isEmpty())
        GTEST_SKIP();
    EnsureQApp();
    TfrmNoteSelect Picker;
    Picker.show();
    Picker.grab().save(Folder + "/noteselect.png");
    for (const char* Word : {"MANDOLIN", "PIANO"}) {
        TFrmMicroManage Dialog;
        // The std::string makes this compare the characters; two const char pointers would compare
        // addresses.
        Dialog.Prepare({Word == std::string("PIANO") ? "Am, 57, 60|E|90|R2, 64, x, x, x, x, x, x, x, Q"
                                                     : "G, 0, 2|E|90|, 3, x, Q",
            PageOf(Word), 120});
        Dialog.show();
        Dialog.grab().save(Folder + "/micromanage_" + QString::fromLatin1(Word).toLower() + ".png");
    }
}
