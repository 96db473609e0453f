/*
 * Turns the tempo edit's text into numbers and back. Numbers are read through TempoTextValue,
 * which hides the NotANumber sentinel behind nullopt; TempoDouble and TempoResult then clamp, so
 * they give a usable tempo for any text.
 */
#include "song/Tempo.h"

#include <algorithm>

#include "song/TextUtil.h"

std::optional<int32_t> TempoTextValue(std::string_view Text)
{
    const int32_t Value = StrToIntNaN(Trim(Text));
    if (Value == NotANumber)
        return std::nullopt;
    return Value;
}

std::string TempoTextAfterKey(std::string Text)
{
    if (Trim(Text).size() > 3)
        Text = "500";
    if (Trim(Text).empty())
        Text = "1";
    return Text;
}

std::string TempoTextNormalized(std::string Text)
{
    const std::optional<int32_t> Value = TempoTextValue(Text);
    if (Value && *Value != 0)
        return std::to_string(*Value);
    return Text;
}

int32_t TempoStepUp(int32_t Tempo)
{
    // Only the upper bound is tested, so the 0 that TempoHalf gives for 1 still steps up to 1.
    return Tempo + 1 <= MaxTempo ? Tempo + 1 : Tempo;
}

int32_t TempoStepDown(int32_t Tempo)
{
    return Tempo - 1 >= MinTempo ? Tempo - 1 : Tempo;
}

int32_t TempoHalf(int32_t Tempo)
{
    return Tempo / 2;
}

int32_t TempoDouble(std::string_view Text)
{
    const int64_t Value = TempoTextValue(Text).value_or(-1);
    // Doubling in 64 bits keeps a value such as 2147483646 from overflowing before the clamp.
    return static_cast<int32_t>(std::clamp<int64_t>(Value * 2, MinTempo, MaxTempo));
}

int32_t TempoResult(std::string_view Text)
{
    return std::clamp(TempoTextValue(Text).value_or(-1), MinTempo, MaxTempo);
}
