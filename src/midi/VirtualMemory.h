#pragma once
// A growable memory stream whose base address never moves: the whole capacity is reserved as
// address space at creation and committed piecewise as the stream grows.

#include <cstdint>

#include "midi/MidiGlobals.h"

class EVirtualMemory : public EMidiError {
public:
    using EMidiError::EMidiError;
};

class TVirtualMemoryStream {
public:
    // Reserves Capacity bytes and commits InitialSize of them.
    explicit TVirtualMemoryStream(int32_t Capacity, int32_t InitialSize = 0);
    ~TVirtualMemoryStream();
    TVirtualMemoryStream(const TVirtualMemoryStream&) = delete;
    TVirtualMemoryStream& operator=(const TVirtualMemoryStream&) = delete;

    // Growing commits at least CommitStep bytes (never past Capacity), so the size may end up
    // larger than asked; shrinking keeps the bytes below NewSize. Raises "Size exceeds capacity".
    void SetSize(int64_t NewSize);
    int64_t Size() const { return FSize; }
    int32_t Capacity() const { return FCapacity; }
    int32_t CommitStep() const { return FCommitStep; }
    uint8_t* Memory() const { return FBase; }

    int64_t Position() const { return FPosition; }
    // Origin 0 from the beginning, 1 from the current position, 2 from the end; the position is
    // kept within 0..Size.
    int64_t Seek(int64_t Offset, int Origin);
    // Grows the stream when the bytes pass its end; returns Count.
    int32_t Write(const void* Buffer, int32_t Count);
    // Returns the bytes copied, fewer than Count at the end of the stream.
    int32_t Read(void* Buffer, int32_t Count);

private:
    void Commit(int64_t Bytes);

    uint8_t* FBase = nullptr;
    int64_t FReserved = 0;
    int64_t FCommitted = 0;
    int64_t FSize = 0;
    int64_t FPosition = 0;
    int32_t FCapacity = 0;
    int32_t FCommitStep = 1024;
};
