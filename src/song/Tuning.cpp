#include "song/Tuning.h"

#include <algorithm>

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

} // namespace

bool IsValidTuning(std::string_view Tuning)
{
    return Tuning.size() == 12 && std::all_of(Tuning.begin(), Tuning.end(), IsDigit);
}

int32_t TuningValue(std::string_view Tuning, int32_t Slot)
{
    if (Slot < 0 || Slot > 5)
        return 24;
    const size_t At = static_cast<size_t>(Slot) * 2;
    if (At + 1 >= Tuning.size() || !IsDigit(Tuning[At]) || !IsDigit(Tuning[At + 1]))
        return 24;
    return (Tuning[At] - '0') * 10 + (Tuning[At + 1] - '0');
}

int32_t TuningShift(std::string_view Tuning, int32_t Slot)
{
    return TuningValue(Tuning, Slot) - 24;
}

std::array<int32_t, 6> TuningShifts(std::string_view Tuning)
{
    std::array<int32_t, 6> Shifts{};
    for (int32_t Slot = 0; Slot < 6; ++Slot)
        Shifts[static_cast<size_t>(Slot)] = TuningShift(Tuning, Slot);
    return Shifts;
}

int32_t OpenStringNote(std::string_view Tuning, int32_t Slot)
{
    if (Slot < 0 || Slot > 5)
        return 0;
    return StandardOpenNotes[static_cast<size_t>(Slot)] + TuningShift(Tuning, Slot);
}

std::string FormatTuning(const std::array<int32_t, 6>& Values)
{
    std::string Text;
    for (int32_t V : Values) {
        V = std::clamp(V, 0, 99);
        Text += static_cast<char>('0' + V / 10);
        Text += static_cast<char>('0' + V % 10);
    }
    return Text;
}
