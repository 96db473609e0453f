#include "midi/MidiTimer.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Well above ordinary threads, well below the kernel's own real-time helpers.
constexpr int RealTimeThreadPriority = 20;

bool TryRealTimeScheduling()
{
    sched_param Param{};
    int Lowest = sched_get_priority_min(SCHED_FIFO);
    int Highest = sched_get_priority_max(SCHED_FIFO);
    Param.sched_priority = std::min(std::max(RealTimeThreadPriority, Lowest), Highest);
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &Param) == 0;
}

} // namespace

int64_t TSteadyMidiClock::NowMs() const
{
    return std::chrono::floor<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

TMidiClock& SystemMidiClock()
{
    static TSteadyMidiClock Clock;
    return Clock;
}

// --- TPeriodicTimer ---

TPeriodicTimer::~TPeriodicTimer()
{
    Stop();
    Join();
}

bool TPeriodicTimer::Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority)
{
    // The thread cannot reap itself, so a callback that starts its own timer again is refused.
    if (PeriodMs <= 0 || !Callback || OnTimerThread())
        return false;
    Stop();
    Join();
    {
        std::lock_guard Guard(FLock);
        FStopRequested = false;
    }
    FRealTimeGranted.store(false, std::memory_order_release);
    FRunning.store(true, std::memory_order_release);
    try {
        FThread = std::thread(&TPeriodicTimer::Run, this, PeriodMs, std::move(Callback), RealTimePriority);
    } catch (const std::system_error&) {
        FRunning.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void TPeriodicTimer::Stop()
{
    {
        std::lock_guard Guard(FLock);
        FStopRequested = true;
    }
    FWake.notify_all();
    FRunning.store(false, std::memory_order_release);
    if (!OnTimerThread())
        Join();
}

bool TPeriodicTimer::OnTimerThread() const
{
    // Only the timer thread itself can see its own id here while it runs; any other thread
    // compares against an id that is not its own, whatever FThread holds at that moment.
    return FTimerThreadId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void TPeriodicTimer::Join()
{
    if (FThread.joinable())
        FThread.join();
}

void TPeriodicTimer::Run(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority)
{
    FTimerThreadId.store(std::this_thread::get_id(), std::memory_order_release);
    // The kernel may defer a sleeper's wake-up by its timer slack to batch wake-ups; 50 us by
    // default, which a 4 ms beat can do without.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (RealTimePriority)
        FRealTimeGranted.store(TryRealTimeScheduling(), std::memory_order_release);

    // Deadlines on whole milliseconds of the steady clock, where the player's millisecond
    // clock turns: a reading just after a wake-up then counts the time up to the deadline in
    // full, instead of losing up to a millisecond that would make every event that much later.
    const auto Period = std::chrono::milliseconds(PeriodMs);
    SteadyClock::time_point Deadline =
        std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now()) + Period;
    std::unique_lock Guard(FLock);
    while (!FStopRequested) {
        if (FWake.wait_until(Guard, Deadline, [this] { return FStopRequested; }))
            break;
        FDeadline = Deadline;
        Guard.unlock();
        Callback();
        Guard.lock();
        Deadline += Period;
        const auto Now = SteadyClock::now();
        if (Deadline <= Now)
            Deadline += ((Now - Deadline) / Period + 1) * Period;
    }
    Guard.unlock();
    FTimerThreadId.store(std::thread::id(), std::memory_order_release);
}

// --- TManualTimer ---

bool TManualTimer::Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority)
{
    std::unique_lock Guard(FLock);
    if (FRefuseStart || PeriodMs <= 0 || !Callback)
        return false;
    FIdle.wait(Guard, [this] { return !FInTick || FTickThread == std::this_thread::get_id(); });
    FCallback = std::move(Callback);
    FPeriod = PeriodMs;
    FRealTime = RealTimePriority;
    FRunning = true;
    ++FStarts;
    return true;
}

void TManualTimer::Stop()
{
    std::unique_lock Guard(FLock);
    FRunning = false;
    if (FInTick && FTickThread != std::this_thread::get_id())
        FIdle.wait(Guard, [this] { return !FInTick; });
}

bool TManualTimer::Running() const
{
    std::lock_guard Guard(FLock);
    return FRunning;
}

bool TManualTimer::OnTimerThread() const
{
    std::lock_guard Guard(FLock);
    return FInTick && FTickThread == std::this_thread::get_id();
}

bool TManualTimer::Tick()
{
    std::unique_lock Guard(FLock);
    // Ticks from several threads queue up, as they would on one timer thread.
    FIdle.wait(Guard, [this] { return !FInTick; });
    if (!FRunning)
        return false;
    FInTick = true;
    FTickThread = std::this_thread::get_id();
    TTimerCallback Callback = FCallback;
    Guard.unlock();
    Callback();
    Guard.lock();
    FInTick = false;
    FTickThread = std::thread::id();
    FIdle.notify_all();
    return true;
}

void TManualTimer::SetRefuseStart(bool Refuse)
{
    std::lock_guard Guard(FLock);
    FRefuseStart = Refuse;
}

int32_t TManualTimer::Period() const
{
    std::lock_guard Guard(FLock);
    return FPeriod;
}

bool TManualTimer::RealTimeRequested() const
{
    std::lock_guard Guard(FLock);
    return FRealTime;
}

int32_t TManualTimer::StartCount() const
{
    std::lock_guard Guard(FLock);
    return FStarts;
}
