#pragma once
// Golden files shared by the tests of several folders, in tests/support/data:
//   two-line-song.mid  the song "G, 0, 2, 3, x, Q" / "C, x, 0, 2, 3, Q" on one mandolin page at
//                      120, 4/4, as the generator writes it: the header (format 1, 2 tracks,
//                      192 ticks a quarter), the conductor (empty name, tempo 500000 us, 4/4,
//                      End-of-Track) and the page's track (name, program 25, pan 64, volume
//                      100 on channel 14, two chords of three notes, End-of-Track).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Empty when the file is missing. VORLANE_TEST_DATA is the including test folder's data folder.
inline std::vector<uint8_t> ReadGoldenFile(const char* Name)
{
    const std::filesystem::path Path =
        std::filesystem::path(VORLANE_TEST_DATA).parent_path().parent_path() / "support" / "data" / Name;
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}
