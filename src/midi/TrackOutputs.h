#pragma once
// One output port per track of a song, so that notes are counted and switched off per track.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "midi/MidiOutput.h"

class TMidiData;
class TMidiTrackStream;

// A track and its own port. The track is named by its index in the song rather than held, so a
// song rebuilt under active outputs is read afresh instead of through freed records.
class TTrackOutput {
public:
    TTrackOutput(const TMidiData* Song, int32_t TrackIndex);
    TTrackOutput(const TTrackOutput&) = delete;
    TTrackOutput& operator=(const TTrackOutput&) = delete;

    // Opens the port on device PortId; may throw EMidiOutputPort ("Unable to open port").
    void Init(int32_t PortId);
    // The track's bank and program on its channel.
    void SendPatch();

    int32_t TrackIndex() const { return FTrackIndex; }
    // nullptr when the song no longer has this track.
    const TMidiTrackStream* Track() const;
    TMidiOutputPort& Port() { return FPort; }
    const TMidiOutputPort& Port() const { return FPort; }

    // Index of the next record of the track to send.
    int32_t NextIndex = 0;

private:
    const TMidiData* FSong;
    int32_t FTrackIndex;
    TMidiOutputPort FPort;
};

class TTrackOutputs {
public:
    TTrackOutputs() = default;
    ~TTrackOutputs();
    TTrackOutputs(const TTrackOutputs&) = delete;
    TTrackOutputs& operator=(const TTrackOutputs&) = delete;

    const TMidiData* MidiData() const { return FMidiData; }
    // A different song deactivates, then restores the previous Active on the new song.
    void SetMidiData(const TMidiData* Data);

    bool Active() const { return FActive; }
    // True makes one output per track of the song on DefaultOutputPort, in track order (a
    // port that will not open throws EMidiOutputPort; the outputs made before it stay). False
    // frees them: every port switches its notes off and resets the device's controllers.
    void SetActive(bool Value);

    // The device id every output opens; -1 is the built-in synth.
    int32_t DefaultOutputPort() const { return FDefaultOutputPort; }
    void SetDefaultOutputPort(int32_t PortId) { FDefaultOutputPort = PortId; }

    // Makes an output for track TrackIndex of the song on device PortId.
    TTrackOutput& AddOutput(int32_t TrackIndex, int32_t PortId);
    int32_t GetCount() const { return static_cast<int32_t>(FOutputs.size()); }
    // nullptr when Index is out of range.
    TTrackOutput* GetOutput(int32_t Index);

    void AllNotesOff();
    void ResetControllers();
    // Every output starts again at its track's first record.
    void ResetPositions();
    void SendPatches();
    // Loads the sounds of Programs ahead on every device the outputs use, once a device.
    void PreloadPrograms(std::span<const TMidiProgram> Programs);

private:
    const TMidiData* FMidiData = nullptr;
    bool FActive = false;
    int32_t FDefaultOutputPort = 0;
    std::vector<std::unique_ptr<TTrackOutput>> FOutputs;
};

// The sounds the song asks for, sorted and each once: every program change with the bank
// selected on its channel before it (the drum channel's as DrumBank), and program 0 of the
// bank for a channel that plays notes before any program change.
std::vector<TMidiProgram> SongPrograms(const TMidiData& Song);

// Brings every track's note links up to date. Reading a track right after an edit relinks it;
// doing that once on the window's thread before a timer thread reads the song keeps the two
// from writing the links at the same time.
void SettleTrackLinks(const TMidiData* Song);
