/*
 * Lays out a sheet of tablature and draws it through QPainter, either on a widget or on a paged
 * device. Both ways start in Place, which measures the fonts on the target device and settles the
 * header, the top of the rows and the ink height of a row. PaintScreen then draws the rows that
 * meet a band, while Print walks the pages that PaginateTab hands back. Bars stand two to a row,
 * so row R holds bars 2R and 2R + 1. DrawBar writes in whatever font the painter holds, so the
 * text font must be set before the rows are drawn.
 */
#include "views/TabPainter.h"

#include <algorithm>

#include <QFontMetrics>

namespace {

constexpr int ScreenTextPoints = 10;
constexpr int PaperTextPoints = 12;
constexpr int HeaderPoints = 10;
constexpr int TitlePoints = 16;

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Text with its top left corner at (X, Y), as the layout counts.
void TextOut(QPainter& Painter, int X, int Y, const QString& Text)
{
    // drawText takes the baseline, not the top, so the ascent is added. It is measured on the
    // painter's own device, where the same point size may span a different number of dots.
    Painter.drawText(X, Y + QFontMetrics(Painter.font(), Painter.device()).ascent(), Text);
}

int LegendHeight(const QFontMetrics& Metrics, int Width)
{
    // The very tall box lets the text wrap without a height limit. The width is kept at 1 or more,
    // since a narrow layout can leave no room beside the margins.
    return Metrics
        .boundingRect(QRect(0, 0, std::max(Width, 1), 1 << 20), Qt::TextWordWrap, Q(std::string(TabLegend)))
        .height();
}

} // namespace

QFont TabHeaderFont(int PointSize)
{
    QFont Font(QStringLiteral("Times New Roman"), PointSize);
    Font.setStyleHint(QFont::Serif);
    return Font;
}

QFont TabTextFont(int PointSize)
{
    QFont Font(QStringLiteral("MS Sans Serif"), PointSize);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

TTabPainter::TPlaced TTabPainter::Place(
    const QPaintDevice& Device, const TTabLayout& Layout, bool Paper, int TextPointSize) const
{
    // The metrics of a font belong to the device it is drawn on (a printer has many more dots).
    QPaintDevice* D = const_cast<QPaintDevice*>(&Device);
    const QFontMetrics Small(TabHeaderFont(HeaderPoints), D);
    const QFontMetrics Title(TabHeaderFont(TitlePoints), D);
    const QFontMetrics Text(TabTextFont(TextPointSize), D);
    const int TextWidth = Layout.Right() - Layout.TextLeft;
    TPlaced P;
    P.Layout = Layout;
    // The title counts as no wider than the text area. DrawHeader elides a longer one, so the
    // place reserved here and the text drawn there agree.
    P.Header = PlaceTabHeader(Layout, Paper, Small.height(), LegendHeight(Small, TextWidth),
        std::min(Title.horizontalAdvance(Q(FSheet.Title)), TextWidth), Title.height());
    P.Top = RowsTop(Layout, P.Header);
    // The ink height comes from the text font, the one the rows are drawn in, and not from the
    // header fonts.
    P.Ink = RowInkHeight(Layout, Text.height(), FSheet.Durations);
    return P;
}

// Puts the caller's font back at the end but leaves the pen black. The fonts set here must match
// those Place measured, or the texts would run into each other.
void TTabPainter::DrawHeader(QPainter& Painter, const TPlaced& P) const
{
    const QFont Kept = Painter.font();
    const TTabLayout& L = P.Layout;
    const int Width = L.Right() - L.TextLeft;
    Painter.setPen(Qt::black);

    Painter.setFont(TabHeaderFont(HeaderPoints));
    const QFontMetrics Small(Painter.font(), Painter.device());
    TextOut(Painter, L.TextLeft, P.Header.TuningY,
        Small.elidedText(QStringLiteral("Tuning: ") + Q(FSheet.TuningText), Qt::ElideRight, Width));
    // The legend wraps at the width LegendHeight measured with, in a box that ends where the title
    // begins.
    Painter.drawText(QRect(L.TextLeft, P.Header.LegendY, Width, P.Header.TitleY - P.Header.LegendY),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(std::string(TabLegend)));

    Painter.setFont(TabHeaderFont(TitlePoints));
    const QFontMetrics Title(Painter.font(), Painter.device());
    TextOut(Painter, P.Header.TitleX, P.Header.TitleY,
        Title.elidedText(Q(FSheet.Title), Qt::ElideRight, L.Right() - P.Header.TitleX));
    Painter.setFont(Kept);
}

void TTabPainter::DrawStaff(QPainter& Painter, const TTabLayout& Layout, const TTabBarPlace& Place) const
{
    const QPen Kept = Painter.pen();
    // Flat caps stop a line at its end points, so a thick line does not stick out past the bar.
    Painter.setPen(QPen(Qt::black, Layout.LineWidth, Qt::SolidLine, Qt::FlatCap));
    const int32_t FirstRow = FirstStringRow(FSheet.HighestString);
    // The last row is 5 whatever the instrument; fewer strings mean a later first row. From row 2,
    // for example, four lines are drawn.
    for (int32_t Row = FirstRow; Row <= 5; ++Row) {
        const int32_t Y = StringLineY(Layout, Place.Y, Row);
        Painter.drawLine(Place.X, Y, Place.X + Place.Width, Y);
    }
    const int32_t Top = StringLineY(Layout, Place.Y, FirstRow);
    const int32_t Bottom = Place.Y + Layout.StaffHeight;
    Painter.drawLine(Place.X, Top, Place.X, Bottom);
    // The right border lies on the last dot inside the bar's width, hence the - 1.
    Painter.drawLine(Place.X + Place.Width - 1, Top, Place.X + Place.Width - 1, Bottom);
    Painter.setPen(Kept);
}

bool TTabPainter::DrawBar(QPainter& Painter, const TTabLayout& Layout, std::size_t Index, int32_t RowY) const
{
    const TTabBar& Bar = FSheet.Notes.Bars[Index];
    // PlaceBar supplies the X and the width. Its Y is replaced by the caller's, because on paper a
    // row's height depends on its page and not on its index in the sheet.
    TTabBarPlace Place = PlaceBar(Layout, Index, 0);
    Place.Y = RowY;
    DrawStaff(Painter, Layout, Place);
    const QFontMetrics Metrics(Painter.font(), Painter.device());
    const std::vector<int32_t> Columns = NoteColumns(Place, Bar.Count);
    // The loop follows the columns NoteColumns hands back and not Bar.Count, so a note without a
    // column is left out.
    for (std::size_t I = 0; I < Columns.size(); ++I) {
        const TTabNoteDat& Record = FSheet.Notes.Records[Bar.First + I];
        for (int32_t Slot = 0; Slot < 6; ++Slot) {
            const int32_t Fret = Record.Frets[static_cast<std::size_t>(Slot)];
            // A fret of -1 leaves the string line whole; an open string is 0 and does get its
            // digit.
            if (Fret == -1)
                continue;
            // The digits sit across their string line, which is broken behind them.
            const int32_t LineY = StringLineY(Layout, Place.Y, Slot);
            const QString Text = QString::number(Fret);
            const int Cap = Metrics.capHeight();
            // With a cap height of 7 the box covers LineY - 4 to LineY + 5 and the baseline lies
            // at LineY + 4, which centres the digits on the line with a small white margin. The
            // box must be filled before the text is drawn.
            Painter.fillRect(
                QRect(Columns[I] - 1, LineY - Cap / 2 - 1, Metrics.horizontalAdvance(Text) + 2, Cap + 3),
                Qt::white);
            Painter.drawText(Columns[I], LineY + (Cap + 1) / 2, Text);
        }
        if (FSheet.Durations)
            TextOut(Painter, Columns[I], DurationTextY(Layout, Place.Y), Q(Record.DurationText));
    }
    return Bar.Overflows();
}

TTabLayout TTabPainter::ScreenLayout(const QPaintDevice& Device, int Width) const
{
    (void)Device;
    return ScreenTabLayout(Width);
}

int TTabPainter::ScreenHeight(const QPaintDevice& Device, int Width) const
{
    // Uses the same placement as PaintScreen, so the height answered here fits what is painted at
    // that width.
    const TPlaced P = Place(Device, ScreenLayout(Device, Width), false, ScreenTextPoints);
    return ScreenPaintHeight(P.Layout, P.Top, FSheet.Notes.RowCount());
}

TRowRange TTabPainter::PaintScreen(QPainter& Painter, int Width, const QRect& Band, bool& Overflowed) const
{
    const TPlaced P =
        Place(*Painter.device(), ScreenLayout(*Painter.device(), Width), false, ScreenTextPoints);
    Painter.setPen(Qt::black);
    // The header is drawn whole even when the band touches only a part of it.
    if (Band.top() <= P.Header.Bottom)
        DrawHeader(Painter, P);
    Painter.setFont(TabTextFont(ScreenTextPoints));
    const TRowRange Rows =
        RowsInBand(P.Layout, P.Top, FSheet.Notes.RowCount(), P.Ink, Band.top(), Band.bottom());
    for (std::size_t Row = Rows.First; Row < Rows.End; ++Row) {
        // The upper bound guards the last row of an odd count: with 5 bars, row 2 draws bar 4
        // alone. DrawBar stands before the || so that it runs for each bar even after an overflow
        // was found.
        for (std::size_t Index = Row * 2; Index < std::min(Row * 2 + 2, FSheet.Notes.Bars.size()); ++Index)
            Overflowed = DrawBar(Painter, P.Layout, Index, PlaceBar(P.Layout, Index, P.Top).Y) || Overflowed;
    }
    return Rows;
}

// Answers 0 when painting cannot start on the device, otherwise the number of pages.
int TTabPainter::Print(QPagedPaintDevice& Device) const
{
    QPainter Painter;
    if (!Painter.begin(&Device))
        return 0;
    const int Dpi = Device.logicalDpiY();
    const TPlaced P =
        Place(Device, PrinterTabLayout(Device.width(), Device.height(), Dpi), true, PaperTextPoints);
    const std::vector<TTabPrintPage> Pages =
        PaginateTab(P.Layout, FSheet.Notes.RowCount(), P.Top, P.Ink, Device.height());
    Painter.setFont(TabTextFont(PaperTextPoints));
    // Measured once with a single digit, so the label starts at the same X on each page and a
    // longer number grows to the right.
    const int PageOneWidth =
        QFontMetrics(TabHeaderFont(PaperTextPoints), &Device).horizontalAdvance("Page: 1");
    // Nothing is drawn past the tablature's right end or the page's foot.
    const QRect Clip(0, 0, std::min(P.Layout.Right() + 1, Device.width()), Device.height());
    for (std::size_t PageIndex = 0; PageIndex < Pages.size(); ++PageIndex) {
        // The painter opens the first page itself; a new page is asked for only between pages, or
        // the print would begin with a blank sheet.
        if (PageIndex > 0)
            Device.newPage();
        Painter.setClipRect(Clip);
        Painter.setPen(Qt::black);
        Painter.setFont(TabHeaderFont(PaperTextPoints));
        TextOut(Painter, PageNumberX(P.Layout, PageOneWidth), 0,
            QStringLiteral("Page: ") + QString::number(PageIndex + 1));
        // DrawHeader hands back the font it found, so setting the text font before it leaves that
        // font in place for the rows.
        Painter.setFont(TabTextFont(PaperTextPoints));
        DrawHeader(Painter, P);
        const TTabPrintPage& Page = Pages[PageIndex];
        for (std::size_t Row = 0; Row < Page.RowCount; ++Row) {
            const std::size_t First = (Page.FirstRow + Row) * 2;
            // Row counts from the top of this page, while Page.FirstRow only chooses the bars:
            // with FirstRow 6, Row 1 draws bars 14 and 15 one pitch below P.Top. The product is
            // taken in 64 bits before it is narrowed.
            const int32_t RowY = static_cast<int32_t>(P.Top + int64_t(Row) * P.Layout.RowPitch());
            for (std::size_t Index = First; Index < std::min(First + 2, FSheet.Notes.Bars.size()); ++Index)
                DrawBar(Painter, P.Layout, Index, RowY);
        }
    }
    Painter.end();
    return static_cast<int>(Pages.size());
}
