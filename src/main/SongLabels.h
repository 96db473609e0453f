#pragma once
// The song's value labels of the main window: the tempo and the time signature of the play
// group, and the mixer's tuning, sound and scale labels, each asked through the dialog seam and
// written back to the song and the page. What they show goes through TSongLabelsHost.

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/Audition.h"

class QWidget;
class TDialogSeam;
class TSongDocument;
class TSongPlayback;

class TSongLabelsHost {
public:
    virtual ~TSongLabelsHost() = default;
    // The time signature as the play group's labels show it ("0404"), which a drums page's
    // built-in beat may have changed; none before the labels first show one.
    virtual std::optional<std::string> ShownTimeSignature() const = 0;
    virtual void ShowTempo(int32_t Tempo) = 0;
    virtual void ShowTimeSignature(const std::string& TimeSig) = 0;
    // The editor's status bar shows the caret line's bar and beat again, which follow the
    // tempo and the time signature.
    virtual void ShowCaretPosition() = 0;
    // The drum grid's columns follow the time signature's numerator.
    virtual void RefreshDrumGrid() = 0;
    virtual void MarkModified() = 0;
    // The mixer shows the shown page's tuning and sound.
    virtual void ShowPatch() = 0;
    // A directive line the sound dialog gave, written at the caret as the editor commands do.
    virtual void InsertLineAtCursor(const std::string& Line) = 0;
    virtual void ClearScale() = 0;
    // The key label shows the chosen key, and the instrument the scale on it.
    virtual void ShowScaleKey(const std::string& KeyName) = 0;
    // The chosen scale type is kept, its name shown on the type label and the scale on the
    // instrument.
    virtual void ShowScaleType(const std::string& Definition, const std::string& Name) = 0;
};

class TSongLabels {
public:
    // Owner is the dialogs' parent.
    TSongLabels(TSongLabelsHost& Host, TSongDocument& Document, TSongPlayback& Playback, TDialogSeam& Dialogs,
        QWidget* Owner);

    void Tempo();
    void TimeSignature();
    void Tuning();
    void Patch();
    // The mixer's scale key and scale type labels: their pickers, then the scale shown.
    void ScaleKey();
    void ScaleType();
    // Plays a dialog's test notes on the output port.
    TAudition Audition();

private:
    TSongLabelsHost& FHost;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    TDialogSeam& FDialogs;
    QWidget* FOwner;
};
