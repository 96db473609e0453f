/*
 * Adds the editor commands to menus that already exist and keeps a pointer to each entry in the
 * record. The Edit, popup and Editor menus of TMainMenus must be created before BuildCommandMenus
 * runs, and entries appear in the order they are added. The function keys sit in a separate hidden
 * menu whose actions are also given to the window. EnableLineCommands works through the stored
 * pointers, so it can only follow the building.
 */
#include "main/CommandMenus.h"

#include <QAction>
#include <QMenu>

#include "main/MainMenus.h"

namespace {

// The menu owns the new action. The object name lets the entry be looked up by name, apart from
// its visible text, in which "&" marks the access key. Without a Key no shortcut is set.
QAction* Add(QMenu* Menu, const char* Text, const char* Name, QKeySequence Key = {})
{
    QAction* A = Menu->addAction(QString::fromLatin1(Text));
    A->setObjectName(QString::fromLatin1(Name));
    if (!Key.isEmpty())
        A->setShortcut(Key);
    return A;
}

} // namespace

void TCommandMenus::BuildCommandMenus(TMainMenus& Menus, QWidget* Owner)
{
    QMenu* Edit = Menus.EditMenuEditor;
    Edit->addSeparator();
    Duplicate3 = Add(Edit, "Dup&licate", "Duplicate3", QKeySequence(Qt::CTRL | Qt::Key_D));
    SelectAllandDuplicate4 = Add(Edit, "Select All and Duplicate", "SelectAllandDuplicate4");
    DeleteLine2 = Add(Edit, "D&elete Line", "DeleteLine2");
    CopyLine2 = Add(Edit, "Copy Line", "CopyLine2");

    QMenu* Popup = Menus.mnuEditorPopUp;
    Popup->addSeparator();
    // The popup's entries carry no shortcut: Qt treats one key on two active actions as ambiguous
    // and triggers neither, so Ctrl+D stays with the Edit menu's entry alone.
    Duplicate4 = Add(Popup, "Duplicate", "Duplicate4");
    SelectAllandDuplicate3 = Add(Popup, "Select All and Duplicate", "SelectAllandDuplicate3");
    DeleteLine1 = Add(Popup, "Delete Line", "DeleteLine1");
    CopyLine1 = Add(Popup, "Copy Line", "CopyLine1");

    QMenu* Editor = Menus.EditorMenu;
    // Ctrl+F5 here and Ctrl+F6 below are different sequences from the plain F5 and F6 of the
    // hidden menu, so they do not clash.
    NoteDurationSelectorCtrlRMB1 = Add(Editor, "Note &Duration Selector (Ctrl+RMB)",
        "NoteDurationSelectorCtrlRMB1", QKeySequence(Qt::CTRL | Qt::Key_F5));
    OnetimeNoteDurationforSelection1 = Add(Editor, "Tem&porary Duration for Selection (Shift+RMB)",
        "OnetimeNoteDurationforSelection1", QKeySequence(Qt::CTRL | Qt::Key_F6));
    MicroManageLine2 = Add(Editor, "&Set Multiple Durations For Line", "MicroManageLine2");
    Editor->addSeparator();

    // Shown in both modes and on every page that has the Editor menu: it is the one road to
    // the transpose commands, so it is never hidden.
    Transpose3 = Editor->addMenu(QStringLiteral("&Transpose"));
    TransposeHigher2 = Transpose3->addMenu(QStringLiteral("Transpose &Higher"));
    TransposeLower2 = Transpose3->addMenu(QStringLiteral("Transpose &Lower"));
    // Both name tables run from 12 steps down to 1 and must keep that order, as the loop pairs
    // them with the captions by index.
    static const char* const HigherNames[12] = {
        "N123", "N113", "N103", "N95", "N85", "N75", "N65", "N55", "N45", "N35", "N25", "N18"};
    static const char* const LowerNames[12] = {
        "N124", "N114", "N104", "N96", "N86", "N76", "N66", "N56", "N46", "N36", "N26", "N19"};
    for (int I = 0; I < 12; ++I) {
        const QByteArray Steps = QByteArray::number(12 - I);
        TransposeHigherItems[I] = Add(TransposeHigher2, Steps.constData(), HigherNames[I]);
        // The joined text is a temporary that lasts until the call ends, which is enough because
        // Add copies it into a QString. The captions "&12", "&11", "&10" and "&1" share the access
        // key 1.
        TransposeLowerItems[I] = Add(TransposeLower2, ("&" + Steps).constData(), LowerNames[I]);
    }

    ChangeOrderOfLines2 = Editor->addMenu(QStringLiteral("Change Order Of Li&nes"));
    ReverseTheOrderOfLines1 =
        Add(ChangeOrderOfLines2, "Re&verse The Order Of Lines", "ReverseTheOrderOfLines1");
    RandomizeTheOrderOfLines1 =
        Add(ChangeOrderOfLines2, "&Randomize The Order Of Lines", "RandomizeTheOrderOfLines1");
    KeepOnlyOneNoteFromChords2 = Editor->addMenu(QStringLiteral("&Keep Only One Note From Chords"));
    KeepOnlyTheHighestNoteInChords1 = Add(KeepOnlyOneNoteFromChords2, "Keep Only The &Highest Note In Chords",
        "KeepOnlyTheHighestNoteInChords1");
    KeepOnlyTheLowestNoteInChords1 = Add(
        KeepOnlyOneNoteFromChords2, "Keep Only The &Lowest Note In Chords", "KeepOnlyTheLowestNoteInChords1");
    ClearNotesFromLine1 = Add(Editor, "Clear Notes From L&ines", "ClearNotesFromLine1");
    Editor->addSeparator();

    Commands2 = Editor->addMenu(QStringLiteral("Comm&ands"));
    // Captions, names and DirectiveItems share one index, so a new or moved entry must change in
    // both tables and in the array's size or order.
    static const char* const DirectiveCaptions[7] = {
        "&VOLUME", "&BALANCE", "&INSTRUMENT", "&CHANNEL", "&DELAY", "T&RANSPOSE", "&TEMPO"};
    static const char* const DirectiveNames[7] = {
        "VOLUME2", "BALANCE2", "INSTRUMENT2", "CHANNEL2", "DELAY2", "TRANSPOSE111", "TEMPO1"};
    for (int I = 0; I < 7; ++I) {
        // Sets the last entry, TEMPO, apart from the six before it.
        if (I == 6)
            Commands2->addSeparator();
        DirectiveItems[I] = Add(Commands2, DirectiveCaptions[I], DirectiveNames[I]);
    }
    ClearEditor2 = Add(Editor, "&Clear Editor", "ClearEditor2");

    // The keys work wherever the focus is in the window, though the menu is never shown.
    NotVisibleMenu1 = new QMenu(Owner);
    static const char* const KeyNames[7] = {"WholeButton1", "HalfButton1", "QuarterButton1", "EighthButton1",
        "SixteenthButton1", "ThirtySecondButton1", "SixtyFourthButton1"};
    // Qt numbers the function keys consecutively, so I = 0 gives F5 and I = 6 gives F11, leaving
    // F12 for the rest. The name doubles as the text, since the menu is not displayed.
    for (int I = 0; I < 7; ++I)
        DurationKeys[I] = Add(NotVisibleMenu1, KeyNames[I], KeyNames[I], QKeySequence(Qt::Key_F5 + I));
    RestButton1 = Add(NotVisibleMenu1, "RestButton1", "RestButton1", QKeySequence(Qt::Key_F12));
    // Runs after the rest entry is added so that it is covered too; an entry added below this loop
    // would not reach the window.
    for (QAction* A : NotVisibleMenu1->actions()) {
        A->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window makes its shortcut work there; the hidden menu still
        // owns it.
        Owner->addAction(A);
    }
}

void TCommandMenus::EnableLineCommands(bool HasLines, bool HasSelection)
{
    // Only the entries listed here and CopyLine2 change; the other line commands keep their state.
    // Nothing is tracked between calls, so both flags must be passed afresh when the lines or the
    // selection change.
    for (QAction* A : {Duplicate3, SelectAllandDuplicate4, Duplicate4, DeleteLine1})
        A->setEnabled(HasLines);
    CopyLine2->setEnabled(HasSelection);
}
