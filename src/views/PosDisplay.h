#pragma once
// Bar, beat and tick in three bevelled boxes, fed by the window's position timer.

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "views/PosDisplayLayout.h"

class TPosDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TPosDisplay(QWidget* owner = nullptr);

    // Zero-based values as the position calculator gives them; shown as Bar+1, Beat+1, Tick.
    void SetPosition(int bar, int beat, int tick);
    int Bar() const { return FBar; }
    int Beat() const { return FBeat; }
    int Tick() const { return FTick; }
    // The text of box 0 (bar), 1 (beat) or 2 (tick) as drawn: Bar + 1, Beat + 1, Tick.
    QString BoxText(int box) const;
    void SetBar(int v);
    void SetBeat(int v);
    void SetTick(int v);

    int Spacing() const { return FSpacing; }
    void SetSpacing(int v);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    // Stored only; the drawing does not use it.
    int BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int v);
    QColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(const QColor& c);
    TDisplayAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TDisplayAlignment v);

    TPosDisplayLayout Layout() const;
    int BoxUnderMouse() const { return FBoxUnderMouse; }
    // How many times the values were drawn; lets a test see that a repeat draws nothing.
    int DrawCount() const { return FDrawCount; }

signals:
    // box 0 = bar, 1 = beat, 2 = tick; fired at once on press and then on auto-repeat.
    void OnBoxClicked(Qt::MouseButton button, Qt::KeyboardModifiers shift, int box);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void RepeatTimerTick();
    void TrackMouse(int x, int y);

    int FBar = 0, FBeat = 0, FTick = 0;
    int FSpacing = 0;
    TBevelCut FBevelInner = TBevelCut::None;
    TBevelCut FBevelOuter = TBevelCut::None;
    int FBorderStyle = 0;
    QColor FBackgroundColor;
    TDisplayAlignment FAlignment = TDisplayAlignment::Center;
    int FBoxUnderMouse = -1;
    bool FCursorSaved = false;
    QCursor FSavedCursor;
    QTimer FRepeatTimer;
    Qt::MouseButton FClickButton = Qt::NoButton;
    Qt::KeyboardModifiers FClickShift;
    int FDrawCount = 0;
};
