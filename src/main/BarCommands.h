#pragma once
// The main window's commands over bars: regrouping the editor text by bars (Esc stops it and
// leaves the text), the note math report of the selected lines, and the tablature view.

class TfrmMain;

class TBarCommands {
public:
    explicit TBarCommands(TfrmMain& Window) : W(Window) { }

    void GroupLinesByBars();
    void NoteMath();
    void Tablature();

private:
    TfrmMain& W;
};
