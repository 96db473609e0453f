#pragma once
// Where every part of the drawn neck and of the piano keyboard lies, and what a point hits.
// Plain integer geometry, recomputed from the box size: the widgets paint from it and turn mouse
// positions into string slots, frets and keys with it. Rectangles are (left, top, right, bottom)
// with the right and bottom edges outside, as the painter's rectangle and ellipse take them.

#include <array>
#include <cstdint>
#include <vector>

#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"

struct TNeckRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool Contains(int32_t X, int32_t Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    bool operator==(const TNeckRect&) const = default;
};

struct TNeckPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TNeckPoint&) const = default;
};

// One string over the headstock: a four-cornered band from the nut end to the box's left edge.
struct THeadstockString {
    std::array<TNeckPoint, 4> Corners;
};

struct TNeckLayout {
    bool Valid = false; // false on a page without a neck (piano, drums) or a box too small
    int32_t W = 0, H = 0;
    int32_t X0 = 0; // the nut's right edge, where fret 1 begins
    int32_t FretWidth = 0;
    int32_t BoardRight = 0;
    int32_t RowHeight = 0; // one string row
    int32_t BoardTop = 0, BoardBottom = 0;
    int32_t WireWidth = 0;
    int32_t StringThickness = 0;
    bool Banjo = false;         // a short fifth string
    bool DoubleCourses = false; // each string drawn with its pair
    TNeckRect Board;
    TNeckRect Nut;
    TNeckRect Notch; // the banjo's cut-out of the bottom row; empty otherwise
    // CX[j]: left edge of the wire that ends fret j (the nut's right edge for j = 0).
    std::array<int32_t, FretCount + 1> CX{};
    std::vector<TNeckRect> Wires;                    // frets 1..24
    std::array<TNeckPoint, FretCount + 1> Numbers{}; // top-left of the number of fret f (1..24)
    std::vector<TNeckRect> Inlays;
    std::vector<TNeckRect> Strings; // top to bottom, each followed by its pair string when doubled
    std::array<bool, 6> UsedSlot{};
    std::array<TNeckPoint, 6> Anchors{}; // per slot: where the string leaves the nut
    std::array<std::array<TNeckRect, FretCount + 1>, 6> Markers{};
    std::array<std::array<TNeckRect, FretCount + 1>, 6> Cells{};
    std::vector<THeadstockString> Headstock;
    std::array<TNeckPoint, 2> UpperEdge{}, LowerEdge{};
    std::vector<TNeckRect> Pegs; // as ellipses
};

// The least box height in which each string row of every page (a box holds 7 rows, 8 on a
// guitar) is NeckMinRowHeight high, enough to aim a click at.
constexpr int32_t NeckMinRowHeight = 8;
constexpr int32_t NeckMinBoxHeight = 8 * NeckMinRowHeight;

// The neck for a box of W x H on Page; MainWindowWidth shifts the markers as the window does.
TNeckLayout LayoutNeck(int32_t W, int32_t H, const TTabStorage& Page, int32_t MainWindowWidth);

// The square a scale cell shows inside its rectangle (the smaller side, centred).
TNeckRect CellSquare(const TNeckRect& Cell);

// What a point on the neck hits: a shown scale cell in front, else a note marker (shown or not),
// else nothing. Hidden scale cells take no clicks, nor the banjo's short string below fret 5.
struct TNeckHit {
    int32_t Slot = -1;
    int32_t Fret = -1;
    bool ScaleCell = false;
    bool Hit() const { return Slot >= 0; }
};
TNeckHit HitTestNeck(const TNeckLayout& Layout, const TInstrumentDisplay& Display, int32_t X, int32_t Y);

// The keyboard laid out at (Left, Y) over Width x KeyHeight in a box BoxWidth wide; keys without
// a note get an empty rectangle.
struct TKeyboardLayout {
    int32_t WhiteWidth = 0;
    int32_t Margin = 0;
    std::array<TNeckRect, PianoKeyCount + 1> Keys{}; // index 1..100
    std::array<bool, PianoKeyCount + 1> Placed{};
};
TKeyboardLayout LayoutPianoKeys(int32_t Left, int32_t Y, int32_t Width, int32_t KeyHeight, int32_t BoxWidth);
// The keyboard of a piano page in a box of W x H.
TKeyboardLayout LayoutKeyboardBox(int32_t W, int32_t H);
// The key under a point: black keys lie over white keys; 0 for none.
int32_t HitTestKeyboard(const TKeyboardLayout& Layout, int32_t X, int32_t Y);
