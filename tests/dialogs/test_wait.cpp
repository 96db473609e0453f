/*
 * Tests the wait box, which keeps its window responsive while a search runs and returns from Run
 * whether the search was stopped. The search here sleeps in a loop, so it has to run apart from
 * the event loop for timers and clicks to reach the box. The two sides share Cancel and Progress:
 * the box raises the flag and shows the counts, and the search must poll the flag and return
 * before Run can end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/QtApp.h"
#include "dialogs/frmWait.h"

namespace {

class WaitBox : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
};

// A search that reports half of its work done and then runs until it is stopped (or, should the
// test never stop it, gives up so the test fails instead of hanging).
void HalfDoneUntilStopped(std::atomic<bool>& Cancel, TWaitProgress& Progress, std::atomic<bool>& GaveUp)
{
    Progress.Total = 10;
    Progress.Done = 5;
    // The steady clock is used because a change of the system time cannot move this limit.
    const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Cancel) {
        if (std::chrono::steady_clock::now() > Limit) {
            GaveUp = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST_F(WaitBox, StopEndsARunningSearch)
{
    TfrmWait Box;
    std::atomic<bool> Cancel{false};
    std::atomic<bool> GaveUp{false};
    TWaitProgress Progress;
    bool SawProgress = false;
    bool SawLine = false;
    // Once the box shows half the work, press Stop.
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        // The timer fires again and again, so it waits here until the bar has picked up both
        // numbers, 5 of 10.
        if (!Box.isVisible() || Box.ProgressBar->maximum() != 10 || Box.ProgressBar->value() != 5)
            return;
        SawProgress = true;
        SawLine = Box.Label1->text() == "Searching C minor 7" && Box.windowTitle() == "Chord Calculator";
        // The box stays visible at 5 of 10 until the search ends, so a timer still running would
        // press Stop again.
        Watch.stop();
        QTest::mouseClick(Box.BitBtnCancel, Qt::LeftButton);
    });
    // Started before Run, which does not return until the search is over.
    Watch.start(0);
    const bool Stopped = Box.Run(QStringLiteral("Chord Calculator"), QStringLiteral("Searching C minor 7"),
        Cancel, Progress, [&] { HalfDoneUntilStopped(Cancel, Progress, GaveUp); });
    EXPECT_TRUE(Stopped);
    EXPECT_FALSE(GaveUp);
    EXPECT_TRUE(SawProgress);
    EXPECT_TRUE(SawLine);
    EXPECT_TRUE(Cancel);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_EQ(Box.BitBtnCancel->text(), "Stop Calculating Chords");
}

TEST_F(WaitBox, EscAndTheFrameStopToo)
{
    for (int Way = 0; Way < 2; ++Way) {
        // A fresh box for each way, so the first stop leaves no state behind for the second.
        TfrmWait Box;
        std::atomic<bool> Cancel{false};
        std::atomic<bool> GaveUp{false};
        TWaitProgress Progress;
        QTimer::singleShot(0, &Box, [&] {
            if (Way == 0)
                QTest::keyClick(&Box, Qt::Key_Escape);
            else
                Box.close();
            EXPECT_TRUE(Box.isVisible()) << Way; // the box stays until the search has ended
        });
        EXPECT_TRUE(Box.Run(QStringLiteral("c"), QStringLiteral("l"), Cancel, Progress,
            [&] { HalfDoneUntilStopped(Cancel, Progress, GaveUp); }));
        EXPECT_FALSE(GaveUp);
    }
}

TEST_F(WaitBox, ASearchThatEndsByItselfIsNotStopped)
{
    TfrmWait Box;
    std::atomic<bool> Cancel{false};
    TWaitProgress Progress;
    // This search never looks at Cancel and returns at once, so Run must answer false.
    const bool Stopped = Box.Run(QStringLiteral("c"), QStringLiteral("l"), Cancel, Progress, [&] {
        Progress.Total = 4;
        Progress.Done = 4;
    });
    EXPECT_FALSE(Stopped);
    // Even a search this short must leave its final counts, 4 of 4, on the bar.
    EXPECT_EQ(Box.ProgressBar->value(), 4);
    EXPECT_EQ(Box.ProgressBar->maximum(), 4);
    EXPECT_FALSE(Box.isVisible());

    // Without a run, Stop raises the flag it was given.
    std::atomic<bool> Flag{false};
    Box.SetCancelFlag(&Flag);
    Box.BitBtnCancelClick();
    EXPECT_TRUE(Flag);
    // The button is switched off after the first press, so Stop cannot be clicked twice.
    EXPECT_FALSE(Box.BitBtnCancel->isEnabled());
}
