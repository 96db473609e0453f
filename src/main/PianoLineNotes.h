#pragma once
// The keys of a piano line with their velocities (the page's volume for a key without its own),
// empty for a bad line: what a click on the keys sounds.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "song/TabStorage.h"

std::vector<std::pair<int32_t, int32_t>> PianoLineNotes(
    const std::string& Line, const TTabStorage& Page, int32_t Tempo);
