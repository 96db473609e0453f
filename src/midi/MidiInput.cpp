/*
 * Manages recording: the echo port, the channel override, the device flags and the finished takes.
 * Starting a recording creates a position over the song and a fresh named take; stopping moves
 * that take to the end of the list, where GetTake finds it.
 */
#include "midi/MidiInput.h"

#include "midi/MidiIterator.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTrackStream.h"

TMidiInput::TMidiInput() = default;

// A recording still running is ended the normal way, through SetRecording.
TMidiInput::~TMidiInput()
{
    for (int32_t I = 0; I < MidiInputDeviceCount; ++I)
        CloseDevice(I);
    SetRecording(false);
}

int32_t TMidiInput::EchoPort() const
{
    return FEchoPort ? FEchoPort->PortId() : NoEchoPort;
}

void TMidiInput::SetEchoPort(int32_t DeviceId)
{
    // Asking for the port already in use returns early, so it is not opened a second time.
    if (DeviceId == EchoPort())
        return;
    if (DeviceId == NoEchoPort) {
        FEchoPort.reset();
        return;
    }
    // The new port is opened before the old one goes, so a device that will not open leaves the
    // recorder with the port it had, never with a dangling one.
    auto Port = std::make_unique<TMidiOutputPort>();
    Port->SetPortId(DeviceId);
    Port->SetActive(true);
    FEchoPort = std::move(Port);
}

void TMidiInput::SetChannelOverride(int32_t Value)
{
    // Only a real change reaches AllNotesOff; setting the same value again leaves sounding notes
    // alone.
    if (Value == FChannelOverride)
        return;
    FChannelOverride = Value;
    if (FEchoPort)
        FEchoPort->AllNotesOff();
}

void TMidiInput::SetRecording(bool Value, const TMidiData* MidiData)
{
    if (Value == FRecording)
        return;
    if (Value) {
        FRecordPosition = std::make_unique<TMidiPosition>(MidiData);
        FCurrentTake = std::make_unique<TMidiTrackStream>(TakeCapacity);
        FCurrentTake->Init();
        FCurrentTake->SetTrackName(NextTakeName());
        // The take gets the echo port in use at the start, or NoEchoPort; a later SetEchoPort does
        // not alter it.
        FCurrentTake->SetPortId(EchoPort());
        FTakeEventCount = 0;
        // Set last, so an exception while the take is being prepared leaves the recorder not
        // recording.
        FRecording = true;
        return;
    }
    FRecordPosition.reset();
    FRecording = false;
    // The take is kept even if it holds no recorded events, and the move leaves FCurrentTake null.
    FTakes.push_back(std::move(FCurrentTake));
}

void TMidiInput::CloseDevice(int32_t Index)
{
    if (Index < 0 || Index >= MidiInputDeviceCount)
        return;
    FDeviceOpen[static_cast<size_t>(Index)] = false;
}

bool TMidiInput::DeviceOpen(int32_t Index) const
{
    return Index >= 0 && Index < MidiInputDeviceCount && FDeviceOpen[static_cast<size_t>(Index)];
}

TMidiTrackStream* TMidiInput::GetTake(int32_t Index) const
{
    if (Index < 0 || Index >= GetTakeCount())
        return nullptr;
    return FTakes[static_cast<size_t>(Index)].get();
}

// Goes one past the highest number in use, so gaps are not filled: "Take 2" and "Take 7" lead to
// "Take 8", and no takes at all to "Take 1".
std::string TMidiInput::NextTakeName() const
{
    int64_t Largest = 0;
    for (const auto& Take : FTakes) {
        const std::string Name = Take->GetTrackName();
        if (Name.compare(0, 5, "Take ") != 0)
            continue;
        try {
            size_t Used = 0;
            const long long N = std::stoll(Name.substr(5), &Used);
            // Requires the number to reach the end of the name: for "Take 7b" one character of two
            // is used, so it is ignored.
            if (Used == Name.size() - 5 && N > Largest)
                Largest = N;
        } catch (const std::exception&) {
            // a name that is no number counts as none
        }
    }
    return "Take " + std::to_string(Largest + 1);
}
