#pragma once
// Constants and small types shared by every unit of the MIDI engine.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// Records one track can hold; every track the program creates uses this capacity.
inline constexpr int32_t MidiTrackCapacity = 100000;

// Ticks per quarter note of a store before anything sets it.
inline constexpr int32_t DefaultDivision = 180;

// Status bytes (high nibble for channel messages).
inline constexpr uint8_t StatusNoteOff = 0x80;
inline constexpr uint8_t StatusNoteOn = 0x90;
inline constexpr uint8_t StatusPolyPressure = 0xA0;
inline constexpr uint8_t StatusControlChange = 0xB0;
inline constexpr uint8_t StatusProgramChange = 0xC0;
inline constexpr uint8_t StatusChannelPressure = 0xD0;
inline constexpr uint8_t StatusPitchBend = 0xE0;
inline constexpr uint8_t StatusSysex = 0xF0;
inline constexpr uint8_t StatusSysexEscape = 0xF7;
inline constexpr uint8_t StatusMeta = 0xFF;

// Meta event types.
inline constexpr uint8_t MetaText = 0x01;
inline constexpr uint8_t MetaTrackName = 0x03;
inline constexpr uint8_t MetaEndOfTrack = 0x2F;
inline constexpr uint8_t MetaTempo = 0x51;
inline constexpr uint8_t MetaTimeSignature = 0x58;
inline constexpr uint8_t MetaKeySignature = 0x59;

// Data bytes that follow a channel status, by its high nibble: tells whether Data2 exists.
inline constexpr int32_t MidiDataByteCount[16] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 2, 0};

// True for statuses whose event carries a data block (system exclusive and meta).
constexpr bool HasDataBlock(uint8_t Status)
{
    return Status == StatusSysex || Status == StatusSysexEscape || Status == StatusMeta;
}

// An event as handed to an insertion or sent to an output: the status with its two data bytes,
// or for 0xF0, 0xF7 and 0xFF the status with its data block (meta: type byte first; sysex: the
// body without the status byte). The block is only viewed; an insertion copies it.
struct TMidiEventBytes {
    uint8_t Status = 0;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    std::span<const uint8_t> DataBlock{};
};

// A sound a song asks for: the bank (DrumBank for the kits of the drum channel) and program.
inline constexpr int32_t DrumBank = 128;
inline constexpr int32_t DrumChannel = 9;
struct TMidiProgram {
    int32_t Bank = 0;
    int32_t Program = 0;
    auto operator<=>(const TMidiProgram&) const = default;
};

// Base of the engine's exceptions; each unit raises its own subclass with a fixed message.
class EMidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
