/*
 * Splits milliseconds by integer division and prints the parts zero-padded: 3723456 ms becomes 1
 * h, 2 min, 3 s and 45 hundredths, "01:02:03.45".
 */
#include "song/ClockTime.h"

#include <cstdio>

TClockTime SplitClockTime(int32_t Ms)
{
    TClockTime T;
    T.Hundredths = Ms % 1000 / 10;
    T.Seconds = Ms / 1000 % 60;
    T.Minutes = Ms / 60000 % 60;
    T.Hours = Ms / 3600000;
    T.Ms = Ms;
    return T;
}

std::string FormatClockTime(const TClockTime& Time)
{
    char Buf[48];
    std::snprintf(
        Buf, sizeof Buf, "%02d:%02d:%02d.%02d", Time.Hours, Time.Minutes, Time.Seconds, Time.Hundredths);
    return Buf;
}
