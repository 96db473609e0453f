#include "chords/ChordBox.h"

#include <algorithm>
#include <utility>

#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

// The text up to the next comma; Rest moves past it (to the end when there is none).
std::string_view TakeCommaField(std::string_view& Rest)
{
    const std::size_t Comma = Rest.find(',');
    const std::string_view Field = Rest.substr(0, Comma);
    // Once the text runs out, further calls give empty fields, so a short key leaves its missing
    // strings unplayed.
    Rest = Comma == std::string_view::npos ? std::string_view{} : Rest.substr(Comma + 1);
    return Field;
}

} // namespace

TStringTuning StringTuningFromSlots(std::string_view Tuning)
{
    TStringTuning Values{};
    for (int32_t I = 0; I < 6; ++I)
        Values[static_cast<std::size_t>(I)] = TuningValue(Tuning, 5 - I);
    return Values;
}

void KeyToChordBox(TCurrChordBox& Box, std::string_view Key, int32_t StringCount, bool DrawFlag,
    int32_t DotType, int32_t Rows, const TStringTuning& Tuning)
{
    Box.Frets.fill(-1);
    Box.MidiNotes.fill(-1);
    if (IsBlank(Key))
        return;
    const int32_t N = std::clamp(StringCount, 0, 6);
    std::string_view Rest = Key;
    Box.Name = Trim(TakeCommaField(Rest));
    for (int32_t I = 0; I < N; ++I) {
        const std::string Field = UpperCase(TrimView(TakeCommaField(Rest)));
        int32_t Fret = -1;
        if (Field != "X" && TryParseWholeNumber(Field, Fret) && Fret >= 0) {
            const auto Slot = static_cast<std::size_t>(5 - I);
            Box.Frets[Slot] = Fret;
            // Tuning 24 adds nothing; fret 3 at tuning 22 gives the standard open note plus 1.
            Box.MidiNotes[Slot] = Fret + Tuning[static_cast<std::size_t>(I)] - 24 + StandardOpenNotes[Slot];
        }
    }
    for (int32_t I = 0; I < N; ++I)
        Box.Notes[static_cast<std::size_t>(I)] = std::string(TakeCommaField(Rest));
    for (int32_t I = 0; I < N; ++I)
        Box.Degrees[static_cast<std::size_t>(I)] =
            std::string(I + 1 < N ? TakeCommaField(Rest) : std::exchange(Rest, std::string_view{}));
    Box.DotType = DotType;
    Box.StringCount = StringCount;
    Box.Rows = Rows;
    Box.DrawFlag = DrawFlag;
}
