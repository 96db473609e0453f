/*
 * Writes the name, the strings from slot 5 downwards and the line's duration, separated by commas,
 * adding details only to notes that differ from the line.
 */
#include "song/DetailedLines.h"

#include <algorithm>

#include "song/TextUtil.h"

namespace {

constexpr std::size_t NameChars = 80;

} // namespace

std::string FormatDetailedChordLine(TChordDat Dat, const TTabStorage& Page)
{
    std::string Result = Utf8Left(Dat.ChordName, NameChars) + ", ";
    // An empty note duration means the line's own; filling it in first lets such notes pass as
    // plain below.
    for (std::string& D : Dat.NoteDurations)
        if (D.empty())
            D = Dat.Duration;
    // A HighestString of 3 gives 2, so slots 5 to 2 are written.
    const int32_t Lowest = 5 - std::clamp(Page.HighestString, 0, 5);
    for (int32_t Slot = 5; Slot >= Lowest; --Slot) {
        const auto S = static_cast<std::size_t>(Slot);
        const int32_t Fret = Dat.Frets[S];
        if (Fret == -1) {
            Result += "x, ";
            continue;
        }
        // The comparison is exact: "q" on a "Q" line is a note of its own.
        const bool Plain = Dat.NoteDurations[S] == Dat.Duration && Dat.Volumes[S] == Page.Volume &&
            Dat.Fingerings[S].empty();
        Result += std::to_string(Fret);
        if (!Plain)
            Result +=
                "|" + Dat.NoteDurations[S] + "|" + std::to_string(Dat.Volumes[S]) + "|" + Dat.Fingerings[S];
        Result += ", ";
    }
    return Result + UpperCase(Dat.Duration);
}
