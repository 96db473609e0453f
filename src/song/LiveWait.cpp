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
    if (Now >= Deadline)
        return;
    std::this_thread::sleep_until(std::min(Deadline, Now + milliseconds(1)));
}
