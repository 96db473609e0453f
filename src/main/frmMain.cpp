/*
 * Builds the main window and joins its widgets to the objects that do the work. The constructor
 * makes the document, the playback and the command objects, which reach back into the window
 * through small host adapters; then come controls, menus, locks and the first document. Mouse
 * presses on the play buttons and in the editor arrive through eventFilter, the rest through
 * signals. A page switch runs in two halves: PageControl1Changing stores the page being left,
 * PageControl1Change loads the new one. The play state decides what may run: page switches and
 * previews are refused while anything plays.
 */
#include "main/frmMain.h"
#include "main/EditorCommands.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/DialogSeam.h"
#include "main/AnimatePanel.h"
#include "main/AnimatedPlayController.h"
#include "main/BarCommands.h"
#include "main/EditorGroup.h"
#include "main/MainLogic.h"
#include "main/MidiPlayController.h"
#include "main/MidiPlayPanel.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/RecentFiles.h"
#include "main/SongDocument.h"
#include "main/SongEditor.h"
#include "main/SongFileCommands.h"
#include "main/SongLabels.h"
#include "main/SongPlayback.h"
#include "main/StartUp.h"
#include "main/StatusPanels.h"
#include "main/frmMainAnimatedHost.h"
#include "main/frmMainBarsHost.h"
#include "main/frmMainEditorGroupHost.h"
#include "main/frmMainMidiPlayHost.h"
#include "main/frmMainSongFilesHost.h"
#include "main/frmMainSongLabelsHost.h"
#include "main/frmMainStartUpHost.h"
#include "midi/MidiData.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "song/AnimatedPlayer.h"
#include "song/BarGrouping.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentLines.h"
#include "song/LinePositions.h"
#include "song/LiveWait.h"
#include "song/NoteMath.h"
#include "song/ScaleDisplay.h"
#include "song/SongGenerator.h"
#include "song/TimeSig.h"
#include "views/InstrumentView.h"
#include "views/MainLayout.h"

namespace {

constexpr int EditorCharacterLimit = 128000;
const QString PlayCaption = QStringLiteral("Play MIDI");

// Both converters treat std::string as UTF-8, so text outside ASCII survives the way from the
// editor to the song code and back.
QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
std::string S(const QString& Text)
{
    return Text.toStdString();
}

// The animated instrument reads the shown page's lines from the editor and selects each line
// there while it sounds.
class TWindowLines final : public TAnimatedHost {
public:
    explicit TWindowLines(TfrmMain& Window) : W(Window) { }
    int32_t LineCount() const override { return W.RichEdit1->Count(); }
    std::string Line(int32_t Index) const override { return S(W.RichEdit1->Line(Index)); }
    int32_t CaretLine() const override { return W.CaretLine(); }
    // True makes SelectEditorLine take Index; with false it would ignore it and select the caret
    // line.
    void SelectEditorLine(int32_t Index) override { W.SelectEditorLine(Index, true); }
    bool LoopChecked() const override { return W.grpVLXPlay->chkLoopAll->isChecked(); }
    void ShowTempo(int32_t Tempo) override { W.grpVLXPlay->ShowTempo(Tempo); }
    void ClearScaleDisplay() override { W.ClearScaleDisplay(); }
    void DisplayChanged() override { W.PaintBoxInstrument->update(); }

private:
    TfrmMain& W;
};

} // namespace

// The order of construction is a chain of needs. The command objects are handed references to the
// document, the playback and the prompts, so those come first. The two play controllers are handed
// widgets, so they follow CreateControls. AddLocks needs both widgets and menu actions, and
// InitializeMainForm uses all of it.
TfrmMain::TfrmMain(TMainWindowSetup Setup, QWidget* Parent) : QMainWindow(Parent), FSetup(std::move(Setup))
{
    // A caller can put its own prompts and dialogs in the setup; without them the real ones are
    // made.
    FPrompts = FSetup.Prompts ? FSetup.Prompts : std::make_shared<TUserPrompts>();
    FDialogs = FSetup.Dialogs ? FSetup.Dialogs : std::make_shared<TDialogSeam>();
    // An empty program folder stands for no folders given, and the whole set is replaced, not just
    // that one. It has to happen before FStartUp is made, which gets its own copy of the folders.
    if (FSetup.Folders.ProgramFolder.isEmpty())
        FSetup.Folders = DefaultSettingsFolders();
    FDocument = std::make_unique<TSongDocument>(FPrompts, this);
    FPlayback = std::make_unique<TSongPlayback>(FSetup.Clock, FSetup.Timer);
    FAnimatedHost = std::make_unique<TWindowLines>(*this);
    FSongFileHost = std::make_unique<TSongFileWindowHost>(*this);
    FSongFiles = std::make_unique<TSongFileCommands>(
        *FSongFileHost, *FDocument, *FPlayback, FOptions, *FPrompts, this);
    FStartUpHost = std::make_unique<TStartUpWindowHost>(*this);
    FStartUp = std::make_unique<TStartUp>(*FStartUpHost,
        TStartUpSetup{FSetup.Arguments, FSetup.Folders, FSetup.ConfigureDevices}, FOptions, *FDocument,
        *FPlayback, *FPrompts, this);
    FBarCommandsHost = std::make_unique<TBarCommandsWindowHost>(*this);
    FBars =
        std::make_unique<TBarCommands>(*FBarCommandsHost, *FDocument, FOptions, *FDialogs, *FPrompts, this);
    FEditorGroupHost = std::make_unique<TEditorGroupWindowHost>(*this);
    FSongLabelsHost = std::make_unique<TSongLabelsWindowHost>(*this);
    FSongLabels = std::make_unique<TSongLabels>(*FSongLabelsHost, *FDocument, *FPlayback, *FDialogs, this);
    // Between two clock readings a live wait normally sleeps. A PlayWait from the setup takes the
    // place of the sleep and is not told the time to wait for.
    std::function<void(int64_t)> Idle = SleepTowards;
    if (FSetup.PlayWait)
        Idle = [this](int64_t) { FSetup.PlayWait(); };
    // LiveWait() and Animated() dereference pointers that this call fills, so it must run before a
    // preview, a label's dialog or the animated play controller can ask for them. FStopRequest is
    // handed over by reference and has to live as long as the playback.
    FPlayback->SetUpLive(
        FStopRequest, [] { QCoreApplication::processEvents(QEventLoop::AllEvents); }, std::move(Idle),
        FInstrumentDisplay, *FAnimatedHost);
    CreateControls();
    FMidiPlayHost = std::make_unique<TMidiPlayWindowHost>(*this);
    FMidiPlay = std::make_unique<TMidiPlayController>(*FMidiPlayHost, *FDocument, *FPlayback, *FPrompts,
        *BitBtnPlayArrangement, *grpPlaySettings, *GroupBoxMIDIPlay);
    FAnimatedPlayHost = std::make_unique<TAnimatedPlayWindowHost>(*this);
    FAnimatedPlay = std::make_unique<TAnimatedPlayController>(
        *FAnimatedPlayHost, *grpVLXPlay, *FDocument, *FPlayback, *FPrompts, this);
    CreateMenus();
    AddLocks();
    InitializeMainForm();
}

// After the reset, objects such as FStartUp still hold a reference to the playback, so their
// destructors must not use it.
TfrmMain::~TfrmMain()
{
    // The player's timer must be gone before the window it reports to.
    FPlayback.reset();
}

// ---------------------------------------------------------------------------------------
// Controls

void TfrmMain::CreateControls()
{
    // The window is one column with two rows, PanelTop for playing and editing and PanelBottom for
    // the instrument pages. Widgets are made from the outside in, since each one takes its parent
    // at creation.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);

    PanelTop = new QWidget(central);
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(0, 0, 0, 0);
    // The rows have stretch 2 and 1, so 600 pixels of height are split into about 400 for the top
    // and 200 for the bottom, as far as the minimum heights allow.
    column->addWidget(PanelTop, 2);

    // Play MIDI, and the song play settings with the position and clock under them.
    grpMIDIPlay = new QGroupBox(PanelTop);
    auto* midi = new QVBoxLayout(grpMIDIPlay);
    BitBtnPlayArrangement = new QPushButton(PlayCaption, grpMIDIPlay);
    BitBtnPlayArrangement->setObjectName(QStringLiteral("BitBtnPlayArrangement"));
    BitBtnPlayArrangement->setToolTip(
        QStringLiteral("Left Button=Play All   Right Button=Play Selected Lines"));
    BitBtnPlayArrangement->setMinimumHeight(34);
    // A push button's clicked signal answers the left button alone. Both buttons mean something
    // here, so the presses are caught in eventFilter, which hands the button on.
    BitBtnPlayArrangement->installEventFilter(this);
    midi->addWidget(BitBtnPlayArrangement);
    grpPlaySettings = new TPlaySettingsPanel(grpMIDIPlay);
    midi->addWidget(grpPlaySettings, 1);
    // The two play groups share one column, so the editor gets the width.
    auto* playColumn = new QVBoxLayout();
    playColumn->addWidget(grpMIDIPlay, 1);
    top->addLayout(playColumn);

    // The animated instrument with the song's tempo and time signature.
    grpVLXPlay = new TAnimatePanel(PanelTop);
    connect(grpVLXPlay, &TAnimatePanel::lblTempoClicked, this, &TfrmMain::lblTempoClick);
    connect(grpVLXPlay, &TAnimatePanel::LabelSigUpperClicked, this, &TfrmMain::LabelSigUpperClick);
    grpVLXPlay->btnPlayVLX->setToolTip(
        QStringLiteral("Left Button=Play All   Right Button=Play From Current Line"));
    grpVLXPlay->btnPlayVLX->installEventFilter(this);
    playColumn->addWidget(grpVLXPlay);

    // The editor with its duration buttons and status bars.
    grpEditor = new QGroupBox(PanelTop);
    auto* editorRow = new QHBoxLayout(grpEditor);
    PanelNoteButtons = new TNoteEntryPanel(grpEditor);
    connect(PanelNoteButtons, &TNoteEntryPanel::LabelSaveClicked, this, &TfrmMain::LabelSaveClick);
    connect(PanelNoteButtons, &TNoteEntryPanel::labelgrouplinesbybarsClicked, this,
        &TfrmMain::labelgrouplinesbybarsClick);
    connect(
        PanelNoteButtons, &TNoteEntryPanel::LabelSetBookmarkClicked, this, &TfrmMain::LabelSetBookmarkClick);
    connect(PanelNoteButtons, &TNoteEntryPanel::LabelPlayfromBookmarkClicked, this,
        &TfrmMain::LabelPlayfromBookmarkClick);
    auto* noteColumn = new QVBoxLayout();
    noteColumn->addWidget(PanelNoteButtons);
    editorRow->addLayout(noteColumn);

    auto* editorColumn = new QVBoxLayout();
    StatusBarRichEdit = new TStatusPanels({100, 100, 100, 130}, grpEditor);
    editorColumn->addWidget(StatusBarRichEdit);
    RichEdit1 = new TSongEditor(grpEditor);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Keeps the editor from opening its standard menu; the request arrives as
    // customContextMenuRequested, answered further down.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    RichEdit1->viewport()->installEventFilter(this);
    editorColumn->addWidget(RichEdit1, 1);
    // Panels are numbered from 0, so panel 3, where InitializeMainForm writes "Insert", is the
    // fourth one, 100 wide. A panel may shrink to a third of its width, here 33, unless its text
    // needs more.
    StatusBarBottom = new TStatusPanels({100, 25, 100, 100, 130}, grpEditor);
    // Made at this point because it is handed the editor and both status bars, which must exist by
    // now.
    FEditorGroup = std::make_unique<TEditorGroup>(
        *FEditorGroupHost, *FDocument, *FPlayback, *RichEdit1, *StatusBarRichEdit, *StatusBarBottom);
    editorColumn->addWidget(StatusBarBottom);
    editorRow->addLayout(editorColumn, 1);
    top->addWidget(grpEditor, 1);

    // The instrument pages: the neck or keyboard with the mixer under it.
    PanelBottom = new QWidget(central);
    auto* bottom = new QVBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(PanelBottom);
    // Room for the black playback panel; the editor above takes the rest of the height.
    PageControl1->setMinimumHeight(PageControlMinHeight);
    bottom->addWidget(PageControl1);
    column->addWidget(PanelBottom, 1);

    // The black panel that covers the instrument while a song plays.
    GroupBoxMIDIPlay = new TMidiPlayPanel(PageControl1);
    // The play panel is a child of the page control but is put in no layout here, so it doesn't
    // follow a change of size by itself. The filter sees the resize and has FMidiPlay place the
    // panel.
    PageControl1->installEventFilter(this);
    GroupBoxMixer = new TMixerPanel(PanelBottom);
    CreateDrumControls();
    connect(GroupBoxMixer, &TMixerPanel::LabelAdvancedChordOptionsClicked, this,
        &TfrmMain::LabelAdvancedChordOptionsClick);
    // The mixer gets a function rather than a pointer, since the current page changes with the tab
    // and InitializeMainForm may replace the pages altogether.
    GroupBoxMixer->Bind([this] { return &CurrentPage(); });
    connect(GroupBoxMixer, &TMixerPanel::modified, this, &TfrmMain::MarkModified);
    connect(
        GroupBoxMixer, &TMixerPanel::loopOff, this, [this] { grpVLXPlay->chkLoopAll->setChecked(false); });
    connect(GroupBoxMixer, &TMixerPanel::LabelSelectTuningClicked, this, &TfrmMain::LabelSelectTuningClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelSelectPatchClicked, this, &TfrmMain::LabelSelectPatchClick);
    // valueChanged also comes when code sets a different key, not just when the user does. Loading
    // code must block the signal or clear the modified mark afterwards, or a song just read counts
    // as changed.
    connect(grpPlaySettings->UpDownSongKey, &QSpinBox::valueChanged, this, &TfrmMain::MarkModified);
    connect(GroupBoxMixer, &TMixerPanel::LblScaleKeyClicked, this, &TfrmMain::LblScaleKeyClick);
    connect(GroupBoxMixer, &TMixerPanel::lblScaleTypeClicked, this, &TfrmMain::lblScaleTypeClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelScaleClicked, this, &TfrmMain::LabelScaleClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelScaleRightClicked, this, &TfrmMain::ClearScaleDisplay);

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TfrmMain::RichEdit1Change);
    // Extending a selection moves the caret too, so one key press can bring both signals and run
    // this handler twice. It has to give the same result when repeated.
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &QPlainTextEdit::selectionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &TSongEditor::EditorKeyDown, this,
        [this](QKeyEvent* e) { RichEdit1KeyDown(e->key(), e->text()); });
    // The preview hangs on the release of the key, with the key code translated first and
    // SourceKeyboard telling it apart from the mouse buttons 0 to 2 that eventFilter passes.
    connect(RichEdit1, &TSongEditor::EditorKeyUp, this, [this](QKeyEvent* e) {
        PreviewCurrentLine(PreviewKeyCode(e->key()), e->modifiers() & Qt::ShiftModifier, SourceKeyboard);
    });
    RichEdit1->viewport()->installEventFilter(this);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // With Ctrl or Shift the right button opens the duration picker instead.
        const Qt::KeyboardModifiers Keys = QGuiApplication::keyboardModifiers();
        if (Keys & (Qt::ControlModifier | Qt::ShiftModifier)) {
            // The argument is true when Ctrl is held, also together with Shift, and false for
            // Shift alone.
            EditorDurationClick(Keys & Qt::ControlModifier);
            return;
        }
        // The Edit menu runs the same handler through aboutToShow, so the popup and the menu are
        // brought up to date in the same way before they open.
        EditMenuEditorClick();
        mnuEditorPopUp->popup(RichEdit1->viewport()->mapToGlobal(p));
    });
    connect(PanelNoteButtons->CheckBoxAdvancedMode, &QCheckBox::toggled, this,
        &TfrmMain::CheckBoxAdvancedModeClick);
    TimerMidiPosition = new QTimer(this);
    TimerMidiPosition->setInterval(100);
    connect(TimerMidiPosition, &QTimer::timeout, this, &TfrmMain::TimerMidiPositionTimer);
    // The timer starts with the window and not with a song, so its handler is called ten times a
    // second while nothing plays as well and must cope with that.
    TimerMidiPosition->start();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab bar has changed already; a refused change goes back without a trace.
        if (index < 0 || index == Pages().FCurrentTab - 1)
            return;
        // FCurrentTab counts from 1 and the tab bar from 0. With page 2 shown, a click on the
        // third tab gives index 2; if the change is refused, index 1 is set again. FCurrentTab
        // still names the old page at this point, which is what PageControl1Changing stores.
        // Without the blocker, setting the index back would emit the signal again.
        if (!PageControl1Changing()) {
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentIndex(Pages().FCurrentTab - 1);
            return;
        }
        PageControl1Change();
    });
    setAcceptDrops(true);

    // Moving the mouse over these clears the note name of the hovered note (status panel 4).
    for (QWidget* w : std::initializer_list<QWidget*>{
             GroupBoxMixer, grpEditor, grpMIDIPlay, grpVLXPlay, PageControl1, PanelTop, PanelBottom}) {
        // Without tracking, Qt reports mouse moves only while a button is held, and the note name
        // would stay until a click.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { font-weight: bold; }"));
    CreateInstrument();
    // Naming the hints one by one leaves out the maximise button. On a visible window this call
    // would hide it, so it belongs here, before the first show.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// Returning true swallows the event; the two play buttons do so and therefore never emit clicked.
// Everything else is only watched and goes on to its widget. Some filters are installed while
// CreateControls is still running, so members made later are tested for null before use.
bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // A quick second click (Stop soon after Play) comes as a double click.
    if (Watched == BitBtnPlayArrangement &&
        (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)) {
        // The filter sees a press before the button does, even on a disabled one, so the lock has
        // to be tested by hand. The press is swallowed either way.
        if (BitBtnPlayArrangement->isEnabled())
            BitBtnPlayArrangementMouseDown(static_cast<QMouseEvent*>(Event)->button());
        return true;
    }
    if (grpVLXPlay && Watched == grpVLXPlay->btnPlayVLX &&
        (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)) {
        if (grpVLXPlay->btnPlayVLX->isEnabled())
            btnPlayVLXMouseDown(static_cast<QMouseEvent*>(Event)->button());
        return true;
    }
    if (RichEdit1 && Watched == RichEdit1->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton Button = static_cast<QMouseEvent*>(Event)->button();
        // The preview's source numbers: 0 for the left button, 1 for the right, 2 for any other.
        const int Source = Button == Qt::LeftButton ? 0 : Button == Qt::RightButton ? 1 : 2;
        // After the editor has taken the release: the preview may wait and process messages.
        QMetaObject::invokeMethod(
            this, [this, Source] { PreviewCurrentLine(0, false, Source); }, Qt::QueuedConnection);
    }
    // A resize can come before the constructor has made the controller, hence the test of
    // FMidiPlay.
    if (Watched == PageControl1 && Event->type() == QEvent::Resize && FMidiPlay)
        FMidiPlay->PlacePlayPanel();
    if (RichEdit1 != nullptr && Watched == RichEdit1->viewport() &&
        Event->type() == QEvent::MouseButtonPress) {
        const auto* Press = static_cast<QMouseEvent*>(Event);
        // Runs before the editor handles the press, so the caret is still where it was before the
        // click. The press is not swallowed, and the editor gets it afterwards.
        RichEdit1MouseDown(Press->button(), Press->modifiers());
    }
    if (Event->type() == QEvent::MouseMove)
        FEditorGroup->ClearNoteName();
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmMain::CreateMenus()
{
    // The table below copies the action pointers, so the actions must exist before it is built; a
    // null one could not be connected.
    BuildMenus(menuBar(), this);
    CreateDrumMenu();
    using TSlot = void (TfrmMain::*)();
    // One slot may serve several actions: Find1 in a menu and Find2 both run Find1Click, and the
    // popup's Undo, Cut, Copy, Paste, Delete and Select All share the slots of the Edit menu. A
    // new action needs a row here or a connection below, or choosing it does nothing.
    const std::pair<QAction*, TSlot> Slots[] = {{NewSong1, &TfrmMain::NewSong1Click},
        {OpenSong1, &TfrmMain::OpenSong1Click}, {SaveSong1, &TfrmMain::SaveSong1Click},
        {SaveSongAs1, &TfrmMain::SaveSongAs1Click}, {SaveMidiOfSong1, &TfrmMain::SaveMidiOfSong1Click},
        {TextFile1, &TfrmMain::TextFile1Click}, {Exit1, &TfrmMain::Exit1Click},
        {Undo1, &TfrmMain::Undo1Click}, {Cut1, &TfrmMain::Cut1Click}, {Copy1, &TfrmMain::Copy1Click},
        {Paste1, &TfrmMain::Paste1Click}, {Delete1, &TfrmMain::Delete1Click},
        {SelectAll1, &TfrmMain::SelectAll1Click}, {SelectNone1, &TfrmMain::SelectNone1Click},
        {SelectToTop1, &TfrmMain::SelectToTop1Click}, {SelectToBottom1, &TfrmMain::SelectToBottom1Click},
        {PopupUndo, &TfrmMain::Undo1Click}, {PopupCut, &TfrmMain::Cut1Click},
        {PopupCopy, &TfrmMain::Copy1Click}, {PopupPaste, &TfrmMain::Paste1Click},
        {PopupDelete, &TfrmMain::Delete1Click}, {PopupSelectAll, &TfrmMain::SelectAll1Click},
        {Find1, &TfrmMain::Find1Click}, {Find2, &TfrmMain::Find1Click}, {Replace1, &TfrmMain::Replace1Click},
        {Replace2, &TfrmMain::Replace1Click}, {FindNext1, &TfrmMain::FindNext1Click},
        {GoToLine1, &TfrmMain::GoToLine1Click}, {GotoLine2, &TfrmMain::GoToLine1Click},
        {Options1, &TfrmMain::Options1Click}, {NewNotepad1, &TfrmMain::NewNotepad1Click},
        {OnlineHelpSite1, &TfrmMain::OnlineHelpSite1Click}, {YouTubeSite1, &TfrmMain::YouTubeSite1Click},
        {About1, &TfrmMain::About1Click}, {PlayAll1, &TfrmMain::PlayAll1Click},
        {PlayFromCursor1, &TfrmMain::PlayFromCursor1Click},
        {PlayFromEditorBookmarkF41, &TfrmMain::PlayFromEditorBookmarkF41Click},
        {PlayAnimatedInstrument1, &TfrmMain::PlayAnimatedInstrument1Click},
        {SetEditorMarker2, &TfrmMain::SetEditorMarker2Click},
        {JumptoEditorMarkerCtrl092, &TfrmMain::JumptoEditorMarkerCtrl092Click},
        {PopupPlayFromCursor, &TfrmMain::PlayFromCursor11Click}};
    for (const auto& [Action, Slot] : Slots)
        connect(Action, &QAction::triggered, this, Slot);
    // The list is read at the click, not here, so it may change without new connections.
    // RefreshRecentMenu must follow such a change, or an item would open a different file from the
    // one it shows.
    for (int i = 0; i < 6; ++i)
        connect(RecentItems[i], &QAction::triggered, this,
            [this, i] { OpenRecentSong(FOptions.RecentFiles[i]); });
    connect(EditMenuEditor, &QMenu::aboutToShow, this, &TfrmMain::EditMenuEditorClick);
    connect(Tablature1, &QAction::triggered, this, &TfrmMain::Tablature1Click);
    connect(ReformatLinesShiftCtrlF11, &QAction::triggered, this, &TfrmMain::ReformatLinesShiftCtrlF11Click);
    connect(
        NoteMathforSelectionAltRMB1, &QAction::triggered, this, &TfrmMain::NoteMathforSelectionAltRMB1Click);
    connect(PlayMenu, &QMenu::aboutToShow, this, &TfrmMain::Play2Click);
    // The popup's selection commands work on every page.
    for (const auto& [Action, Command] : {std::pair{PopupSelectNone, TEditCommand::SelectNone},
             std::pair{PopupSelectToTop, TEditCommand::SelectToTop},
             std::pair{PopupSelectToBottom, TEditCommand::SelectToBottom}})
        connect(Action, &QAction::triggered, this, [this, Command] { RichEdit1->RunCommand(Command); });

    CreateCommandMenus();
    // AddLocks and PageControl1Change address these menus through FMenuKeys later, so they are
    // handed over first.
    for (QMenu* m : {FileMenu, EditMenuEditor, PlayMenu, EditorMenu, HelpMenu})
        FMenuKeys.Keep(m);

    // As a window-wide shortcut Esc stops a play whichever control has the focus, where a plain
    // key handler would miss keys that a child widget takes.
    auto* esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] { FormKeyDown(Qt::Key_Escape); });
    addAction(esc);
}

// Each control joins its group once; the table in ControlLocks says what a group does.
void TfrmMain::AddLocks()
{
    // On means usable, while read-only means the opposite, hence the inversion.
    FLocks.Add(TControlGroup::EditorText, [this](bool On) { RichEdit1->setReadOnly(!On); });
    for (QAction* a : {PopupUndo, PopupCut, PopupCopy, PopupSelectAll, PopupSelectNone, PopupPaste,
             PopupDelete, Duplicate4, Find2, PopupFindNext, Replace2, GotoLine2, PopupPlayFromCursor})
        FLocks.Add(TControlGroup::EditorPopup, a);
    // A locked menu's keys are locked with it.
    for (QMenu* m : {FileMenu, EditMenuEditor, EditMenuDrums, PlayMenu, HelpMenu})
        FLocks.Add(TControlGroup::MainMenus, [this, m](bool On) { FMenuKeys.Enable(m, On); });
    // A group of its own, so the lock table can decide about this menu apart from the main ones.
    FLocks.Add(TControlGroup::EditorMenu, [this](bool On) { FMenuKeys.Enable(EditorMenu, On); });
    FLocks.Add(TControlGroup::PlayMidiButton, BitBtnPlayArrangement);
    // The panels register their own controls. A control added to one of them belongs in that
    // panel's AddLocks, or it stays usable during a play.
    grpVLXPlay->AddLocks(FLocks);
    grpPlaySettings->AddLocks(FLocks);
    PanelNoteButtons->AddLocks(FLocks);
    GroupBoxMixer->AddLocks(FLocks);
}

// ---------------------------------------------------------------------------------------
// Start-up

void TfrmMain::InitializeMainForm()
{
    // The steps build on each other: the pages are filled before the tabs are made from them, the
    // product title is set before the settings are read, and the devices are checked before the
    // port is opened.
    FBulkEdit = false;
    resize(MainWindowOpeningWidth, MainWindowOpeningHeight);
    // Centres the window in the area the desktop leaves free. With an area 1920 wide starting at 0
    // and a window 1200 wide, the left edge is 960 - 600 = 360. Without a screen the position is
    // left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
    }
    PaintBoxInstrument->setVisible(true);

    // A limit of 0 or less keeps the pages as they are. The replacement must come before the
    // instruments are set up, since it discards what the pages held.
    if (FSetup.TabLimit > 0)
        Pages() = TTabPages(FSetup.TabLimit);
    const std::string message = FSetup.InstrumentList.empty()
        ? SetUpInstrumentTabs(Pages())
        : SetUpInstrumentTabs(Pages(), FSetup.InstrumentList);
    // A message is shown but does not end the start-up; the tabs are then made from whatever pages
    // there are.
    if (!message.empty())
        FPrompts->Message(this, Q(message));
    for (int n = 1; n <= Pages().Count; ++n) {
        auto* sheet = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(2, 2, 2, 2);
        // The first tab added becomes current at once and emits currentChanged. Blocked, the page
        // handlers don't run before the settings and the document are there; the switch to page 1
        // is made by hand further down.
        const QSignalBlocker block(PageControl1);
        PageControl1->addTab(sheet, Q(Tab(n).Name));
    }
    Pages().FCurrentTab = 1;

    FVersion = QStringLiteral("3.0");
    // The title takes the name of page 1. It must be set before ReadOptions, because SettingsPath
    // derives the settings file from it when the setup names none.
    FProductTitle = QStringLiteral("Vorlane ") + Q(CurrentPage().Name);
    FCaptionTitle = FProductTitle;
    setWindowTitle(FCaptionTitle);
    // The prompts take their window title from the application name, so messages from here on
    // carry the product title.
    QCoreApplication::setApplicationName(FProductTitle);
    FFretCount = 24;
    FAbortRequest = false;

    FStartUp->ReadOptions();
    // If this changes the box, its toggled signal runs CheckBoxAdvancedModeClick, which writes the
    // same value back. If the box already had that state no signal comes, and ApplyAdvancedMode at
    // the end does the work.
    PanelNoteButtons->CheckBoxAdvancedMode->setChecked(FOptions.AdvancedMode);
    SetHintsEnabled(FOptions.ShowHints);

    RefreshRecentMenu();

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    ClearEditor();

    // A stored device number may no longer exist, and this call can change it in FOptions. It
    // therefore comes after ReadOptions and before the port is opened.
    FStartUp->ConfigureDevices();

    NewUntitledDocument();
    ShowLineOnInstrument(0);
    OpenOutputPort();

    // The page switch that the blocked tab signals left out. Storing first puts the new document's
    // caret, lines and duration into page 1, so that loading brings the same state back.
    if (PageControl1Changing())
        PageControl1Change();
    FMidiDeviceValid = true;
    ApplyEditorFont();
    FInstrumentDisplay.FNeckShowsScale = false;
    FInstrumentDisplay.FKeysShowScale = false;
    StatusBarBottom->SetPanelText(3, QStringLiteral("Insert"));
    ApplyAdvancedMode();
}

void TfrmMain::RefreshRecentMenu()
{
    ShowRecentFiles(RecentItems, FOptions.RecentFiles);
}

void TfrmMain::ClearEditor()
{
    FEditorGroup->Clear();
}

void TfrmMain::showEvent(QShowEvent* Event)
{
    // A window can be shown more than once. The activation is queued only while it has not
    // happened yet, so hiding and showing the window loads no song again.
    QMainWindow::showEvent(Event);
    // After the first paint, so the window is up before a long song loads.
    if (!Activated())
        QMetaObject::invokeMethod(this, &TfrmMain::FormActivate, Qt::QueuedConnection);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event)
{
    // Any kind of address is taken here, also one that is no file; dropEvent sorts out the local
    // ones.
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* Event)
{
    QStringList paths;
    for (const QUrl& url : Event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    Event->acceptProposedAction();
    // The list is empty when nothing dropped was a local file, so the receiver must accept that.
    OpenDroppedFiles(paths);
}

void TfrmMain::closeEvent(QCloseEvent* Event)
{
    // Once closed, a further close event is accepted without asking or writing the settings again.
    if (FClosed) {
        Event->accept();
        return;
    }
    // A refusal leaves the window open and has to come before FormClose, which can't be undone.
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}

void TfrmMain::FormKeyDown(int Key)
{
    if (Key != Qt::Key_Escape)
        return;
    // Set whatever is running, so work that watches this flag stops as well. Of the three kinds of
    // play at most one is under way, because the playback holds a single state.
    FAbortRequest = true;
    if (PlayingAnimated())
        FPlayback->Animated().RequestStop();
    else if (PlayingMidi())
        StopMidiPlayback();
    else if (PlayingDrumGrid())
        DrumsPanel->StopPlaying();
}

void TfrmMain::CheckBoxAdvancedModeClick()
{
    FOptions.AdvancedMode = PanelNoteButtons->CheckBoxAdvancedMode->isChecked();
    ApplyAdvancedMode();
}

void TfrmMain::ApplyAdvancedMode()
{
    // The panels are hidden and not removed, so their values still count in simple mode; the song
    // key in grpPlaySettings, for one, is still read by LiveSound.
    const bool a = FOptions.AdvancedMode;
    for (QWidget* w : std::initializer_list<QWidget*>{grpPlaySettings, GroupBoxMixer, StatusBarRichEdit,
             StatusBarBottom, PanelNoteButtons->LabelOneTimeNoteSelector})
        w->setVisible(a);
    ShowAdvancedCommands(a);
    grpVLXPlay->ShowTimeSignatureLabels(a);
    // Comes last, because the space to share out depends on which panels are now visible.
    FormResize();
}

// ---------------------------------------------------------------------------------------
// Song document

QString TfrmMain::ProgramFolder() const
{
    return FSetup.Folders.ProgramFolder;
}

QString TfrmMain::SettingsPath() const
{
    // A file named in the setup wins; otherwise the path follows from the product title, which
    // must have been set by then.
    return FSetup.SettingsFile.isEmpty() ? SettingsFilePath(FProductTitle) : FSetup.SettingsFile;
}

void TfrmMain::UpdateCaption()
{
    setWindowTitle(MainCaption(FCaptionTitle, SongFileName()));
}

void TfrmMain::ShowModifiedMark()
{
    FEditorGroup->ShowModifiedMark();
}

bool TfrmMain::AskSaveChanges()
{
    // False means the caller must leave the song alone and give up what it was about to do. The
    // callback is run for Yes.
    return FDocument->AskSaveChanges([this] { SaveSong1Click(); });
}

std::vector<std::string> TfrmMain::EditorLines() const
{
    std::vector<std::string> lines;
    const QStringList l = RichEdit1->Lines();
    lines.reserve(l.size());
    for (const QString& s : l)
        lines.push_back(S(s));
    return lines;
}

void TfrmMain::ShowTimeSignature()
{
    grpVLXPlay->LayOutTimeSignature(TimeSigUpper(Song().TimeSignature), TimeSigLower(Song().TimeSignature));
}

void TfrmMain::ShowTempo()
{
    grpVLXPlay->ShowTempo(Song().Tempo);
}

// ---------------------------------------------------------------------------------------
// Editor access

void TfrmMain::LoadEditorFromInstrument(int Index)
{
    // Index counts from 0, one less than FCurrentTab. An index outside the pages does nothing, so
    // the editor keeps its text.
    if (Index < 0 || Index >= Pages().Count)
        return;
    FEditorGroup->SetLines(Pages().FTabLines[Index]);
}

void TfrmMain::StoreEditorToInstrument(int Index)
{
    if (Index < 0 || Index >= Pages().Count)
        return;
    // Overwrites the page's stored lines with the editor's text. Called with the wrong index it
    // would put one instrument's lines on another's page, so it must run before FCurrentTab
    // changes.
    Pages().FTabLines[Index] = EditorLines();
}

void TfrmMain::SelectEditorLine(int Line, bool UseLine)
{
    // Line is ignored unless UseLine is true; the caret line is taken instead.
    const int l = UseLine ? Line : CaretLine();
    SelectLines(l, l);
    // On a drums page the focus stays where it is.
    if (!IsDrumsPage())
        RichEdit1->setFocus();
    RichEdit1->ensureCursorVisible();
}

bool TfrmMain::IsDrumsPage() const
{
    // The comparison is exact, so the kind in an instrument list has to be spelled with the
    // capital D.
    return CurrentPage().Kind == "Drums";
}

void TfrmMain::MarkModified()
{
    FEditorGroup->MarkModified();
}

// ---------------------------------------------------------------------------------------
// Instrument pages

bool TfrmMain::PageControl1Changing()
{
    // False refuses the switch, and the caller sets the tab back. Until this has returned,
    // FCurrentTab must still name the page being left, because CurrentPage() is where everything
    // is stored.
    if (AnyPlayback())
        return false;
    TTabStorage& page = CurrentPage();
    if (IsDrumsPage()) {
        // A drums page keeps its current pattern where other pages keep the caret line.
        page.SavedCaretLine = FDrumArea.ItemIndex;
        // Leaves early, so the lines, the scroll position, the selection and the duration stored
        // for a drums page are not touched here.
        return true;
    }
    page.SavedCaretLine = CaretLine();
    page.SavedTopLine = FirstVisibleLine();
    StoreEditorToInstrument(Pages().FCurrentTab - 1);
    int first = 0, last = 0;
    page.SavedHasSelection = GetSelectedLineRange(first, last);
    if (page.SavedHasSelection) {
        page.SavedSelFirst = first;
        page.SavedSelLast = last;
    } else {
        // Without a selection both ends are set to the caret line, so no old range stays behind in
        // the page.
        page.SavedSelFirst = page.SavedCaretLine;
        page.SavedSelLast = page.SavedCaretLine;
    }
    page.DurationCode = PanelNoteButtons->DurationCode();
    return true;
}

void TfrmMain::PageControl1Change()
{
    // No tab at all gives index -1, which becomes 0 and so page 1. FCurrentTab is set before
    // anything else, since CurrentPage() and IsDrumsPage() go by it.
    const int i = std::max(0, PageControl1->currentIndex());
    Pages().FCurrentTab = i + 1;
    TTabStorage& page = CurrentPage();
    const bool drums = IsDrumsPage();
    if (!drums)
        ClearScaleDisplay();
    LoadEditorFromInstrument(i);
    GroupBoxMixer->LoadMixerFromInstrument(page);
    if (QWidget* sheet = PageControl1->widget(i)) {
        // There is one instrument view, one drums panel and one mixer for all pages. Adding them
        // to this sheet's layout gives them a new parent, which takes them off the sheet they were
        // on; their order here is their order from top to bottom.
        sheet->layout()->addWidget(PaintBoxInstrument);
        sheet->layout()->addWidget(DrumsPanel);
        sheet->layout()->addWidget(GroupBoxMixer);
    }
    ShowDrumsPage(drums);
    SelectDurationButton(page.DurationCode);

    if (!drums) {
        const int count = RichEdit1->Count();
        if (count > 0) {
            // A saved line of -1 means none: the caret stays where loading left it.
            if (page.SavedCaretLine >= 0 && page.SavedCaretLine < count - 1)
                GotoEditorLine(page.SavedCaretLine, false);
            // Guards against a page whose text has become shorter: with 10 lines a saved top line
            // of 9 is still used and 10 is not. The scrolling follows the caret move, which may
            // itself have scrolled the editor.
            if (page.SavedTopLine >= 0 && page.SavedTopLine <= count - 1)
                ScrollToFirstVisibleLine(page.SavedTopLine);
            RichEdit1->MoveCaret(static_cast<int>(RichEdit1->Line(CaretLine()).size()));
            // Restored last, since moving the caret would drop the selection again.
            if (page.SavedHasSelection && page.SavedSelFirst >= 0 && page.SavedSelLast >= 0)
                SelectLines(page.SavedSelFirst, page.SavedSelLast);
        }
        FEditorGroup->UpdateBackground();
        EditMenuEditor->menuAction()->setVisible(true);
        EditMenuDrums->menuAction()->setVisible(false);
    } else {
        EditMenuEditor->menuAction()->setVisible(false);
        EditMenuDrums->menuAction()->setVisible(true);
        // For a drums page the saved caret line holds the number of its pattern, as
        // PageControl1Changing stored it.
        DrumsPanel->EnterPage(page.SavedCaretLine);
    }
    // A drums page has no use for the editor's menus, nor for their keys.
    FMenuKeys.SetOnPage(EditMenuEditor, !drums);
    FMenuKeys.Enable(EditorMenu, !drums);
    {
        // Solo does not outlast a page switch. The box is cleared with its signals blocked so that
        // no handler takes it for a click, and the page's own flag is therefore cleared by hand
        // below.
        const QSignalBlocker block(GroupBoxMixer->CheckBoxSoloInstrument);
        GroupBoxMixer->CheckBoxSoloInstrument->setChecked(false);
    }
    page.Solo = false;
    UpdateCaption();
    FormResize();
    grpVLXPlay->setTitle(QStringLiteral("Animate ") + Q(page.Name));
}

void TfrmMain::SelectDurationButton(int32_t Code)
{
    PanelNoteButtons->SelectDurationButton(Code, FDurationToken);
    UpdateRestGlyph(FDurationToken);
}

void TfrmMain::LockControls(TPlayState Running)
{
    // Locks and unlocks alike: called with Idle it releases what an earlier call locked. It must
    // be called again when a play ends, or the controls stay locked.
    FLocks.Apply(Running, IsDrumsPage());
    // Unlocking lifts the lock only; the editor's own rules then say again what can run.
    if (Running == TPlayState::Idle && !IsDrumsPage()) {
        FEditorGroup->EnableCommands();
        ShowFindCommands();
    }
}

// ---------------------------------------------------------------------------------------
// The instrument and the animated instrument

bool TfrmMain::ShowLineOnInstrument(int Line)
{
    // The leading :: picks the free function; the plain name would find this method. The editor's
    // current text is shown, not the lines stored in the page, which may be older.
    const bool Shown =
        ::ShowLineOnInstrument(FInstrumentDisplay, CurrentPage(), S(RichEdit1->Line(Line)), Song().Tempo);
    PaintBoxInstrument->update();
    return Shown;
}

void TfrmMain::ClearScaleDisplay()
{
    ::ClearScaleDisplay(FInstrumentDisplay, CurrentPage());
    // update() only schedules the painting, so several changes within one handler are painted
    // once.
    PaintBoxInstrument->update();
}

// The key is read back from the mixer's label and the type from FScaleDefinition. Both must be up
// to date before this call, and the label's text is data here and not just display.
void TfrmMain::ShowScale()
{
    ::ShowScale(FInstrumentDisplay, CurrentPage(), GroupBoxMixer->LblScaleKey->text().toStdString(),
        FScaleDefinition.toStdString());
    PaintBoxInstrument->update();
}

int TfrmMain::WaitMilliseconds(uint32_t Ms, bool Pump)
{
    // The result is 0 whatever happens, so it doesn't tell a caller whether the wait was cut
    // short.
    FPlayback->LiveWait().WaitMilliseconds(Ms, Pump);
    return 0;
}

TLiveSound TfrmMain::LiveSound()
{
    // Key, transposition and tempo are copied as they are now. Build a new one for each preview; a
    // kept one would go on with old values.
    return TLiveSound{OutputPort(), FPlayback->LiveWait(), grpPlaySettings->UpDownSongKey->value(),
        FPlayback->Animated().PlayTranspose(), Song().Tempo, [this] { PaintBoxInstrument->update(); }};
}

void TfrmMain::PreviewCurrentLine(int Key, bool, int Source)
{
    // Tested here and not just by the callers: a mouse preview is queued, and a play may have
    // started before it gets its turn.
    if (AnyPlayback())
        return;
    const TLinePreview Preview = ::PreviewCurrentLine(
        FInstrumentDisplay, CurrentPage(), LiveSound(), S(RichEdit1->Line(CaretLine())), Key, Source, false);
    // Without a note name the status panel keeps what it shows.
    if (Preview.NoteName)
        FEditorGroup->ShowNoteName(*Preview.NoteName);
    PaintBoxInstrument->update();
}

void TfrmMain::btnPlayVLXMouseDown(Qt::MouseButton Button)
{
    // False plays the page from its start, true from the caret line. Other buttons do nothing.
    if (Button == Qt::LeftButton)
        PlayEditorLines(false);
    else if (Button == Qt::RightButton)
        PlayEditorLines(true);
}

void TfrmMain::PlayFromCursor11Click()
{
    // Unlike the button, which passes its press on during a play too, this command does nothing
    // while anything plays.
    if (!AnyPlayback())
        PlayEditorLines(true);
}

void TfrmMain::PlayAnimatedInstrument1Click()
{
    if (!IsDrumsPage())
        PlayEditorLines(false);
}

void TfrmMain::Play2Click()
{
    // Set each time the menu opens, because the caption depends on the page shown.
    PlayAnimatedInstrument1->setText(Q(PlayAnimatedCaption(CurrentPage())));
}

// ---------------------------------------------------------------------------------------
// Song playback

// ---------------------------------------------------------------------------------------
// Exports

TfrmMain::TEditorView TfrmMain::SaveEditorView() const
{
    TEditorView v;
    v.Top = FirstVisibleLine();
    v.Selected = GetSelectedLineRange(v.First, v.Last);
    // Without a selection the caret line fills both ends, so RestoreEditorView has a line to go to
    // in either case.
    if (!v.Selected)
        v.First = v.Last = CaretLine();
    return v;
}

void TfrmMain::RestoreEditorView(const TEditorView& View)
{
    // Undoes SaveEditorView by line numbers, so the lines must not have moved in between. Without
    // a selection the caret goes to the start of its line; the column is not kept.
    if (View.Selected)
        SelectLines(View.First, View.Last);
    else
        RichEdit1->SetSelection(RichEdit1->LineStart(View.First), 0);
    // After the selection, which may have scrolled the editor.
    ScrollToFirstVisibleLine(View.Top);
}

// ---------------------------------------------------------------------------------------
// Bars and the tablature

void TfrmMain::ReformatLinesShiftCtrlF11Click()
{
    if (!IsDrumsPage())
        GroupLinesByBars();
}

void TfrmMain::labelgrouplinesbybarsClick()
{
    // An empty editor gets a message here, while the menu command above goes straight to the
    // grouping.
    if (RichEdit1->Count() > 0)
        GroupLinesByBars();
    else
        FPrompts->Message(this, Q(std::string(GroupNeedsLinesMessage)));
}

void TfrmMain::RichEdit1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    // Alt with the right button groups the lines. Ctrl and Shift with the same button are dealt
    // with where the context menu is requested, so the three keys must be kept apart when one is
    // changed.
    if (AnyPlayback() || Button != Qt::RightButton)
        return;
    if (Modifiers & Qt::AltModifier)
        GroupLinesByBars();
}
