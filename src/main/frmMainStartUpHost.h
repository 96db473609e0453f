/*
 * Connects the start-up and close sequence to the window. Start-up reads settings and opens or
 * begins a song through it; closing goes through BeginClose, which answers true once. The two
 * Later methods return functions that may be called after the host itself is gone.
 */
#pragma once
// The window's side of its start-up and close (frmMainStartUp.cpp); included only by the
// window's own files.

#include "main/StartUp.h"
#include "main/frmMain.h"

class TfrmMain::TStartUpWindowHost final : public TStartUpHost {
public:
    explicit TStartUpWindowHost(TfrmMain& Window) : W(Window) { }

    QString SettingsPath() const override;
    QString Version() const override;
    bool KeepsMidiDevice() const override;
    void ShowStatusNotice(const QString& Text) override;
    std::function<void(const std::string&)> LaterStatusNotice(int TimeoutMs) override;
    std::function<void(const std::string&)> LaterError() override;
    bool ReadSong(const QString& Path) override;
    void ShowOpenedSong() override;
    void StartNewSong() override;
    void StopMidiPlay() override;
    void SaveSong() override;
    bool BeginClose() override;
    void SettleForClose() override;

private:
    TfrmMain& W;
};
