#pragma once
// Output ports of the ALSA sequencer as devices 0..n-1.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

// Names of the sequencer's output ports; empty when there is no sequencer.
std::vector<std::string> SequencerOutputNames();

class TSeqDevice : public TMidiDevice {
public:
    // nullptr when Index names no port or the port will not open.
    static std::unique_ptr<TSeqDevice> Open(int32_t Index);
    ~TSeqDevice() override;

    void SendShort(uint32_t Message) override;
    void Reset() override;
    void Close() override;

private:
    struct TState;
    explicit TSeqDevice(std::unique_ptr<TState> State);
    std::mutex Lock;
    std::unique_ptr<TState> State;
};
