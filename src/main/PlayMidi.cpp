/*
 * Works out the tick range to play, trims a built song to an end tick, and turns player positions
 * into display values. A range starts out as the whole song and is narrowed only when a selection
 * qualifies, so an unusable selection plays everything.
 */
#include "main/PlayMidi.h"

#include <algorithm>

#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "midi/MidiTrackStream.h"
#include "song/LinePositions.h"

namespace {

// Where a line starts in the built song. The line's bar, beat and tick rather than its clock
// time: they are exact in ticks, and the count-in bars simply come first.
int32_t LineStartTick(TMidiIterator& It, const TPlayRangeRequest& r, int32_t line)
{
    const TLinePosition p = GetLinePosition(r.Lines, line, r.Tempo, r.TimeSignature);
    // Line positions count bars and beats from 1, the iterator from 0. Bar 3, beat 1 after two
    // count-in bars becomes bar 4, beat 0.
    It.SetBarBeatTick(std::max(p.Bar - 1, 0) + r.CountInBars, p.Beat - 1, p.Tick);
    return It.Position();
}

} // namespace

TPlayRange ChoosePlayRange(const TMidiData& Song, const TPlayRangeRequest& r)
{
    TMidiIterator It(&Song);
    It.GotoEnd();
    TPlayRange range;
    range.EndTick = It.Position();
    if (r.WholeSong)
        return range;
    const int32_t count = static_cast<int32_t>(r.Lines.size());
    if (!r.DrumsPage && r.HasSelection && r.First != r.Last && r.First >= 0 && r.First < count) {
        const int32_t last = std::min(std::max(r.Last, r.First) + 1, count);
        // The end is found first because both calls move the same iterator, and It.Time() below
        // must be read at the start line.
        const int32_t end = LineStartTick(It, r, last);
        range.StartTick = LineStartTick(It, r, r.First);
        range.StartMs = It.Time();
        range.EndTick = end;
        range.WholeSong = false;
    } else if (r.DrumsPage && !r.WholeSong && r.SelectedPatterns >= 2) {
        It.SetBarBeatTick(r.FirstPattern, 0, 0);
        const int32_t startTick = It.Position(), startMs = It.Time();
        // Beat 4 counted from 0 is the end of a four-beat bar, so the last pattern is included.
        It.SetBarBeatTick(r.LastPattern, 4, 0);
        if (It.Time() != startMs) {
            range.StartTick = startTick;
            range.StartMs = startMs;
            range.EndTick = It.Position();
            range.WholeSong = false;
        }
    }
    return range;
}

void DropEventsFrom(TMidiData& Song, int32_t Tick)
{
    for (int32_t t = 0; t < Song.GetTrackCount(); ++t) {
        TMidiTrackStream* track = Song.GetTrack(t);
        if (track == nullptr)
            continue;
        // From the end, so each deletion only moves the End-of-Track record.
        while (track->Count() >= 2) {
            // The last record is End-of-Track, so the last real event sits at Count() - 2: index 3
            // of 5. Going backwards, the first event before Tick ends the track's loop.
            const int32_t i = track->Count() - 2;
            if (track->GetEvent(i)->Time < Tick)
                break;
            track->DeleteEvent(i);
        }
    }
}

int32_t MaxBarLabel(int32_t EndBar, int32_t CountInBars)
{
    return EndBar - CountInBars;
}

TPositionTimerView PositionTimerView(int32_t Bar, int32_t Beat, int32_t Tick, int32_t CountInBars)
{
    TPositionTimerView v;
    // With two count-in bars, player bar 1 gives -1 and label 0, and player bar 2 gives 0 and
    // label 1.
    const int32_t bar = Bar - CountInBars;
    v.Bar = std::max(bar, 0);
    v.Beat = Beat;
    v.Tick = Tick;
    v.BarLabel = bar < 0 ? 0 : bar + 1;
    v.BeatLabel = Beat + 1;
    v.FirstBeat = Beat == 0;
    return v;
}
