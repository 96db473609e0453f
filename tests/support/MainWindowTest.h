#pragma once
// Starts the main window as the program does, in a temporary folder with scripted prompts,
// and closes it again answering No to whatever it asks.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ScriptedPrompts.h"
#include "main/frmMain.h"

inline QString TestSettingsFile(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("Vorlane Mandolin.ini"));
}

// `arguments` follow the program name on the command line.
inline void StartMainWindow(std::unique_ptr<TfrmMain>& window, const QTemporaryDir& dir,
    const std::shared_ptr<TScriptedPrompts>& prompts, const QStringList& arguments = {})
{
    TMainWindowSetup setup;
    setup.Arguments = QStringList{QStringLiteral("vorlane")} + arguments;
    setup.SettingsFile = TestSettingsFile(dir);
    setup.Prompts = prompts;
    setup.Folders = {dir.path(), dir.filePath(QStringLiteral("Documents"))};
    setup.ConfigureDevices = false;
    window = std::make_unique<TfrmMain>(std::move(setup));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    ASSERT_TRUE(window->Activated());
}

inline void CloseMainWindow(std::unique_ptr<TfrmMain>& window, TScriptedPrompts& prompts)
{
    if (!window)
        return;
    prompts.Answers.assign(4, TPromptAnswer::No);
    window->close();
    window.reset();
}
