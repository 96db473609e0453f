#include "main/StartUp.h"

#include <cstdio>

#include <QFileInfo>
#include <QSettings>

#include "main/MainLogic.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/UserPrompts.h"
#include "midi/MidiDevice.h"
#include "midi/MidiPlayer.h"

TStartUp::TStartUp(TStartUpHost& Host, TStartUpSetup Setup, ProgramOptions& Options, TSongDocument& Document,
    TSongPlayback& Playback, TUserPrompts& Prompts, QWidget* Owner)
    : FHost(Host), FSetup(std::move(Setup)), FOptions(Options), FDocument(Document), FPlayback(Playback),
      FPrompts(Prompts), FOwner(Owner)
{
}

void TStartUp::ReadOptions()
{
    QSettings store(FHost.SettingsPath(), QSettings::IniFormat);
    FOptions = ReadSettings(store, FSetup.Folders);
}

void TStartUp::ConfigureDevices()
{
    // The built-in synth is always there as device -1; only sequencer ports can disappear.
    if (FSetup.ConfigureDevices) {
        QSettings store(FHost.SettingsPath(), QSettings::IniFormat);
        TMidiDeviceSettings sound = ReadSynthSettings(store);
        // A sound problem (no audio device, no sound font) is told once; it must not stop the
        // start-up, so it shows in the status line rather than in a box.
        sound.Report = [Tell = FHost.LaterStatusNotice(20000)](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            Tell(text);
        };
        ConfigureMidiDevices(std::move(sound));
    }
    FOptions.MidiDevice =
        CheckedMidiDevice(FOptions.MidiDevice, static_cast<int32_t>(MidiOutputDeviceNames().size()));
}

void TStartUp::OpenOutputPort()
{
    FPlayback.OpenPortInBackground(FOptions.MidiDevice, FHost.LaterError());
}

void TStartUp::Activate()
{
    if (FActivated)
        return;
    FActivated = true;
    const QString name = CommandLineFileName(FSetup.Arguments);
    if (const QString notice = CommandLineSongNotice(name); !notice.isEmpty())
        FHost.ShowStatusNotice(notice);
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const QString path = QFileInfo(name).absoluteFilePath();
        if (FHost.ReadSong(path)) {
            FDocument.SetFileName(path);
            FOptions.LastFileName = path;
            FHost.ShowOpenedSong();
            return;
        }
        FPrompts.Message(FOwner, QStringLiteral("Open Failed"));
    }
    FHost.StartNewSong();
}

bool TStartUp::CloseQuery()
{
    if (FPlayback.PlayingAnimated()) {
        // The pass under way ends at its next wait and puts the page's sound back.
        FPlayback.Animated().RequestStop();
        FPrompts.Message(FOwner, QStringLiteral("Please stop instrument playback before exiting program"));
        return false;
    }
    FHost.StopMidiPlay();
    FPlayback.LiveWait().SetStopRequest(true);
    const bool canClose = FDocument.AskSaveChanges([this] { FHost.SaveSong(); });
    // A close that does not happen must not leave every later preview cut short.
    if (!canClose)
        FPlayback.LiveWait().SetStopRequest(false);
    return canClose;
}

void TStartUp::Close()
{
    if (!FHost.BeginClose())
        return;
    FPlayback.Player().SetPlay(false);
    FPlayback.Player().Stop();
    FPlayback.LiveWait().WaitMilliseconds(10, false);
    FDocument.Pages().FCurrentTab = 1;
    FHost.SettleForClose();
    QSettings store(FHost.SettingsPath(), QSettings::IniFormat);
    WriteSettings(store, FOptions, FHost.KeepsMidiDevice(), FHost.Version());
    FPlayback.JoinPortOpener();
}
