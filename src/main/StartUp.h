#pragma once
// The main window's start-up and close: the settings read at the start and written at the
// close, the MIDI devices and the output port, the song of the command line at the first
// activation, and the close question. What it needs of the window it asks through
// TStartUpHost; the song, the playback and the prompts it is handed.

#include <functional>
#include <string>

#include <QString>
#include <QStringList>

#include "main/Settings.h"

class QWidget;
class TSongDocument;
class TSongPlayback;
class TUserPrompts;

class TStartUpHost {
public:
    virtual ~TStartUpHost() = default;
    virtual QString SettingsPath() const = 0;
    // The program's version, written with the settings.
    virtual QString Version() const = 0;
    // False when the MIDI device was chosen for this run only: the stored one stays.
    virtual bool KeepsMidiDevice() const = 0;
    // The status line shows Text until the next message.
    virtual void ShowStatusNotice(const QString& Text) = 0;
    // Tellers for what another thread finds out (a sound problem, a port that would not open):
    // any thread may call one at any time; the text shows once the window's events run, in
    // the status line for TimeoutMs or in an error box, and never once the window has gone.
    virtual std::function<void(const std::string&)> LaterStatusNotice(int TimeoutMs) = 0;
    virtual std::function<void(const std::string&)> LaterError() = 0;
    // Reads a song file as Open does; false (nothing changed) when it can't be read.
    virtual bool ReadSong(const QString& Path) = 0;
    // A song just read under its name: the caption names it, its first line is on the instrument.
    virtual void ShowOpenedSong() = 0;
    // A new, empty song without the save question, shown on its page.
    virtual void StartNewSong() = 0;
    virtual void StopMidiPlay() = 0;
    // What Yes to the save question runs; a save that fails leaves the page modified.
    virtual void SaveSong() = 0;
    // Marks the window closed, so nothing starts to play after it; false when it was already.
    virtual bool BeginClose() = 0;
    // The play position's display stops, and the first page's tab shows without a page switch.
    virtual void SettleForClose() = 0;
};

// What the program was started with.
struct TStartUpSetup {
    QStringList Arguments; // the command line, program name first
    TSettingsFolders Folders;
    bool ConfigureDevices = true; // false: keep the device factory a test put in place
};

class TStartUp {
public:
    // Owner is the window the prompts are shown over.
    TStartUp(TStartUpHost& Host, TStartUpSetup Setup, ProgramOptions& Options, TSongDocument& Document,
        TSongPlayback& Playback, TUserPrompts& Prompts, QWidget* Owner);

    void ReadOptions();
    // The synth's settings and the chosen device, checked against the devices there are.
    void ConfigureDevices();
    // Opens the chosen device in the background; a failure is told once the window runs.
    void OpenOutputPort();
    // The first activation only: the song named on the command line, else an empty song.
    void Activate();
    bool Activated() const { return FActivated; }
    // False when the close must not happen (the instrument plays, or the question was cancelled).
    bool CloseQuery();
    // Stops the sound and writes the settings; once.
    void Close();

private:
    TStartUpHost& FHost;
    TStartUpSetup FSetup;
    ProgramOptions& FOptions;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    TUserPrompts& FPrompts;
    QWidget* FOwner;
    bool FActivated = false;
};
