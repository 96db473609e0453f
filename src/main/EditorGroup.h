#pragma once
// The editor group of the main window: the editor's events and the Edit menu's commands, its
// font and background, its lines as the program writes them, and the two status bars that
// follow the caret and the selection (line, size, modified mark, bar and beat, the insert state).
// What it needs of the rest of the window it asks through TEditorGroupHost.

#include <string>
#include <vector>

#include <QString>

#include "main/SongEditor.h"

struct ProgramOptions;
class TSongDocument;
class TSongPlayback;
class TStatusPanels;

class TEditorGroupHost {
public:
    virtual ~TEditorGroupHost() = default;
    // The play group follows the selection: selected lines play without their count-in, and
    // both play buttons read their idle captions.
    virtual void ShowPlayForSelection(bool LinesSelected) = 0;
    // The Edit menu, the editor's popup and the line commands as the editor allows them.
    virtual void ShowEditCommands(bool HasLines, bool HasSelection) = 0;
    virtual void ShowPaste(bool ClipboardHasText) = 0;
    // Find, Replace, Find Next and Go To Line as the lines and the phrase allow them.
    virtual void ShowFindCommands() = 0;
    virtual void ShowLineOnInstrument(int Line) = 0;
    // While a command rewrites the page line by line (grouping by bars) the caret's position
    // is not followed.
    virtual bool RewritingInBulk() const = 0;
    // The Insert key switches the editor between inserting and overwriting; a new song shows
    // the state again, so the window keeps it.
    virtual void InsertKeyPressed() = 0;
    virtual bool Overwriting() const = 0;
};

class TEditorGroup {
public:
    TEditorGroup(TEditorGroupHost& Host, TSongDocument& Document, TSongPlayback& Playback,
        TSongEditor& Editor, TStatusPanels& PositionBar, TStatusPanels& StatusBar);

    void SelectionChange();
    void TextChange();
    void KeyDown(int Key, const QString& Text);
    // Before the Edit menu opens: what can run on the editor now.
    void EditMenuShown();
    // The Edit menu's and the popup's rules for the editor as it is (all but Paste).
    void EnableCommands();
    // Runs an Edit command on the editor and shows what it changed.
    void Command(TEditCommand Command);
    void ApplyFont(const ProgramOptions& Options);
    void UpdateBackground();
    // Replaces the editor's text as the program, not the user, does.
    void SetLines(const std::vector<std::string>& Lines);
    // A command's new text for the whole page, one step for undo.
    void RewriteLines(const std::vector<std::string>& Lines);
    // Empties the editor, which is no edit of the user's either.
    void Clear();
    // The bar, beat, tick and time of editor line Line in the editor's status bar.
    void ShowPosition(int Line);
    // The page is changed: the "*" of the status bar says so.
    void MarkModified();
    // The "*" as the shown page's flag has it.
    void ShowModifiedMark();
    // The name of the single note the caret's line sounds; moving the mouse clears it.
    void ShowNoteName(const std::string& Name);
    void ClearNoteName();

private:
    bool DrumsPage() const;
    std::vector<std::string> Lines() const;

    TEditorGroupHost& FHost;
    TSongDocument& FDocument;
    TSongPlayback& FPlayback;
    TSongEditor& FEditor;
    TStatusPanels& FPositionBar; // bar, beat, tick and time over the editor
    TStatusPanels& FStatusBar;   // line, modified mark, size, insert state and note name under it
    // Set while the program itself replaces the editor's text, which is no user edit.
    int FLoading = 0;
    int FLastCaretLine = 1;
};
