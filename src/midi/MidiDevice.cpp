/*
 * Supplies the factory through which output devices are opened, and the system version of it. That
 * version picks the built-in synth or a sequencer port by id, then wraps the device so that its
 * owner's callback hears of the opening and closing. The current factory is one process-wide
 * pointer behind a mutex, created with default settings on first request if none was set.
 */
#include "midi/MidiDevice.h"

#include <atomic>
#include <mutex>

#include "midi/FluidSynthDevice.h"
#include "midi/SeqDevice.h"

namespace {

// Tells the port table when a real device opens and closes, as the capture device does.
class TNotifyingDevice : public TMidiDevice {
public:
    TNotifyingDevice(std::unique_ptr<TMidiDevice> Inner, TDriverCallback Callback)
        : Inner(std::move(Inner)), Callback(std::move(Callback))
    {
        // The parameter of the same name has been moved from by now, so this-> is needed to reach
        // the member.
        if (this->Callback)
            this->Callback(DriverMessageOpen, 0, 0);
    }
    // Runs while Inner and Callback still exist, since members are destroyed after the
    // destructor's body.
    ~TNotifyingDevice() override { Close(); }

    void SendShort(uint32_t Message) override { Inner->SendShort(Message); }
    void Reset() override { Inner->Reset(); }
    void PreloadPrograms(std::span<const TMidiProgram> Programs) override
    {
        Inner->PreloadPrograms(Programs);
    }
    std::vector<TMidiProgram> PreloadedPrograms() const override { return Inner->PreloadedPrograms(); }
    void Close() override
    {
        Inner->Close();
        // The exchange lets just one caller report the closing, even if Close runs on two threads
        // or again from the destructor. Inner may be closed repeatedly, which its interface
        // allows.
        if (Callback && !Closed.exchange(true))
            Callback(DriverMessageClose, 0, 0);
    }

private:
    std::unique_ptr<TMidiDevice> Inner;
    TDriverCallback Callback;
    std::atomic<bool> Closed{false};
};

class TSystemMidiDevices : public TMidiDeviceFactory {
public:
    explicit TSystemMidiDevices(TMidiDeviceSettings Settings) : Settings(std::move(Settings)) { }

    std::vector<std::string> OutputNames() override { return SequencerOutputNames(); }

    std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback Callback) override
    {
        std::unique_ptr<TMidiDevice> device;
        if (DeviceId == MidiMapperId)
            device = std::make_unique<TFluidSynthDevice>(Settings);
        else if (DeviceId >= 0)
            device = TSeqDevice::Open(DeviceId);
        // Ids below -1 match neither branch and end here too. Returning before the wrapper is
        // built means no open message goes out for a device that does not exist.
        if (!device)
            return nullptr;
        return std::make_unique<TNotifyingDevice>(std::move(device), std::move(Callback));
    }

private:
    TMidiDeviceSettings Settings;
};

std::mutex& FactoryLock()
{
    static std::mutex m;
    return m;
}

// Hands out a reference to the shared pointer itself, so callers must hold FactoryLock while they
// use it.
std::shared_ptr<TMidiDeviceFactory>& CurrentFactory()
{
    static std::shared_ptr<TMidiDeviceFactory> factory;
    return factory;
}

} // namespace

// The caller gets its own share, so a factory replaced in the meantime lives on until that caller
// is done with it.
std::shared_ptr<TMidiDeviceFactory> MidiDeviceFactory()
{
    std::lock_guard lock(FactoryLock());
    auto& factory = CurrentFactory();
    if (!factory)
        factory = MakeSystemMidiDevices({});
    return factory;
}

std::shared_ptr<TMidiDeviceFactory> SetMidiDeviceFactory(std::shared_ptr<TMidiDeviceFactory> Factory)
{
    std::lock_guard lock(FactoryLock());
    auto previous = std::move(CurrentFactory());
    CurrentFactory() = std::move(Factory);
    // Returning the old factory also means it is not destroyed while the lock is held. It is null
    // if no factory had been set or requested.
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

std::vector<std::string> MidiOutputDeviceNames()
{
    return MidiDeviceFactory()->OutputNames();
}
