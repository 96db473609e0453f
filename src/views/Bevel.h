#pragma once

#include <QPainter>
#include <QPalette>

#include "midi/PosDisplayLayout.h"

// A lowered bevel is shadow on the left and top, highlight on the right and bottom; raised
// is the reverse; other cuts draw nothing.
inline void DrawBevel(QPainter& p, const QPalette& pal, TBevelCut cut, const TBevelBox& b) {
  if (cut != TBevelCut::Lowered && cut != TBevelCut::Raised) return;
  const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
  const QColor first = cut == TBevelCut::Lowered ? shadow : light;
  const QColor second = cut == TBevelCut::Lowered ? light : shadow;
  p.setPen(QPen(first, 1));
  p.drawLine(b.X, b.Y + b.H, b.X, b.Y);
  p.drawLine(b.X, b.Y, b.X + b.W + 1, b.Y);
  p.setPen(QPen(second, 1));
  p.drawLine(b.X + b.W, b.Y + 1, b.X + b.W, b.Y + b.H);
  p.drawLine(b.X + b.W, b.Y + b.H, b.X, b.Y + b.H);
}

inline QRect ToQRect(const TDisplayRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
