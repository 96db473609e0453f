#include "midi/TrackOutputs.h"

#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"

// --- TTrackOutput ---

TTrackOutput::TTrackOutput(const TMidiData* Song, int32_t TrackIndex) : FSong(Song), FTrackIndex(TrackIndex)
{
}

void TTrackOutput::Init(int32_t PortId)
{
    NextIndex = 0;
    FPort.SetPortId(PortId);
    FPort.SetActive(true);
}

const TMidiTrackStream* TTrackOutput::Track() const
{
    if (FSong == nullptr || FTrackIndex < 0)
        return nullptr;
    return FSong->GetTrack(FTrackIndex);
}

void TTrackOutput::SendPatch()
{
    if (const TMidiTrackStream* T = Track())
        FPort.SetPatch(T->Bank(), T->Program(), T->Channel());
}

// --- TTrackOutputs ---

TTrackOutputs::~TTrackOutputs()
{
    FOutputs.clear();
}

void TTrackOutputs::SetMidiData(const TMidiData* Data)
{
    if (Data == FMidiData)
        return;
    const bool WasActive = FActive;
    SetActive(false);
    FMidiData = Data;
    SetActive(WasActive);
}

void TTrackOutputs::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    FActive = Value;
    if (!Value) {
        FOutputs.clear();
        return;
    }
    if (FMidiData == nullptr)
        return;
    SettleTrackLinks(FMidiData);
    for (int32_t i = 0; i < FMidiData->GetTrackCount(); ++i)
        AddOutput(i, FDefaultOutputPort);
}

TTrackOutput& TTrackOutputs::AddOutput(int32_t TrackIndex, int32_t PortId)
{
    auto Output = std::make_unique<TTrackOutput>(FMidiData, TrackIndex);
    Output->Init(PortId);
    FOutputs.push_back(std::move(Output));
    return *FOutputs.back();
}

TTrackOutput* TTrackOutputs::GetOutput(int32_t Index)
{
    if (Index < 0 || Index >= GetCount())
        return nullptr;
    return FOutputs[static_cast<size_t>(Index)].get();
}

void TTrackOutputs::AllNotesOff()
{
    for (auto& Output : FOutputs)
        Output->Port().AllNotesOff();
}

void TTrackOutputs::ResetControllers()
{
    for (auto& Output : FOutputs)
        Output->Port().ResetControllers();
}

void TTrackOutputs::ResetPositions()
{
    for (auto& Output : FOutputs)
        Output->NextIndex = 0;
}

void TTrackOutputs::SendPatches()
{
    for (auto& Output : FOutputs)
        Output->SendPatch();
}

void SettleTrackLinks(const TMidiData* Song)
{
    if (Song == nullptr)
        return;
    for (int32_t i = 0; i < Song->GetTrackCount(); ++i)
        if (const TMidiTrackStream* Track = Song->GetTrack(i))
            Track->GetEvent(0);
}
