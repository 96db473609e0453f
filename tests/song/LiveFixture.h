#pragma once
// A live output port on the capture device and the program's wait over a fake clock: every idle
// step of a wait moves the clock one millisecond, so a test plays in no wall-clock time and
// knows the fake time at which each message was sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTimer.h"
#include "song/InstrumentLines.h"
#include "song/LiveWait.h"

struct TTimedMessage {
    int64_t Ms;
    uint8_t Status, Data1, Data2;
    bool operator==(const TTimedMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TTimedMessage& M)
{
    return Out << '{' << M.Ms << " ms: " << std::hex << int(M.Status) << std::dec << ' ' << int(M.Data1)
               << ' ' << int(M.Data2) << '}';
}

class LiveFixture : public ::testing::Test {
protected:
    LiveFixture()
    {
        Port.SetPortId(0);
        Port.SetActive(true);
        Log.Clear();
    }

    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(1);
    TScopedMidiDeviceFactory Scope{Devices};
    TCaptureLog& Log = *Devices->Log;
    TMidiOutputPort Port;
    TFakeMidiClock Clock{1'000'000};
    bool StopRequest = false;
    int Pumps = 0;
    // What the window does while a pumped wait processes its messages.
    std::function<void()> OnPump;
    TClockWait Wait{Clock, StopRequest,
        [this] {
            ++Pumps;
            if (OnPump)
                OnPump();
        },
        [this](int64_t) {
            Marks.emplace_back(Log.Shorts().size(), Clock.NowMs());
            Clock.Advance(1);
        }};

    // The short messages with the fake time each was sent at (the clock moves only inside a
    // wait, and each idle step notes how many messages were out before it).
    std::vector<TTimedMessage> Sent() const
    {
        std::vector<TTimedMessage> Result;
        const std::vector<uint32_t> Shorts = Log.Shorts();
        size_t Mark = 0;
        for (size_t I = 0; I < Shorts.size(); ++I) {
            while (Mark < Marks.size() && Marks[Mark].first <= I)
                ++Mark;
            const int64_t Ms = Mark < Marks.size() ? Marks[Mark].second : Clock.NowMs();
            const uint32_t M = Shorts[I];
            Result.push_back({Ms, uint8_t(M), uint8_t(M >> 8), uint8_t(M >> 16)});
        }
        return Result;
    }

    // Note-ons with a velocity, by fake time.
    std::vector<TTimedMessage> NotesOn() const
    {
        std::vector<TTimedMessage> Result;
        for (const TTimedMessage& M : Sent())
            if ((M.Status & 0xF0) == 0x90 && M.Data2 != 0)
                Result.push_back(M);
        return Result;
    }

    int32_t SoundingNotes() const
    {
        int32_t Count = 0;
        for (int Channel = 0; Channel < 16; ++Channel)
            for (int Note = 0; Note < 128; ++Note)
                Count += Port.NoteCount(Channel, Note);
        return Count;
    }

    std::vector<std::pair<size_t, int64_t>> Marks;
};
