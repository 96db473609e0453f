/*
 * Declares a widget that holds a time next to its split clock parts. SetTime is the one place that
 * replaces both, so the part getters read stored numbers and agree with Time.
 */
#pragma once
// A time in milliseconds as hours:minutes:seconds.hundredths.

#include <QWidget>

#include "song/ClockTime.h"
#include "views/PosDisplayLayout.h"

class TTimeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TTimeDisplay(QWidget* Owner = nullptr);

    int32_t Time() const { return FTime; }
    void SetTime(int32_t Ms);
    int Hours() const { return FParts.Hours; }
    int Mins() const { return FParts.Minutes; }
    int Secs() const { return FParts.Seconds; }
    int CS() const { return FParts.Hundredths; }
    QString Text() const;

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut V);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut V);
    int BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int V);
    TDisplayAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TDisplayAlignment V);
    // The number of SetTime calls that brought a new time; setting 500 twice in a row counts once.
    int DrawCount() const { return FDrawCount; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int32_t FTime = 0;
    // Must be renewed whenever FTime changes, because Text and the part getters read it without
    // splitting again.
    TClockTime FParts; // of FTime
    TBevelCut FBevelInner = TBevelCut::None;
    TBevelCut FBevelOuter = TBevelCut::None;
    int FBorderStyle = 0;
    TDisplayAlignment FAlignment = TDisplayAlignment::Center;
    int FDrawCount = 0;
};
