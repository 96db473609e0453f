#pragma once
// The window fixture: starts the main window as the program does, in a temporary folder with
// scripted prompts and dialogs, capture devices and a fake play clock, and closes it again
// answering No to whatever it asks.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>

#include "FakePlayClock.h"
#include "QtApp.h"
#include "ScriptedDialogs.h"
#include "ScriptedPrompts.h"
#include "main/AnimatePanel.h"
#include "main/MidiPlayPanel.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/frmMain.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "views/InstrumentView.h"

inline QString TestSettingsFile(const QTemporaryDir& Dir)
{
    return Dir.filePath(QStringLiteral("Vorlane Mandolin.ini"));
}

class TMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
    void TearDown() override { Close(); }

    // Starts the window with `Arguments` after the program name on the command line.
    void Start(const QStringList& Arguments = {})
    {
        TMainWindowSetup Setup;
        Setup.Arguments = QStringList{QStringLiteral("vorlane")} + Arguments;
        Setup.SettingsFile = TestSettingsFile(Dir);
        Setup.Prompts = Prompts;
        Setup.Dialogs = Dialogs;
        Setup.Folders = {Dir.path(), Dir.filePath(QStringLiteral("Documents"))};
        Setup.ConfigureDevices = false;
        Setup.Clock = Play.Clock;
        Setup.Timer = Play.Timer;
        Setup.PlayWait = [this] {
            // While Play MIDI loads the song's sounds on its worker thread, the player has not
            // started: the play clock must not run ahead of it, or an action meant for the
            // playing song would run before the first note on a busy machine.
            if (Window && Window->PlayingMidi() && !Window->MidiPlayer().Running()) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return;
            }
            Play.Step();
        };
        Setup.InstrumentList = InstrumentList;
        Setup.TabLimit = TabLimit;
        Window = std::make_unique<TfrmMain>(std::move(Setup));
        Play.PositionTimer = [this] {
            if (Window)
                Window->TimerMidiPositionTimer();
        };
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
        ASSERT_TRUE(Window->Activated());
    }
    void Close()
    {
        if (Window) {
            Prompts->Answers.assign(4, TPromptAnswer::No);
            Window->close();
            Window.reset();
        }
    }
    QString SettingsFile() const { return TestSettingsFile(Dir); }

    // Another page set than the build's, for tests of pages this build lacks.
    std::string InstrumentList;
    int TabLimit = 0;
    QTemporaryDir Dir;
    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    TScopedMidiDeviceFactory DeviceScope{Devices};
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    std::shared_ptr<TScriptedDialogs> Dialogs = std::make_shared<TScriptedDialogs>();
    TFakePlayClock Play;
    std::unique_ptr<TfrmMain> Window;
};
