#include "views/PosDisplay.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "views/Bevel.h"

TPosDisplay::TPosDisplay(QWidget* owner) : QWidget(owner)
{
    resize(100, 20);
    FBackgroundColor = palette().color(QPalette::Button);
    setMouseTracking(true);
    FRepeatTimer.setSingleShot(false);
    connect(&FRepeatTimer, &QTimer::timeout, this, &TPosDisplay::RepeatTimerTick);
}

void TPosDisplay::SetPosition(int bar, int beat, int tick)
{
    FBar = bar;
    FBeat = beat;
    FTick = tick;
    ++FDrawCount;
    update();
}

QString TPosDisplay::BoxText(int box) const
{
    // Widened first: the largest bar a song can name still shows one more.
    switch (box) {
    case 0:
        return QString::number(qint64(FBar) + 1);
    case 1:
        return QString::number(qint64(FBeat) + 1);
    case 2:
        return QString::number(FTick);
    }
    return QString();
}

void TPosDisplay::SetBar(int v)
{
    if (v != FBar)
        SetPosition(v, FBeat, FTick);
}
void TPosDisplay::SetBeat(int v)
{
    if (v != FBeat)
        SetPosition(FBar, v, FTick);
}
void TPosDisplay::SetTick(int v)
{
    if (v != FTick)
        SetPosition(FBar, FBeat, v);
}

void TPosDisplay::SetSpacing(int v)
{
    if (v == FSpacing)
        return;
    FSpacing = v;
    update();
}
void TPosDisplay::SetBevelInner(TBevelCut v)
{
    if (v == FBevelInner)
        return;
    FBevelInner = v;
    update();
}
void TPosDisplay::SetBevelOuter(TBevelCut v)
{
    if (v == FBevelOuter)
        return;
    FBevelOuter = v;
    update();
}
void TPosDisplay::SetBorderStyle(int v)
{
    if (v == FBorderStyle)
        return;
    FBorderStyle = v;
    update();
}
void TPosDisplay::SetBackgroundColor(const QColor& c)
{
    if (c == FBackgroundColor)
        return;
    FBackgroundColor = c;
    update();
}
void TPosDisplay::SetAlignment(TDisplayAlignment v)
{
    if (v == FAlignment)
        return;
    FAlignment = v;
    update();
}

TPosDisplayLayout TPosDisplay::Layout() const
{
    return LayoutPosDisplay(width(), height(), FSpacing, FBevelInner, FBevelOuter, fontMetrics().height());
}

void TPosDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const auto l = Layout();
    for (int i = 0; i < 3; ++i) {
        DrawBevel(p, palette(), FBevelOuter, l.Outer[i]);
        DrawBevel(p, palette(), FBevelInner, l.Inner[i]);
    }
    const auto fm = fontMetrics();
    for (int i = 0; i < 3; ++i) {
        const QRect r = ToQRect(l.Boxes[i]);
        p.fillRect(r, FBackgroundColor);
        const QString text = BoxText(i);
        const int x = AlignedTextLeft(l.Boxes[i], fm.horizontalAdvance(text), FAlignment);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(x, l.TextTop - 1 + fm.ascent(), text);
    }
}

void TPosDisplay::TrackMouse(int x, int y)
{
    FBoxUnderMouse = PosDisplayBoxAt(Layout(), x, y);
    if (FBoxUnderMouse >= 0) {
        if (!FCursorSaved) {
            FSavedCursor = cursor();
            FCursorSaved = true;
        }
    } else {
        if (FCursorSaved) {
            setCursor(FSavedCursor);
            FCursorSaved = false;
        }
        FRepeatTimer.stop();
    }
}

void TPosDisplay::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    TrackMouse(pt.x(), pt.y());
}

void TPosDisplay::leaveEvent(QEvent*)
{
    TrackMouse(-1, -1);
}

void TPosDisplay::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    TrackMouse(pt.x(), pt.y());
    if (FBoxUnderMouse < 0 || !isSignalConnected(QMetaMethod::fromSignal(&TPosDisplay::OnBoxClicked)))
        return;
    FClickButton = e->button();
    FClickShift = e->modifiers();
    FRepeatTimer.start(300);
    emit OnBoxClicked(FClickButton, FClickShift, FBoxUnderMouse);
}

void TPosDisplay::mouseReleaseEvent(QMouseEvent*)
{
    FRepeatTimer.stop();
}

void TPosDisplay::RepeatTimerTick()
{
    emit OnBoxClicked(FClickButton, FClickShift, FBoxUnderMouse);
    FRepeatTimer.setInterval(NextRepeatInterval(FRepeatTimer.interval()));
}
