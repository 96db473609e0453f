#pragma once
// The song store: the header of a Standard MIDI File and its ordered tracks, track 0 being the
// conductor track; writes format 1 files and reads plain or RIFF "RMID" wrapped ones.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiGlobals.h"
#include "midi/MidiTrackStream.h"

class EMidiData : public EMidiError {
public:
    using EMidiError::EMidiError;
};

class TMidiData {
public:
    TMidiData();
    ~TMidiData();
    TMidiData(const TMidiData&) = delete;
    TMidiData& operator=(const TMidiData&) = delete;

    bool Active() const { return FActive; }
    // False closes; True loads FileName, or starts a new song when it is empty.
    void SetActive(bool Value);

    int32_t GetPPQN() const;
    // Sets Modified when the value changes.
    void SetPPQN(int32_t Value);
    int32_t PPQN() const { return GetPPQN(); }

    int32_t GetTrackCount() const { return static_cast<int32_t>(FTracks.size()); }
    // nullptr when Index >= the track count; a negative Index raises EMidiData.
    TMidiTrackStream* GetTrack(int32_t Index);
    const TMidiTrackStream* GetTrack(int32_t Index) const;
    // Appends a new track (set up by Init). When Index > 0 and the song has no track yet, the
    // conductor track 0 is added first and the result is true.
    bool AddTrack(int32_t Index);
    // Removes and frees one track; nothing when Index is out of range.
    void DeleteTrack(int32_t Index);

    // Closes, forgets the file name and leaves an active, empty song.
    void New();
    // Frees every track and the extra header bytes, resets the header and becomes inactive.
    void Close();
    void ClearModified();
    bool Modified() const { return FModified; }

    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string FileName) { FFileName = std::move(FileName); }

    // Writes FileName (through its links, keeping its mode; see SaveFileContents), so a failed
    // write leaves the old file whole; raises EMidiData on failure, with "<FileName> is
    // read-only" for a file the user made read-only, which is not written.
    void SaveToFile();
    // Reads FileName (".RMI" or ".RIFF" in any case: through the RIFF wrapper). Errors raise
    // EMidiData, EMidiTrackStream, EVirtualMemory or ERiffStream and leave the store closed.
    void LoadFromFile();

    // The file as SaveToFile writes it.
    std::vector<uint8_t> SaveToBytes() const;
    // Reads a whole file held in memory, RIFF-wrapped when Riff is set; FileName is not used.
    void LoadFromBytes(std::span<const uint8_t> Bytes, bool Riff = false);

    // The six header bytes as in the file (big-endian format, track count, division).
    const std::array<uint8_t, 6>& Header() const { return FHeader; }
    uint16_t Format() const;
    uint16_t HeaderTrackCount() const;
    std::span<const uint8_t> ExtraHeader() const { return FExtraHeader; }
    bool IsRiff() const { return FIsRiff; }

    // Changes whenever the song is cleared or loaded, a track is added or removed, or any track
    // changes; a position calculator compares it to notice a rebuilt song.
    uint64_t Revision() const { return FRevision->load(std::memory_order_relaxed); }

private:
    void Bump();
    void SetHeaderTrackCount();
    void ReadHeader(std::span<const uint8_t> Bytes, size_t& Position);
    void ReadTracks(std::span<const uint8_t> Bytes, size_t& Position);

    std::vector<std::unique_ptr<TMidiTrackStream>> FTracks;
    std::string FFileName;
    std::vector<uint8_t> FExtraHeader;
    bool FModified = false;
    bool FActive = false;
    std::array<uint8_t, 6> FHeader{0x00, 0x01, 0x00, 0x00, 0x00, 0xB4};
    bool FIsRiff = false;
    std::shared_ptr<std::atomic<uint64_t>> FRevision;
};
