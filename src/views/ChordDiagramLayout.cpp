/*
 * Computes the whole geometry of a chord diagram from the chord box and a pixel size, without
 * painting. LayoutChordDiagram sets the grid first, then shifts high chords down to the first row,
 * and then places one mark per string through DotOrigin. DotOrigin reads the steps and the dot
 * size from the layout, so these must be final before it is called.
 */
#include "views/ChordDiagramLayout.h"

#include <algorithm>

#include "song/TextUtil.h"

// Centres a dot on its string and in its fret space. With Left 39, Top 28, ColStep 16, RowStep 21
// and DotSize 12, column 2 at row 3 gives X = 39 - 6 + 32 = 65 and Y = 28 + 10 - 6 + 42 = 74. Row
// 0 lies three quarters of a row above row 1, here at 32 - 16 = 16.
TDiagramPoint DotOrigin(const TChordDiagramLayout& L, int Column, int Row)
{
    TDiagramPoint P;
    P.X = L.Left - L.DotSize / 2 + Column * L.ColStep;
    if (Row >= 1)
        P.Y = L.Top + L.RowStep / 2 - L.DotSize / 2 + (Row - 1) * L.RowStep;
    else
        P.Y = L.Top + L.RowStep / 2 - L.DotSize / 2 - (L.RowStep - L.RowStep / 4);
    return P;
}

TChordDiagramLayout LayoutChordDiagram(const TCurrChordBox& Box, int Width, int Height)
{
    TChordDiagramLayout L;
    const int N = std::clamp(Box.StringCount, 0, 6);
    if (Box.Name.empty() || N == 0)
        return L;
    L.Drawn = true;
    L.Width = Width;
    L.AreaHeight = Height - Height / 25;
    // 5 rows give 4, while 1 and 2 both give 1. The result is 0 or more, so the division by Rows +
    // 1 below is defined.
    L.Rows = Box.Rows > 1 ? Box.Rows - 1 : std::max(Box.Rows, 0);

    for (int I = 0; I < N; ++I)
        L.ColumnFrets.push_back(Box.Frets[static_cast<std::size_t>(5 - I)]);

    const int Gx = Width / 10;
    const int Gy = L.AreaHeight / 10;
    L.Left = 3 * Gx;
    L.Top = 2 * Gy;
    const int Right = Width - Gx;
    const int Bottom = L.AreaHeight - Gy;
    // A one-string page has no space between strings to divide.
    L.ColStep = N > 1 ? (Right - L.Left) / (N - 1) : 0;
    L.RowStep = (Bottom - L.Top) / (L.Rows + 1);
    // Built from the rounded steps, so the lines meet: a height of 106 over 5 spaces gives steps
    // of 21 and a grid of 105.
    L.GridW = (N - 1) * L.ColStep;
    L.GridH = (L.Rows + 1) * L.RowStep;

    L.Frame.push_back({L.Left + L.GridW, L.Top, L.Left + L.GridW, L.Top + L.GridH});
    L.Frame.push_back({L.Left + L.GridW, L.Top + L.GridH, L.Left, L.Top + L.GridH});
    // Stops before the last string, which is the frame's right edge.
    for (int J = 0; J <= N - 2; ++J)
        L.Strings.push_back({L.Left + J * L.ColStep, L.Top, L.Left + J * L.ColStep, L.Top + L.GridH});
    for (int J = 0; J <= L.Rows; ++J)
        L.FretLines.push_back({L.Left, L.Top + J * L.RowStep, L.Left + L.GridW, L.Top + J * L.RowStep});

    // With 5 spaces shown, frets 5 7 7 6 5 5 exceed the grid and become 1 3 3 2 1 1. Open (0) and
    // muted (-1) strings keep their values.
    int MaxF = -1, MinF = -1;
    for (int D : L.ColumnFrets) {
        MaxF = std::max(MaxF, D);
        if (D > 0 && (MinF == -1 || D < MinF))
            MinF = D;
    }
    // Higher up the neck the lowest fretted note goes to the first row.
    if (L.Rows + 1 < MaxF)
        for (int& D : L.ColumnFrets)
            if (D > 0)
                D -= MinF - 1;

    if (Width < 100) {
        L.DotSize = 6;
        L.FontHeight = 8;
    }

    for (int I = 0; I < N; ++I) {
        const int D = L.ColumnFrets[static_cast<std::size_t>(I)];
        // Degrees and Notes are indexed by column, whereas Frets was read backwards from slot 5.
        const bool Root = Trim(Box.Degrees[static_cast<std::size_t>(I)]) == "1";
        TDiagramMark M;
        M.Column = I;
        M.Root = Root;
        if (Box.DotType == 0) {
            if (D == -1) {
                const TDiagramPoint P = DotOrigin(L, I, 0);
                M.Kind = TDiagramMarkKind::Cross;
                M.X = P.X + 2;
                M.Y = P.Y;
                M.Text = "X";
                M.Root = false;
            } else if (D == 0) {
                const TDiagramPoint P = DotOrigin(L, I, 0);
                M.Kind = TDiagramMarkKind::Open;
                M.X = P.X + 2;
                M.Y = P.Y;
                M.Text = "O";
                M.Root = false;
            } else if (D > 0) {
                const TDiagramPoint P = DotOrigin(L, I, D);
                M.Kind = TDiagramMarkKind::Dot;
                M.X = P.X;
                M.Y = P.Y;
            } else {
                continue;
            }
        } else {
            // Muted strings get no label, and an open string's label goes above the nut as row 0.
            if (D < 0)
                continue;
            const TDiagramPoint P = DotOrigin(L, I, D);
            M.Kind = TDiagramMarkKind::Label;
            M.X = P.X;
            M.Y = P.Y;
            M.Text = " " +
                Trim(Box.DotType == 1 ? Box.Notes[static_cast<std::size_t>(I)]
                                      : Box.Degrees[static_cast<std::size_t>(I)]) +
                " ";
        }
        L.Marks.push_back(std::move(M));
    }

    // Reads the box again because ColumnFrets may already be shifted. The test below matches the
    // shift's, so the number appears just when the rows were moved.
    int MaxB = -1, MinB = -1;
    for (int Slot = 6 - N; Slot <= 5; ++Slot) {
        const int F = Box.Frets[static_cast<std::size_t>(Slot)];
        MaxB = std::max(MaxB, F);
        if (F > 0 && (MinB == -1 || F < MinB))
            MinB = F;
    }
    if (L.Rows + 1 < MaxB) {
        L.BaseFretText = "    " + std::to_string(MinB);
        L.BaseFretAt = {0, L.Top + L.RowStep / 2};
    }
    return L;
}
