/*
 * Works out which bars a tab page has and where they go on screen or paper, without drawing
 * anything. BuildTabNotes turns text lines into records and lists the closed bars; the placing
 * functions then take a TTabLayout from ScreenTabLayout or PrinterTabLayout and set two bars to a
 * row. RowsInBand and PaginateTab pick the rows for a repaint or a printed page. The functions
 * share no stored state, but the row heights used for picking must agree with where the text is
 * placed.
 */
#include "song/TabLayout.h"

#include <algorithm>
#include <filesystem>

#include "song/TabLine.h"
#include "song/TextUtil.h"

bool TTabNotes::Overflow() const
{
    return std::any_of(Bars.begin(), Bars.end(), [](const TTabBar& Bar) { return Bar.Overflows(); });
}

// Gives one record to each line that is not a directive. A blank line closes its bar and counts as
// an entry of it: two note lines and a blank get indexes 1, 2 and 3, and the next line starts bar
// 2 at index 1.
std::vector<TTabNoteDat> BuildNoteList(
    std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo)
{
    std::vector<TTabNoteDat> Records;
    Records.reserve(Lines.size());
    int32_t Bar = 1;
    int32_t Index = 0;
    TChordDat Dat;
    for (const std::string& Line : Lines) {
        if (IsDirectiveLine(Line))
            continue;
        TTabNoteDat Record;
        Record.BarNumber = Bar;
        Record.IndexInBar = ++Index;
        if (IsBlank(Line)) {
            Record.BarEnd = true;
            ++Bar;
            Index = 0;
        } else if (ParseChordLine(Line, Page, ModeMs, Dat, Tempo).empty()) {
            Record.Frets = Dat.Frets;
            Record.DurationText = Utf8Left(Dat.Duration, 5);
        } else {
            // Not a fretted line (a piano page): its place and duration still show.
            Record.DurationText = Utf8Left(GetDurationField(Line), 5);
        }
        Records.push_back(std::move(Record));
    }
    return Records;
}

// Writes each closed bar's size, closing record included, into all its records, and returns how
// many of those bars hold notes. A bar of just a closing record has size 1 and is not counted; a
// last bar without a closing record is left as it was.
int32_t CountBars(std::vector<TTabNoteDat>& Records)
{
    // The records of a bar stand together and end with its closing record, so each closed bar
    // is the run just before its closing record.
    int32_t BarCount = 0;
    std::size_t RunStart = 0;
    for (std::size_t I = 0; I < Records.size(); ++I) {
        if (Records[I].BarNumber != Records[RunStart].BarNumber)
            RunStart = I;
        if (!Records[I].BarEnd)
            continue;
        for (std::size_t J = RunStart; J <= I; ++J)
            Records[J].BarEntryCount = Records[I].IndexInBar;
        if (Records[I].IndexInBar > 1)
            ++BarCount;
        // May point past the last record, but then the loop ends before it is read.
        RunStart = I + 1;
    }
    return BarCount;
}

TTabNotes BuildTabNotes(std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo)
{
    TTabNotes Notes;
    Notes.Records = BuildNoteList(Lines, Page, Tempo);
    // CountBars does more than size the reserve: it fills in BarEntryCount, which the loop below
    // depends on.
    Notes.Bars.reserve(static_cast<std::size_t>(CountBars(Notes.Records)));
    for (std::size_t I = 0; I < Notes.Records.size(); ++I) {
        const TTabNoteDat& Record = Notes.Records[I];
        // The bar's first record is found by counting back from its closing one: index 2 with 3
        // entries gives 0.
        if (Record.BarEnd && Record.BarEntryCount > 1)
            Notes.Bars.push_back({Record.BarNumber, I + 1 - static_cast<std::size_t>(Record.BarEntryCount),
                Record.BarEntryCount});
    }
    return Notes;
}

std::string TabTitle(std::string_view SongTitle, std::string_view SongFileName)
{
    // Without a title, the file name serves, less its folder and extension: "songs/blues.txt"
    // gives "blues".
    if (!SongTitle.empty())
        return std::string(SongTitle);
    return std::filesystem::path(std::string(SongFileName)).stem().string();
}

TTabLayout ScreenTabLayout(int32_t PaintWidth)
{
    TTabLayout Layout;
    Layout.TabWidth = PaintWidth - PaintWidth / 20;
    return Layout;
}

TTabLayout PrinterTabLayout(int32_t PageWidth, int32_t PageHeight, int32_t Dpi)
{
    const int32_t Resolution = Dpi > 0 ? Dpi : 300;
    // Distances are given in dots at 300 per inch, so 50 becomes 100 at 600. The product is taken
    // in 64 bits before dividing.
    auto Scaled = [&](int32_t Dots300) { return static_cast<int32_t>(int64_t(Dots300) * Resolution / 300); };
    TTabLayout Layout;
    Layout.TabWidth = PageWidth - PageWidth / 10;
    // A page 3300 high gives spacing 55, staff height 275 and a first row at 412. At least 1 keeps
    // the strings apart on a tiny page.
    Layout.StringSpacing = std::max(PageHeight / 60, 1);
    Layout.StaffHeight = 5 * Layout.StringSpacing;
    Layout.LeftMargin = Scaled(50);
    Layout.FirstRowTop = Layout.StaffHeight + Layout.StaffHeight / 2;
    Layout.HeaderTop = Scaled(110);
    Layout.TextLeft = Scaled(10);
    Layout.LegendOffset = Scaled(50);
    Layout.TitleOffset = Scaled(110);
    Layout.DurationOffset = Scaled(10);
    // Below 150 dots per inch the scaled width rounds down to 0, so it is held at 1.
    Layout.LineWidth = std::max(Scaled(2), 1);
    return Layout;
}

// Stacks tuning, legend and title: each takes its fixed offset, or moves down to the bottom of the
// one above if that is taller. With the header at 110 and a legend offset of 50, the legend sits
// at 160 until the tuning text is higher than 50.
TTabHeaderPlace PlaceTabHeader(const TTabLayout& Layout, bool Paper, int32_t TuningHeight,
    int32_t LegendHeight, int32_t TitleWidth, int32_t TitleHeight)
{
    TTabHeaderPlace Place;
    Place.TuningY = Layout.HeaderTop;
    Place.LegendY = std::max(Layout.HeaderTop + Layout.LegendOffset, Place.TuningY + TuningHeight);
    Place.TitleY = std::max(Layout.HeaderTop + Layout.TitleOffset, Place.LegendY + LegendHeight);
    Place.Bottom = Place.TitleY + TitleHeight;
    int32_t X = Paper ? (Layout.TabWidth + Layout.LeftMargin) / 2 - TitleWidth / 2
                      : Layout.TabWidth / 2 - TitleWidth / 2;
    // A title wider than its room starts at the text margin; the painter cuts it at the right end.
    if (X + TitleWidth > Layout.Right())
        X = Layout.Right() - TitleWidth;
    Place.TitleX = std::max(X, Layout.TextLeft);
    return Place;
}

int32_t RowsTop(const TTabLayout& Layout, const TTabHeaderPlace& Header)
{
    return std::max(Layout.FirstRowTop, Header.Bottom + Layout.StringSpacing / 2);
}

// Even indexes go left and odd ones right, so index 5 is the right bar of the third row.
TTabBarPlace PlaceBar(const TTabLayout& Layout, std::size_t Index, int32_t Top)
{
    TTabBarPlace Place;
    Place.Right = Index % 2 == 1;
    Place.Width = Layout.TabWidth / 2;
    // The right bar starts on the left bar's last unit, so the two share one edge.
    Place.X = Place.Right ? Layout.TabWidth / 2 - 1 + Layout.LeftMargin : Layout.LeftMargin;
    Place.Y = static_cast<int32_t>(Top + int64_t(Index / 2) * Layout.RowPitch());
    return Place;
}

std::vector<int32_t> NoteColumns(const TTabBarPlace& Place, int32_t Count)
{
    std::vector<int32_t> Xs;
    // Count includes the closing record, which gets no column. Width 400 and Count 4 give a step
    // of 80 and three columns, at 80, 160 and 240 from the bar's left. The lower clamp keeps the
    // divisor above zero.
    const int32_t N = std::clamp(Count, 1, MaxBarNotes);
    const int32_t Step = Place.Width / (N + 1);
    const int32_t Columns = std::clamp(Count - 1, 0, MaxBarNotes);
    Xs.reserve(static_cast<std::size_t>(Columns));
    for (int32_t I = 1; I <= Columns; ++I)
        Xs.push_back(Place.X + I * Step);
    return Xs;
}

int32_t StringLineY(const TTabLayout& Layout, int32_t Y, int32_t Slot)
{
    return Y + Slot * Layout.StringSpacing;
}

int32_t DurationTextY(const TTabLayout& Layout, int32_t Y)
{
    return Y + 6 * Layout.StringSpacing - Layout.DurationOffset;
}

int32_t FirstStringRow(int32_t HighestString)
{
    return 5 - std::clamp(HighestString, 0, 5);
}

int32_t RowInkHeight(const TTabLayout& Layout, int32_t TextHeight, bool Durations)
{
    // Half the text height, rounded up, is for fret numbers reaching below the bottom string. The
    // duration case below mirrors DurationTextY, so the two must change together.
    const int32_t Staff = Layout.StaffHeight + (TextHeight + 1) / 2;
    if (!Durations)
        return Staff;
    return std::max(Staff, 6 * Layout.StringSpacing - Layout.DurationOffset + TextHeight);
}

int32_t ScreenPaintHeight(const TTabLayout& Layout, int32_t Top, std::size_t RowCount)
{
    return static_cast<int32_t>(std::min<int64_t>(Top + int64_t(RowCount) * Layout.RowPitch(), INT32_MAX));
}

// Returns a half-open range, widened on both sides so that a row partly inside the band is
// repainted. With Top 50, pitch and ink 100, and a band from 260 to 300, it gives First 1 and End
// 4.
TRowRange RowsInBand(
    const TTabLayout& Layout, int32_t Top, std::size_t RowCount, int32_t InkHeight, int32_t From, int32_t To)
{
    // A row's fret numbers reach half a text height above its top string line.
    const int64_t Pitch = std::max(Layout.RowPitch(), 1);
    const int64_t Reach = std::max(InkHeight, Layout.RowPitch());
    // Anything above the first row counts as row 0, so no negative number reaches the unsigned
    // casts.
    auto RowAt = [&](int64_t Y) { return Y < Top ? int64_t(0) : (Y - Top) / Pitch; };
    TRowRange Range;
    Range.First =
        static_cast<std::size_t>(std::min<int64_t>(RowAt(int64_t(From) - Reach), int64_t(RowCount)));
    Range.End =
        static_cast<std::size_t>(std::min<int64_t>(RowAt(int64_t(To) + Pitch) + 1, int64_t(RowCount)));
    if (Range.End < Range.First)
        Range.End = Range.First;
    return Range;
}

int32_t PageNumberX(const TTabLayout& Layout, int32_t PageOneWidth)
{
    return std::max(Layout.TabWidth - 2 * PageOneWidth, 0);
}

std::vector<TTabPrintPage> PaginateTab(
    const TTabLayout& Layout, std::size_t RowCount, int32_t Top, int32_t InkHeight, int32_t PageHeight)
{
    std::vector<TTabPrintPage> Pages;
    const int64_t Pitch = std::max(Layout.RowPitch(), 1);
    // Only the last row's ink has to fit, not its full pitch: height 1000, top 100, ink 80 and
    // pitch 200 leave 820, which is five rows. Negative room still gives one row a page, so the
    // loop moves forward.
    const int64_t Room = int64_t(PageHeight) - Top - InkHeight;
    const std::size_t PerPage = Room < 0 ? 1 : static_cast<std::size_t>(Room / Pitch + 1);
    for (std::size_t First = 0; First < RowCount; First += PerPage)
        Pages.push_back({First, std::min(PerPage, RowCount - First)});
    if (Pages.empty())
        Pages.push_back({0, 0});
    return Pages;
}
