#include "midi/FluidSynthDevice.h"

struct TFluidSynthDevice::TState {};

std::string FindGeneralMidiSoundFont(const std::string& Setting) { return Setting; }
std::string RequestedAudioDriver(const TMidiDeviceSettings&) { return {}; }
TFluidSynthDevice::TFluidSynthDevice(const TMidiDeviceSettings&) : State(std::make_unique<TState>()) {}
TFluidSynthDevice::~TFluidSynthDevice() = default;
void TFluidSynthDevice::SendShort(uint32_t) {}
void TFluidSynthDevice::Reset() {}
void TFluidSynthDevice::Close() {}
std::string TFluidSynthDevice::AudioDriver() const { return "none"; }
std::string TFluidSynthDevice::SoundFont() const { return {}; }
double TFluidSynthDevice::SampleRate() const { return 44100; }
void TFluidSynthDevice::Render(std::span<float> Left, std::span<float> Right)
{
  for (auto& f : Left) f = 0;
  for (auto& f : Right) f = 0;
}
