#pragma once
// The song's time signature is kept as four digits: two of numerator, two of denominator
// ("0404" is 4/4). These read it; a text of another length, or digits that are no number, give 0.

#include <cstdint>
#include <string>
#include <string_view>

int32_t TimeSigUpper(std::string_view Text);
int32_t TimeSigLower(std::string_view Text);
// "upper/lower" padded with blanks or cut to exactly five characters ("4/4  ", "12/16").
std::string TimeSigDisplayText(std::string_view Text);

// The denominators a time signature may have, in the order the dialog lists them.
inline constexpr int32_t TimeSigDenominators[7] = {1, 2, 4, 8, 16, 32, 64};
inline constexpr int32_t MaxTimeSigNumerator = 64;

// The list position (0..6) of a denominator, or -1 when it is not one of TimeSigDenominators.
int32_t TimeSigDenominatorIndex(int32_t Lower);

// True when the four-digit text holds a numerator of 1..64 and a listed denominator.
bool IsUsableTimeSignature(std::string_view Text);

// What OK of the time signature dialog gives for a typed numerator and a list position (-1 none):
// the four-digit text, or an empty text and a message for the user.
struct TTimeSigChoice {
    std::string TimeSignature;
    std::string Message;
};
TTimeSigChoice ChooseTimeSignature(std::string_view NumeratorText, int32_t DenominatorIndex);
