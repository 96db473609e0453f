#pragma once
// The main window's menus and the editor's popup, under the names their handlers use. The
// window derives from this record, builds it once and connects each action to its slot.

#include <QKeySequence>
#include <QList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct TMainMenus {
    // Makes every menu and action with its caption and shortcut; nothing is connected.
    void BuildMenus(QMenuBar* Bar, QWidget* Owner);
    // What advanced mode shows: the commands past cut, copy and paste, the MIDI file export,
    // the Play and Editor menus once they have entries.
    void ShowAdvancedCommands(bool Advanced);
    // The Edit commands as the editor allows them: when the menu opens and as the text and
    // the selection change, so their keys follow the same rules.
    void EnableEditCommands(bool HasLines, bool HasSelection);
    // Paste wants text on the clipboard; asked only when a menu opens.
    void EnablePaste(bool ClipboardHasText);
    // Find, Replace and Go To Line want lines; Find Next a phrase as well.
    void EnableFindCommands(bool HasLines, bool HasPhrase);

    QMenu* FileMenu = nullptr;
    QMenu* EditMenuEditor = nullptr;
    QMenu* EditMenuDrums = nullptr;
    QMenu* PlayMenu = nullptr;
    QMenu* EditorMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* mnuEditorPopUp = nullptr;
    QAction* NewSong1 = nullptr;
    QAction* OpenSong1 = nullptr;
    QAction* SaveSong1 = nullptr;
    QAction* SaveSongAs1 = nullptr;
    QAction* SaveMidiOfSong1 = nullptr;
    QAction* TextFile1 = nullptr;
    QAction* Tablature1 = nullptr;
    QAction* RecentItems[6] = {}; // Recent11 .. Recent61
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* SelectNone1 = nullptr;
    QAction* SelectToTop1 = nullptr;
    QAction* SelectToBottom1 = nullptr;
    QAction* ReformatLinesShiftCtrlF11 = nullptr;
    QAction* NoteMathforSelectionAltRMB1 = nullptr;
    QAction* PopupUndo = nullptr;
    QAction* PopupCut = nullptr;
    QAction* PopupCopy = nullptr;
    QAction* PopupPaste = nullptr;
    QAction* PopupDelete = nullptr;
    QAction* PopupSelectAll = nullptr;
    QAction* PopupSelectNone = nullptr;
    QAction* PopupSelectToTop = nullptr;
    QAction* PopupSelectToBottom = nullptr;
    QAction* PopupPlayFromCursor = nullptr; // PlayFromCursor11
    // The animated instrument and the bookmarks.
    QAction* PlayAll1 = nullptr;
    QAction* PlayFromCursor1 = nullptr;
    QAction* PlayFromEditorBookmarkF41 = nullptr;
    QAction* PlayAnimatedInstrument1 = nullptr;
    QAction* SetEditorMarker2 = nullptr;
    QAction* JumptoEditorMarkerCtrl092 = nullptr;

    // Search, options, help and the desktop's text editor.
    QAction* Options1 = nullptr;
    QAction* NewNotepad1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* Replace1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* GoToLine1 = nullptr;
    QAction* Find2 = nullptr;
    QAction* Replace2 = nullptr;
    QAction* PopupFindNext = nullptr; // shows F3; the key itself belongs to FindNext1
    QAction* GotoLine2 = nullptr;
    QAction* OnlineHelpSite1 = nullptr;
    QAction* YouTubeSite1 = nullptr;
    QAction* About1 = nullptr;

private:
    static void ShowEntries(
        QMenu* Menu, const QList<QAction*>& All, const std::function<bool(QAction*)>& Shown);
    QList<QAction*> FFileEntries, FEditEntries;
};
