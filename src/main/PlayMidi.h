#pragma once
// The rules of song playback that need no window: which part of the built song plays, what
// the position timer shows while count-in bars run, and the song end the bar label shows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TMidiData;

// What the window knows when "Play MIDI" is pressed.
struct TPlayRangeRequest {
    bool WholeSong = true; // the left button; the right one asks for the selection
    bool DrumsPage = false;
    // The shown page's editor lines and their selection (not on a drums page).
    std::span<const std::string> Lines;
    bool HasSelection = false;
    int32_t First = 0;
    int32_t Last = 0;
    int32_t Tempo = 120;
    std::string_view TimeSignature = "0404";
    // Bars the build put before the song, 0 without a count-in.
    int32_t CountInBars = 0;
    // The selected drum patterns, counted from the top of the list; each pattern is one bar.
    int32_t SelectedPatterns = 0;
    int32_t FirstPattern = 0;
    int32_t LastPattern = 0;
};

struct TPlayRange {
    bool WholeSong = true;
    int32_t StartTick = 0;
    int32_t StartMs = 0;
    int32_t EndTick = 0; // playback ends once the player reaches it
};

// The whole song, or, for the right button, the selected lines (more than one, from the
// start of the first to the start of the line after the last, or the song end) or the
// selected drum patterns (two or more, from the first one's bar to the end of the last one's).
TPlayRange ChoosePlayRange(const TMidiData& Song, const TPlayRangeRequest& Request);

// Drops every event at or after Tick from every track (End-of-Track stays), so a range that
// ends inside the song never sounds the first notes after it before the window stops it.
void DropEventsFrom(TMidiData& Song, int32_t Tick);

// The bar label of the song end: the zero-based bar of the end less the count-in bars.
int32_t MaxBarLabel(int32_t EndBar, int32_t CountInBars);

// What the 100 ms position timer shows for the player's zero-based bar, beat and tick.
struct TPositionTimerView {
    int32_t Bar = 0; // for the position display: the song's bar, 0 during the count-in
    int32_t Beat = 0;
    int32_t Tick = 0;
    int32_t BarLabel = 0;  // one-based song bar, 0 during the count-in
    int32_t BeatLabel = 1; // one-based beat
    bool FirstBeat = true; // the label is drawn in yellow on a bar's first beat, else silver
};
TPositionTimerView PositionTimerView(int32_t Bar, int32_t Beat, int32_t Tick, int32_t CountInBars);
