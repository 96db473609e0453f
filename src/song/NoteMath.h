#pragma once
// The note math report: how long a selection of lines lasts in ticks, that total in every note
// value, and the tick length of each note value plain, dotted and as a triplet.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "song/Durations.h"

inline constexpr std::string_view NoteMathNeedsSelectionMessage =
    "There must be some lines selected for the note duration calculation.";

// Note values from whole (0) to sixty-fourth (6).
inline constexpr int NoteValueCount = 7;

struct TNoteMathReport {
    std::string Caption;   // "Number of lines selected: 3"
    std::string TickCount; // "Tick Count: 288"
    int64_t TotalTicks = 0;
    // The total in each note value: the whole count, then " (+)" when a part is left over and
    // the count is above 0; such a total is shown bold.
    std::array<std::string, NoteValueCount> Totals;
    std::array<bool, NoteValueCount> Bold{};
    // Ticks of each note value.
    std::array<int32_t, NoteValueCount> Plain{};
    std::array<int32_t, NoteValueCount> Dotted{};
    std::array<int32_t, NoteValueCount> Triplet{};
};

// The ticks a line adds to the total: its duration field, when it has one that is valid. A "*"
// line adds nothing, even with a comma in it; per-note durations inside cells do not count.
int32_t NoteMathLineTicks(std::string_view Line, int32_t Ppqn = DefaultPPQN);

// The report over the selected lines.
TNoteMathReport NoteMathReport(std::span<const std::string> Selected, int32_t Ppqn = DefaultPPQN);
