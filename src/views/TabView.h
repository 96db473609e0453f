#pragma once
// The drawn tablature on screen: a white sheet as tall as its rows, placed in a scroll area.
// A paint draws only the rows of the exposed band, so scrolling repaints what comes into view.

#include <QWidget>

#include "views/TabPainter.h"

class TTabView : public QWidget {
    Q_OBJECT
public:
    explicit TTabView(QWidget* Owner = nullptr);

    // The sheet to show (kept by the caller while shown); nullptr shows an empty sheet.
    void SetSheet(const TTabSheet* Sheet);
    // Sets the width and takes the height the drawing needs at that width.
    void FitWidth(int Width);

    // Rows drawn by the last paint and by all paints, for the scrolling tests.
    TRowRange LastPaintedRows() const { return FLastRows; }
    int PaintCount() const { return FPaintCount; }

signals:
    // A painted bar held more note lines than it draws.
    void BarOverflowed();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    const TTabSheet* FSheet = nullptr;
    TRowRange FLastRows;
    int FPaintCount = 0;
};
