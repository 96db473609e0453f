#include "views/TimeDisplay.h"

#include <QPainter>

#include "views/Bevel.h"

TTimeDisplay::TTimeDisplay(QWidget* owner) : QWidget(owner)
{
    resize(100, 20);
}

void TTimeDisplay::SetTime(int32_t ms)
{
    if (ms == FTime)
        return;
    FTime = ms;
    FParts = SplitClockTime(ms);
    ++FDrawCount;
    update();
}

QString TTimeDisplay::Text() const
{
    return QString::fromStdString(FormatClockTime(FParts));
}

void TTimeDisplay::SetBevelInner(TBevelCut v)
{
    if (v == FBevelInner)
        return;
    FBevelInner = v;
    update();
}
void TTimeDisplay::SetBevelOuter(TBevelCut v)
{
    if (v == FBevelOuter)
        return;
    FBevelOuter = v;
    update();
}
void TTimeDisplay::SetBorderStyle(int v)
{
    if (v == FBorderStyle)
        return;
    FBorderStyle = v;
    update();
}
void TTimeDisplay::SetAlignment(TDisplayAlignment v)
{
    if (v == FAlignment)
        return;
    FAlignment = v;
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
