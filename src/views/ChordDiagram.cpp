/*
 * Draws a chord diagram with a painter, both on screen and into a picture. LayoutChordDiagram
 * works out the positions first, and PaintChordDiagram then draws the lines, the marks over them
 * and finally the base fret. The widget holds the chord box. paintEvent and Picture hand that box
 * to the same function with the current size, font and button colour, so the two results agree.
 */
#include "views/ChordDiagram.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "views/ChordDiagramLayout.h"

namespace {

constexpr QColor DiagramRed(0xFF, 0, 0);

// The cell is as wide as the text's advance, so blanks around a label count and become its
// padding.
QRect TextCell(const QFontMetrics& Metrics, int X, int Y, const QString& Text)
{
    return QRect(X, Y, Metrics.horizontalAdvance(Text), Metrics.height());
}

} // namespace

void PaintChordDiagram(
    QPainter& P, const TCurrChordBox& Box, int Width, int Height, const QFont& Font, const QColor& Background)
{
    const TChordDiagramLayout L = LayoutChordDiagram(Box, Width, Height);
    // A box that isn't drawn leaves the painter's area untouched, without even the background
    // fill.
    if (!L.Drawn)
        return;
    // Pen, brush and font change below, and Picture goes on drawing with the same painter
    // afterwards.
    P.save();
    P.fillRect(QRect(0, 0, Width, Height), Background);
    P.setPen(Qt::black);
    for (const TDiagramLine& Line : L.Frame)
        P.drawLine(Line.X1, Line.Y1, Line.X2, Line.Y2);
    for (const TDiagramLine& Line : L.Strings)
        P.drawLine(Line.X1, Line.Y1, Line.X2, Line.Y2);
    for (const TDiagramLine& Line : L.FretLines)
        P.drawLine(Line.X1, Line.Y1, Line.X2, Line.Y2);

    QFont TextFont = Font;
    TextFont.setPixelSize(L.FontHeight);
    TextFont.setBold(false);
    TextFont.setItalic(false);
    TextFont.setUnderline(false);
    P.setFont(TextFont);
    // Measured after the pixel size and style are set, because the cells below must fit this font
    // and not the caller's.
    const QFontMetrics Metrics(TextFont);
    for (const TDiagramMark& M : L.Marks) {
        const QString Text = QString::fromStdString(M.Text);
        switch (M.Kind) {
        case TDiagramMarkKind::Cross:
        case TDiagramMarkKind::Open:
            P.setPen(Qt::black);
            P.drawText(
                TextCell(Metrics, M.X, M.Y, Text), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text);
            break;
        case TDiagramMarkKind::Dot: {
            const QRect R(M.X, M.Y, L.DotSize, L.DotSize);
            P.setPen(Qt::black);
            P.setBrush(Qt::NoBrush);
            P.drawEllipse(R);
            P.setBrush(M.Root ? DiagramRed : QColor(Qt::black));
            P.drawEllipse(R);
            P.setBrush(Qt::NoBrush);
            break;
        }
        case TDiagramMarkKind::Label: {
            const QRect Cell = TextCell(Metrics, M.X, M.Y, Text);
            // The larger black box goes first and the white one over it leaves the frame: a 20 x
            // 12 cell gets a 22 x 14 black box. In the other order the white would vanish.
            P.fillRect(Cell.adjusted(-1, -1, 1, 1), Qt::black);
            P.fillRect(Cell, Qt::white);
            P.setPen(M.Root ? DiagramRed : QColor(Qt::black));
            P.drawText(Cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text);
            break;
        }
        }
    }
    if (!L.BaseFretText.empty()) {
        const QString Text = QString::fromStdString(L.BaseFretText);
        P.setPen(Qt::black);
        P.drawText(TextCell(Metrics, L.BaseFretAt.X, L.BaseFretAt.Y, Text),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text);
    }
    P.restore();
}

TChordDiagram::TChordDiagram(QWidget* Owner) : QWidget(Owner)
{
    resize(132, 154);
    setCursor(Qt::PointingHandCursor);
}

void TChordDiagram::SetChordBox(const TCurrChordBox& Box)
{
    FChordBox = Box;
    update();
}

QImage TChordDiagram::Picture() const
{
    QImage Image(size(), QImage::Format_RGB32);
    const QColor Face = palette().color(QPalette::Button);
    // A new QImage holds undefined pixels, and this fill is all that covers them when the box
    // isn't drawn.
    Image.fill(Face);
    QPainter P(&Image);
    PaintChordDiagram(P, FChordBox, width(), height(), font(), Face);
    // The name goes over the picture on the button face, so a pasted diagram says what it shows.
    const QString Name = QString::fromStdString(FChordBox.Name);
    const QFontMetrics Metrics(font());
    const QRect Cell(0, 0, Metrics.horizontalAdvance(Name), Metrics.height());
    // Clears whatever part of the diagram lies under the name. An empty name gives a cell of zero
    // width, so nothing is cleared.
    P.fillRect(Cell, Face);
    P.setPen(Qt::black);
    P.setFont(font());
    P.drawText(Cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Name);
    return Image;
}

void TChordDiagram::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    PaintChordDiagram(P, FChordBox, width(), height(), font(), palette().color(QPalette::Button));
}

void TChordDiagram::mouseReleaseEvent(QMouseEvent* Event)
{
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so
    // dragging off before letting go cancels the click.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit Clicked();
}
