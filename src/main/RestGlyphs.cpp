/*
 * Draws one rest as vector shapes on a transparent square pixmap. The coordinates are laid out on
 * a 28-unit grid and scaled to the requested size, so the index alone picks the shape: a bar on a
 * staff line, the quarter's zigzag, or a stem with flags.
 */
#include "main/RestGlyphs.h"

#include <QPainter>
#include <QPainterPath>

QPixmap RestPicture(int Index, int Size)
{
    QPixmap Picture(Size, Size);
    Picture.fill(Qt::transparent);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    P.scale(Size / 28.0, Size / 28.0);
    P.setPen(QPen(Qt::black, 1.5));
    P.setBrush(Qt::black);
    if (Index <= 1) {
        // Whole rests hang below their staff line, half rests sit on it.
        P.drawLine(QPointF(5, 14), QPointF(23, 14));
        P.drawRect(Index == 0 ? QRectF(9, 14, 10, 5) : QRectF(9, 9, 10, 5));
    } else if (Index == 2) {
        QPainterPath Path(QPointF(11, 4));
        Path.lineTo(QPointF(16, 10));
        Path.lineTo(QPointF(12, 15));
        Path.lineTo(QPointF(17, 20));
        Path.cubicTo(QPointF(12, 18), QPointF(10, 21), QPointF(14, 25));
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        P.drawPath(Path);
    } else {
        // A slanted stem with one flag per halving below the quarter.
        const int Flags = Index - 2;
        P.drawLine(QPointF(19, 4), QPointF(12, 25));
        for (int F = 0; F < Flags; ++F) {
            const double Y = 5 + F * 5;
            // Flags follow the stem, which runs 7 units left over 21 down: the second flag sits 5
            // lower, so 5/3 further left, at about 17.33.
            const double X = 19 - F * 5 * 7.0 / 21.0;
            P.drawEllipse(QPointF(X - 8, Y + 1), 2.2, 2.2);
            P.drawLine(QPointF(X - 8, Y + 2), QPointF(X, Y));
        }
    }
    return Picture;
}
