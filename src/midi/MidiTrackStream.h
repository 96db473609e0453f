#pragma once
// One track of the song store: event records sorted by time in a block whose base never moves,
// and its encoding as the body of a Standard MIDI File "MTrk" chunk.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/MidiGlobals.h"
#include "midi/VirtualMemory.h"

class EMidiTrackStream : public EMidiError {
public:
    using EMidiError::EMidiError;
};

// One event of a track. Channel messages use Data1 and Data2; statuses 0xF0, 0xF7 and 0xFF
// carry DataBlock instead (meta: type byte, then the data; sysex: the body bytes).
struct TMidiEvent {
    int32_t Time = 0;        // absolute ticks from the song start, never negative
    uint16_t DataLength = 0; // sysex: body length; meta: 1 + data length; channel: as inserted
    uint8_t Status = 0;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    int32_t Partner = -1; // index of the paired note-on or note-off, -1 when unpaired
    std::vector<uint8_t> DataBlock;

    bool IsNoteOn() const { return (Status & 0xF0) == StatusNoteOn && Data2 != 0; }
    bool IsNoteOff() const
    {
        return (Status & 0xF0) == StatusNoteOff || ((Status & 0xF0) == StatusNoteOn && Data2 == 0);
    }
    bool IsMeta(uint8_t Type) const
    {
        return Status == StatusMeta && !DataBlock.empty() && DataBlock[0] == Type;
    }
    bool IsEndOfTrack() const { return IsMeta(MetaEndOfTrack); }
};

// Variable-length quantity of a MIDI file: 7 bits a byte, most significant group first.
void AppendVariableLength(std::vector<uint8_t>& Out, uint32_t Value);
// Reads one quantity of at most four bytes at Position, advancing it; false when the bytes end
// first or a fifth byte would be needed.
bool ReadVariableLength(std::span<const uint8_t> Bytes, size_t& Position, uint32_t& Value);

class TMidiTrackStream {
public:
    explicit TMidiTrackStream(int32_t MaxEvents = MidiTrackCapacity);
    ~TMidiTrackStream();
    TMidiTrackStream(const TMidiTrackStream&) = delete;
    TMidiTrackStream& operator=(const TMidiTrackStream&) = delete;

    // An empty track: an empty track-name event, then End-of-Track, both at tick 0.
    void Init();

    int32_t Count() const { return FCount; }
    int32_t MaxEvents() const { return FMaxEvents; }
    // nullptr outside 0..Count-1. Partner links are brought up to date before a record is handed
    // out, so the first read after an edit relinks the notes (make that read on the thread that
    // edits, before another thread reads); the pointer stays valid until the next insertion or
    // deletion.
    TMidiEvent* GetEvent(int32_t Index);
    const TMidiEvent* GetEvent(int32_t Index) const;
    // First record whose time is >= Time; among records of exactly that time Mode 0 gives the
    // first and Mode 1 the last. -1 when every record is earlier or the track is empty.
    int32_t FindEventIndex(int32_t Time, int Mode) const;

    // Inserts after every record of the same time and before End-of-Track, moving End-of-Track
    // forward to Time when it is earlier. A negative Time is stored as 0. For 0xF0, 0xF7 and
    // 0xFF the block is copied and DataLength must equal its size; a status below 0x80 is
    // refused. At capacity this raises
    // "Size exceeds capacity" and the track is unchanged. The new record has no partner.
    TMidiEvent* InsertEvent(int32_t Time, const TMidiEventBytes& EventBytes, uint16_t DataLength = 0);
    TMidiEvent* InsertMetaEvent(int32_t Time, uint8_t MetaType, std::span<const uint8_t> Data = {});
    TMidiEvent* InsertMetaEvent(int32_t Time, uint8_t MetaType, std::string_view Text);
    // Index of the new record of the latest insertion.
    int32_t LastInsertedIndex() const { return FLastInserted; }
    // Removes one record; the closing End-of-Track record cannot be removed.
    void DeleteEvent(int32_t Index);

    void SetTrackName(std::string_view Name);
    std::string GetTrackName() const;
    // Index of the record that holds the track name, -1 when none.
    int32_t NameEventIndex() const { return FNameEvent; }
    const TMidiEvent* NameEvent() const { return GetEvent(FNameEvent); }

    uint8_t Channel() const { return FChannel; }
    // Rewrites the channel of every channel message.
    void SetChannel(uint8_t Channel);
    uint8_t Program() const { return FProgram; }
    // Rewrites the program changes before the first note, or inserts one at tick 0.
    void SetPatch(uint8_t Patch);
    uint8_t Bank() const { return FBank; }
    int32_t PortId() const { return FPortId; }
    void SetPortId(int32_t PortId) { FPortId = PortId; }

    bool Modified() const { return FModified; }
    void ClearModified() { FModified = false; }

    // Pairs each note-on with its note-off: per note number the latest of at most five pending
    // note-ons, channels not told apart. Records left unpaired get no partner.
    void LinkNotes();

    // Appends the whole "MTrk" chunk.
    void SaveToStream(std::vector<uint8_t>& Out) const;
    std::vector<uint8_t> SaveToBytes() const;
    // Replaces the track by the "MTrk" chunk at Position, which ends up after the chunk. Every
    // length is checked against the bytes that remain; bad data raises EMidiTrackStream
    // (or EVirtualMemory past the capacity) and leaves the track empty.
    void LoadFromStream(std::span<const uint8_t> Bytes, size_t& Position);

    // Changes on every insertion, deletion, load and name change. A song store hands its tracks
    // its own counter so that one number covers the whole song.
    uint64_t Revision() const { return FRevision->load(std::memory_order_relaxed); }
    void ShareRevision(std::shared_ptr<std::atomic<uint64_t>> Counter);

private:
    TMidiEvent* Records() const { return reinterpret_cast<TMidiEvent*>(FStorage.Memory()); }
    void EnsureRoom(int32_t Records);
    void Clear();
    void Touch();
    void RelinkIfNeeded() const;
    void Decode(std::span<const uint8_t> Chunk, bool Fill, int32_t& Events, int32_t& EndTime);

    TVirtualMemoryStream FStorage;
    int32_t FMaxEvents = 0;
    int32_t FCount = 0;
    int32_t FNameEvent = -1;
    int32_t FLastInserted = -1;
    uint8_t FProgram = 0;
    uint8_t FBank = 0;
    uint8_t FChannel = 0;
    bool FModified = false;
    int32_t FPortId = 0;
    mutable bool FLinksStale = false;
    std::shared_ptr<std::atomic<uint64_t>> FRevision;
};
