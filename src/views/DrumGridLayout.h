#pragma once
// Where the drum grid's cells lie and how each is painted: 8 rows, a column per subdivision of
// the bar, the first column of each beat yellow, the bar's last column with a thick line at its
// right edge. Plain geometry, no widgets.

#include <cstdint>

#include "song/DrumPatterns.h"

struct TCellBox {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

inline constexpr int32_t DrumGridRowHeight = 10;

// Column width for a grid of Width pixels: Width div (columns + 1), at least 1.
int32_t DrumGridColumnWidth(int32_t Width, int32_t Columns);
TCellBox DrumGridCellBox(int32_t Width, int32_t Columns, int32_t Column, int32_t Row);
// The cell under a point, or false when the point is outside the cells.
bool DrumGridHit(int32_t Width, int32_t Columns, int32_t X, int32_t Y, int32_t& Column, int32_t& Row);

// The columns a beat spans: 3 for the Jazzy feel, 4 for Regular.
int32_t DrumBeatSize(int32_t Feel);
bool IsBeatStartColumn(int32_t Column, int32_t Feel);
// The bar's last column, which gets the thick bar line (numerator x beat size columns a bar).
bool IsBarEndColumn(int32_t Column, int32_t Feel, int32_t Numerator);
