#pragma once
// What the editor group asks of the main window; only the window's own files include this.

#include "main/EditorGroup.h"
#include "main/frmMain.h"

class TfrmMain::TEditorGroupWindowHost final : public TEditorGroupHost {
public:
    explicit TEditorGroupWindowHost(TfrmMain& Window) : W(Window) { }
    void ShowPlayForSelection(bool LinesSelected) override;
    void ShowEditCommands(bool HasLines, bool HasSelection) override;
    void ShowPaste(bool ClipboardHasText) override;
    void ShowFindCommands() override;
    void ShowLineOnInstrument(int Line) override;
    bool RewritingInBulk() const override;
    void InsertKeyPressed() override;
    bool Overwriting() const override;

private:
    TfrmMain& W;
};
