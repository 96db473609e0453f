#pragma once
// The song's value labels of the main window: the tempo and the time signature of the play
// group, and the mixer's tuning, sound and scale labels, each asked through the dialog seam and
// written back to the song and the page.

#include "dialogs/Audition.h"

class TfrmMain;

class TSongLabels {
public:
    explicit TSongLabels(TfrmMain& Window) : W(Window) { }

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
    TfrmMain& W;
};
