#pragma once
// Where everything of a chord diagram lies in its box: the string and fret lines, the dot, "X",
// "O" or text per string and the base fret beside the grid. Integer arithmetic only; the widget
// paints from it.

#include <cstdint>
#include <string>
#include <vector>

#include "chords/ChordBox.h"

struct TDiagramLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const TDiagramLine&) const = default;
};

struct TDiagramPoint {
    int X = 0, Y = 0;
    bool operator==(const TDiagramPoint&) const = default;
};

enum class TDiagramMarkKind { Cross, Open, Dot, Label };

// One string's mark. A dot is an ellipse DotSize wide at (X, Y); a label is Text in a white box
// with a black frame one pixel outside it; "X" and "O" are plain text at (X, Y).
struct TDiagramMark {
    TDiagramMarkKind Kind = TDiagramMarkKind::Dot;
    int Column = 0;
    int X = 0, Y = 0;
    bool Root = false; // drawn red
    std::string Text;
};

struct TChordDiagramLayout {
    bool Drawn = false; // false while the box has no name
    int Width = 0, AreaHeight = 0;
    int Left = 0, Top = 0;
    int ColStep = 0, RowStep = 0;
    int GridW = 0, GridH = 0;
    int Rows = 0; // r: the grid shows r + 1 fret spaces
    int DotSize = 12, FontHeight = 12;
    std::vector<TDiagramLine> Frame; // right edge and bottom, drawn with the black brush
    std::vector<TDiagramLine> Strings;
    std::vector<TDiagramLine> FretLines;
    std::vector<int> ColumnFrets; // per column (lowest string left), after the shift to row 1
    std::vector<TDiagramMark> Marks;
    std::string BaseFretText; // empty when the chord lies at the nut
    TDiagramPoint BaseFretAt;
};

TChordDiagramLayout LayoutChordDiagram(const TCurrChordBox& Box, int Width, int Height);

// Top-left corner of the dot or text of a column at a row (0 = above the nut, 1.. fret rows).
TDiagramPoint DotOrigin(const TChordDiagramLayout& Layout, int Column, int Row);
