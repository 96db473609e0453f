/*
 * Checks how a play request becomes a range of ticks and clock time, how a built song is cut at
 * the end of such a range, and how a playing position becomes the bar and beat on display. Build
 * turns tablature lines into a song in memory, and ChoosePlayRange then finds the selected lines
 * in it. The request has to describe the lines and count-in the song was built with, or its line
 * numbers point at other ticks. No window or device is involved.
 */
#include "main/PlayMidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"
#include "song/SongGenerator.h"

namespace {

// Six quarter-note lines: line n starts at tick 192 n; the song ends at 1152.
const std::vector<std::string> SixLines = {
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
};

// Makes a song of one mandolin page. It returns nothing because a fatal gtest check needs a void
// function; such a failure leaves this helper but does not end the test that called it.
void Build(TMidiData& song, const std::vector<std::string>& lines, const TSongBuildSettings& settings = {})
{
    std::vector<TTabStorage> pages = {NewInstrumentPage("MANDOLIN")};
    pages[0].Volume = 100;
    std::vector<TPageLines> pageLines = {lines};
    ASSERT_TRUE(BuildSongMidi(song, pages, pageLines, 1, settings).Ok());
}

} // namespace

TEST(PlayRange, WholeSongSelectedLinesAndPatterns)
{
    TMidiData song;
    Build(song, SixLines);
    struct Case {
        const char* Name;
        bool WholeSong;
        bool Selected;
        int First, Last;
        bool Drums;
        int Patterns, FirstPattern, LastPattern;
        bool ExpectWhole;
        int StartTick, StartMs, EndTick;
    } cases[] = {
        {"left button", true, true, 2, 4, false, 0, 0, 0, true, 0, 0, 1152},
        {"lines 3 to 5 up to the start of line 6", false, true, 2, 4, false, 0, 0, 0, false, 384, 1000, 960},
        {"one line selected plays everything", false, true, 3, 3, false, 0, 0, 0, true, 0, 0, 1152},
        {"nothing selected", false, false, 1, 4, false, 0, 0, 0, true, 0, 0, 1152},
        {"the last lines end with the song", false, true, 4, 5, false, 0, 0, 0, false, 768, 2000, 1152},
        {"a last line beyond the text", false, true, 4, 9, false, 0, 0, 0, false, 768, 2000, 1152},
        {"drum patterns 2 to 4", false, false, 0, 0, true, 2, 1, 3, false, 768, 2000, 3072},
        {"one drum pattern", false, false, 0, 0, true, 1, 1, 1, true, 0, 0, 1152},
        {"drum patterns need the right button", true, false, 0, 0, true, 2, 1, 3, true, 0, 0, 1152},
    };
    for (const Case& c : cases) {
        // A new request for each case, so no field keeps a value from the one before.
        TPlayRangeRequest r;
        r.WholeSong = c.WholeSong;
        r.DrumsPage = c.Drums;
        r.Lines = SixLines;
        r.HasSelection = c.Selected;
        r.First = c.First;
        r.Last = c.Last;
        r.SelectedPatterns = c.Patterns;
        r.FirstPattern = c.FirstPattern;
        r.LastPattern = c.LastPattern;
        const TPlayRange range = ChoosePlayRange(song, r);
        EXPECT_EQ(range.WholeSong, c.ExpectWhole) << c.Name;
        EXPECT_EQ(range.StartTick, c.StartTick) << c.Name;
        EXPECT_EQ(range.StartMs, c.StartMs) << c.Name;
        // A last line past the text ends with the song at 1152, while a drum range is not held to
        // the length of these lines: its end is 3072.
        EXPECT_EQ(range.EndTick, c.EndTick) << c.Name;
    }
}

TEST(PlayRange, CountInBarsAndTempoChangesCount)
{
    // Two count-in bars put every line two bars (1536 ticks, 4 s at 120) later.
    TMidiData song;
    TSongBuildSettings s;
    s.CountIn = true;
    s.CountInBars = 2;
    Build(song, SixLines, s);
    TPlayRangeRequest r;
    r.WholeSong = false;
    r.Lines = SixLines;
    r.HasSelection = true;
    r.First = 2;
    r.Last = 4;
    // The song already contains the count-in, and the request must name the same number of bars
    // for the line starts to be moved by it.
    r.CountInBars = 2;
    TPlayRange range = ChoosePlayRange(song, r);
    EXPECT_EQ(range.StartTick, 1536 + 384);
    EXPECT_EQ(range.StartMs, 4000 + 1000);
    EXPECT_EQ(range.EndTick, 1536 + 960);

    // A tempo change on the way moves the clock time, not the ticks.
    std::vector<std::string> lines = SixLines;
    lines.insert(lines.begin() + 1, "*TEMPO 60");
    TMidiData slow;
    Build(slow, lines);
    r.Lines = lines;
    // The request is used again, so the count-in is set back to 0 to match the second song, which
    // has none.
    r.CountInBars = 0;
    r.First = 3;
    r.Last = 4;
    range = ChoosePlayRange(slow, r);
    EXPECT_EQ(range.StartTick, 384);
    // One quarter at 120 takes 500 ms and the next, at 60, takes 1000 ms.
    EXPECT_EQ(range.StartMs, 500 + 1000);
    EXPECT_EQ(range.EndTick, 768);
}

TEST(PlayRange, DropEventsFromTheRangeEnd)
{
    TMidiData song;
    Build(song, SixLines);
    const int32_t tracks = song.GetTrackCount();
    // 960 is the start of the sixth line. An event at exactly that tick is dropped, so what stays
    // is strictly earlier, apart from the closing End-of-Track.
    DropEventsFrom(song, 960);
    ASSERT_EQ(song.GetTrackCount(), tracks);
    for (int32_t t = 0; t < tracks; ++t) {
        const TMidiTrackStream& track = *song.GetTrack(t);
        // Must hold before the last event is looked up, since an empty track would give the index
        // -1.
        ASSERT_GE(track.Count(), 1);
        EXPECT_TRUE(track.GetEvent(track.Count() - 1)->IsEndOfTrack());
        for (int32_t i = 0; i + 1 < track.Count(); ++i)
            EXPECT_LT(track.GetEvent(i)->Time, 960) << t << " " << i;
    }
    // The notes before the end are all there: five lines of three notes.
    int notes = 0;
    // Track 1 holds the notes of the page.
    const TMidiTrackStream& page = *song.GetTrack(1);
    for (int32_t i = 0; i < page.Count(); ++i)
        notes += page.GetEvent(i)->IsNoteOn();
    EXPECT_EQ(notes, 15);
}

// A page with no lines builds a track of nothing but its End-of-Track, which must survive a
// range end, as must the tracks the cut empties.
TEST(PlayRange, DropEventsKeepsATrackOfOnlyItsEnd)
{
    TMidiData song;
    Build(song, SixLines);
    // The present count is also the index the new track will get.
    const int32_t empty = song.GetTrackCount();
    song.AddTrack(empty);
    ASSERT_EQ(song.GetTrackCount(), empty + 1);
    // Events are deleted from the front until one is left, which leaves the End-of-Track at the
    // back. The check after the loop confirms it.
    while (song.GetTrack(empty)->Count() > 1)
        song.GetTrack(empty)->DeleteEvent(0);
    ASSERT_TRUE(song.GetTrack(empty)->GetEvent(0)->IsEndOfTrack());
    // Both cuts are made on the same song, the later cut first. At 0 no event is early enough to
    // stay, so each track comes down to its End-of-Track.
    for (int32_t tick : {960, 0}) {
        DropEventsFrom(song, tick);
        for (int32_t t = 0; t < song.GetTrackCount(); ++t) {
            const TMidiTrackStream& track = *song.GetTrack(t);
            ASSERT_GE(track.Count(), 1) << tick << " " << t;
            EXPECT_TRUE(track.GetEvent(track.Count() - 1)->IsEndOfTrack()) << tick << " " << t;
        }
        EXPECT_EQ(song.GetTrack(empty)->Count(), 1) << tick;
    }
    EXPECT_EQ(song.GetTrack(1)->Count(), 1) << "a cut at 0 leaves the page its End-of-Track only";
}

TEST(PositionTimer, CountInBarsShowAsBarZero)
{
    // The count-in is subtracted from the bar and the result does not go below 0. Bar 3 after two
    // bars of count-in is shown as bar 1 on the position display and as 2 on the label, which
    // counts from 1. During the count-in both show 0.
    struct Case {
        int Bar, Beat, Tick, CountIn;
        int ShownBar, BarLabel, BeatLabel;
        bool FirstBeat;
    } cases[] = {
        {0, 0, 0, 2, 0, 0, 1, true},
        {1, 3, 17, 2, 0, 0, 4, false},
        {2, 0, 0, 2, 0, 1, 1, true},
        {3, 2, 5, 2, 1, 2, 3, false},
        {5, 1, 0, 0, 5, 6, 2, false},
        {0, 0, 0, 0, 0, 1, 1, true},
    };
    for (const Case& c : cases) {
        const TPositionTimerView v = PositionTimerView(c.Bar, c.Beat, c.Tick, c.CountIn);
        EXPECT_EQ(v.Bar, c.ShownBar) << c.Bar << "/" << c.CountIn;
        EXPECT_EQ(v.Beat, c.Beat);
        EXPECT_EQ(v.Tick, c.Tick);
        EXPECT_EQ(v.BarLabel, c.BarLabel) << c.Bar << "/" << c.CountIn;
        EXPECT_EQ(v.BeatLabel, c.BeatLabel);
        EXPECT_EQ(v.FirstBeat, c.FirstBeat);
    }
    // The highest bar leaves out the count-in too: 6 bars with 2 of count-in are 4 bars of song.
    EXPECT_EQ(MaxBarLabel(6, 2), 4);
    EXPECT_EQ(MaxBarLabel(6, 0), 6);
}
