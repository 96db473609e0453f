// What the start-up and the close ask of the window.

#include <QCoreApplication>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "main/frmMainStartUpHost.h"

QString TfrmMain::TStartUpWindowHost::SettingsPath() const
{
    return W.SettingsPath();
}

QString TfrmMain::TStartUpWindowHost::Version() const
{
    return W.FVersion;
}

bool TfrmMain::TStartUpWindowHost::KeepsMidiDevice() const
{
    return W.FMidiDeviceValid;
}

void TfrmMain::TStartUpWindowHost::ShowStatusNotice(const QString& Text)
{
    // Without a timeout the text stays until another message replaces it or it is cleared.
    W.statusBar()->showMessage(Text);
}

std::function<void(const std::string&)> TfrmMain::TStartUpWindowHost::LaterStatusNotice(int TimeoutMs)
{
    // The synth keeps the teller beyond the window's life, so it holds no more than a guard.
    QPointer<TfrmMain> Self(&W);
    // The guard and the timeout are captured by value, since the function is called long after
    // this method has returned.
    return [Self, TimeoutMs](const std::string& Text) {
        if (QCoreApplication* App = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                App,
                [Self, Text, TimeoutMs] {
                    // Tested when the queued call runs, not when it is posted, because the window
                    // may go in between. The call runs on the application object's thread, where
                    // widgets live, so the window cannot vanish between test and use.
                    if (Self)
                        Self->statusBar()->showMessage(QString::fromStdString(Text), TimeoutMs);
                },
                Qt::QueuedConnection);
    };
}

std::function<void(const std::string&)> TfrmMain::TStartUpWindowHost::LaterError()
{
    QPointer<TfrmMain> Self(&W);
    // The text is copied into the queued call, which runs after the caller has returned. The
    // window is the context object, so Qt drops a call still waiting when the window is destroyed.
    return [Self](const std::string& Text) {
        QMetaObject::invokeMethod(
            Self,
            [Self, Text] {
                if (Self)
                    Self->FPrompts->Error(Self, QString::fromStdString(Text));
            },
            Qt::QueuedConnection);
    };
}

bool TfrmMain::TStartUpWindowHost::ReadSong(const QString& Path)
{
    return W.ReadSongFile(Path);
}

void TfrmMain::TStartUpWindowHost::ShowOpenedSong()
{
    W.UpdateCaption();
    W.ShowLineOnInstrument(0);
}

void TfrmMain::TStartUpWindowHost::StartNewSong()
{
    W.ResetSong(false);
    // Called directly, so the page's follow-up runs whether or not the tab moved.
    W.PageControl1Change();
}

void TfrmMain::TStartUpWindowHost::StopMidiPlay()
{
    W.StopMidiPlayback();
}

void TfrmMain::TStartUpWindowHost::SaveSong()
{
    W.SaveSong1Click();
}

bool TfrmMain::TStartUpWindowHost::BeginClose()
{
    // Only the first call gets true; a repeated close request finds the flag set and is turned
    // away. The flag also makes the play host report Aborted, which tells a playing loop to end.
    if (W.FClosed)
        return false;
    W.FClosed = true;
    return true;
}

void TfrmMain::TStartUpWindowHost::SettleForClose()
{
    W.TimerMidiPosition->stop();
    // Holds to the end of the method, so moving to the first tab does not start the page change
    // slots while the window closes.
    const QSignalBlocker Block(W.PageControl1);
    W.PageControl1->setCurrentIndex(0);
}
