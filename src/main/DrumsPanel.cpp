/*
 * Builds the widgets of a drums page and keeps them in step with a TDrumArea, which holds the
 * patterns, their selection and the grid. Menu and button commands change the area through
 * functions that return a TDrumResult, and Apply then redraws the panel, shows the message and
 * marks the song modified. The list widget is a second copy of the selection: ShowList pushes the
 * area's state out, TakeListSelection pulls the user's choice back, and FShowing keeps the first
 * from setting off the second. Grid play is a loop inside the button's press handler that waits on
 * deadlines through the host and ends once FPlaying goes false or looping is off.
 */
#include "main/DrumsPanel.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "song/LinePositions.h"
#include "song/SongGenerator.h"
#include "song/TimeSig.h"
#include "views/DrumGridView.h"

namespace {

// The pattern list tells of a mouse-up after it has taken the click's selection (a click on an
// item of a selection changes the selection only when the button comes up).
class TPatternListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Gets the button that was released. It may stay empty, as it is tested before the call.
    std::function<void(Qt::MouseButton)> OnMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        // Must come before the callback, which copies the widget's selection into the area.
        QListWidget::mouseReleaseEvent(Event);
        if (OnMouseUp)
            OnMouseUp(Event->button());
    }
};

} // namespace

// Area and Host are kept by reference, so both must outlive the panel. The host is already asked
// for the time signature here, by the closing Refresh, so it has to be able to answer before the
// panel is finished.
TDrumsPanel::TDrumsPanel(TDrumArea& Area, TDrumsHost& Host, QWidget* Parent)
    : QWidget(Parent), FArea(Area), FHost(Host)
{
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 0);

    GroupBoxDrumPatterns = new QGroupBox(QStringLiteral("Drums"), this);
    auto* PatternColumn = new QVBoxLayout(GroupBoxDrumPatterns);
    StatusBarDrums = new QStatusBar(GroupBoxDrumPatterns);
    StatusBarDrums->setSizeGripEnabled(false);
    const int Widths[5] = {100, 60, 90, 124, 50};
    for (size_t I = 0; I < StatusPanels.size(); ++I) {
        StatusPanels[I] = new QLabel(StatusBarDrums);
        StatusPanels[I]->setMinimumWidth(Widths[I]);
        // Stretch 1 gives the fifth panel the width that the other four leave over.
        StatusBarDrums->addWidget(StatusPanels[I], I == 4 ? 1 : 0);
    }
    auto* PatternList = new TPatternListBox(GroupBoxDrumPatterns);
    PatternList->OnMouseUp = [this](Qt::MouseButton Button) { ListBoxDrumPatternsMouseUp(Button); };
    ListBoxDrumPatterns = PatternList;
    ListBoxDrumPatterns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont Mono(QStringLiteral("Courier New"));
    Mono.setStyleHint(QFont::Monospace);
    Mono.setPointSize(8);
    ListBoxDrumPatterns->setFont(Mono);
    ListBoxDrumPatterns->setToolTip(QStringLiteral(
        "Each line represents a single grid or drum pattern. Use the right mouse button to cut/copy/paste."));
    // A scroll area gets its mouse events at the viewport and its key events at the widget itself,
    // so the filter sits on both.
    ListBoxDrumPatterns->viewport()->installEventFilter(this);
    ListBoxDrumPatterns->installEventFilter(this);
    PatternColumn->addWidget(StatusBarDrums);
    PatternColumn->addWidget(ListBoxDrumPatterns, 1);
    Row->addWidget(GroupBoxDrumPatterns, 3);

    auto* Right = new QVBoxLayout();
    GroupBoxPatternProperties = new QGroupBox(QStringLiteral("Drum Grid"), this);
    auto* Props = new QHBoxLayout(GroupBoxPatternProperties);
    BitBtnNextPattern = new QPushButton(QStringLiteral("New Pattern"), GroupBoxPatternProperties);
    BitBtnNextPattern->setToolTip(QStringLiteral("Start a new pattern in the grid"));
    BitBtnClearDisplayedPattern = new QPushButton(QStringLiteral("Clear Pattern"), GroupBoxPatternProperties);
    BitBtnClearDisplayedPattern->setToolTip(QStringLiteral("Clear the pattern in the grid"));
    ComboBoxJazzyFeel = new QComboBox(GroupBoxPatternProperties);
    ComboBoxJazzyFeel->addItems({QStringLiteral("Regular"), QStringLiteral("Jazzy")});
    ComboBoxJazzyFeel->setToolTip(QStringLiteral("Straight Time or Swing Feel"));
    ComboBoxBuiltInBeats = new QComboBox(GroupBoxPatternProperties);
    // Position 1 stands for the built-in beat.
    ComboBoxBuiltInBeats->addItems({QStringLiteral("(Pre-defined patterns)"), QStringLiteral("Rock 1")});
    ComboBoxBuiltInBeats->setToolTip(QStringLiteral("Pre-defined drum patterns"));
    chkLoopDrumGrid = new QCheckBox(QStringLiteral("Loop Pattern"), GroupBoxPatternProperties);
    chkLoopDrumGrid->setToolTip(QStringLiteral("Play the grid until the 'Stop' button is clicked"));
    for (QWidget* W : std::initializer_list<QWidget*>{BitBtnNextPattern, BitBtnClearDisplayedPattern,
             ComboBoxJazzyFeel, ComboBoxBuiltInBeats, chkLoopDrumGrid})
        Props->addWidget(W);
    Right->addWidget(GroupBoxPatternProperties);
    StringGridDrums = new TDrumGridView(FArea, this);
    Right->addWidget(StringGridDrums);
    GroupBoxPlayDrumGrid = new QGroupBox(QStringLiteral("Drum Grid Only"), this);
    GroupBoxPlayDrumGrid->setToolTip(QStringLiteral("Play the pattern in the grid"));
    auto* PlayRow = new QHBoxLayout(GroupBoxPlayDrumGrid);
    BitBtnPlayPattern = new QPushButton(QStringLiteral("Play"), GroupBoxPlayDrumGrid);
    BitBtnPlayPattern->setToolTip(QStringLiteral("Play the pattern in the Drum Grid"));
    BitBtnPlayPattern->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold"));
    PlayRow->addWidget(BitBtnPlayPattern);
    Right->addWidget(GroupBoxPlayDrumGrid);
    Right->addStretch(1);
    Row->addLayout(Right, 4);

    PopupMenuDrumPatterns = new QMenu(this);
    // Returns the action for a caller that needs it later, as the "Select All and Duplicate" entry
    // does.
    auto Add = [this](const QString& Caption, void (TDrumsPanel::*Slot)()) {
        return PopupMenuDrumPatterns->addAction(Caption, this, Slot);
    };
    Add(QStringLiteral("Cut"), &TDrumsPanel::Cut3Click);
    Add(QStringLiteral("Copy"), &TDrumsPanel::Copy3Click);
    Add(QStringLiteral("Paste"), &TDrumsPanel::Paste3Click);
    Add(QStringLiteral("Delete"), &TDrumsPanel::Delete3Click);
    PopupMenuDrumPatterns->addSeparator();
    Add(QStringLiteral("Select All"), &TDrumsPanel::SelectAll3Click);
    Add(QStringLiteral("Select One"), &TDrumsPanel::SelectNone3Click);
    Add(QStringLiteral("Select To Top"), &TDrumsPanel::SelectToTop3Click);
    Add(QStringLiteral("Select To Bottom"), &TDrumsPanel::SelectToBottom3Click);
    PopupMenuDrumPatterns->addSeparator();
    Add(QStringLiteral("Duplicate"), &TDrumsPanel::Duplicate1Click);
    QAction* SelectAllAndDuplicate =
        Add(QStringLiteral("Select All and Duplicate"), &TDrumsPanel::SelectAllandDuplicate1Click);
    Add(QStringLiteral("New Pattern"), &TDrumsPanel::NewPattern1Click);
    Add(QStringLiteral("Rename"), &TDrumsPanel::Rename3Click);
    Add(QStringLiteral("Clear All Drums"), &TDrumsPanel::ClearAllDrums1Click);
    // Decided each time the menu opens, since patterns may have come or gone since the last time.
    connect(PopupMenuDrumPatterns, &QMenu::aboutToShow, this,
        [this, SelectAllAndDuplicate] { SelectAllAndDuplicate->setEnabled(!FArea.Items.empty()); });

    PopupMenuGridCopyPaste = new QMenu(this);
    const struct {
        const char* Caption;
        QKeySequence::StandardKey Key;
        void (TDrumsPanel::*Slot)();
    } GridEntries[] = {
        {"Copy", QKeySequence::Copy, &TDrumsPanel::Copy4Click},
        {"Cut", QKeySequence::Cut, &TDrumsPanel::Cut4Click},
        {"Paste", QKeySequence::Paste, &TDrumsPanel::Paste4Click},
        {"Undo", QKeySequence::Undo, &TDrumsPanel::Undo4Click},
    };
    for (const auto& E : GridEntries) {
        QAction* A = PopupMenuGridCopyPaste->addAction(QString::fromLatin1(E.Caption), this, E.Slot);
        A->setShortcut(E.Key);
        // With the action added to the grid itself, this context keeps the shortcut to the grid's
        // own focus, so Ctrl+C in another widget is not taken away from it.
        A->setShortcutContext(Qt::WidgetShortcut);
        StringGridDrums->addAction(A);
    }
    StringGridDrums->installEventFilter(this);
    // The button's pressed signal comes for the left mouse button only; the filter catches the
    // others.
    BitBtnPlayPattern->installEventFilter(this);

    connect(BitBtnNextPattern, &QPushButton::clicked, this, &TDrumsPanel::NewPattern1Click);
    connect(BitBtnClearDisplayedPattern, &QPushButton::clicked, this,
        &TDrumsPanel::BitBtnClearDisplayedPatternClick);
    // The activated signal comes only from a user's choice, not from setCurrentIndex. That is why
    // ShowFeel and the clear commands can set both boxes without running these handlers.
    connect(ComboBoxJazzyFeel, &QComboBox::activated, this, &TDrumsPanel::ComboBoxJazzyFeelChange);
    connect(ComboBoxBuiltInBeats, &QComboBox::activated, this, &TDrumsPanel::ComboBoxBuiltInBeatsChange);
    // ShowList's clearing and selecting raises this signal too. Copying the list back at that
    // moment would overwrite the area's selection with that of a half-filled list.
    connect(ListBoxDrumPatterns, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FShowing)
            TakeListSelection();
    });
    // Connected to pressed, not clicked, so play starts as the button goes down. The handler does
    // not return until play has ended.
    connect(BitBtnPlayPattern, &QPushButton::pressed, this, &TDrumsPanel::BitBtnPlayPatternMouseDown);
    connect(StringGridDrums, &TDrumGridView::edited, this, [this] { FHost.MarkModified(); });
    Refresh();
}

// Asked of the host afresh on each call, so the grid follows a changed time signature at the next
// Refresh.
int32_t TDrumsPanel::Numerator() const
{
    return TimeSigUpper(FHost.TimeSignature());
}

// Rebuilds the list from the area. Items and Selected are read with one index, so Selected must
// have an entry for each item. FShowing stays true for the whole rebuild, the current row
// included.
void TDrumsPanel::ShowList()
{
    FShowing = true;
    ListBoxDrumPatterns->clear();
    for (size_t I = 0; I < FArea.Items.size(); ++I) {
        ListBoxDrumPatterns->addItem(QString::fromStdString(FArea.Items[I]));
        ListBoxDrumPatterns->item(static_cast<int>(I))->setSelected(FArea.Selected[I]);
    }
    // NoUpdate moves the current row without disturbing the selection just restored. An ItemIndex
    // outside the list is not applied.
    if (FArea.ItemIndex >= 0 && FArea.ItemIndex < ListBoxDrumPatterns->count())
        ListBoxDrumPatterns->setCurrentRow(FArea.ItemIndex, QItemSelectionModel::NoUpdate);
    FShowing = false;
}

// Copies the widget's selection and current row into the area. The loop ends at the shorter of the
// two, so it cannot write past Selected. With no current row the widget reports -1, and ItemIndex
// takes that value, which is why its readers check the range.
void TDrumsPanel::TakeListSelection()
{
    for (int I = 0; I < ListBoxDrumPatterns->count() && I < static_cast<int>(FArea.Selected.size()); ++I)
        FArea.Selected[static_cast<size_t>(I)] = ListBoxDrumPatterns->item(I)->isSelected();
    FArea.ItemIndex = ListBoxDrumPatterns->currentRow();
}

// Position 1 is jazzy and 0 is regular, the same mapping that ComboBoxJazzyFeelChange reads the
// other way. A feel other than FeelJazzy shows as "Regular".
void TDrumsPanel::ShowFeel()
{
    ComboBoxJazzyFeel->setCurrentIndex(FArea.Feel == FeelJazzy ? 1 : 0);
}

// The area's columns are set before the view gets the numerator, because the view works on the
// same area. The status bar is not touched here; callers that need it call RefreshStatus as well.
void TDrumsPanel::Refresh()
{
    SetDrumGridColumns(FArea, Numerator());
    StringGridDrums->SetNumerator(Numerator());
    ShowList();
    ShowFeel();
    StringGridDrums->update();
}

// With 5 patterns a SavedItem of 4 is kept, while 5 or -1 becomes 0. The pattern is selected in
// the area first, since ListBoxDrumPatternsClick looks there for the one to load. An empty area is
// only redrawn.
void TDrumsPanel::EnterPage(int32_t SavedItem)
{
    if (!FArea.Items.empty()) {
        FArea.ItemIndex =
            SavedItem >= 0 && SavedItem < static_cast<int32_t>(FArea.Items.size()) ? SavedItem : 0;
        FArea.SelectOnly(FArea.ItemIndex);
        ListBoxDrumPatternsClick();
    }
    Refresh();
}

// The common end of the commands. The panel is redrawn before the message appears, so the user
// reads it with the outcome already on screen. A result without message or Modified only redraws.
void TDrumsPanel::Apply(const TDrumResult& Result)
{
    Refresh();
    RefreshStatus();
    if (Result.Kind != TDrumMessageKind::None)
        FHost.ShowDrumMessage(Result.Kind, Result.Message);
    if (Result.Modified)
        FHost.MarkModified();
}

// Leaves the old texts standing when ItemIndex names no pattern. Beat and tick are fixed texts,
// because the position shown is the start of a bar; only the bar and the time are worked out.
void TDrumsPanel::RefreshStatus()
{
    if (FArea.ItemIndex < 0 || FArea.ItemIndex >= static_cast<int32_t>(FArea.Items.size()))
        return;
    // The index before the current pattern is passed, so the first pattern asks for -1. The bar
    // shown is one more than the bar that comes back.
    const TBarPosition Bar = GetBarPosition(FArea.ItemIndex - 1, FHost.Tempo(), FHost.TimeSignature());
    StatusPanels[0]->setText(QStringLiteral("Bar: %1 of %2").arg(Bar.Bar + 1).arg(FArea.Items.size()));
    StatusPanels[1]->setText(QStringLiteral("Beat: 1"));
    StatusPanels[2]->setText(QStringLiteral("Tick: 0"));
    // Each field is padded with zeros to two digits, so one minute and five seconds read
    // 00:01:05.00.
    StatusPanels[3]->setText(QStringLiteral("Time: %1:%2:%3.%4")
                                 .arg(Bar.Time.Hours, 2, 10, QChar(u'0'))
                                 .arg(Bar.Time.Minutes, 2, 10, QChar(u'0'))
                                 .arg(Bar.Time.Seconds, 2, 10, QChar(u'0'))
                                 .arg(Bar.Time.Hundredths, 2, 10, QChar(u'0')));
}

// A single selected pattern still counts as playing all: 0 or 1 selected gives "Play All Bars", 2
// or more "Play Selected Bars". Without patterns the old text stays.
void TDrumsPanel::ShowPlayAllPanel()
{
    if (!FArea.Items.empty())
        StatusPanels[4]->setText(FArea.SelectedCount() < 2 ? QStringLiteral("Play All Bars")
                                                           : QStringLiteral("Play Selected Bars"));
}

void TDrumsPanel::NewPattern1Click()
{
    Apply(NewDrumPattern(FArea, Numerator()));
}

// The result is held back until the beat box and the current cell are reset, so the redraw and any
// message come last.
void TDrumsPanel::BitBtnClearDisplayedPatternClick()
{
    const TDrumResult R = ClearDisplayedPattern(FArea);
    ComboBoxBuiltInBeats->setCurrentIndex(0);
    StringGridDrums->SetCurrentCell(0, 0);
    Apply(R);
}

void TDrumsPanel::ClearAllDrums1Click()
{
    if (!FHost.ConfirmYesNo("Do you want to clear all drum patterns?"))
        return;
    ResetDrumArea(FArea);
    FHost.ShowTimeSignature(FHost.TimeSignature());
    ComboBoxBuiltInBeats->setCurrentIndex(0);
    StringGridDrums->SetCurrentCell(0, 0);
    // ShowPlayAllPanel never blanks this panel, so it is emptied here.
    StatusPanels[4]->clear();
    Apply({true, TDrumMessageKind::None, {}});
}

void TDrumsPanel::SelectAll3Click()
{
    Apply(SelectAllPatterns(FArea));
}

void TDrumsPanel::SelectNone3Click()
{
    Apply(SelectOnePattern(FArea));
    // Apply does not touch the play caption, which depends on how many patterns are selected.
    ShowPlayAllPanel();
}

void TDrumsPanel::SelectToTop3Click()
{
    Apply(SelectPatternsToTop(FArea));
    ShowPlayAllPanel();
}

void TDrumsPanel::SelectToBottom3Click()
{
    Apply(SelectPatternsToBottom(FArea));
    ShowPlayAllPanel();
}

// A refusal is an ordinary result and goes through Apply, so no input box opens. Otherwise the
// answer, limited to 40 characters, goes to RenamePatterns as it is, and a cancelled box hands
// over an empty string.
void TDrumsPanel::Rename3Click()
{
    const TRenamePrompt Prompt = RenamePrompt(FArea);
    if (Prompt.Refusal.Kind != TDrumMessageKind::None) {
        Apply(Prompt.Refusal);
        return;
    }
    Apply(RenamePatterns(FArea, FHost.AskLine(Prompt.Caption, Prompt.Initial, 40)));
}

void TDrumsPanel::Delete3Click()
{
    Apply(DeletePatterns(FArea));
}

void TDrumsPanel::Cut3Click()
{
    Apply(CutPatterns(FArea));
}

void TDrumsPanel::Copy3Click()
{
    Apply(CopyPatterns(FArea));
}

void TDrumsPanel::Paste3Click()
{
    Apply(PastePatterns(FArea));
}

void TDrumsPanel::Duplicate1Click()
{
    Apply(DuplicatePatterns(FArea));
}

void TDrumsPanel::SelectAllandDuplicate1Click()
{
    Apply(SelectAllAndDuplicate(FArea));
}

// The list's selection is taken first, so that ChangePatternFeel works from what the user sees
// selected. The focus then goes back from the box to the list.
void TDrumsPanel::ComboBoxJazzyFeelChange(int Feel)
{
    TakeListSelection();
    Apply(ChangePatternFeel(FArea, Feel == 1 ? FeelJazzy : FeelRegular, Numerator()));
    ListBoxDrumPatterns->setFocus();
}

// Position 1 loads the beat; any other position only drops the selection. The beat's time
// signature must reach the host before Apply, whose Refresh sizes the grid by the signature the
// host reports.
void TDrumsPanel::ComboBoxBuiltInBeatsChange(int Position)
{
    FArea.DeselectAll();
    if (Position == 1)
        FHost.ShowTimeSignature(LoadBuiltInBeat(FArea));
    Apply({true, TDrumMessageKind::None, {}});
}

// Works from FArea alone, so a caller reacting to the widget has to call TakeListSelection first.
// With patterns 2 and 4 selected, 2 becomes current whichever was clicked last; with none selected
// ItemIndex keeps its value.
void TDrumsPanel::ListBoxDrumPatternsClick()
{
    // The first selected pattern from the top is shown and becomes the current one.
    for (size_t I = 0; I < FArea.Selected.size(); ++I) {
        if (FArea.Selected[I]) {
            FArea.ItemIndex = static_cast<int32_t>(I);
            break;
        }
    }
    LoadPatternIntoGrid(FArea, FArea.ItemIndex);
    // The feel comes from the pattern's own text, so the feel box follows the pattern shown and
    // not the last choice made in it.
    if (FArea.ItemIndex >= 0 && FArea.ItemIndex < static_cast<int32_t>(FArea.Items.size()))
        FArea.Feel = ParsePatternItem(FArea.Items[static_cast<size_t>(FArea.ItemIndex)]).Feel;
    Refresh();
    RefreshStatus();
    ShowPlayAllPanel();
}

// Only the left button changes what is loaded, but the host hears of each release. It gets the
// count after a left click's selection has been taken over.
void TDrumsPanel::ListBoxDrumPatternsMouseUp(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton) {
        TakeListSelection();
        ListBoxDrumPatternsClick();
    }
    FHost.PatternListMouseUp(FArea.SelectedCount());
    ShowPlayAllPanel();
}

void TDrumsPanel::Copy4Click()
{
    Apply(CopyGridSelection(FArea));
}

void TDrumsPanel::Cut4Click()
{
    Apply(CutGridSelection(FArea));
}

void TDrumsPanel::Paste4Click()
{
    Apply(PasteGridSelection(FArea));
}

void TDrumsPanel::Undo4Click()
{
    Apply(UndoGridPaste(FArea));
}

// Returning true swallows an event; what is not handled here goes on to the base class and then to
// the watched widget.
bool TDrumsPanel::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == BitBtnPlayPattern && Event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(Event)->button() != Qt::LeftButton) {
        // Every mouse button plays or stops; the left one comes as the button's press.
        if (BitBtnPlayPattern->isEnabled())
            BitBtnPlayPatternMouseDown();
        return true;
    }
    if (Watched == StringGridDrums && Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Menu ||
            (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier)) {
            // A key press carries no mouse position, so the menu opens at the grid's lower left
            // corner.
            PopupMenuGridCopyPaste->popup(StringGridDrums->mapToGlobal(QPoint(0, StringGridDrums->height())));
            return true;
        }
    }
    if (Watched == ListBoxDrumPatterns->viewport()) {
        if (Event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
            // No menu opens for an empty list or during grid play. The press is swallowed in
            // either case, so it does not reach the list and change the selection the menu is
            // about to work on.
            if (!FArea.Items.empty() && !FPlaying)
                PopupMenuDrumPatterns->popup(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
            return true;
        }
    } else if (Watched == ListBoxDrumPatterns && Event->type() == QEvent::KeyRelease) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Insert && Key->modifiers() == Qt::ShiftModifier)
            Paste3Click();
        else if (Key->key() == Qt::Key_Insert && Key->modifiers() == Qt::ControlModifier)
            Copy3Click();
        // By the time a key is released the list has already moved its selection, so arrow keys
        // load a pattern just as a click does.
        TakeListSelection();
        ListBoxDrumPatternsClick();
    }
    return QWidget::eventFilter(Watched, Event);
}

void TDrumsPanel::PlayDrumGridOnce()
{
    // Counted at the start, so a pass that is broken off counts too.
    ++PassesPlayed;
    // A bar of the grid at the song tempo, on absolute deadlines so passes never drift.
    const int32_t Numerator = std::max<int32_t>(TimeSigUpper(FHost.TimeSignature()), 1);
    const int32_t Tempo = SongTempo(FHost.Tempo());
    // Milliseconds for one bar: 4 beats at a tempo of 120 add 4 * 60000 / 120 = 2000. The product
    // is formed in 64 bits.
    FPassDeadline += int64_t(Numerator) * 60000 / Tempo;
    // Messages are processed during this wait, so a press on "Stop" or a call of StopPlaying can
    // clear FPlaying before it returns.
    if (!FHost.WaitUntil(FPassDeadline))
        FPlaying = false;
}

// Besides its look, the caption "Play" tells BitBtnPlayPatternMouseDown that nothing is running.
void TDrumsPanel::ShowPlayIdle()
{
    BitBtnPlayPattern->setText(QStringLiteral("Play"));
    BitBtnPlayPattern->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold"));
    BitBtnPlayPattern->setEnabled(true);
}

// Starts or stops grid play. The starting call stays in its loop until play ends, while WaitUntil
// processes messages; a second press therefore arrives as a nested call, takes the first branch
// and returns into the waiting one.
void TDrumsPanel::BitBtnPlayPatternMouseDown()
{
    // The caption serves as the state, here and in the loop below, so its text must match wherever
    // it is set.
    if (BitBtnPlayPattern->text() != QStringLiteral("Play")) {
        // A press while the loop runs ends it.
        FPlaying = false;
        BitBtnPlayPattern->setText(QStringLiteral("Play"));
        return;
    }
    // Playing with nothing selected selects the first pattern. The area is changed directly, so
    // the list has to be shown again.
    if (!FArea.Items.empty() && FArea.SelectedCount() == 0) {
        FArea.Selected[0] = true;
        ShowList();
    }
    FHost.LockForDrumPlay(true);
    BitBtnPlayPattern->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BitBtnPlayPattern->setText(QStringLiteral("Stop"));
    FPlaying = true;
    // The first bar is timed from now; each pass then moves the deadline on by one bar.
    FPassDeadline = FHost.NowMs();
    while (FPlaying) {
        PlayDrumGridOnce();
        // Read after each pass, so unticking the loop box during play lets the current bar finish
        // first. A caption set back to "Play", as ShowPlayIdle does, ends the loop as well.
        if (!chkLoopDrumGrid->isChecked() || BitBtnPlayPattern->text() == QStringLiteral("Play"))
            break;
    }
    // Both ways out of the loop arrive here, so the lock taken before it is released again.
    FHost.LockForDrumPlay(false);
    BitBtnPlayPattern->setText(QStringLiteral("Play"));
    BitBtnPlayPattern->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold"));
    FPlaying = false;
}
