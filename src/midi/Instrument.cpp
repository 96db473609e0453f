/*
 * Builds and reads the nine-byte record of how a device selects banks; the factories leave bytes
 * they do not set at zero.
 */
#include "midi/Instrument.h"

#include <algorithm>

TBankChangeRec TBankChangeRec::Controller(uint8_t ControllerNo)
{
    TBankChangeRec rec;
    rec.Bytes[0] = MethodController;
    rec.Bytes[1] = ControllerNo;
    return rec;
}

TBankChangeRec TBankChangeRec::ProgramTable(const std::array<uint8_t, 8>& Programs)
{
    TBankChangeRec rec;
    rec.Bytes[0] = MethodProgramTable;
    // Bank 0's program lands in byte 1, bank 7's in byte 8.
    std::copy(Programs.begin(), Programs.end(), rec.Bytes.begin() + 1);
    return rec;
}

bool TBankChangeRec::Read(std::span<const uint8_t> Stored)
{
    if (Stored.size() != Size)
        return false;
    std::copy(Stored.begin(), Stored.end(), Bytes.begin());
    return true;
}
