#pragma once
// Devices for tests: each records what it is sent, with the steady-clock time, into a log
// shared by every device its factory opened.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

enum class TCaptureKind { Open, Short, Reset, Close, Preload };

struct TCapturedMessage {
    std::chrono::steady_clock::time_point Time;
    int32_t DeviceId = 0;
    TCaptureKind Kind = TCaptureKind::Short;
    uint32_t Message = 0; // short messages; a preloaded program as bank << 8 | program

    uint8_t Status() const { return static_cast<uint8_t>(Message); }
    uint8_t Data1() const { return static_cast<uint8_t>(Message >> 8); }
    uint8_t Data2() const { return static_cast<uint8_t>(Message >> 16); }
};

class TCaptureLog {
public:
    void Add(int32_t DeviceId, TCaptureKind Kind, uint32_t Message = 0);
    std::vector<TCapturedMessage> All() const;
    // The short messages only, optionally of one device.
    std::vector<uint32_t> Shorts() const;
    std::vector<uint32_t> Shorts(int32_t DeviceId) const;
    int Count(TCaptureKind Kind) const;
    void Clear();

private:
    mutable std::mutex Lock;
    std::vector<TCapturedMessage> Messages;
};

class TCaptureDevice : public TMidiDevice {
public:
    TCaptureDevice(int32_t DeviceId, std::shared_ptr<TCaptureLog> Log, TDriverCallback Callback);
    ~TCaptureDevice() override;

    void SendShort(uint32_t Message) override;
    void Reset() override;
    void Close() override;
    // One Preload entry a program.
    void PreloadPrograms(std::span<const TMidiProgram> Programs) override;

private:
    int32_t DeviceId;
    std::shared_ptr<TCaptureLog> Log;
    TDriverCallback Callback;
    std::mutex Lock;
    bool Closed = false;
};

// Opens capture devices for ids -1..DeviceCount-1 and refuses every other id.
class TCaptureDeviceFactory : public TMidiDeviceFactory {
public:
    explicit TCaptureDeviceFactory(int DeviceCount = 2);

    std::vector<std::string> OutputNames() override;
    std::unique_ptr<TMidiDevice> Open(int32_t DeviceId, TDriverCallback Callback) override;

    const std::shared_ptr<TCaptureLog> Log = std::make_shared<TCaptureLog>();

private:
    int DeviceCount;
};
