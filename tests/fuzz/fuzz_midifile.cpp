// Feeds arbitrary bytes to the MIDI file reader, plain and RIFF-wrapped. Bad files must end in
// the engine's exceptions; a file that loads must save, load again and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "midi/MidiData.h"

namespace {

void CheckLoaded(const TMidiData& song)
{
    for (int32_t t = 0; t < song.GetTrackCount(); ++t) {
        const TMidiTrackStream& track = *song.GetTrack(t);
        for (int32_t i = 0; i < track.Count(); ++i) {
            const TMidiEvent& e = *track.GetEvent(i);
            if (i > 0 && e.Time < track.GetEvent(i - 1)->Time)
                __builtin_trap();
            if (e.Partner >= 0 && track.GetEvent(e.Partner)->Partner != i)
                __builtin_trap();
        }
    }
    const std::vector<uint8_t> saved = song.SaveToBytes();
    TMidiData again;
    again.LoadFromBytes(saved); // an exception here is a crash: what we write must read back
    if (again.SaveToBytes() != saved)
        __builtin_trap();
}

void Load(std::span<const uint8_t> bytes, bool riff)
{
    TMidiData song;
    try {
        song.LoadFromBytes(bytes, riff);
    } catch (const EMidiError&) {
        if (song.GetTrackCount() != 0 || song.Active())
            __builtin_trap();
        return;
    }
    CheckLoaded(song);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Load(bytes, false);
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0)
        Load(bytes, true);
    return 0;
}
