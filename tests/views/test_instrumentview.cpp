/*
 * Paints the instrument view into an off-screen image and compares single pixels with the colours
 * expected there, then sends it mouse events and reads the signals it answers with. TViewFixture
 * joins a page, a display and a view; many probe points come from the view's own layout, so layout
 * and painting must agree. The view reads the display when it paints, so a test changes the
 * display first and grabs afterwards. The hint switch is checked apart, with widgets that count
 * tool-tip events.
 */
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"
#include "views/HintSwitch.h"
#include "views/InstrumentView.h"
#include "views/MainLayout.h"

namespace {

// Members are built in the order written and destroyed in reverse: the application exists before
// the widget, and the view, which is given pointers to Page and Display, goes before they do. View
// must stay last.
struct TViewFixture {
    bool AppMade = (EnsureQApp(), true); // before the view
    TTabStorage Page;
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TInstrumentView View;

    // The main window's width is set equal to the view's because marker positions shift with it:
    // at 840, markers move 840 / 266 = 3 pixels to the right.
    explicit TViewFixture(const char* Word, int W = 840, int H = 210) : Page(NewInstrumentPage(Word))
    {
        View.resize(W, H);
        View.SetMainWindowWidth(W);
        View.SetPage(&Page);
        View.SetDisplay(&Display);
    }
    // render() needs no window on screen and draws the palette's background first, so spots the
    // view leaves unpainted show the Window colour.
    QImage Grab()
    {
        QImage Img(View.size(), QImage::Format_RGB32);
        View.render(&Img);
        return Img;
    }
    QPoint Centre(const TNeckRect& R) const { return QPoint(R.Left + R.Width() / 2, R.Top + R.Height() / 2); }
};

QRgb Rgb(int R, int G, int B)
{
    return qRgb(R, G, B);
}

} // namespace

TEST(InstrumentView, MandolinNeckPixels)
{
    TViewFixture F("MANDOLIN");
    const QImage Img = F.Grab();
    const QRgb Window = F.View.palette().color(QPalette::Window).rgb();
    // The fixed points rest on the 840 by 210 mandolin layout: board 60 to 804 by 45 to 165, nut
    // from 45, first wire 87 to 91, string 1 on rows 60 and 61, its pair on 66 and 67. A change to
    // those figures moves the probes too.
    struct TProbe {
        const char* What;
        int X, Y;
        QRgb Want;
    } Probes[] = {
        {"board", 100, 50, Rgb(176, 76, 0)},
        {"fret-3 inlay", 133, 106, Rgb(156, 24, 24)},
        {"fret-12 upper inlay", 3 * 0 + F.View.NeckLayout().CX[11] + 16, 76, Rgb(156, 24, 24)},
        {"nut", 52, 100, Rgb(158, 157, 156)},
        {"fret wire", 89, 100, Rgb(244, 244, 244)},
        // Two pixels thick here, so all outline.
        {"string 1", 300, 61, Rgb(0, 0, 0)},
        {"its pair", 300, 67, Rgb(0, 0, 0)},
        {"between the pair", 300, 64, Rgb(176, 76, 0)},
        {"string beyond the board", 820, 151, Rgb(0, 0, 0)},
        {"upper peg", 2, 38, Rgb(255, 255, 0)},
        {"outside the board", 400, 20, Window},
        {"frame", 400, 0, Rgb(0, 0, 0)},
    };
    for (const TProbe& P : Probes)
        EXPECT_EQ(Img.pixel(P.X, P.Y), P.Want) << P.What << " at " << P.X << "," << P.Y;
}

TEST(InstrumentView, ThickStringsAreWhiteInside)
{
    TViewFixture F("BASS");
    const TNeckLayout& L = F.View.NeckLayout();
    // The outline takes one pixel on either side, so an inside exists from three pixels up. At
    // two, Top + 1 would be the lower outline and the white check below would mislead.
    ASSERT_GE(L.StringThickness, 3);
    const QImage Img = F.Grab();
    const TNeckRect S = L.Strings[0];
    EXPECT_EQ(Img.pixel(300, S.Top), Rgb(0, 0, 0));
    EXPECT_EQ(Img.pixel(300, S.Top + 1), Rgb(255, 255, 255));
}

TEST(InstrumentView, MarkersAndScaleCellsShowTheirColours)
{
    TViewFixture F("MANDOLIN");
    const TNeckLayout& L = F.View.NeckLayout();
    F.Display.FNoteMarkers[3][5] = TNoteMarker{true, InstrumentColors::Blue};
    F.Display.FNoteMarkers[4][7] = TNoteMarker{true, InstrumentColors::Red};
    F.Display.FScaleCells[4][7] = TScaleCell{true, InstrumentColors::Green};
    F.Display.FScaleCells[5][9] = TScaleCell{false, InstrumentColors::Yellow};
    const QImage Img = F.Grab();
    EXPECT_EQ(Img.pixel(F.Centre(L.Markers[3][5])), Rgb(0, 0, 255));
    EXPECT_EQ(Img.pixel(F.Centre(L.Markers[4][7])), Rgb(0, 128, 0)); // the cell lies in front
    const QPoint Hidden = F.Centre(L.Cells[5][9]);
    // Not-equal is enough: a cell that isn't shown leaves whatever neck part lies beneath it, and
    // that colour is not the point here.
    EXPECT_NE(Img.pixel(Hidden), Rgb(255, 255, 0));
}

TEST(InstrumentView, BanjoNotchShowsTheSheet)
{
    TViewFixture F("BANJO");
    const TNeckLayout& L = F.View.NeckLayout();
    const QImage Img = F.Grab();
    const QRgb Window = F.View.palette().color(QPalette::Window).rgb();
    EXPECT_EQ(Img.pixel(L.Notch.Left + 20, L.Notch.Top + L.Notch.Height() / 2 + 5), Window);
    // One fret width past the notch's right edge, X0 + 4 * FretWidth, the bottom row is board
    // again.
    EXPECT_EQ(Img.pixel(L.X0 + 5 * L.FretWidth, L.BoardBottom - 3), Rgb(176, 76, 0));
}

TEST(InstrumentView, DrumsPagePaintsNoNeck)
{
    TViewFixture F("DRUMS");
    EXPECT_FALSE(F.View.ShowsNeck());
    EXPECT_FALSE(F.View.ShowsKeyboard());
    const QImage Img = F.Grab();
    EXPECT_EQ(Img.pixel(100, 50), F.View.palette().color(QPalette::Window).rgb());
}

TEST(InstrumentView, KeyboardPixels)
{
    TViewFixture F("PIANO", 1000, 220);
    ASSERT_TRUE(F.View.ShowsKeyboard());
    F.Display.FPianoKeys[3].Color = InstrumentColors::Silver;
    F.Display.FPianoKeys[51].Color = InstrumentColors::Red;
    const QImage Img = F.Grab();
    const TKeyboardLayout& K = F.View.KeyboardLayout();
    // The keys span 18 to 218 here and black ones end halfway, at 118. So y 200 meets white keys
    // alone, while y 50 reaches the black ones. Keys 1 and 50 keep their default colours.
    EXPECT_EQ(Img.pixel(K.Keys[1].Left + 10, 200), Rgb(255, 255, 255));
    EXPECT_EQ(Img.pixel(K.Keys[3].Left + 15, 200), Rgb(192, 192, 192));
    EXPECT_EQ(Img.pixel(K.Keys[50].Left + 5, 50), Rgb(0, 0, 0));
    EXPECT_EQ(Img.pixel(K.Keys[51].Left + 5, 50), Rgb(255, 0, 0));
    EXPECT_EQ(Img.pixel(K.Keys[1].Left + 10, 10), F.View.palette().color(QPalette::Window).rgb());
}

TEST(InstrumentView, ClicksAndHoverInMusiciansTerms)
{
    TViewFixture F("MANDOLIN");
    F.View.show();
    const TNeckLayout& L = F.View.NeckLayout();
    QSignalSpy Down(&F.View, &TInstrumentView::NeckMouseDown);
    QSignalSpy Up(&F.View, &TInstrumentView::NeckMouseUp);
    QSignalSpy Hover(&F.View, &TInstrumentView::NeckHover);
    QTest::mousePress(&F.View, Qt::RightButton, Qt::NoModifier, F.Centre(L.Markers[2][3]));
    QTest::mouseRelease(&F.View, Qt::RightButton, Qt::NoModifier, F.Centre(L.Markers[3][3]));
    ASSERT_EQ(Down.count(), 1);
    EXPECT_EQ(Down[0][0].toInt(), 2);
    EXPECT_EQ(Down[0][1].toInt(), 3);
    EXPECT_EQ(Down[0][2].value<Qt::MouseButton>(), Qt::RightButton);
    ASSERT_EQ(Up.count(), 1);
    EXPECT_EQ(Up[0][0].toInt(), 2); // the release belongs to the pressed cell
    QTest::mouseMove(&F.View, F.Centre(L.Markers[5][0]));
    // Still the same cell, one pixel on: hovering is reported when the cell changes, so the count
    // stays at one.
    QTest::mouseMove(&F.View, F.Centre(L.Markers[5][0]) + QPoint(1, 0));
    ASSERT_EQ(Hover.count(), 1);
    EXPECT_EQ(Hover[0][0].toInt(), 5);
    EXPECT_EQ(Hover[0][1].toInt(), 0);
    QTest::mousePress(&F.View, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
    EXPECT_EQ(Down.count(), 1);
}

TEST(InstrumentView, KeyClicksNameTheKey)
{
    TViewFixture F("PIANO", 1000, 220);
    F.View.show();
    QSignalSpy Down(&F.View, &TInstrumentView::KeyMouseDown);
    QSignalSpy Hover(&F.View, &TInstrumentView::KeyHover);
    const TKeyboardLayout& K = F.View.KeyboardLayout();
    QTest::mousePress(&F.View, Qt::LeftButton, Qt::NoModifier, QPoint(K.Keys[50].Left + 2, 40));
    QTest::mouseMove(&F.View, QPoint(K.Keys[2].Left + 4, 200));
    ASSERT_EQ(Down.count(), 1);
    EXPECT_EQ(Down[0][0].toInt(), 50);
    ASSERT_EQ(Hover.count(), 1);
    EXPECT_EQ(Hover[0][0].toInt(), 2);
}

namespace {

// Counts the tool-tip events that reach it.
class TTipCounter : public QWidget {
public:
    using QWidget::QWidget;
    int Tips = 0;

protected:
    // Qt runs event filters before event(), so a tip swallowed by a filter is never counted.
    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::ToolTip)
            ++Tips;
        return QWidget::event(Event);
    }
};

} // namespace

TEST(HintSwitch, SilencesTheListedControlsOnly)
{
    EnsureQApp();
    QWidget Root;
    auto* Listed = new TTipCounter(&Root);
    Listed->setObjectName("chkTriplet");
    Listed->setToolTip("Triplet");
    auto* Other = new TTipCounter(&Root);
    Other->setObjectName("SomethingElse");
    Other->setToolTip("Other");
    THintSwitch Hints;
    EXPECT_EQ(Hints.AddNamed(&Root, HintedControlNames), 1);
    // sendEvent delivers before it returns, so the event may live on the stack and the count is
    // ready at once.
    auto AskForTip = [](QWidget* W) {
        QHelpEvent E(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QCoreApplication::sendEvent(W, &E);
    };
    Hints.SetEnabled(false);
    AskForTip(Listed);
    AskForTip(Other);
    EXPECT_EQ(Listed->Tips, 0); // swallowed before the control sees it
    EXPECT_EQ(Other->Tips, 1);
    Hints.SetEnabled(true);
    AskForTip(Listed);
    EXPECT_EQ(Listed->Tips, 1);
    EXPECT_EQ(Listed->toolTip(), "Triplet"); // its own text stays
    EXPECT_TRUE(Hints.Covers(Listed));
    EXPECT_FALSE(Hints.Covers(Other));
}
