/*
 * Builds the menu bar and the editor's popup, then shows, hides and enables their entries as the
 * mode, the text, the selection and the clipboard change. BuildMenus has to run first, because the
 * other methods use the pointers it fills without a null check. A bar entry and its popup
 * counterpart are separate actions, so enabling one does nothing to the other. The File and Edit
 * menus are cut down and restored from a list of their entries that the first ShowAdvancedCommands
 * call records.
 */
#include "main/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu becomes the action's parent, so an entry that ShowEntries later removes stays alive and
// can be put back. With the default empty Key the action gets no shortcut.
QAction* Add(QMenu* Menu, const QString& Text, QKeySequence Key = {})
{
    QAction* a = Menu->addAction(Text);
    if (!Key.isEmpty())
        a->setShortcut(Key);
    return a;
}

} // namespace

void TMainMenus::BuildMenus(QMenuBar* Bar, QWidget* Owner)
{
    FileMenu = Bar->addMenu(QStringLiteral("&File"));
    NewSong1 = Add(FileMenu, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenSong1 = Add(FileMenu, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveSong1 = Add(FileMenu, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveSongAs1 = Add(FileMenu, QStringLiteral("Save &As..."));
    FileMenu->addSeparator();
    SaveMidiOfSong1 = Add(FileMenu, QStringLiteral("Save &Midi File..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    TextFile1 = Add(FileMenu, QStringLiteral("Sa&ve Editor Lines In Text File..."));
    Tablature1 = Add(FileMenu, QStringLiteral("Tablature..."));
    FileMenu->addSeparator();
    Options1 = Add(FileMenu, QStringLiteral("&Options..."), QKeySequence(Qt::CTRL | Qt::Key_T));
    NewNotepad1 = Add(FileMenu, QStringLiteral("New Note&pad"));
    FileMenu->addSeparator();
    for (int i = 0; i < 6; ++i) {
        // The array counts from 0 and the captions from 1, so the six entries start out as Recent1
        // to Recent6.
        RecentItems[i] = Add(FileMenu, QStringLiteral("Recent%1").arg(i + 1));
        RecentItems[i]->setObjectName(QStringLiteral("Recent%11").arg(i + 1));
    }
    FileMenu->addSeparator();
    Exit1 = Add(FileMenu, QStringLiteral("E&xit"));

    EditMenuEditor = Bar->addMenu(QStringLiteral("&Edit"));
    Undo1 = Add(EditMenuEditor, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditMenuEditor->addSeparator();
    Cut1 = Add(EditMenuEditor, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = Add(EditMenuEditor, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = Add(EditMenuEditor, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    Delete1 = Add(EditMenuEditor, QStringLiteral("&Delete"));
    EditMenuEditor->addSeparator();
    SelectAll1 = Add(EditMenuEditor, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    SelectNone1 = Add(EditMenuEditor, QStringLiteral("Select &None"));
    SelectToTop1 = Add(EditMenuEditor, QStringLiteral("&Select To Top"));
    SelectToBottom1 = Add(EditMenuEditor, QStringLiteral("Select To &Bottom"));
    EditMenuEditor->addSeparator();
    Find1 = Add(EditMenuEditor, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    Replace1 = Add(EditMenuEditor, QStringLiteral("&Replace..."), QKeySequence(Qt::CTRL | Qt::Key_R));
    FindNext1 = Add(EditMenuEditor, QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3));
    GoToLine1 = Add(EditMenuEditor, QStringLiteral("&Go To Line..."));

    EditMenuDrums = Bar->addMenu(QStringLiteral("Ed&it"));
    // A menu leaves the bar through its menuAction; hiding the QMenu itself would only close its
    // dropdown. This one starts empty and keeps its place right after the Edit menu.
    EditMenuDrums->menuAction()->setVisible(false);
    PlayMenu = Bar->addMenu(QStringLiteral("&Play"));
    PlayAll1 = Add(PlayMenu, QStringLiteral("&Play Song From Start"), QKeySequence(Qt::Key_F2));
    PlayFromCursor1 =
        Add(PlayMenu, QStringLiteral("Play Song From &Cursor"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    PlayFromEditorBookmarkF41 =
        Add(PlayMenu, QStringLiteral("Play Song From &Bookmark"), QKeySequence(Qt::Key_F4));
    PlayAnimatedInstrument1 =
        Add(PlayMenu, QStringLiteral("Play &Animated Instrument"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    EditorMenu = Bar->addMenu(QStringLiteral("E&ditor"));
    ReformatLinesShiftCtrlF11 = Add(EditorMenu, QStringLiteral("G&roup Lines By Bars (Alt+RMB)"),
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1));
    NoteMathforSelectionAltRMB1 = Add(EditorMenu, QStringLiteral("Note Duration &Math for Selection"));
    SetEditorMarker2 =
        Add(EditorMenu, QStringLiteral("S&et Bookmark"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4));
    JumptoEditorMarkerCtrl092 =
        Add(EditorMenu, QStringLiteral("&Jump to Bookmark"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    HelpMenu = Bar->addMenu(QStringLiteral("&Help"));
    OnlineHelpSite1 = Add(HelpMenu, QStringLiteral("&Contents"));
    YouTubeSite1 = Add(HelpMenu, QStringLiteral("&YouTube Site"));
    About1 = Add(HelpMenu, QStringLiteral("&About..."));

    // Not attached to the bar, so Owner as parent is what deletes it. The keys in these captions
    // are plain text: a second enabled action with the same shortcut in the window would make the
    // key ambiguous to Qt, and neither action would be triggered by it.
    mnuEditorPopUp = new QMenu(Owner);
    PopupUndo = Add(mnuEditorPopUp, QStringLiteral("Undo (Ctrl Z)"));
    mnuEditorPopUp->addSeparator();
    PopupCut = Add(mnuEditorPopUp, QStringLiteral("Cut (Ctrl X)"));
    PopupCopy = Add(mnuEditorPopUp, QStringLiteral("Copy (Ctrl C)"));
    PopupPaste = Add(mnuEditorPopUp, QStringLiteral("Paste (Ctrl V)"));
    PopupDelete = Add(mnuEditorPopUp, QStringLiteral("Delete"));
    mnuEditorPopUp->addSeparator();
    PopupSelectAll = Add(mnuEditorPopUp, QStringLiteral("Select All (Ctrl A)"));
    PopupSelectNone = Add(mnuEditorPopUp, QStringLiteral("Select None"));
    PopupSelectToTop = Add(mnuEditorPopUp, QStringLiteral("Select To Top"));
    PopupSelectToBottom = Add(mnuEditorPopUp, QStringLiteral("Select To Bottom"));
    mnuEditorPopUp->addSeparator();
    PopupPlayFromCursor = Add(mnuEditorPopUp, QStringLiteral("Play From Cursor"));
    PopupPlayFromCursor->setObjectName(QStringLiteral("PlayFromCursor11"));
    mnuEditorPopUp->addSeparator();
    Find2 = Add(mnuEditorPopUp, QStringLiteral("Find... (Ctrl F)"));
    Replace2 = Add(mnuEditorPopUp, QStringLiteral("Replace... (Ctrl R)"));
    PopupFindNext = Add(mnuEditorPopUp, QStringLiteral("Find Next (F3)"));
    GotoLine2 = Add(mnuEditorPopUp, QStringLiteral("Go To Line..."));
}

// May be called again at each change of mode. The lists are recorded once, so an entry added to
// the File or Edit menu after the first call is unknown to them, and the next call takes it out.
void TMainMenus::ShowAdvancedCommands(bool Advanced)
{
    // The entries as built, in their order, before plain mode first takes any away.
    if (FFileEntries.isEmpty()) {
        FFileEntries = FileMenu->actions();
        FEditEntries = EditMenuEditor->actions();
    }
    // isEmpty counts visible entries, so a menu with nothing to show stays off the bar even in
    // advanced mode.
    PlayMenu->menuAction()->setVisible(Advanced && !PlayMenu->isEmpty());
    EditorMenu->menuAction()->setVisible(Advanced && !EditorMenu->isEmpty());
    // Plain mode takes entries out of the File and Edit menus rather than hiding them: Qt
    // disables a hidden action, and its key with it, while an entry out of its menu keeps its
    // key (the window carries it) and its enabling. The Edit menu keeps Cut, Copy and Paste.
    ShowEntries(FileMenu, FFileEntries,
        [&](QAction* x) { return Advanced || (x != SaveMidiOfSong1 && x != NewNotepad1); });
    // Separators fail this test too, so plain mode leaves three bare entries: the menu as built
    // above goes from 16 entries, separators included, to 3. The File test names only what it
    // drops, so the separators there stay.
    ShowEntries(EditMenuEditor, FEditEntries,
        [&](QAction* x) { return Advanced || x == Cut1 || x == Copy1 || x == Paste1; });
    // Hiding is enough here because the popup entries are built without shortcuts, so no key is
    // lost. The popup's separators are hidden along with the commands.
    for (QAction* x : mnuEditorPopUp->actions())
        if (x != PopupCut && x != PopupCopy && x != PopupPaste)
            x->setVisible(Advanced);
    // The Editor menu's Transpose submenu is left shown: hiding it would leave the transpose
    // commands with no way to reach them.
}

// Rebuilds Menu from the entries of All that Shown accepts, in the order of All, so a returning
// entry gets its old place back instead of landing at the end.
void TMainMenus::ShowEntries(
    QMenu* Menu, const QList<QAction*>& All, const std::function<bool(QAction*)>& Shown)
{
    QList<QAction*> Wanted;
    for (QAction* x : All)
        if (Shown(x))
            Wanted << x;
    // Nothing is touched when the menu already reads as wanted, as when the same mode is set
    // twice.
    if (Menu->actions() == Wanted)
        return;
    // actions() returns a list of its own, so removing entries does not disturb the loop.
    // removeAction only detaches an action and does not delete it.
    for (QAction* x : Menu->actions())
        Menu->removeAction(x);
    Menu->addActions(Wanted);
}

// A disabled action ignores its shortcut as well, so HasSelection false also silences Ctrl+C and
// Ctrl+X.
void TMainMenus::EnableEditCommands(bool HasLines, bool HasSelection)
{
    for (QAction* a : {SelectAll1, SelectNone1, SelectToTop1, SelectToBottom1, PopupSelectAll,
             PopupSelectNone, PopupPlayFromCursor})
        a->setEnabled(HasLines);
    for (QAction* a : {Copy1, Cut1, Delete1, PopupCopy, PopupCut, PopupDelete})
        a->setEnabled(HasSelection);
    // Copies the state of Undo1, which this method does not set; Undo1 has to be up to date before
    // the call.
    PopupUndo->setEnabled(Undo1->isEnabled());
}

void TMainMenus::EnablePaste(bool ClipboardHasText)
{
    // Paste1 carries Ctrl+V, so the key follows the value last given here, not just the menu
    // entry.
    Paste1->setEnabled(ClipboardHasText);
    PopupPaste->setEnabled(ClipboardHasText);
}

void TMainMenus::EnableFindCommands(bool HasLines, bool HasPhrase)
{
    for (QAction* a : {Find1, Replace1, GoToLine1, Find2, Replace2, GotoLine2})
        a->setEnabled(HasLines);
    // With lines but no phrase, Find stays available while Find Next and its F3 key do nothing.
    FindNext1->setEnabled(HasLines && HasPhrase);
    PopupFindNext->setEnabled(HasLines && HasPhrase);
}
