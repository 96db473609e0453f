#pragma once
// Plain-text tablature: a heading with the tuning, a three-line legend and the centred title,
// then blocks of two bars side by side, one text line per string, with the durations under them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/TabLayout.h"

struct TAsciiTabOptions {
    std::string TuningText; // TuningDisplayText of the page
    std::string Title;      // TabTitle
    bool Durations = true;  // write the duration lines
    int32_t HighestString = 5;
};

struct TAsciiTab {
    std::vector<std::string> Lines;
    bool Overflow = false; // a bar had more note lines than a block holds
};

TAsciiTab BuildAsciiTab(const TTabNotes& Notes, const TAsciiTabOptions& Options);

// The name a text tablature is saved under: Chosen with its extension changed to ".txt".
std::string AsciiTabFileName(std::string_view Chosen);
// Writes the lines, each ended by carriage return and line feed; answers the error text, empty
// when the file was written whole.
std::string SaveAsciiTabFile(const std::string& FileName, std::span<const std::string> Lines);
