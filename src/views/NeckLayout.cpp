/*
 * Turns a box size and a page into the rectangles and points of a neck or a keyboard, and searches
 * those same rectangles for a mouse position. LayoutNeck fixes the fret and row sizes first, then
 * the board, wires and strings; the string anchors in turn place the markers, cells and headstock
 * bands. Nothing is kept between calls, so a new size or page needs a new layout. The hit tests
 * walk from the last shape to the first, so the shape lying on top wins.
 */
#include "views/NeckLayout.h"

#include <algorithm>
#include <cstddef>

namespace {

TNeckRect Rect(int32_t L, int32_t T, int32_t R, int32_t B)
{
    return TNeckRect{L, T, R, B};
}

// The platform's ellipse takes its corners in any order.
TNeckRect Normalized(int32_t L, int32_t T, int32_t R, int32_t B)
{
    return Rect(std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B));
}

// Frets 12 and 24 are absent because LayoutNeck gives them a pair of inlays instead.
constexpr bool HasInlay(int32_t Fret)
{
    // 22, not 21: the boards this draws carry their last single inlay there.
    return Fret == 3 || Fret == 5 || Fret == 7 || Fret == 9 || Fret == 15 || Fret == 17 || Fret == 19 ||
        Fret == 22;
}

// How far a string's headstock end lies from its nut end, by course type.
bool HeadstockOffset(int32_t CourseType, int32_t T, int32_t& D)
{
    // Y grows downwards, so a negative offset makes the string rise towards the headstock end. An
    // unknown type returns false and the string gets no band.
    switch (CourseType) {
    case 0:
        D = -T;
        return true;
    case 1:
        D = -2 * T;
        return true;
    case 2:
        D = 2 * T;
        return true;
    case 3:
        D = T;
        return true;
    case 4:
        D = 0;
        return true;
    default:
        return false;
    }
}

void AddHeadstockString(TNeckLayout& L, TNeckPoint P, int32_t CourseType)
{
    int32_t D = 0;
    if (!HeadstockOffset(CourseType, L.StringThickness, D))
        return;
    const int32_t T = L.StringThickness;
    THeadstockString S;
    // The corners go round the outline, with the lower edge at T - 1. For P.Y = 100, T = 4 and
    // type 1 (D = -8), the nut end spans 100 to 103 and the far end 92 to 95.
    S.Corners = {TNeckPoint{0, P.Y + D}, TNeckPoint{P.X, P.Y}, TNeckPoint{P.X, P.Y + T - 1},
        TNeckPoint{0, P.Y + D + T - 1}};
    L.Headstock.push_back(S);
}

struct TCourse {
    int32_t Slot;
    int32_t Type;
};

} // namespace

TNeckLayout LayoutNeck(int32_t W, int32_t H, const TTabStorage& Page, int32_t MainWindowWidth)
{
    TNeckLayout L;
    L.W = W;
    L.H = H;
    if (Page.Kind == "Drums" || Page.Kind == "Piano" || W <= 0 || H <= 0)
        return L;
    // The clamp keeps the first used slot, 5 - Highest, inside the six-slot arrays.
    const int32_t Highest = std::clamp(Page.HighestString, 0, 5);
    L.Banjo = Page.ShortFifthString;
    L.DoubleCourses = Page.Kind == "Mandolin";

    L.X0 = W / 14;
    // W = 1400 gives X0 = 100 and (1400 - 33 - 100) / 24 = 52. The board then ends at 100 + 24 *
    // 52 = 1348, while the strings run on to W.
    L.FretWidth = ((W - L.X0 / 3) - L.X0) / 24;
    L.RowHeight = Page.Kind == "Guitar" ? H / 8 : H / 7;
    if (L.FretWidth <= 0 || L.RowHeight <= 0)
        return L;
    L.Valid = true;
    const int32_t X0 = L.X0, Fw = L.FretWidth, Rh = L.RowHeight;
    L.BoardRight = X0 + 24 * Fw;
    const int32_t Nh = (Highest + 1) * Rh;
    L.BoardTop = H / 2 - Nh / 2;
    L.BoardBottom = L.BoardTop + Nh;
    const int32_t Top = L.BoardTop, Bottom = L.BoardBottom;
    L.WireWidth = (24 * Fw) / 175;
    L.StringThickness = Page.Kind == "Bass" ? Nh / 18 : Nh / 50;
    const int32_t Ww = L.WireWidth, T = L.StringThickness;

    L.Board = Rect(X0, Top, L.BoardRight, Bottom);
    if (L.Banjo)
        L.Notch = Rect(5, Bottom - Rh, X0 + 4 * Fw, Bottom);
    L.Nut = Rect(X0 - X0 / 4, Top, X0, L.Banjo ? Bottom - Rh : Bottom);

    // Entry 0 has no wire width taken off, unlike the others. Fret J lies between CX[J - 1] and
    // CX[J].
    L.CX[0] = X0;
    for (int32_t I = 0; I <= 23; ++I)
        L.CX[static_cast<std::size_t>(I + 1)] = X0 + (I + 1) * Fw - Ww;
    for (int32_t I = 0; I <= 23; ++I) {
        const int32_t Cx = L.CX[static_cast<std::size_t>(I + 1)];
        L.Wires.push_back(Rect(Cx, Top, Cx + Ww, (L.Banjo && I <= 3) ? Bottom - Rh : Bottom));
    }

    // The inlay rows count from the top of the box, in rows of H / 7 on every page.
    const int32_t R = H / 7;
    for (int32_t F = 1; F <= 24; ++F) {
        const int32_t Cx = L.CX[static_cast<std::size_t>(F - 1)];
        L.Numbers[static_cast<std::size_t>(F)] = TNeckPoint{Cx + 3 * Ww, Bottom};
        const int32_t Left = Cx + 3 * Ww, Right = Cx + Fw - 3 * Ww;
        // Thick strings can turn the two edges round: a four-string bass with H = 140 has R = 20
        // and T = 4, giving 78 and 66, which Normalized swaps.
        if (HasInlay(F))
            L.Inlays.push_back(Normalized(Left, 3 * R + 5 * T - R / 8, Right, 4 * R - 4 * T + R / 8));
        // One inlay lies a row above and one a row below the single inlay's row.
        if (F == 12 || F == 24) {
            L.Inlays.push_back(Normalized(Left, 2 * R + 5 * T - R / 8, Right, 3 * R - 4 * T + R / 8));
            L.Inlays.push_back(Normalized(Left, 4 * R + 5 * T - R / 8, Right, 5 * R - 4 * T + R / 8));
        }
    }

    int32_t Y = Top + Rh / 2;
    // Slots fill from the bottom: Highest = 3 uses slots 2 to 5, so slot 5 is the lowest string on
    // every neck.
    for (int32_t S = 5 - Highest; S <= 5; ++S, Y += Rh) {
        const auto Si = static_cast<std::size_t>(S);
        L.UsedSlot[Si] = true;
        const bool Short = L.Banjo && S == 5;
        L.Strings.push_back(Rect(Short ? X0 + 4 * Fw : X0 - Rh / 2, Y, W, Y + T));
        if (L.DoubleCourses)
            L.Strings.push_back(Rect(X0 - Rh / 2, Y + 3 * T, W, Y + 4 * T));
        // The short string gets the same anchor X as the others, though it is drawn only from the
        // end of fret 4. Only the anchor's Y matters for the markers.
        L.Anchors[Si] = TNeckPoint{X0 - Rh / 2, Y};
    }

    for (int32_t S = 0; S <= 5; ++S) {
        const auto Si = static_cast<std::size_t>(S);
        if (!L.UsedSlot[Si])
            continue;
        for (int32_t J = 0; J <= FretCount; ++J) {
            const auto Ji = static_cast<std::size_t>(J);
            // J = 0 is the open string, one fret width left of the nut. At a window width of 1600
            // markers shift right by 6 pixels, and cells by 4 more.
            const int32_t MLeft = MainWindowWidth / 266 + L.CX[Ji] - Fw;
            const int32_t MTop = L.Anchors[Si].Y - Rh / 2;
            L.Markers[Si][Ji] = Rect(MLeft, MTop, MLeft + Fw, MTop + Rh);
            const int32_t CLeft = MainWindowWidth / 400 + MLeft;
            L.Cells[Si][Ji] = Rect(CLeft, MTop + 2, CLeft + Fw - 6, MTop + 2 + Rh - 6);
        }
    }

    std::vector<TCourse> Courses;
    // Each entry pairs a slot with its course type. Fewer than three strings get no headstock
    // bands, and the banjo's slot 5 gets none because that string never reaches the nut.
    switch (Highest) {
    case 2:
        Courses = {{3, 1}, {4, 4}, {5, 2}};
        break;
    case 3:
        Courses = {{2, 0}, {3, 1}, {4, 2}, {5, 3}};
        break;
    case 4:
        Courses = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
        if (!L.Banjo)
            Courses.push_back({5, 4});
        break;
    case 5:
        Courses = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
        break;
    default:
        break;
    }
    // The paired strings' bands are listed before the main ones, lowered by the same 3 * T as on
    // the board.
    if (Highest == 3 && L.DoubleCourses)
        for (const TCourse& C : Courses) {
            const TNeckPoint A = L.Anchors[static_cast<std::size_t>(C.Slot)];
            AddHeadstockString(L, TNeckPoint{A.X + 3 * T, A.Y + 3 * T}, C.Type);
        }
    for (const TCourse& C : Courses)
        AddHeadstockString(L, L.Anchors[static_cast<std::size_t>(C.Slot)], C.Type);

    L.UpperEdge = {TNeckPoint{X0 - X0 / 4, Top}, TNeckPoint{0, 0}};
    L.LowerEdge = L.Banjo ? std::array{TNeckPoint{X0 - X0 / 4, Bottom - Rh}, TNeckPoint{0, H - Rh}}
                          : std::array{TNeckPoint{X0 - X0 / 4, Bottom}, TNeckPoint{0, H}};

    if (Highest < 4) {
        // Each peg is half a row high, one above the board and one below. Here the second Y is the
        // smaller: Rh = 40 gives Top and Top - 20, so the corners need sorting.
        L.Pegs.push_back(Normalized(-(Rh / 5), Top, Rh / 2 - Rh / 5, Top + Rh / 2 - Rh));
        L.Pegs.push_back(Normalized(-(Rh / 5), Bottom, Rh / 2 - Rh / 5, Bottom + Rh - Rh / 2));
    }
    return L;
}

TNeckRect CellSquare(const TNeckRect& Cell)
{
    // An odd leftover pixel goes to the right or bottom: a 46 x 35 cell leaves 5 on the left and 6
    // on the right.
    const int32_t Side = std::min(Cell.Width(), Cell.Height());
    const int32_t L = Cell.Left + (Cell.Width() - Side) / 2;
    const int32_t T = Cell.Top + (Cell.Height() - Side) / 2;
    return TNeckRect{L, T, L + Side, T + Side};
}

TNeckHit HitTestNeck(const TNeckLayout& Layout, const TInstrumentDisplay& Display, int32_t X, int32_t Y)
{
    if (!Layout.Valid)
        return {};
    // The short string's first frets take no clicks, neither marker nor cell.
    auto Enabled = [&](int32_t S, int32_t J) { return !(Layout.Banjo && S == 5 && J <= 4); };
    // Later shapes lie over earlier ones: search from the last.
    for (int32_t S = 5; S >= 0; --S) {
        const auto Si = static_cast<std::size_t>(S);
        if (!Layout.UsedSlot[Si])
            continue;
        for (int32_t J = FretCount; J >= 0; --J) {
            const auto Ji = static_cast<std::size_t>(J);
            if (Display.FScaleCells[Si][Ji].Shown && Enabled(S, J) && Layout.Cells[Si][Ji].Contains(X, Y))
                return TNeckHit{S, J, true};
        }
    }
    // A separate pass, run only when no shown cell was hit, so a marker of any slot can never win
    // over a cell it overlaps.
    for (int32_t S = 5; S >= 0; --S) {
        const auto Si = static_cast<std::size_t>(S);
        if (!Layout.UsedSlot[Si])
            continue;
        for (int32_t J = FretCount; J >= 0; --J)
            if (Enabled(S, J) && Layout.Markers[Si][static_cast<std::size_t>(J)].Contains(X, Y))
                return TNeckHit{S, J, false};
    }
    return {};
}

TKeyboardLayout LayoutPianoKeys(int32_t Left, int32_t Y, int32_t Width, int32_t KeyHeight, int32_t BoxWidth)
{
    TKeyboardLayout K;
    // Rounded down to an even number so that the half-width black keys come out whole. A width of
    // 1400 gives 29, then 28, and in a box of 1400 a margin of (1400 - 48 * 27) / 2 = 52.
    const int32_t W = (Width / 48) / 2 * 2;
    K.WhiteWidth = W;
    // Neighbouring keys share their border pixel.
    K.Margin = (BoxWidth - 48 * (W - 1)) / 2;
    if (W <= 1 || KeyHeight <= 0)
        return K;
    // White keys take indices 1 to 47, leaving the first of the 48 slots blank.
    for (int32_t Slot = 2; Slot <= 48; ++Slot) {
        const int32_t X = K.Margin + (Slot - 1) * (W - 1);
        const auto Key = static_cast<std::size_t>(Slot - 1);
        K.Keys[Key] = TNeckRect{X, Y, X + W, Y + KeyHeight};
        K.Placed[Key] = true;
    }
    for (int32_t Slot = 2; Slot <= 47; ++Slot) {
        // Remainders 2 and 6 are the two white keys in seven with no black key at their right.
        const int32_t M = Slot % 7;
        if (M != 0 && M != 1 && M != 3 && M != 4 && M != 5)
            continue;
        // Starts three quarters into the white key to straddle its right border: W = 28 puts it 21
        // pixels in and 14 wide. Indices run from 50 to 94, above all white ones, which
        // HitTestKeyboard relies on.
        const int32_t X = Left + 3 * (W / 4) + K.Margin + (Slot - 1) * (W - 1);
        const auto Key = static_cast<std::size_t>(47 + Slot);
        K.Keys[Key] = TNeckRect{X, Y, X + W / 2, Y + KeyHeight / 2};
        K.Placed[Key] = true;
    }
    return K;
}

TKeyboardLayout LayoutKeyboardBox(int32_t W, int32_t H)
{
    // Leaves 18 pixels above the keys and 2 below.
    return LayoutPianoKeys(0, 18, W, H - 20, W);
}

int32_t HitTestKeyboard(const TKeyboardLayout& Layout, int32_t X, int32_t Y)
{
    for (int32_t Key = PianoKeyCount; Key >= 1; --Key) {
        const auto Ki = static_cast<std::size_t>(Key);
        if (Layout.Placed[Ki] && Layout.Keys[Ki].Contains(X, Y))
            return Key;
    }
    return 0;
}
