/*
 * Records MIDI device traffic in memory instead of playing it. The factory hands one log to every
 * device it opens, so their entries mix in a single list and are told apart by device id. A device
 * logs its opening when constructed, then its messages, resets and preloads until it is closed;
 * later calls are dropped. The device's lock guards its closed flag and the log's lock guards the
 * list, always taken in that order.
 */
#include "midi/CaptureDevice.h"

void TCaptureLog::Add(int32_t DeviceId, TCaptureKind Kind, uint32_t Message)
{
    // Read before waiting for the lock, so the time is that of the call; under contention,
    // neighbouring entries can be slightly out of time order.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(Lock);
    Messages.push_back({now, DeviceId, Kind, Message});
}

std::vector<TCapturedMessage> TCaptureLog::All() const
{
    std::lock_guard lock(Lock);
    // The copy is made under the lock, so a caller can walk it while devices go on adding.
    return Messages;
}

std::vector<uint32_t> TCaptureLog::Shorts() const
{
    std::lock_guard lock(Lock);
    std::vector<uint32_t> out;
    for (const auto& m : Messages)
        if (m.Kind == TCaptureKind::Short)
            out.push_back(m.Message);
    return out;
}

std::vector<uint32_t> TCaptureLog::Shorts(int32_t DeviceId) const
{
    std::lock_guard lock(Lock);
    std::vector<uint32_t> out;
    for (const auto& m : Messages)
        if (m.Kind == TCaptureKind::Short && m.DeviceId == DeviceId)
            out.push_back(m.Message);
    return out;
}

int TCaptureLog::Count(TCaptureKind Kind) const
{
    std::lock_guard lock(Lock);
    int n = 0;
    for (const auto& m : Messages)
        n += m.Kind == Kind;
    return n;
}

void TCaptureLog::Clear()
{
    std::lock_guard lock(Lock);
    Messages.clear();
}

TCaptureDevice::TCaptureDevice(int32_t DeviceId, std::shared_ptr<TCaptureLog> Log, TDriverCallback Callback)
    : DeviceId(DeviceId), Log(std::move(Log)), Callback(std::move(Callback))
{
    // The parameter Log hides the member and has already been moved from, so this-> is required.
    this->Log->Add(DeviceId, TCaptureKind::Open);
    if (this->Callback)
        this->Callback(DriverMessageOpen, 0, 0);
}

TCaptureDevice::~TCaptureDevice()
{
    // Does nothing after an explicit Close, so the log holds one Close entry per device.
    Close();
}

void TCaptureDevice::SendShort(uint32_t Message)
{
    // Held while logging, so no message of this device can land after its Close entry.
    std::lock_guard lock(Lock);
    if (!Closed)
        Log->Add(DeviceId, TCaptureKind::Short, Message);
}

void TCaptureDevice::Reset()
{
    std::lock_guard lock(Lock);
    if (!Closed)
        Log->Add(DeviceId, TCaptureKind::Reset);
}

void TCaptureDevice::PreloadPrograms(std::span<const TMidiProgram> Programs)
{
    std::lock_guard lock(Lock);
    if (Closed)
        return;
    // Bank 1 with program 5 is logged as 1 << 8 | 5 = 261.
    for (const TMidiProgram& program : Programs)
        Log->Add(DeviceId, TCaptureKind::Preload,
            static_cast<uint32_t>(program.Bank) << 8 | static_cast<uint32_t>(program.Program));
}

void TCaptureDevice::Close()
{
    {
        std::lock_guard lock(Lock);
        if (Closed)
            return;
        Closed = true;
        Log->Add(DeviceId, TCaptureKind::Close);
    }
    // Runs after the lock is released, since the mutex is not recursive and a callback that used
    // the device would deadlock. Only the first Close gets this far.
    if (Callback)
        Callback(DriverMessageClose, 0, 0);
}

TCaptureDeviceFactory::TCaptureDeviceFactory(int DeviceCount) : DeviceCount(DeviceCount) { }

std::vector<std::string> TCaptureDeviceFactory::OutputNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < DeviceCount; ++i)
        names.push_back("Capture " + std::to_string(i));
    return names;
}

std::unique_ptr<TMidiDevice> TCaptureDeviceFactory::Open(int32_t DeviceId, TDriverCallback Callback)
{
    // With two devices, ids -1, 0 and 1 open and 2 gives null; a refused id logs nothing and its
    // callback is not called.
    if (DeviceId < MidiMapperId || DeviceId >= DeviceCount)
        return nullptr;
    return std::make_unique<TCaptureDevice>(DeviceId, Log, std::move(Callback));
}
