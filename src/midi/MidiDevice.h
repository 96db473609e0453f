#pragma once
// The edge between the output ports and whatever makes the sound: one small interface for an
// open output device and one for the set of devices the program can open. Device -1 is the
// built-in General MIDI synth, devices 0..n-1 are the sequencer's output ports; tests put a
// capture factory in place of the system one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiGlobals.h"

// Device id of the built-in synth, the place of the default mapper.
inline constexpr int32_t MidiMapperId = -1;

// Driver notifications handed to the callback given at opening.
inline constexpr uint32_t DriverMessageOpen = 0x3C7;
inline constexpr uint32_t DriverMessageClose = 0x3C8;

// (Msg, Param1, Param2); called on whichever thread the device reports from.
using TDriverCallback = std::function<void(uint32_t, uintptr_t, uintptr_t)>;

// A channel message packed as status | data1 << 8 | data2 << 16.
constexpr uint32_t PackShortMessage(uint8_t Status, uint8_t Data1, uint8_t Data2)
{
    return uint32_t{Status} | uint32_t{Data1} << 8 | uint32_t{Data2} << 16;
}

// One open output device. Every call is safe from several threads at once.
class TMidiDevice {
public:
    virtual ~TMidiDevice() = default;
    virtual void SendShort(uint32_t Message) = 0;
    // Switches every sounding note off on every channel.
    virtual void Reset() = 0;
    // Idempotent; the destructor closes too.
    virtual void Close() = 0;
    // Makes the sounds of Programs ready to play at once, so that a program change while a
    // song plays loads nothing. May take long; it keeps them ready until the next call, which
    // replaces the set. A device without sounds of its own has nothing to do.
    virtual void PreloadPrograms(std::span<const TMidiProgram> Programs) { (void)Programs; }
    // The programs held ready, in no particular order.
    virtual std::vector<TMidiProgram> PreloadedPrograms() const { return {}; }
};

// What the program can open.
class TMidiDeviceFactory {
public:
    virtual ~TMidiDeviceFactory() = default;
    // Names of devices 0..n-1 (the built-in synth is not among them).
    virtual std::vector<std::string> OutputNames() = 0;
    // nullptr when the id names no device or the device will not open.
    virtual std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback Callback) = 0;
};

// Sound settings, plain values handed in by whoever reads the program's settings.
struct TMidiDeviceSettings {
    // Sound font of the built-in synth; empty = the system's General MIDI default.
    std::string SoundFont;
    // Synth settings under the synth's own names, e.g. "audio.driver" = "pulseaudio",
    // "pipewire", "jack", "alsa", "file" (with "audio.file.name") or "none" (render nowhere).
    // Without "audio.driver" the synth tries PulseAudio, then ALSA. The environment variable
    // VORLANE_AUDIO_DRIVER overrides it.
    std::map<std::string, std::string> Synth;
    // Where problems a user should know about are told, once each; empty = standard error.
    std::function<void(const std::string&)> Report;
};

// The factory the output ports open devices through. Until one is set, the system factory
// with default settings.
std::shared_ptr<TMidiDeviceFactory> MidiDeviceFactory();
// Puts Factory in place (nullptr = the system default again) and answers the one it replaced.
std::shared_ptr<TMidiDeviceFactory> SetMidiDeviceFactory(std::shared_ptr<TMidiDeviceFactory> Factory);
// The real devices: the built-in synth as -1, the sequencer's output ports as 0..n-1.
std::shared_ptr<TMidiDeviceFactory> MakeSystemMidiDevices(TMidiDeviceSettings Settings);
// Installs the real devices with these settings (start-up, after reading the settings).
void ConfigureMidiDevices(TMidiDeviceSettings Settings);

// Names of devices 0..n-1 of the current factory, for the options dialog.
std::vector<std::string> MidiOutputDeviceNames();

// Replaces the factory for one scope and puts the previous one back at its end.
class TScopedMidiDeviceFactory {
public:
    explicit TScopedMidiDeviceFactory(std::shared_ptr<TMidiDeviceFactory> Factory)
        : Previous(SetMidiDeviceFactory(std::move(Factory)))
    {
    }
    ~TScopedMidiDeviceFactory() { SetMidiDeviceFactory(std::move(Previous)); }
    TScopedMidiDeviceFactory(const TScopedMidiDeviceFactory&) = delete;
    TScopedMidiDeviceFactory& operator=(const TScopedMidiDeviceFactory&) = delete;

private:
    std::shared_ptr<TMidiDeviceFactory> Previous;
};
