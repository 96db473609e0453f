#pragma once
// Draws tablature on any paint device: the screen view paints the rows a band shows, paper is
// printed page by page. One set of drawing routines serves both, so what prints is what shows.

#include <cstdint>
#include <string>

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRect>

#include "song/TabLayout.h"

// What a sheet shows: the bars and the texts of its header.
struct TTabSheet {
    TTabNotes Notes;
    std::string TuningText;
    std::string Title;
    bool Durations = true; // the duration of each note under the staff
    int32_t HighestString = 5;
};

// The fonts of the tablature (the families fall back to what the system has).
QFont TabHeaderFont(int PointSize);
QFont TabTextFont(int PointSize);

class TTabPainter {
public:
    explicit TTabPainter(const TTabSheet& Sheet) : FSheet(Sheet) { }

    // The screen: the layout for a paint width, the height the whole drawing takes, and the
    // drawing of the part inside Band (the header only when the band reaches it). Answers the
    // rows drawn, and sets Overflowed when a drawn bar was cut after its 32nd note.
    TTabLayout ScreenLayout(const QPaintDevice& Device, int Width) const;
    int ScreenHeight(const QPaintDevice& Device, int Width) const;
    TRowRange PaintScreen(QPainter& Painter, int Width, const QRect& Band, bool& Overflowed) const;

    // Paper: every page, each with "Page: " and its number and the header. Answers the pages.
    int Print(QPagedPaintDevice& Device) const;

    const TTabSheet& Sheet() const { return FSheet; }

private:
    struct TPlaced {
        TTabLayout Layout;
        TTabHeaderPlace Header;
        int32_t Top = 0;
        int32_t Ink = 0;
    };
    TPlaced Place(const QPaintDevice& Device, const TTabLayout& Layout, bool Paper, int TextPointSize) const;
    void DrawHeader(QPainter& Painter, const TPlaced& P) const;
    // Answers whether the bar was cut.
    bool DrawBar(QPainter& Painter, const TTabLayout& Layout, std::size_t Index, int32_t RowY) const;
    void DrawStaff(QPainter& Painter, const TTabLayout& Layout, const TTabBarPlace& Place) const;

    const TTabSheet& FSheet;
};
