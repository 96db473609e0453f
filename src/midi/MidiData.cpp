/*
 * Holds a song in memory as six raw header bytes, extra header bytes and a list of tracks, and
 * turns it into and out of Standard MIDI File bytes. Loading runs from the file through an
 * optional RIFF unwrapping to the header and then the tracks, whose number the header gives.
 * Saving runs the other way, from one byte buffer to the file. Edits keep the header's track count
 * in step with the list, set the modified flag and raise a revision counter that the tracks share.
 * A load starts by closing the store and, when it fails, leaves it closed.
 */
#include "midi/MidiData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "midi/RiffStream.h"
#include "midi/SafeFile.h"

namespace {

// Format 1, no tracks, and the division in the low byte alone; a DefaultDivision above 255 would
// not compile here, as braces refuse the narrowing.
constexpr std::array<uint8_t, 6> DefaultHeader{0x00, 0x01, 0x00, 0x00, 0x00, DefaultDivision};

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A dot before the last slash belongs to a directory, so "/songs.v2/tune" has no extension and
// gives an empty string.
std::string UpperExtension(const std::string& FileName)
{
    const size_t slash = FileName.find_last_of('/');
    const size_t dot = FileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = FileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

std::string ReplaceExtension(const std::string& FileName, const std::string& Ext)
{
    const size_t slash = FileName.find_last_of('/');
    const size_t dot = FileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return FileName + Ext;
    return FileName.substr(0, dot) + Ext;
}

[[noreturn]] void RaiseSystem(const char* What, const std::string& FileName, int Error)
{
    throw EMidiData(std::string(What) + " \"" + FileName + "\". " + std::strerror(Error));
}

// Files carry chunks of their own kinds between the tracks, which a reader is to pass over. One
// whose length runs past the end is left to the track reader, which refuses it.
bool SkipForeignChunk(std::span<const uint8_t> Bytes, size_t& Position)
{
    if (Position > Bytes.size() || Bytes.size() - Position < 8)
        return false;
    const uint8_t* h = Bytes.data() + Position;
    if (std::memcmp(h, "MTrk", 4) == 0)
        return false;
    const uint32_t length = BigEndian32(h + 4);
    // Cannot wrap below zero, since at least 8 bytes were found to remain above.
    if (Bytes.size() - Position - 8 < length)
        return false;
    Position += 8 + length;
    return true;
}

} // namespace

TMidiData::TMidiData() : FHeader(DefaultHeader), FRevision(std::make_shared<std::atomic<uint64_t>>(0)) { }

TMidiData::~TMidiData() = default;

void TMidiData::Bump()
{
    // Relaxed order is enough for a bare change counter; it does not publish the song's data to
    // other threads.
    FRevision->fetch_add(1, std::memory_order_relaxed);
}

void TMidiData::SetActive(bool Value)
{
    // Setting True on an active store does not reload the file.
    if (Value == FActive)
        return;
    if (!Value)
        Close();
    else if (!FFileName.empty())
        LoadFromFile();
    else
        New();
}

int32_t TMidiData::GetPPQN() const
{
    return (int32_t(FHeader[4]) << 8) | FHeader[5];
}

void TMidiData::SetPPQN(int32_t Value)
{
    // Clamped to what two header bytes hold; 480 (0x01E0) is stored as 0x01, 0xE0.
    const uint16_t v = static_cast<uint16_t>(std::clamp<int32_t>(Value, 0, 0xFFFF));
    if (v == GetPPQN())
        return;
    FHeader[4] = v >> 8;
    FHeader[5] = v & 0xFF;
    FModified = true;
    Bump();
}

uint16_t TMidiData::Format() const
{
    return static_cast<uint16_t>((FHeader[0] << 8) | FHeader[1]);
}

uint16_t TMidiData::HeaderTrackCount() const
{
    return static_cast<uint16_t>((FHeader[2] << 8) | FHeader[3]);
}

TMidiTrackStream* TMidiData::GetTrack(int32_t Index)
{
    // Casting const away is sound because this overload runs only on a non-const store.
    return const_cast<TMidiTrackStream*>(std::as_const(*this).GetTrack(Index));
}

const TMidiTrackStream* TMidiData::GetTrack(int32_t Index) const
{
    if (Index < 0)
        throw EMidiData("List index out of bounds (" + std::to_string(Index) + ")");
    if (Index >= GetTrackCount())
        return nullptr;
    return FTracks[static_cast<size_t>(Index)].get();
}

// Must follow each change to the list outside loading, because SaveToBytes writes these bytes as
// they stand; 300 tracks give 0x01, 0x2C.
void TMidiData::SetHeaderTrackCount()
{
    const size_t n = FTracks.size();
    FHeader[2] = static_cast<uint8_t>(n >> 8);
    FHeader[3] = static_cast<uint8_t>(n & 0xFF);
}

// Index doesn't place the track, which goes to the end; it only decides whether an empty song
// first gets track 0. The inner call passes 0, so the recursion stops after one level.
bool TMidiData::AddTrack(int32_t Index)
{
    bool addedConductor = false;
    if (Index > 0 && FTracks.empty()) {
        AddTrack(0);
        addedConductor = true;
    }
    // The header has 16 bits for the count, so 65535 tracks is the limit.
    if (FTracks.size() >= std::numeric_limits<uint16_t>::max())
        throw EMidiData("Too many tracks");
    auto track = std::make_unique<TMidiTrackStream>(MidiTrackCapacity);
    track->Init();
    track->ShareRevision(FRevision);
    FTracks.push_back(std::move(track));
    SetHeaderTrackCount();
    FModified = true;
    Bump();
    return addedConductor;
}

void TMidiData::DeleteTrack(int32_t Index)
{
    if (Index < 0 || Index >= GetTrackCount())
        return;
    // Later tracks move down one index, but pointers to them stay valid, since the list holds each
    // track by its own pointer.
    FTracks.erase(FTracks.begin() + Index);
    SetHeaderTrackCount();
    FModified = true;
    Bump();
}

void TMidiData::New()
{
    // Close keeps the file name and clears FActive, so both are set after it.
    Close();
    FFileName.clear();
    FActive = true;
}

void TMidiData::Close()
{
    FExtraHeader.clear();
    FTracks.clear();
    FHeader = DefaultHeader;
    ClearModified();
    FActive = false;
    Bump();
}

void TMidiData::ClearModified()
{
    FModified = false;
    for (auto& track : FTracks)
        track->ClearModified();
}

std::vector<uint8_t> TMidiData::SaveToBytes() const
{
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    // The length covers the six fixed bytes and the extra ones kept from loading; two extra bytes
    // give 00 00 00 08.
    const uint32_t length = static_cast<uint32_t>(6 + FExtraHeader.size());
    out.push_back(length >> 24);
    out.push_back((length >> 16) & 0xFF);
    out.push_back((length >> 8) & 0xFF);
    out.push_back(length & 0xFF);
    out.insert(out.end(), FHeader.begin(), FHeader.end());
    out.insert(out.end(), FExtraHeader.begin(), FExtraHeader.end());
    for (const auto& track : FTracks)
        track->SaveToStream(out);
    return out;
}

void TMidiData::SaveToFile()
{
    const std::vector<uint8_t> bytes = SaveToBytes();
    const TSafeSaveResult saved = SaveFileContents(FFileName, bytes);
    if (saved.ReadOnly)
        throw EMidiData(FFileName + " is read-only");
    if (!saved.Ok())
        RaiseSystem("Cannot write file", FFileName, saved.Error);
    // Reached only after a successful write, so a failed save leaves the song marked as modified.
    ClearModified();
}

// Position must not lie past the end of Bytes, or the subtraction wraps. A length of 10 puts 4
// bytes in FExtraHeader and moves Position on by 18 in all.
void TMidiData::ReadHeader(std::span<const uint8_t> Bytes, size_t& Position)
{
    if (Bytes.size() - Position < 8)
        throw EMidiData("Stream read error");
    const uint8_t* h = Bytes.data() + Position;
    if (std::memcmp(h, "MThd", 4) != 0)
        throw EMidiData("Invalid MIDI file ID");
    const uint32_t length = BigEndian32(h + 4);
    if (length < 6)
        throw EMidiData("Invalid MIDI header size");
    Position += 8;
    if (Bytes.size() - Position < length)
        throw EMidiData("Stream read error");
    std::copy_n(Bytes.begin() + Position, 6, FHeader.begin());
    FExtraHeader.assign(Bytes.begin() + Position + 6, Bytes.begin() + Position + length);
    Position += length;
}

void TMidiData::ReadTracks(std::span<const uint8_t> Bytes, size_t& Position)
{
    // With a count of 3 and 20 bytes left, 20 / 8 = 2 is too few and the load fails.
    const size_t count = HeaderTrackCount();
    // Every track chunk takes at least its 8 header bytes: a count the file cannot hold fails
    // before any track is made.
    if ((Bytes.size() - Position) / 8 < count)
        throw EMidiTrackStream("Stream read error");
    FTracks.reserve(count);
    try {
        while (FTracks.size() < count) {
            // Skipped chunks don't count towards the header's number; a track chunk, a cut-off
            // chunk or too few bytes fall through to LoadFromStream.
            if (SkipForeignChunk(Bytes, Position))
                continue;
            auto track = std::make_unique<TMidiTrackStream>(MidiTrackCapacity);
            track->LoadFromStream(Bytes, Position);
            track->ShareRevision(FRevision);
            FTracks.push_back(std::move(track));
        }
    } catch (const std::bad_alloc&) {
        // Every track holds at least a page of its own however few bytes its chunk has, so a
        // small file of thousands of empty tracks can exhaust the memory the process may map.
        throw EMidiData("Not enough memory for the tracks of the file");
    }
}

void TMidiData::LoadFromBytes(std::span<const uint8_t> Bytes, bool Riff)
{
    Close();
    FIsRiff = Riff;
    try {
        std::span<const uint8_t> smf = Bytes;
        // Declared outside the branch so that the stream outlives smf, which is only a view.
        std::optional<TRiffStream> riff;
        if (Riff) {
            riff.emplace(std::vector<uint8_t>(Bytes.begin(), Bytes.end()));
            riff->Descend("RMID", TRiffStream::FindRiff);
            riff->Descend("data", TRiffStream::FindChunk);
            smf = riff->ChunkData();
        }
        size_t position = 0;
        ReadHeader(smf, position);
        ReadTracks(smf, position);
        FActive = true;
    } catch (...) {
        // Frees the tracks read so far, then the same exception goes on to the caller with its
        // type intact.
        Close();
        throw;
    }
    ClearModified();
    Bump();
}

void TMidiData::LoadFromFile()
{
    // Closing first means that a file that can't be opened also leaves the store closed; FFileName
    // survives it.
    Close();
    const std::string ext = UpperExtension(FFileName);
    const bool riff = ext == ".RMI" || ext == ".RIFF";
    std::vector<uint8_t> bytes;
    if (const int error = ReadFileContents(FFileName, bytes)) {
        FIsRiff = riff;
        if (riff)
            throw ERiffStream("Unable to open " + FFileName);
        RaiseSystem("Cannot open file", FFileName, error);
    }
    LoadFromBytes(bytes, riff);
    // Only after a successful load does "song.rmi" become "song.MID", so that a later save, which
    // writes no RIFF wrapper, does not replace the wrapped file.
    if (riff)
        FFileName = ReplaceExtension(FFileName, ".MID");
}
