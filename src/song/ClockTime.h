#pragma once
// Clock time of a place in the song, as the editor's status bar and the time display show it.

#include <cstdint>
#include <string>

struct TClockTime {
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    int32_t Hundredths = 0;
    int32_t Ms = 0;
};

// Hundredths are cut, never rounded: 999 ms is 00:00:00.99.
TClockTime SplitClockTime(int32_t Ms);
// "hh:mm:ss.cc"; hours take more digits past 99.
std::string FormatClockTime(const TClockTime& Time);
