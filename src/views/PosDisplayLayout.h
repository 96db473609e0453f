#pragma once
// Geometry and text of the bar/beat/tick and clock displays, kept free of any widget
// toolkit so the arithmetic is tested on its own.

#include <array>
#include <cstdint>
#include <string>

enum class TBevelCut { None, Lowered, Raised, Space };
enum class TDisplayAlignment { Left, Right, Center };

struct TDisplayRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
};

// One bevel: x, y, width and height as the bevel lines are drawn.
struct TBevelBox {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct TPosDisplayLayout {
    int BevelWidth = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int TextTop = 0;
    std::array<TBevelBox, 3> Outer{};
    std::array<TBevelBox, 3> Inner{};
    std::array<TDisplayRect, 3> Boxes{};
};

// Bevel width: 2 with an inner bevel, else 1 with an outer bevel, else 0.
int BevelWidthFor(TBevelCut Inner, TBevelCut Outer);

TPosDisplayLayout LayoutPosDisplay(
    int ClientWidth, int ClientHeight, int Spacing, TBevelCut Inner, TBevelCut Outer, int TextHeight);

// Index of the first box that contains the point, -1 when none.
int PosDisplayBoxAt(const TPosDisplayLayout& Layout, int X, int Y);

// x of a text of the given width inside a rectangle, by alignment.
int AlignedTextLeft(const TDisplayRect& R, int TextWidth, TDisplayAlignment Alignment);

// The auto-repeat of a held box click: 300, 200, 100, 50, 50, ... ms.
int NextRepeatInterval(int Interval);
