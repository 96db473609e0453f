/*
 * Converts a line or bar number to a tick and reads bar, beat and clock time back from a temporary
 * song through TMidiPosition. GetLinePosition walks the lines before N, summing their durations
 * and placing tempo changes at the tick reached so far; GetBarPosition multiplies the bar length
 * instead. Tempo events go in before the position is set, because the clock time depends on them.
 */
#include "song/LinePositions.h"

#include <algorithm>
#include <limits>

#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "song/Directives.h"
#include "song/Durations.h"
#include "song/SongGenerator.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"
#include "song/TimeSig.h"

namespace {

constexpr int64_t MaxTick = std::numeric_limits<int32_t>::max();

// Ticks are summed in 64 bits and narrowed only here, so a very long song stops at the largest
// 32-bit tick instead of wrapping round.
int32_t ClampTick(int64_t Tick)
{
    return static_cast<int32_t>(std::clamp<int64_t>(Tick, 0, MaxTick));
}

// A song of nothing but its conductor track, at the given tempo and meter from tick 0.
void StartConductor(TMidiData& Song, int32_t Tempo, const TSongMeter& Meter)
{
    Song.New();
    Song.SetPPQN(SongTicksPerQuarter);
    Song.AddTrack(0);
    InsertTempoEvent(Song, Tempo, 0);
    InsertTimeSignatureEvent(Song, Meter, 0);
}

} // namespace

TLinePosition GetLinePosition(
    std::span<const std::string> Lines, int32_t N, int32_t Tempo, std::string_view TimeSignature)
{
    TLinePosition Result;
    if (TimeSigUpper(TimeSignature) < 1 || TimeSigLower(TimeSignature) < 1)
        return Result;
    const TSongMeter Meter = SongMeter(TimeSignature);
    const int32_t SongBpm = SongTempo(Tempo);
    TMidiData Song;
    StartConductor(Song, SongBpm, Meter);

    // Line N itself is not counted. A negative N gives the song start, one past the end the end of
    // all lines.
    const size_t Count = static_cast<size_t>(std::clamp<int64_t>(N, 0, int64_t(Lines.size())));
    int64_t Tick = 0;
    bool TempoRoom = true;
    for (size_t Index = 0; Index < Count; ++Index) {
        const std::string& Line = Lines[Index];
        if (IsDirectiveLine(Line)) {
            // Once an insertion has failed, later tempo lines are passed over, but durations go on
            // being counted.
            if (TempoRoom && MatchDirectiveKeyword(Line, "TEMPO")) {
                try {
                    InsertTempoEvent(Song, ParseTempoDirective(Line, SongBpm), ClampTick(Tick));
                } catch (const EMidiError&) {
                    // A conductor track full of tempo changes keeps the last one it could hold.
                    TempoRoom = false;
                }
            }
            continue;
        }
        if (IsBlank(Line))
            continue;
        const std::string Duration = GetDurationField(Line);
        // A value of 0 ms marks a field that is no valid duration, so such a line takes no time.
        if (DurationValueMs(Duration, SongBpm) == 0)
            continue;
        Tick += DurationValue(Duration, ModeTicks, SongBpm);
    }

    TMidiPosition Position(&Song);
    Position.SetPosition(ClampTick(Tick));
    // The position counts from 0: four quarter lines in 4/4 before line N read as bar 1, beat 0
    // and are reported as bar 2, beat 1.
    Result.Bar = Position.Bar() + 1;
    Result.Beat = Position.Beat() + 1;
    Result.Tick = Position.Tick();
    Result.Time = SplitClockTime(Position.Time());
    return Result;
}

TBarPosition GetBarPosition(int32_t N, int32_t Tempo, std::string_view TimeSignature)
{
    const TSongMeter Meter = SongMeter(TimeSignature);
    TMidiData Song;
    StartConductor(Song, SongTempo(Tempo), Meter);
    TMidiPosition Position(&Song);
    Position.SetPosition(0);
    // N of 0 lands one bar in, where Bar reads 1. Widening N first keeps N + 1 from overflowing at
    // the largest value.
    if (N >= 0)
        Position.SetPosition(ClampTick((int64_t(N) + 1) * Meter.BarTicks()));
    TBarPosition Result;
    Result.Bar = Position.Bar();
    Result.Numerator = Meter.Numerator;
    Result.TicksPerQuarter = Song.GetPPQN();
    Result.Time = SplitClockTime(Position.Time());
    return Result;
}
