#include "views/PosDisplayLayout.h"

#include <cstdio>

int BevelWidthFor(TBevelCut inner, TBevelCut outer)
{
    if (inner != TBevelCut::None)
        return 2;
    if (outer != TBevelCut::None)
        return 1;
    return 0;
}

TPosDisplayLayout LayoutPosDisplay(
    int clientWidth, int clientHeight, int spacing, TBevelCut inner, TBevelCut outer, int textHeight)
{
    TPosDisplayLayout l;
    const int bw = BevelWidthFor(inner, outer);
    const int w = (clientWidth - 2 * spacing) / 3 - 1;
    const int h = clientHeight - 1;
    l.BevelWidth = bw;
    l.Outer = {TBevelBox{0, 0, w, h}, TBevelBox{w + spacing + 1, 0, w, h},
        TBevelBox{(w + spacing + 1) * 2, 0, w, h}};
    l.Inner = {TBevelBox{1, 1, w - 2, h - 2}, TBevelBox{w + spacing + 2, 1, w - 2, h - 2},
        TBevelBox{(w + spacing) * 2 + 3, 1, w - 2, h - 2}};
    l.BoxWidth = w - 2 * bw + 1;
    l.BoxHeight = h - 2 * bw + 1;
    int left = bw;
    for (auto& box : l.Boxes) {
        box = TDisplayRect{left, bw, left + l.BoxWidth, bw + l.BoxHeight};
        left = box.Right + spacing + 2 * bw;
    }
    l.TextTop = (l.BoxHeight - textHeight) / 2 + bw + 1;
    return l;
}

int PosDisplayBoxAt(const TPosDisplayLayout& layout, int x, int y)
{
    for (int i = 0; i < 3; ++i)
        if (layout.Boxes[i].Contains(x, y))
            return i;
    return -1;
}

int AlignedTextLeft(const TDisplayRect& r, int textWidth, TDisplayAlignment alignment)
{
    switch (alignment) {
    case TDisplayAlignment::Left:
        return r.Left + 1;
    case TDisplayAlignment::Right:
        return r.Right - textWidth - 1;
    case TDisplayAlignment::Center:
        break;
    }
    return r.Left + (r.Width() - textWidth) / 2;
}

int NextRepeatInterval(int interval)
{
    return interval >= 150 ? interval - 100 : 50;
}
