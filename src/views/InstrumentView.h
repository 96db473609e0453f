#pragma once
// The drawn instrument of the shown page: a neck on a fretted page, a keyboard on a piano page,
// nothing on a drums page. Paints the display state it is given and reports the mouse in the
// musician's terms: string slot and fret, or piano key.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"
#include "views/NeckLayout.h"

class TInstrumentView : public QWidget {
    Q_OBJECT
public:
    explicit TInstrumentView(QWidget* Parent = nullptr);

    // Neither is owned; both must outlive the view. Call Relayout after the page changed.
    void SetPage(const TTabStorage* Page);
    void SetDisplay(const TInstrumentDisplay* Display);
    // The markers' left edges follow the main window's width, not the box's.
    void SetMainWindowWidth(int Width);
    void Relayout();

    // The hint shown for the hovered cell or key, and whether hints show at all.
    void SetHoverHint(const QString& Hint) { FHoverHint = Hint; }
    const QString& HoverHint() const { return FHoverHint; }
    void SetHintsEnabled(bool On) { FHintsEnabled = On; }
    bool HintsEnabled() const { return FHintsEnabled; }

    const TNeckLayout& NeckLayout() const { return FNeck; }
    const TKeyboardLayout& KeyboardLayout() const { return FKeys; }
    bool ShowsNeck() const { return FNeck.Valid; }
    bool ShowsKeyboard() const;

    // $BBGGRR as a colour; the button-face code resolves to the palette's button colour.
    QColor ToQColor(uint32_t Color) const;

signals:
    // ScaleCell: the press went to a shown scale cell.
    void NeckMouseDown(
        int Slot, int Fret, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, bool ScaleCell);
    void NeckMouseUp(int Slot, int Fret, Qt::MouseButton Button);
    void NeckHover(int Slot, int Fret);
    void KeyMouseDown(int Key, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void KeyHover(int Key);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void PaintNeck(class QPainter& P);
    void PaintNeckShapes(class QPainter& P);
    void PaintKeyboard(class QPainter& P);

    const TTabStorage* FPage = nullptr;
    const TInstrumentDisplay* FDisplay = nullptr;
    int FMainWindowWidth = 0;
    TNeckLayout FNeck;
    TKeyboardLayout FKeys;
    // The drawn neck without its markers and cells, made again after every relayout.
    QImage FNeckImage;
    // A shown marker of each colour, drawn once per marker size.
    const QImage& MarkerImage(uint32_t Color, int Width, int Height);
    struct TMarkerImage {
        uint32_t Color;
        QImage Image;
    };
    std::vector<TMarkerImage> FMarkerImages;
    bool FKeyboard = false;
    QString FHoverHint;
    bool FHintsEnabled = true;
    // The neck cell the last press went to, for its release.
    int FPressSlot = -1, FPressFret = -1;
    int FHoverSlot = -1, FHoverFret = -1, FHoverKey = 0;
};
