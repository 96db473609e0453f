#pragma once
// The calculator's chord diagram: strings and frets of the selected voicing with a dot, note
// name or degree per string. A click asks the window to play the shown chord.

#include <QColor>
#include <QImage>
#include <QWidget>

#include "chords/ChordBox.h"

class QPainter;

// Paints Box into a Width x Height area at the painter's origin on a Background fill, with the
// font's face at the diagram's text heights. Screen and clipboard picture share it.
void PaintChordDiagram(QPainter& Painter, const TCurrChordBox& Box, int Width, int Height, const QFont& Font,
    const QColor& Background);

class TChordDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TChordDiagram(QWidget* Owner = nullptr);

    const TCurrChordBox& ChordBox() const { return FChordBox; }
    void SetChordBox(const TCurrChordBox& Box);

    // The diagram as a picture of the widget's size with the chord name at its top left corner.
    QImage Picture() const;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TCurrChordBox FChordBox;
};
