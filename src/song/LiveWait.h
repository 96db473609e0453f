#pragma once
// The wait that times live notes (previews and the animated instrument). It runs on the
// window's thread, so it keeps the window's messages flowing when asked, and a stop request (the
// Stop button, Esc, a refused close) ends it early. Deadlines are absolute milliseconds on a
// 64-bit steady clock: a line's end is fixed before it starts, so lateness never adds up.

#include <cstdint>
#include <functional>

#include "midi/MidiTimer.h"

class TLiveWait {
public:
    virtual ~TLiveWait() = default;
    virtual int64_t NowMs() const = 0;
    // Returns once the clock reads DeadlineMs, or earlier once a stop is requested; with Pump,
    // pending window messages are processed between clock readings (so a handler run meanwhile
    // can ask for the stop). A deadline already reached returns at once without pumping.
    virtual void WaitUntil(int64_t DeadlineMs, bool Pump) = 0;
    // Processes pending window messages once.
    virtual void ProcessMessages() = 0;
    virtual bool StopRequested() const = 0;
    virtual void SetStopRequest(bool Value) = 0;

    void WaitMilliseconds(int64_t Ms, bool Pump) { WaitUntil(NowMs() + Ms, Pump); }
};

// The wait over a clock. Between two clock readings it pumps (when asked), tests the stop flag and
// then idles: Idle is handed the deadline and passes a little time towards it (the window's
// sleeps at most a millisecond and never past the deadline; a test's moves its fake clock).
class TClockWait final : public TLiveWait {
public:
    TClockWait(const TMidiClock& Clock, bool& StopRequest, std::function<void()> Pump,
        std::function<void(int64_t DeadlineMs)> Idle);

    int64_t NowMs() const override { return FClock.NowMs(); }
    void WaitUntil(int64_t DeadlineMs, bool Pump) override;
    void ProcessMessages() override;
    bool StopRequested() const override { return FStopRequest; }
    void SetStopRequest(bool Value) override { FStopRequest = Value; }

private:
    const TMidiClock& FClock;
    bool& FStopRequest;
    std::function<void()> FPump;
    std::function<void(int64_t)> FIdle;
};

// How long before a deadline the wait stops sleeping and spins.
inline constexpr int64_t SpinMs = 1;

// Sleeps on the steady clock towards a deadline of TSteadyMidiClock, at most one millisecond at a
// time, so the messages are pumped that often; the last SpinMs before the deadline it returns at
// once, so the wait spins there and ends on the deadline itself.
void SleepTowards(int64_t DeadlineMs);
