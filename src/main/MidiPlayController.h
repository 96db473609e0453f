#pragma once
// The Play MIDI road of the main window: the play button and its caption, building the song
// and playing it (the whole song or the selected lines) while the window keeps running, the
// position timer, and the play panel that covers the instrument meanwhile. It builds from the
// song document, plays through the playback owner (TSongPlayback), and asks the window for
// the rest (the editor, the locks, the drum patterns) through TMidiPlayHost.

#include <cstdint>
#include <string>
#include <vector>

#include <Qt>

#include "song/SongGenerator.h"

class QPushButton;
class TMidiPlayPanel;
class TPlaySettingsPanel;
class TSongDocument;
class TSongPlayback;
class TUserPrompts;

// Where the editor stood when Play MIDI was pressed: its top line and its selected lines (the
// caret's line for both when nothing is selected).
struct TPlayEditorView {
    int32_t Top = 0, First = 0, Last = 0;
    bool Selected = false;
};

class TMidiPlayHost {
public:
    virtual ~TMidiPlayHost() = default;
    virtual bool DrumsPage() const = 0;
    // Locks the window's controls while a song plays; false gives them back.
    virtual void LockForMidiPlay(bool Playing) = 0;
    // The editor takes no typing while the song is built and plays.
    virtual void KeepEditorText(bool Kept) = 0;
    virtual TPlayEditorView EditorView() const = 0;
    virtual std::vector<std::string> EditorLines() const = 0;
    // After the build: the editor back at View (its top line, its selection) in black text,
    // and the scale display cleared.
    virtual void ShowEditorAgain(const TPlayEditorView& View) = 0;
    // The shown page's modified mark, once the build has put the flags back.
    virtual void ShowModifiedMark() = 0;
    // A line the build could not read: its page (1-based) shown and the line selected there.
    virtual void ShowBadLine(int32_t Page, int32_t Line) = 0;
    // The play panel covers the instrument, which is hidden meanwhile.
    virtual void CoverInstrument(bool Covered) = 0;
    // Back to the editor after the button (not on a drums page, nor once the window closed).
    virtual void FocusEditor() = 0;
    // "Loop" of the animated instrument, which a played song follows too.
    virtual bool LoopAll() const = 0;
    // Esc: forgotten when a song starts; Aborted is true once it was pressed since, or once
    // the window has closed.
    virtual void ClearAbort() = 0;
    virtual bool Aborted() const = 0;
    // One wait of a playing song's loop: the window's events, and back within milliseconds.
    virtual void WaitForEvents() = 0;
    // One flag per pattern of the drum list, top to bottom: selected or not.
    virtual std::vector<bool> SelectedDrumPatterns() const = 0;
    // The first pattern selected and shown: a drums page with none selected plays from there.
    virtual void SelectFirstDrumPattern() = 0;
    // The drum grid's play button as it reads while nothing plays.
    virtual void ShowDrumGridIdle() = 0;
};

class TMidiPlayController {
public:
    // The button reads "Play MIDI" from here on.
    TMidiPlayController(TMidiPlayHost& Host, TSongDocument& Document, TSongPlayback& Playback,
        TUserPrompts& Prompts, QPushButton& Button, TPlaySettingsPanel& Settings, TMidiPlayPanel& Panel);

    // The left button plays the whole song, the right one the selected lines.
    void ButtonMouseDown(Qt::MouseButton Button);
    // Stops a song that plays, else builds the song and plays it; returns when it has ended.
    void PlaySong(bool WholeSong);
    void Stop();
    void PositionTimer();
    void SetPlayCaption(bool Playing);
    void PlacePlayPanel();
    // The song build's values from the song and the play settings.
    TSongBuildSettings BuildSettings() const;

private:
    void Finish();
    void ShowPlaybackPanel(bool On);

    TMidiPlayHost& FHost;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    TUserPrompts& FPrompts;
    QPushButton& FButton;
    TPlaySettingsPanel& FSettings;
    TMidiPlayPanel& FPanel;
};
