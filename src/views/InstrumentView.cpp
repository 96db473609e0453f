/*
 * Shows either a fretted neck or a piano keyboard with its coloured marks, and turns mouse
 * positions into signals through hit tests. Relayout chooses between the two from the page and
 * discards everything derived from the old geometry; page, size and window width changes all go
 * through it. The neck's fixed parts are painted once into an image and copied, with the marks
 * from FDisplay laid over it, while the keyboard is drawn anew at each paint. Page and display are
 * pointers, and either may be null.
 */
#include "views/InstrumentView.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QToolTip>

namespace {

// The platform's rectangle and ellipse keep their outline inside (left, top, right, bottom).
QRect Outlined(const TNeckRect& R)
{
    // A one-pixel outline covers one pixel more than the QRect's size, so a box 10 wide is passed
    // as 9.
    return QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
}

const std::array<QString, FretCount + 1>& FretNumbers()
{
    // Built on the first call and kept, so painting the neck doesn't format the numbers again.
    static const std::array<QString, FretCount + 1> Numbers = [] {
        std::array<QString, FretCount + 1> N;
        for (int F = 0; F <= FretCount; ++F)
            N[static_cast<std::size_t>(F)] = QString::number(F);
        return N;
    }();
    return Numbers;
}

const QColor BoardColor(176, 76, 0);
const QColor NutColor(158, 157, 156);
const QColor WireColor(244, 244, 244);
const QColor InlayColor(156, 24, 24);

} // namespace

TInstrumentView::TInstrumentView(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("PaintBoxInstrument");
    // Qt no longer clears the background, so each path through paintEvent has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and the hover signals would stop.
    setMouseTracking(true);
}

void TInstrumentView::SetPage(const TTabStorage* Page)
{
    // There is no test for an unchanged pointer, so setting the same page again picks up changes
    // made inside it.
    FPage = Page;
    Relayout();
}

void TInstrumentView::SetDisplay(const TInstrumentDisplay* Display)
{
    // The marks aren't part of the cached neck image, so a repaint is enough and the layout stays.
    FDisplay = Display;
    update();
}

void TInstrumentView::SetMainWindowWidth(int Width)
{
    // Leaving early keeps the cached neck image when nothing changed.
    if (Width == FMainWindowWidth)
        return;
    FMainWindowWidth = Width;
    Relayout();
}

bool TInstrumentView::ShowsKeyboard() const
{
    return FKeyboard;
}

void TInstrumentView::Relayout()
{
    // Both layouts are replaced on each call, so no geometry of the previous page's kind remains
    // for the hit tests.
    FNeck = TNeckLayout{};
    FKeyboard = FPage != nullptr && FPage->Kind == "Piano";
    if (FPage != nullptr && !FKeyboard)
        FNeck = LayoutNeck(width(), height(), *FPage, FMainWindowWidth);
    FKeys = FKeyboard ? LayoutKeyboardBox(width(), height()) : TKeyboardLayout{};
    // A null image has a different size from the widget, which makes the next paintEvent draw the
    // neck again.
    FNeckImage = QImage();
    FMarkerImages.clear();
    // Forgets the hovered cell, as the same numbers may now lie elsewhere, so the next move
    // reports afresh.
    FHoverSlot = FHoverFret = -1;
    FHoverKey = 0;
    update();
}

QColor TInstrumentView::ToQColor(uint32_t Color) const
{
    // This value stands for a palette entry and must be caught before the bytes are split. Other
    // colours hold red in the lowest byte: 0x004CB0 gives red 176, green 76 and blue 0.
    if (Color == ColorButtonFace)
        return palette().color(QPalette::Button);
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
        static_cast<int>((Color >> 16) & 0xFF));
}

void TInstrumentView::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    Relayout();
}

void TInstrumentView::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    if (FNeck.Valid) {
        if (FNeckImage.size() != size()) {
            FNeckImage = QImage(size(), QImage::Format_RGB32);
            QPainter Image(&FNeckImage);
            // A painter on an image doesn't take over the widget's font, and PaintNeck measures
            // the fret numbers with font().
            Image.setFont(font());
            Image.fillRect(rect(), palette().color(QPalette::Window));
            PaintNeck(Image);
        }
        P.drawImage(0, 0, FNeckImage);
        PaintNeckShapes(P);
        return;
    }
    const QColor Sheet = palette().color(QPalette::Window);
    if (!FKeyboard || !FKeys.Placed[1] || FDisplay == nullptr) {
        P.fillRect(rect(), Sheet);
        return;
    }
    // The white keys cover their band whole; only the sheet around it needs filling.
    const QRect Band(QPoint(FKeys.Keys[1].Left, FKeys.Keys[1].Top),
        QPoint(FKeys.Keys[47].Right - 1, FKeys.Keys[1].Bottom - 1));
    // The corner points of Band are inclusive, hence the minus 1 on Right and Bottom. What remains
    // is the part that PaintKeyboard's white band leaves open.
    const QRegion Around = QRegion(rect()).subtracted(Band);
    for (const QRect& R : Around)
        P.fillRect(R, Sheet);
    PaintKeyboard(P);
}

// Draws from back to front, so strings cross the wires and inlays. The result is cached, so
// anything that depends on FDisplay belongs in PaintNeckShapes, or it would go stale.
void TInstrumentView::PaintNeck(QPainter& P)
{
    const TNeckLayout& L = FNeck;
    const QColor Sheet = palette().color(QPalette::Window);
    P.setPen(Qt::black);
    P.setBrush(Qt::NoBrush);
    P.drawRect(0, 0, L.W - 1, L.H - 1);

    P.setBrush(BoardColor);
    P.drawRect(Outlined(L.Board));
    if (L.Banjo) {
        // Covers part of the board with the sheet colour, outline included, so it looks cut out.
        // The black pen must return for the shapes after it.
        P.setPen(Sheet);
        P.setBrush(Sheet);
        P.drawRect(Outlined(L.Notch));
        P.setPen(Qt::black);
    }
    P.setBrush(NutColor);
    P.drawRect(Outlined(L.Nut));
    P.setBrush(WireColor);
    for (const TNeckRect& Wire : L.Wires)
        P.drawRect(Outlined(Wire));

    const QFontMetrics Fm(font());
    const auto& Numbers = FretNumbers();
    for (int F = 1; F <= FretCount; ++F) {
        const TNeckPoint At = L.Numbers[static_cast<std::size_t>(F)];
        // drawText takes the baseline, so the ascent is added to the top position from the layout.
        P.drawText(At.X, At.Y + Fm.ascent(), Numbers[static_cast<std::size_t>(F)]);
    }
    P.setBrush(InlayColor);
    for (const TNeckRect& Inlay : L.Inlays)
        P.drawEllipse(Outlined(Inlay));

    P.setBrush(Qt::white);
    for (const TNeckRect& String : L.Strings)
        P.drawRect(Outlined(String));

    for (const THeadstockString& S : L.Headstock) {
        QPolygon Band;
        for (const TNeckPoint& C : S.Corners)
            Band << QPoint(C.X, C.Y);
        // Closes the outline and fills it with the white brush still set from the strings.
        P.drawPolygon(Band);
    }
    P.drawLine(L.UpperEdge[0].X, L.UpperEdge[0].Y, L.UpperEdge[1].X, L.UpperEdge[1].Y);
    P.drawLine(L.LowerEdge[0].X, L.LowerEdge[0].Y, L.LowerEdge[1].X, L.LowerEdge[1].Y);
    P.setBrush(ToQColor(InstrumentColors::Yellow));
    for (const TNeckRect& Peg : L.Pegs)
        P.drawEllipse(Outlined(Peg));
}

void TInstrumentView::PaintNeckShapes(QPainter& P)
{
    const TNeckLayout& L = FNeck;
    if (FDisplay == nullptr)
        return;
    P.setPen(Qt::black);
    // The markers and scale cells lie over the drawing, the shown cells in front.
    for (std::size_t S = 0; S < 6; ++S) {
        if (!L.UsedSlot[S])
            continue;
        for (std::size_t J = 0; J <= static_cast<std::size_t>(FretCount); ++J) {
            const TNoteMarker& M = FDisplay->FNoteMarkers[S][J];
            if (!M.Shown)
                continue;
            // Rasterising the ellipse every time costs more than copying it, and a repaint
            // during playback shows many.
            const TNeckRect& R = L.Markers[S][J];
            // The reference is used at once, because a later MarkerImage call may move or clear
            // the stored images.
            P.drawImage(R.Left, R.Top, MarkerImage(M.Color, R.Width(), R.Height()));
        }
    }
    for (std::size_t S = 0; S < 6; ++S) {
        if (!L.UsedSlot[S])
            continue;
        for (std::size_t J = 0; J <= static_cast<std::size_t>(FretCount); ++J) {
            const TScaleCell& C = FDisplay->FScaleCells[S][J];
            if (!C.Shown)
                continue;
            // A second pass over all slots, since a marker drawn after a cell could cover part of
            // it.
            P.setBrush(ToQColor(C.Color));
            P.drawRect(Outlined(CellSquare(L.Cells[S][J])));
        }
    }
}

// Looks for a picture of the same colour and size and draws one if there is none. The returned
// reference points into FMarkerImages and holds until the next call that adds an entry.
const QImage& TInstrumentView::MarkerImage(uint32_t Color, int Width, int Height)
{
    for (const TMarkerImage& M : FMarkerImages)
        if (M.Color == Color && M.Image.width() == Width && M.Image.height() == Height)
            return M.Image;
    if (FMarkerImages.size() >= 16)
        FMarkerImages.clear(); // only a few colours are ever shown at once
    // At least one pixel each way, because a painter can't draw on a null image.
    QImage Image(std::max(1, Width), std::max(1, Height), QImage::Format_ARGB32_Premultiplied);
    // The corners outside the ellipse must be transparent, or each marker would cover the neck
    // with a rectangle.
    Image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved into the list.
        QPainter P(&Image);
        P.setPen(Qt::black);
        P.setBrush(ToQColor(Color));
        P.drawEllipse(Outlined(TNeckRect{0, 0, Width, Height}));
    }
    FMarkerImages.push_back({Color, std::move(Image)});
    return FMarkerImages.back().Image;
}

void TInstrumentView::PaintKeyboard(QPainter& P)
{
    if (FDisplay == nullptr)
        return;
    // The white keys share their borders, so one white band with a frame per key draws them;
    // only keys of another colour are filled again. The black keys lie over them.
    const QRect Band(QPoint(FKeys.Keys[1].Left, FKeys.Keys[1].Top),
        QPoint(FKeys.Keys[47].Right - 1, FKeys.Keys[1].Bottom - 1));
    P.fillRect(Band, Qt::white);
    P.setPen(Qt::black);
    P.setBrush(Qt::NoBrush);
    // Keys above 47 come last and so lie on top of the others; the numbering alone gives the
    // overlap.
    for (int Key = 1; Key <= PianoKeyCount; ++Key) {
        const auto K = static_cast<std::size_t>(Key);
        if (!FKeys.Placed[K])
            continue;
        const uint32_t Color = FDisplay->FPianoKeys[K].Color;
        // A white key up to 47 needs just its frame, as the band has filled it. A higher key set
        // to white is still filled, or the frames beneath would show through.
        if (Key <= 47 && Color == InstrumentColors::White) {
            P.drawRect(Outlined(FKeys.Keys[K]));
            continue;
        }
        P.setBrush(ToQColor(Color));
        P.drawRect(Outlined(FKeys.Keys[K]));
        // Without this the next white key's frame would be filled with this key's colour.
        P.setBrush(Qt::NoBrush);
    }
}

void TInstrumentView::mousePressEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    if (FNeck.Valid && FDisplay != nullptr) {
        const TNeckHit Hit = HitTestNeck(FNeck, *FDisplay, At.x(), At.y());
        // Kept for mouseReleaseEvent. Keyboard presses store nothing here, so a key gets no signal
        // on release.
        FPressSlot = Hit.Slot;
        FPressFret = Hit.Fret;
        if (Hit.Hit())
            emit NeckMouseDown(Hit.Slot, Hit.Fret, Event->button(), Event->modifiers(), Hit.ScaleCell);
    } else if (FKeyboard) {
        const int Key = HitTestKeyboard(FKeys, At.x(), At.y());
        if (Key != 0)
            emit KeyMouseDown(Key, Event->button(), Event->modifiers());
    }
}

void TInstrumentView::mouseReleaseEvent(QMouseEvent* Event)
{
    // The release belongs to the cell that was pressed, wherever the mouse went since.
    if (FPressSlot >= 0)
        emit NeckMouseUp(FPressSlot, FPressFret, Event->button());
    // Cleared so that a release without a neck press before it reports nothing.
    FPressSlot = FPressFret = -1;
}

void TInstrumentView::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    if (FNeck.Valid && FDisplay != nullptr) {
        const TNeckHit Hit = HitTestNeck(FNeck, *FDisplay, At.x(), At.y());
        // Moves within one cell stay silent. Leaving the shapes resets the pair, so coming back to
        // the same cell is reported again.
        if (Hit.Hit() && (Hit.Slot != FHoverSlot || Hit.Fret != FHoverFret)) {
            FHoverSlot = Hit.Slot;
            FHoverFret = Hit.Fret;
            emit NeckHover(Hit.Slot, Hit.Fret);
        } else if (!Hit.Hit()) {
            FHoverSlot = FHoverFret = -1;
        }
    } else if (FKeyboard) {
        const int Key = HitTestKeyboard(FKeys, At.x(), At.y());
        if (Key != 0 && Key != FHoverKey)
            emit KeyHover(Key);
        // Stores 0 as well when no key is hit, so returning to the same key emits KeyHover again.
        FHoverKey = Key;
    }
}

void TInstrumentView::changeEvent(QEvent* Event)
{
    // The cached images have palette colours and the font's digits painted in, so they can't be
    // reused. The base class call then schedules the repaint.
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::FontChange) {
        FNeckImage = QImage();
        FMarkerImages.clear();
    }
    QWidget::changeEvent(Event);
}

bool TInstrumentView::event(QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        const QPoint At = Help->pos();
        bool OnShape = false;
        if (FNeck.Valid && FDisplay != nullptr)
            OnShape = HitTestNeck(FNeck, *FDisplay, At.x(), At.y()).Hit();
        else if (FKeyboard)
            OnShape = HitTestKeyboard(FKeys, At.x(), At.y()) != 0;
        // The hint appears just over a cell or key, and moving to bare background hides one that
        // is still open.
        if (FHintsEnabled && OnShape && !FHoverHint.isEmpty())
            QToolTip::showText(Help->globalPos(), FHoverHint, this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QWidget doesn't show its own tool tip as well.
        return true;
    }
    return QWidget::event(Event);
}
