// The file writer's running status: a sysex between two events of one status must make the
// second write its status byte again, or a reader takes its key for sysex data.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "midi/MidiData.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes that follow Pattern in Where, or an empty vector when it is not there.
Bytes After(const Bytes& Where, const Bytes& Pattern, size_t Count)
{
    const auto At = std::search(Where.begin(), Where.end(), Pattern.begin(), Pattern.end());
    if (At == Where.end())
        return {};
    const auto From = At + static_cast<std::ptrdiff_t>(Pattern.size());
    return Bytes(From, From + static_cast<std::ptrdiff_t>(std::min<size_t>(Count, Where.end() - From)));
}

TEST(MidiWriter, SysexEndsRunningStatus)
{
    TMidiData Song;
    Song.New();
    Song.SetPPQN(192);
    Song.AddTrack(1);
    TMidiTrackStream& Track = *Song.GetTrack(1);
    const Bytes Sysex{0x7E, 0x7F, 0x09, 0x01, 0xF7};
    Track.InsertEvent(0, TMidiEventBytes{0x93, 60, 100, {}});
    Track.InsertEvent(10, TMidiEventBytes{0xF0, 0, 0, Sysex}, static_cast<uint16_t>(Sysex.size()));
    Track.InsertEvent(20, TMidiEventBytes{0x93, 61, 100, {}});
    Track.InsertEvent(30, TMidiEventBytes{0x93, 62, 100, {}});
    const Bytes File = Song.SaveToBytes();
    // After the sysex: delta 10, then the note-on with its status byte.
    EXPECT_EQ(After(File, Sysex, 4), (Bytes{0x0A, 0x93, 61, 100}));
    // Two notes in a row still share their status.
    EXPECT_EQ(After(File, Bytes{0x93, 61, 100}, 3), (Bytes{0x0A, 62, 100}));
}

} // namespace
