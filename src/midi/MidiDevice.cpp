#include "midi/MidiDevice.h"

#include <mutex>

#include "midi/FluidSynthDevice.h"
#include "midi/SeqDevice.h"

namespace {

class TSystemMidiDevices : public TMidiDeviceFactory {
public:
  explicit TSystemMidiDevices(TMidiDeviceSettings Settings) : Settings(std::move(Settings)) {}

  std::vector<std::string> OutputNames() override { return SequencerOutputNames(); }

  std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback Callback) override
  {
    std::unique_ptr<TMidiDevice> device;
    if (DeviceId == MidiMapperId)
      device = std::make_unique<TFluidSynthDevice>(Settings);
    else if (DeviceId >= 0)
      device = TSeqDevice::Open(DeviceId);
    if (device && Callback) Callback(DriverMessageOpen, 0, 0);
    return device;
  }

private:
  TMidiDeviceSettings Settings;
};

std::mutex& FactoryLock()
{
  static std::mutex m;
  return m;
}

std::shared_ptr<TMidiDeviceFactory>& CurrentFactory()
{
  static std::shared_ptr<TMidiDeviceFactory> factory;
  return factory;
}

}  // namespace

std::shared_ptr<TMidiDeviceFactory> MidiDeviceFactory()
{
  std::lock_guard lock(FactoryLock());
  auto& factory = CurrentFactory();
  if (!factory) factory = MakeSystemMidiDevices({});
  return factory;
}

std::shared_ptr<TMidiDeviceFactory> SetMidiDeviceFactory(std::shared_ptr<TMidiDeviceFactory> Factory)
{
  std::lock_guard lock(FactoryLock());
  auto previous = std::move(CurrentFactory());
  CurrentFactory() = std::move(Factory);
  return previous;
}

std::shared_ptr<TMidiDeviceFactory> MakeSystemMidiDevices(TMidiDeviceSettings Settings)
{
  return std::make_shared<TSystemMidiDevices>(std::move(Settings));
}

void ConfigureMidiDevices(TMidiDeviceSettings Settings)
{
  SetMidiDeviceFactory(MakeSystemMidiDevices(std::move(Settings)));
}

std::vector<std::string> MidiOutputDeviceNames() { return MidiDeviceFactory()->OutputNames(); }
