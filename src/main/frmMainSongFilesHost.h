/*
 * Gives the song file commands access to the window's editor, tabs, panels and labels through an
 * abstract host. Queries read the window's current state, and the other calls act on it directly,
 * so nothing is buffered here. The commands decide the order of the calls; the host adds none of
 * its own except inside a single method, such as KeepEditorView, which wraps a callback.
 */
#pragma once
// The window's side of the song file commands; included only by the window's own files.

#include "main/SongFileCommands.h"
#include "main/frmMain.h"

class TfrmMain::TSongFileWindowHost final : public TSongFileHost {
public:
    explicit TSongFileWindowHost(TfrmMain& Window) : W(Window) { }

    std::vector<std::string> EditorLines() const override;
    int32_t EditorLineCount() const override;
    void LoadPageText(const std::vector<std::string>& Lines) override;
    void ClearEditor() override;
    void ShowEditorBackground() override;
    void ShowSongValues() override;
    void ShowModifiedMark() override;
    void ShowCaption() override;
    void RefreshRecentMenu() override;
    QString ProductTitle() const override;
    QString UntitledFolder() const override;
    void ClearSongStatus() override;
    void ResetDrumPatterns() override;
    void ShowPageNames() override;
    void SwitchToFirstPage() override;
    void ResetPanelsForNewSong() override;
    void ChooseScale(const QString& KeyText, const QString& Definition, const QString& Name) override;
    void SelectDuration(int32_t Code) override;
    void ForgetSongTitle() override;
    void ResetChordCalc() override;
    TSongBuildSettings SongBuildSettings() const override;
    void KeepEditorView(const std::function<void()>& Export) override;

private:
    // Not owned. Const methods can still call the window's non-const ones through this reference.
    TfrmMain& W;
};
