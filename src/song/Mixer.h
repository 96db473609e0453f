#pragma once
// The mixer's words: balance names, and the rows of the song information table (one per page that
// holds anything, in fixed-width columns).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "song/TabStorage.h"

// "Full Left", "Left", "Left/Center", "Center", "Right/Center", "Right", "Full Right".
std::string GetTextValueFromBalance(int32_t Balance);

// Text padded with blanks or cut to exactly Width characters.
std::string PadRight(std::string_view Text, size_t Width);

std::string MixerSummaryHeader();
// The row of page Number (1-based).
std::string MixerSummaryRow(int32_t Number, const TTabStorage& Page);
// Rows of the pages with content: a "Drums" page when the drum store holds a pattern, any other
// when its line list holds a line.
std::vector<std::string> MixerSummaryRows(const TTabPages& Pages, int32_t DrumPatternCount);
// The page number a row names (the text before its first blank), or 0.
int32_t MixerSummaryRowPage(std::string_view Row);
