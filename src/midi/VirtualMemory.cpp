/*
 * Keeps a byte stream in one reserved address range, so pointers into it stay valid while it
 * grows. Write calls SetSize when it passes the end, and SetSize has Commit make more pages
 * accessible. FSize never exceeds FCommitted, which never exceeds FReserved, and the position
 * stays within 0..FSize.
 */
#include "midi/VirtualMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

int64_t PageSize()
{
    static const int64_t page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    return page;
}

int64_t RoundToPages(int64_t Bytes)
{
    // Rounds up: with 4096-byte pages, 5000 gives 8192, while 4096 and 0 stay as they are.
    const int64_t page = PageSize();
    return (Bytes + page - 1) / page * page;
}

} // namespace

TVirtualMemoryStream::TVirtualMemoryStream(int32_t Capacity, int32_t InitialSize)
    : FCapacity(std::max<int32_t>(Capacity, 0))
{
    if (InitialSize > FCapacity)
        throw EVirtualMemory("Size exceeds capacity");
    FReserved = RoundToPages(FCapacity);
    if (FReserved > 0) {
        // Address space only: pages cost nothing until they are committed and touched.
        void* base = mmap(nullptr, static_cast<size_t>(FReserved), PROT_NONE,
            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED)
            throw EVirtualMemory("Unable to reserve memory");
        FBase = static_cast<uint8_t*>(base);
    }
    if (InitialSize > 0) {
        try {
            Commit(InitialSize);
        } catch (...) {
            // The destructor does not run when a constructor throws, so the reservation is
            // released here.
            munmap(FBase, static_cast<size_t>(FReserved));
            throw;
        }
        FSize = InitialSize;
    }
}

TVirtualMemoryStream::~TVirtualMemoryStream()
{
    if (FBase)
        munmap(FBase, static_cast<size_t>(FReserved));
}

void TVirtualMemoryStream::Commit(int64_t Bytes)
{
    // FCommitted stays a multiple of the page size, as mprotect needs an aligned start address.
    // Requests already covered cost no system call.
    const int64_t wanted = std::min(RoundToPages(Bytes), FReserved);
    if (wanted <= FCommitted)
        return;
    if (mprotect(FBase + FCommitted, static_cast<size_t>(wanted - FCommitted), PROT_READ | PROT_WRITE) != 0)
        throw std::bad_alloc();
    FCommitted = wanted;
}

void TVirtualMemoryStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0)
        NewSize = 0;
    if (NewSize == FSize)
        return;
    if (NewSize > FCapacity)
        throw EVirtualMemory("Size exceeds capacity");
    if (NewSize > FSize) {
        // With a step of 1024 and a capacity of 10000, growing from 0 to 10 gives size 1024, and
        // growing from 9500 to 9600 gives 10000. FSize changes only after Commit succeeds, so a
        // throw leaves it as it was.
        int64_t amount = std::max<int64_t>(NewSize - FSize, FCommitStep);
        amount = std::min<int64_t>(amount, FCapacity - FSize);
        Commit(FSize + amount);
        FSize += amount;
    } else {
        // Give back the pages wholly above the new end; what lies below keeps its contents.
        const int64_t keep = RoundToPages(NewSize);
        if (keep < FCommitted) {
            // Pages dropped here read as zeros if they are committed again.
            madvise(FBase + keep, static_cast<size_t>(FCommitted - keep), MADV_DONTNEED);
            mprotect(FBase + keep, static_cast<size_t>(FCommitted - keep), PROT_NONE);
            FCommitted = keep;
        }
        FSize = NewSize;
    }
    FPosition = std::min(FPosition, FSize);
}

int64_t TVirtualMemoryStream::Seek(int64_t Offset, int Origin)
{
    int64_t from = 0;
    if (Origin == 1)
        from = FPosition;
    else if (Origin == 2)
        from = FSize;
    FPosition = std::clamp<int64_t>(from + Offset, 0, FSize);
    return FPosition;
}

int32_t TVirtualMemoryStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    // SetSize may throw, and does so before any byte is copied or the position moves. Because
    // growth goes in steps, Size can lie beyond the last byte written.
    if (FPosition + Count > FSize)
        SetSize(FPosition + Count);
    std::memcpy(FBase + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition += Count;
    return Count;
}

int32_t TVirtualMemoryStream::Read(void* Buffer, int32_t Count)
{
    // A negative Count is taken as 0, which also keeps the upper bound of the clamp from falling
    // below its lower one.
    const int64_t n = std::clamp<int64_t>(FSize - FPosition, 0, std::max(Count, 0));
    if (n > 0)
        std::memcpy(Buffer, FBase + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return static_cast<int32_t>(n);
}
