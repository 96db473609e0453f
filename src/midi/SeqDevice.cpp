/*
 * Lists and opens ALSA sequencer outputs through RtMidi, turning library errors into an empty
 * list, a null pointer or silence. Open hands a connected client to the device, and SendShort
 * unpacks messages for it. SendShort and Close share that client under Lock; once Close has
 * dropped it, later sends do nothing.
 */
#include "midi/SeqDevice.h"

#include <unistd.h>

#include <rtmidi/RtMidi.h>

namespace {

// Without the sequencer's device file the library would print its own complaint and throw;
// no sequencer simply means no ports.
bool SequencerPresent()
{
    return access("/dev/snd/seq", R_OK | W_OK) == 0;
}

std::unique_ptr<RtMidiOut> NewClient()
{
    if (!SequencerPresent())
        return nullptr;
    try {
        return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Vorlane");
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

} // namespace

struct TSeqDevice::TState {
    std::unique_ptr<RtMidiOut> Out;
};

std::vector<std::string> SequencerOutputNames()
{
    std::vector<std::string> names;
    auto client = NewClient();
    if (!client)
        return names;
    try {
        const unsigned count = client->getPortCount();
        for (unsigned i = 0; i < count; ++i)
            names.push_back(client->getPortName(i));
    } catch (const RtMidiError&) {
        // A failure halfway drops the names already read, so a caller gets the full list or none.
        names.clear();
    }
    return names;
}

std::unique_ptr<TSeqDevice> TSeqDevice::Open(int32_t Index)
{
    if (Index < 0)
        return nullptr;
    auto client = NewClient();
    if (!client)
        return nullptr;
    try {
        // The cast is sound because negative indexes were refused above. The count is asked again
        // here since ports can go away after the names were listed.
        if (static_cast<unsigned>(Index) >= client->getPortCount())
            return nullptr;
        client->openPort(static_cast<unsigned>(Index), "Vorlane output");
        if (!client->isPortOpen())
            return nullptr;
    } catch (const RtMidiError&) {
        return nullptr;
    }
    auto state = std::make_unique<TState>();
    state->Out = std::move(client);
    return std::unique_ptr<TSeqDevice>(new TSeqDevice(std::move(state)));
}

TSeqDevice::TSeqDevice(std::unique_ptr<TState> State) : State(std::move(State)) { }

TSeqDevice::~TSeqDevice()
{
    Close();
}

void TSeqDevice::SendShort(uint32_t Message)
{
    const unsigned char status = Message & 0xFF;
    // The status sits in the lowest byte: 0x643C90 goes out as 90 3C 64. The 0x7F masks keep data
    // bytes from reading as a status.
    const unsigned char bytes[3] = {status, static_cast<unsigned char>(Message >> 8 & 0x7F),
        static_cast<unsigned char>(Message >> 16 & 0x7F)};
    // Program change and channel pressure carry one data byte.
    const std::size_t size = (status & 0xE0) == 0xC0 ? 2 : 3;
    // Held through the send, so a Close on another thread cannot destroy the client in the middle
    // of a message.
    std::lock_guard lock(Lock);
    if (!State->Out)
        return;
    try {
        State->Out->sendMessage(bytes, size);
    } catch (const RtMidiError&) {
        // A port that vanished while playing just stops sounding.
    }
}

void TSeqDevice::Reset()
{
    // SendShort takes Lock for each message, and the mutex is not recursive, so Lock must not be
    // held here. Sustain goes first because a held pedal would keep notes sounding past the all
    // notes off.
    for (uint32_t ch = 0; ch < 16; ++ch) {
        SendShort(PackShortMessage(static_cast<uint8_t>(0xB0 + ch), 64, 0));  // sustain off
        SendShort(PackShortMessage(static_cast<uint8_t>(0xB0 + ch), 123, 0)); // all notes off
    }
}

void TSeqDevice::Close()
{
    std::lock_guard lock(Lock);
    if (!State->Out)
        return;
    try {
        State->Out->closePort();
    } catch (const RtMidiError&) {
    }
    // The empty pointer marks the device closed, which makes a second Close, such as the
    // destructor's, return early.
    State->Out.reset();
}
