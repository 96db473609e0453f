#include "midi/MidiIterator.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"
#include "midi/TrackOutputs.h"

// Integer arithmetic throughout: every division truncates toward zero, in the order the
// formulas are written, because bar displays and stored cursor positions depend on exactly
// these values. Products are 64-bit and results saturate at the 32-bit range, so no song value
// can overflow them.

namespace {

constexpr int32_t ConductorTempo = 1;
constexpr int32_t ConductorTimeSignature = 2;

int32_t Saturate(int64_t Value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const TMidiTrackStream* ConductorTrack(const TMidiData* Song)
{
    return (Song != nullptr && Song->GetTrackCount() > 0) ? Song->GetTrack(0) : nullptr;
}

} // namespace

// --- TMidiPosition ---

TMidiPosition::TMidiPosition(const TMidiData* Data) : FMidiData(Data)
{
    Reset();
}

void TMidiPosition::Assign(const TMidiPosition& Source)
{
    FMidiData = Source.FMidiData;
    FRevision = Source.FRevision;
    FPosition = Source.FPosition;
    FTime = Source.FTime;
    FPPQN = Source.FPPQN;
    FMsPerQuarter = Source.FMsPerQuarter;
    FTempoTick = Source.FTempoTick;
    FTempoMs = Source.FTempoMs;
    FDenominatorExponent = Source.FDenominatorExponent;
    FNumerator = Source.FNumerator;
    FTimeSigTick = Source.FTimeSigTick;
    FTimeSigBar = Source.FTimeSigBar;
    FTicksPerBar = Source.FTicksPerBar;
    FTicksPerBeat = Source.FTicksPerBeat;
    FBar = Source.FBar;
    FBeat = Source.FBeat;
    FTick = Source.FTick;
    FNextConductorIndex = Source.FNextConductorIndex;
}

void TMidiPosition::SetMidiData(const TMidiData* Data)
{
    if (Data == FMidiData)
        return;
    const int32_t OldPosition = FPosition;
    FMidiData = Data;
    Reset();
    SetPosition(OldPosition);
}

void TMidiPosition::Reset()
{
    FPPQN = PositionDefaultPPQN;
    FRevision = 0;
    if (FMidiData != nullptr) {
        FRevision = FMidiData->Revision();
        // A division of 0 would divide every conversion by zero; such a song is read at the
        // default division instead.
        if (FMidiData->PPQN() > 0)
            FPPQN = FMidiData->PPQN();
    }
    FPosition = 0;
    FTime = 0;
    FTempoTick = 0;
    FTempoMs = 0;
    FTimeSigTick = 0;
    FTimeSigBar = 0;
    FBar = 0;
    FBeat = 0;
    FTick = 0;
    FNextConductorIndex = 0;
    FMsPerQuarter = PositionDefaultMsPerQuarter;
    FDenominatorExponent = 2;
    FNumerator = 4;
    ComputeBeatLengths();
}

void TMidiPosition::StartOverIfSongChanged()
{
    // A rebuilt song may have other conductor events and fewer records than the indices this
    // position remembers; walking it again from the start is the only safe reading.
    if (FMidiData != nullptr && FMidiData->Revision() != FRevision)
        Reset();
}

void TMidiPosition::ComputeBeatLengths()
{
    if (FDenominatorExponent >= 3)
        FTicksPerBeat = FPPQN >> (FDenominatorExponent - 2);
    else if (FDenominatorExponent == 2)
        FTicksPerBeat = FPPQN;
    else
        FTicksPerBeat = FPPQN << (2 - FDenominatorExponent);
    FTicksPerBar = FTicksPerBeat * FNumerator;
}

void TMidiPosition::ApplyTimeSignature(int32_t Tick, int32_t Numerator, int32_t Exponent)
{
    const int64_t D = int64_t{Tick} - FTimeSigTick;
    // A bar cut short by the change counts as a whole bar; the new meter starts a new bar.
    int64_t Bars = D / FTicksPerBar;
    if (D % FTicksPerBar > 0)
        ++Bars;
    FTimeSigBar = Saturate(FTimeSigBar + Bars);
    FTimeSigTick = Tick;
    // A numerator of 0, or a denominator so short that a beat would have no tick, would make
    // the divisors below 0: the meter is held to one beat a bar and one tick a beat at least.
    FNumerator = std::max(Numerator, 1);
    while (Exponent > 2 && (Exponent - 2 >= 31 || (FPPQN >> (Exponent - 2)) == 0))
        --Exponent;
    FDenominatorExponent = Exponent;
    ComputeBeatLengths();
}

void TMidiPosition::ApplyTempo(int32_t Tick, int32_t MsPerQuarter)
{
    FTempoMs = Saturate(FTempoMs + (int64_t{Tick} - FTempoTick) * FMsPerQuarter / FPPQN);
    FTempoTick = Tick;
    // Faster than 60000 quarters a minute would round to 0 ms per quarter, a divisor.
    FMsPerQuarter = std::max(MsPerQuarter, 1);
}

int TMidiPosition::ApplyConductorEvent(int32_t Tick, const uint8_t* Block, size_t Size)
{
    if (Size >= 3 && Block[0] == MetaTimeSignature) {
        ApplyTimeSignature(Tick, Block[1], Block[2]);
        return ConductorTimeSignature;
    }
    if (Size >= 4 && Block[0] == MetaTempo) {
        const int32_t MicrosPerQuarter = Block[1] << 16 | Block[2] << 8 | Block[3];
        ApplyTempo(Tick, MicrosPerQuarter / 1000);
        return ConductorTempo;
    }
    return 0;
}

void TMidiPosition::SetFromTicksAfterTimeSig(int64_t Ticks)
{
    Ticks = std::min<int64_t>(Ticks, int64_t{std::numeric_limits<int32_t>::max()} - FTimeSigTick);
    FPosition = Saturate(FTimeSigTick + Ticks);
    const int64_t Beats = Ticks / FTicksPerBeat;
    FTick = Saturate(Ticks % FTicksPerBeat);
    FBar = Saturate(FTimeSigBar + Beats / FNumerator);
    FBeat = Saturate(Beats % FNumerator);
}

void TMidiPosition::TimeFromTicks()
{
    FTime = Saturate((int64_t{FPosition} - FTempoTick) * FMsPerQuarter / FPPQN + FTempoMs);
}

void TMidiPosition::SetPosition(int32_t Ticks)
{
    StartOverIfSongChanged();
    if (Ticks < FPosition)
        Reset();
    int64_t D = int64_t{Ticks} - FTimeSigTick;
    if (D >= 0) {
        if (const TMidiTrackStream* Conductor = ConductorTrack(FMidiData)) {
            const TMidiEvent* E;
            while ((E = Conductor->GetEvent(FNextConductorIndex)) != nullptr && E->Time <= FTimeSigTick + D) {
                ++FNextConductorIndex;
                if (E->Status != StatusMeta)
                    continue;
                if (ApplyConductorEvent(E->Time, E->DataBlock.data(), E->DataBlock.size()) ==
                    ConductorTimeSignature)
                    D = int64_t{Ticks} - FTimeSigTick;
            }
        }
        SetFromTicksAfterTimeSig(D);
        TimeFromTicks();
    }
    PositionChanged();
}

void TMidiPosition::SetTime(int32_t Ms)
{
    StartOverIfSongChanged();
    // Before the song start there is nothing to name; the start stands for it.
    Ms = std::max(Ms, 0);
    if (Ms < FTime)
        Reset();
    FTime = Ms;
    auto TicksAfterTempo = [this] { return (int64_t{FTime} - FTempoMs) * FPPQN / FMsPerQuarter; };
    int64_t D = TicksAfterTempo();
    if (FMidiData == nullptr) {
        PositionChanged();
        return;
    }
    if (const TMidiTrackStream* Conductor = ConductorTrack(FMidiData)) {
        const TMidiEvent* E;
        while ((E = Conductor->GetEvent(FNextConductorIndex)) != nullptr && E->Time <= FTempoTick + D) {
            ++FNextConductorIndex;
            if (E->Status != StatusMeta)
                continue;
            if (ApplyConductorEvent(E->Time, E->DataBlock.data(), E->DataBlock.size()) == ConductorTempo)
                D = TicksAfterTempo();
        }
    }
    SetFromTicksAfterTimeSig(int64_t{FTempoTick} + D - FTimeSigTick);
    PositionChanged();
}

void TMidiPosition::SetBarBeatTick(int32_t Bar, int32_t Beat, int32_t Tick)
{
    StartOverIfSongChanged();
    if (std::tie(Bar, Beat, Tick) < std::tie(FBar, FBeat, FTick))
        Reset();
    auto TicksAfterTimeSig = [&] {
        return (int64_t{Bar} - FTimeSigBar) * FTicksPerBar + int64_t{Beat} * FTicksPerBeat + Tick;
    };
    int64_t D = TicksAfterTimeSig();
    if (D < 0)
        return;
    if (const TMidiTrackStream* Conductor = ConductorTrack(FMidiData)) {
        const TMidiEvent* E;
        while ((E = Conductor->GetEvent(FNextConductorIndex)) != nullptr && E->Time <= FTimeSigTick + D) {
            ++FNextConductorIndex;
            if (E->Status != StatusMeta)
                continue;
            if (ApplyConductorEvent(E->Time, E->DataBlock.data(), E->DataBlock.size()) ==
                ConductorTimeSignature) {
                // A beat count that ran past a bar the change cut short can name a place
                // before the change; the change itself is the earliest place left.
                D = std::max<int64_t>(TicksAfterTimeSig(), 0);
            }
        }
    }
    SetFromTicksAfterTimeSig(D);
    TimeFromTicks();
    PositionChanged();
}

int32_t TMidiPosition::GetEndPosition() const
{
    if (FMidiData == nullptr)
        return 0;
    int32_t End = 0;
    for (int32_t i = 0; i < FMidiData->GetTrackCount(); ++i) {
        const TMidiTrackStream* Track = FMidiData->GetTrack(i);
        if (Track == nullptr || Track->Count() == 0)
            continue;
        int32_t Index = Track->Count() - 1;
        while (Index > 0 && Track->GetEvent(Index)->Status >= StatusSysex)
            --Index;
        End = std::max(End, Track->GetEvent(Index)->Time);
    }
    return End;
}

void TMidiPosition::GotoEnd()
{
    SetPosition(GetEndPosition());
}

// --- TMidiIterator ---

TMidiIterator::TMidiIterator(const TMidiData* Data) : TMidiPosition(Data)
{
    // The base constructor's Reset ran before this object was an iterator.
    FFinished = true;
}

void TMidiIterator::SetTrackOutputs(TTrackOutputs* Outputs)
{
    FTrackOutputs = Outputs;
    if (Outputs == nullptr)
        return;
    Outputs->ResetPositions();
    Outputs->SendPatches();
}

void TMidiIterator::Advance(int32_t Ms)
{
    FSendNotes = true;
    try {
        SetTime(Saturate(int64_t{Time()} + Ms));
    } catch (...) {
        FSendNotes = false;
        throw;
    }
    FSendNotes = false;
}

void TMidiIterator::Reset()
{
    TMidiPosition::Reset();
    FFinished = true;
    if (FTrackOutputs == nullptr)
        return;
    FTrackOutputs->ResetPositions();
    FTrackOutputs->SendPatches();
    for (int32_t i = 0; i < FTrackOutputs->GetCount(); ++i) {
        const TMidiTrackStream* Track = FTrackOutputs->GetOutput(i)->Track();
        if (Track != nullptr && Track->Count() > 0) {
            FFinished = false;
            break;
        }
    }
}

void TMidiIterator::PositionChanged()
{
    FFinished = true;
    if (FTrackOutputs == nullptr)
        return;
    const int32_t Target = Position();
    for (int32_t i = 0; i < FTrackOutputs->GetCount(); ++i) {
        TTrackOutput& Output = *FTrackOutputs->GetOutput(i);
        const TMidiTrackStream* Track = Output.Track();
        if (Track == nullptr)
            continue;
        int32_t Index = std::max(Output.NextIndex, 0);
        const TMidiEvent* E;
        while ((E = Track->GetEvent(Index)) != nullptr && E->Time < Target) {
            ++Index;
            if (E->Status >= StatusSysex)
                continue;
            const uint8_t Kind = E->Status & 0xF0;
            if (FSendNotes || (Kind != StatusNoteOff && Kind != StatusNoteOn))
                Output.Port().OutEvent(TMidiEventBytes{E->Status, E->Data1, E->Data2});
        }
        Output.NextIndex = Index;
        if (Index < Track->Count())
            FFinished = false;
    }
}
