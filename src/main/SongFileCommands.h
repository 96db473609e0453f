#pragma once
// The song file commands of the main window: New (the song reset), Open, the recent songs, Save,
// Save As, the Save label, a dropped file and the exports, over the song document. Reading a song
// file resets the song first, then takes its lines and header values into the pages and the
// editor. What the commands need of the window's controls, the window supplies through
// TSongFileHost.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "song/SongGenerator.h"

class QWidget;
class TSongDocument;
class TSongPlayback;
class TUserPrompts;
struct ProgramOptions;

class TSongFileHost {
public:
    virtual ~TSongFileHost() = default;
    // The shown page's lines as the editor holds them.
    virtual std::vector<std::string> EditorLines() const = 0;
    virtual int32_t EditorLineCount() const = 0;
    // A song just read: the editor takes its lines as the shown page's text, the instrument
    // shows the caret's line and the mixer the page's sound.
    virtual void LoadPageText(const std::vector<std::string>& Lines) = 0;
    // Empties the editor; no user edit.
    virtual void ClearEditor() = 0;
    // The editor's background as the shown page's kind has it.
    virtual void ShowEditorBackground() = 0;
    // The song's tempo and time signature on their labels.
    virtual void ShowSongValues() = 0;
    // The "*" of the shown page's modified flag.
    virtual void ShowModifiedMark() = 0;
    // The window's caption with the song's file name.
    virtual void ShowCaption() = 0;
    virtual void RefreshRecentMenu() = 0;
    // The title the file dialogs' filter names the song files by.
    virtual QString ProductTitle() const = 0;
    // Where an untitled song is named.
    virtual QString UntitledFolder() const = 0;
    // The status panels and the play position and clock start again empty; the insert state,
    // which does not change with the song, goes on showing.
    virtual void ClearSongStatus() = 0;
    // The patterns of the "Drums" pages as a new song has them, shown again.
    virtual void ResetDrumPatterns() = 0;
    // The page tabs show the pages' names.
    virtual void ShowPageNames() = 0;
    // The first page is shown as a click on its tab would show it, unless something plays.
    virtual void SwitchToFirstPage() = 0;
    // The panels as a new song starts with them: the tab bar marks the first page (no page
    // switch runs: the pages are set up by the caller), no line or scale of the old song stays
    // on the neck, and the play settings, the note buttons' dot and triplet, the mixer's mute
    // and solo and the loop boxes go back to their first state.
    virtual void ResetPanelsForNewSong() = 0;
    // The scale the mixer shows and the instrument uses; the chord type starts again from the
    // first.
    virtual void ChooseScale(const QString& KeyText, const QString& Definition, const QString& Name) = 0;
    virtual void SelectDuration(int32_t Code) = 0;
    // The song title a printed tablature shows is forgotten.
    virtual void ForgetSongTitle() = 0;
    // The chord calculator, once made, goes back to its first mode and the page's state.
    virtual void ResetChordCalc() = 0;
    // The song build's values as the play settings stand.
    virtual TSongBuildSettings SongBuildSettings() const = 0;
    // Runs Export, then puts the editor's selection and scroll back as they were.
    virtual void KeepEditorView(const std::function<void()>& Export) = 0;
};

class TSongFileCommands {
public:
    // Owner is the window the questions and dialogs belong to.
    TSongFileCommands(TSongFileHost& Host, TSongDocument& Document, TSongPlayback& Playback,
        ProgramOptions& Options, TUserPrompts& Prompts, QWidget* Owner)
        : FHost(Host), FDocument(Document), FPlayback(Playback), FOptions(Options), FPrompts(Prompts),
          FOwner(Owner)
    {
    }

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
    // The save question of New, Open and a drop; false when cancelled.
    bool AskSaveChanges();

    TSongFileHost& FHost;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    ProgramOptions& FOptions;
    TUserPrompts& FPrompts;
    QWidget* FOwner;
};
