/*
 * Prints tablature to PDF, turns the pages back into images and looks for ink where it must or
 * must not be, then does the same with the scrolling screen view. SheetOf builds a sheet from text
 * lines, PrintToPdf returns the page images along with the layout they were printed with, and the
 * tests convert between the two units. Printing needs pdftoppm to read the pages back. If
 * VORLANE_SHOTS names a folder, some tests also save their pictures there.
 */
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/PdfPages.h"
#include "../support/QtApp.h"
#include "song/BarGrouping.h"
#include "views/TabPainter.h"
#include "views/TabView.h"

namespace {

using TLines = std::vector<std::string>;

TTabSheet SheetOf(const TLines& Lines, const std::string& Title = "Reel", bool Durations = true)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    TLines Grouped = *GroupLinesByBars(Lines, Page, 120, "0404");
    // An empty line ends a bar, so the last bar is closed like the others.
    Grouped.emplace_back();
    TTabSheet Sheet;
    Sheet.Notes = BuildTabNotes(Grouped, Page);
    Sheet.TuningText = TuningDisplayText(Page);
    Sheet.Title = Title;
    Sheet.Durations = Durations;
    Sheet.HighestString = Page.HighestString;
    return Sheet;
}

TLines Song(int Count)
{
    TLines Lines;
    for (int I = 0; I < Count; ++I)
        Lines.push_back("G, " + std::to_string(I % 13) + ", " + std::to_string((I * 7) % 15) + ", x, " +
            std::to_string(I % 5) + ", Q");
    return Lines;
}

// A4 at 300 dpi with 10 mm margins: what the page checks below measure against.
constexpr int PdfDpi = 300;
// One image pixel stands for 300 / 60 = 5 print dots, so checks on images allow a pixel for
// rounding.
constexpr int ImageDpi = 60;

struct TPrinted {
    int Pages = 0;
    std::vector<QImage> Images;
    QRect Paint; // the printable area in image pixels
    TTabLayout Layout;
    // In print dots, like Layout and unlike Paint, which is in image pixels.
    int DeviceHeight = 0;
};

TPrinted PrintToPdf(const TTabSheet& Sheet, const QString& Pdf)
{
    TPrinted Result;
    {
        // The writer lives in its own block so that it is gone before the file is read back.
        // Resolution, page size and margins are set first, because width() and height() depend on
        // them.
        QPdfWriter Writer(Pdf);
        Writer.setResolution(PdfDpi);
        Writer.setPageSize(QPageSize(QPageSize::A4));
        Writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        Result.Layout = PrinterTabLayout(Writer.width(), Writer.height(), PdfDpi);
        Result.DeviceHeight = Writer.height();
        // The layout counts from the corner of the printable area, but the images show the whole
        // sheet of paper. This offset joins them: 10 mm is about 118 dots, or 23 image pixels.
        const QRect Dots = Writer.pageLayout().paintRectPixels(PdfDpi);
        Result.Paint = QRect(Dots.x() * ImageDpi / PdfDpi, Dots.y() * ImageDpi / PdfDpi,
            Dots.width() * ImageDpi / PdfDpi, Dots.height() * ImageDpi / PdfDpi);
        Result.Pages = TTabPainter(Sheet).Print(Writer);
    }
    Result.Images = PdfPageImages(Pdf, ImageDpi);
    return Result;
}

int ToImage(int Dots)
{
    // Multiplying comes first; ImageDpi / PdfDpi alone would be 0 in integers.
    return Dots * ImageDpi / PdfDpi;
}

TEST(TabPrint, ThousandLinesPrintPageByPageInsideTheMargins)
{
    EnsureQApp();
    QTemporaryDir Dir;
    const TTabSheet Sheet = SheetOf(Song(1000));
    ASSERT_EQ(Sheet.Notes.Bars.size(), 250u);
    const TPrinted P = PrintToPdf(Sheet, Dir.filePath("song.pdf"));
    ASSERT_GT(P.Pages, 1);
    ASSERT_EQ(int(P.Images.size()), P.Pages) << "pdftoppm (poppler-utils) must be installed";
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS")) {
        P.Images.front().save(qEnvironmentVariable("VORLANE_SHOTS") + "/print_first.png");
        P.Images.back().save(qEnvironmentVariable("VORLANE_SHOTS") + "/print_last.png");
    }
    const int Right = P.Paint.left() + ToImage(P.Layout.Right()) + 1;
    for (int I = 0; I < P.Pages; ++I) {
        SCOPED_TRACE(I + 1);
        const QImage& Page = P.Images[I];
        const QRect Ink = InkBox(Page);
        // A blank page has a null ink box whose right() is -1, which would slip through the
        // right-hand check below, so it stops here.
        ASSERT_FALSE(Ink.isNull());
        EXPECT_TRUE(P.Paint.adjusted(-1, -1, 1, 1).contains(Ink))
            << Ink.x() << "," << Ink.y() << " " << Ink.width() << "x" << Ink.height();
        EXPECT_LE(Ink.right(), Right);
        // "Page: N" at the top right, and rows of tablature below the header on every page.
        EXPECT_TRUE(HasInk(Page,
            QRect(P.Paint.left() + P.Paint.width() / 2, P.Paint.top(), P.Paint.width() / 2, ToImage(60))));
        const int RowsTop = P.Paint.top() + ToImage(P.Layout.FirstRowTop);
        EXPECT_TRUE(
            HasInk(Page, QRect(P.Paint.left(), RowsTop, P.Paint.width(), ToImage(P.Layout.StaffHeight))));
    }
    // The last page holds the last row, nothing more: 125 rows a full page at a time.
    const int PerPage = int(
        PaginateTab(P.Layout, 125, P.Layout.FirstRowTop, RowInkHeight(P.Layout, 60, true), P.DeviceHeight)[0]
            .RowCount);
    // Division rounded up: with 9 rows to a page, for example, 125 rows would need (125 + 8) / 9 =
    // 14 pages. It works because the header returns on each page and leaves the same room for
    // rows.
    EXPECT_EQ(P.Pages, (125 + PerPage - 1) / PerPage);
}

TEST(TabPrint, AFullLastPageGetsNoPageOfItsOwnHeader)
{
    EnsureQApp();
    QTemporaryDir Dir;
    // Find how many rows fill one page, then print exactly that many.
    const TPrinted Probe = PrintToPdf(SheetOf(Song(4 * 2 * 30)), Dir.filePath("probe.pdf"));
    // The first page tells how many rows fit only if the song runs on to a second one; otherwise
    // the count would just be the length of the song.
    ASSERT_GT(Probe.Pages, 1);
    const TTabSheet Full = SheetOf(Song(4 * 2 * 7));
    const std::vector<TTabPrintPage> Planned = PaginateTab(
        Probe.Layout, 30, Probe.Layout.FirstRowTop, RowInkHeight(Probe.Layout, 60, true), Probe.DeviceHeight);
    const int RowsPerPage = int(Planned[0].RowCount);
    // The boundary case: the rows fill the page exactly, and a page break made after the last row,
    // rather than before a next one, would show as a second page.
    const TPrinted P = PrintToPdf(SheetOf(Song(4 * 2 * RowsPerPage)), Dir.filePath("full.pdf"));
    EXPECT_EQ(P.Pages, 1);
    EXPECT_EQ(P.Images.size(), 1u);
    // The last row's ink reaches down the page but stays on it.
    const QRect Ink = InkBox(P.Images[0]);
    // Guards against a page that passes merely because it is half empty.
    EXPECT_GT(Ink.bottom(), P.Paint.top() + P.Paint.height() * 3 / 4);
    EXPECT_LE(Ink.bottom(), P.Paint.bottom() + 1);
    (void)Full;
}

TEST(TabPrint, LongTitlesAndCrowdedBarsStayInsideTheMargin)
{
    EnsureQApp();
    QTemporaryDir Dir;
    // The crowded bar is the right one of its row, so its long durations run at the right end.
    TTabSheet Sheet = SheetOf({}, std::string(200, 'W'));
    // The bars are written out by hand and skip GroupLinesByBars, so 32 lines stay together in the
    // second bar, however long their durations add up to.
    TLines Lines = {"G, 0, x, x, x, W", ""};
    Lines.insert(Lines.end(), 32, "G, 12, 12, 12, 12, Q-E-S");
    Lines.emplace_back();
    Sheet.Notes = BuildTabNotes(Lines, NewInstrumentPage("MANDOLIN"));
    ASSERT_EQ(Sheet.Notes.Bars.size(), 2u);
    const TPrinted P = PrintToPdf(Sheet, Dir.filePath("wide.pdf"));
    ASSERT_EQ(P.Images.size(), 1u);
    const QRect Ink = InkBox(P.Images[0]);
    EXPECT_GE(Ink.left(), P.Paint.left() - 1);
    EXPECT_LE(Ink.right(), P.Paint.left() + ToImage(P.Layout.Right()) + 1);
}

TEST(TabPrint, EmptySongPrintsOnePageWithItsHeader)
{
    EnsureQApp();
    QTemporaryDir Dir;
    const TPrinted P = PrintToPdf(SheetOf({}), Dir.filePath("empty.pdf"));
    EXPECT_EQ(P.Pages, 1);
    ASSERT_EQ(P.Images.size(), 1u);
    EXPECT_FALSE(InkBox(P.Images[0]).isNull());
    EXPECT_FALSE(HasInk(P.Images[0],
        QRect(0, P.Paint.top() + ToImage(P.Layout.FirstRowTop), P.Images[0].width(), P.Images[0].height())));
}

TEST(TabView, ScrollingPaintsOnlyTheRowsInView)
{
    EnsureQApp();
    // Sheet is declared before the scroll area, so it outlives the view that is given a pointer to
    // it. The area owns the view once setWidget is called.
    const TTabSheet Sheet = SheetOf(Song(1000));
    QScrollArea Area;
    Area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* View = new TTabView;
    Area.setWidget(View);
    Area.resize(628, 400);
    View->SetSheet(&Sheet);
    Area.show();
    // The width is the viewport's and not the area's, as frame and vertical scroll bar take their
    // share.
    View->FitWidth(Area.viewport()->width());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Area));
    EXPECT_GT(View->height(), 125 * 112);
    // Waits for the paint itself, not for a time it may take longer than.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View->LastPaintedRows().End > 0; }, 2000));
    const TRowRange First = View->LastPaintedRows();
    EXPECT_EQ(First.First, 0u);
    EXPECT_GT(First.End, 0u); // it was painted at all
    // A viewport at most 400 pixels high holds about three and a half rows of 112, so a few rows
    // may be painted and never the 125.
    EXPECT_LE(First.End, 5u);

    // Scrolling 100 row heights lands a little before row 100, because the header takes up space
    // above the first row; hence the range of 96 to 106.
    Area.verticalScrollBar()->setValue(100 * 112);
    EXPECT_TRUE(QTest::qWaitFor([&] { return View->LastPaintedRows().First > 0; }, 2000));
    const TRowRange Later = View->LastPaintedRows();
    EXPECT_GE(Later.First, 96u);
    EXPECT_LE(Later.End, 106u);
    EXPECT_GT(Later.End, Later.First);
    const QImage Shot = Area.grab().toImage();
    EXPECT_FALSE(Shot.isNull());
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Shot.save(qEnvironmentVariable("VORLANE_SHOTS") + "/tabview_scrolled.png");
}

TEST(TabView, DrawsTheHeaderAndFourStringLines)
{
    EnsureQApp();
    const TTabSheet Sheet = SheetOf(Song(8));
    TTabView View;
    View.resize(628, 100);
    View.SetSheet(&Sheet);
    View.FitWidth(628);
    const QImage Shot = View.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Shot.save(qEnvironmentVariable("VORLANE_SHOTS") + "/tabview_eight.png");
    const TTabLayout L = ScreenTabLayout(628);
    // Eight lines make two bars and so a single row, which leaves the height at header plus one
    // row.
    EXPECT_EQ(View.height(), L.FirstRowTop + L.RowPitch());
    // A mandolin has string rows 2..5: nothing at row 0 and 1 between the notes, lines below.
    const int X = L.LeftMargin + 3;
    // String lines are 15 pixels apart, so rows 2 and 5 lie 30 and 75 below the row's top.
    EXPECT_TRUE(HasInk(Shot, QRect(X, L.FirstRowTop + 2 * 15, 1, 1)));
    EXPECT_TRUE(HasInk(Shot, QRect(X, L.FirstRowTop + 5 * 15, 1, 1)));
    EXPECT_FALSE(HasInk(Shot, QRect(X + 3, L.FirstRowTop, 1, 1)));
    EXPECT_FALSE(HasInk(Shot, QRect(X + 3, L.FirstRowTop + 15, 1, 1)));
    EXPECT_TRUE(HasInk(Shot, QRect(0, L.HeaderTop, 628, 80)));
}

} // namespace

namespace {

// A narrow view wraps the legend and moves the rows down below it.
TEST(TabView, NarrowViewKeepsTheHeaderClearOfTheRows)
{
    EnsureQApp();
    const TTabSheet Sheet = SheetOf(Song(8), "A title much longer than the narrow view is wide");
    TTabView Wide, Narrow;
    Wide.SetSheet(&Sheet);
    Wide.FitWidth(628);
    Narrow.SetSheet(&Sheet);
    Narrow.FitWidth(260);
    EXPECT_GT(Narrow.height(), Wide.height());
    const QImage Shot = Narrow.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Shot.save(qEnvironmentVariable("VORLANE_SHOTS") + "/tabview_narrow.png");
    // The rows' ink starts below a blank band under the header.
    const TTabLayout L = ScreenTabLayout(260);
    // Measured from the bottom, because the wrapped header pushes the rows down by an amount the
    // layout does not tell. This works as long as the song fits in one row.
    const int RowsTop = Narrow.height() - L.RowPitch();
    EXPECT_FALSE(HasInk(Shot, QRect(0, RowsTop - 8, 260, 4)));
    // Nothing may pass the layout's right edge over the full height, so the long title must be
    // kept within the width too.
    EXPECT_FALSE(HasInk(Shot, QRect(L.Right() + 1, 0, 260 - L.Right() - 1, Shot.height())));
}

} // namespace
