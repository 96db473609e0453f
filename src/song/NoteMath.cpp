/*
 * Adds up the ticks of the selected lines and expresses the total in seven note values. All
 * divisions are on integers, so tick lengths and counts are rounded down.
 */
#include "song/NoteMath.h"

#include "song/TabLine.h"
#include "song/TextUtil.h"

int32_t NoteMathLineTicks(std::string_view Line, int32_t Ppqn)
{
    if (IsDirectiveLine(Line) || CountCommas(Line) == 0)
        return 0;
    return DurationValue(GetDurationField(Line), ModeTicks, DefaultTempo, Ppqn);
}

TNoteMathReport NoteMathReport(std::span<const std::string> Selected, int32_t Ppqn)
{
    TNoteMathReport Report;
    for (const std::string& Line : Selected)
        Report.TotalTicks += NoteMathLineTicks(Line, Ppqn);

    const int32_t P = Ppqn;
    Report.Plain = {4 * P, 2 * P, P, P / 2, P / 4, P / 8, P / 16};
    Report.Dotted = {
        4 * P + 2 * P, 2 * P + P, P + P / 2, P / 2 + P / 4, P / 4 + P / 8, P / 8 + P / 16, P / 16 + P / 32};
    // Multiplying before dividing keeps precision: at 96 ticks per quarter the triplets are 128,
    // 64, 32, 16, 8, 4 and 2.
    Report.Triplet = {4 * P / 3, 2 * P / 3, P / 3, (P / 2) / 3, P / 12, P / 24, P / 48};

    for (int I = 0; I < NoteValueCount; ++I) {
        const int64_t Unit = Report.Plain[I];
        // A store with fewer ticks per quarter than a sixty-fourth needs has units of 0 ticks.
        const int64_t Count = Unit > 0 ? Report.TotalTicks / Unit : 0;
        const bool Rest = Unit > 0 && Report.TotalTicks % Unit != 0;
        // With 96 ticks per quarter, a total of 288 gives "0" wholes, "1 (+)" halves and "3"
        // quarters.
        Report.Totals[I] = std::to_string(Count);
        if (Rest && Count > 0)
            Report.Totals[I] += " (+)";
        Report.Bold[I] = !Report.Totals[I].empty() && Report.Totals[I].back() == ')';
    }
    Report.Caption = "Number of lines selected: " + std::to_string(Selected.size());
    Report.TickCount = "Tick Count: " + std::to_string(Report.TotalTicks);
    return Report;
}
