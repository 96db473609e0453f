#pragma once
// The MIDI input recorder: takes recorded as new tracks named "Take N", an echo port that sounds
// what comes in, and a channel override. This build opens no input device and receives nothing,
// so a take is always an empty track; the recorder holds the state a receiving one would use.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMidiData;
class TMidiOutputPort;
class TMidiPosition;
class TMidiTrackStream;

inline constexpr int32_t NoEchoPort = -2;
inline constexpr int32_t MidiInputDeviceCount = 8;
inline constexpr int32_t TakeCapacity = 100000;

// What a step-recording callback would receive.
struct TEventData {
    uint8_t Status = 0;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
    uint32_t Time = 0;
};
using TOnStepData = std::function<void(TEventData&)>;

class TMidiInput {
public:
    TMidiInput();
    ~TMidiInput();
    TMidiInput(const TMidiInput&) = delete;
    TMidiInput& operator=(const TMidiInput&) = delete;

    // The echo port's device id, or NoEchoPort.
    int32_t EchoPort() const;
    // A new echo port on the device (it may throw EMidiOutputPort: then the old port stays as it
    // was), or none with NoEchoPort. The id the echo port already has changes nothing.
    void SetEchoPort(int32_t DeviceId);

    int32_t ChannelOverride() const { return FChannelOverride; }
    // A different value switches the echo port's notes off.
    void SetChannelOverride(int32_t Value);

    bool StepMode() const { return FStepMode; }
    void SetStepMode(bool Value) { FStepMode = Value; }
    TOnStepData OnStepData;

    bool Recording() const { return FRecording; }
    // Starting opens a take bound to the song's positions; stopping appends it to the takes.
    void SetRecording(bool Value, const TMidiData* MidiData = nullptr);

    // Closes input device Index when it is open; an index outside 0..7 does nothing.
    void CloseDevice(int32_t Index);
    bool DeviceOpen(int32_t Index) const;

    int32_t GetTakeCount() const { return static_cast<int32_t>(FTakes.size()); }
    // nullptr for an index outside the takes.
    TMidiTrackStream* GetTake(int32_t Index) const;
    const TMidiTrackStream* CurrentTake() const { return FCurrentTake.get(); }
    int32_t TakeEventCount() const { return FTakeEventCount; }

    // "Take " and one more than the largest N of the takes named "Take N".
    std::string NextTakeName() const;

private:
    std::vector<std::unique_ptr<TMidiTrackStream>> FTakes;
    std::unique_ptr<TMidiPosition> FRecordPosition;
    std::array<bool, MidiInputDeviceCount> FDeviceOpen{};
    std::unique_ptr<TMidiOutputPort> FEchoPort;
    bool FRecording = false;
    std::unique_ptr<TMidiTrackStream> FCurrentTake;
    int32_t FTakeEventCount = 0;
    bool FStepMode = false;
    int32_t FChannelOverride = -1;
};
