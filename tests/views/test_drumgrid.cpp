/*
 * Tests the drum grid twice, first as column and hit arithmetic without a widget, then as a view
 * that edits a drum area by mouse and keyboard. Each edit changes the grid cell and is stored in
 * the pattern as well. The painted background is checked last.
 */
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "views/DrumGridLayout.h"
#include "views/DrumGridView.h"

TEST(DrumGridLayout, BeatsAndBarLines)
{
    // 3/4, Regular: 12 columns, yellow at 0, 4 and 8, the bar line after column 11 only.
    for (int32_t C = 0; C < 12; ++C) {
        EXPECT_EQ(IsBeatStartColumn(C, FeelRegular), C == 0 || C == 4 || C == 8) << C;
        EXPECT_EQ(IsBarEndColumn(C, FeelRegular, 3), C == 11) << C;
    }
    // 6/8, Jazzy: 18 columns, a beat every third.
    for (int32_t C = 0; C < 18; ++C) {
        EXPECT_EQ(IsBeatStartColumn(C, FeelJazzy), C % 3 == 0) << C;
        EXPECT_EQ(IsBarEndColumn(C, FeelJazzy, 6), C == 17) << C;
    }
    EXPECT_FALSE(IsBarEndColumn(3, FeelRegular, 0)); // numerator 0: no division
    EXPECT_EQ(DrumGridColumnWidth(170, 16), 10);
    // 5 / 16 rounds down to 0, so the width is held at 1.
    EXPECT_EQ(DrumGridColumnWidth(5, 16), 1);
    int32_t Column = 0, Row = 0;
    // Cells are 10 pixels each way here: 35 / 10 = 3 and 25 / 10 = 2.
    EXPECT_TRUE(DrumGridHit(170, 16, 35, 25, Column, Row));
    EXPECT_EQ(Column, 3);
    EXPECT_EQ(Row, 2);
    EXPECT_FALSE(DrumGridHit(170, 16, 165, 5, Column, Row)); // right of the last column
    EXPECT_FALSE(DrumGridHit(170, 16, 5, 85, Column, Row));  // below row 7
}

TEST(DrumGridView, ClicksAndKeysEditAndStore)
{
    EnsureQApp();
    TDrumArea Area;
    NewDrumPattern(Area, 4);
    TDrumGridView View(Area);
    View.resize(170, 81);
    int Edits = 0;
    QObject::connect(&View, &TDrumGridView::edited, [&] { ++Edits; });
    QTest::mouseClick(&View, Qt::LeftButton, {}, QPoint(35, 25));
    EXPECT_EQ(Area.Grid.Cell(3, 2), 5);
    QTest::keyClick(&View, Qt::Key_9);
    EXPECT_EQ(Area.Grid.Cell(3, 2), 9);
    // The arrow only moves the cursor to column 4, so it adds nothing to the edit count.
    QTest::keyClick(&View, Qt::Key_Right);
    QTest::keyClick(&View, Qt::Key_7);
    EXPECT_EQ(Area.Grid.Cell(4, 2), 7);
    QTest::mouseClick(&View, Qt::RightButton, {}, QPoint(35, 25));
    EXPECT_EQ(Area.Grid.Cell(3, 2), 0);
    EXPECT_EQ(Edits, 4);
    // Reloading replaces the grid with the stored pattern, so an edit kept in the grid alone would
    // be lost here.
    LoadPatternIntoGrid(Area, 0);
    EXPECT_EQ(Area.Grid.Cell(4, 2), 7); // stored into the pattern

    const QImage Image = View.grab().toImage();
    // Row 7 was not edited, so y 75 shows bare background.
    EXPECT_EQ(QColor(Image.pixel(5, 75)), QColor(255, 255, 0)); // column 0 starts a beat
    EXPECT_EQ(QColor(Image.pixel(15, 75)), QColor(Qt::white));
    EXPECT_EQ(QColor(Image.pixel(158, 75)), QColor(Qt::black)); // the bar line after column 15
}
