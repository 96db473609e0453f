/*
 * Answers the play road's requests from the main window, so that the caller needs only the
 * abstract host type. Each override forwards to the window the host was built on. The host keeps
 * no copy of the text, the locks or the abort flag, so an answer holds only for the moment of the
 * call.
 */
#pragma once
// What Play MIDI asks of the main window (frmMainMidiPlay.cpp). Only the window's own files
// include this.

#include "main/MidiPlayController.h"
#include "main/frmMain.h"

class TfrmMain::TMidiPlayWindowHost final : public TMidiPlayHost {
public:
    explicit TMidiPlayWindowHost(TfrmMain& Window) : W(Window) { }

    bool DrumsPage() const override;
    void LockForMidiPlay(bool Playing) override;
    void KeepEditorText(bool Kept) override;
    TPlayEditorView EditorView() const override;
    std::vector<std::string> EditorLines() const override;
    void ShowEditorAgain(const TPlayEditorView& View) override;
    void ShowModifiedMark() override;
    void ShowBadLine(int32_t Page, int32_t Line) override;
    void CoverInstrument(bool Covered) override;
    void FocusEditor() override;
    bool LoopAll() const override;
    void ClearAbort() override;
    bool Aborted() const override;
    void WaitForEvents() override;
    std::vector<bool> SelectedDrumPatterns() const override;
    void SelectFirstDrumPattern() override;
    void ShowDrumGridIdle() override;

private:
    // Not owned; the window must outlive the host.
    TfrmMain& W;
};
