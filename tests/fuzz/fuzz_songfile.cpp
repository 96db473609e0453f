// Feeds arbitrary bytes to the song side as a song file: the text decoding and line breaks, the
// header tags, every line through the fretted line codec and the directive readers, then the
// MIDI song built from the page and written out. A bad line or a refused build is an answer;
// what must never happen is a crash, a sanitizer report, lines that do not read back the same
// once written, or a built song that does not read back as the same file.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiData.h"
#include "song/Directives.h"
#include "song/SongFile.h"
#include "song/SongGenerator.h"
#include "song/TabLine.h"
#include "song/TabStorage.h"

namespace {

// The song file reader takes a path; a memory file gives it one without touching the disk.
bool ReadAsSongFile(const uint8_t* Data, size_t Size, std::vector<std::string>& Lines, TLegacyLines& Legacy)
{
    const int fd = memfd_create("song", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < Size) {
        const ssize_t n = write(fd, Data + done, Size - done);
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool read = ReadTextFileLines("/proc/self/fd/" + std::to_string(fd), Lines, nullptr, &Legacy);
    close(fd);
    return read;
}

void ReadDirective(const std::string& Line, const TTabStorage& Page, int Tempo)
{
    if (MatchDirectiveKeyword(Line, "VOLUME") && ParseVolumeDirective(Line, Page) < 1)
        __builtin_trap();
    if (MatchDirectiveKeyword(Line, "CHANNEL") && ParseChannelDirective(Line, Page) > 15)
        __builtin_trap();
    if (MatchDirectiveKeyword(Line, "TEMPO")) {
        const int t = ParseTempoDirective(Line, Tempo);
        if (t < 1 || t > 500)
            __builtin_trap();
    }
    if (MatchDirectiveKeyword(Line, "TRANSPOSE")) {
        const int t = ParseTransposeDirective(Line);
        if (t < -24 || t > 24)
            __builtin_trap();
    }
    if (MatchDirectiveKeyword(Line, "DELAY"))
        ParseDelayDirective(Line);
    if (MatchDirectiveKeyword(Line, "BALANCE")) {
        const int b = ParseBalanceDirective(Line);
        if (b < 0 || b > 127)
            __builtin_trap();
    }
    if (MatchDirectiveKeyword(Line, "INSTRUMENT")) {
        const int p = ParseInstrumentDirective(Line);
        if (p != InstrumentNoMatch && (p < 0 || p > 127))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::vector<std::string> lines;
    TLegacyLines legacy;
    if (!ReadAsSongFile(Data, Size, lines, legacy))
        return 0;
    // Written and read again, the lines come back the same, with the old encoding or without.
    for (const TLegacyLines* kept :
        {static_cast<const TLegacyLines*>(&legacy), static_cast<const TLegacyLines*>(nullptr)}) {
        std::vector<std::string> again;
        DecodeTextFileLines(EncodeTextFileLines(lines, kept), again);
        if (again != lines)
            __builtin_trap();
    }
    TTabPages pages;
    if (!SetUpInstrumentTabs(pages).empty())
        __builtin_trap();
    TSongSettings song;
    ResetSongValues(std::span(pages.Tabs.data(), static_cast<size_t>(pages.Count)), song);
    ReadSongHeader(lines, pages.Page(1), song);
    TTabStorage& page = pages.Current();
    for (const std::string& line : lines) {
        TChordDat dat;
        ParseChordLine(line, page, ModeTicks, dat, song.Tempo);
        ParseChordLine(line, page, ModeMs, dat, song.Tempo);
        ReadDirective(line, page, song.Tempo);
    }
    pages.FTabLines[static_cast<size_t>(pages.FCurrentTab - 1)] = lines;

    TSongBuildSettings settings;
    settings.Tempo = song.Tempo;
    settings.TimeSignature = song.TimeSignature;
    // The song's own length picks the play options, so every file is also built with the
    // metronome, the count-in and a key change.
    settings.Metronome = Size & 1;
    settings.CountIn = Size & 2;
    settings.SongKey = (Size & 4) ? 5 : 0;
    settings.CountInBars = 1 + static_cast<int32_t>(Size % 3);
    TMidiData midi;
    const TBuildResult built = BuildSongMidi(midi, pages, settings);
    if (!built.Ok())
        return 0;
    const std::vector<uint8_t> saved = midi.SaveToBytes();
    TMidiData again;
    again.LoadFromBytes(saved); // an exception here is a crash: what we write must read back
    if (again.SaveToBytes() != saved)
        __builtin_trap();
    return 0;
}
