#pragma once
// Instrument definitions: a device's patches and how that device selects banks. The output
// ports consult them when they change programs; nothing in the program fills the table yet.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TPatchType : uint8_t {
    ptSynthPad,
    ptAcousticPiano,
    ptBrass,
    ptElectricPiano,
    ptMusicalEffect,
    ptWoodwind,
    ptStrings,
    ptBass,
    ptSynthComp,
    ptSynthLead,
    ptKeyboard,
    ptPlucked,
    ptOrgan,
    ptPercussion,
    ptChoir,
    ptSoundEffects,
    ptDrums
};

using TBankNo = uint8_t;          // 0..127
using TPatchNo = uint8_t;         // 0..127
using TChannel = uint8_t;         // 0..15
using TControllerValue = uint8_t; // 0..127

struct TPatch {
    TBankNo BankNo = 0;
    TPatchNo PatchNo = 0;
    std::string PatchName;
    std::string Comment;
    TChannel DefaultChannel = 0;
    TChannel MandatoryChannel = 0;
    TControllerValue DefaultVolume = 0;
    TPatchType PatchType = TPatchType::ptSynthPad;
};

// How a device selects a bank, kept as the nine bytes stored definitions carry: byte 0 the
// method, then for the controller method the controller number, for the program-table method
// the program to send for banks 0..7.
struct TBankChangeRec {
    static constexpr uint8_t MethodController = 1;
    static constexpr uint8_t MethodProgramTable = 2;
    static constexpr std::size_t Size = 9;

    std::array<uint8_t, Size> Bytes{};

    uint8_t Method() const { return Bytes[0]; }
    uint8_t ControllerNumber() const { return Bytes[1]; }
    // Program that selects Bank under the program-table method; Bank must be below 8.
    uint8_t ProgramForBank(int Bank) const { return Bytes[1 + static_cast<std::size_t>(Bank)]; }

    static TBankChangeRec Controller(uint8_t ControllerNo);
    static TBankChangeRec ProgramTable(const std::array<uint8_t, 8>& Programs);
    // Takes the stored bytes as they stand; false (and the record unchanged) unless exactly nine.
    bool Read(std::span<const uint8_t> Stored);
};

class TInstrument {
public:
    std::string InstrumentName;
    TBankChangeRec BankChangeRec;
    std::vector<TPatch> Patches; // owned children, in stored order
};
