/*
 * Declares the adapter that lets the bar commands work on the main window through
 * TBarCommandsHost. Editor calls go on to the window, while BulkEdit and EscapePressed share two
 * of its flags, so a running command can learn that it was told to stop.
 */
#pragma once
// The window's side of the bar commands (frmMainBars.cpp); included by the window's own
// files only.

#include "main/BarCommands.h"
#include "main/frmMain.h"

class TfrmMain::TBarCommandsWindowHost final : public TBarCommandsHost {
public:
    explicit TBarCommandsWindowHost(TfrmMain& Window) : W(Window) { }

    std::vector<std::string> EditorLines() const override;
    bool SelectedLines(int32_t& First, int32_t& Last) const override;
    void SelectLines(int32_t First, int32_t Last) override;
    void SelectLine(int32_t Line) override;
    int32_t CaretLine() const override;
    void GoToLine(int32_t Line) override;
    int32_t TopLine() const override;
    void ScrollToLine(int32_t Line) override;
    void RewriteLines(const std::vector<std::string>& Lines) override;
    void MarkModified() override;
    void FocusEditor() override;
    void BulkEdit(bool On) override;
    bool EscapePressed() const override;
    bool WindowClosed() const override;
    std::string SongTitle() const override;

private:
    // Not owned; the window must outlive this object.
    TfrmMain& W;
};
