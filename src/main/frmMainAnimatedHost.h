/*
 * Declares the adapter through which the animated play code reaches the main window: it implements
 * TAnimatedPlayHost and passes the calls on to the window it was built with, keeping no copy of
 * the editor's state.
 */
#pragma once
// The window's side of the animated instrument's play road (frmMainAnimated.cpp); included
// by the window's own files only.

#include "main/AnimatedPlayController.h"
#include "main/frmMain.h"

class TfrmMain::TAnimatedPlayWindowHost final : public TAnimatedPlayHost {
public:
    explicit TAnimatedPlayWindowHost(TfrmMain& Window) : W(Window) { }

    int32_t LineCount() const override;
    int32_t CaretLine() const override;
    TSelection Selection() const override;
    void Select(const TSelection& Selection) override;
    void SelectFromLine(int32_t Line) override;
    void ShowLine(int32_t Line) override;
    TEditorView EditorView() const override;
    void RestoreEditorView(const TEditorView& View) override;
    void ProtectEditorText(bool On) override;
    void FocusEditor() override;
    void LockForAnimatedPlay(bool Playing) override;
    int32_t SongKey() const override;
    bool WindowClosed() const override;

private:
    // A reference, not ownership: the window must outlive this object, WindowClosed included.
    TfrmMain& W;
};
