/*
 * Turns "MTrk" chunks into time-sorted event records and back, and edits those records in between.
 * The records sit in raw storage, so they are constructed, shifted and destroyed by hand, and
 * FCount tells how many are live. Loading and saving each make two passes: the first measures and
 * checks, the second writes into space already reserved. Insertions and deletions shift indexes,
 * so they also adjust the remembered name event and mark the note links stale; GetEvent rebuilds
 * the links before it hands out a record.
 */
#include "midi/MidiTrackStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Signed and 64 bits wide, so that a record count times this size does not overflow 32 bits.
constexpr int64_t RecordSize = sizeof(TMidiEvent);
// DataLength has 16 bits, so a block holds at most 65535 bytes; for a meta event that includes the
// type byte.
constexpr size_t MaxBlock = std::numeric_limits<uint16_t>::max();
// Largest value four bytes of a variable-length quantity hold.
constexpr uint32_t MaxVariableLength = 0x0FFFFFFF;

// Decode raises a different error for each kind of failure, while ReadVariableLength folds both
// into false.
enum class TVarLen { Ok, Truncated, TooLong };

// Position moves past the bytes read even when the result is not Ok; Value is set only on Ok. The
// bytes 81 48 give (1 << 7) | 0x48 = 200.
TVarLen ReadVarLen(std::span<const uint8_t> Bytes, size_t& Position, uint32_t& Value)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (Position >= Bytes.size())
            return TVarLen::Truncated;
        const uint8_t b = Bytes[Position++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            Value = v;
            return TVarLen::Ok;
        }
    }
    // The fourth byte still had its top bit set, so the quantity would need a fifth.
    return TVarLen::TooLong;
}

// Counts the bytes in the first pass of the writer, stores them in the second.
struct TCountSink {
    size_t Size = 0;
    void Byte(uint8_t) { ++Size; }
    void Bytes(const uint8_t*, size_t n) { Size += n; }
};

// Has no bounds check: Out must point at as many bytes as TCountSink counted for the same input.
struct TBufferSink {
    uint8_t* Out;
    void Byte(uint8_t b) { *Out++ = b; }
    void Bytes(const uint8_t* p, size_t n)
    {
        // An empty vector may give a null pointer, which memcpy must not be passed even for zero
        // bytes.
        if (n)
            std::memcpy(Out, p, n);
        Out += n;
    }
};

// Splits the value into 7-bit groups from the low end, then sends them in reverse with the top bit
// set on all but the last. 200 gives the groups 0x48 and 0x01 and goes out as 81 48.
template <class Sink> void PutVarLen(Sink& sink, uint32_t Value)
{
    if (Value > MaxVariableLength)
        throw EMidiTrackStream("Value too large for a MIDI file");
    uint8_t groups[4];
    int n = 0;
    // Runs at least once, so that 0 is written as a single zero byte.
    do {
        groups[n++] = Value & 0x7F;
        Value >>= 7;
    } while (Value);
    while (n > 1)
        sink.Byte(groups[--n] | 0x80);
    sink.Byte(groups[0]);
}

// Runs once for each sink, and the output must depend on nothing but the records, or the counted
// size would not match the bytes stored. The messages 90 3C 64 at tick 0 and 90 3C 00 at tick 96
// become 00 90 3C 64 60 3C 00: the second leaves out its status because it equals the running one.
template <class Sink> void EncodeEvents(Sink& sink, const TMidiEvent* Records, int32_t Count)
{
    uint8_t running = 0;
    int32_t previous = 0;
    for (int32_t i = 0; i < Count; ++i) {
        const TMidiEvent& e = Records[i];
        // A meta record always has its type byte, unless a caller emptied the block.
        if (e.Status == StatusMeta && e.DataBlock.empty())
            continue;
        // A caller can change Time through the pointer from GetEvent. A record earlier than the
        // one before it is written at that one's time, since a delta time cannot be negative.
        const int32_t time = std::max(e.Time, previous);
        PutVarLen(sink, static_cast<uint32_t>(time - previous));
        // A skipped record does not get here, so the time up to it goes into the delta of the next
        // one written.
        previous = time;
        if (e.Status == StatusMeta) {
            sink.Byte(e.Status);
            sink.Byte(e.DataBlock[0]);
            // The length in the file leaves out the type byte, which the block holds at index 0.
            PutVarLen(sink, static_cast<uint32_t>(e.DataBlock.size() - 1));
            sink.Bytes(e.DataBlock.data() + 1, e.DataBlock.size() - 1);
            // Meta and sysex events cancel running status in a MIDI file, so the next channel
            // message must carry its status byte again.
            running = 0;
        } else if (HasDataBlock(e.Status)) {
            sink.Byte(e.Status);
            PutVarLen(sink, static_cast<uint32_t>(e.DataBlock.size()));
            sink.Bytes(e.DataBlock.data(), e.DataBlock.size());
            running = 0;
        } else if (e.Status >= 0xF0) {
            // Other system statuses only come from read files, where they stood alone; they are
            // written back the same way so the file reads back as it was.
            sink.Byte(e.Status);
        } else {
            if (e.Status != running)
                sink.Byte(e.Status);
            // Data bytes are seven bits: a set top bit would read back as a status.
            sink.Byte(e.Data1 & 0x7F);
            if (MidiDataByteCount[e.Status >> 4] == 2)
                sink.Byte(e.Data2 & 0x7F);
            running = e.Status;
        }
    }
}

} // namespace

// Counting first means that an oversized value throws before Out has grown.
void AppendVariableLength(std::vector<uint8_t>& Out, uint32_t Value)
{
    TCountSink count;
    PutVarLen(count, Value);
    const size_t at = Out.size();
    Out.resize(at + count.Size);
    TBufferSink sink{Out.data() + at};
    PutVarLen(sink, Value);
}

bool ReadVariableLength(std::span<const uint8_t> Bytes, size_t& Position, uint32_t& Value)
{
    // Works on a copy, so a failed read leaves the caller's Position where it was.
    size_t p = Position;
    if (ReadVarLen(Bytes, p, Value) != TVarLen::Ok)
        return false;
    Position = p;
    return true;
}

// The byte size is capped to fit int32_t: with 40-byte records that allows 2147483647 / 40 =
// 53687091 events. A negative maximum becomes 0. FMaxEvents is computed from FStorage, which
// therefore has to be declared before it in the class.
TMidiTrackStream::TMidiTrackStream(int32_t MaxEvents)
    : FStorage(static_cast<int32_t>(
          std::clamp<int64_t>(MaxEvents, 0, std::numeric_limits<int32_t>::max() / RecordSize) * RecordSize)),
      FMaxEvents(static_cast<int32_t>(FStorage.Capacity() / RecordSize)),
      FRevision(std::make_shared<std::atomic<uint64_t>>(0))
{
}

TMidiTrackStream::~TMidiTrackStream()
{
    // The records were built with placement new, so they and the blocks they own must be destroyed
    // by hand before the storage goes.
    std::destroy_n(Records(), FCount);
}

// A null counter leaves the present one in use. The number goes up in either case, so joining a
// shared counter shows as a change to it.
void TMidiTrackStream::ShareRevision(std::shared_ptr<std::atomic<uint64_t>> Counter)
{
    if (Counter)
        FRevision = std::move(Counter);
    FRevision->fetch_add(1, std::memory_order_relaxed);
}

void TMidiTrackStream::Touch()
{
    FModified = true;
    // Relaxed order keeps the count itself exact, but reading it does not make another thread's
    // record changes visible.
    FRevision->fetch_add(1, std::memory_order_relaxed);
}

// Bank, port, modified flag and revision keep their values; Init reports the change through its
// insertions and a successful load through Touch.
void TMidiTrackStream::Clear()
{
    // Must come before SetSize(0), while the storage still covers the records.
    std::destroy_n(Records(), FCount);
    FCount = 0;
    FNameEvent = -1;
    FLastInserted = -1;
    FProgram = 0;
    FChannel = 0;
    FLinksStale = false;
    FStorage.SetSize(0);
}

// Grows the storage and never shrinks it. The slots gained are raw memory, so a record there has
// to be constructed, not assigned.
void TMidiTrackStream::EnsureRoom(int32_t Records)
{
    const int64_t bytes = static_cast<int64_t>(Records) * RecordSize;
    if (FStorage.Size() < bytes)
        FStorage.SetSize(bytes);
}

void TMidiTrackStream::Init()
{
    Clear();
    // End-of-Track goes in first because an insertion at the time of the last record lands before
    // it: the name then takes index 0 and End-of-Track moves to 1.
    InsertMetaEvent(0, MetaEndOfTrack);
    InsertMetaEvent(0, MetaTrackName);
    FNameEvent = FLastInserted;
}

TMidiEvent* TMidiTrackStream::GetEvent(int32_t Index)
{
    if (Index < 0 || Index >= FCount)
        return nullptr;
    RelinkIfNeeded();
    return Records() + Index;
}

const TMidiEvent* TMidiTrackStream::GetEvent(int32_t Index) const
{
    if (Index < 0 || Index >= FCount)
        return nullptr;
    RelinkIfNeeded();
    return Records() + Index;
}

int32_t TMidiTrackStream::FindEventIndex(int32_t Time, int Mode) const
{
    if (FCount == 0)
        return -1;
    const TMidiEvent* r = Records();
    int32_t lo = 0, hi = FCount - 1, mid = 0;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        if (Time > r[mid].Time)
            lo = mid + 1;
        else if (Time == r[mid].Time)
            break;
        else
            hi = mid - 1;
    }
    // The search ended on a record of exactly Time or right beside the place for it, so the loop
    // below steps forward at most once. With records at ticks 0, 10 and 20, a search for 5 probes
    // 10, then 0, and steps on to index 1.
    int32_t i = mid;
    while (r[i].Time < Time) {
        if (++i >= FCount)
            return -1;
    }
    if (r[i].Time == Time) {
        // The search can hit any one of several records with the same time, so the walk goes to
        // the end of the group that Mode asks for. Another Mode returns the one hit.
        if (Mode == 0)
            while (i > 0 && r[i - 1].Time == Time)
                --i;
        else if (Mode == 1)
            while (i + 1 < FCount && r[i + 1].Time == Time)
                ++i;
    }
    return i;
}

// Builds the record completely before touching the track, then opens a gap for it by moving the
// later records up one slot.
TMidiEvent* TMidiTrackStream::InsertEvent(
    int32_t Time, const TMidiEventBytes& EventBytes, uint16_t DataLength)
{
    // Without its top bit the status would not be written, and a reader would take the record's
    // bytes as data of the status before it.
    if (EventBytes.Status < StatusNoteOff)
        throw EMidiTrackStream("Invalid status byte");
    Time = std::max(Time, 0);
    TMidiEvent event;
    event.Time = Time;
    event.Status = EventBytes.Status;
    if (HasDataBlock(EventBytes.Status)) {
        if (DataLength != EventBytes.DataBlock.size())
            throw EMidiTrackStream("Data length does not match data block");
        event.DataBlock.assign(EventBytes.DataBlock.begin(), EventBytes.DataBlock.end());
    } else {
        event.Data1 = EventBytes.Data1;
        event.Data2 = EventBytes.Data2;
    }
    event.DataLength = DataLength;

    // Everything that can fail comes before the first change, so a failed insertion leaves
    // the track as it was.
    EnsureRoom(FCount + 1);
    TMidiEvent* r = Records();
    int32_t p = 0;
    if (FCount > 0) {
        TMidiEvent& last = r[FCount - 1];
        // Only End-of-Track may be pushed later to make room; an insertion behind any other last
        // record is refused.
        const bool moveEnd = last.IsEndOfTrack() && last.Time < Time;
        if (!moveEnd && last.Time < Time)
            throw EMidiTrackStream("System error inserting event");
        if (moveEnd)
            last.Time = Time;
        const int32_t i = FindEventIndex(Time, 1);
        // Goes after the records of the same time, but the last record stays last. With ticks 0, 0
        // and 96, a new event at 0 gets i = 1 and p = 2; one at 96 gets i = 2 and p = 2.
        p = (r[i].Time == Time && i != FCount - 1) ? i + 1 : i;
    }

    if (p < FCount) {
        // The slot past the end is raw memory, so the last record is move-constructed there and
        // the others move up by assignment. With three records and p = 1, record 2 goes to slot 3,
        // record 1 to slot 2 and the new one into slot 1.
        new (r + FCount) TMidiEvent(std::move(r[FCount - 1]));
        std::move_backward(r + p, r + FCount - 1, r + FCount);
        r[p] = std::move(event);
        // Partner holds indexes, and those from p on have just changed.
        FLinksStale = true;
    } else {
        new (r + FCount) TMidiEvent(std::move(event));
    }
    ++FCount;
    // The name record moved up with the rest if it stood at p or later; -1 is below every p and
    // stays.
    if (FNameEvent >= p)
        ++FNameEvent;
    if (r[p].IsNoteOn() || r[p].IsNoteOff())
        FLinksStale = true;
    FLastInserted = p;
    Touch();
    return r + p;
}

TMidiEvent* TMidiTrackStream::InsertMetaEvent(int32_t Time, uint8_t MetaType, std::span<const uint8_t> Data)
{
    // The type byte takes one place, leaving at most 65534 bytes of data, and the cast to uint16_t
    // below loses nothing.
    if (Data.size() + 1 > MaxBlock)
        throw EMidiTrackStream("Event data too long");
    std::vector<uint8_t> block(Data.size() + 1);
    block[0] = MetaType;
    std::copy(Data.begin(), Data.end(), block.begin() + 1);
    return InsertEvent(Time, TMidiEventBytes{StatusMeta, 0, 0, block}, static_cast<uint16_t>(block.size()));
}

TMidiEvent* TMidiTrackStream::InsertMetaEvent(int32_t Time, uint8_t MetaType, std::string_view Text)
{
    return InsertMetaEvent(
        Time, MetaType, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()));
}

void TMidiTrackStream::DeleteEvent(int32_t Index)
{
    if (Index < 0 || Index >= FCount)
        return;
    TMidiEvent* r = Records();
    if (Index == FCount - 1 && r[Index].IsEndOfTrack())
        throw EMidiTrackStream("End-of-Track cannot be deleted");
    // Leaves a moved-from record at the end, which is then destroyed. Deleting index 1 of 4 moves
    // records 2 and 3 to slots 1 and 2 and destroys slot 3.
    std::move(r + Index + 1, r + FCount, r + Index);
    std::destroy_at(r + FCount - 1);
    --FCount;
    // No other record is looked for as a replacement; the track has no name until SetTrackName,
    // Init or a load sets one.
    if (FNameEvent == Index)
        FNameEvent = -1;
    else if (FNameEvent > Index)
        --FNameEvent;
    FLastInserted = -1;
    FLinksStale = true;
    Touch();
}

void TMidiTrackStream::SetTrackName(std::string_view Name)
{
    // Cut to 65534 bytes so that the length with the type byte fits DataLength; a longer name is
    // shortened, not refused.
    Name = Name.substr(0, MaxBlock - 1);
    if (FNameEvent >= 0) {
        TMidiEvent& e = Records()[FNameEvent];
        std::vector<uint8_t> block(Name.size() + 1);
        // The remembered record may be a text event picked by Decode; from here on it is a
        // track-name event.
        block[0] = MetaTrackName;
        std::memcpy(block.data() + 1, Name.data(), Name.size());
        e.DataBlock = std::move(block);
        e.DataLength = static_cast<uint16_t>(e.DataBlock.size());
        Touch();
    } else {
        InsertMetaEvent(0, MetaTrackName, Name);
        FNameEvent = FLastInserted;
    }
}

std::string TMidiTrackStream::GetTrackName() const
{
    if (FNameEvent < 0)
        return {};
    const TMidiEvent& e = Records()[FNameEvent];
    if (e.DataLength == 0 || e.DataBlock.size() < 2)
        return {};
    return std::string(e.DataBlock.begin() + 1, e.DataBlock.end());
}

void TMidiTrackStream::SetChannel(uint8_t Channel)
{
    Channel &= 0x0F;
    if (Channel == FChannel)
        return;
    FChannel = Channel;
    TMidiEvent* r = Records();
    // The upper four bits, the kind of message, are kept: 0x93 becomes 0x95 for channel 5. The
    // links stay valid because LinkNotes pairs by note number alone.
    for (int32_t i = 0; i < FCount; ++i)
        if (r[i].Status >= 0x80 && r[i].Status < 0xF0)
            r[i].Status = (r[i].Status & 0xF0) | Channel;
    Touch();
}

void TMidiTrackStream::SetPatch(uint8_t Patch)
{
    if (Patch == FProgram)
        return;
    FProgram = Patch;
    TMidiEvent* r = Records();
    bool found = false;
    for (int32_t i = 0; i < FCount; ++i) {
        const uint8_t kind = r[i].Status & 0xF0;
        if (r[i].Status < 0xF0 && (kind == StatusNoteOff || kind == StatusNoteOn))
            break;
        if (r[i].Status < 0xF0 && kind == StatusProgramChange) {
            r[i].Data1 = Patch;
            found = true;
        }
    }
    // InsertEvent calls Touch itself, so only the change in place has to do so here.
    if (found)
        Touch();
    else
        InsertEvent(0, TMidiEventBytes{static_cast<uint8_t>(StatusProgramChange | FChannel), Patch, 0}, 0);
}

// Can run in const methods because LinkNotes writes just the Partner fields in the storage block
// and the mutable FLinksStale.
void TMidiTrackStream::RelinkIfNeeded() const
{
    if (FLinksStale)
        const_cast<TMidiTrackStream*>(this)->LinkNotes();
}

// Keeps a small stack of open note-ons for each note number. With note-ons of one note at indexes
// 1 and 2 and note-offs at 3 and 4, 3 pairs with 2 and 4 with 1.
void TMidiTrackStream::LinkNotes()
{
    constexpr int Depth = 5;
    std::array<std::array<int32_t, Depth>, 128> pending;
    std::array<int, 128> count{};
    TMidiEvent* r = Records();
    for (int32_t i = 0; i < FCount; ++i) {
        TMidiEvent& e = r[i];
        e.Partner = -1;
        if (e.Status >= 0xF0)
            continue;
        // InsertEvent stores Data1 unchecked, so the mask keeps the index within the 128 entries.
        const uint8_t note = e.Data1 & 0x7F;
        if (e.IsNoteOn()) {
            // A sixth note-on while five are open is not stored and stays unpaired; the next
            // note-off goes to the fifth.
            if (count[note] < Depth)
                pending[note][count[note]++] = i;
        } else if (e.IsNoteOff() && count[note] > 0) {
            const int32_t on = pending[note][--count[note]];
            // The note-on has a lower index than i, so the reset at the top of the loop has
            // already passed it and cannot wipe this link.
            r[on].Partner = i;
            e.Partner = on;
        }
    }
    FLinksStale = false;
}

void TMidiTrackStream::SaveToStream(std::vector<uint8_t>& Out) const
{
    // Measuring first gives the length for the chunk header and lets an encoding error throw
    // before Out is changed.
    TCountSink count;
    EncodeEvents(count, Records(), FCount);
    if (count.Size > std::numeric_limits<uint32_t>::max())
        throw EMidiTrackStream("Track too long");
    const size_t at = Out.size();
    Out.resize(at + 8 + count.Size);
    uint8_t* p = Out.data() + at;
    std::memcpy(p, "MTrk", 4);
    const uint32_t n = static_cast<uint32_t>(count.Size);
    // The length is stored big-endian: 300 becomes 00 00 01 2C.
    p[4] = n >> 24;
    p[5] = (n >> 16) & 0xFF;
    p[6] = (n >> 8) & 0xFF;
    p[7] = n & 0xFF;
    TBufferSink sink{p + 8};
    EncodeEvents(sink, Records(), FCount);
}

std::vector<uint8_t> TMidiTrackStream::SaveToBytes() const
{
    std::vector<uint8_t> out;
    SaveToStream(out);
    return out;
}

// With Fill false this checks the data, counts the records and picks up channel and program; with
// Fill true it builds the records in storage that must already have room. Both passes take the
// same path through the bytes, so their counts agree. End-of-Track events are left out of Events,
// but their time counts toward EndTime.
void TMidiTrackStream::Decode(std::span<const uint8_t> Chunk, bool Fill, int32_t& Events, int32_t& EndTime)
{
    TMidiEvent* r = Records();
    size_t pos = 0;
    int64_t time = 0;
    uint8_t running = 0;
    bool sysexOpen = false;
    bool channelSeen = false;
    bool programSeen = false;
    int32_t n = 0;
    int64_t keptTime = 0; // of the latest record kept
    // Once an End-of-Track between two events is left out, the gap it bridged must still fit
    // in one delta time of the written track.
    auto keep = [&]() {
        // Two deltas of 200000000 with a dropped End-of-Track between them make a gap of
        // 400000000, above the limit of 268435455.
        if (time - keptTime > MaxVariableLength)
            throw EMidiTrackStream("Event time out of range");
        keptTime = time;
    };
    auto need = [&](size_t bytes) {
        // pos stays within the chunk, so the subtraction cannot wrap.
        if (Chunk.size() - pos < bytes)
            throw EMidiTrackStream("Unexpected end of track data");
    };
    auto varLen = [&]() {
        uint32_t v = 0;
        switch (ReadVarLen(Chunk, pos, v)) {
        case TVarLen::Ok:
            return v;
        case TVarLen::Truncated:
            throw EMidiTrackStream("Unexpected end of track data");
        default:
            throw EMidiTrackStream("Invalid variable-length quantity");
        }
    };
    while (pos < Chunk.size()) {
        time += varLen();
        if (time > std::numeric_limits<int32_t>::max())
            throw EMidiTrackStream("Event time out of range");
        need(1);
        const uint8_t b = Chunk[pos++];
        if (sysexOpen && b != StatusSysexEscape)
            throw EMidiTrackStream("Error in Sysex");
        uint8_t status = b;
        const bool newStatus = b & 0x80;
        if (!newStatus) {
            // Only channel messages set the running status, and meta or sysex events do not clear
            // it here, so data bytes after those go on with the last channel status.
            if (running == 0)
                throw EMidiTrackStream("Error in Running Status");
            status = running;
            --pos; // the byte is the first data byte
        }
        // The counting pass stops at the capacity, so the filling pass needs no check of its own.
        if (!Fill && n >= FMaxEvents)
            throw EVirtualMemory("Size exceeds capacity");
        TMidiEvent e;
        e.Time = static_cast<int32_t>(time);
        e.Status = status;
        if (status < 0xF0) {
            const bool two = MidiDataByteCount[status >> 4] == 2;
            need(two ? 2 : 1);
            e.Data1 = Chunk[pos++];
            if (two)
                e.Data2 = Chunk[pos++];
            // Written back, such a byte would read as a status and shift every later event.
            if ((e.Data1 | e.Data2) & 0x80)
                throw EMidiTrackStream("Invalid data byte");
            running = status;
            if (!Fill) {
                if (!channelSeen) {
                    FChannel = status & 0x0F;
                    channelSeen = true;
                }
                if (!programSeen && (status & 0xF0) == StatusProgramChange) {
                    FProgram = e.Data1;
                    programSeen = true;
                }
            }
        } else if (status == StatusSysex || status == StatusSysexEscape) {
            const uint32_t length = varLen();
            need(length);
            if (length > MaxBlock)
                throw EMidiTrackStream("Event data too long");
            if (Fill)
                e.DataBlock.assign(Chunk.begin() + pos, Chunk.begin() + pos + length);
            e.DataLength = static_cast<uint16_t>(length);
            // An F7 packet continues an F0 packet left open; with none open it is an escape
            // that carries arbitrary bytes and leaves nothing to continue.
            if (status == StatusSysex || sysexOpen)
                sysexOpen = length == 0 || Chunk[pos + length - 1] != StatusSysexEscape;
            pos += length;
        } else if (status == StatusMeta) {
            need(1);
            const uint8_t type = Chunk[pos++];
            const uint32_t length = varLen();
            need(length);
            if (length + 1 > MaxBlock)
                throw EMidiTrackStream("Event data too long");
            if (Fill) {
                e.DataBlock.resize(length + 1);
                e.DataBlock[0] = type;
                std::copy_n(Chunk.begin() + pos, length, e.DataBlock.begin() + 1);
                // The last track-name event wins; a text event stands in only while nothing has
                // been found, and a later track name replaces it.
                if (type == MetaTrackName || (type == MetaText && FNameEvent < 0))
                    FNameEvent = n;
            }
            e.DataLength = static_cast<uint16_t>(length + 1);
            pos += length;
            // Other programs write events after End-of-Track, or more than one of it; the
            // track is closed by one End-of-Track at its latest time once every event is in.
            if (type == MetaEndOfTrack)
                continue;
        }
        keep();
        if (Fill)
            new (r + n) TMidiEvent(std::move(e));
        ++n;
        // Kept current record by record, so that Clear destroys exactly the records built if this
        // pass throws.
        if (Fill)
            FCount = n;
    }
    // The closing End-of-Track is written at this time, so its delta has to fit as well.
    keep();
    EndTime = static_cast<int32_t>(time);
    // A packet left open at the end of the chunk would be written back followed by
    // End-of-Track, which no reader accepts.
    if (sysexOpen)
        throw EMidiTrackStream("Error in Sysex");
    Events = n;
}

void TMidiTrackStream::LoadFromStream(std::span<const uint8_t> Bytes, size_t& Position)
{
    // Done before the checks, so a bad chunk header leaves an empty track too.
    Clear();
    if (Position > Bytes.size() || Bytes.size() - Position < 8)
        throw EMidiTrackStream("Stream read error");
    const uint8_t* h = Bytes.data() + Position;
    if (std::memcmp(h, "MTrk", 4) != 0)
        throw EMidiTrackStream("Invalid track start ID");
    const uint32_t length = (uint32_t(h[4]) << 24) | (uint32_t(h[5]) << 16) | (uint32_t(h[6]) << 8) | h[7];
    if (Bytes.size() - Position - 8 < length)
        throw EMidiTrackStream("Stream read error");
    const std::span<const uint8_t> chunk = Bytes.subspan(Position + 8, length);
    try {
        int32_t events = 0;
        int32_t endTime = 0;
        // Finds bad data before the storage grows or a record is built.
        Decode(chunk, false, events, endTime);
        EnsureRoom(events);
        Decode(chunk, true, events, endTime);
        {
            // Appended rather than inserted: an insertion at the time of a last record that is
            // not End-of-Track would go before that record.
            EnsureRoom(FCount + 1);
            TMidiEvent end;
            end.Time = endTime;
            end.Status = StatusMeta;
            end.DataBlock = {MetaEndOfTrack};
            end.DataLength = 1;
            new (Records() + FCount) TMidiEvent(std::move(end));
            ++FCount;
        }
        LinkNotes();
    } catch (...) {
        Clear();
        throw;
    }
    // Reached only on success; after an error Position still points at the start of the chunk.
    Position += 8 + length;
    FLastInserted = -1;
    Touch();
}
