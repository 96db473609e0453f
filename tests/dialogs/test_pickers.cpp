/*
 * Checks the key, chord type and scale type pickers in two ways. Tests that call OpenAndWait show
 * a picker without blocking, click in it and read result() and the field holding the choice. Tests
 * of Ask and of the seam block in a modal loop, so their click is queued with WhenModal before the
 * call. A closed key or scale picker reports Cancel, but the chord type picker uses result() for
 * the label number and so has its own NoChoice value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "../support/QtApp.h"
#include "chords/PickerTables.h"
#include "dialogs/DialogSeam.h"
#include "dialogs/ModalResult.h"
#include "dialogs/frmSelectChordType.h"
#include "dialogs/frmSelectKey.h"
#include "dialogs/frmSelectScaleType.h"

namespace {

// Opens a dialog window-modally (without blocking), so a test can click in it and read result().
void OpenAndWait(QDialog& Dialog)
{
    // Tests reuse one dialog over many rounds, so the previous answer is cleared first.
    Dialog.setResult(0);
    Dialog.open();
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
}

void PressEsc(QDialog& Dialog)
{
    QTest::keyClick(&Dialog, Qt::Key_Escape);
}

// Runs Act on the modal dialog as soon as exec() has shown it.
template <class TDialog, class TAct> void WhenModal(TAct Act)
{
    // Act is captured by copy because this function has returned by the time the timer fires.
    QTimer::singleShot(0, [Act] {
        // The cast gives null when no modal dialog is up or when it is of another class, so Act
        // cannot run on the wrong picker.
        auto* D = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(D, nullptr);
        Act(*D);
    });
}

void Hover(QWidget* Widget)
{
    // The event goes straight to the widget, so the test does not depend on where the real cursor
    // is.
    QEnterEvent Enter(QPointF(2, 2), QPointF(2, 2), Widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(Widget, &Enter);
}

void MoveOver(QWidget* Widget)
{
    // No button is held, which makes this a hover and not a drag.
    QMouseEvent Move(QEvent::MouseMove, QPointF(1, 1), Widget->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Move);
}

class Pickers : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
};

} // namespace

TEST_F(Pickers, KeyPickerAnswersTheClickedKey)
{
    TFrmSelectKey Picker;
    // Key numbers run in semitones from A = 1 to G#/Ab = 12, so the initial 4 is C.
    EXPECT_EQ(Picker.SelectedKey, 4);
    EXPECT_EQ(Picker.windowTitle(), "Single Click To Select Scale Key");
    EXPECT_EQ(Picker.size(), QSize(572, 543));
    const std::pair<QPushButton*, int> Buttons[] = {{Picker.BitBtnC, 4}, {Picker.BitBtnD, 6},
        {Picker.BitBtnE, 8}, {Picker.BitBtnF, 9}, {Picker.BitBtnG, 11}, {Picker.BitBtnA, 1},
        {Picker.BitBtnB, 3}, {Picker.BitBtnDb, 5}, {Picker.BitBtnEb, 7}, {Picker.BitBtnGb, 10},
        {Picker.BitBtnAb, 12}, {Picker.BitBtnBB, 2}};
    for (const auto& [Button, Key] : Buttons) {
        OpenAndWait(Picker);
        EXPECT_EQ(Button->size(), QSize(64, 230));
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_EQ(Picker.result(), ModalResult::Ok) << Key;
        EXPECT_EQ(Picker.SelectedKey, Key);
        // KeyButton is the way back from number to button and must agree with what the click
        // stored.
        EXPECT_EQ(Picker.KeyButton(Key), Button);
        EXPECT_FALSE(Picker.isVisible());
    }
    // Naturals below, sharps above; no two keys overlap.
    EXPECT_LT(Picker.BitBtnDb->geometry().bottom(), Picker.BitBtnC->geometry().top());
    for (const auto& [A, KeyA] : Buttons)
        for (const auto& [B, KeyB] : Buttons)
            if (A != B) {
                EXPECT_FALSE(A->geometry().intersects(B->geometry())) << KeyA << " " << KeyB;
            }
    EXPECT_EQ(TFrmSelectKey::KeyName(5), "C#/Db");
    // 13 is one past the last key and gives an empty name, not a wrapped one.
    EXPECT_EQ(TFrmSelectKey::KeyName(13), "");
}

TEST_F(Pickers, KeyPickerClosedKeepsTheKey)
{
    TFrmSelectKey Picker;
    OpenAndWait(Picker);
    // Choosing D first makes the kept key 6, so it cannot be mistaken for the initial 4.
    QTest::mouseClick(Picker.BitBtnD, Qt::LeftButton);
    // The three ways out are the cancel button, Esc and closing the window; they must all give the
    // same answer.
    for (int Way = 0; Way < 3; ++Way) {
        OpenAndWait(Picker);
        if (Way == 0)
            QTest::mouseClick(Picker.BitBtnCancel, Qt::LeftButton);
        else if (Way == 1)
            PressEsc(Picker);
        else
            Picker.close(); // the window frame
        EXPECT_EQ(Picker.result(), ModalResult::Cancel) << Way;
        EXPECT_EQ(Picker.SelectedKey, 6) << Way;
    }
}

TEST_F(Pickers, KeyPickerAsk)
{
    WhenModal<TFrmSelectKey>([](TFrmSelectKey& D) {
        EXPECT_EQ(D.windowTitle(), "Single Click to Select The Key For Scale");
        D.BitBtnGb->click();
    });
    // Ask blocks until the queued click closes the picker. Gb is key 10; a cancelled picker gives
    // an empty optional instead of a number.
    EXPECT_EQ(TFrmSelectKey::Ask(nullptr, QStringLiteral("Single Click to Select The Key For Scale")), 10);
    WhenModal<TFrmSelectKey>([](TFrmSelectKey& D) { D.BitBtnCancel->click(); });
    EXPECT_EQ(TFrmSelectKey::Ask(nullptr, QStringLiteral("x")), std::nullopt);
}

TEST_F(Pickers, ChordTypePickerAnswersTheLabelNumberAndRow)
{
    TfrmSelectChordType Picker;
    EXPECT_EQ(Picker.palette().color(QPalette::Window), QColor(249, 236, 216));
    int Visible = 0;
    for (const TChordTypeLabel& T : ChordTypeLabels) {
        // TypeLabels is indexed by the label's own number, so numbers without a chord type leave
        // null entries, such as 24.
        QLabel* L = Picker.TypeLabels[static_cast<size_t>(T.Number)];
        ASSERT_NE(L, nullptr) << T.Number;
        EXPECT_EQ(L->objectName(), QStringLiteral("Label%1").arg(T.Number));
        OpenAndWait(Picker);
        EXPECT_EQ(L->isVisible(), !T.Hidden) << T.Number;
        // A hidden label cannot be clicked, so the picker is closed by hand before the next round
        // opens it again.
        if (T.Hidden) {
            Picker.reject();
            continue;
        }
        ++Visible;
        // A marker value: without it, a click that failed to store its row could pass on the row
        // left by the label before.
        Picker.ChordTypeIndex = -7;
        QTest::mouseClick(L, Qt::LeftButton);
        // The click gives two different numbers: result() is the label number and ChordTypeIndex
        // the formula row. Label 5, for example, answers 5 with row 7.
        EXPECT_EQ(Picker.result(), T.Number);
        EXPECT_EQ(Picker.ChordTypeIndex, T.Row) << T.Number;
    }
    EXPECT_EQ(Visible, 35);
    // Number 24 belongs to a heading, so it has neither a type label nor a chord type name.
    EXPECT_EQ(Picker.TypeLabels[24], nullptr);

    OpenAndWait(Picker);
    QTest::mouseClick(Picker.TypeLabels[5], Qt::LeftButton);
    EXPECT_EQ(Picker.result(), 5);
    EXPECT_EQ(Picker.ChordTypeIndex, 7);
    EXPECT_EQ(TfrmSelectChordType::ChordTypeName(5), "Maj7");
    EXPECT_EQ(TfrmSelectChordType::ChordTypeName(24), "");
}

TEST_F(Pickers, ChordTypePickerClosedAnswersMinusOne)
{
    TfrmSelectChordType Picker;
    for (int Way = 0; Way < 3; ++Way) {
        OpenAndWait(Picker);
        // Set after opening, so a change could come only from closing. Since the old row survives,
        // a caller must check result() before using ChordTypeIndex.
        Picker.ChordTypeIndex = 31;
        if (Way == 0)
            QTest::mouseClick(Picker.BitBtn1, Qt::LeftButton);
        else if (Way == 1)
            PressEsc(Picker);
        else
            Picker.close();
        EXPECT_EQ(Picker.result(), TfrmSelectChordType::NoChoice) << Way;
        EXPECT_EQ(Picker.ChordTypeIndex, 31) << Way;
    }
    // A click on a heading chooses nothing.
    OpenAndWait(Picker);
    QTest::mouseClick(Picker.Label24, Qt::LeftButton);
    // The picker is still open because nothing was chosen, so the test has to close it itself.
    EXPECT_TRUE(Picker.isVisible());
    Picker.reject();
}

TEST_F(Pickers, ChordTypePickerSuggestsAScale)
{
    TfrmSelectChordType Picker;
    // Stale text from an earlier use; opening the picker must empty it.
    Picker.lblScaleSuggestion->setText(QStringLiteral("left over"));
    OpenAndWait(Picker);
    EXPECT_EQ(Picker.windowTitle(), "Single Click to Select Chord Type");
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), "");
    const QString Mixolydian = QStringLiteral("Scale Suggestion: Mixolydian");
    Hover(Picker.TypeLabels[28]);
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), Mixolydian);
    // Hover sends no leave event, so it is the move over the window itself that empties the
    // suggestion.
    MoveOver(&Picker); // the bare window
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), "");
    // Headings can suggest a scale too, here the same one as type label 28.
    Hover(Picker.Label48);
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), Mixolydian);
    Hover(Picker.Label47); // "Misc" has no suggestion and changes nothing
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), Mixolydian);
    // A plain move over a label sets the suggestion just as entering it does.
    MoveOver(Picker.TypeLabels[21]);
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), "Scale Suggestion: Locrian");
    Hover(Picker.Label46);
    EXPECT_EQ(Picker.lblScaleSuggestion->text(), "Scale Suggestion: Minor (Aeolean)");
    EXPECT_EQ(Picker.lblScaleSuggestion->palette().color(QPalette::WindowText), QColor(Qt::black));
    Picker.reject();
}

TEST_F(Pickers, ChordTypePickerAsk)
{
    WhenModal<TfrmSelectChordType>(
        [](TfrmSelectChordType& D) { QTest::mouseClick(D.TypeLabels[20], Qt::LeftButton); });
    const auto Choice = TfrmSelectChordType::Ask(nullptr);
    ASSERT_TRUE(Choice);
    EXPECT_EQ(Choice->Number, 20);
    // Row is carried beside Number because the two differ: label 20 stands for row 29.
    EXPECT_EQ(Choice->Row, 29);
    WhenModal<TfrmSelectChordType>([](TfrmSelectChordType& D) { D.close(); });
    EXPECT_EQ(TfrmSelectChordType::Ask(nullptr), std::nullopt);
}

TEST_F(Pickers, ScaleTypePickerAnswersTheClickedScale)
{
    TfrmSelectScaleType Picker;
    EXPECT_EQ(Picker.windowTitle(), "Single Click to Select Scale Type");
    // The loop below uses positions in ScaleTypeTexts to index ScaleLabels, so a wrong count has
    // to stop the test here.
    ASSERT_EQ(Picker.ScaleLabels.size(), 28u);
    for (size_t I = 0; I < ScaleTypeTexts.size(); ++I) {
        const QString Text =
            QString::fromLatin1(ScaleTypeTexts[I].data(), static_cast<qsizetype>(ScaleTypeTexts[I].size()));
        EXPECT_EQ(Picker.ScaleLabels[I]->text(), Text);
        OpenAndWait(Picker);
        QTest::mouseClick(Picker.ScaleLabels[I], Qt::LeftButton);
        EXPECT_EQ(Picker.result(), ModalResult::Ok);
        // The answer is the label's full text, with the padding and the step letters after the
        // equals sign, not just the scale name.
        EXPECT_EQ(Picker.ScaleDefinition, Text);
    }
    OpenAndWait(Picker);
    QTest::mouseClick(Picker.ScaleLabels[23], Qt::LeftButton);
    EXPECT_EQ(Picker.ScaleDefinition, "Blues Scale                 =MWHHMW");
}

TEST_F(Pickers, ScaleTypePickerClearScaleAndClose)
{
    TfrmSelectScaleType Picker;
    // The spy has to be attached before the click, since it counts only signals sent after that.
    QSignalSpy Cleared(&Picker, &TfrmSelectScaleType::ClearScaleDisplay);
    OpenAndWait(Picker);
    QTest::mouseClick(Picker.BitBtnClearScale, Qt::LeftButton);
    // Clearing closes with Cancel like a plain close, so the signal and ClearScaleRequested are
    // what tell the two apart.
    EXPECT_EQ(Picker.result(), ModalResult::Cancel);
    EXPECT_EQ(Cleared.count(), 1);
    EXPECT_TRUE(Picker.ClearScaleRequested);
    for (int Way = 0; Way < 3; ++Way) {
        OpenAndWait(Picker);
        // Opening resets the flag; otherwise a later plain close would still look like a request
        // to clear.
        EXPECT_FALSE(Picker.ClearScaleRequested);
        if (Way == 0)
            QTest::mouseClick(Picker.BitBtn1, Qt::LeftButton);
        else if (Way == 1)
            PressEsc(Picker);
        else
            Picker.close();
        EXPECT_EQ(Picker.result(), ModalResult::Cancel) << Way;
    }
    // Still 1, so none of the three plain closes sent the signal.
    EXPECT_EQ(Cleared.count(), 1);

    WhenModal<TfrmSelectScaleType>([](TfrmSelectScaleType& D) { D.BitBtnClearScale->click(); });
    TScaleTypeAnswer A = TfrmSelectScaleType::Ask(nullptr);
    // An empty Definition alone could mean a plain close; ClearScale tells the caller that the
    // display is to be cleared.
    EXPECT_EQ(A.Definition, std::nullopt);
    EXPECT_TRUE(A.ClearScale);
    WhenModal<TfrmSelectScaleType>(
        [](TfrmSelectScaleType& D) { QTest::mouseClick(D.ScaleLabels[1], Qt::LeftButton); });
    A = TfrmSelectScaleType::Ask(nullptr);
    EXPECT_EQ(A.Definition, "Dorian                      =WHWWWHW");
    EXPECT_FALSE(A.ClearScale);
}

TEST_F(Pickers, TheSeamShowsThePickers)
{
    // The seam is used as constructed, so its calls must reach the real pickers and return their
    // answers unchanged, with the caller's title on the key window.
    TDialogSeam Seam;
    WhenModal<TFrmSelectKey>([](TFrmSelectKey& D) {
        EXPECT_EQ(D.windowTitle(), "Single Click To Select Key For Chord");
        D.BitBtnA->click();
    });
    EXPECT_EQ(Seam.SelectKey(nullptr, "Single Click To Select Key For Chord"), 1);
    WhenModal<TfrmSelectChordType>(
        [](TfrmSelectChordType& D) { QTest::mouseClick(D.TypeLabels[5], Qt::LeftButton); });
    const auto Choice = Seam.SelectChordType(nullptr);
    ASSERT_TRUE(Choice);
    EXPECT_EQ(Choice->Number, 5);
    EXPECT_EQ(Choice->Row, 7);
    WhenModal<TfrmSelectScaleType>(
        [](TfrmSelectScaleType& D) { QTest::mouseClick(D.ScaleLabels[0], Qt::LeftButton); });
    EXPECT_EQ(Seam.SelectScaleType(nullptr).Definition, "Major (Ionian)              =WWHWWWH");
}
