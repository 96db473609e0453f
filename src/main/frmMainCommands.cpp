// The main window's editor commands: the duration controls and their keys, the rest button,
// the duration picker, and the Edit, Editor and popup menu entries that rewrite lines. Each
// slot reads its controls and hands the work to TEditorCommands.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "dialogs/DialogSeam.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmNoteSelect.h"
#include "main/DurationControls.h"
#include "main/EditorCommands.h"
#include "main/MainLogic.h"
#include "main/NoteEntryPanel.h"
#include "main/RestGlyphs.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "song/BarGrouping.h"
#include "song/InstrumentLines.h"
#include "song/LineCommands.h"
#include "song/TextUtil.h"
#include "views/InstrumentView.h"

// Built on the first call and kept. RichEdit1 is dereferenced then, so it must exist before
// anything asks for the commands. The hooks capture this window, so the object must not be used
// after the window is gone.
TEditorCommands& TfrmMain::Commands()
{
    if (!FCommands) {
        TEditorCommandHost Host;
        // The written reference type matters: without it the lambda would return a copy of the
        // page. The page is looked up at each call, so the commands follow a change of tab.
        Host.Page = [this]() -> TTabStorage& { return CurrentPage(); };
        Host.Tempo = [this] { return Song().Tempo; };
        Host.MarkModified = [this] { MarkModified(); };
        Host.AskYesNo = [this](const QString& Text) {
            // Only Yes counts as consent; any other answer is a no.
            return FPrompts->ConfirmYesNo(this, Text) == TPromptAnswer::Yes;
        };
        Host.Error = [this](const QString& Text) { FPrompts->Error(this, Text); };
        Host.Message = [this](const QString& Text) { FPrompts->Message(this, Text); };
        // Runs waiting events in the middle of a command, so slots of this window may run before
        // the call returns. State read earlier may have changed by then.
        Host.PumpMessages = [] { QCoreApplication::processEvents(); };
        Host.AnyPlayback = [this] { return AnyPlayback(); };
        Host.ShowLineOnInstrument = [this](int Line) { ShowLineOnInstrument(Line); };
        Host.ShowLineText = [this](const std::string& Line) {
            ::ShowLineOnInstrument(FInstrumentDisplay, CurrentPage(), Line, Song().Tempo);
            PaintBoxInstrument->update();
        };
        Host.AuditionLine = [this](int Line) {
            // A piano line plays with the window running; the editor takes no typing meanwhile.
            const bool WasReadOnly = RichEdit1->isReadOnly();
            RichEdit1->setReadOnly(true);
            ::AuditionLine(
                FInstrumentDisplay, CurrentPage(), LiveSound(), RichEdit1->Line(Line).toStdString());
            // Puts back the earlier state instead of plain false, so an editor that was already
            // locked stays locked after the line has sounded.
            RichEdit1->setReadOnly(WasReadOnly);
        };
        Host.ClearStoredLines = [this] {
            // Tabs count from 1 and the stored lists from 0: tab 3 clears entry 2.
            Pages().FTabLines[static_cast<std::size_t>(CurrentTab() - 1)].clear();
        };
        Host.LowerCaseTabCaption = [this] {
            const int Index = PageControl1->currentIndex();
            // The index is -1 when the control has no tabs.
            if (Index >= 0)
                PageControl1->setTabText(Index, PageControl1->tabText(Index).toLower());
        };
        Host.SeveralDurations = [this](const TSeveralDurationsRequest& Request) {
            return FDialogs->SeveralDurations(this, Request);
        };
        // Pointers to the window's own flags, not copies: a command sees an abort request as soon
        // as it is set, even one set while it is pumping messages.
        Host.BulkEdit = &FBulkEdit;
        Host.AbortRequest = &FAbortRequest;
        FCommands = std::make_unique<TEditorCommands>(*RichEdit1, std::move(Host));
    }
    return *FCommands;
}

void TfrmMain::CreateCommandMenus()
{
    BuildCommandMenus(*this, this);
    using TSlot = void (TfrmMain::*)();
    // The table copies the action pointers as they stand here, so they must be set before this
    // point. Twin entries of different menus share one slot.
    const std::pair<QAction*, TSlot> Slots[] = {{Duplicate3, &TfrmMain::Duplicate3Click},
        {Duplicate4, &TfrmMain::Duplicate3Click},
        {SelectAllandDuplicate4, &TfrmMain::SelectAllandDuplicate3Click},
        {SelectAllandDuplicate3, &TfrmMain::SelectAllandDuplicate3Click},
        {DeleteLine2, &TfrmMain::DeleteLine1Click}, {DeleteLine1, &TfrmMain::DeleteLine1Click},
        {CopyLine2, &TfrmMain::CopyLine1Click}, {CopyLine1, &TfrmMain::CopyLine1Click},
        {NoteDurationSelectorCtrlRMB1, &TfrmMain::NoteDurationSelectorCtrlRMB1Click},
        {OnetimeNoteDurationforSelection1, &TfrmMain::OnetimeNoteDurationforSelection1Click},
        {MicroManageLine2, &TfrmMain::MicroManageLine2Click},
        {ReverseTheOrderOfLines1, &TfrmMain::ReverseTheOrderOfLines1Click},
        {RandomizeTheOrderOfLines1, &TfrmMain::RandomizeTheOrderOfLines1Click},
        {KeepOnlyTheHighestNoteInChords1, &TfrmMain::KeepOnlyTheHighestNoteInChords1Click},
        {KeepOnlyTheLowestNoteInChords1, &TfrmMain::KeepOnlyTheLowestNoteInChords1Click},
        {ClearNotesFromLine1, &TfrmMain::ClearNotesFromLine1Click},
        {ClearEditor2, &TfrmMain::ClearEditor2Click}, {RestButton1, &TfrmMain::btnRestClick}};
    for (const auto& [Action, Slot] : Slots)
        connect(Action, &QAction::triggered, this, Slot);
    for (int I = 0; I < 12; ++I) {
        // The item's caption, less its "&", is the number of half steps.
        for (QAction* Item : {TransposeHigherItems[I], TransposeLowerItems[I]}) {
            const bool Higher = Item == TransposeHigherItems[I];
            connect(Item, &QAction::triggered, this, [this, Item, Higher] {
                // The step count is read from the caption at the click, so the caption must stay a
                // bare number apart from its "&": "&5" gives 5, while a text that is no number
                // gives 0.
                const int Steps = StripAccelerators(Item->text()).toInt();
                Higher ? N123Click(Steps) : N124Click(Steps);
            });
        }
    }
    for (int I = 0; I < 7; ++I) {
        connect(DirectiveItems[I], &QAction::triggered, this, [this, I] { InsertDirectiveClick(I); });
        connect(DurationKeys[I], &QAction::triggered, this, [this, I] { DurationKeyClick(I); });
        // The key actions and the rest entry join the NoteEntry group themselves, so that locking
        // note entry covers these other ways in as well.
        FLocks.Add(TControlGroup::NoteEntry, DurationKeys[I]);
    }
    FLocks.Add(TControlGroup::NoteEntry, RestButton1);
    ConnectNoteEntry();
}

void TfrmMain::ConnectNoteEntry()
{
    // The buttons use clicked, which setChecked does not emit. Code that presses a button itself,
    // as DurationKeyClick and ChooseNoteDuration do, must therefore call ApplyDuration afterwards.
    for (int I = 0; I < 7; ++I)
        connect(
            PanelNoteButtons->DurationButtons[I], &QToolButton::clicked, this, [this] { DurationClick(); });
    // The boxes use toggled, which also fires when code changes them. Setting one from code
    // without a signal blocker would apply the duration an extra time.
    connect(PanelNoteButtons->chkDotted, &QCheckBox::toggled, this, [this] { chkDottedClick(); });
    connect(PanelNoteButtons->chkTriplet, &QCheckBox::toggled, this, [this] { chkTripletClick(); });
    connect(PanelNoteButtons->btnRest, &QToolButton::clicked, this, [this] { btnRestClick(); });
    connect(PanelNoteButtons, &TNoteEntryPanel::LabelOneTimeNoteSelectorClicked, this,
        &TfrmMain::LabelOneTimeNoteSelectorClick);
    connect(PanelNoteButtons, &TNoteEntryPanel::labelDuplicateSelectionClicked, this,
        &TfrmMain::labelDuplicateSelectionClick);
    connect(PanelNoteButtons, &TNoteEntryPanel::labelNewLineClicked, this, &TfrmMain::labelNewLineClick);
    PanelNoteButtons->btnRest->setIconSize(QSize(28, 28));
    UpdateRestGlyph(FDurationToken);
}

TDurationControls TfrmMain::DurationControls() const
{
    TDurationControls C;
    // Button counts from 1, with 0 kept for "no button down": index 2 becomes 3, and falls back to
    // 0 if the loop finds nothing checked.
    C.Button = GetDurationIndex() + 1;
    bool Down = false;
    for (QToolButton* B : PanelNoteButtons->DurationButtons)
        Down = Down || B->isChecked();
    if (!Down)
        C.Button = 0;
    C.Dotted = PanelNoteButtons->chkDotted->isChecked();
    C.Triplet = PanelNoteButtons->chkTriplet->isChecked();
    C.Token = FDurationToken;
    return C;
}

// An empty OverrideToken means "use the controls", and the result becomes the current duration.
// Any other token is used for this one application and leaves FDurationToken and the rest picture
// alone.
void TfrmMain::ApplyDuration(const std::string& OverrideToken)
{
    std::string Token = OverrideToken;
    if (Token.empty()) {
        const TDurationControls C = DurationControls();
        Token = AppliedDurationToken(C);
        if (C.Button == 0) {
            // No button is down: there is no duration to write, but the command still counts.
            MarkModified();
            return;
        }
        // Stored only after the test for a pressed button, so without one the last current
        // duration survives for later rests.
        FDurationToken = Token;
        UpdateRestGlyph(Token);
    }
    // Override cursors stack, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Commands().ApplyDuration(Token);
    QApplication::restoreOverrideCursor();
}

void TfrmMain::UpdateRestGlyph(const std::string& Token)
{
    const int Index = RestGlyphIndex(Token);
    // A token without a picture keeps the icon and the RestIndex property as they were.
    if (Index < 0)
        return;
    PanelNoteButtons->btnRest->setIcon(QIcon(RestPicture(Index)));
    PanelNoteButtons->btnRest->setProperty("RestIndex", Index);
}

void TfrmMain::DurationClick()
{
    ApplyDuration({});
}

void TfrmMain::DurationKeyClick(int Index)
{
    QToolButton* B = PanelNoteButtons->DurationButtons[Index];
    // setChecked works on a disabled button too, so without this test the key would get past a
    // lock on the buttons.
    if (!B->isEnabled())
        return;
    B->setChecked(true);
    ApplyDuration({});
}

void TfrmMain::chkDottedClick()
{
    // Dotted and triplet exclude each other. With triplet on, ticking dotted clears triplet under
    // a blocker, so its toggled signal does not reach chkTripletClick, and the duration is applied
    // once, as dotted.
    if (PanelNoteButtons->chkDotted->isChecked() && PanelNoteButtons->chkTriplet->isChecked()) {
        const QSignalBlocker Hold(PanelNoteButtons->chkTriplet);
        PanelNoteButtons->chkTriplet->setChecked(false);
    }
    ApplyDuration({});
}

void TfrmMain::chkTripletClick()
{
    if (PanelNoteButtons->chkTriplet->isChecked() && PanelNoteButtons->chkDotted->isChecked()) {
        const QSignalBlocker Hold(PanelNoteButtons->chkDotted);
        PanelNoteButtons->chkDotted->setChecked(false);
    }
    ApplyDuration({});
}

void TfrmMain::btnRestClick()
{
    // The menu entry also lands here, so the button's state is tested instead of relying on Qt to
    // hold back clicks.
    if (!PanelNoteButtons->btnRest->isEnabled())
        return;
    Commands().InsertRest(FDurationToken);
}

void TfrmMain::InsertLineAtCursor(const std::string& Text)
{
    Commands().InsertLineAtCursor(Text);
}

// Mode 0 applies the choice once and leaves the controls alone; any other mode turns it into the
// current duration by setting them. If nothing is chosen, the text and controls stay unchanged,
// but the stored mode and caption are already the new ones.
void TfrmMain::ChooseNoteDuration(int Mode, const QString& Caption)
{
    FNoteSelectMode = Mode;
    FNoteSelectCaption = Caption;
    const std::optional<std::string> Token = FDialogs->NoteDuration(this, Caption.toStdString());
    if (!Token)
        return;
    if (Mode == 0) {
        ApplyDuration(*Token);
        return;
    }
    // The choice as the controls: the boxes, then the button, then one application.
    const std::string T = Trim(*Token);
    // The first character gives the box: "." means dotted, "/" triplet, anything else neither. The
    // empty test must come first, since front() needs a character.
    const int Row = T.empty() ? 0 : T.front() == '.' ? 1 : T.front() == '/' ? 2 : 0;
    // The rest picture's index doubles as the button's index. A negative one leaves before any
    // control has been touched.
    const int Value = RestGlyphIndex(T);
    if (Value < 0)
        return;
    {
        // Both boxes are held silent so that neither applies a half-set duration. The blockers end
        // with this block, and the single ApplyDuration below sees the finished state.
        const QSignalBlocker H1(PanelNoteButtons->chkDotted), H2(PanelNoteButtons->chkTriplet);
        PanelNoteButtons->chkTriplet->setChecked(Row == 2);
        PanelNoteButtons->chkDotted->setChecked(Row == 1);
    }
    PanelNoteButtons->DurationButtons[Value]->setChecked(true);
    ApplyDuration({});
}

void TfrmMain::NoteDurationSelectorCtrlRMB1Click()
{
    if (IsDrumsPage())
        return;
    ChooseNoteDuration(1, QStringLiteral("Select Current Note Duration"));
}

void TfrmMain::OnetimeNoteDurationforSelection1Click()
{
    if (IsDrumsPage())
        return;
    // Tested before the dialog opens, so the user is not asked for a duration that has no notes to
    // go to.
    if (RichEdit1->SelLength() == 0) {
        FPrompts->Message(this, QStringLiteral("No notes are selected for duration change."));
        return;
    }
    ChooseNoteDuration(0, QStringLiteral("Select Temporary Note Duration"));
}

void TfrmMain::EditorDurationClick(bool Current)
{
    if (Current) {
        NoteDurationSelectorCtrlRMB1Click();
        return;
    }
    if (IsDrumsPage())
        return;
    // Unlike the menu entry for a one-time duration, this path opens the picker without asking for
    // a selection.
    ChooseNoteDuration(0, QStringLiteral("Select Temporary Note Duration"));
}

void TfrmMain::LabelOneTimeNoteSelectorClick()
{
    // This label needs only a line in the editor, not a selection.
    if (RichEdit1->Count() == 0) {
        FPrompts->Message(
            this, QString::fromUtf8(GroupNeedsLinesMessage.data(), GroupNeedsLinesMessage.size()));
        return;
    }
    ChooseNoteDuration(0, QStringLiteral("Single Click for Temporary Note Duration"));
}

void TfrmMain::N123Click(int Steps)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Commands().TransposeMenu(Steps);
    QApplication::restoreOverrideCursor();
}

void TfrmMain::N124Click(int Steps)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lowering is the same command with the sign turned: the entry 3 passes -3.
    Commands().TransposeMenu(-Steps);
    QApplication::restoreOverrideCursor();
}

void TfrmMain::ReverseTheOrderOfLines1Click()
{
    Commands().ReverseMenu();
}

void TfrmMain::RandomizeTheOrderOfLines1Click()
{
    Commands().RandomizeMenu();
}

void TfrmMain::KeepOnlyTheHighestNoteInChords1Click()
{
    // The flag chooses the lowest note, so false keeps the highest.
    Commands().KeepOneNoteMenu(false);
}

void TfrmMain::KeepOnlyTheLowestNoteInChords1Click()
{
    Commands().KeepOneNoteMenu(true);
}

void TfrmMain::ClearNotesFromLine1Click()
{
    Commands().ClearNotesMenu();
}

void TfrmMain::Duplicate3Click()
{
    Commands().Duplicate();
}

void TfrmMain::SelectAllandDuplicate3Click()
{
    Commands().SelectAllAndDuplicate();
}

void TfrmMain::labelDuplicateSelectionClick()
{
    Commands().DuplicateLabel();
}

void TfrmMain::labelNewLineClick()
{
    Commands().NewLine();
}

void TfrmMain::DeleteLine1Click()
{
    Commands().DeleteLine();
}

void TfrmMain::CopyLine1Click()
{
    Commands().CopyLine();
}

void TfrmMain::ClearEditor2Click()
{
    Commands().ClearEditor();
}

void TfrmMain::InsertDirectiveClick(int Item)
{
    // Item is the entry's place among the directive items, 0 to 6 as connected in
    // CreateCommandMenus.
    Commands().InsertDirective(Item);
}

void TfrmMain::MicroManageLine2Click()
{
    Commands().SeveralDurationsForLine();
}
