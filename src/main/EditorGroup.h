#pragma once
// The editor group of the main window: the editor's events and the Edit menu's commands, its
// font and background, its lines as the program writes them, and the two status bars that
// follow the caret and the selection (line, size, modified mark, bar and beat, the insert state).

#include <string>
#include <vector>

#include <QString>

#include "main/SongEditor.h"

class TfrmMain;

class TEditorGroup {
public:
    explicit TEditorGroup(TfrmMain& Window) : W(Window) { }

    void SelectionChange();
    void TextChange();
    void KeyDown(int Key, const QString& Text);
    // Before the Edit menu opens: what can run on the editor now.
    void EditMenuShown();
    // The Edit menu's and the popup's rules for the editor as it is (all but Paste).
    void EnableCommands();
    // Runs an Edit command on the editor and shows what it changed.
    void Command(TEditCommand Command);
    void ApplyFont();
    void UpdateBackground();
    // Replaces the editor's text as the program, not the user, does.
    void SetLines(const std::vector<std::string>& Lines);
    // A command's new text for the whole page, one step for undo.
    void RewriteLines(const std::vector<std::string>& Lines);
    // The bar, beat, tick and time of editor line Line in the editor's status bar.
    void ShowPosition(int Line);

private:
    TfrmMain& W;
};
