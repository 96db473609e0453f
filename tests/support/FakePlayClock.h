#pragma once
// Drives the window's player on a fake clock. Each wait of the window's play loop is one
// Step: the clock moves StepMs on and the timer fires one tick; the window's position display
// is refreshed every 100 ms of that clock, and actions scheduled with After run, inside the
// loop, once their time is reached. A song of seconds plays in milliseconds of wall time.

#include <functional>
#include <memory>
#include <vector>

#include "midi/MidiTimer.h"

class TFakePlayClock {
public:
    std::shared_ptr<TFakeMidiClock> Clock = std::make_shared<TFakeMidiClock>(1000);
    std::shared_ptr<TManualTimer> Timer = std::make_shared<TManualTimer>();
    int StepMs = 4;
    // Called every 100 ms of the fake clock, as the window's position timer would be.
    std::function<void()> PositionTimer;

    // Runs F once the fake clock is Ms on from now.
    void After(int Ms, std::function<void()> F) { FActions.push_back({Clock->NowMs() + Ms, std::move(F)}); }

    void Step()
    {
        Clock->Advance(StepMs);
        if (Timer->Running())
            Timer->Tick();
        if (PositionTimer && Clock->NowMs() >= FNextPosition) {
            FNextPosition = Clock->NowMs() + 100;
            PositionTimer();
        }
        for (size_t i = 0; i < FActions.size(); ++i)
            if (Clock->NowMs() >= FActions[i].Due) {
                const std::function<void()> Run = std::move(FActions[i].Run);
                FActions.erase(FActions.begin() + static_cast<std::ptrdiff_t>(i));
                Run();
                return; // the action may have changed the list
            }
    }

private:
    struct TAction {
        int64_t Due;
        std::function<void()> Run;
    };
    int64_t FNextPosition = 0;
    std::vector<TAction> FActions;
};
