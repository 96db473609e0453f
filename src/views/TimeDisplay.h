#pragma once
// A time in milliseconds as hours:minutes:seconds.hundredths.

#include <QWidget>

#include "song/ClockTime.h"
#include "views/PosDisplayLayout.h"

class TTimeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TTimeDisplay(QWidget* owner = nullptr);

    int32_t Time() const { return FTime; }
    void SetTime(int32_t ms);
    int Hours() const { return FParts.Hours; }
    int Mins() const { return FParts.Minutes; }
    int Secs() const { return FParts.Seconds; }
    int CS() const { return FParts.Hundredths; }
    QString Text() const;

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int v);
    TDisplayAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TDisplayAlignment v);
    int DrawCount() const { return FDrawCount; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int32_t FTime = 0;
    TClockTime FParts; // of FTime
    TBevelCut FBevelInner = TBevelCut::None;
    TBevelCut FBevelOuter = TBevelCut::None;
    int FBorderStyle = 0;
    TDisplayAlignment FAlignment = TDisplayAlignment::Center;
    int FDrawCount = 0;
};
