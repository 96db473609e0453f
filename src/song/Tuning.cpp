/*
 * Converts between the twelve-digit tuning text and per-slot numbers, notes and names. Reading
 * runs in layers: TuningValue does the bounds and digit checks, TuningShift subtracts the standard
 * 24, and OpenStringNote adds the shift to the slot's standard note, which TuningDisplayText turns
 * into a name. FormatTuning is the writing side.
 */
#include "song/Tuning.h"

#include <algorithm>
#include <vector>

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
    // Checked per pair, so a bad pair does not spoil the others: "24242" still gives slots 0 and
    // 1, and slot 2 falls back to 24.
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
        // Holds each slot to two digits so later pairs stay in place; 100 / 10 would give a
        // character past '9'.
        V = std::clamp(V, 0, 99);
        Text += static_cast<char>('0' + V / 10);
        Text += static_cast<char>('0' + V % 10);
    }
    return Text;
}

std::string TuningDisplayText(const TTabStorage& Page)
{
    static constexpr std::array<std::string_view, 12> Names = {
        "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};
    auto NoteName = [&](int32_t Slot, int32_t Fret) {
        const int32_t Note = OpenStringNote(Page.Tuning, Slot) + Fret;
        // Names starts at E because note 40 is an E. Adding 12 keeps lower notes in range: 38
        // gives -2, then 10, which is "D".
        return std::string(Names[static_cast<std::size_t>(((Note - 40) % 12 + 12) % 12)]);
    };
    std::vector<std::string> Items;
    switch (Page.HighestString) {
    case 5:
        for (int32_t Slot = 5; Slot >= 0; --Slot)
            Items.push_back(NoteName(Slot, 0));
        break;
    case 4:
        Items.push_back(NoteName(5, 5));
        for (int32_t Slot = 4; Slot >= 1; --Slot)
            Items.push_back(NoteName(Slot, 0));
        // The empty item fills the sixth place and leaves a trailing blank in the joined text.
        Items.emplace_back();
        break;
    case 3:
        for (int32_t Slot = 5; Slot >= 2; --Slot)
            Items.push_back(NoteName(Slot, 0));
        Items.emplace_back();
        Items.emplace_back();
        break;
    default:
        return {};
    }
    std::string Text;
    for (std::size_t I = 0; I < Items.size(); ++I)
        Text += (I == 0 ? "" : " ") + Items[I];
    return Text;
}
