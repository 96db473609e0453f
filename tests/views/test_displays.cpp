/*
 * Drives the two small readouts, time and song position, and the bevel drawn around them. Values
 * go in through the setters and come back as text. A draw counter shows whether a setter caused a
 * redraw. The last test reads the bevel's colours from a rendered image.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

TEST(TimeDisplay, SplitsTimeAndSkipsRepeats)
{
    EnsureQApp();
    TTimeDisplay d;
    EXPECT_EQ(d.width(), 100);
    EXPECT_EQ(d.height(), 20);
    // 3723456 ms is 1 h, 2 min, 3 s and 456 ms. The hundredths are cut off, not rounded, which
    // gives 45.
    d.SetTime(3723456);
    EXPECT_EQ(d.Text(), "01:02:03.45");
    EXPECT_EQ(d.Hours(), 1);
    EXPECT_EQ(d.CS(), 45);
    const int draws = d.DrawCount();
    d.SetTime(3723456);
    EXPECT_EQ(d.DrawCount(), draws);
    // Rounding would turn 999 ms into a full second; cutting off gives 99.
    d.SetTime(999);
    EXPECT_EQ(d.Text(), "00:00:00.99");
}

TEST(PosDisplay, ShowsOneBasedBarAndBeat)
{
    EnsureQApp();
    TPosDisplay d;
    d.SetPosition(0, 0, 0);
    EXPECT_EQ(d.Bar(), 0);
    // Bar and beat count from 0 inside and from 1 on screen, while the tick is shown as it is.
    EXPECT_EQ(d.BoxText(0), "1");
    EXPECT_EQ(d.BoxText(1), "1");
    EXPECT_EQ(d.BoxText(2), "0");
    // The largest 32-bit bar: adding 1 for display must happen in a wider type or it would
    // overflow.
    d.SetPosition(2147483647, 3, 191);
    EXPECT_EQ(d.BoxText(0), "2147483648");
    EXPECT_EQ(d.BoxText(1), "4");
    EXPECT_EQ(d.BoxText(2), "191");
    d.SetPosition(0, 0, 0);
    d.SetBeat(2);
    EXPECT_EQ(d.Beat(), 2);
    EXPECT_EQ(d.Bar(), 0);
    const int draws = d.DrawCount();
    d.SetTick(0); // unchanged: nothing drawn
    EXPECT_EQ(d.DrawCount(), draws);
    // Paints without complaint (offscreen).
    d.show();
    QImage img(d.size(), QImage::Format_ARGB32);
    d.render(&img);
}

TEST(PosDisplay, BoxClickFiresWithBoxIndexOnlyWhenListened)
{
    EnsureQApp();
    TPosDisplay d;
    d.resize(139, 20);
    d.show();
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(60, 10)); // no listener: harmless
    QSignalSpy spy(&d, &TPosDisplay::OnBoxClicked);
    QTest::mousePress(&d, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 10));
    // The signal comes with the press, before any release.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 1);
    EXPECT_EQ(spy.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(60, 10));
    QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(138, 10)); // outside the boxes
    EXPECT_EQ(spy.count(), 1);
}

TEST(Bevel, ColoursMeetAtTheCorners)
{
    EnsureQApp();
    TTimeDisplay d;
    d.SetBevelOuter(TBevelCut::Lowered);
    QImage img(d.size(), QImage::Format_ARGB32);
    d.render(&img);
    const QRgb shadow = d.palette().color(QPalette::Dark).rgb();
    const QRgb light = d.palette().color(QPalette::Light).rgb();
    // With equal shades the pixel checks below could not tell the two sides apart.
    ASSERT_NE(shadow, light);
    // Outer bevel of the 100 x 20 control: x 0, y 0, width 99, height 19.
    struct Pixel {
        // The dark side owns the top right and bottom left corners, so the light side starts one
        // pixel later, at 99, 1 and 1, 19.
        int X, Y;
        QRgb Colour;
    } pixels[] = {
        {0, 0, shadow},
        {0, 19, shadow},
        {99, 0, shadow},
        {50, 0, shadow},
        {0, 10, shadow},
        {99, 1, light},
        {99, 18, light},
        {99, 19, light},
        {1, 19, light},
        {50, 19, light},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(img.pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
}
