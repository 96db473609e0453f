/*
 * Converts between drum grid cells and pixels and finds the columns where beats and bars begin or
 * end. Painting and hit testing share one column width, so a click lands on the cell that was
 * drawn there.
 */
#include "views/DrumGridLayout.h"

#include <algorithm>

int32_t DrumGridColumnWidth(int32_t Width, int32_t Columns)
{
    // 600 pixels and 16 columns give 600 / 17 = 35. The minimum of 1 keeps DrumGridHit from
    // dividing by zero.
    return std::max(1, Width / (std::max(Columns, 0) + 1));
}

TCellBox DrumGridCellBox(int32_t Width, int32_t Columns, int32_t Column, int32_t Row)
{
    const int32_t W = DrumGridColumnWidth(Width, Columns);
    return {Column * W, Row * DrumGridRowHeight, W, DrumGridRowHeight};
}

bool DrumGridHit(int32_t Width, int32_t Columns, int32_t X, int32_t Y, int32_t& Column, int32_t& Row)
{
    // Division rounds towards zero, so -5 / 10 would otherwise count as row 0.
    if (X < 0 || Y < 0)
        return false;
    Column = X / DrumGridColumnWidth(Width, Columns);
    Row = Y / DrumGridRowHeight;
    return Column < Columns && Row < DrumGridRows;
}

int32_t DrumBeatSize(int32_t Feel)
{
    return Feel == FeelJazzy ? 3 : 4;
}

bool IsBeatStartColumn(int32_t Column, int32_t Feel)
{
    return Column % DrumBeatSize(Feel) == 0;
}

bool IsBarEndColumn(int32_t Column, int32_t Feel, int32_t Numerator)
{
    const int32_t Beat = DrumBeatSize(Feel);
    // A numerator below 1 has no bar line rather than a division by nothing.
    return Numerator >= 1 && (Column + 1) % Beat == 0 && (Column + 1) % (Beat * Numerator) == 0;
}
