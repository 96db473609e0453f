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
