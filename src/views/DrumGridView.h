#pragma once
// The drum grid of a "Drums" page: paints a TDrumArea's grid and turns clicks and keys into cell
// edits (a left click sets the level typed last, a right click erases; digits, blank, "0" and
// Enter edit the current cell), each reported so the window can mark the page modified.

#include <QWidget>

#include "song/DrumPatterns.h"

class TDrumGridView : public QWidget {
    Q_OBJECT
public:
    explicit TDrumGridView(TDrumArea& Area, QWidget* Parent = nullptr);

    void SetNumerator(int32_t Numerator);
    int32_t CurrentColumn() const { return FColumn; }
    int32_t CurrentRow() const { return FRow; }
    void SetCurrentCell(int32_t Column, int32_t Row);
    QSize sizeHint() const override;

signals:
    // A cell was edited and stored into the current pattern.
    void edited();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Apply(const TDrumResult& Result);
    TDrumArea& FArea;
    int32_t FNumerator = 4;
    int32_t FColumn = 0, FRow = 0;
    int32_t FAnchorColumn = 0, FAnchorRow = 0;
    char FLastLevel = '5';
};
