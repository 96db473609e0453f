/*
 * Checks the note math dialog: Fill turns the report on the selected lines into labels, and the
 * calculator button calls a replaceable hook without closing the dialog.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/frmNoteMath.h"

namespace {

TEST(frmNoteMath, ShowsTheReport)
{
    EnsureQApp();
    TfrmNoteMath Form;
    EXPECT_EQ(Form.windowTitle(), "Note Math");
    const std::vector<std::string> Lines = {"C, 0, x, x, x, Q", "C, 0, x, x, x, E", "*TEMPO 90"};
    Form.Fill(NoteMathReport(Lines));
    EXPECT_EQ(Form.windowTitle(), "Number of lines selected: 3");
    // A quarter is 192 ticks and an eighth 96, which gives 288; the tempo line counts as selected
    // but adds none. 288 / 192 is 1 with 96 left over, shown as "1 (+)" in bold, while 288 / 96 is
    // exactly 3.
    EXPECT_EQ(Form.lblTotalTicks->text(), "Tick Count: 288");
    EXPECT_EQ(Form.labelTotalQuarter->text(), "1 (+)");
    EXPECT_TRUE(Form.labelTotalQuarter->font().bold());
    EXPECT_EQ(Form.LabelTotalEighth->text(), "3");
    EXPECT_FALSE(Form.LabelTotalEighth->font().bold());
    EXPECT_EQ(Form.LabelTotalSixteenth->text(), "6");
    EXPECT_EQ(Form.labelTotalWhole->text(), "0");
    EXPECT_EQ(Form.labelTotalHalf->text(), "0");
    EXPECT_EQ(Form.Labelwhole->text(), "768");
    EXPECT_EQ(Form.LabelSixtyfourthD->text(), "18");
    // The T labels hold a third of the plain value: 96 / 3 = 32 and, with a sixty-fourth at 12
    // ticks, 12 / 3 = 4.
    EXPECT_EQ(Form.LabelEightT->text(), "32");
    EXPECT_EQ(Form.LabelSixtyFourthT->text(), "4");

    // A later report without a remainder takes the bold style away again.
    Form.Fill(NoteMathReport(std::vector<std::string>{"C, 0, x, x, x, H"}));
    EXPECT_EQ(Form.labelTotalQuarter->text(), "2");
    EXPECT_FALSE(Form.labelTotalQuarter->font().bold());
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS")) {
        Form.Fill(NoteMathReport(Lines));
        Form.grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/notemath.png");
    }
}

TEST(frmNoteMath, CalculatorStartsEachTimeAndTheDialogStays)
{
    EnsureQApp();
    TfrmNoteMath Form;
    int Started = 0;
    Form.StartCalculator = [&] {
        ++Started;
        return false; // even a calculator that does not start is not reported
    };
    Form.Fill(NoteMathReport(std::vector<std::string>{"C, 0, x, x, x, Q"}));
    // exec blocks, so the clicks are queued first and run inside its loop. Return has to end it,
    // or the test would hang.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(Form.BitBtnWindowsCalculator, Qt::LeftButton);
        QTest::mouseClick(Form.BitBtnWindowsCalculator, Qt::LeftButton);
        EXPECT_TRUE(Form.isVisible());
        EXPECT_EQ(Form.lblTotalTicks->text(), "Tick Count: 192");
        QTest::keyClick(&Form, Qt::Key_Return);
    });
    EXPECT_EQ(Form.exec(), QDialog::Accepted);
    EXPECT_EQ(Started, 2);
}

} // namespace
