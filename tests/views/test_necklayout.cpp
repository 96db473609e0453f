/*
 * Checks the geometry behind the views as plain numbers, with no application or widget: neck
 * layout, neck and keyboard hit tests, and the placing of the main window's panels. LayoutNeck
 * turns a view size, a page and the main window's width into rectangles, and HitTestNeck reads
 * those same rectangles together with the display's shown flags. The expected values depend on
 * integer division, so the order of multiplying and dividing in the layout code matters.
 * Rectangles are written left, top, right, bottom, with right and bottom just outside the shape.
 */
#include <gtest/gtest.h>

#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"
#include "views/MainLayout.h"
#include "views/NeckLayout.h"

namespace {

TTabStorage PageOf(const char* Word)
{
    return NewInstrumentPage(Word);
}

} // namespace

TEST(NeckLayout, MandolinAt840x210)
{
    // The figures hang together: a row is 210 / 7 = 30, four rows make the board 45 to 165, and 24
    // frets of 31 from X0 60 end at 804. CX[n] is where fret n's wire starts, four pixels before
    // the fret's end: 60 + 31 - 4 = 87.
    const TNeckLayout L = LayoutNeck(840, 210, PageOf("MANDOLIN"), 840);
    ASSERT_TRUE(L.Valid);
    EXPECT_EQ(L.X0, 60);
    EXPECT_EQ(L.FretWidth, 31);
    EXPECT_EQ(L.BoardRight, 804);
    EXPECT_EQ(L.RowHeight, 30);
    EXPECT_EQ(L.BoardTop, 45);
    EXPECT_EQ(L.BoardBottom, 165);
    EXPECT_EQ(L.WireWidth, 4);
    EXPECT_EQ(L.StringThickness, 2);
    EXPECT_EQ(L.Board, (TNeckRect{60, 45, 804, 165}));
    EXPECT_EQ(L.Nut, (TNeckRect{45, 45, 60, 165}));
    ASSERT_EQ(L.Strings.size(), 8u); // four courses, each with its pair
    const int Ys[] = {60, 90, 120, 150};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(L.Strings[static_cast<size_t>(2 * I)], (TNeckRect{45, Ys[I], 840, Ys[I] + 2}));
        EXPECT_EQ(L.Strings[static_cast<size_t>(2 * I + 1)], (TNeckRect{45, Ys[I] + 6, 840, Ys[I] + 8}));
    }
    EXPECT_EQ(L.Inlays.front(), (TNeckRect{130, 97, 137, 115})); // fret 3
    EXPECT_EQ(L.Inlays.size(), 12u);                             // eight single, two double
    EXPECT_EQ(L.CX[0], 60);
    EXPECT_EQ(L.CX[1], 87);
    EXPECT_EQ(L.Wires.size(), 24u);
    // Wires start at fret 1, so Wires[n] belongs to fret n + 1, while CX and the markers count the
    // open string as 0.
    EXPECT_EQ(L.Wires[0], (TNeckRect{87, 45, 91, 165}));
    EXPECT_EQ(L.Numbers[1], (TNeckPoint{72, 165}));
    // Four-string pages get pegs; a mandolin fans two bands per course over the headstock.
    EXPECT_EQ(L.Pegs.size(), 2u);
    // The peg starts left of the view, at -6; a negative left edge is a valid result and the
    // painter must cope with it.
    EXPECT_EQ(L.Pegs[0], (TNeckRect{-6, 30, 9, 45}));
    EXPECT_EQ(L.Headstock.size(), 8u);
    // The four courses sit in slots 2 to 5. Slots 0 and 1 stay unused, so a slot number is not a
    // course number.
    EXPECT_FALSE(L.UsedSlot[0]);
    EXPECT_FALSE(L.UsedSlot[1]);
    EXPECT_TRUE(L.UsedSlot[2]);
}

TEST(NeckLayout, MarkersAndCellsFollowTheWindowWidth)
{
    const TTabStorage Page = PageOf("MANDOLIN");
    // View and window widths differ on purpose: the board follows 840, while the shifts follow
    // 1060, giving 1060 / 266 = 3 for markers and 1060 / 400 = 2 for cells.
    const TNeckLayout L = LayoutNeck(840, 210, Page, 1060);
    // Marker left = window width / 266 + CX[fret] - fret width; top = string y - row / 2.
    EXPECT_EQ(L.Markers[2][0], (TNeckRect{3 + 60 - 31, 45, 3 + 60, 75}));
    EXPECT_EQ(L.Markers[2][1], (TNeckRect{3 + 87 - 31, 45, 3 + 87, 75}));
    EXPECT_EQ(L.Markers[5][24], (TNeckRect{3 + L.CX[24] - 31, 135, 3 + L.CX[24], 165}));
    // The cell: window width / 400 further right, 2 lower, 6 smaller each way.
    EXPECT_EQ(L.Cells[2][1], (TNeckRect{2 + 59, 47, 2 + 59 + 25, 47 + 24}));
    // The cell is 25 by 24; its square keeps the top left corner and takes the shorter side, so
    // the right edge moves in by one pixel.
    EXPECT_EQ(CellSquare(L.Cells[2][1]), (TNeckRect{2 + 59, 47, 2 + 59 + 24, 47 + 24}));
}

TEST(NeckLayout, KindsChangeRowsThicknessAndTheShortString)
{
    // Two row heights are at work on a guitar: 240 / 8 = 30 for the strings and 240 / 7 = 34 for
    // the inlays, whose top comes to 102 + 15 - 4 = 113. Using one for both would shift the dots.
    const TNeckLayout Guitar = LayoutNeck(840, 240, PageOf("GUITAR"), 840);
    EXPECT_EQ(Guitar.RowHeight, 30);                               // H / 8 on a guitar
    EXPECT_EQ(Guitar.Inlays.front().Top, 3 * 34 + 5 * 3 - 34 / 8); // rows of H / 7 for the inlays
    EXPECT_EQ(Guitar.Strings.size(), 6u);
    EXPECT_TRUE(Guitar.Pegs.empty());

    const TNeckLayout Bass = LayoutNeck(840, 210, PageOf("BASS"), 840);
    EXPECT_EQ(Bass.StringThickness, 120 / 18);

    // The short string begins at the fifth fret. The notch therefore takes the bottom row along
    // the first four frets, and the nut and the wires of frets 1 to 4 stop one row early;
    // Wires[4], for fret 5, is the first to reach the bottom.
    const TNeckLayout Banjo = LayoutNeck(840, 210, PageOf("BANJO"), 840);
    ASSERT_TRUE(Banjo.Banjo);
    const int32_t Row = Banjo.RowHeight, Bottom = Banjo.BoardBottom;
    EXPECT_EQ(Banjo.Notch, (TNeckRect{5, Bottom - Row, Banjo.X0 + 4 * Banjo.FretWidth, Bottom}));
    EXPECT_EQ(Banjo.Nut.Bottom, Bottom - Row);
    EXPECT_EQ(Banjo.Wires[3].Bottom, Bottom - Row);
    EXPECT_EQ(Banjo.Wires[4].Bottom, Bottom);
    EXPECT_EQ(Banjo.Strings.back().Left, Banjo.X0 + 4 * Banjo.FretWidth);
    EXPECT_EQ(Banjo.Headstock.size(), 4u); // none for the short string
    EXPECT_EQ(Banjo.LowerEdge[1], (TNeckPoint{0, 210 - Row}));

    // Pages without a neck give no valid layout, and neither does a view 3 pixels high, where a
    // row of H / 7 would come to 0.
    EXPECT_FALSE(LayoutNeck(840, 210, PageOf("PIANO"), 840).Valid);
    EXPECT_FALSE(LayoutNeck(840, 210, PageOf("DRUMS"), 840).Valid);
    EXPECT_FALSE(LayoutNeck(10, 3, PageOf("MANDOLIN"), 840).Valid);
}

TEST(NeckLayout, HeadstockBandsFanFromTheNut)
{
    const TNeckLayout L = LayoutNeck(840, 210, PageOf("MANDOLIN"), 840);
    // The pair strings first, moved by three string widths; then slot 2 (course type 0: d = -t).
    EXPECT_EQ(L.Headstock[0].Corners[1], (TNeckPoint{45 + 6, 60 + 6}));
    // Entries 0 to 3 are the pair strings, so slot 2's own band is entry 4. Its corners run from
    // the outer end along the top to the nut, then back along the bottom: 60 - 2 = 58 at x 0,
    // rising to the string's 60 at x 45.
    const THeadstockString& S = L.Headstock[4];
    EXPECT_EQ(S.Corners[0], (TNeckPoint{0, 58}));
    EXPECT_EQ(S.Corners[1], (TNeckPoint{45, 60}));
    EXPECT_EQ(S.Corners[2], (TNeckPoint{45, 61}));
    EXPECT_EQ(S.Corners[3], (TNeckPoint{0, 59}));
}

TEST(NeckHitTest, FollowsTheShapesRules)
{
    const TNeckLayout L = LayoutNeck(840, 210, PageOf("MANDOLIN"), 840);
    TInstrumentDisplay D = NewInstrumentDisplay();
    const TNeckRect M = L.Markers[3][5];
    const int32_t X = M.Left + 1, Y = M.Top + M.Height() / 2;
    struct TCase {
        const char* What;
        bool CellShown, MarkerShown;
        TNeckHit Expected;
    } Cases[] = {
        {"a hidden marker still takes the click", false, false, {3, 5, false}},
        {"a shown marker", false, true, {3, 5, false}},
        {"a hidden cell lets the marker have it", false, false, {3, 5, false}},
        {"a shown cell lies in front", true, false, {3, 5, true}},
    };
    for (const TCase& C : Cases) {
        D.FScaleCells[3][5].Shown = C.CellShown;
        D.FNoteMarkers[3][5].Shown = C.MarkerShown;
        // The point lies three pixels inside the cell, which is also inside the marker, so the
        // flags alone decide who answers and ScaleCell tells which of the two it was.
        const TNeckHit Cell = HitTestNeck(L, D, L.Cells[3][5].Left + 3, L.Cells[3][5].Top + 3);
        EXPECT_EQ(Cell.Slot, C.Expected.Slot) << C.What;
        EXPECT_EQ(Cell.Fret, C.Expected.Fret) << C.What;
        EXPECT_EQ(Cell.ScaleCell, C.Expected.ScaleCell) << C.What;
    }
    D.FScaleCells[3][5].Shown = false;
    EXPECT_EQ(HitTestNeck(L, D, X, Y).Fret, 5);
    // Fret 1's marker overlaps fret 0's by a wire width and lies over it.
    EXPECT_EQ(HitTestNeck(L, D, L.Markers[2][1].Left, 50).Fret, 1);
    // Fret 0's marker spans 32 to 63 and fret 1's begins at 59. At 32 there is no overlap, so fret
    // 0 answers.
    EXPECT_EQ(HitTestNeck(L, D, L.Markers[2][0].Left, 50).Fret, 0);
    // Above the board and right of the last fret: nothing.
    EXPECT_FALSE(HitTestNeck(L, D, 400, 10).Hit());
    // The marker of fret 24 ends at 3 + 800 = 803, so 839 lies beyond it although the strings
    // still run there.
    EXPECT_FALSE(HitTestNeck(L, D, 839, 100).Hit());
}

TEST(NeckHitTest, BanjoShortStringTakesNoClicksBelowFretFive)
{
    const TNeckLayout L = LayoutNeck(840, 210, PageOf("BANJO"), 840);
    TInstrumentDisplay D = NewInstrumentDisplay();
    for (int32_t Fret = 0; Fret <= 6; ++Fret) {
        // The cell is shown for each fret, so a miss below fret 5 comes from the short string's
        // rule and not from a hidden shape.
        D.FScaleCells[5][static_cast<size_t>(Fret)].Shown = true;
        const TNeckRect M = L.Markers[5][static_cast<size_t>(Fret)];
        const TNeckHit Hit = HitTestNeck(L, D, M.Left + M.Width() / 2, M.Top + M.Height() / 2);
        EXPECT_EQ(Hit.Hit(), Fret >= 5) << Fret;
        // The row above must still answer at the same frets: the rule is for slot 5 and not for
        // that whole part of the neck.
        const TNeckRect Other = L.Markers[4][static_cast<size_t>(Fret)];
        EXPECT_EQ(HitTestNeck(L, D, Other.Left + 5, Other.Top + 5).Slot, 4) << Fret;
    }
}

TEST(KeyboardLayout, PlacesEightyKeys)
{
    // Neighbouring white keys share a border pixel, so they advance by WhiteWidth - 1 = 19. Slot 1
    // starts at the margin, 44, and slot 2 at 63. F#1 is half as wide and straddles the border of
    // F1 and G1.
    const TKeyboardLayout K = LayoutPianoKeys(0, 18, 1000, 100, 1000);
    EXPECT_EQ(K.WhiteWidth, 20);
    EXPECT_EQ(K.Margin, 44);
    EXPECT_EQ(K.Keys[1], (TNeckRect{63, 18, 83, 118})); // E1 in slot 2
    EXPECT_EQ(K.Keys[2].Left, 63 + 19);
    EXPECT_EQ(K.Keys[50], (TNeckRect{97, 18, 107, 68})); // F#1, half as high
    const TInstrumentDisplay D = NewInstrumentDisplay();
    int Placed = 0;
    // Keys count from 1, which leaves 0 free to mean no key in the hit test. A key whose Note is 0
    // must not be placed, and Placed must agree with the display on that.
    for (int32_t Key = 1; Key <= PianoKeyCount; ++Key) {
        const bool HasNote = D.FPianoKeys[static_cast<size_t>(Key)].Note != 0;
        EXPECT_EQ(K.Placed[static_cast<size_t>(Key)], HasNote) << Key;
        Placed += K.Placed[static_cast<size_t>(Key)] ? 1 : 0;
    }
    EXPECT_EQ(Placed, 80);
    // The box keeps 18 pixels above and 2 below the keys; the width is even.
    const TKeyboardLayout Box = LayoutKeyboardBox(1001, 220);
    EXPECT_EQ(Box.WhiteWidth, 20);
    EXPECT_EQ(Box.Keys[1].Top, 18);
    EXPECT_EQ(Box.Keys[1].Height(), 200);
}

TEST(KeyboardLayout, BlackKeysLieOverWhiteKeys)
{
    const TKeyboardLayout K = LayoutPianoKeys(0, 18, 1000, 100, 1000);
    EXPECT_EQ(HitTestKeyboard(K, 100, 30), 50); // over F1 and G1: the black key
    // The black key ends at 68, so at y 100 the white ones answer: F1 covers 82 to 102 and G1
    // starts at 101.
    EXPECT_EQ(HitTestKeyboard(K, 100, 100), 2); // below it: F1
    EXPECT_EQ(HitTestKeyboard(K, 105, 100), 3); // and G1
    EXPECT_EQ(HitTestKeyboard(K, 82, 100), 2);  // the shared border goes to the later key
    EXPECT_EQ(HitTestKeyboard(K, 50, 100), 0);  // slot 1 stays empty
    EXPECT_EQ(HitTestKeyboard(K, 100, 10), 0);  // above the keys
}

TEST(MainLayout, DesignedSizeFigures)
{
    TMainLayoutInput In;
    In.FW = 1060;
    In.FH = 722;
    In.ClientW = 1060;
    In.ClientH = 700;
    In.MixerHeight = 90;
    In.MidiPlayWidth = 300;
    In.NoteButtonsWidth = 120;
    In.NoteButtonsHeight = 200;
    In.StatusTop = 300;
    In.StatusHeight = 20;
    In.AdvancedCheckHeight = 17;
    In.EditorLeft = 77;
    struct TCase {
        const char* What;
        int32_t Got, Want;
    };
    // Two heights feed the result. The top panel comes from FH, (722 / 20) * 10 = 360, and the
    // bottom one gets what ClientH leaves, 700 - 360 = 340. The neck then loses the mixer's 90 and
    // 722 / 15 = 48, which gives 202, where the mixer starts.
    const TMainLayout L = LayOutMainWindow(In);
    const TCase Cases[] = {
        {"top panel height", L.PanelTop.Height, 360},
        {"bottom panel top", L.PanelBottom.Top, 360},
        {"bottom panel height", L.PanelBottom.Height, 340},
        {"page control width", L.PageControl.Width, 1060 - 16},
        {"paint box left", L.PaintBox.Left, 2},
        {"paint box width", L.PaintBox.Width, 1038},
        {"paint box height", L.PaintBox.Height, 340 - 90 - 48},
        {"mixer width", L.Mixer.Width, 1025},
        {"mixer top", L.Mixer.Top, 202},
        {"play group left", L.MidiPlay.Left, 2},
        {"editor group width", L.Editor.Width, 1060 - 300 - 29},
        {"editor group left", L.Editor.Left, 304},
        {"editor top without Advanced Mode", L.RichEdit.Top, 5},
        {"editor height without Advanced Mode", L.RichEdit.Height, 355},
        {"editor left", L.RichEdit.Left, 140},
        {"editor width", L.RichEdit.Width, 731 - 120 - 26 - 10},
        {"status bars start where the editor stood", L.StatusRichEdit.Left, 77},
        {"status width", L.StatusRichEdit.Width, 731 - 120 - 26 - 10},
        {"note buttons top", L.NoteButtons.Top, 290},
        {"advanced check", L.AdvancedCheck.Left, 70},
        {"advanced check top", L.AdvancedCheck.Top, 273},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Got, C.Want) << C.What;
    In.Advanced = true;
    const TMainLayout A = LayOutMainWindow(In);
    // Advanced Mode puts the editor under the status bars, 300 + 20 = 320, where it otherwise
    // starts at 5.
    EXPECT_EQ(A.RichEdit.Top, 320);
    EXPECT_EQ(A.RichEdit.Height, 360 - 66);
}

TEST(MainLayout, BelowTheOpeningSizeTheNeckKeepsItsLeastHeight)
{
    struct TCase {
        int32_t FW, FH, ClientH;
        int32_t Want;
    };
    // The bottom panel is ClientH - (FH / 20) * 10 high; the mixer takes 120 of it, FH / 15 goes.
    const TCase Cases[] = {
        {1060, 722, 700, 700 - 360 - 120 - 48}, // in proportion
        {815, 599, 580, 580 - 290 - 120 - 39},  // the opening size: in proportion
        {815, 599, 500, 500 - 290 - 120 - 39},  // in proportion there even when that is small
        {814, 599, 580, 580 - 290 - 120 - 39},  // narrower, but the proportion is the larger
        {814, 599, 500, 64},                    // narrower: the least height
        {815, 598, 500, 64},                    // lower: the least height
        {650, 530, 420, 64},
        {400, 300, 280, 64}, // nothing left for it in proportion
    };
    // The least height counts once the window is narrower than 815 or lower than 599, and then the
    // larger value wins. At 814 by 599 with ClientH 500 the proportion gives 51, so 64 is used; at
    // 815 by 599 the same 51 stands. At 400 by 300 the proportion is -10, and 64 replaces that
    // too.
    for (const TCase& C : Cases) {
        TMainLayoutInput In;
        In.FW = C.FW;
        In.FH = C.FH;
        In.ClientW = C.FW;
        In.ClientH = C.ClientH;
        In.MixerHeight = 120;
        In.NeckMinHeight = 64;
        EXPECT_EQ(LayOutMainWindow(In).PaintBox.Height, C.Want) << C.FW << "x" << C.FH << " " << C.ClientH;
    }
    // Ties the constant to the 64 given as input above; changing it means working out the cases
    // again.
    EXPECT_EQ(NeckMinBoxHeight, 64);
}

TEST(MainLayout, HintedControlsAreNamedOnce)
{
    // J starts behind I, so no name is compared with itself and a pair is met once.
    for (size_t I = 0; I < HintedControlNames.size(); ++I)
        for (size_t J = I + 1; J < HintedControlNames.size(); ++J)
            EXPECT_NE(HintedControlNames[I], HintedControlNames[J]);
    EXPECT_EQ(HintedControlNames.front(), "chkTriplet");
    EXPECT_EQ(HintedControlNames.back(), "StringGridDrums");
}
