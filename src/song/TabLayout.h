#pragma once
// The drawn tablature: the bar records built from grouped editor lines, and where rows of two
// bars, their string lines, note columns, the header and the pages fall on a screen or on
// paper. Everything is in pixels of the device drawn on; text sizes are measured by the painter
// and passed in, so nothing here needs a font.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/Durations.h"
#include "song/TabStorage.h"
#include "song/Tuning.h"

// One editor line that is not a "*" line. A blank line closes its bar.
struct TTabNoteDat {
    std::array<int32_t, 6> Frets{-1, -1, -1, -1, -1, -1}; // by string slot; -1 not played
    std::string DurationText;                             // at most 5 characters
    bool BarEnd = false;
    int32_t BarNumber = 0;     // from 1; a closing record belongs to the bar it closes
    int32_t IndexInBar = 0;    // from 1, the closing record last
    int32_t BarEntryCount = 0; // records of the bar with its closing one; 0 in an unclosed bar
};

// A bar draws at most this many note columns; the rest are cut off.
inline constexpr int32_t MaxBarNotes = 32;

// A drawable bar: a closed bar with at least one note line.
struct TTabBar {
    int32_t BarNumber = 0;
    std::size_t First = 0; // its first record
    int32_t Count = 0;     // its records with the closing one
    int32_t Columns() const { return Count - 1 < MaxBarNotes ? Count - 1 : MaxBarNotes; }
    bool Overflows() const { return Count - 1 > MaxBarNotes; }
};

struct TTabNotes {
    std::vector<TTabNoteDat> Records;
    std::vector<TTabBar> Bars; // the drawable ones, in order
    std::size_t RowCount() const { return (Bars.size() + 1) / 2; }
    bool Overflow() const; // some bar has more note lines than it draws
};

// The records of Lines (the grouped text, closed by an empty line). Fretted lines are parsed in
// milliseconds at Tempo; a line that does not parse keeps no frets but its duration field.
std::vector<TTabNoteDat> BuildNoteList(
    std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo = DefaultTempo);
// Gives every record of a closed bar its BarEntryCount; answers the number of drawable bars.
int32_t CountBars(std::vector<TTabNoteDat>& Records);
// BuildNoteList, CountBars and the list of drawable bars.
TTabNotes BuildTabNotes(
    std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo = DefaultTempo);

// The title: the song's title, or the song file's name without folder and extension.
std::string TabTitle(std::string_view SongTitle, std::string_view SongFileName);

inline constexpr std::string_view TabLegend =
    "(W)hole (H)alf (Q)uarter (E)ighth (S)ixteenth (T)hirtysecond sixty(F)ourth (.)dotted (/)triplet (-)tie";

struct TTabLayout {
    int32_t TabWidth = 0; // a row of two bars
    int32_t StringSpacing = 15;
    int32_t StaffHeight = 75;
    int32_t LeftMargin = 10;
    int32_t FirstRowTop = 95;
    int32_t HeaderTop = 10;
    int32_t TextLeft = 10;       // the tuning and the legend
    int32_t LegendOffset = 15;   // below HeaderTop
    int32_t TitleOffset = 45;    // below HeaderTop
    int32_t DurationOffset = 10; // the duration text starts this far above six string spacings
    int32_t LineWidth = 1;       // string and bar lines
    int32_t RowPitch() const { return StaffHeight + StaffHeight / 2; }
    int32_t Right() const { return LeftMargin + TabWidth; }
};

TTabLayout ScreenTabLayout(int32_t PaintWidth);
// Paper: page sizes in device pixels at Dpi. The fixed distances are those of a 300 dpi page,
// scaled, so the header lines keep apart at any resolution.
TTabLayout PrinterTabLayout(int32_t PageWidth, int32_t PageHeight, int32_t Dpi);

struct TTabHeaderPlace {
    int32_t TuningY = 0;
    int32_t LegendY = 0;
    int32_t TitleX = 0;
    int32_t TitleY = 0;
    int32_t Bottom = 0; // below the title
};
// Text heights as drawn (the legend wrapped to the width it has); each line starts below the
// one above it when the texts are taller than their places.
TTabHeaderPlace PlaceTabHeader(const TTabLayout& Layout, bool Paper, int32_t TuningHeight,
    int32_t LegendHeight, int32_t TitleWidth, int32_t TitleHeight);
// The top of the first row: its place, or lower when the header reaches it.
int32_t RowsTop(const TTabLayout& Layout, const TTabHeaderPlace& Header);

struct TTabBarPlace {
    int32_t X = 0;
    int32_t Y = 0; // the top string line's row 0
    int32_t Width = 0;
    bool Right = false;
};
// Bar Index of the drawable bars, on rows starting at Top.
TTabBarPlace PlaceBar(const TTabLayout& Layout, std::size_t Index, int32_t Top);
// The left edge of each note column of a bar of Count records (at 1/(n+1), 2/(n+1), ... of its
// width, n being Count capped at 32); the notes past the 32nd get none.
std::vector<int32_t> NoteColumns(const TTabBarPlace& Place, int32_t Count);
int32_t StringLineY(const TTabLayout& Layout, int32_t Y, int32_t Slot);
int32_t DurationTextY(const TTabLayout& Layout, int32_t Y);
// The first string row drawn: 5 - HighestString (row 0 is slot 0, string 1).
int32_t FirstStringRow(int32_t HighestString);
// How far below a row's top its drawing reaches, TextHeight being the fret and duration font's.
int32_t RowInkHeight(const TTabLayout& Layout, int32_t TextHeight, bool Durations);

// The screen: the height of the drawing, and the rows a band of it (From..To, pixels) touches.
int32_t ScreenPaintHeight(const TTabLayout& Layout, int32_t Top, std::size_t RowCount);
struct TRowRange {
    std::size_t First = 0;
    std::size_t End = 0; // one past the last
};
TRowRange RowsInBand(
    const TTabLayout& Layout, int32_t Top, std::size_t RowCount, int32_t InkHeight, int32_t From, int32_t To);

// Paper: "Page: " and the number stand left of the right end by twice the width of "Page: 1".
int32_t PageNumberX(const TTabLayout& Layout, int32_t PageOneWidth);
struct TTabPrintPage {
    std::size_t FirstRow = 0;
    std::size_t RowCount = 0;
};
// Rows to pages: a page takes rows while their ink stays above its bottom, and at least one.
// A song without bars prints one page with the header; no page holds only the header otherwise.
std::vector<TTabPrintPage> PaginateTab(
    const TTabLayout& Layout, std::size_t RowCount, int32_t Top, int32_t InkHeight, int32_t PageHeight);
