#pragma once
// The song's value labels of the main window: the tempo and the time signature of the play
// group, and the mixer's tuning and sound labels, each asked through the dialog seam and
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
    // Plays a dialog's test notes on the output port.
    TAudition Audition();

private:
    TfrmMain& W;
};
