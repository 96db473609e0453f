/*
 * Splits, checks and builds the four-digit signature text. The readers share TwoDigits, whose 0
 * for unreadable input lies outside both the numerator range and the denominator list, so
 * IsUsableTimeSignature needs no length test of its own. ChooseTimeSignature goes the other way,
 * from dialog input to text.
 */
#include "song/TimeSig.h"

#include "song/TextUtil.h"

#include <cstdio>

namespace {

int32_t TwoDigits(std::string_view Text, std::size_t Pos)
{
    if (Text.size() != 4)
        return 0;
    const int32_t Value = StrToIntNaN(Text.substr(Pos, 2));
    return Value == NotANumber ? 0 : Value;
}

} // namespace

int32_t TimeSigUpper(std::string_view Text)
{
    return TwoDigits(Text, 0);
}

int32_t TimeSigLower(std::string_view Text)
{
    return TwoDigits(Text, 2);
}

std::string TimeSigDisplayText(std::string_view Text)
{
    std::string Result = std::to_string(TimeSigUpper(Text)) + "/" + std::to_string(TimeSigLower(Text));
    Result.resize(5, ' ');
    return Result;
}

int32_t TimeSigDenominatorIndex(int32_t Lower)
{
    for (int32_t I = 0; I < 7; ++I)
        if (TimeSigDenominators[I] == Lower)
            return I;
    return -1;
}

bool IsUsableTimeSignature(std::string_view Text)
{
    const int32_t Upper = TimeSigUpper(Text);
    return Upper >= 1 && Upper <= MaxTimeSigNumerator && TimeSigDenominatorIndex(TimeSigLower(Text)) >= 0;
}

TTimeSigChoice ChooseTimeSignature(std::string_view NumeratorText, int32_t DenominatorIndex)
{
    const int32_t Upper = StrToIntNaN(Trim(NumeratorText));
    // Tested before the range, since NotANumber is also above 64 and would get the range message
    // instead.
    if (Upper == NotANumber)
        return {{}, "'" + std::string(NumeratorText) + "' is not a valid integer value"};
    if (Upper < 1 || Upper > MaxTimeSigNumerator)
        return {{}, "The number of beats in a bar must be from 1 to 64."};
    if (DenominatorIndex < 0 || DenominatorIndex > 6)
        return {{}, "Please choose the type of note that a beat consists of."};
    char Buf[8];
    // Both values are at most 64 here, so four digits and the terminator fit; 6 with index 3 gives
    // "0608".
    std::snprintf(Buf, sizeof Buf, "%.02d%.02d", Upper, TimeSigDenominators[DenominatorIndex]);
    return {Buf, {}};
}
