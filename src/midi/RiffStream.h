#pragma once
// Reader for RIFF files, enough to find the Standard MIDI File inside an "RMID" file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiGlobals.h"

class ERiffStream : public EMidiError {
public:
    using EMidiError::EMidiError;
};

// One chunk descended into; for "RIFF" and "LIST" the id is the container kind, otherwise the
// chunk or form looked for.
class TRiffChunkInfo {
public:
    // ID has four characters or is empty, else "RIFF Chunk ID must be four characters long".
    explicit TRiffChunkInfo(const std::string& ID = {});
    std::string ID;
    uint32_t ChunkId = 0;
    uint32_t Size = 0;
    uint32_t FormType = 0;
    uint32_t DataOffset = 0;
    uint32_t Flags = 0;
};

class TRiffStream {
public:
    static constexpr uint32_t FindChunk = 16;
    static constexpr uint32_t FindRiff = 32;

    // Reads the whole file; "Unable to open %s" when it cannot be read.
    explicit TRiffStream(const std::string& FileName);
    explicit TRiffStream(std::vector<uint8_t> Bytes);

    // Bytes copied, 0 at the end of the current chunk.
    int32_t Read(void* Buffer, int32_t Count);
    // Origin 0 beginning, 1 current, 2 end of the file; kept within the file.
    int64_t Seek(int64_t Offset, int Origin);
    int64_t Position() const { return FPosition; }

    // FindRiff: enters the RIFF chunk whose form type is ID; FindChunk: enters the next chunk
    // named ID inside the current one. The position is then at the chunk's data. Failure raises
    // "Unable to descend into " followed by ID.
    void Descend(const std::string& ID, uint32_t Flags);
    // The data of the chunk entered last (the whole file before any descent).
    std::span<const uint8_t> ChunkData() const;
    const std::vector<TRiffChunkInfo>& Chunks() const { return FChunks; }

private:
    std::vector<uint8_t> FBytes;
    std::vector<TRiffChunkInfo> FChunks;
    int64_t FPosition = 0;
};
