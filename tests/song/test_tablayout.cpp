/*
 * Tests the path from tab lines to a drawn page. BuildTabNotes turns lines into records, one for a
 * note line and one for the empty line that closes a bar, and lists the bars to draw. The layout
 * functions then place two bars to a row and compute staff, header, column and page positions in
 * whole numbers, for the screen and for paper. Most expected positions are written out as sums, so
 * a changed proportion shows which step moved.
 */
#include "song/TabLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "song/BarGrouping.h"

namespace {

using TLines = std::vector<std::string>;

// Four of these quarter notes fill a bar of 4/4, which the bar counts below rely on.
const std::string Q = "G, 0, 2, 3, x, Q";

// The text the view is built from: the grouped lines closed by an empty line.
TLines ViewLines(const TLines& Lines, const TTabStorage& Page, const char* TimeSignature = "0404")
{
    // The music is grouped at tempo 120. BuildTabNotes draws closed bars, so without the empty
    // line added next the last bar would be missing.
    TLines Grouped = *GroupLinesByBars(Lines, Page, 120, TimeSignature);
    Grouped.emplace_back();
    return Grouped;
}

// Eight quarter notes make two bars of 4/4. With the empty bar's one record and five for each full
// bar (four notes and the closing record) that is 1 + 5 + 5 = 11. The empty bar is not among the
// bars to draw.
TEST(TabNotes, RecordsOfGroupedLines)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    const TTabNotes Notes = BuildTabNotes(ViewLines(TLines(8, Q), Page), Page);
    // The empty line in front of the first separator closes an empty bar 1.
    ASSERT_EQ(Notes.Records.size(), 11u);
    EXPECT_TRUE(Notes.Records[0].BarEnd);
    EXPECT_EQ(Notes.Records[0].BarEntryCount, 1);
    ASSERT_EQ(Notes.Bars.size(), 2u);
    EXPECT_EQ(Notes.RowCount(), 1u);
    for (const TTabBar& Bar : Notes.Bars) {
        EXPECT_EQ(Bar.Count, 5);
        EXPECT_EQ(Bar.Columns(), 4);
        for (std::size_t I = 0; I < 5; ++I) {
            const TTabNoteDat& R = Notes.Records[Bar.First + I];
            EXPECT_EQ(R.BarNumber, Bar.BarNumber);
            // IndexInBar counts from 1 while the loop counts from 0, and the closing record is the
            // fifth and last of its bar.
            EXPECT_EQ(R.IndexInBar, int32_t(I) + 1);
            EXPECT_EQ(R.BarEntryCount, 5);
            EXPECT_EQ(R.BarEnd, I == 4);
        }
    }
    const TTabNoteDat& First = Notes.Records[Notes.Bars[0].First];
    // The line's first cell goes to slot 5 and later cells move down, so 0, 2, 3, x fill slots 5
    // to 2. The mandolin has no strings for slots 1 and 0; they hold -1 like an unplayed string.
    EXPECT_EQ(First.Frets, (std::array<int32_t, 6>{-1, -1, -1, 3, 2, 0}));
    EXPECT_EQ(First.DurationText, "Q");
    EXPECT_FALSE(Notes.Overflow());
}

TEST(TabNotes, BarsAndTheirCounts)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    // The empty bar still uses up number 2, so the drawn bars are 1 and 3. The star line is not
    // counted: bar 3 has two notes and the closing record. The last note's bar is never closed,
    // and its entry count stays 0.
    const TTabNotes Notes = BuildTabNotes(TLines{Q, "", "", "*TEMPO 90", Q, Q, "", Q}, Page);
    // Two empty lines in a row make an empty bar; the unclosed last bar is not drawn.
    ASSERT_EQ(Notes.Bars.size(), 2u);
    EXPECT_EQ(Notes.Bars[0].BarNumber, 1);
    EXPECT_EQ(Notes.Bars[1].BarNumber, 3);
    EXPECT_EQ(Notes.Bars[1].Count, 3);
    EXPECT_EQ(Notes.Records[2].BarEntryCount, 1);
    EXPECT_EQ(Notes.Records.back().BarEntryCount, 0);

    std::vector<TTabNoteDat> Records = BuildNoteList(TLines{Q, "", "", Q, Q, ""}, Page);
    EXPECT_EQ(CountBars(Records), 2);
}

TEST(TabNotes, LongDurationsAreCutAndBadLinesKeepTheirDuration)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    // The second line does not fit a mandolin page. It still takes its place in the bar with no
    // frets, and its last field is kept as the duration.
    const TTabNotes Notes = BuildTabNotes(TLines{"G, 0, x, x, x, Q-E-S-T", "C4, E4, Q", ""}, Page);
    ASSERT_EQ(Notes.Records.size(), 3u);
    EXPECT_EQ(Notes.Records[0].DurationText, "Q-E-S");
    EXPECT_EQ(Notes.Records[1].Frets, (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Notes.Records[1].DurationText, "Q");
}

TEST(TabNotes, BarsOfMoreThan32Notes)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    // BuildTabNotes gets the lines ungrouped here, so the 33 notes stay in one bar. With the
    // closing record the count is 34, but columns stop at 32 and Overflow reports the rest.
    TLines Lines(33, "G, 0, x, x, x, F");
    Lines.emplace_back();
    const TTabNotes Notes = BuildTabNotes(Lines, Page);
    ASSERT_EQ(Notes.Bars.size(), 1u);
    EXPECT_EQ(Notes.Bars[0].Count, 34);
    EXPECT_EQ(Notes.Bars[0].Columns(), 32);
    EXPECT_TRUE(Notes.Overflow());
}

TEST(TabText, TitleAndTuning)
{
    EXPECT_EQ(TabTitle("My Song", "/home/u/Untitled.vxl"), "My Song");
    EXPECT_EQ(TabTitle("", "/home/u/Reel in D.vxl"), "Reel in D");
    // The two strings a mandolin lacks leave one trailing blank each, hence the two blanks at the
    // end.
    EXPECT_EQ(TuningDisplayText(NewInstrumentPage("MANDOLIN")), "G D A E  ");
    EXPECT_EQ(TuningDisplayText(NewInstrumentPage("GUITAR")), "E A D G B E");
    EXPECT_EQ(TuningDisplayText(NewInstrumentPage("PIANO")), "");
}

TEST(TabLayout, ScreenAndPaperValues)
{
    const TTabLayout S = ScreenTabLayout(600);
    // The staff has six lines and so five gaps: 5 * 15 = 75 here and 5 * 55 = 275 on paper. A row
    // takes the staff and half of it again, rounded down: 75 + 37 = 112.
    EXPECT_EQ(S.TabWidth, 570);
    EXPECT_EQ(S.StringSpacing, 15);
    EXPECT_EQ(S.StaffHeight, 75);
    EXPECT_EQ(S.RowPitch(), 112);
    EXPECT_EQ(S.FirstRowTop, 95);

    const TTabLayout P = PrinterTabLayout(2400, 3300, 300);
    EXPECT_EQ(P.TabWidth, 2160);
    EXPECT_EQ(P.StringSpacing, 55);
    EXPECT_EQ(P.StaffHeight, 275);
    EXPECT_EQ(P.FirstRowTop, 412);
    EXPECT_EQ(P.LeftMargin, 50);
    EXPECT_EQ(P.HeaderTop, 110);
    EXPECT_EQ(P.LineWidth, 2);
    EXPECT_EQ(S.LineWidth, 1);
    // Width, height and resolution are four times those above, so the margins and the spacing must
    // be four times as large too.
    const TTabLayout P1200 = PrinterTabLayout(9600, 13200, 1200);
    EXPECT_EQ(P1200.LeftMargin, 200);
    EXPECT_EQ(P1200.HeaderTop, 440);
    EXPECT_EQ(P1200.StringSpacing, 220);
}

TEST(TabLayout, BarsAndColumns)
{
    const TTabLayout L = ScreenTabLayout(600);
    const TTabBarPlace Left = PlaceBar(L, 0, 95);
    const TTabBarPlace Right = PlaceBar(L, 1, 95);
    const TTabBarPlace Third = PlaceBar(L, 2, 95);
    EXPECT_EQ(Left.X, 10);
    // The right bar starts at 10 + 285 - 1 = 294, on the left bar's last pixel, so the two share
    // one bar line instead of drawing two side by side.
    EXPECT_EQ(Right.X, 294);
    EXPECT_EQ(Left.Width, 285);
    EXPECT_TRUE(Right.Right);
    EXPECT_EQ(Third.X, 10);
    EXPECT_EQ(Third.Y, 95 + 112);
    // Four notes and the closing record: columns at 1/6 .. 4/6 of the half width.
    EXPECT_EQ(NoteColumns(Left, 5), (std::vector<int32_t>{57, 104, 151, 198}));
    // For five records the step is 285 / 6 = 47. For 34 the count is held at 32, so the step is
    // 285 / 33 = 8 and the first column is at 18.
    EXPECT_EQ(NoteColumns(Left, 34).size(), 32u);
    EXPECT_EQ(NoteColumns(Left, 34)[0], 10 + 285 / 33);
    EXPECT_EQ(FirstStringRow(3), 2);
    EXPECT_EQ(FirstStringRow(5), 0);
    EXPECT_EQ(StringLineY(L, 95, 5), 170);
    EXPECT_EQ(DurationTextY(L, 95), 175);
}

TEST(TabLayout, HeaderKeepsItsLinesApartAndInsideTheMargins)
{
    const TTabLayout P = PrinterTabLayout(2400, 3300, 300);
    // The heights passed are those of the tuning and the legend, followed by the title's width and
    // height. A line keeps its usual place while the one above leaves room: the legend stays at
    // 160 because 110 + 40 is less, but moves to 190 when the tuning is 80 high.
    TTabHeaderPlace H = PlaceTabHeader(P, true, 40, 40, 500, 70);
    EXPECT_EQ(H.TuningY, 110);
    EXPECT_EQ(H.LegendY, 160);
    EXPECT_EQ(H.TitleY, 220);
    EXPECT_EQ(H.TitleX, (2160 + 50) / 2 - 250);
    EXPECT_EQ(RowsTop(P, H), 412);
    // Tall lines push the ones below them down, and the rows after them.
    H = PlaceTabHeader(P, true, 80, 200, 500, 70);
    EXPECT_EQ(H.LegendY, 190);
    EXPECT_EQ(H.TitleY, 390);
    EXPECT_EQ(RowsTop(P, H), 390 + 70 + 27);
    // A title wider than the page starts at the text margin, never left of the page.
    H = PlaceTabHeader(P, true, 40, 40, 5000, 70);
    EXPECT_EQ(H.TitleX, P.TextLeft);
    H = PlaceTabHeader(ScreenTabLayout(600), false, 16, 16, 100, 25);
    EXPECT_EQ(H.TitleX, 570 / 2 - 50);
    EXPECT_EQ(H.TitleY, 55);
}

TEST(TabLayout, ScreenBands)
{
    const TTabLayout L = ScreenTabLayout(600);
    EXPECT_EQ(ScreenPaintHeight(L, 95, 4), 95 + 4 * 112);
    // First is the first row to paint and End is one past the last, so 0 and 4 mean all four rows.
    const TRowRange All = RowsInBand(L, 95, 4, 90, 0, 95 + 4 * 112);
    EXPECT_EQ(All.First, 0u);
    EXPECT_EQ(All.End, 4u);
    // A band inside row 2 also repaints row 1, whose duration texts reach into it, and row 3.
    const TRowRange Mid = RowsInBand(L, 95, 100, 90, 95 + 2 * 112 + 10, 95 + 2 * 112 + 20);
    EXPECT_EQ(Mid.First, 1u);
    EXPECT_EQ(Mid.End, 4u);
    // The band covers rows 50 and 51. The loose limits allow up to two more rows on either side,
    // but the range must follow the band and not the 100 rows of the song.
    const TRowRange Far = RowsInBand(L, 95, 100, 90, 95 + 50 * 112, 95 + 52 * 112);
    EXPECT_GE(Far.First, 48u);
    EXPECT_LE(Far.End, 54u);
    EXPECT_EQ(RowsInBand(L, 95, 0, 90, 0, 1000).End, 0u);
}

// The last row that fits starts at 412 + 6 * 412 = 2884 and ends at 2884 + 370 = 3254. An eighth
// would start at 3296 and run past 3300. A song without rows still gets one page, for its header.
TEST(TabLayout, PagesNeverHoldOnlyTheHeader)
{
    const TTabLayout P = PrinterTabLayout(2400, 3300, 300);
    const int32_t Ink = RowInkHeight(P, 50, true);
    EXPECT_EQ(Ink, 6 * 55 - 10 + 50);
    // Rows at 412 + k * 412 fit while their ink stays above 3300: k = 0..6.
    struct TCase {
        std::size_t Rows;
        std::vector<std::size_t> PageRows;
    };
    const std::vector<TCase> Cases = {
        {0, {0}},
        {1, {1}},
        {7, {7}},
        {8, {7, 1}},
        {14, {7, 7}},
        {15, {7, 7, 1}},
    };
    for (const TCase& Case : Cases) {
        const auto Pages = PaginateTab(P, Case.Rows, 412, Ink, 3300);
        std::vector<std::size_t> Rows;
        std::size_t Next = 0;
        for (const TTabPrintPage& Page : Pages) {
            // The pages must join up: a page starts at the row after the previous page's last, so
            // no row is lost or printed twice.
            EXPECT_EQ(Page.FirstRow, Next);
            Next += Page.RowCount;
            Rows.push_back(Page.RowCount);
        }
        EXPECT_EQ(Rows, Case.PageRows) << Case.Rows;
    }
    // A header that leaves no room for a row still gets one row a page.
    EXPECT_EQ(PaginateTab(P, 3, 3200, Ink, 3300).size(), 3u);
    EXPECT_EQ(PageNumberX(P, 100), 1960);
}

} // namespace
