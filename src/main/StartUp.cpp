#include "main/StartUp.h"

#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "main/MidiPlayPanel.h"
#include "main/MixerPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/RecentFiles.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/MidiDevice.h"
#include "midi/MidiPlayer.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

void TStartUp::ReadOptions()
{
    QSettings store(W.SettingsPath(), QSettings::IniFormat);
    W.FOptions = ReadSettings(store, W.FSetup.Folders);
}

void TStartUp::ConfigureDevices()
{
    // The built-in synth is always there as device -1; only sequencer ports can disappear.
    if (W.FSetup.ConfigureDevices) {
        QSettings store(W.SettingsPath(), QSettings::IniFormat);
        TMidiDeviceSettings sound = ReadSynthSettings(store);
        // A sound problem (no audio device, no sound font) is told once; it must not stop the
        // start-up, so it shows in the status line rather than in a box.
        QPointer<TfrmMain> self(&W);
        sound.Report = [self](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [self, text] {
                        if (self)
                            self->statusBar()->showMessage(QString::fromStdString(text), 20000);
                    },
                    Qt::QueuedConnection);
        };
        ConfigureMidiDevices(std::move(sound));
    }
    W.FOptions.MidiDevice =
        CheckedMidiDevice(W.FOptions.MidiDevice, static_cast<int32_t>(MidiOutputDeviceNames().size()));
}

void TStartUp::OpenOutputPort()
{
    QPointer<TfrmMain> Self(&W);
    W.FPlayback->OpenPortInBackground(W.FOptions.MidiDevice, [Self](const std::string& Error) {
        QMetaObject::invokeMethod(
            Self,
            [Self, Error] {
                if (Self)
                    Self->FPrompts->Error(Self, Q(Error));
            },
            Qt::QueuedConnection);
    });
}

void TStartUp::Activate()
{
    if (W.FActivated)
        return;
    W.FActivated = true;
    const QString name = CommandLineFileName(W.FSetup.Arguments);
    if (const QString notice = CommandLineSongNotice(name); !notice.isEmpty())
        W.statusBar()->showMessage(notice);
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const QString path = QFileInfo(name).absoluteFilePath();
        if (W.ReadSongFile(path)) {
            W.FDocument->SetFileName(path);
            W.FOptions.LastFileName = path;
            W.UpdateCaption();
            W.ShowLineOnInstrument(0);
            return;
        }
        W.FPrompts->Message(&W, QStringLiteral("Open Failed"));
    }
    W.ResetSong(false);
    W.PageControl1Change();
}

bool TStartUp::CloseQuery()
{
    if (W.PlayingAnimated()) {
        // The pass under way ends at its next wait and puts the page's sound back.
        W.FPlayback->Animated().RequestStop();
        W.FPrompts->Message(&W, QStringLiteral("Please stop instrument playback before exiting program"));
        return false;
    }
    W.StopMidiPlayback();
    W.FStopRequest = true;
    const bool canClose = W.AskSaveChanges();
    // A close that does not happen must not leave every later preview cut short.
    if (!canClose)
        W.FStopRequest = false;
    return canClose;
}

void TStartUp::Close()
{
    if (W.FClosed)
        return;
    W.FClosed = true;
    W.MidiPlayer().SetPlay(false);
    W.MidiPlayer().Stop();
    W.TimerMidiPosition->stop();
    W.WaitMilliseconds(10, false);
    W.Pages().FCurrentTab = 1;
    {
        const QSignalBlocker block(W.PageControl1);
        W.PageControl1->setCurrentIndex(0);
    }
    QSettings store(W.SettingsPath(), QSettings::IniFormat);
    WriteSettings(store, W.FOptions, W.FMidiDeviceValid, W.FVersion);
    W.FPlayback->JoinPortOpener();
}
