#pragma once

#include <QPainter>
#include <QPalette>

#include "views/PosDisplayLayout.h"

// A lowered bevel is shadow on the left and top, highlight on the right and bottom; raised
// is the reverse; other cuts draw nothing. The lines run (x, y+h) to (x, y) to (x+w+1, y) in
// the first colour and (x+w, y+1) to (x+w, y+h) to (x, y+h) in the second, each segment
// without its end point, so the two colours meet exactly at the corners.
inline void DrawBevel(QPainter& p, const QPalette& pal, TBevelCut cut, const TBevelBox& b)
{
    if (cut != TBevelCut::Lowered && cut != TBevelCut::Raised)
        return;
    const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
    const QColor first = cut == TBevelCut::Lowered ? shadow : light;
    const QColor second = cut == TBevelCut::Lowered ? light : shadow;
    p.setPen(QPen(first, 1));
    p.drawLine(b.X, b.Y + b.H, b.X, b.Y + 1);
    p.drawLine(b.X, b.Y, b.X + b.W, b.Y);
    p.setPen(QPen(second, 1));
    if (b.H >= 2)
        p.drawLine(b.X + b.W, b.Y + 1, b.X + b.W, b.Y + b.H - 1);
    if (b.W >= 1)
        p.drawLine(b.X + b.W, b.Y + b.H, b.X + 1, b.Y + b.H);
}

inline QRect ToQRect(const TDisplayRect& r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}
