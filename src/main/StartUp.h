#pragma once
// The main window's start-up and close: the settings read at the start and written at the
// close, the MIDI devices and the output port, the song of the command line at the first
// activation, and the close question.

class TfrmMain;

class TStartUp {
public:
    explicit TStartUp(TfrmMain& Window) : W(Window) { }

    void ReadOptions();
    // The synth's settings and the chosen device, checked against the devices there are.
    void ConfigureDevices();
    // Opens the chosen device in the background; a failure is told once the window runs.
    void OpenOutputPort();
    // The first activation only: the song named on the command line, else an empty song.
    void Activate();
    // False when the close must not happen (the instrument plays, or the question was cancelled).
    bool CloseQuery();
    // Stops the sound and writes the settings; once.
    void Close();

private:
    TfrmMain& W;
};
