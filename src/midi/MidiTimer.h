#pragma once
// The millisecond clock and the periodic timer that drive song playback. Both sit behind small
// interfaces so that a player runs on the real steady clock and a timer thread in the program,
// and on a fake clock with ticks fired by hand in the tests.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Period of the player's timer event in milliseconds. Every event is sent on a tick of this
// grid, so evenly spaced notes play unevenly by up to one period; 1 ms keeps that below
// hearing for about 2 % of one core.
inline constexpr int32_t DefaultTimerResolution = 1;

// Milliseconds on a monotonic clock. 64 bits, so the count never wraps in practice.
class TMidiClock {
public:
    virtual ~TMidiClock() = default;
    virtual int64_t NowMs() const = 0;
};

// The steady clock in whole milliseconds. Its milliseconds turn on the same edges as the
// periodic timer's deadlines.
class TSteadyMidiClock final : public TMidiClock {
public:
    int64_t NowMs() const override;
};

// The clock every player uses unless it is given another.
TMidiClock& SystemMidiClock();

// A clock that moves only when told to.
class TFakeMidiClock final : public TMidiClock {
public:
    explicit TFakeMidiClock(int64_t StartMs = 0) : FNow(StartMs) { }
    int64_t NowMs() const override { return FNow.load(std::memory_order_acquire); }
    void Advance(int64_t Ms) { FNow.fetch_add(Ms, std::memory_order_acq_rel); }
    void Set(int64_t Ms) { FNow.store(Ms, std::memory_order_release); }

private:
    std::atomic<int64_t> FNow;
};

using TTimerCallback = std::function<void()>;

// Calls a callback every period until stopped. One callback never overlaps the next.
class TMidiTimer {
public:
    virtual ~TMidiTimer() = default;
    // False when no timer could be had; the callback is then never called. A timer that
    // stopped itself from its callback is reaped here before the new start.
    virtual bool Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority) = 0;
    // Ends the ticks. From another thread it also waits until a running callback has
    // returned, so nothing the callback does can follow it. From inside the callback it only
    // asks for the end; the thread is reaped by the next Start, Stop or the destructor.
    virtual void Stop() = 0;
    // True between a successful Start and Stop.
    virtual bool Running() const = 0;
    // True on the thread that runs the callbacks, while it runs them.
    virtual bool OnTimerThread() const = 0;
};

// A thread that wakes at absolute deadlines on the steady clock, one period apart and on whole
// milliseconds, so lateness of one wake-up never shifts the next. Deadlines missed while a
// callback overran are skipped, not caught up: the player measures the real elapsed time on
// every tick anyway.
class TPeriodicTimer final : public TMidiTimer {
public:
    TPeriodicTimer() = default;
    ~TPeriodicTimer() override;
    TPeriodicTimer(const TPeriodicTimer&) = delete;
    TPeriodicTimer& operator=(const TPeriodicTimer&) = delete;

    bool Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority) override;
    void Stop() override;
    bool Running() const override { return FRunning.load(std::memory_order_acquire); }
    bool OnTimerThread() const override;
    // Whether the running (or last) timer thread got real-time scheduling. Asking for it needs
    // privileges most users lack; without them the thread runs at normal priority.
    bool RealTimeGranted() const { return FRealTimeGranted.load(std::memory_order_acquire); }
    // The deadline of the tick under way; only meaningful inside the callback, for measuring
    // how late the thread woke.
    std::chrono::steady_clock::time_point CurrentDeadline() const { return FDeadline; }

private:
    void Run(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority);
    void Join();

    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStopRequested = false; // guarded by FLock
    std::atomic<bool> FRunning{false};
    std::atomic<bool> FRealTimeGranted{false};
    std::atomic<std::thread::id> FTimerThreadId{};
    std::chrono::steady_clock::time_point FDeadline{}; // the timer thread's own
};

// A timer whose ticks are fired by calling Tick, on whatever thread calls it. Tests drive a
// player with it, from their own thread when they look for races.
class TManualTimer final : public TMidiTimer {
public:
    bool Start(int32_t PeriodMs, TTimerCallback Callback, bool RealTimePriority) override;
    void Stop() override;
    bool Running() const override;
    bool OnTimerThread() const override;

    // Runs the callback once when started; false when not started.
    bool Tick();
    // Makes the next starts fail, as a system without a free timer would.
    void SetRefuseStart(bool Refuse);
    int32_t Period() const;
    bool RealTimeRequested() const;
    int32_t StartCount() const;

private:
    mutable std::mutex FLock;
    std::condition_variable FIdle;
    TTimerCallback FCallback;
    bool FRunning = false;
    bool FInTick = false;
    bool FRefuseStart = false;
    bool FRealTime = false;
    int32_t FPeriod = 0;
    int32_t FStarts = 0;
    std::thread::id FTickThread;
};
