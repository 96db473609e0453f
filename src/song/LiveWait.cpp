#include "song/LiveWait.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

TClockWait::TClockWait(const TMidiClock& Clock, bool& StopRequest, std::function<void()> Pump,
    std::function<void(int64_t DeadlineMs)> Idle)
    : FClock(Clock), FStopRequest(StopRequest), FPump(std::move(Pump)), FIdle(std::move(Idle))
{
}

void TClockWait::WaitUntil(int64_t DeadlineMs, bool Pump)
{
    while (FClock.NowMs() < DeadlineMs) {
        if (Pump)
            ProcessMessages();
        if (FStopRequest)
            return;
        if (FIdle)
            FIdle(DeadlineMs);
    }
}

void TClockWait::ProcessMessages()
{
    if (FPump)
        FPump();
}

void SleepTowards(int64_t DeadlineMs)
{
    using namespace std::chrono;
    const steady_clock::time_point Deadline{milliseconds(DeadlineMs)};
    const steady_clock::time_point Now = steady_clock::now();
    // The last stretch is spun through: a thread woken from sleep on a loaded machine may get
    // the processor back milliseconds late, one that is running keeps it.
    const steady_clock::time_point SpinFrom = Deadline - milliseconds(SpinMs);
    if (Now >= SpinFrom)
        return;
    std::this_thread::sleep_until(std::min(SpinFrom, Now + milliseconds(1)));
}
