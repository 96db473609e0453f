#pragma once
// What the song's value labels ask of the main window; only the window's own files include this.

#include "main/SongLabels.h"
#include "main/frmMain.h"

class TfrmMain::TSongLabelsWindowHost final : public TSongLabelsHost {
public:
    explicit TSongLabelsWindowHost(TfrmMain& Window) : W(Window) { }
    std::optional<std::string> ShownTimeSignature() const override;
    void ShowTempo(int32_t Tempo) override;
    void ShowTimeSignature(const std::string& TimeSig) override;
    void ShowCaretPosition() override;
    void RefreshDrumGrid() override;
    void MarkModified() override;
    void ShowPatch() override;
    void InsertLineAtCursor(const std::string& Line) override;
    void ClearScale() override;
    void ShowScaleKey(const std::string& KeyName) override;
    void ShowScaleType(const std::string& Definition, const std::string& Name) override;

private:
    TfrmMain& W;
};
