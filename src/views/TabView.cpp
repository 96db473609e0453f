/*
 * Shows a tablature sheet on a widget as tall as its drawing. SetSheet keeps the caller's pointer
 * and refits the height; each paint draws the exposed rows, records them and emits BarOverflowed
 * if a bar was cut.
 */
#include "views/TabView.h"

#include <QPaintEvent>

TTabView::TTabView(QWidget* Owner) : QWidget(Owner)
{
    // Qt no longer erases the background, so paintEvent must fill the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(TabTextFont(10));
}

void TTabView::SetSheet(const TTabSheet* Sheet)
{
    FSheet = Sheet;
    FitWidth(width());
    update();
}

void TTabView::FitWidth(int Width)
{
    const int Height = FSheet != nullptr ? TTabPainter(*FSheet).ScreenHeight(*this, Width) : 0;
    if (Width != width() || Height != height())
        setFixedSize(Width, std::max(Height, 1));
}

void TTabView::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    Painter.fillRect(Event->rect(), Qt::white);
    ++FPaintCount;
    FLastRows = {};
    if (FSheet == nullptr)
        return;
    bool Overflowed = false;
    FLastRows = TTabPainter(*FSheet).PaintScreen(Painter, width(), Event->rect(), Overflowed);
    if (Overflowed)
        emit BarOverflowed();
}
