#pragma once
// The song file commands of the main window: New (the song reset), Open, the recent songs, Save,
// Save As, the Save label, a dropped file and the exports, over the window's song document. Reading a song file resets the
// song first, then takes its lines and header values into the pages and the editor.

#include <QStringList>

class TfrmMain;

class TSongFileCommands {
public:
    explicit TSongFileCommands(TfrmMain& Window) : W(Window) { }

    // False (nothing changed) when the file can't be read.
    bool ReadSongFile(const QString& Path);
    void Open();
    // By the path as stored, never a menu caption.
    void OpenRecent(const QString& Path);
    void Save();
    void SaveAs();
    void LabelSave();
    void OpenDropped(const QStringList& Paths);
    // False when the save question was cancelled.
    bool ResetSong(bool AskSave);
    // The exports: the built song as a MIDI file, the editor lines as a text file.
    void SaveMidi();
    void SaveText();
    // An empty untitled song, and the play settings, panels and pages as a new song has them.
    void NewUntitled();
    void ResetSongState();
    void ShowScaleDefaults();

private:
    TfrmMain& W;
};
