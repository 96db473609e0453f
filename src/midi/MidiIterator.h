#pragma once
// Places in a song named three ways: ticks from the start, milliseconds from the start, and
// zero-based bar, beat and tick. A position walks the tempo and time-signature events of the
// conductor track (track 0) as it moves forward and starts over from the song start when it
// has to move back. An iterator is a position that also sends the song's events to per-track
// outputs as it passes them.

#include <cstddef>
#include <cstdint>

class TMidiData;
class TTrackOutputs;

// Ticks per quarter note and milliseconds per quarter note without a song or before the
// first tempo event.
inline constexpr int32_t PositionDefaultPPQN = 180;
inline constexpr int32_t PositionDefaultMsPerQuarter = 600;

class TMidiPosition {
public:
    explicit TMidiPosition(const TMidiData* Data = nullptr);
    virtual ~TMidiPosition() = default;
    TMidiPosition(const TMidiPosition&) = delete;
    TMidiPosition& operator=(const TMidiPosition&) = delete;

    // Copies the song binding and every position field; an iterator's outputs stay its own.
    void Assign(const TMidiPosition& Source);

    const TMidiData* MidiData() const { return FMidiData; }
    // A different song: start over on it and move to the same tick again.
    void SetMidiData(const TMidiData* Data);

    // Moves. Each is followed by PositionChanged, except a bar, beat and tick that lies
    // before the song start. A move made after the song was changed starts over from the
    // song start, as a move back does.
    void SetPosition(int32_t Ticks);
    void SetTime(int32_t Ms);
    void SetBarBeatTick(int32_t Bar, int32_t Beat, int32_t Tick);
    // The time of the last record below 0xF0 over all tracks; meta events (End-of-Track
    // included) do not extend it. 0 without a song.
    int32_t GetEndPosition() const;
    void GotoEnd();

    // The song start: default tempo and meter until the conductor events say otherwise.
    virtual void Reset();

    int32_t Position() const { return FPosition; }
    int32_t Time() const { return FTime; }
    int32_t PPQN() const { return FPPQN; }
    int32_t MsPerQuarter() const { return FMsPerQuarter; }
    int32_t TempoTick() const { return FTempoTick; }
    int32_t TempoMs() const { return FTempoMs; }
    int32_t DenominatorExponent() const { return FDenominatorExponent; }
    int32_t Numerator() const { return FNumerator; }
    int32_t TimeSigTick() const { return FTimeSigTick; }
    int32_t TimeSigBar() const { return FTimeSigBar; }
    int32_t TicksPerBar() const { return FTicksPerBar; }
    int32_t TicksPerBeat() const { return FTicksPerBeat; }
    int32_t Bar() const { return FBar; }
    int32_t Beat() const { return FBeat; }
    int32_t Tick() const { return FTick; }
    int32_t NextConductorIndex() const { return FNextConductorIndex; }

protected:
    // Called after every move.
    virtual void PositionChanged() { }

private:
    void StartOverIfSongChanged();
    void ComputeBeatLengths();
    // Applies a meta event's block at Tick when it is a tempo or time signature (a block too
    // short for its values is ignored); answers which of them it was, 0 for neither.
    int ApplyConductorEvent(int32_t Tick, const uint8_t* Block, size_t Size);
    void ApplyTimeSignature(int32_t Tick, int32_t Numerator, int32_t Exponent);
    void ApplyTempo(int32_t Tick, int32_t MsPerQuarter);
    void SetFromTicksAfterTimeSig(int64_t Ticks);
    void TimeFromTicks();

    const TMidiData* FMidiData = nullptr;
    uint64_t FRevision = 0;
    int32_t FPosition = 0;
    int32_t FTime = 0;
    int32_t FPPQN = PositionDefaultPPQN;
    int32_t FMsPerQuarter = PositionDefaultMsPerQuarter;
    int32_t FTempoTick = 0;
    int32_t FTempoMs = 0;
    int32_t FDenominatorExponent = 2;
    int32_t FNumerator = 4;
    int32_t FTimeSigTick = 0;
    int32_t FTimeSigBar = 0;
    int32_t FTicksPerBar = 0;
    int32_t FTicksPerBeat = 0;
    int32_t FBar = 0;
    int32_t FBeat = 0;
    int32_t FTick = 0;
    int32_t FNextConductorIndex = 0;
};

// A position that sends what it passes: moving by time (Advance) sends every event of every
// track before the new place; any other move chases programs, controllers, pitch bends and
// the like without sounding notes. A record at exactly the new place waits for the next move.
class TMidiIterator : public TMidiPosition {
public:
    explicit TMidiIterator(const TMidiData* Data = nullptr);

    TTrackOutputs* TrackOutputs() const { return FTrackOutputs; }
    // Rewinds the outputs and sends every track's program.
    void SetTrackOutputs(TTrackOutputs* Outputs);

    // Plays Ms milliseconds on from the current time.
    void Advance(int32_t Ms);

    bool SendNotes() const { return FSendNotes; }
    // Every output has passed all its records, End-of-Track included.
    bool Finished() const { return FFinished; }

    // Also rewinds every output and sends each track's program.
    void Reset() override;

protected:
    void PositionChanged() override;

private:
    TTrackOutputs* FTrackOutputs = nullptr;
    bool FSendNotes = false;
    bool FFinished = true;
};
