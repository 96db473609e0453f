#include "main/frmMain.h"
#include "main/EditorCommands.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/DialogSeam.h"
#include "dialogs/frmTab.h"
#include "main/AnimatePanel.h"
#include "main/Auditions.h"
#include "main/MainLogic.h"
#include "main/MidiPlayPanel.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlayMidi.h"
#include "main/PlaySettingsPanel.h"
#include "main/RecentFiles.h"
#include "main/SongDocument.h"
#include "main/SongEditor.h"
#include "main/SongPlayback.h"
#include "main/StatusPanels.h"
#include "midi/MidiData.h"
#include "midi/MidiDevice.h"
#include "midi/MidiIterator.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "song/AnimatedPlayer.h"
#include "song/BarGrouping.h"
#include "song/Exports.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentLines.h"
#include "song/LinePositions.h"
#include "song/LiveWait.h"
#include "song/NoteMath.h"
#include "song/ScaleDisplay.h"
#include "song/SongGenerator.h"
#include "song/TimeSig.h"
#include "views/InstrumentView.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

constexpr int EditorCharacterLimit = 128000;
const QColor EmptyEditorColor(192, 192, 192);
const QString PlayCaption = QStringLiteral("Play MIDI");
const QString StopCaption = QStringLiteral("Stop");

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
std::string S(const QString& Text)
{
    return Text.toStdString();
}

const QString AnimatedPlayCaptionText = QStringLiteral("Play");
const QString AnimatedStopCaptionText = QStringLiteral("Stop");

// The animated instrument reads the shown page's lines from the editor and selects each line
// there while it sounds.
class TWindowLines final : public TAnimatedHost {
public:
    explicit TWindowLines(TfrmMain& Window) : W(Window) { }
    int32_t LineCount() const override { return W.RichEdit1->Count(); }
    std::string Line(int32_t Index) const override { return S(W.RichEdit1->Line(Index)); }
    int32_t CaretLine() const override { return W.CaretLine(); }
    void SelectEditorLine(int32_t Index) override { W.SelectEditorLine(Index, true); }
    bool LoopChecked() const override { return W.grpVLXPlay->chkLoopAll->isChecked(); }
    void ShowTempo(int32_t Tempo) override { W.grpVLXPlay->ShowTempo(Tempo); }
    void ClearScaleDisplay() override { W.ClearScaleDisplay(); }
    void DisplayChanged() override { W.PaintBoxInstrument->update(); }

private:
    TfrmMain& W;
};

} // namespace

TfrmMain::TfrmMain(TMainWindowSetup Setup, QWidget* Parent) : QMainWindow(Parent), FSetup(std::move(Setup))
{
    FPrompts = FSetup.Prompts ? FSetup.Prompts : std::make_shared<TUserPrompts>();
    FDialogs = FSetup.Dialogs ? FSetup.Dialogs : std::make_shared<TDialogSeam>();
    if (FSetup.Folders.ProgramFolder.isEmpty())
        FSetup.Folders = DefaultSettingsFolders();
    FDocument = std::make_unique<TSongDocument>(FPrompts, this);
    FPlayback = std::make_unique<TSongPlayback>(FSetup.Clock, FSetup.Timer);
    FAnimatedHost = std::make_unique<TWindowLines>(*this);
    std::function<void(int64_t)> Idle = SleepTowards;
    if (FSetup.PlayWait)
        Idle = [this](int64_t) { FSetup.PlayWait(); };
    FPlayback->SetUpLive(
        FStopRequest, [] { QCoreApplication::processEvents(QEventLoop::AllEvents); }, std::move(Idle),
        FInstrumentDisplay, *FAnimatedHost);
    CreateControls();
    CreateMenus();
    AddLocks();
    InitializeMainForm();
}

TfrmMain::~TfrmMain()
{
    // The player's timer must be gone before the window it reports to.
    FPlayback.reset();
}

// ---------------------------------------------------------------------------------------
// Controls

void TfrmMain::CreateControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);

    PanelTop = new QWidget(central);
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PanelTop, 2);

    // Play MIDI, and the song play settings with the position and clock under them.
    grpMIDIPlay = new QGroupBox(PanelTop);
    auto* midi = new QVBoxLayout(grpMIDIPlay);
    BitBtnPlayArrangement = new QPushButton(PlayCaption, grpMIDIPlay);
    BitBtnPlayArrangement->setObjectName(QStringLiteral("BitBtnPlayArrangement"));
    BitBtnPlayArrangement->setToolTip(
        QStringLiteral("Left Button=Play All   Right Button=Play Selected Lines"));
    BitBtnPlayArrangement->setMinimumHeight(34);
    BitBtnPlayArrangement->installEventFilter(this);
    SetPlayCaption(false);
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
    SetAnimatedCaption(false);
    playColumn->addWidget(grpVLXPlay);

    // The editor with its duration buttons and status bars.
    grpEditor = new QGroupBox(PanelTop);
    auto* editorRow = new QHBoxLayout(grpEditor);
    PanelNoteButtons = new TNoteEntryPanel(grpEditor);
    connect(PanelNoteButtons, &TNoteEntryPanel::LabelSaveClicked, this, &TfrmMain::LabelSaveClick);
    connect(PanelNoteButtons, &TNoteEntryPanel::labelgrouplinesbybarsClicked, this,
        &TfrmMain::labelgrouplinesbybarsClick);
    editorRow->addWidget(PanelNoteButtons);

    auto* editorColumn = new QVBoxLayout();
    StatusBarRichEdit = new TStatusPanels({100, 100, 100, 130}, grpEditor);
    editorColumn->addWidget(StatusBarRichEdit);
    RichEdit1 = new TSongEditor(grpEditor);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    RichEdit1->viewport()->installEventFilter(this);
    editorColumn->addWidget(RichEdit1, 1);
    StatusBarBottom = new TStatusPanels({100, 25, 100, 100, 130}, grpEditor);
    editorColumn->addWidget(StatusBarBottom);
    editorRow->addLayout(editorColumn, 1);
    top->addWidget(grpEditor, 1);

    // The instrument pages: the neck or keyboard with the mixer under it.
    PanelBottom = new QWidget(central);
    auto* bottom = new QVBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(PanelBottom);
    // Room for the black playback panel; the editor above takes the rest of the height.
    PageControl1->setMinimumHeight(150);
    bottom->addWidget(PageControl1);
    column->addWidget(PanelBottom, 1);

    // The black panel that covers the instrument while a song plays.
    GroupBoxMIDIPlay = new TMidiPlayPanel(PageControl1);
    PageControl1->installEventFilter(this);
    GroupBoxMixer = new TMixerPanel(PanelBottom);
    CreateDrumControls();
    connect(GroupBoxMixer, &TMixerPanel::LabelAdvancedChordOptionsClicked, this,
        &TfrmMain::LabelAdvancedChordOptionsClick);
    GroupBoxMixer->Bind([this] { return &CurrentPage(); });
    connect(GroupBoxMixer, &TMixerPanel::modified, this, &TfrmMain::MarkModified);
    connect(
        GroupBoxMixer, &TMixerPanel::loopOff, this, [this] { grpVLXPlay->chkLoopAll->setChecked(false); });
    connect(GroupBoxMixer, &TMixerPanel::LabelSelectTuningClicked, this, &TfrmMain::LabelSelectTuningClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelSelectPatchClicked, this, &TfrmMain::LabelSelectPatchClick);
    connect(grpPlaySettings->UpDownSongKey, &QSpinBox::valueChanged, this, &TfrmMain::MarkModified);
    connect(GroupBoxMixer, &TMixerPanel::LblScaleKeyClicked, this, &TfrmMain::LblScaleKeyClick);
    connect(GroupBoxMixer, &TMixerPanel::lblScaleTypeClicked, this, &TfrmMain::lblScaleTypeClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelScaleClicked, this, &TfrmMain::LabelScaleClick);
    connect(GroupBoxMixer, &TMixerPanel::LabelScaleRightClicked, this, &TfrmMain::ClearScaleDisplay);

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TfrmMain::RichEdit1Change);
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &QPlainTextEdit::selectionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &TSongEditor::EditorKeyDown, this,
        [this](QKeyEvent* e) { RichEdit1KeyDown(e->key(), e->text()); });
    connect(RichEdit1, &TSongEditor::EditorKeyUp, this, [this](QKeyEvent* e) {
        PreviewCurrentLine(PreviewKeyCode(e->key()), e->modifiers() & Qt::ShiftModifier, SourceKeyboard);
    });
    RichEdit1->viewport()->installEventFilter(this);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // With Ctrl or Shift the right button opens the duration picker instead.
        const Qt::KeyboardModifiers Keys = QGuiApplication::keyboardModifiers();
        if (Keys & (Qt::ControlModifier | Qt::ShiftModifier)) {
            EditorDurationClick(Keys & Qt::ControlModifier);
            return;
        }
        EditMenuEditorClick();
        mnuEditorPopUp->popup(RichEdit1->viewport()->mapToGlobal(p));
    });
    connect(PanelNoteButtons->CheckBoxAdvancedMode, &QCheckBox::toggled, this,
        &TfrmMain::CheckBoxAdvancedModeClick);
    TimerMidiPosition = new QTimer(this);
    TimerMidiPosition->setInterval(100);
    connect(TimerMidiPosition, &QTimer::timeout, this, &TfrmMain::TimerMidiPositionTimer);
    TimerMidiPosition->start();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab bar has changed already; a refused change goes back without a trace.
        if (index < 0 || index == Pages().FCurrentTab - 1)
            return;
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
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { font-weight: bold; }"));
    CreateInstrument();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // A quick second click (Stop soon after Play) comes as a double click.
    if (Watched == BitBtnPlayArrangement &&
        (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)) {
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
        const int Source = Button == Qt::LeftButton ? 0 : Button == Qt::RightButton ? 1 : 2;
        // After the editor has taken the release: the preview may wait and process messages.
        QMetaObject::invokeMethod(
            this, [this, Source] { PreviewCurrentLine(0, false, Source); }, Qt::QueuedConnection);
    }
    if (Watched == PageControl1 && Event->type() == QEvent::Resize)
        PlaceMidiPlayPanel();
    if (RichEdit1 != nullptr && Watched == RichEdit1->viewport() &&
        Event->type() == QEvent::MouseButtonPress) {
        const auto* Press = static_cast<QMouseEvent*>(Event);
        RichEdit1MouseDown(Press->button(), Press->modifiers());
    }
    if (Event->type() == QEvent::MouseMove && !StatusBarBottom->PanelText(4).isEmpty())
        StatusBarBottom->SetPanelText(4, QString());
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmMain::CreateMenus()
{
    BuildMenus(menuBar(), this);
    CreateDrumMenu();
    using TSlot = void (TfrmMain::*)();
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

    auto* esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] { FormKeyDown(Qt::Key_Escape); });
    addAction(esc);
}

// Each control joins its group once; the table in ControlLocks says what a group does.
void TfrmMain::AddLocks()
{
    FLocks.Add(TControlGroup::EditorText, [this](bool On) { RichEdit1->setReadOnly(!On); });
    for (QAction* a : {PopupUndo, PopupCut, PopupCopy, PopupSelectAll, PopupSelectNone, PopupPaste,
             PopupDelete, Find2, PopupFindNext, Replace2, GotoLine2})
        FLocks.Add(TControlGroup::EditorPopup, a);
    for (QMenu* m : {FileMenu, EditMenuEditor, EditMenuDrums, PlayMenu, HelpMenu})
        FLocks.Add(TControlGroup::MainMenus, m);
    FLocks.Add(TControlGroup::EditorMenu, EditorMenu);
    FLocks.Add(TControlGroup::PlayMidiButton, BitBtnPlayArrangement);
    grpVLXPlay->AddLocks(FLocks);
    grpPlaySettings->AddLocks(FLocks);
    PanelNoteButtons->AddLocks(FLocks);
    GroupBoxMixer->AddLocks(FLocks);
}

// ---------------------------------------------------------------------------------------
// Start-up

void TfrmMain::InitializeMainForm()
{
    FBulkEdit = false;
    resize(815, 599);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
    }
    PaintBoxInstrument->setVisible(true);

    if (FSetup.TabLimit > 0)
        Pages() = TTabPages(FSetup.TabLimit);
    const std::string message = FSetup.InstrumentList.empty()
        ? SetUpInstrumentTabs(Pages())
        : SetUpInstrumentTabs(Pages(), FSetup.InstrumentList);
    if (!message.empty())
        FPrompts->Message(this, Q(message));
    for (int n = 1; n <= Pages().Count; ++n) {
        auto* sheet = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(2, 2, 2, 2);
        const QSignalBlocker block(PageControl1);
        PageControl1->addTab(sheet, Q(Tab(n).Name));
    }
    Pages().FCurrentTab = 1;

    FVersion = QStringLiteral("3.0");
    FProductTitle = QStringLiteral("Vorlane ") + Q(CurrentPage().Name);
    FCaptionTitle = FProductTitle;
    setWindowTitle(FCaptionTitle);
    QCoreApplication::setApplicationName(FProductTitle);
    FFretCount = 24;
    FActivated = false;
    FAbortRequest = false;

    {
        QSettings store(SettingsPath(), QSettings::IniFormat);
        FOptions = ReadSettings(store, FSetup.Folders);
    }
    PanelNoteButtons->CheckBoxAdvancedMode->setChecked(FOptions.AdvancedMode);
    SetHintsEnabled(FOptions.ShowHints);

    RefreshRecentMenu();

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    ClearEditor();

    // The built-in synth is always there as device -1; only sequencer ports can disappear.
    if (FSetup.ConfigureDevices) {
        QSettings store(SettingsPath(), QSettings::IniFormat);
        TMidiDeviceSettings sound = ReadSynthSettings(store);
        // A sound problem (no audio device, no sound font) is told once; it must not stop the
        // start-up, so it shows in the status line rather than in a box.
        QPointer<TfrmMain> self(this);
        sound.Report = [self](const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [self, text] {
                        if (self)
                            self->statusBar()->showMessage(QString::fromStdString(text), 20000);
                    },
                    Qt::QueuedConnection);
        };
        ConfigureMidiDevices(std::move(sound));
    }
    FOptions.MidiDevice =
        CheckedMidiDevice(FOptions.MidiDevice, static_cast<int32_t>(MidiOutputDeviceNames().size()));

    NewUntitledDocument();
    ShowLineOnInstrument(0);
    OpenOutputPort();

    if (PageControl1Changing())
        PageControl1Change();
    FMidiDeviceValid = true;
    ApplyEditorFont();
    FInstrumentDisplay.FNeckShowsScale = false;
    FInstrumentDisplay.FKeysShowScale = false;
    StatusBarBottom->SetPanelText(3, QStringLiteral("Insert"));
    ApplyAdvancedMode();
}

void TfrmMain::OpenOutputPort()
{
    QPointer<TfrmMain> Self(this);
    FPlayback->OpenPortInBackground(FOptions.MidiDevice, [Self](const std::string& Error) {
        QMetaObject::invokeMethod(
            Self,
            [Self, Error] {
                if (Self)
                    Self->FPrompts->Error(Self, Q(Error));
            },
            Qt::QueuedConnection);
    });
}

void TfrmMain::ApplyEditorFont()
{
    QFont f(FOptions.FontName);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(FOptions.FontSize);
    const TFontStyles s = StyleCodeToFontStyles(FOptions.FontStyle);
    f.setBold(s.Bold);
    f.setItalic(s.Italic);
    f.setUnderline(s.Underline);
    f.setStrikeOut(s.StrikeOut);
    RichEdit1->setFont(f);
    QPalette p = RichEdit1->palette();
    const int c = FOptions.FontColor; // $BBGGRR
    p.setColor(QPalette::Text, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    RichEdit1->setPalette(p);
    UpdateEditorBackground();
}

void TfrmMain::RefreshRecentMenu()
{
    ShowRecentFiles(RecentItems, FOptions.RecentFiles);
}

void TfrmMain::NewUntitledDocument()
{
    ClearEditor();
    const QString untitled = FDocument->UntitledFileName(ProgramFolder());
    FOptions.LastFileName = untitled;
    FDocument->NewFile(untitled);
    UpdateCaption();
    if (PlayingAnimated())
        FPlayback->SetState(TPlayState::Idle);
    FSongTitle.clear();
    ResetSongState();
}

void TfrmMain::ClearEditor()
{
    ++FLoadingEditor;
    RichEdit1->Clear();
    --FLoadingEditor;
}

void TfrmMain::ResetSongState()
{
    Pages().FCurrentTab = 1;
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    if (PlayingDrumGrid())
        FPlayback->SetState(TPlayState::Idle);
    ClearScaleDisplay();
    grpPlaySettings->Reset();
    PanelNoteButtons->ClearDottedAndTriplet();
    GroupBoxMixer->CheckBoxMuteInstrument->setChecked(false);
    GroupBoxMixer->CheckBoxSoloInstrument->setChecked(false);
    CurrentPage().Mute = false;
    CurrentPage().Solo = false;
    grpVLXPlay->chkLoopAll->setChecked(false);
    ShowScaleDefaults();

    SelectDurationButton(3);
    for (int n = 1; n <= Pages().Count; ++n)
        ResetPageForNewSong(Tab(n));
    SelectDurationButton(CurrentPage().DurationCode);
}

void TfrmMain::ShowScaleDefaults()
{
    FScaleDefinition = Q(std::string(DefaultScaleDefinition));
    FScaleName = Q(std::string(DefaultScaleName));
    FChordTypeIndex = 0;
    GroupBoxMixer->ShowScale(Q(std::string(DefaultScaleKeyText)), FScaleDefinition);
}

void TfrmMain::FormActivate()
{
    if (FActivated)
        return;
    FActivated = true;
    const QString name = CommandLineFileName(FSetup.Arguments);
    if (const QString notice = CommandLineSongNotice(name); !notice.isEmpty())
        statusBar()->showMessage(notice);
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const QString path = QFileInfo(name).absoluteFilePath();
        if (ReadSongFile(path)) {
            FDocument->SetFileName(path);
            FOptions.LastFileName = path;
            UpdateCaption();
            ShowLineOnInstrument(0);
            return;
        }
        FPrompts->Message(this, QStringLiteral("Open Failed"));
    }
    ResetSong(false);
    PageControl1Change();
}

void TfrmMain::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    // After the first paint, so the window is up before a long song loads.
    if (!FActivated)
        QMetaObject::invokeMethod(this, &TfrmMain::FormActivate, Qt::QueuedConnection);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event)
{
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
    OpenDroppedFiles(paths);
}

void TfrmMain::OpenDroppedFiles(const QStringList& Paths)
{
    if (Paths.isEmpty())
        return;
    const QString path = QFileInfo(Paths.first()).absoluteFilePath();
    if (!QFileInfo(path).isFile() || !IsSongFileForPage(path, Tab(1).FileExt))
        return;
    if (AnyPlayback())
        return;
    if (!AskSaveChanges())
        return;
    if (!ReadSongFile(path)) {
        FPrompts->Message(this, QStringLiteral("Open Failed"));
        return;
    }
    FDocument->SetFileName(path);
    FOptions.LastFileName = path;
    UpdateCaption();
}

bool TfrmMain::FormCloseQuery()
{
    if (PlayingAnimated()) {
        // The pass under way ends at its next wait and puts the page's sound back.
        FPlayback->Animated().RequestStop();
        FPrompts->Message(this, QStringLiteral("Please stop instrument playback before exiting program"));
        return false;
    }
    StopMidiPlayback();
    FStopRequest = true;
    const bool canClose = AskSaveChanges();
    // A close that does not happen must not leave every later preview cut short.
    if (!canClose)
        FStopRequest = false;
    return canClose;
}

void TfrmMain::FormClose()
{
    if (FClosed)
        return;
    FClosed = true;
    MidiPlayer().SetPlay(false);
    MidiPlayer().Stop();
    TimerMidiPosition->stop();
    WaitMilliseconds(10, false);
    Pages().FCurrentTab = 1;
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    QSettings store(SettingsPath(), QSettings::IniFormat);
    WriteSettings(store, FOptions, FMidiDeviceValid, FVersion);
    FPlayback->JoinPortOpener();
}

void TfrmMain::closeEvent(QCloseEvent* Event)
{
    if (FClosed) {
        Event->accept();
        return;
    }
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
    const bool a = FOptions.AdvancedMode;
    for (QWidget* w : std::initializer_list<QWidget*>{grpPlaySettings, GroupBoxMixer, StatusBarRichEdit,
             StatusBarBottom, PanelNoteButtons->LabelOneTimeNoteSelector})
        w->setVisible(a);
    ShowAdvancedCommands(a);
    grpVLXPlay->ShowTimeSignatureLabels(a);
    FormResize();
}

void TfrmMain::Exit1Click()
{
    close();
}

// ---------------------------------------------------------------------------------------
// Song document

QString TfrmMain::ProgramFolder() const
{
    return FSetup.Folders.ProgramFolder;
}

QString TfrmMain::SettingsPath() const
{
    return FSetup.SettingsFile.isEmpty() ? SettingsFilePath(FProductTitle) : FSetup.SettingsFile;
}

void TfrmMain::UpdateCaption()
{
    setWindowTitle(MainCaption(FCaptionTitle, SongFileName()));
}

void TfrmMain::ShowModifiedMark()
{
    StatusBarBottom->SetPanelText(1, CurrentPage().Modified ? QStringLiteral("*") : QString());
}

bool TfrmMain::AskSaveChanges()
{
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

void TfrmMain::SetEditorLines(const std::vector<std::string>& Lines)
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(Lines.size()));
    for (const std::string& s : Lines)
        l << Q(s);
    ++FLoadingEditor;
    RichEdit1->SetLines(l);
    --FLoadingEditor;
    UpdateEditorBackground();
    RichEdit1SelectionChange();
}

void TfrmMain::UpdateEditorBackground()
{
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Base, RichEdit1->document()->isEmpty() ? EmptyEditorColor : QColor(Qt::white));
    RichEdit1->setPalette(p);
}

void TfrmMain::ShowTimeSignature()
{
    grpVLXPlay->LayOutTimeSignature(TimeSigUpper(Song().TimeSignature), TimeSigLower(Song().TimeSignature));
}

void TfrmMain::ShowTempo()
{
    grpVLXPlay->ShowTempo(Song().Tempo);
}

bool TfrmMain::ResetSong(bool AskSave)
{
    if (AskSave && !AskSaveChanges())
        return false;
    StatusBarBottom->ClearPanels();
    // The insert state does not change with the song, so its panel goes on showing it.
    StatusBarBottom->SetPanelText(
        3, InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    Pages().FCurrentTab = 1;
    ResetSongValues(std::span(Pages().Tabs.data(), static_cast<size_t>(Pages().Count)), Song());
    ShowTimeSignature();
    if (MidiData().GetTrackCount() == 0) {
        MidiData().AddTrack(0);
        InsertTimeSignatureEvent(MidiData(), 4, 4, 0);
    }
    ShowTempo();
    ResetSongState();
    ResetDrumArea(FDrumArea);
    DrumsPanel->Refresh();
    for (int i = 0; i < Pages().Count; ++i) {
        const TTabStorage& t = Tab(i + 1);
        PageControl1->setTabText(i, Q(t.Name));
        if (t.Kind != "Drums") {
            Pages().FTabLines[i].clear();
            ClearEditor();
        }
        Pages().FTabVoicings[static_cast<size_t>(i)].clear();
    }
    if (PageControl1Changing()) {
        {
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentIndex(0);
        }
        PageControl1Change();
    }
    ClearEditor();
    UpdateEditorBackground();
    FDocument->NewFile(FDocument->UntitledFileName(ProgramFolder()));
    FOptions.LastFileName = SongFileName();
    UpdateCaption();
    FDocument->SetAllModified(false);
    ShowModifiedMark();
    grpPlaySettings->PosDisplay1->SetPosition(0, 0, 0);
    grpPlaySettings->TimeDisplay1->SetTime(0);
    ResetChordCalc();
    return true;
}

bool TfrmMain::ReadSongFile(const QString& Path)
{
    std::vector<std::string> lines;
    if (!TSongDocument::ReadFileLines(Path, lines))
        return false;
    ResetSong(false);
    FDocument->TakeHeader(lines, Path);
    SetEditorLines(lines);
    GroupBoxMixer->ShowPatch(CurrentPage());
    ShowTempo();
    ShowTimeSignature();
    FDocument->SetAllModified(false);
    ShowModifiedMark();
    return true;
}

void TfrmMain::NewSong1Click()
{
    ResetSong(true);
}

void TfrmMain::OpenSong1Click()
{
    if (RichEdit1->Count() > 0 && !AskSaveChanges())
        return;
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Open");
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = FDocument->FileExt();
    r.Filter = FDocument->SongFilter(FProductTitle);
    const QString path = FPrompts->OpenFileName(this, r);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        FPrompts->Error(this, path + QStringLiteral(" doesn't exist!"));
        return;
    }
    if (!ReadSongFile(path)) {
        FPrompts->Message(this, QStringLiteral("Open Failed"));
        return;
    }
    FDocument->SetFileName(path);
    UpdateCaption();
    AddRecentFile(FOptions.RecentFiles, path);
    RefreshRecentMenu();
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    FOptions.LastFileName = path;
}

void TfrmMain::OpenRecentSong(const QString& Path)
{
    if (Path.isEmpty() || !AskSaveChanges())
        return;
    if (!QFileInfo::exists(Path)) {
        ResetSong(false);
        FPrompts->Error(this, QStringLiteral("File not found: ") + Path);
    } else if (ReadSongFile(Path)) {
        FDocument->SetFileName(Path);
        // The reset named the untitled song; the settings keep the song that is open.
        FOptions.LastFileName = Path;
        UpdateCaption();
    } else {
        // A folder or a file we may not read: the song that is open stays, with its name.
        FPrompts->Message(this, QStringLiteral("Open Failed"));
    }
    PromoteRecentFile(FOptions.RecentFiles, Path);
    RefreshRecentMenu();
}

bool TfrmMain::SaveSongTo(const QString& Path)
{
    return FDocument->Write(Path, EditorLines());
}

void TfrmMain::SaveSong1Click()
{
    FDocument->SetFileName(Q(ChangeFileExt(S(SongFileName()), Tab(1).FileExt)));
    UpdateCaption();
    // An existing file of that name belongs to another song (an untitled one saved in an
    // earlier run): asking for a name keeps it from being replaced without a question.
    if (FDocument->SaveNeedsName()) {
        SaveSongAs1Click();
        return;
    }
    if (!SaveSongTo(SongFileName()))
        return;
    CurrentPage().Modified = false;
    ShowModifiedMark();
}

void TfrmMain::SaveSongAs1Click()
{
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save As");
    r.FileName = SongFileName();
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = FDocument->FileExt();
    r.Filter = FDocument->SongFilter(FProductTitle);
    r.WarnOverwrite = true;
    const QString path = FPrompts->SaveFileName(this, r);
    if (path.isEmpty())
        return;
    if (!SaveSongTo(path))
        return;
    FDocument->SetFileName(path);
    UpdateCaption();
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    CurrentPage().Modified = false;
    ShowModifiedMark();
}

void TfrmMain::LabelSaveClick()
{
    if (RichEdit1->Count() == 0) {
        FPrompts->Message(this,
            QStringLiteral("First, please click on the instrument neck and enter at least one "
                           "line of music"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    SaveSong1Click();
}

void TfrmMain::lblTempoClick()
{
    const std::optional<int> tempo = FDialogs->EnterTempo(this, Song().Tempo);
    if (!tempo || *tempo < 1 || *tempo > 500 || *tempo == Song().Tempo)
        return;
    Song().Tempo = *tempo;
    ShowTempo();
    ShowEditorPosition(CaretLine());
    MarkModified();
}

void TfrmMain::LabelSigUpperClick()
{
    if (grpVLXPlay->LabelSigUpper->text() == QStringLiteral("Z"))
        return;
    const std::string current = FormatTimeSignature(
        grpVLXPlay->LabelSigUpper->text().toInt(), grpVLXPlay->LabelSigLower->text().toInt());
    const std::optional<std::string> chosen = FDialogs->EnterTimeSignature(this, current);
    if (!chosen || chosen->empty())
        return;
    if (*chosen != current) {
        Song().TimeSignature = *chosen;
        ShowTimeSignature();
        MarkModified();
    }
    ShowEditorPosition(CaretLine());
}

TAudition TfrmMain::Audition()
{
    return [this](const TAuditionNote& Note) {
        PlayAudition(
            OutputPort(), Note, [this](int Ms) { WaitMilliseconds(static_cast<uint32_t>(Ms), true); });
    };
}

void TfrmMain::LabelSelectTuningClick()
{
    TTabStorage& Page = CurrentPage();
    if (Page.Kind == "Drums" || Page.Kind == "Piano")
        return;
    const TTuningRequest Request{
        Page.Kind, Page.HighestString, Page.ShortFifthString, Page.Tuning, Page.Bank, Page.Patch};
    const std::optional<std::string> Tuning = FDialogs->SelectTuning(this, Request, Audition());
    if (!Tuning || *Tuning == Page.Tuning)
        return;
    Page.Tuning = *Tuning;
    GroupBoxMixer->ShowPatch(Page);
    ClearScaleDisplay();
    MarkModified();
}

void TfrmMain::LabelSelectPatchClick()
{
    TTabStorage& Page = CurrentPage();
    const std::optional<TPatchChoice> Choice =
        FDialogs->SelectPatch(this, {Page.Name, Page.Bank, Page.Volume}, Audition());
    if (!Choice)
        return;
    if (!Choice->DirectiveLine.empty()) {
        InsertLineAtCursor(Choice->DirectiveLine);
        return;
    }
    if (Choice->Program == Page.Patch && Choice->PatchName == Page.PatchName)
        return;
    Page.Patch = Choice->Program;
    Page.PatchName = Choice->PatchName;
    GroupBoxMixer->ShowPatch(Page);
    MarkModified();
}

// ---------------------------------------------------------------------------------------
// Editor access

int TfrmMain::CaretLine() const
{
    return RichEdit1->CaretLine();
}
int TfrmMain::LastSelectedLine() const
{
    return RichEdit1->LastSelectedLine();
}
bool TfrmMain::GetSelectedLineRange(int& First, int& Last) const
{
    return RichEdit1->GetSelectedLineRange(First, Last);
}
void TfrmMain::SelectLines(int A, int B)
{
    RichEdit1->SelectLines(A, B);
}
void TfrmMain::GotoEditorLine(int N, bool Scroll)
{
    RichEdit1->GotoEditorLine(N, Scroll);
}
int TfrmMain::FirstVisibleLine() const
{
    return RichEdit1->FirstVisibleLine();
}
void TfrmMain::ScrollToFirstVisibleLine(int N)
{
    RichEdit1->ScrollToFirstVisibleLine(N);
}

void TfrmMain::LoadEditorFromInstrument(int Index)
{
    if (Index < 0 || Index >= Pages().Count)
        return;
    SetEditorLines(Pages().FTabLines[Index]);
}

void TfrmMain::StoreEditorToInstrument(int Index)
{
    if (Index < 0 || Index >= Pages().Count)
        return;
    Pages().FTabLines[Index] = EditorLines();
}

void TfrmMain::SelectEditorLine(int Line, bool UseLine)
{
    const int l = UseLine ? Line : CaretLine();
    SelectLines(l, l);
    if (!IsDrumsPage())
        RichEdit1->setFocus();
    RichEdit1->ensureCursorVisible();
}

bool TfrmMain::IsDrumsPage() const
{
    return CurrentPage().Kind == "Drums";
}

void TfrmMain::MarkModified()
{
    CurrentPage().Modified = true;
    StatusBarBottom->SetPanelText(1, QStringLiteral("*"));
}

void TfrmMain::RichEdit1SelectionChange()
{
    if (AnyPlayback() || IsDrumsPage())
        return;
    const int line = CaretLine();
    int first = 0, last = 0;
    const bool selected = GetSelectedLineRange(first, last);
    // A selection plays without its count-in.
    grpPlaySettings->chkCountIn->setEnabled(!selected);
    grpPlaySettings->UpDownCountInbars->setEnabled(!selected);
    if (selected)
        grpPlaySettings->chkCountIn->setChecked(false);
    grpVLXPlay->btnPlayVLX->setText(QStringLiteral("Play"));
    BitBtnPlayArrangement->setText(QStringLiteral("Play MIDI"));
    ShowModifiedMark();
    StatusBarBottom->SetPanelText(2, StatusBytesText(RichEdit1->TextLength()));
    StatusBarBottom->SetPanelText(0, StatusLineText(line, RichEdit1->Count()));
    for (QAction* a : {Copy1, Cut1, Delete1, PopupCopy, PopupCut, PopupDelete})
        a->setEnabled(selected);
    if (line != LastStatusCaretLine)
        ShowEditorPosition(line);
    LastStatusCaretLine = line;
}

void TfrmMain::RichEdit1Change()
{
    UpdateEditorBackground();
    ShowFindCommands();
    if (FLoadingEditor == 0 && !AnyPlayback() && !IsDrumsPage())
        MarkModified();
    RichEdit1SelectionChange();
}

void TfrmMain::RichEdit1KeyDown(int Key, const QString& Text)
{
    if (AnyPlayback())
        return;
    if (Key == Qt::Key_Insert) {
        ++InsertKeyCount;
        RichEdit1->setOverwriteMode(InsertKeyCount % 2 == 1);
    }
    StatusBarBottom->SetPanelText(
        3, InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    if (Text.size() == 1 && IsEditingCharacter(Text[0]))
        CurrentPage().Modified = true;
}

void TfrmMain::EditMenuEditorClick()
{
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    EnableEditCommands(RichEdit1->Count() > 0, RichEdit1->SelLength() > 0, clip && clip->hasText());
    ShowFindCommands();
}

void TfrmMain::EditorCommand(TEditCommand Command)
{
    // A drums page edits its grid, not the editor.
    if (IsDrumsPage())
        return;
    const TEditEffect Effect = RichEdit1->RunCommand(Command);
    if (Effect.LinesMoved)
        ShowLineOnInstrument(CaretLine());
    if (Effect.Focus)
        RichEdit1->setFocus();
    if (Effect.Modified)
        MarkModified();
}

void TfrmMain::Undo1Click()
{
    EditorCommand(TEditCommand::Undo);
}
void TfrmMain::Cut1Click()
{
    EditorCommand(TEditCommand::Cut);
}
void TfrmMain::Copy1Click()
{
    EditorCommand(TEditCommand::Copy);
}
void TfrmMain::Paste1Click()
{
    EditorCommand(TEditCommand::Paste);
}
void TfrmMain::Delete1Click()
{
    EditorCommand(TEditCommand::Delete);
}
void TfrmMain::SelectAll1Click()
{
    EditorCommand(TEditCommand::SelectAll);
}
void TfrmMain::SelectNone1Click()
{
    EditorCommand(TEditCommand::SelectNone);
}
void TfrmMain::SelectToTop1Click()
{
    EditorCommand(TEditCommand::SelectToTop);
}
void TfrmMain::SelectToBottom1Click()
{
    EditorCommand(TEditCommand::SelectToBottom);
}

// ---------------------------------------------------------------------------------------
// Instrument pages

bool TfrmMain::PageControl1Changing()
{
    if (AnyPlayback())
        return false;
    TTabStorage& page = CurrentPage();
    if (IsDrumsPage()) {
        // A drums page keeps its current pattern where other pages keep the caret line.
        page.SavedCaretLine = FDrumArea.ItemIndex;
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
        page.SavedSelFirst = page.SavedCaretLine;
        page.SavedSelLast = page.SavedCaretLine;
    }
    page.DurationCode = PanelNoteButtons->DurationCode();
    return true;
}

void TfrmMain::PageControl1Change()
{
    const int i = std::max(0, PageControl1->currentIndex());
    Pages().FCurrentTab = i + 1;
    TTabStorage& page = CurrentPage();
    const bool drums = IsDrumsPage();
    if (!drums)
        ClearScaleDisplay();
    LoadEditorFromInstrument(i);
    GroupBoxMixer->LoadMixerFromInstrument(page);
    if (QWidget* sheet = PageControl1->widget(i)) {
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
            if (page.SavedTopLine >= 0 && page.SavedTopLine <= count - 1)
                ScrollToFirstVisibleLine(page.SavedTopLine);
            RichEdit1->MoveCaret(static_cast<int>(RichEdit1->Line(CaretLine()).size()));
            if (page.SavedHasSelection && page.SavedSelFirst >= 0 && page.SavedSelLast >= 0)
                SelectLines(page.SavedSelFirst, page.SavedSelLast);
        }
        UpdateEditorBackground();
        EditMenuEditor->menuAction()->setVisible(true);
        EditMenuDrums->menuAction()->setVisible(false);
        EditorMenu->menuAction()->setEnabled(true);
    } else {
        EditMenuEditor->menuAction()->setVisible(false);
        EditMenuDrums->menuAction()->setVisible(true);
        EditorMenu->menuAction()->setEnabled(false);
        DrumsPanel->EnterPage(page.SavedCaretLine);
    }
    {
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

int TfrmMain::GetDurationIndex() const
{
    return PanelNoteButtons->GetDurationIndex();
}

void TfrmMain::LockControls(TPlayState Running)
{
    FLocks.Apply(Running, IsDrumsPage());
}

void TfrmMain::EnableEditing(bool On)
{
    LockControls(On ? TPlayState::Idle : TPlayState::Midi);
}

void TfrmMain::EnableForDrumPlay(bool On)
{
    LockControls(On ? TPlayState::Idle : TPlayState::DrumGrid);
}

void TfrmMain::EnableForInstrumentPlay(bool On)
{
    LockControls(On ? TPlayState::Idle : TPlayState::Animated);
}

// ---------------------------------------------------------------------------------------
// The instrument and the animated instrument

bool TfrmMain::ShowLineOnInstrument(int Line)
{
    const bool Shown =
        ::ShowLineOnInstrument(FInstrumentDisplay, CurrentPage(), S(RichEdit1->Line(Line)), Song().Tempo);
    PaintBoxInstrument->update();
    return Shown;
}

void TfrmMain::ClearScaleDisplay()
{
    ::ClearScaleDisplay(FInstrumentDisplay, CurrentPage());
    PaintBoxInstrument->update();
}

void TfrmMain::ShowScale()
{
    ::ShowScale(FInstrumentDisplay, CurrentPage(), GroupBoxMixer->LblScaleKey->text().toStdString(),
        FScaleDefinition.toStdString());
    PaintBoxInstrument->update();
}

void TfrmMain::LblScaleKeyClick()
{
    const std::optional<int> Key = FDialogs->SelectKey(this, "Single Click to Select The Key For Scale");
    if (!Key || KeyName(*Key).empty())
        return;
    const QString Name = Q(std::string(KeyName(*Key)));
    GroupBoxMixer->LblScaleKey->setText(QStringLiteral("   ") + Name + QStringLiteral("   "));
    ShowScale();
}

void TfrmMain::lblScaleTypeClick()
{
    const TScaleTypeAnswer Answer = FDialogs->SelectScaleType(this);
    if (Answer.ClearScale)
        ClearScaleDisplay();
    if (!Answer.Definition)
        return;
    FScaleDefinition = Q(*Answer.Definition);
    FScaleName = Q(ScaleNameOf(*Answer.Definition));
    GroupBoxMixer->lblScaleType->setText(FScaleName);
    ShowScale();
}

void TfrmMain::LabelScaleClick()
{
    ShowScale();
}

int TfrmMain::WaitMilliseconds(uint32_t Ms, bool Pump)
{
    FPlayback->LiveWait().WaitMilliseconds(Ms, Pump);
    return 0;
}

TLiveSound TfrmMain::LiveSound()
{
    return TLiveSound{OutputPort(), FPlayback->LiveWait(), grpPlaySettings->UpDownSongKey->value(),
        FPlayback->Animated().PlayTranspose(), Song().Tempo, [this] { PaintBoxInstrument->update(); }};
}

void TfrmMain::PreviewCurrentLine(int Key, bool, int Source)
{
    if (AnyPlayback())
        return;
    const TLinePreview Preview = ::PreviewCurrentLine(
        FInstrumentDisplay, CurrentPage(), LiveSound(), S(RichEdit1->Line(CaretLine())), Key, Source, false);
    if (Preview.NoteName)
        StatusBarBottom->SetPanelText(4, Q(*Preview.NoteName));
    PaintBoxInstrument->update();
}

void TfrmMain::SetAnimatedCaption(bool Playing)
{
    QPushButton* Button = grpVLXPlay->btnPlayVLX;
    Button->setText(Playing ? AnimatedStopCaptionText : AnimatedPlayCaptionText);
    Button->setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                  : QStringLiteral("color: green; font-weight: bold;"));
}

void TfrmMain::btnPlayVLXMouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        PlayEditorLines(false);
    else if (Button == Qt::RightButton)
        PlayEditorLines(true);
}

void TfrmMain::PlayAll1Click()
{
    PlayEditorLines(false);
}

void TfrmMain::PlayFromCursor1Click()
{
    PlayEditorLines(true);
}

void TfrmMain::PlayFromCursor11Click()
{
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
    PlayAnimatedInstrument1->setText(Q(PlayAnimatedCaption(CurrentPage())));
}

void TfrmMain::PlayEditorLines(bool FromCursor)
{
    if (PlayingAnimated()) {
        // The call that started the lines is still in its wait; it ends there and unlocks.
        FPlayback->Animated().RequestStop();
        SetAnimatedCaption(false);
        return;
    }
    if (AnyPlayback())
        return;
    const int SelStart = RichEdit1->SelStart();
    const int SelLength = RichEdit1->SelLength();
    RichEdit1->setReadOnly(true);
    const TAnimatedOutcome Outcome = PlayStopAnimated(!FromCursor);
    if (FClosed)
        return;
    RichEdit1->setReadOnly(false);
    SetAnimatedCaption(false);
    if (Outcome != TAnimatedOutcome::BadLine)
        RichEdit1->SetSelection(SelStart, SelLength);
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}

TAnimatedOutcome TfrmMain::PlayStopAnimated(bool AllLines)
{
    if (RichEdit1->Count() == 0 || AnyPlayback())
        return TAnimatedOutcome::NoLines;
    const TEditorView View = SaveEditorView();
    const bool Loop = grpVLXPlay->chkLoopAll->isChecked();
    int First = CaretLine(), Last = 0;
    GetSelectedLineRange(First, Last);
    EnableForInstrumentPlay(false);
    SetAnimatedCaption(true);
    TAnimatedRequest Request;
    Request.FirstLine = AllLines ? 0 : First;
    Request.SongTempo = Song().Tempo;
    Request.SongKey = grpPlaySettings->UpDownSongKey->value();
    const TAnimatedResult Result = FPlayback->PlayAnimated(CurrentPage(), Request);
    EnableForInstrumentPlay(true);
    SetAnimatedCaption(false);
    grpVLXPlay->chkLoopAll->setChecked(Loop);
    ShowTempo();
    switch (Result.Outcome) {
    case TAnimatedOutcome::BadLine:
        // The bad line is selected; the message says which it is.
        FPrompts->Message(this, Q(Result.Message));
        break;
    case TAnimatedOutcome::BadPianoLine:
        FPrompts->Message(this, Q(Result.Message));
        RestoreEditorView(View);
        break;
    default:
        break;
    }
    return Result.Outcome;
}

void TfrmMain::SetEditorMarker2Click()
{
    if (IsDrumsPage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    CurrentPage().Bookmarks[0] = CaretLine();
}

void TfrmMain::JumptoEditorMarkerCtrl092Click()
{
    if (IsDrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(CurrentPage());
    if (!Bookmark) {
        FPrompts->Message(this, Q(std::string(SetBookmarkHint)));
        return;
    }
    if (*Bookmark >= RichEdit1->Count())
        return;
    ScrollToFirstVisibleLine(*Bookmark);
    SelectEditorLine(*Bookmark, true);
}

void TfrmMain::PlayFromEditorBookmarkF41Click()
{
    if (IsDrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(CurrentPage());
    if (!Bookmark) {
        FPrompts->Message(this, Q(std::string(SetBookmarkHint)));
        return;
    }
    const int SelStart = RichEdit1->SelStart();
    const int SelLength = RichEdit1->SelLength();
    if (*Bookmark < RichEdit1->Count()) {
        const int From = RichEdit1->LineStart(*Bookmark);
        RichEdit1->SetSelection(From, RichEdit1->TextLength() - From);
    }
    PlayEditorLines(true);
    if (!FClosed)
        RichEdit1->SetSelection(SelStart, SelLength);
}

// ---------------------------------------------------------------------------------------
// Song playback

TSongBuildSettings TfrmMain::BuildSettings() const
{
    TSongBuildSettings s;
    s.Tempo = Song().Tempo;
    s.TimeSignature = Song().TimeSignature;
    s.SongKey = grpPlaySettings->UpDownSongKey->value();
    s.Metronome = grpPlaySettings->chkMetronome->isChecked();
    s.CountIn = grpPlaySettings->chkCountIn->isChecked();
    s.CountInBars = grpPlaySettings->CountInBarsBox();
    s.DrumPatternCount = static_cast<int32_t>(FDrumArea.Items.size());
    return s;
}

void TfrmMain::SetPlayCaption(bool Playing)
{
    BitBtnPlayArrangement->setText(Playing ? StopCaption : PlayCaption);
    BitBtnPlayArrangement->setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                                 : QStringLiteral("color: green; font-weight: bold;"));
}

void TfrmMain::PlaceMidiPlayPanel()
{
    if (GroupBoxMIDIPlay)
        GroupBoxMIDIPlay->Place(this);
}

void TfrmMain::ShowPlaybackPanel(bool On)
{
    if (On) {
        GroupBoxMIDIPlay->setTitle(QString());
        PlaceMidiPlayPanel();
        GroupBoxMIDIPlay->show();
        GroupBoxMIDIPlay->raise();
        PaintBoxInstrument->hide();
    } else {
        GroupBoxMIDIPlay->hide();
        PaintBoxInstrument->show();
    }
}

void TfrmMain::PumpMessages()
{
    if (FSetup.PlayWait) {
        FSetup.PlayWait();
        QCoreApplication::processEvents();
        return;
    }
    // Waits for the window's events, but never longer than a few milliseconds, so the end of
    // the range is seen soon without spinning the processor.
    QEventLoop wait;
    QTimer::singleShot(2, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void TfrmMain::BitBtnPlayArrangementMouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        PlayMidiSong(false);
    else if (Button == Qt::LeftButton)
        PlayMidiSong(true);
    else
        return;
    if (!IsDrumsPage() && !FClosed)
        RichEdit1->setFocus();
}

void TfrmMain::PlayMidiSong(bool WholeSong)
{
    if (PlayingMidi()) {
        // The call that started the song is still in its waiting loop; it sees the stop.
        StopMidiPlayback();
        SetPlayCaption(false);
        RichEdit1->setReadOnly(false);
        return;
    }
    if (AnyPlayback())
        return;

    EnableEditing(false);
    FPlayback->SetState(TPlayState::Midi);
    SetPlayCaption(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TEditorView view = SaveEditorView();
    const std::vector<bool> modified = FDocument->ModifiedFlags();
    RichEdit1->setReadOnly(true);
    StoreEditorToInstrument(Pages().FCurrentTab - 1);
    const TBuildResult result =
        BuildSongMidi(MidiData(), Pages(), BuildSettings(), [this] { FPlayback->ReleaseSongStore(); });
    FDocument->RestoreModifiedFlags(modified);
    // The build replaced the editor's text; the song is as modified as it was.
    ShowModifiedMark();
    if (!result.Ok() && !result.Message.empty())
        FPrompts->Message(this, Q(result.Message));

    if (!IsDrumsPage()) {
        if (view.Top < RichEdit1->Count())
            ScrollToFirstVisibleLine(view.Top);
        if (view.Selected)
            SelectLines(view.First, view.Last);
        QPalette text = RichEdit1->palette();
        text.setColor(QPalette::Text, Qt::black);
        RichEdit1->setPalette(text);
        ClearScaleDisplay();
    }

    if (!result.Ok()) {
        MidiPlayer().SetPlay(false);
        MidiData().New();
        MidiData().SetPPQN(192);
        QApplication::restoreOverrideCursor();
        SetPlayCaption(false);
        FPlayback->SetState(TPlayState::Idle);
        EnableEditing(true);
        RichEdit1->setReadOnly(false);
        if (result.Status == TBuildStatus::BadLine) {
            if (result.Page >= 1 && result.Page != Pages().FCurrentTab && result.Page <= Pages().Count)
                PageControl1->setCurrentIndex(result.Page - 1);
            if (result.Line >= 0 && result.Line < RichEdit1->Count())
                SelectEditorLine(result.Line, true);
        }
        return;
    }

    const int32_t countIn = grpPlaySettings->CountInBars();
    FPlayback->PlayCountInBars = countIn;
    int32_t endBar = 0, endBeat = 0, endTick = 0;
    MidiPlayer().GotoEnd();
    MidiPlayer().GetBarBeatTick(endBar, endBeat, endTick);
    GroupBoxMIDIPlay->StartSong(MaxBarLabel(endBar, countIn));
    ShowPlaybackPanel(true);

    const std::vector<std::string> lines = EditorLines();
    TPlayRangeRequest request;
    request.WholeSong = WholeSong;
    request.DrumsPage = IsDrumsPage();
    request.Lines = lines;
    request.HasSelection = view.Selected;
    request.First = view.First;
    request.Last = view.Last;
    request.Tempo = Song().Tempo;
    request.TimeSignature = Song().TimeSignature;
    request.CountInBars = countIn;
    const TPlayRange range = ChoosePlayRange(MidiData(), request);
    if (!range.WholeSong)
        DropEventsFrom(MidiData(), range.EndTick);
    TMidiIterator start(&MidiData());
    start.SetPosition(range.StartTick);

    FAbortRequest = false;
    try {
        TrackOutputs().SetActive(true);
    } catch (const std::exception& e) {
        // The song cannot sound; the window must not stay locked with "Stop" on its button.
        FinishMidiPlayback();
        FPrompts->Error(this, Q(e.what()));
        return;
    }
    if (!FPlayback->PreloadSongPrograms([this] { PumpMessages(); }) || FAbortRequest || FClosed) {
        FinishMidiPlayback();
        return;
    }
    FPlayback->PlayPasses(
        {start.Bar(), start.Beat(), start.Tick()}, range.EndTick, [this] { PumpMessages(); },
        [this] {
            QCoreApplication::processEvents();
            return grpVLXPlay->chkLoopAll->isChecked() && !FAbortRequest && !FClosed;
        });
    FinishMidiPlayback();
}

void TfrmMain::FinishMidiPlayback()
{
    StopMidiPlayback();
    MidiPlayer().SetPlay(false);
    QApplication::restoreOverrideCursor();
    SetPlayCaption(false);
    FPlayback->SetState(TPlayState::Idle);
    EnableEditing(true);
    RichEdit1->setReadOnly(false);
    ShowPlaybackPanel(false);
}

void TfrmMain::StopMidiPlayback()
{
    FPlayback->StopSound();
}

void TfrmMain::TimerMidiPositionTimer()
{
    int32_t bar = 0, beat = 0, tick = 0;
    MidiPlayer().GetBarBeatTick(bar, beat, tick);
    if (!MidiPlayer().Play())
        return;
    const TPositionTimerView v = PositionTimerView(bar, beat, tick, FPlayback->PlayCountInBars);
    grpPlaySettings->PosDisplay1->SetPosition(v.Bar, v.Beat, v.Tick);
    grpPlaySettings->TimeDisplay1->SetTime(MidiPlayer().Time());
    GroupBoxMIDIPlay->ShowPosition(v);
}

void TfrmMain::ShowEditorPosition(int Line)
{
    if (FBulkEdit)
        return;
    const TLinePosition p = GetLinePosition(EditorLines(), Line, Song().Tempo, Song().TimeSignature);
    StatusBarRichEdit->SetPanelText(0, QStringLiteral("Bar: %1").arg(p.Bar));
    StatusBarRichEdit->SetPanelText(1, QStringLiteral("Beat: %1").arg(p.Beat));
    StatusBarRichEdit->SetPanelText(2, QStringLiteral("Tick: %1").arg(p.Tick));
    StatusBarRichEdit->SetPanelText(3, QStringLiteral("Time: ") + Q(FormatClockTime(p.Time)));
}

// ---------------------------------------------------------------------------------------
// Exports

TfrmMain::TEditorView TfrmMain::SaveEditorView() const
{
    TEditorView v;
    v.Top = FirstVisibleLine();
    v.Selected = GetSelectedLineRange(v.First, v.Last);
    if (!v.Selected)
        v.First = v.Last = CaretLine();
    return v;
}

void TfrmMain::RestoreEditorView(const TEditorView& View)
{
    if (View.Selected)
        SelectLines(View.First, View.Last);
    else
        RichEdit1->SetSelection(RichEdit1->LineStart(View.First), 0);
    // After the selection, which may have scrolled the editor.
    ScrollToFirstVisibleLine(View.Top);
}

void TfrmMain::SaveMidiOfSong1Click()
{
    if (AnyPlayback())
        return;
    const TEditorView view = SaveEditorView();
    const QString target = FDocument->AskMidiFileName(FOptions.LastDir);
    if (!target.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<bool> modified = FDocument->ModifiedFlags();
        StoreEditorToInstrument(Pages().FCurrentTab - 1);
        const TMidiExportResult result = ExportMidiFile(
            MidiData(), Pages(), BuildSettings(), S(target), [this] { FPlayback->ReleaseSongStore(); });
        FDocument->RestoreModifiedFlags(modified);
        QApplication::restoreOverrideCursor();
        if (!result.Build.Ok()) {
            if (!result.Build.Message.empty())
                FPrompts->Message(this, Q(result.Build.Message));
            FPrompts->Error(this, QStringLiteral("Can't create file."));
        } else if (!result.Written) {
            FPrompts->Error(this, Q(result.Error));
        } else {
            FOptions.LastDir = QFileInfo(target).absolutePath() + u'/';
        }
    }
    RestoreEditorView(view);
}

void TfrmMain::TextFile1Click()
{
    if (AnyPlayback())
        return;
    const TEditorView view = SaveEditorView();
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save Editor Lines In Text File");
    r.FileName = Q(ProposedTextFileName(S(SongFileName()), CurrentPage().Name));
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = QStringLiteral("txt");
    r.Filter = QStringLiteral("Text files (*.txt);;All Files (*)");
    r.WarnOverwrite = true;
    const QString path = FPrompts->SaveFileName(this, r);
    if (!path.isEmpty()) {
        std::string error;
        if (!ExportEditorLines(S(path), EditorLines(), &error))
            FPrompts->Error(this, Q(error));
    }
    RestoreEditorView(view);
}

// ---------------------------------------------------------------------------------------
// Bars and the tablature

void TfrmMain::GroupLinesByBars()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FBulkEdit = true;
    FAbortRequest = false;
    const int Top = FirstVisibleLine();
    const int Caret = CaretLine();
    // Esc is seen between lines; a stop leaves the text as it was and unmarked.
    const auto Grouped =
        ::GroupLinesByBars(EditorLines(), CurrentPage(), Song().Tempo, Song().TimeSignature, [this] {
            QCoreApplication::processEvents();
            return FAbortRequest || FClosed;
        });
    if (Grouped) {
        SetEditorLines(*Grouped);
        const int Count = RichEdit1->Count();
        GotoEditorLine(std::min(Caret, std::max(Count - 1, 0)), false);
        if (Top < Count)
            ScrollToFirstVisibleLine(Top);
        MarkModified();
    }
    FAbortRequest = false;
    QApplication::restoreOverrideCursor();
    if (!IsDrumsPage() && !FClosed)
        RichEdit1->setFocus();
    FBulkEdit = false;
}

void TfrmMain::ReformatLinesShiftCtrlF11Click()
{
    if (!IsDrumsPage())
        GroupLinesByBars();
}

void TfrmMain::labelgrouplinesbybarsClick()
{
    if (RichEdit1->Count() > 0)
        GroupLinesByBars();
    else
        FPrompts->Message(this, Q(std::string(GroupNeedsLinesMessage)));
}

void TfrmMain::RichEdit1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    if (AnyPlayback() || Button != Qt::RightButton)
        return;
    if (Modifiers & Qt::AltModifier)
        GroupLinesByBars();
}

void TfrmMain::NoteMathforSelectionAltRMB1Click()
{
    int First = 0, Last = 0;
    if (!GetSelectedLineRange(First, Last)) {
        FPrompts->Message(this, Q(std::string(NoteMathNeedsSelectionMessage)));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StoreEditorToInstrument(CurrentTab() - 1);
    const std::vector<std::string> Lines = EditorLines();
    const auto Begin = Lines.begin() + std::clamp(First, 0, int(Lines.size()));
    const auto End = Lines.begin() + std::clamp(Last + 1, First, int(Lines.size()));
    const TNoteMathReport Report = NoteMathReport(std::vector<std::string>(Begin, End));
    QApplication::restoreOverrideCursor();
    FDialogs->ShowNoteMath(this, Report);
    SelectLines(First, Last);
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}

void TfrmMain::Tablature1Click()
{
    const std::vector<std::string> Lines = EditorLines();
    const int Bad = FirstBadTabLine(Lines, CurrentPage(), Song().Tempo);
    if (Bad >= 0) {
        SelectEditorLine(Bad, true);
        FPrompts->Message(this, Q(BadTabLineMessage(Bad)));
        return;
    }
    const int Top = FirstVisibleLine();
    TTabViewRequest Request;
    // The view is built from a grouped copy; the editor keeps its own text.
    Request.Lines = TabViewLines(Lines, CurrentPage(), Song().Tempo, Song().TimeSignature);
    Request.Page = CurrentPage();
    Request.Tempo = Song().Tempo;
    Request.SongTitle = S(FSongTitle);
    Request.SongFileName = S(SongFileName());
    Request.Durations = FOptions.TabDurations;
    Request.TabMode = FOptions.TabMode ? TabModeAscii : TabModeGraphic;
    Request.LastDir = S(FOptions.LastDir);
    // Opening the view regroups the song, which marks the page modified as grouping does.
    if (!Lines.empty())
        MarkModified();
    FOptions.TabMode = FDialogs->ShowTablature(this, Request) == TabModeAscii;
    if (Top < RichEdit1->Count())
        ScrollToFirstVisibleLine(Top);
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}
