#pragma once
// Bar, beat and tick in three bevelled boxes, fed by the window's position timer.

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "views/PosDisplayLayout.h"

class TPosDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TPosDisplay(QWidget* Owner = nullptr);

    // Zero-based values as the position calculator gives them; shown as Bar+1, Beat+1, Tick.
    void SetPosition(int Bar, int Beat, int Tick);
    int Bar() const { return FBar; }
    int Beat() const { return FBeat; }
    int Tick() const { return FTick; }
    // The text of box 0 (bar), 1 (beat) or 2 (tick) as drawn: Bar + 1, Beat + 1, Tick.
    QString BoxText(int Box) const;
    void SetBar(int V);
    void SetBeat(int V);
    void SetTick(int V);

    int Spacing() const { return FSpacing; }
    void SetSpacing(int V);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut V);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut V);
    // Stored only; the drawing does not use it.
    int BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int V);
    QColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(const QColor& C);
    TDisplayAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TDisplayAlignment V);

    TPosDisplayLayout Layout() const;
    int BoxUnderMouse() const { return FBoxUnderMouse; }
    // How many times the values were drawn; lets a test see that a repeat draws nothing.
    int DrawCount() const { return FDrawCount; }

signals:
    // box 0 = bar, 1 = beat, 2 = tick; fired at once on press and then on auto-repeat.
    void OnBoxClicked(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int Box);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void RepeatTimerTick();
    void TrackMouse(int X, int Y);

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
