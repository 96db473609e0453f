#pragma once
// Logical MIDI output ports. Any number of ports may name one device; they share one open
// device that remembers bank, program and controller values per channel, while each port
// counts its own sounding notes so that it switches off exactly the notes it started.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "midi/Instrument.h"
#include "midi/MidiDevice.h"
#include "midi/MidiGlobals.h"

class EMidiOutputPort : public EMidiError {
public:
    EMidiOutputPort() : EMidiError("Unable to open port") { }
};

// Controller values of a freshly opened device: volume 90, pan 64, expression 127, reverb
// depth 40, every other controller (sustain included) 0.
inline constexpr std::array<int32_t, 128> DefaultControllerValues = [] {
    std::array<int32_t, 128> v{};
    v[7] = 90;
    v[10] = 64;
    v[11] = 127;
    v[91] = 40;
    return v;
}();

// Instrument definitions by device id 0..7; empty unless someone fills them.
extern std::array<std::shared_ptr<const TInstrument>, 8> InstrumentDefinitions;

class TPhysicalOutputPort;

class TMidiOutputPort {
public:
    TMidiOutputPort();
    virtual ~TMidiOutputPort();
    TMidiOutputPort(const TMidiOutputPort&) = delete;
    TMidiOutputPort& operator=(const TMidiOutputPort&) = delete;

    int32_t PortId() const;
    // An active port moves to the new device (the old one closes when no other port uses it).
    // May throw EMidiOutputPort; the port is then inactive.
    void SetPortId(int32_t Value);

    bool Active() const;
    // True attaches to the open device with this id or opens it (may throw EMidiOutputPort, the
    // port staying inactive); false switches this port's notes off, resets the controllers and
    // lets go of the device. Setting the value the port already has does nothing.
    void SetActive(bool Value);

    // Opaque handle of the open device, 0 while inactive.
    uintptr_t GetHandle() const;

    // Sends a channel message. Ignored while inactive, for statuses 0xF0 and above, and when a
    // data byte the message uses is above 127.
    void OutEvent(const TMidiEventBytes& EventBytes);
    void NoteOn(int Channel, int Note, int Velocity);
    void NoteOff(int Channel, int Note, int Velocity = 0);
    // Program change with bank select as the device's definition says; skipped when the device
    // already has that bank and program.
    void SetPatch(int Bank, int Patch, int Channel);
    // One note-off for every note-on this port sent and did not switch off, then sustain off
    // on the channels where the device has it on.
    void AllNotesOff();
    // Every controller of the device that differs from its default is set back to it.
    void ResetControllers();
    // Has the device load these sounds ahead (TMidiDevice::PreloadPrograms); nothing while
    // inactive. Every port waits for it to finish.
    void PreloadPrograms(std::span<const TMidiProgram> Programs);
    std::vector<TMidiProgram> PreloadedPrograms() const;

    // Notifications from the device driver; this class ignores them.
    virtual void DriverMessage(uint32_t Msg, uintptr_t Param1, uintptr_t Param2);

    // Note-ons sent through this port and not yet switched off.
    int32_t NoteCount(int Channel, int Note) const;

private:
    friend class TPhysicalOutputPort;
    void Deactivate();

    int32_t FPortId = 0;
    TPhysicalOutputPort* Physical = nullptr;
    int32_t Slot = 0;
    std::array<std::array<int32_t, 128>, 16> NoteCounts{};
};

// Device ids of the open devices, in the order they were opened (for tests and diagnostics).
std::vector<int32_t> OpenOutputDeviceIds();
