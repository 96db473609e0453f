/*
 * Paints the drum grid of a TDrumArea and turns mouse and key input into edits of it. A click
 * first moves the current cell, then a character goes to DrumGridKey, and Apply repaints and
 * reports a change. Grid and selection live in the area, which is held by reference and must
 * outlive the view. The current cell, the drag anchor and the last typed level belong to the view.
 */
#include "views/DrumGridView.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "views/DrumGridLayout.h"

TDrumGridView::TDrumGridView(TDrumArea& Area, QWidget* Parent) : QWidget(Parent), FArea(Area)
{
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Left Click: Set volume level (1-9)  Right Click: Erase"));
    QFont Mono(QStringLiteral("Courier New"));
    Mono.setStyleHint(QFont::Monospace);
    // Nine pixels let the digits fit into rows ten pixels high.
    Mono.setPixelSize(9);
    setFont(Mono);
    setMinimumHeight(DrumGridRows * DrumGridRowHeight + 1);
}

QSize TDrumGridView::sizeHint() const
{
    return {600, DrumGridRows * DrumGridRowHeight + 1};
}

void TDrumGridView::SetNumerator(int32_t Numerator)
{
    // A numerator below 1 is ignored and the previous one stays in force.
    if (Numerator >= 1)
        FNumerator = Numerator;
    update();
}

void TDrumGridView::SetCurrentCell(int32_t Column, int32_t Row)
{
    // The inner max keeps the bounds in order for an empty grid, which clamp requires. The arrow
    // keys rely on this clamping to stop at the edges.
    FColumn = std::clamp(Column, 0, std::max(FArea.Grid.Columns - 1, 0));
    FRow = std::clamp(Row, 0, DrumGridRows - 1);
    // Shrinks the selection to one cell and moves the anchor there, so a following Shift-drag
    // starts from this cell.
    FArea.Selection = {FColumn, FRow, FColumn, FRow};
    FAnchorColumn = FColumn;
    FAnchorRow = FRow;
    update();
}

void TDrumGridView::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const int32_t Columns = FArea.Grid.Columns;
    const TGridRect& Sel = FArea.Selection;
    for (int32_t Column = 0; Column < Columns; ++Column) {
        for (int32_t Row = 0; Row < DrumGridRows; ++Row) {
            const TCellBox Box = DrumGridCellBox(width(), Columns, Column, Row);
            const QRect Cell(Box.Left, Box.Top, Box.Width, Box.Height);
            const bool Selected =
                Column >= Sel.Left && Column <= Sel.Right && Row >= Sel.Top && Row <= Sel.Bottom;
            QColor Fill = IsBeatStartColumn(Column, FArea.Feel) ? QColor(255, 255, 0) : QColor(Qt::white);
            if (Selected)
                Fill = palette().color(QPalette::Highlight);
            P.fillRect(Cell, Fill);
            P.setPen(QColor(200, 200, 200));
            // An outline reaches one pixel past its rectangle to the right and below, so it is
            // shrunk to stay in the cell.
            P.drawRect(Cell.adjusted(0, 0, -1, -1));
            if (const int32_t Level = FArea.Grid.Cell(Column, Row)) {
                P.setPen(Selected ? Qt::white : Qt::black);
                P.drawText(Cell, Qt::AlignCenter, QString::number(Level));
            }
            if (IsBarEndColumn(Column, FArea.Feel, FNumerator)) {
                // The wide line is set in from the edge because the next column is filled later
                // and would cover what spills into it.
                P.setPen(QPen(Qt::black, 4));
                P.drawLine(Cell.right() - 1, Cell.top(), Cell.right() - 1, Cell.bottom());
            }
        }
    }
}

void TDrumGridView::Apply(const TDrumResult& Result)
{
    update();
    if (Result.Modified)
        emit edited();
}

void TDrumGridView::mousePressEvent(QMouseEvent* Event)
{
    int32_t Column = 0, Row = 0;
    if (!DrumGridHit(width(), FArea.Grid.Columns, static_cast<int32_t>(Event->position().x()),
            static_cast<int32_t>(Event->position().y()), Column, Row))
        return;
    setFocus();
    // Runs for every button and also with Shift, since it sets the anchor that mouseMoveEvent
    // needs. A left press with Shift stops here and edits nothing.
    SetCurrentCell(Column, Row);
    if (Event->button() == Qt::LeftButton && !(Event->modifiers() & Qt::ShiftModifier))
        Apply(DrumGridKey(FArea, Column, Row, FArea.Grid.Cell(Column, Row) ? ' ' : FLastLevel));
    else if (Event->button() == Qt::RightButton)
        Apply(DrumGridKey(FArea, Column, Row, ' '));
}

void TDrumGridView::mouseMoveEvent(QMouseEvent* Event)
{
    // Shift-drag spans a rectangle for the grid's clipboard.
    if (!(Event->buttons() & Qt::LeftButton) || !(Event->modifiers() & Qt::ShiftModifier))
        return;
    int32_t Column = 0, Row = 0;
    if (!DrumGridHit(width(), FArea.Grid.Columns, static_cast<int32_t>(Event->position().x()),
            static_cast<int32_t>(Event->position().y()), Column, Row))
        return;
    // Sorted so that a drag in any direction works: from column 6, row 5 to column 2, row 3 gives
    // 2, 3, 6, 5. The current cell stays at the anchor.
    FArea.Selection = {std::min(FAnchorColumn, Column), std::min(FAnchorRow, Row),
        std::max(FAnchorColumn, Column), std::max(FAnchorRow, Row)};
    update();
}

void TDrumGridView::keyPressEvent(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Left:
        SetCurrentCell(FColumn - 1, FRow);
        return;
    case Qt::Key_Right:
        SetCurrentCell(FColumn + 1, FRow);
        return;
    case Qt::Key_Up:
        SetCurrentCell(FColumn, FRow - 1);
        return;
    case Qt::Key_Down:
        SetCurrentCell(FColumn, FRow + 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Apply(DrumGridKey(FArea, FColumn, FRow, '\r'));
        return;
    default:
        break;
    }
    const QString Text = Event->text();
    // toLatin1 gives 0 for characters outside Latin-1, and those go to the base class.
    if (Text.size() == 1 && Text.at(0).toLatin1() != 0) {
        const char Key = Text.at(0).toLatin1();
        // Blank and "0" don't replace the remembered level, so the next click on an empty cell
        // still writes 1 to 9.
        if (Key >= '1' && Key <= '9')
            FLastLevel = Key;
        Apply(DrumGridKey(FArea, FColumn, FRow, Key));
        return;
    }
    QWidget::keyPressEvent(Event);
}
