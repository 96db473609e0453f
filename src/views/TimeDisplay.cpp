/*
 * Paints a time as one line of text inside an outer and an inner bevel. SetTime splits the
 * milliseconds once and keeps the parts, Text formats those parts, and paintEvent draws the
 * bevels, fills the space they leave and aligns the text in it. The setters return early on an
 * unchanged value, so they ask for a repaint only after a change.
 */
#include "views/TimeDisplay.h"

#include <QPainter>

#include "views/Bevel.h"

TTimeDisplay::TTimeDisplay(QWidget* Owner) : QWidget(Owner)
{
    resize(100, 20);
}

void TTimeDisplay::SetTime(int32_t Ms)
{
    if (Ms == FTime)
        return;
    FTime = Ms;
    FParts = SplitClockTime(Ms);
    // Counts changes of the time and not paints; Qt may merge several updates into one paintEvent.
    ++FDrawCount;
    update();
}

QString TTimeDisplay::Text() const
{
    return QString::fromStdString(FormatClockTime(FParts));
}

void TTimeDisplay::SetBevelInner(TBevelCut V)
{
    if (V == FBevelInner)
        return;
    FBevelInner = V;
    update();
}
void TTimeDisplay::SetBevelOuter(TBevelCut V)
{
    if (V == FBevelOuter)
        return;
    FBevelOuter = V;
    update();
}
void TTimeDisplay::SetBorderStyle(int V)
{
    if (V == FBorderStyle)
        return;
    FBorderStyle = V;
    update();
}
void TTimeDisplay::SetAlignment(TDisplayAlignment V)
{
    if (V == FAlignment)
        return;
    FAlignment = V;
    update();
}

void TTimeDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const int bw = BevelWidthFor(FBevelInner, FBevelOuter);
    const int w = width(), h = height();
    DrawBevel(p, palette(), FBevelOuter, TBevelBox{0, 0, w - 1, h - 1});
    DrawBevel(p, palette(), FBevelInner, TBevelBox{1, 1, w - 3, h - 3});
    const TDisplayRect r{bw, bw, w - 2 * bw, h - 2 * bw};
    p.fillRect(ToQRect(r), palette().color(QPalette::Window));
    const QString text = Text();
    const auto fm = fontMetrics();
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(AlignedTextLeft(r, fm.horizontalAdvance(text), FAlignment), 1 + fm.ascent(), text);
}
