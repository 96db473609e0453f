/*
 * Splits a client area into three equal boxes, each framed by an outer and an inner bevel, and
 * answers where a text starts and which box holds a point. It works on plain numbers passed in by
 * the caller.
 */
#include "views/PosDisplayLayout.h"

#include <cstdio>

int BevelWidthFor(TBevelCut Inner, TBevelCut Outer)
{
    if (Inner != TBevelCut::None)
        return 2;
    if (Outer != TBevelCut::None)
        return 1;
    return 0;
}

TPosDisplayLayout LayoutPosDisplay(
    int ClientWidth, int ClientHeight, int Spacing, TBevelCut Inner, TBevelCut Outer, int TextHeight)
{
    TPosDisplayLayout l;
    const int bw = BevelWidthFor(Inner, Outer);
    // A 100 x 20 area without spacing gives w = 32, so the outer bevels start at 0, 33 and 66.
    const int w = (ClientWidth - 2 * Spacing) / 3 - 1;
    const int h = ClientHeight - 1;
    l.BevelWidth = bw;
    l.Outer = {TBevelBox{0, 0, w, h}, TBevelBox{w + Spacing + 1, 0, w, h},
        TBevelBox{(w + Spacing + 1) * 2, 0, w, h}};
    l.Inner = {TBevelBox{1, 1, w - 2, h - 2}, TBevelBox{w + Spacing + 2, 1, w - 2, h - 2},
        TBevelBox{(w + Spacing) * 2 + 3, 1, w - 2, h - 2}};
    l.BoxWidth = w - 2 * bw + 1;
    l.BoxHeight = h - 2 * bw + 1;
    int left = bw;
    for (auto& box : l.Boxes) {
        box = TDisplayRect{left, bw, left + l.BoxWidth, bw + l.BoxHeight};
        // Steps over this box's right bevel, the spacing and the next box's left bevel. With bw =
        // 2 and no spacing, the boxes start at 2, 35 and 68.
        left = box.Right + Spacing + 2 * bw;
    }
    l.TextTop = (l.BoxHeight - TextHeight) / 2 + bw + 1;
    return l;
}

int PosDisplayBoxAt(const TPosDisplayLayout& Layout, int X, int Y)
{
    for (int i = 0; i < 3; ++i)
        if (Layout.Boxes[i].Contains(X, Y))
            return i;
    return -1;
}

int AlignedTextLeft(const TDisplayRect& R, int TextWidth, TDisplayAlignment Alignment)
{
    switch (Alignment) {
    case TDisplayAlignment::Left:
        return R.Left + 1;
    case TDisplayAlignment::Right:
        return R.Right - TextWidth - 1;
    case TDisplayAlignment::Center:
        break;
    }
    return R.Left + (R.Width() - TextWidth) / 2;
}

int NextRepeatInterval(int Interval)
{
    // The threshold keeps the result from falling below 50.
    return Interval >= 150 ? Interval - 100 : 50;
}
