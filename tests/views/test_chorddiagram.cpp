/*
 * Paints the chord diagram into images and judges it by its pixels. A helper turns a key line into
 * a chord box, the box goes into a sized widget, and the grabbed picture is compared or searched
 * for red. Clicks are sent to the same widget and counted through a signal spy.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "views/ChordDiagram.h"

namespace {

TCurrChordBox Box(std::string_view Key, int32_t Strings, int32_t DotType)
{
    TCurrChordBox B;
    KeyToChordBox(B, Key, Strings, true, DotType, 4, StringTuningFromSlots("242445434139"));
    return B;
}

int RedPixels(const QImage& Image)
{
    int Red = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QColor C = Image.pixelColor(X, Y);
            // The comparison adds 0 or 1. Its limits leave room for blended edge pixels around a
            // dot.
            Red += C.red() > 200 && C.green() < 60 && C.blue() < 60;
        }
    return Red;
}

} // namespace

TEST(ChordDiagram, PaintsTheSamePictureEveryTime)
{
    EnsureQApp();
    TChordDiagram D;
    D.resize(132, 154);
    D.SetChordBox(Box("G Major, 0, 0, 2, 3, G, D, B, G, 1, 5, 3, 1", 4, 0));
    const QImage First = D.grab().toImage();
    const QImage Second = D.grab().toImage();
    EXPECT_EQ(First, Second);
    // The root on the highest string is a red dot; the open strings show no dot.
    EXPECT_GT(RedPixels(First), 20);
    // The highest string is now unplayed, and the root left on the lowest string is open, so no
    // red may remain.
    D.SetChordBox(Box("G Major, 0, 0, 2, x, G, D, B, , 1, 5, 3, ", 4, 0));
    EXPECT_EQ(RedPixels(D.grab().toImage()), 0);
}

TEST(ChordDiagram, NothingDrawnWithoutAName)
{
    EnsureQApp();
    TChordDiagram D;
    D.resize(132, 154);
    D.SetChordBox(TCurrChordBox{});
    const QImage Image = D.grab().toImage();
    // The corner pixel stands for the background, so one differing pixel anywhere fails the test.
    const QRgb Corner = Image.pixel(0, 0);
    int Other = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Other += Image.pixel(X, Y) != Corner;
    EXPECT_EQ(Other, 0);
}

TEST(ChordDiagram, ClickAsksToPlay)
{
    EnsureQApp();
    TChordDiagram D;
    D.resize(132, 154);
    QSignalSpy Clicked(&D, &TChordDiagram::Clicked);
    QTest::mouseClick(&D, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(Clicked.count(), 1);
    QTest::mouseClick(&D, Qt::RightButton, {}, QPoint(60, 60));
    EXPECT_EQ(Clicked.count(), 1);
}

TEST(ChordDiagram, PictureCarriesTheName)
{
    EnsureQApp();
    TChordDiagram D;
    D.resize(132, 154);
    D.SetChordBox(Box("G Major, 0, 0, 2, 3, G, D, B, G, 1, 5, 3, 1", 4, 1));
    const QImage Named = D.Picture();
    EXPECT_EQ(Named.size(), QSize(132, 154));
    // Starts from the box already shown, so nothing but the name changes between the pictures.
    TCurrChordBox Unnamed = D.ChordBox();
    Unnamed.Name = "x";
    D.SetChordBox(Unnamed);
    // Only the name's corner differs between the two pictures.
    const QImage Other = D.Picture();
    int Differ = 0, DifferOutside = 0;
    for (int Y = 0; Y < Named.height(); ++Y)
        for (int X = 0; X < Named.width(); ++X)
            if (Named.pixel(X, Y) != Other.pixel(X, Y)) {
                ++Differ;
                DifferOutside += Y > 20;
            }
    EXPECT_GT(Differ, 0);
    EXPECT_EQ(DifferOutside, 0);
}
