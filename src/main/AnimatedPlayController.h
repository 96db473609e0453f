#pragma once
// The animated instrument's road in the main window: its play button and caption, playing
// the editor lines (all, or from the caret) on the drawn instrument through the playback
// owner, and the editor bookmark it may play from. What it needs of the editor and the rest
// of the window comes through TAnimatedPlayHost.

#include <cstdint>

#include "song/AnimatedPlayer.h"

class QWidget;
class TAnimatePanel;
class TSongDocument;
class TSongPlayback;
class TUserPrompts;

class TAnimatedPlayHost {
public:
    // The editor's selection in its character positions (a line break counts two).
    struct TSelection {
        int32_t Start = 0;
        int32_t Length = 0;
    };
    // The editor's top line and its selected lines (the caret line when none is selected).
    struct TEditorView {
        int32_t Top = 0, First = 0, Last = 0;
        bool Selected = false;
    };

    virtual ~TAnimatedPlayHost() = default;
    virtual int32_t LineCount() const = 0; // the editor's lines
    virtual int32_t CaretLine() const = 0;
    virtual TSelection Selection() const = 0;
    virtual void Select(const TSelection& Selection) = 0;
    // Selects from the start of Line to the end of the text.
    virtual void SelectFromLine(int32_t Line) = 0;
    // Scrolls Line to the top of the editor and selects it.
    virtual void ShowLine(int32_t Line) = 0;
    virtual TEditorView EditorView() const = 0;
    virtual void RestoreEditorView(const TEditorView& View) = 0;
    // Keeps the editor's text from edits while the lines play.
    virtual void ProtectEditorText(bool On) = 0;
    // Gives the editor the keyboard again (not on a "Drums" page, which shows no editor).
    virtual void FocusEditor() = 0;
    // Locks or unlocks the window while the lines play.
    virtual void LockForAnimatedPlay(bool Playing) = 0;
    // The song's key of the play settings, in semitones.
    virtual int32_t SongKey() const = 0;
    // The window was closed while the lines played: nothing of it may be touched any more.
    virtual bool WindowClosed() const = 0;
};

class TAnimatedPlayController {
public:
    // Owner is the parent of the messages. The panel shows its idle caption from here on.
    TAnimatedPlayController(TAnimatedPlayHost& Host, TAnimatePanel& Panel, TSongDocument& Document,
        TSongPlayback& Playback, TUserPrompts& Prompts, QWidget* Owner);

    void SetCaption(bool Playing);
    // Stops lines that play, else plays all lines, or from the first selected one with FromCursor.
    void PlayLines(bool FromCursor);
    // How the playback ended; after a bad fretted line that line stays selected.
    TAnimatedOutcome PlayStop(bool AllLines);
    void SetBookmark();
    void JumpToBookmark();
    void PlayFromBookmark();
    // The bookmark labels: as the commands, once the editor has a line.
    void SetBookmarkLabel();
    void PlayFromBookmarkLabel();

private:
    bool DrumsPage() const;
    void Message(const std::string& Text);

    TAnimatedPlayHost& FHost;
    TAnimatePanel& FPanel;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    TUserPrompts& FPrompts;
    QWidget* FOwner;
};
