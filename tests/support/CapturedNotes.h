#pragma once
// Reading what a capture device was sent: its note-ons and the notes left sounding.

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Note-ons as (status, key), in the order they were sent; a note-on of velocity 0 is an off.
inline std::vector<std::pair<int, int>> CapturedNoteOns(const std::vector<uint32_t>& Shorts)
{
    std::vector<std::pair<int, int>> Ons;
    for (uint32_t m : Shorts)
        if ((m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) != 0)
            Ons.emplace_back(m & 0xFF, (m >> 8) & 0x7F);
    return Ons;
}

inline std::vector<int> CapturedKeys(const std::vector<uint32_t>& Shorts)
{
    std::vector<int> Keys;
    for (const auto& n : CapturedNoteOns(Shorts))
        Keys.push_back(n.second);
    return Keys;
}

// Notes switched on and not off again.
inline int CapturedSounding(const std::vector<uint32_t>& Shorts)
{
    std::map<std::pair<int, int>, int> On;
    for (uint32_t m : Shorts) {
        const int Status = m & 0xF0, Channel = m & 0x0F, Key = (m >> 8) & 0x7F, Velocity = (m >> 16) & 0x7F;
        if (Status == 0x90 && Velocity != 0)
            ++On[{Channel, Key}];
        if (Status == 0x80 || (Status == 0x90 && Velocity == 0))
            On[{Channel, Key}] = std::max(0, On[{Channel, Key}] - 1);
    }
    int n = 0;
    for (const auto& [k, v] : On)
        n += v;
    return n;
}
