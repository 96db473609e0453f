/*
 * Builds one output port per song track while active and passes group actions such as patches,
 * note-offs and rewinds on to them. SetActive creates and frees the outputs, and SetMidiData goes
 * through it to change songs. The free functions walk a song's tracks to collect the sounds it
 * needs and to settle its note links before playback.
 */
#include "midi/TrackOutputs.h"

#include <algorithm>
#include <array>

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
    // Looked up afresh on each call, so the result should not be kept across an edit of the song.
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
    // The outputs hold the old song's pointer, so they are freed before FMidiData changes.
    // SetActive then sees a real change of state and builds new ones.
    SetActive(false);
    FMidiData = Data;
    SetActive(WasActive);
}

void TTrackOutputs::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    // Set before the outputs are built: if a port throws below, the object stays active with those
    // made so far, and SetActive(false) frees them.
    FActive = Value;
    if (!Value) {
        FOutputs.clear();
        return;
    }
    // Active without a song is a valid state; a later SetMidiData then builds the outputs.
    if (FMidiData == nullptr)
        return;
    SettleTrackLinks(FMidiData);
    for (int32_t i = 0; i < FMidiData->GetTrackCount(); ++i)
        AddOutput(i, FDefaultOutputPort);
}

TTrackOutput& TTrackOutputs::AddOutput(int32_t TrackIndex, int32_t PortId)
{
    auto Output = std::make_unique<TTrackOutput>(FMidiData, TrackIndex);
    // Init may throw, so it runs before the output joins the list, which thus holds opened ports
    // only.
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

void TTrackOutputs::PreloadPrograms(std::span<const TMidiProgram> Programs)
{
    // Several tracks can share one device, so handles already served are remembered. A handle of 0
    // is skipped.
    std::vector<uintptr_t> Done;
    for (auto& Output : FOutputs) {
        const uintptr_t Device = Output->Port().GetHandle();
        if (Device == 0 || std::find(Done.begin(), Done.end(), Device) != Done.end())
            continue;
        Done.push_back(Device);
        Output->Port().PreloadPrograms(Programs);
    }
}

std::vector<TMidiProgram> SongPrograms(const TMidiData& Song)
{
    std::vector<TMidiProgram> Programs;
    for (int32_t t = 0; t < Song.GetTrackCount(); ++t) {
        const TMidiTrackStream& Track = *Song.GetTrack(t);
        std::array<int32_t, 16> Banks{};
        // Banks and Chosen start afresh for each track. On a channel other than the drum channel,
        // bank select 8 followed by program 5 gives {8, 5}, while a note with neither before it
        // gives {0, 0}. Chosen keeps later notes from adding program 0 again.
        std::array<bool, 16> Chosen{};
        for (int32_t i = 0; i < Track.Count(); ++i) {
            const TMidiEvent& Event = *Track.GetEvent(i);
            const int Channel = Event.Status & 0x0F;
            const int Kind = Event.Status & 0xF0;
            // From 0xF0 up the low four bits are no channel number.
            if (Event.Status >= 0xF0)
                continue;
            const int32_t Bank = Channel == DrumChannel ? DrumBank : Banks[Channel];
            if (Kind == StatusControlChange && Event.Data1 == 0)
                Banks[Channel] = Event.Data2;
            else if (Kind == StatusProgramChange) {
                Programs.push_back({Bank, Event.Data1});
                Chosen[Channel] = true;
            } else if (Event.IsNoteOn() && !Chosen[Channel]) {
                Programs.push_back({Bank, 0});
                Chosen[Channel] = true;
            }
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(Programs.begin(), Programs.end());
    Programs.erase(std::unique(Programs.begin(), Programs.end()), Programs.end());
    return Programs;
}

void SettleTrackLinks(const TMidiData* Song)
{
    if (Song == nullptr)
        return;
    // The event returned is not used; the read itself brings the links up to date.
    for (int32_t i = 0; i < Song->GetTrackCount(); ++i)
        if (const TMidiTrackStream* Track = Song->GetTrack(i))
            Track->GetEvent(0);
}
