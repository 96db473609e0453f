#pragma once
// The built-in General MIDI synth: a software synth with a General MIDI sound font, playing
// through the desktop's audio (or nowhere, when no audio output opens).

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

// The sound font the synth would load: the setting when given, else the system's General MIDI
// default, else the first known General MIDI font that exists; empty when none is there.
std::string FindGeneralMidiSoundFont(const std::string& Setting);

// The audio driver asked for: VORLANE_AUDIO_DRIVER, else the "audio.driver" setting; empty
// means the desktop default (PulseAudio, then ALSA).
std::string RequestedAudioDriver(const TMidiDeviceSettings& Settings);

class TFluidSynthDevice : public TMidiDevice {
public:
    // Never fails for want of audio or sound font: the synth then takes every message and
    // sounds nowhere, and the reason is reported once.
    explicit TFluidSynthDevice(const TMidiDeviceSettings& Settings);
    ~TFluidSynthDevice() override;

    void SendShort(uint32_t Message) override;
    void Reset() override;
    void Close() override;
    void PreloadPrograms(std::span<const TMidiProgram> Programs) override;
    std::vector<TMidiProgram> PreloadedPrograms() const override;

    // Which audio driver plays ("none" when the synth renders nowhere) and the font in use.
    std::string AudioDriver() const;
    std::string SoundFont() const;
    double SampleRate() const;
    // Renders the next frames into the two channels (equal sizes). Only when no audio driver
    // runs; otherwise fills silence.
    void Render(std::span<float> Left, std::span<float> Right);

private:
    struct TState;
    mutable std::mutex Lock;
    std::unique_ptr<TState> State;
};
