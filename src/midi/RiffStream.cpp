/*
 * Walks the nested chunks of a RIFF file held whole in memory. Descend searches forward from the
 * current position and pushes the chunk it finds on a stack; the innermost chunk then bounds Read,
 * ChunkData and the next Descend. Positions are offsets into the whole file, and Seek takes no
 * notice of the stack.
 */
#include "midi/RiffStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "midi/SafeFile.h"

namespace {

// Puts the first character in the lowest byte, so that the result compares equal with
// LittleEndian32 of the same four bytes in a file: "RIFF" gives 0x46464952.
uint32_t FourCC(const std::string& ID)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < ID.size(); ++i)
        v |= uint32_t(static_cast<uint8_t>(ID[i])) << (8 * i);
    return v;
}

uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

TRiffChunkInfo::TRiffChunkInfo(const std::string& Id) : ID(Id)
{
    // An empty ID is let through; Descend without flags takes the next chunk whatever its id.
    if (!ID.empty() && ID.size() != 4)
        throw ERiffStream("RIFF Chunk ID must be four characters long");
}

TRiffStream::TRiffStream(const std::string& FileName)
{
    if (ReadFileContents(FileName, FBytes) != 0)
        throw ERiffStream("Unable to open " + FileName);
}

TRiffStream::TRiffStream(std::vector<uint8_t> Bytes) : FBytes(std::move(Bytes)) { }

std::span<const uint8_t> TRiffStream::ChunkData() const
{
    const std::span<const uint8_t> all(FBytes);
    if (FChunks.empty())
        return all;
    const TRiffChunkInfo& c = FChunks.back();
    // After a search by form type this still includes the four form bytes, though FPosition starts
    // behind them.
    return all.subspan(c.DataOffset, c.Size);
}

int32_t TRiffStream::Read(void* Buffer, int32_t Count)
{
    int64_t end = static_cast<int64_t>(FBytes.size());
    if (!FChunks.empty())
        end = int64_t(FChunks.back().DataOffset) + FChunks.back().Size;
    // With the chunk ending at 100 and the position at 90, a request for 20 bytes gives 10; a
    // position past the end or a negative Count gives 0.
    const int64_t n = std::clamp<int64_t>(end - FPosition, 0, std::max(Count, 0));
    if (n > 0)
        std::memcpy(Buffer, FBytes.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return static_cast<int32_t>(n);
}

int64_t TRiffStream::Seek(int64_t Offset, int Origin)
{
    int64_t from = 0;
    if (Origin == 1)
        from = FPosition;
    else if (Origin == 2)
        from = static_cast<int64_t>(FBytes.size());
    FPosition = std::clamp<int64_t>(from + Offset, 0, static_cast<int64_t>(FBytes.size()));
    return FPosition;
}

void TRiffStream::Descend(const std::string& ID, uint32_t Flags)
{
    TRiffChunkInfo info(ID);
    const uint32_t wanted = FourCC(ID);
    const uint32_t riff = FourCC("RIFF");
    const int64_t fileEnd = static_cast<int64_t>(FBytes.size());
    int64_t end = fileEnd;
    if (!FChunks.empty())
        end = int64_t(FChunks.back().DataOffset) + FChunks.back().Size;
    int64_t pos = std::min(FPosition, end);
    // Chunks are padded to an even length; a size that overruns its container is cut to it, as
    // writers of these files do not always fill the sizes in right.
    while (end - pos >= 8) {
        const uint8_t* h = FBytes.data() + pos;
        const uint32_t id = LittleEndian32(h);
        const int64_t data = pos + 8;
        const int64_t size = std::min<int64_t>(LittleEndian32(h + 4), end - data);
        bool match = false;
        uint32_t form = 0;
        if (Flags & FindRiff) {
            if (id == riff && size >= 4) {
                form = LittleEndian32(FBytes.data() + data);
                match = form == wanted;
            }
        } else {
            match = (Flags & FindChunk) ? id == wanted : true;
        }
        if (match) {
            info.ChunkId = id;
            info.Size = static_cast<uint32_t>(size);
            info.FormType = form;
            info.DataOffset = static_cast<uint32_t>(data);
            info.Flags = Flags;
            FPosition = (Flags & FindRiff) ? data + 4 : data;
            FChunks.push_back(std::move(info));
            return;
        }
        // An odd size is followed by a pad byte: data at 20 with size 5 puts the next header at
        // 26. Each step advances by at least 8, so the search ends.
        pos = data + size + (size & 1);
    }
    // Position and stack are still unchanged here, so a caller can go on to try another ID.
    throw ERiffStream("Unable to descend into " + ID);
}
