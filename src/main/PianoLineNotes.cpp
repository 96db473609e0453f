/*
 * Parses a piano line and pairs each key with a velocity, in the parsed order.
 */
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "main/PianoLineNotes.h"
#include "song/PianoLine.h"

std::vector<std::pair<int32_t, int32_t>> PianoLineNotes(
    const std::string& Line, const TTabStorage& Page, int32_t Tempo)
{
    TPianoRec Rec;
    ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
    std::vector<std::pair<int32_t, int32_t>> Notes;
    if (Rec.Error)
        return Notes;
    // Negative keys are skipped. With a page volume of 90, a key whose volume is 0 gets 90.
    for (std::size_t I = 0; I < Rec.Keys.size(); ++I)
        if (Rec.Keys[I] >= 0)
            Notes.emplace_back(Rec.Keys[I], Rec.Volumes[I] > 0 ? Rec.Volumes[I] : Page.Volume);
    return Notes;
}
