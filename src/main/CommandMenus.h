#pragma once
// The menu entries of the editor commands, under the names their handlers use: the line
// commands of the Edit menu and the popup, the Editor menu's durations, transposing,
// reordering, one note of a chord, clearing and directive lines, and the hidden menu that
// carries F5 .. F12. The window derives from this record as from TMainMenus.

class QAction;
class QMenu;
class QWidget;
struct TMainMenus;

struct TCommandMenus {
    // Adds the entries to the menus of Menus; nothing is connected.
    void BuildCommandMenus(TMainMenus& Menus, QWidget* Owner);
    // The line commands as the Edit menu's rules allow them: duplicating wants lines, copying
    // a line a selection.
    void EnableLineCommands(bool HasLines, bool HasSelection);

    QAction* Duplicate3 = nullptr;
    QAction* SelectAllandDuplicate4 = nullptr;
    QAction* DeleteLine2 = nullptr;
    QAction* CopyLine2 = nullptr;
    QAction* Duplicate4 = nullptr;
    QAction* SelectAllandDuplicate3 = nullptr;
    QAction* DeleteLine1 = nullptr;
    QAction* CopyLine1 = nullptr;
    QAction* NoteDurationSelectorCtrlRMB1 = nullptr;
    QAction* OnetimeNoteDurationforSelection1 = nullptr;
    QAction* MicroManageLine2 = nullptr;
    QMenu* Transpose3 = nullptr;
    QMenu* TransposeHigher2 = nullptr;
    QMenu* TransposeLower2 = nullptr;
    QAction* TransposeHigherItems[12] = {}; // N123 ("12") .. N18 ("1")
    QAction* TransposeLowerItems[12] = {};  // N124 ("&12") .. N19 ("&1")
    QMenu* ChangeOrderOfLines2 = nullptr;
    QAction* ReverseTheOrderOfLines1 = nullptr;
    QAction* RandomizeTheOrderOfLines1 = nullptr;
    QMenu* KeepOnlyOneNoteFromChords2 = nullptr;
    QAction* KeepOnlyTheHighestNoteInChords1 = nullptr;
    QAction* KeepOnlyTheLowestNoteInChords1 = nullptr;
    QAction* ClearNotesFromLine1 = nullptr;
    QMenu* Commands2 = nullptr;
    QAction* DirectiveItems[7] = {}; // VOLUME2 .. TEMPO1, in the order of TDirectiveItem
    QAction* ClearEditor2 = nullptr;
    QMenu* NotVisibleMenu1 = nullptr; // never shown: it carries the function keys
    QAction* DurationKeys[7] = {};    // WholeButton1 (F5) .. SixtyFourthButton1 (F11)
    QAction* RestButton1 = nullptr;   // F12
};
