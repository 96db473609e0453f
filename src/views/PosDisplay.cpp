/*
 * Shows three numbers in boxes and turns a button held over one of them into a run of click
 * signals. The geometry is computed afresh for each paint and mouse event, so setters only store a
 * value and ask for a repaint. TrackMouse keeps the index of the box under the mouse, which both
 * the press handler and the repeat timer read. The timer runs from a press until a release or
 * until the mouse is seen outside the boxes.
 */
#include "views/PosDisplay.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "views/Bevel.h"

TPosDisplay::TPosDisplay(QWidget* Owner) : QWidget(Owner)
{
    resize(100, 20);
    FBackgroundColor = palette().color(QPalette::Button);
    // Without tracking, Qt reports moves only while a button is down, and the box under the mouse
    // would go stale.
    setMouseTracking(true);
    FRepeatTimer.setSingleShot(false);
    connect(&FRepeatTimer, &QTimer::timeout, this, &TPosDisplay::RepeatTimerTick);
}

void TPosDisplay::SetPosition(int Bar, int Beat, int Tick)
{
    FBar = Bar;
    FBeat = Beat;
    FTick = Tick;
    // Counts and repaints even for unchanged values; only the single-value setters filter those
    // out.
    ++FDrawCount;
    update();
}

QString TPosDisplay::BoxText(int Box) const
{
    // Widened first: the largest bar a song can name still shows one more.
    switch (Box) {
    case 0:
        return QString::number(qint64(FBar) + 1);
    case 1:
        return QString::number(qint64(FBeat) + 1);
    case 2:
        return QString::number(FTick);
    }
    return QString();
}

void TPosDisplay::SetBar(int V)
{
    if (V != FBar)
        SetPosition(V, FBeat, FTick);
}
void TPosDisplay::SetBeat(int V)
{
    if (V != FBeat)
        SetPosition(FBar, V, FTick);
}
void TPosDisplay::SetTick(int V)
{
    if (V != FTick)
        SetPosition(FBar, FBeat, V);
}

void TPosDisplay::SetSpacing(int V)
{
    if (V == FSpacing)
        return;
    FSpacing = V;
    update();
}
void TPosDisplay::SetBevelInner(TBevelCut V)
{
    if (V == FBevelInner)
        return;
    FBevelInner = V;
    update();
}
void TPosDisplay::SetBevelOuter(TBevelCut V)
{
    if (V == FBevelOuter)
        return;
    FBevelOuter = V;
    update();
}
void TPosDisplay::SetBorderStyle(int V)
{
    if (V == FBorderStyle)
        return;
    FBorderStyle = V;
    update();
}
void TPosDisplay::SetBackgroundColor(const QColor& C)
{
    if (C == FBackgroundColor)
        return;
    FBackgroundColor = C;
    update();
}
void TPosDisplay::SetAlignment(TDisplayAlignment V)
{
    if (V == FAlignment)
        return;
    FAlignment = V;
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
        const int X = AlignedTextLeft(l.Boxes[i], fm.horizontalAdvance(text), FAlignment);
        p.setPen(palette().color(QPalette::WindowText));
        // drawText takes the baseline, so the ascent is added to the text's top.
        p.drawText(X, l.TextTop - 1 + fm.ascent(), text);
    }
}

void TPosDisplay::TrackMouse(int X, int Y)
{
    FBoxUnderMouse = PosDisplayBoxAt(Layout(), X, Y);
    if (FBoxUnderMouse >= 0) {
        // Saved on entry only, so later moves between boxes keep the cursor from outside.
        if (!FCursorSaved) {
            FSavedCursor = cursor();
            FCursorSaved = true;
        }
    } else {
        if (FCursorSaved) {
            setCursor(FSavedCursor);
            FCursorSaved = false;
        }
        // Leaving the boxes ends the repeat, and coming back does not resume it without a new
        // press.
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
    // A point above every box, so this runs the same clean-up as moving off them.
    TrackMouse(-1, -1);
}

void TPosDisplay::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    TrackMouse(pt.x(), pt.y());
    // With no receiver connected, the timer is not started at all.
    if (FBoxUnderMouse < 0 || !isSignalConnected(QMetaMethod::fromSignal(&TPosDisplay::OnBoxClicked)))
        return;
    FClickButton = e->button();
    FClickShift = e->modifiers();
    // Starting at 300 also resets the interval that an earlier hold had shortened.
    FRepeatTimer.start(300);
    emit OnBoxClicked(FClickButton, FClickShift, FBoxUnderMouse);
}

void TPosDisplay::mouseReleaseEvent(QMouseEvent*)
{
    FRepeatTimer.stop();
}

void TPosDisplay::RepeatTimerTick()
{
    // Sends the button and modifiers of the press but the current box, so dragging onto a
    // neighbour can continue there.
    emit OnBoxClicked(FClickButton, FClickShift, FBoxUnderMouse);
    FRepeatTimer.setInterval(NextRepeatInterval(FRepeatTimer.interval()));
}
