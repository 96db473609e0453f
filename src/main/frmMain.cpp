#include "main/frmMain.h"

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "main/MainLogic.h"
#include "main/PlayMidi.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "midi/MidiData.h"
#include "midi/MidiDevice.h"
#include "midi/MidiIterator.h"
#include "midi/MidiOutput.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "song/Exports.h"
#include "song/LinePositions.h"
#include "song/SongGenerator.h"
#include "song/TimeSig.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

constexpr int EditorCharacterLimit = 128000;
const QColor EmptyEditorColor(192, 192, 192);
const QColor DisplayTextColor(128, 0, 0); // maroon
const QString PlayCaption = QStringLiteral("Play MIDI");
const QString StopCaption = QStringLiteral("Stop");

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
std::string S(const QString& s)
{
    return s.toStdString();
}

QLabel* MakeLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QSpinBox* MakeSpin(int lo, int hi, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

} // namespace

TfrmMain::TfrmMain(TMainWindowSetup setup, QWidget* parent) : QMainWindow(parent), FSetup(std::move(setup))
{
    FPrompts = FSetup.Prompts ? FSetup.Prompts : std::make_shared<TUserPrompts>();
    if (FSetup.Folders.ProgramFolder.isEmpty())
        FSetup.Folders = DefaultSettingsFolders();
    MidiData1 = std::make_unique<TMidiData>();
    TrackOutputs1 = std::make_unique<TTrackOutputs>();
    TrackOutputs1->SetMidiData(MidiData1.get());
    MidiOutputPort1 = std::make_unique<TMidiOutputPort>();
    MidiPlayer1 = std::make_unique<TMidiPlayer>();
    MidiPlayer1->SetTrackOutputs(TrackOutputs1.get());
    CreateControls();
    CreateMenus();
    InitializeMainForm();
}

TfrmMain::~TfrmMain()
{
    JoinPortOpener();
    // The player's timer thread must be gone before the outputs and the song it reads.
    MidiPlayer1.reset();
    TrackOutputs1.reset();
    MidiOutputPort1.reset();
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
    grpPlaySettings = new QGroupBox(grpMIDIPlay);
    auto* settings = new QGridLayout(grpPlaySettings);
    chkMetronome = new QCheckBox(QStringLiteral("Metronome"), grpPlaySettings);
    chkCountIn = new QCheckBox(QStringLiteral("Count In"), grpPlaySettings);
    UpDownCountInbars = MakeSpin(1, 8, 1, grpPlaySettings);
    lblTranspose = MakeLabel(QStringLiteral("Transpose"), grpPlaySettings);
    UpDownSongKey = MakeSpin(-24, 24, 0, grpPlaySettings);
    settings->addWidget(chkMetronome, 0, 0, 1, 2);
    settings->addWidget(chkCountIn, 1, 0);
    settings->addWidget(UpDownCountInbars, 1, 1);
    settings->addWidget(lblTranspose, 2, 0);
    settings->addWidget(UpDownSongKey, 2, 1);
    settings->setRowStretch(3, 1);
    QFont displayFont(QStringLiteral("Comic Sans MS"));
    displayFont.setPointSize(11);
    PosDisplay1 = new TPosDisplay(grpPlaySettings);
    TimeDisplay1 = new TTimeDisplay(grpPlaySettings);
    for (QWidget* w : {static_cast<QWidget*>(PosDisplay1), static_cast<QWidget*>(TimeDisplay1)}) {
        w->setFont(displayFont);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, DisplayTextColor);
        w->setPalette(p);
        w->setMinimumSize(120, 22);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    PosDisplay1->SetAlignment(TDisplayAlignment::Center);
    TimeDisplay1->SetAlignment(TDisplayAlignment::Center);
    settings->addWidget(PosDisplay1, 4, 0, 1, 2);
    settings->addWidget(TimeDisplay1, 5, 0, 1, 2);
    midi->addWidget(grpPlaySettings, 1);
    // The two play groups share one column, so the editor gets the width.
    auto* playColumn = new QVBoxLayout();
    playColumn->addWidget(grpMIDIPlay, 1);
    top->addLayout(playColumn);

    // The animated instrument with the song's tempo and time signature.
    grpVLXPlay = new QGroupBox(PanelTop);
    auto* vlx = new QGridLayout(grpVLXPlay);
    btnPlayVLX = new QPushButton(QStringLiteral("Play"), grpVLXPlay);
    vlx->addWidget(btnPlayVLX, 0, 0);
    chkLoopAll = new QCheckBox(QStringLiteral("Loop"), grpVLXPlay);
    vlx->addWidget(chkLoopAll, 0, 1);
    auto* tempo = new TClickLabel(QStringLiteral("Tempo: 120"), grpVLXPlay);
    connect(tempo, &TClickLabel::clicked, this, &TfrmMain::lblTempoClick);
    lblTempo = tempo;
    vlx->addWidget(lblTempo, 1, 0);
    auto* sig = new QHBoxLayout();
    sig->setSpacing(0);
    LabelTimeSigLabel = MakeLabel(QStringLiteral("Time Sig: "), grpVLXPlay);
    sig->addWidget(LabelTimeSigLabel);
    for (QLabel** target : {&LabelSigUpper, &LabelSlash, &LabelSigLower}) {
        auto* l =
            new TClickLabel(target == &LabelSlash ? QStringLiteral("/") : QStringLiteral("Z"), grpVLXPlay);
        connect(l, &TClickLabel::clicked, this, &TfrmMain::LabelSigUpperClick);
        *target = l;
        sig->addWidget(l);
    }
    sig->addStretch(1);
    vlx->addLayout(sig, 1, 1);
    playColumn->addWidget(grpVLXPlay);

    // The editor with its duration buttons and status bars.
    grpEditor = new QGroupBox(PanelTop);
    auto* editorRow = new QHBoxLayout(grpEditor);
    PanelNoteButtons = new QWidget(grpEditor);
    auto* notes = new QGridLayout(PanelNoteButtons);
    notes->setContentsMargins(0, 0, 0, 0);
    auto* durations = new QButtonGroup(this);
    durations->setExclusive(true);
    static const char* const Letters[7] = {"W", "H", "Q", "E", "S", "T", "F"};
    static const char* const Hints[7] = {"Whole note duration (F5)", "Half note duration (F6)",
        "Quarter note duration (F7)", "Eighth note duration (F8)", "Sixteenth note duration (F9)",
        "Thirty-second note duration (F10)", "Sixty-fourth note duration (F11)"};
    static const char* const Names[7] = {"btnWholeNote", "btnHalfNote", "btnQuarterNote", "btnEighthNote",
        "btnSixteenthNote", "btnThirtySecondNote", "btnSixtyFourthNote"};
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(PanelNoteButtons);
        b->setText(QString::fromLatin1(Letters[i]));
        b->setToolTip(QString::fromLatin1(Hints[i]));
        b->setObjectName(QString::fromLatin1(Names[i]));
        b->setCheckable(true);
        b->setMinimumSize(26, 26);
        durations->addButton(b, i);
        notes->addWidget(b, i / 4, i % 4);
        DurationButtons[i] = b;
    }
    chkDotted = new QCheckBox(QStringLiteral("Dotted"), PanelNoteButtons);
    chkDotted->setToolTip(QStringLiteral("Multiply note length by one and a half"));
    chkTriplet = new QCheckBox(QStringLiteral("Triplet"), PanelNoteButtons);
    chkTriplet->setToolTip(QStringLiteral("Divide note length by 3"));
    btnRest = new QToolButton(PanelNoteButtons);
    btnRest->setText(QStringLiteral("Rest"));
    btnRest->setToolTip(QStringLiteral("Insert a rest in the editor (F12)"));
    LabelInsertRest = MakeLabel(QStringLiteral("Insert Rest"), PanelNoteButtons);
    auto* save = new TClickLabel(QStringLiteral("Save (Ctrl+S)"), PanelNoteButtons);
    connect(save, &TClickLabel::clicked, this, &TfrmMain::LabelSaveClick);
    LabelSave = save;
    LabelOneTimeNoteSelector = MakeLabel(QStringLiteral("Temporary Duration  (Shift+RMB)"), PanelNoteButtons);
    LabelOneTimeNoteSelector->setWordWrap(true);
    CheckBoxAdvancedMode = new QCheckBox(QStringLiteral("Advanced Mode"), PanelNoteButtons);
    notes->addWidget(chkDotted, 2, 0, 1, 2);
    notes->addWidget(chkTriplet, 2, 2, 1, 2);
    notes->addWidget(btnRest, 3, 0, 1, 2);
    notes->addWidget(LabelInsertRest, 3, 2, 1, 2);
    notes->addWidget(LabelSave, 4, 0, 1, 4);
    notes->addWidget(LabelOneTimeNoteSelector, 5, 0, 1, 4);
    notes->setRowStretch(6, 1);
    notes->addWidget(CheckBoxAdvancedMode, 7, 0, 1, 4);
    editorRow->addWidget(PanelNoteButtons);

    auto* editorColumn = new QVBoxLayout();
    StatusBarRichEdit = new TStatusPanels({100, 100, 100, 130}, grpEditor);
    editorColumn->addWidget(StatusBarRichEdit);
    RichEdit1 = new TSongEditor(grpEditor);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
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

    PaintBoxInstrument = new QWidget(PanelBottom);
    PaintBoxInstrument->setObjectName(QStringLiteral("PaintBoxInstrument"));
    // Nothing is drawn here yet, so it claims no height of its own.

    // The black panel that covers the instrument while a song plays.
    GroupBoxMIDIPlay = new QGroupBox(PageControl1);
    GroupBoxMIDIPlay->setObjectName(QStringLiteral("GroupBoxMIDIPlay"));
    GroupBoxMIDIPlay->setStyleSheet(QStringLiteral(
        "QGroupBox#GroupBoxMIDIPlay { background: black; border: none; } QLabel { color: yellow; }"));
    PanelBarBeat = new QWidget(GroupBoxMIDIPlay);
    {
        auto* v = new QVBoxLayout(PanelBarBeat);
        QFont big = font();
        big.setPointSize(22);
        big.setBold(true);
        auto* title = MakeLabel(QStringLiteral("MIDI Playback"), PanelBarBeat);
        title->setFont(big);
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        auto* row = new QHBoxLayout();
        LabelMIDIPlayBar = MakeLabel(QStringLiteral("0"), PanelBarBeat);
        labelMIDIPlayMaxBar = MakeLabel(QStringLiteral("0"), PanelBarBeat);
        LabelMIDIPlayBeat = MakeLabel(QStringLiteral("1"), PanelBarBeat);
        QLabel* parts[] = {MakeLabel(QStringLiteral("Bar:"), PanelBarBeat), LabelMIDIPlayBar,
            MakeLabel(QStringLiteral("/"), PanelBarBeat), labelMIDIPlayMaxBar,
            MakeLabel(QStringLiteral("Beat:"), PanelBarBeat), LabelMIDIPlayBeat};
        for (QLabel* l : parts) {
            l->setFont(big);
            row->addWidget(l);
        }
        row->insertSpacing(4, 30);
        v->addLayout(row);
    }
    PanelBarBeat->adjustSize();
    GroupBoxMIDIPlay->hide();
    PageControl1->installEventFilter(this);
    GroupBoxMixer = new QGroupBox(PanelBottom);
    auto* mixer = new QGridLayout(GroupBoxMixer);
    LabelSelectPatch = MakeLabel(QStringLiteral("Instrument: "), GroupBoxMixer);
    LabelSelectTuning = MakeLabel(QString(), GroupBoxMixer);
    lblVolume = MakeLabel(QStringLiteral("Volume"), GroupBoxMixer);
    UpDownMixerVolume = MakeSpin(0, 127, 100, GroupBoxMixer);
    labelinstrumentdelay = MakeLabel(QStringLiteral("Delay"), GroupBoxMixer);
    UpDownMixerDelay = MakeSpin(-120, 120, 0, GroupBoxMixer);
    Labeltranspose = MakeLabel(QStringLiteral("Transpose"), GroupBoxMixer);
    UpDownMixerKey = MakeSpin(-24, 24, 0, GroupBoxMixer);
    LabelChannel = MakeLabel(QStringLiteral("Channel"), GroupBoxMixer);
    UpDownMixerChannel = MakeSpin(1, 16, 1, GroupBoxMixer);
    LabelBalance = MakeLabel(QStringLiteral("Balance:"), GroupBoxMixer);
    TrackBarMixerBalance = new QSlider(Qt::Horizontal, GroupBoxMixer);
    TrackBarMixerBalance->setRange(0, 127);
    TrackBarMixerBalance->setValue(64);
    LabelBalancePosition = MakeLabel(QStringLiteral("64"), GroupBoxMixer);
    CheckBoxMuteInstrument = new QCheckBox(QStringLiteral("Mute"), GroupBoxMixer);
    CheckBoxSoloInstrument = new QCheckBox(QStringLiteral("Solo"), GroupBoxMixer);
    LabelScale = MakeLabel(QStringLiteral("Scale:"), GroupBoxMixer);
    LblScaleKey = MakeLabel(QString(), GroupBoxMixer);
    lblScaleType = MakeLabel(QString(), GroupBoxMixer);
    mixer->addWidget(LabelSelectPatch, 0, 0, 1, 3);
    mixer->addWidget(LabelSelectTuning, 0, 3, 1, 2);
    mixer->addWidget(LabelScale, 0, 5);
    mixer->addWidget(LblScaleKey, 0, 6);
    mixer->addWidget(lblScaleType, 0, 7, 1, 2);
    mixer->addWidget(lblVolume, 1, 0);
    mixer->addWidget(UpDownMixerVolume, 1, 1);
    mixer->addWidget(labelinstrumentdelay, 1, 2);
    mixer->addWidget(UpDownMixerDelay, 1, 3);
    mixer->addWidget(Labeltranspose, 1, 4);
    mixer->addWidget(UpDownMixerKey, 1, 5);
    mixer->addWidget(LabelChannel, 1, 6);
    mixer->addWidget(UpDownMixerChannel, 1, 7);
    mixer->addWidget(LabelBalance, 2, 0);
    mixer->addWidget(TrackBarMixerBalance, 2, 1, 1, 3);
    mixer->addWidget(LabelBalancePosition, 2, 4);
    mixer->addWidget(CheckBoxMuteInstrument, 2, 6);
    mixer->addWidget(CheckBoxSoloInstrument, 2, 7);
    // The mixer keeps its full height; the editor above gives way when the window is short.
    GroupBoxMixer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, &TfrmMain::RichEdit1Change);
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &QPlainTextEdit::selectionChanged, this, &TfrmMain::RichEdit1SelectionChange);
    connect(RichEdit1, &TSongEditor::EditorKeyDown, this,
        [this](QKeyEvent* e) { RichEdit1KeyDown(e->key(), e->text()); });
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        EditMenuEditorClick();
        mnuEditorPopUp->popup(RichEdit1->viewport()->mapToGlobal(p));
    });
    connect(CheckBoxAdvancedMode, &QCheckBox::toggled, this, &TfrmMain::CheckBoxAdvancedModeClick);
    connect(chkCountIn, &QCheckBox::toggled, this, &TfrmMain::chkCountInClick);
    TimerMidiPosition = new QTimer(this);
    TimerMidiPosition->setInterval(100);
    connect(TimerMidiPosition, &QTimer::timeout, this, &TfrmMain::TimerMidiPositionTimer);
    TimerMidiPosition->start();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab bar has changed already; a refused change goes back without a trace.
        if (index < 0 || index == FPages.FCurrentTab - 1)
            return;
        if (!PageControl1Changing()) {
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentIndex(FPages.FCurrentTab - 1);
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
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e)
{
    // A quick second click (Stop soon after Play) comes as a double click.
    if (watched == BitBtnPlayArrangement &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        if (BitBtnPlayArrangement->isEnabled())
            BitBtnPlayArrangementMouseDown(static_cast<QMouseEvent*>(e)->button());
        return true;
    }
    if (watched == PageControl1 && e->type() == QEvent::Resize)
        PlaceMidiPlayPanel();
    if (e->type() == QEvent::MouseMove && !StatusBarBottom->PanelText(4).isEmpty())
        StatusBarBottom->SetPanelText(4, QString());
    return QMainWindow::eventFilter(watched, e);
}

void TfrmMain::CreateMenus()
{
    auto add = [this](QMenu* menu, const QString& text, QKeySequence key, void (TfrmMain::*slot)()) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    NewSong1 =
        add(FileMenu, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmMain::NewSong1Click);
    OpenSong1 = add(
        FileMenu, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmMain::OpenSong1Click);
    SaveSong1 =
        add(FileMenu, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::SaveSong1Click);
    SaveSongAs1 = add(FileMenu, QStringLiteral("Save &As..."), {}, &TfrmMain::SaveSongAs1Click);
    FileMenu->addSeparator();
    SaveMidiOfSong1 = add(FileMenu, QStringLiteral("Save &Midi File..."), QKeySequence(Qt::CTRL | Qt::Key_M),
        &TfrmMain::SaveMidiOfSong1Click);
    TextFile1 =
        add(FileMenu, QStringLiteral("Sa&ve Editor Lines In Text File..."), {}, &TfrmMain::TextFile1Click);
    FileMenu->addSeparator();
    for (int i = 0; i < 6; ++i) {
        QAction* a = FileMenu->addAction(QStringLiteral("Recent%1").arg(i + 1));
        a->setObjectName(QStringLiteral("Recent%11").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, a] { OpenRecentSong(a->text()); });
        RecentItems[i] = a;
    }
    FileMenu->addSeparator();
    Exit1 = add(FileMenu, QStringLiteral("E&xit"), {}, &TfrmMain::Exit1Click);

    EditMenuEditor = menuBar()->addMenu(QStringLiteral("&Edit"));
    Undo1 = add(
        EditMenuEditor, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::Undo1Click);
    EditMenuEditor->addSeparator();
    Cut1 =
        add(EditMenuEditor, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &TfrmMain::Cut1Click);
    Copy1 = add(
        EditMenuEditor, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &TfrmMain::Copy1Click);
    Paste1 = add(
        EditMenuEditor, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &TfrmMain::Paste1Click);
    Delete1 = add(EditMenuEditor, QStringLiteral("&Delete"), {}, &TfrmMain::Delete1Click);
    EditMenuEditor->addSeparator();
    SelectAll1 = add(EditMenuEditor, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
        &TfrmMain::SelectAll1Click);
    SelectNone1 = add(EditMenuEditor, QStringLiteral("Select &None"), {}, &TfrmMain::SelectNone1Click);
    SelectToTop1 = add(EditMenuEditor, QStringLiteral("&Select To Top"), {}, &TfrmMain::SelectToTop1Click);
    SelectToBottom1 =
        add(EditMenuEditor, QStringLiteral("Select To &Bottom"), {}, &TfrmMain::SelectToBottom1Click);
    connect(EditMenuEditor, &QMenu::aboutToShow, this, &TfrmMain::EditMenuEditorClick);

    EditMenuDrums = menuBar()->addMenu(QStringLiteral("Ed&it"));
    EditMenuDrums->menuAction()->setVisible(false);
    PlayMenu = menuBar()->addMenu(QStringLiteral("&Play"));
    EditorMenu = menuBar()->addMenu(QStringLiteral("E&ditor"));
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->menuAction()->setVisible(false); // until it has entries

    mnuEditorPopUp = new QMenu(this);
    PopupUndo = add(mnuEditorPopUp, QStringLiteral("Undo (Ctrl Z)"), {}, &TfrmMain::Undo1Click);
    mnuEditorPopUp->addSeparator();
    PopupCut = add(mnuEditorPopUp, QStringLiteral("Cut (Ctrl X)"), {}, &TfrmMain::Cut1Click);
    PopupCopy = add(mnuEditorPopUp, QStringLiteral("Copy (Ctrl C)"), {}, &TfrmMain::Copy1Click);
    PopupPaste = add(mnuEditorPopUp, QStringLiteral("Paste (Ctrl V)"), {}, &TfrmMain::Paste1Click);
    PopupDelete = add(mnuEditorPopUp, QStringLiteral("Delete"), {}, &TfrmMain::Delete1Click);
    mnuEditorPopUp->addSeparator();
    PopupSelectAll =
        add(mnuEditorPopUp, QStringLiteral("Select All (Ctrl A)"), {}, &TfrmMain::SelectAll1Click);
    // The popup's selection commands work on every page.
    PopupSelectNone = mnuEditorPopUp->addAction(QStringLiteral("Select None"));
    connect(PopupSelectNone, &QAction::triggered, this,
        [this] { RichEdit1->SetSelection(RichEdit1->SelStart(), 0); });
    PopupSelectToTop = mnuEditorPopUp->addAction(QStringLiteral("Select To Top"));
    connect(PopupSelectToTop, &QAction::triggered, this,
        [this] { RichEdit1->SetSelection(0, RichEdit1->SelStart()); });
    PopupSelectToBottom = mnuEditorPopUp->addAction(QStringLiteral("Select To Bottom"));
    connect(PopupSelectToBottom, &QAction::triggered, this, [this] {
        RichEdit1->SetSelection(RichEdit1->SelStart(), RichEdit1->TextLength() - RichEdit1->SelStart());
    });

    auto* esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] { FormKeyDown(Qt::Key_Escape); });
    addAction(esc);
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
    MidiData1->SetPPQN(192);
    PaintBoxInstrument->setVisible(true);

    const std::string message = SetUpInstrumentTabs(FPages);
    if (!message.empty())
        FPrompts->Message(this, Q(message));
    for (int n = 1; n <= FPages.Count; ++n) {
        auto* sheet = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(2, 2, 2, 2);
        const QSignalBlocker block(PageControl1);
        PageControl1->addTab(sheet, Q(Tab(n).Name));
    }
    FPages.FCurrentTab = 1;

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
    CheckBoxAdvancedMode->setChecked(FOptions.AdvancedMode);

    RefreshRecentMenu();

    RichEdit1->SetMaxLength(EditorCharacterLimit);
    ++FLoadingEditor;
    RichEdit1->Clear();
    --FLoadingEditor;

    // The built-in synth is always there as device -1; only sequencer ports can disappear.
    if (FSetup.ConfigureDevices) {
        TMidiDeviceSettings sound;
        QSettings store(SettingsPath(), QSettings::IniFormat);
        sound.SoundFont = S(store.value(QStringLiteral("Synth/SoundFont")).toString());
        store.beginGroup(QStringLiteral("Synth"));
        for (const QString& key : store.childKeys())
            if (key != QStringLiteral("SoundFont"))
                sound.Synth[S(key)] = S(store.value(key).toString());
        store.endGroup();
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
    TrackOutputs1->SetDefaultOutputPort(FOptions.MidiDevice);

    NewUntitledDocument();
    ShowLineOnInstrument(0);
    FPosition = std::make_unique<TMidiPosition>(MidiData1.get());
    FPosition->Reset();
    OpenOutputPort();

    if (PageControl1Changing())
        PageControl1Change();
    FMidiDeviceValid = true;
    ApplyEditorFont();
    FNeckShowsScale = false;
    FKeysShowScale = false;
    StatusBarBottom->SetPanelText(3, QStringLiteral("Insert"));
    ApplyAdvancedMode();
}

void TfrmMain::OpenOutputPort()
{
    const int32_t device = FOptions.MidiDevice;
    TMidiOutputPort* port = MidiOutputPort1.get();
    FPortOpener = std::thread([this, port, device] {
        try {
            port->SetPortId(device);
            port->SetActive(true);
        } catch (const std::exception& e) {
            FPortError = QString::fromUtf8(e.what());
            QMetaObject::invokeMethod(
                this,
                [this] {
                    JoinPortOpener();
                    if (!FPortError.isEmpty())
                        FPrompts->Error(this, FPortError);
                    FPortError.clear();
                },
                Qt::QueuedConnection);
        }
    });
}

void TfrmMain::JoinPortOpener()
{
    if (FPortOpener.joinable())
        FPortOpener.join();
}

TMidiOutputPort& TfrmMain::OutputPort()
{
    JoinPortOpener();
    return *MidiOutputPort1;
}

TTrackOutputs& TfrmMain::TrackOutputs()
{
    JoinPortOpener();
    return *TrackOutputs1;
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
    for (int i = 0; i < 6; ++i) {
        const QString& path = FOptions.RecentFiles[i];
        RecentItems[i]->setText(path);
        RecentItems[i]->setVisible(!path.isEmpty());
    }
}

void TfrmMain::NewUntitledDocument()
{
    ++FLoadingEditor;
    RichEdit1->Clear();
    --FLoadingEditor;
    const QString untitled = Q(UntitledSongFileName(S(ProgramFolder()), Tab(1).FileExt));
    FOptions.LastFileName = untitled;
    FSongFileName = untitled;
    UpdateCaption();
    FPlayingAnimated = false;
    FSongTitle.clear();
    ResetSongState();
}

void TfrmMain::ResetSongState()
{
    FPages.FCurrentTab = 1;
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    FPlayingDrumGrid = false;
    ClearScaleDisplay();
    chkMetronome->setChecked(false);
    chkCountIn->setChecked(false);
    UpDownCountInbars->setValue(1);
    UpDownCountInbars->setEnabled(chkCountIn->isChecked());
    UpDownSongKey->setValue(0);
    {
        const QSignalBlocker b1(chkDotted), b2(chkTriplet);
        chkDotted->setChecked(false);
        chkTriplet->setChecked(false);
    }
    CheckBoxMuteInstrument->setChecked(false);
    CheckBoxSoloInstrument->setChecked(false);
    CurrentPage().Mute = false;
    CurrentPage().Solo = false;
    chkLoopAll->setChecked(false);

    LblScaleKey->setText(QStringLiteral("   C   "));
    FScaleDefinition = QStringLiteral("Major (Ionian)              =WWHWWWH");
    FScaleName = QStringLiteral("Major");
    FChordTypeIndex = 0;
    lblScaleType->setText(FScaleDefinition.section(u'=', 0, 0).trimmed());

    SelectDurationButton(3);
    for (int n = 1; n <= FPages.Count; ++n) {
        TTabStorage& t = Tab(n);
        for (auto& b : t.Bookmarks)
            b = -1;
        const std::string kind(t.Kind);
        if (kind == "Guitar")
            t.DurationCode = 4;
        else if (kind == "Bass")
            t.DurationCode = 2;
        else if (kind == "Banjo" || kind == "Mandolin" || kind == "Tenor" || kind == "Uke")
            t.DurationCode = 5;
        else if (kind == "Piano")
            t.DurationCode = 3;
        t.SavedCaretLine = -1;
        t.SavedTopLine = -1;
        t.SavedSelFirst = 0;
        t.SavedSelLast = 0;
    }
    SelectDurationButton(CurrentPage().DurationCode);
}

void TfrmMain::FormActivate()
{
    if (FActivated)
        return;
    FActivated = true;
    const QString name = CommandLineFileName(FSetup.Arguments);
    if (!name.isEmpty() && QFileInfo(name).isFile()) {
        const QString path = QFileInfo(name).absoluteFilePath();
        if (ReadSongFile(path)) {
            FSongFileName = path;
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

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // After the first paint, so the window is up before a long song loads.
    if (!FActivated)
        QMetaObject::invokeMethod(this, &TfrmMain::FormActivate, Qt::QueuedConnection);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* e)
{
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    e->acceptProposedAction();
    OpenDroppedFiles(paths);
}

void TfrmMain::OpenDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const QString path = QFileInfo(paths.first()).absoluteFilePath();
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
    FSongFileName = path;
    FOptions.LastFileName = path;
    UpdateCaption();
}

bool TfrmMain::FormCloseQuery()
{
    if (FPlayingAnimated) {
        StopMidiPlayback();
        FStopRequest = true;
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
    MidiPlayer1->SetPlay(false);
    MidiPlayer1->Stop();
    TimerMidiPosition->stop();
    WaitMilliseconds(10, false);
    FPages.FCurrentTab = 1;
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    FPosition.reset();
    for (int i = 0; i < 6; ++i)
        FOptions.RecentFiles[i] = RecentItems[i]->isVisible() ? RecentItems[i]->text() : QString();
    QSettings store(SettingsPath(), QSettings::IniFormat);
    WriteSettings(store, FOptions, FMidiDeviceValid, FVersion);
    JoinPortOpener();
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    if (FClosed) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TfrmMain::FormKeyDown(int key)
{
    if (key != Qt::Key_Escape)
        return;
    FAbortRequest = true;
    if (FPlayingAnimated)
        FStopRequest = true;
    else if (FPlayingMidi)
        StopMidiPlayback();
    else if (FPlayingDrumGrid)
        FPlayingDrumGrid = false;
}

void TfrmMain::CheckBoxAdvancedModeClick()
{
    FOptions.AdvancedMode = CheckBoxAdvancedMode->isChecked();
    ApplyAdvancedMode();
}

void TfrmMain::ApplyAdvancedMode()
{
    const bool a = FOptions.AdvancedMode;
    for (QWidget* w : std::initializer_list<QWidget*>{
             grpPlaySettings, GroupBoxMixer, StatusBarRichEdit, StatusBarBottom, LabelOneTimeNoteSelector})
        w->setVisible(a);
    PlayMenu->menuAction()->setVisible(a && !PlayMenu->isEmpty());
    EditorMenu->menuAction()->setVisible(a && !EditorMenu->isEmpty());
    for (QAction* x : {Undo1, Delete1, SelectAll1, SelectNone1, SelectToTop1, SelectToBottom1})
        x->setVisible(a);
    SaveMidiOfSong1->setVisible(a);
    for (QAction* x : mnuEditorPopUp->actions())
        if (x != PopupCut && x != PopupCopy && x != PopupPaste)
            x->setVisible(a);
    for (QAction* x : EditMenuEditor->actions())
        if (x->isSeparator())
            x->setVisible(a);
    for (QLabel* l : {LabelTimeSigLabel, LabelSigUpper, LabelSlash, LabelSigLower})
        l->setVisible(a);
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

QString TfrmMain::SongFilter() const
{
    const QString ext = Q(Tab(1).FileExt);
    return FProductTitle + QStringLiteral(" files (*.") + ext + QStringLiteral(" );;All Files (*)");
}

void TfrmMain::UpdateCaption()
{
    setWindowTitle(MainCaption(FCaptionTitle, FSongFileName));
}

bool TfrmMain::AnyPageModified() const
{
    for (int n = 1; n <= FPages.Count; ++n)
        if (Tab(n).Modified)
            return true;
    return false;
}

bool TfrmMain::AskSaveChanges()
{
    if (!AnyPageModified())
        return true;
    switch (FPrompts->ConfirmYesNoCancel(
        this, QStringLiteral("Save changes to ") + FSongFileName + QStringLiteral("?"))) {
    case TPromptAnswer::Yes:
        SaveSong1Click();
        // A save that failed keeps the song, so nothing that would lose it may follow.
        return !CurrentPage().Modified;
    case TPromptAnswer::No:
        return true;
    default:
        return false;
    }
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

void TfrmMain::SetEditorLines(const std::vector<std::string>& lines)
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& s : lines)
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

void TfrmMain::LayOutTimeSignature(int32_t upper, int32_t lower)
{
    LabelSigUpper->setText(QString::number(upper));
    LabelSigLower->setText(QString::number(lower));
}

void TfrmMain::ShowTimeSignature()
{
    LayOutTimeSignature(TimeSigUpper(FSong.TimeSignature), TimeSigLower(FSong.TimeSignature));
}

void TfrmMain::ShowTempo()
{
    lblTempo->setText(QStringLiteral("Tempo: ") + QString::number(FSong.Tempo));
}

bool TfrmMain::ResetSong(bool askSave)
{
    if (askSave && !AskSaveChanges())
        return false;
    StatusBarBottom->ClearPanels();
    // The insert state does not change with the song, so its panel goes on showing it.
    StatusBarBottom->SetPanelText(
        3, InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    FPages.FCurrentTab = 1;
    ResetSongValues(std::span(FPages.Tabs.data(), static_cast<size_t>(FPages.Count)), FSong);
    ShowTimeSignature();
    if (MidiData1->GetTrackCount() == 0) {
        MidiData1->AddTrack(0);
        InsertTimeSignatureEvent(*MidiData1, 4, 4, 0);
    }
    LblScaleKey->setText(QStringLiteral("   C   "));
    FScaleDefinition = QStringLiteral("Major (Ionian)              =WWHWWWH");
    FScaleName = QStringLiteral("Major");
    lblScaleType->setText(FScaleDefinition.section(u'=', 0, 0).trimmed());
    FChordTypeIndex = 0;
    ShowTempo();
    ResetSongState();
    for (int i = 0; i < FPages.Count; ++i) {
        TTabStorage& t = Tab(i + 1);
        t.ChordRoot = "C";
        t.ChordType = "Major";
        PageControl1->setTabText(i, Q(t.Name));
        if (std::string(t.Kind) != "Drums") {
            FPages.FTabLines[i].clear();
            ++FLoadingEditor;
            RichEdit1->Clear();
            --FLoadingEditor;
        }
    }
    if (PageControl1Changing()) {
        {
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentIndex(0);
        }
        PageControl1Change();
    }
    ++FLoadingEditor;
    RichEdit1->Clear();
    --FLoadingEditor;
    UpdateEditorBackground();
    FSongFileName = Q(UntitledSongFileName(S(ProgramFolder()), Tab(1).FileExt));
    FOptions.LastFileName = FSongFileName;
    UpdateCaption();
    for (int n = 1; n <= FPages.Count; ++n)
        Tab(n).Modified = false;
    StatusBarBottom->SetPanelText(1, QString());
    PosDisplay1->SetPosition(0, 0, 0);
    TimeDisplay1->SetTime(0);
    return true;
}

bool TfrmMain::ReadSongFile(const QString& path)
{
    std::vector<std::string> lines;
    if (!ReadTextFileLines(S(path), lines))
        return false;
    ResetSong(false);
    ReadSongHeader(lines, Tab(1), FSong);
    SetEditorLines(lines);
    LabelSelectTuning->setText(GetTuningDisplayText(CurrentPage()));
    LabelSelectPatch->setText(QStringLiteral("Instrument: ") + Q(CurrentPage().PatchName));
    ShowTempo();
    ShowTimeSignature();
    for (int n = 1; n <= FPages.Count; ++n)
        Tab(n).Modified = false;
    StatusBarBottom->SetPanelText(1, QString());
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
    r.DefaultSuffix = Q(Tab(1).FileExt);
    r.Filter = SongFilter();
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
    FSongFileName = path;
    UpdateCaption();
    AddRecentFile(FOptions.RecentFiles, path);
    RefreshRecentMenu();
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    FOptions.LastFileName = path;
}

void TfrmMain::OpenRecentSong(const QString& caption)
{
    const QString name = StripAccelerators(caption);
    if (!AskSaveChanges())
        return;
    if (QFileInfo(name).isFile()) {
        if (ReadSongFile(name)) {
            FSongFileName = name;
            // The reset named the untitled song; the settings keep the song that is open.
            FOptions.LastFileName = name;
            UpdateCaption();
        } else {
            FPrompts->Message(this, QStringLiteral("Open Failed"));
        }
    } else {
        ResetSong(false);
        FPrompts->Error(this, QStringLiteral("File not found: ") + name);
    }
    PromoteRecentFile(FOptions.RecentFiles, name);
    RefreshRecentMenu();
}

bool TfrmMain::SaveSongTo(const QString& path)
{
    const std::vector<std::string> lines = WriteSongHeader(EditorLines(), Tab(1), FSong);
    std::string error;
    if (!WriteTextFileLines(S(path), lines, &error)) {
        FPrompts->Error(this, Q(error));
        return false;
    }
    return true;
}

void TfrmMain::SaveSong1Click()
{
    FSongFileName = Q(ChangeFileExt(S(FSongFileName), Tab(1).FileExt));
    UpdateCaption();
    if (!SaveSongTo(FSongFileName))
        return;
    CurrentPage().Modified = false;
    StatusBarBottom->SetPanelText(1, QString());
}

void TfrmMain::SaveSongAs1Click()
{
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save As");
    r.FileName = FSongFileName;
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = Q(Tab(1).FileExt);
    r.Filter = SongFilter();
    r.WarnOverwrite = true;
    const QString path = FPrompts->SaveFileName(this, r);
    if (path.isEmpty())
        return;
    if (!SaveSongTo(path))
        return;
    FSongFileName = path;
    UpdateCaption();
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    CurrentPage().Modified = false;
    StatusBarBottom->SetPanelText(1, QString());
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
    if (!FTempoDialog)
        return;
    const int tempo = FTempoDialog(FSong.Tempo);
    if (tempo < 1 || tempo > 500 || tempo == FSong.Tempo)
        return;
    FSong.Tempo = tempo;
    ShowTempo();
    ShowEditorPosition(CaretLine());
    MarkModified();
}

void TfrmMain::LabelSigUpperClick()
{
    if (LabelSigUpper->text() == QStringLiteral("Z") || !FTimeSignatureDialog)
        return;
    const std::string current =
        FormatTimeSignature(LabelSigUpper->text().toInt(), LabelSigLower->text().toInt());
    const std::string chosen = FTimeSignatureDialog(current);
    if (chosen.empty())
        return;
    if (chosen != current) {
        FSong.TimeSignature = chosen;
        ShowTimeSignature();
        MarkModified();
    }
    ShowEditorPosition(CaretLine());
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
bool TfrmMain::GetSelectedLineRange(int& first, int& last) const
{
    return RichEdit1->GetSelectedLineRange(first, last);
}
void TfrmMain::SelectLines(int a, int b)
{
    RichEdit1->SelectLines(a, b);
}
void TfrmMain::GotoEditorLine(int n, bool scroll)
{
    RichEdit1->GotoEditorLine(n, scroll);
}
int TfrmMain::FirstVisibleLine() const
{
    return RichEdit1->FirstVisibleLine();
}
void TfrmMain::ScrollToFirstVisibleLine(int n)
{
    RichEdit1->ScrollToFirstVisibleLine(n);
}

void TfrmMain::LoadEditorFromInstrument(int i)
{
    if (i < 0 || i >= FPages.Count)
        return;
    SetEditorLines(FPages.FTabLines[i]);
}

void TfrmMain::StoreEditorToInstrument(int i)
{
    if (i < 0 || i >= FPages.Count)
        return;
    FPages.FTabLines[i] = EditorLines();
}

void TfrmMain::SelectEditorLine(int line, bool useLine)
{
    const int l = useLine ? line : CaretLine();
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
    chkCountIn->setEnabled(!selected);
    UpDownCountInbars->setEnabled(!selected);
    if (selected)
        chkCountIn->setChecked(false);
    btnPlayVLX->setText(QStringLiteral("Play"));
    BitBtnPlayArrangement->setText(QStringLiteral("Play MIDI"));
    StatusBarBottom->SetPanelText(1, CurrentPage().Modified ? QStringLiteral("*") : QString());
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
    if (FLoadingEditor == 0 && !AnyPlayback() && !IsDrumsPage())
        MarkModified();
    RichEdit1SelectionChange();
}

void TfrmMain::RichEdit1KeyDown(int key, const QString& text)
{
    if (AnyPlayback())
        return;
    if (key == Qt::Key_Insert) {
        ++InsertKeyCount;
        RichEdit1->setOverwriteMode(InsertKeyCount % 2 == 1);
    }
    StatusBarBottom->SetPanelText(
        3, InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    if (text.size() == 1 && IsEditingCharacter(text[0]))
        CurrentPage().Modified = true;
}

void TfrmMain::EditMenuEditorClick()
{
    const bool lines = RichEdit1->Count() > 0;
    const bool selected = RichEdit1->SelLength() > 0;
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool text = clip && clip->hasText();
    for (QAction* a :
        {SelectAll1, SelectNone1, SelectToTop1, SelectToBottom1, PopupSelectAll, PopupSelectNone})
        a->setEnabled(lines);
    for (QAction* a : {Copy1, Cut1, Delete1, PopupCopy, PopupCut, PopupDelete})
        a->setEnabled(selected);
    Paste1->setEnabled(text);
    PopupPaste->setEnabled(text);
    PopupUndo->setEnabled(Undo1->isEnabled());
}

void TfrmMain::Undo1Click()
{
    if (IsDrumsPage())
        return;
    if (RichEdit1->CanUndo()) {
        RichEdit1->undo();
        ShowLineOnInstrument(CaretLine());
    }
    RichEdit1->setFocus();
}

void TfrmMain::Cut1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->cut();
    ShowLineOnInstrument(CaretLine());
    RichEdit1->setFocus();
    MarkModified();
}

void TfrmMain::Copy1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->copy();
    RichEdit1->setFocus();
}

void TfrmMain::Paste1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->paste();
    RichEdit1->setFocus();
    MarkModified();
}

void TfrmMain::Delete1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->textCursor().removeSelectedText();
    ShowLineOnInstrument(CaretLine());
    RichEdit1->setFocus();
    MarkModified();
}

void TfrmMain::SelectAll1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->selectAll();
    RichEdit1->setFocus();
}

void TfrmMain::SelectNone1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->SetSelection(RichEdit1->SelStart(), 0);
}

void TfrmMain::SelectToTop1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->SetSelection(0, RichEdit1->SelStart());
}

void TfrmMain::SelectToBottom1Click()
{
    if (IsDrumsPage())
        return;
    RichEdit1->SetSelection(RichEdit1->SelStart(), RichEdit1->TextLength() - RichEdit1->SelStart());
}

// ---------------------------------------------------------------------------------------
// Instrument pages

bool TfrmMain::PageControl1Changing()
{
    if (AnyPlayback())
        return false;
    TTabStorage& page = CurrentPage();
    page.SavedCaretLine = CaretLine();
    page.SavedTopLine = FirstVisibleLine();
    StoreEditorToInstrument(FPages.FCurrentTab - 1);
    int first = 0, last = 0;
    page.SavedHasSelection = GetSelectedLineRange(first, last);
    if (page.SavedHasSelection) {
        page.SavedSelFirst = first;
        page.SavedSelLast = last;
    } else {
        page.SavedSelFirst = page.SavedCaretLine;
        page.SavedSelLast = page.SavedCaretLine;
    }
    TDurationControls c;
    c.Button = 0;
    for (int i = 0; i < 7; ++i)
        if (DurationButtons[i]->isChecked()) {
            c.Button = i + 1;
            break;
        }
    c.Dotted = chkDotted->isChecked();
    c.Triplet = chkTriplet->isChecked();
    page.DurationCode = DurationCodeFromControls(c);
    return true;
}

void TfrmMain::PageControl1Change()
{
    const int i = std::max(0, PageControl1->currentIndex());
    FPages.FCurrentTab = i + 1;
    TTabStorage& page = CurrentPage();
    const bool drums = IsDrumsPage();
    if (!drums)
        ClearScaleDisplay();
    LoadEditorFromInstrument(i);

    // The mixer shows the page's values without marking anything.
    {
        const QSignalBlocker b1(UpDownMixerChannel), b2(TrackBarMixerBalance), b3(UpDownMixerVolume),
            b4(UpDownMixerDelay), b5(UpDownMixerKey), b6(CheckBoxMuteInstrument);
        LabelSelectPatch->setText(QStringLiteral("Instrument: ") + Q(page.PatchName));
        UpDownMixerChannel->setValue(page.Channel + 1);
        TrackBarMixerBalance->setValue(page.Balance);
        LabelBalancePosition->setText(QString::number(page.Balance));
        LabelSelectTuning->setText(GetTuningDisplayText(page));
        UpDownMixerVolume->setValue(page.Volume);
        UpDownMixerDelay->setValue(page.Delay);
        UpDownMixerKey->setValue(page.MixerKey);
        CheckBoxMuteInstrument->setChecked(page.Mute);
    }
    if (QWidget* sheet = PageControl1->widget(i)) {
        sheet->layout()->addWidget(PaintBoxInstrument);
        sheet->layout()->addWidget(GroupBoxMixer);
    }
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
    }
    {
        const QSignalBlocker block(CheckBoxSoloInstrument);
        CheckBoxSoloInstrument->setChecked(false);
    }
    page.Solo = false;
    UpdateCaption();
    PaintBoxInstrument->update();
    grpVLXPlay->setTitle(QStringLiteral("Animate ") + Q(page.Name));
    GroupBoxMixer->setTitle(Q(page.Name));
}

void TfrmMain::SelectDurationButton(int32_t code)
{
    TDurationControls c;
    c.Button = 0;
    for (int i = 0; i < 7; ++i)
        if (DurationButtons[i]->isChecked())
            c.Button = i + 1;
    c.Token = FDurationToken;
    SelectDurationControls(code, c);
    const QSignalBlocker b1(chkDotted), b2(chkTriplet);
    chkDotted->setChecked(c.Dotted);
    chkTriplet->setChecked(c.Triplet);
    if (c.Button >= 1 && c.Button <= 7) {
        const QSignalBlocker b(DurationButtons[c.Button - 1]);
        DurationButtons[c.Button - 1]->setChecked(true);
    }
    FDurationToken = c.Token;
}

int TfrmMain::GetDurationIndex() const
{
    for (int i = 0; i < 7; ++i)
        if (DurationButtons[i]->isChecked())
            return i;
    return 2;
}

void TfrmMain::EnableMixerControls(bool on)
{
    for (QWidget* w :
        std::initializer_list<QWidget*>{CheckBoxMuteInstrument, CheckBoxSoloInstrument, lblVolume,
            UpDownMixerVolume, labelinstrumentdelay, UpDownMixerDelay, Labeltranspose, UpDownMixerKey,
            LabelChannel, UpDownMixerChannel, LabelBalance, LabelBalancePosition, TrackBarMixerBalance,
            LabelSelectPatch, LabelScale, LblScaleKey, lblScaleType, LabelSelectTuning})
        w->setEnabled(on);
}

void TfrmMain::EnableNoteEntryControls(bool on)
{
    for (QToolButton* b : DurationButtons)
        b->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnRest, chkTriplet, chkDotted, LabelOneTimeNoteSelector, LabelSave, LabelInsertRest})
        w->setEnabled(on);
}

void TfrmMain::EnableSongPlayControls(bool on)
{
    for (QWidget* w :
        std::initializer_list<QWidget*>{lblTempo, LabelTimeSigLabel, LabelSigUpper, LabelSlash, LabelSigLower,
            chkLoopAll, chkMetronome, chkCountIn, UpDownCountInbars, lblTranspose, UpDownSongKey})
        w->setEnabled(on);
}

void TfrmMain::EnableEditing(bool on)
{
    RichEdit1->setReadOnly(!on);
    for (QAction* a :
        {PopupUndo, PopupCut, PopupCopy, PopupSelectAll, PopupSelectNone, PopupPaste, PopupDelete})
        a->setEnabled(on);
    EnableSongPlayControls(on);
    EnableNoteEntryControls(on);
    EnableMixerControls(on);
    const bool drums = IsDrumsPage();
    if (!drums)
        btnPlayVLX->setEnabled(on);
    for (QMenu* m : {FileMenu, EditMenuEditor, EditMenuDrums, PlayMenu, HelpMenu})
        m->menuAction()->setEnabled(on);
    if (!drums)
        EditorMenu->menuAction()->setEnabled(on);
    chkCountIn->setEnabled(true);
    UpDownCountInbars->setEnabled(true);
}

void TfrmMain::EnableForDrumPlay(bool on)
{
    for (QMenu* m : {FileMenu, EditMenuEditor, EditMenuDrums, PlayMenu, HelpMenu})
        m->menuAction()->setEnabled(on);
    BitBtnPlayArrangement->setEnabled(on);
    EnableSongPlayControls(on);
    EnableMixerControls(on);
}

void TfrmMain::EnableForInstrumentPlay(bool on)
{
    for (QMenu* m : {FileMenu, EditMenuEditor, EditMenuDrums, PlayMenu, EditorMenu, HelpMenu})
        m->menuAction()->setEnabled(on);
    for (QAction* a :
        {PopupUndo, PopupCut, PopupCopy, PopupSelectAll, PopupSelectNone, PopupPaste, PopupDelete})
        a->setEnabled(on);
    BitBtnPlayArrangement->setEnabled(on);
    EnableSongPlayControls(on);
    EnableNoteEntryControls(on);
    EnableMixerControls(on);
}

// ---------------------------------------------------------------------------------------
// Calls into later parts

bool TfrmMain::ShowLineOnInstrument(int)
{
    return false;
}
void TfrmMain::ClearScaleDisplay() { }

int TfrmMain::WaitMilliseconds(uint32_t ms, bool pump)
{
    QElapsedTimer clock;
    clock.start();
    while (!FStopRequest && clock.elapsed() < static_cast<qint64>(ms)) {
        if (pump)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        else
            QThread::usleep(200);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Song playback

TSongBuildSettings TfrmMain::BuildSettings() const
{
    TSongBuildSettings s;
    s.Tempo = FSong.Tempo;
    s.TimeSignature = FSong.TimeSignature;
    s.SongKey = UpDownSongKey->value();
    s.Metronome = chkMetronome->isChecked();
    s.CountIn = chkCountIn->isChecked();
    s.CountInBars = CountInBarsFromText(S(UpDownCountInbars->text()));
    return s;
}

int32_t TfrmMain::CountInBars() const
{
    return chkCountIn->isChecked() ? CountInBarsFromText(S(UpDownCountInbars->text())) : 0;
}

void TfrmMain::ReleaseSongStore()
{
    MidiPlayer1->Stop();
    TrackOutputs().SetActive(false);
}

void TfrmMain::SetPlayCaption(bool playing)
{
    BitBtnPlayArrangement->setText(playing ? StopCaption : PlayCaption);
    BitBtnPlayArrangement->setStyleSheet(playing ? QStringLiteral("color: red; font-weight: bold;")
                                                 : QStringLiteral("color: green; font-weight: bold;"));
}

void TfrmMain::PlaceMidiPlayPanel()
{
    if (!GroupBoxMIDIPlay)
        return;
    GroupBoxMIDIPlay->setGeometry(0, 0, PageControl1->width(), PageControl1->height());
    PanelBarBeat->adjustSize();
    // Centred on the window, not on the page control.
    const int left = GroupBoxMIDIPlay->mapFrom(this, QPoint(width() / 2 - PanelBarBeat->width() / 2, 0)).x();
    PanelBarBeat->move(
        std::max(0, left), std::max(0, (GroupBoxMIDIPlay->height() - PanelBarBeat->height()) / 2));
}

void TfrmMain::ShowPlaybackPanel(bool on)
{
    if (on) {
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
    // Waits for the window's events, but never longer than a few milliseconds, so the end of
    // the range is seen soon without spinning the processor.
    QEventLoop wait;
    QTimer::singleShot(2, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void TfrmMain::BitBtnPlayArrangementMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        PlayMidiSong(false);
    else if (button == Qt::LeftButton)
        PlayMidiSong(true);
    else
        return;
    if (!IsDrumsPage() && !FClosed)
        RichEdit1->setFocus();
}

void TfrmMain::PlayMidiSong(bool wholeSong)
{
    if (BitBtnPlayArrangement->text() == StopCaption) {
        // The call that started the song is still in its waiting loop; it sees the caption.
        StopMidiPlayback();
        SetPlayCaption(false);
        RichEdit1->setReadOnly(false);
        return;
    }
    if (AnyPlayback())
        return;

    EnableEditing(false);
    FPlayingMidi = true;
    SetPlayCaption(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TEditorView view = SaveEditorView();
    std::vector<bool> modified;
    for (int n = 1; n <= FPages.Count; ++n)
        modified.push_back(Tab(n).Modified);
    RichEdit1->setReadOnly(true);
    StoreEditorToInstrument(FPages.FCurrentTab - 1);
    const TBuildResult result =
        BuildSongMidi(*MidiData1, FPages, BuildSettings(), [this] { ReleaseSongStore(); });
    for (int n = 1; n <= FPages.Count; ++n)
        Tab(n).Modified = modified[static_cast<size_t>(n - 1)];
    StatusBarBottom->SetPanelText(1, QString());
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
        MidiPlayer1->SetPlay(false);
        MidiData1->New();
        MidiData1->SetPPQN(192);
        QApplication::restoreOverrideCursor();
        SetPlayCaption(false);
        FPlayingMidi = false;
        EnableEditing(true);
        RichEdit1->setReadOnly(false);
        if (result.Status == TBuildStatus::BadLine) {
            if (result.Page >= 1 && result.Page != FPages.FCurrentTab && result.Page <= FPages.Count)
                PageControl1->setCurrentIndex(result.Page - 1);
            if (result.Line >= 0 && result.Line < RichEdit1->Count())
                SelectEditorLine(result.Line, true);
        }
        return;
    }

    const int32_t countIn = CountInBars();
    FPlayCountInBars = countIn;
    int32_t endBar = 0, endBeat = 0, endTick = 0;
    MidiPlayer1->GotoEnd();
    MidiPlayer1->GetBarBeatTick(endBar, endBeat, endTick);
    labelMIDIPlayMaxBar->setText(QString::number(MaxBarLabel(endBar, countIn)));
    LabelMIDIPlayBar->setText(QStringLiteral("0"));
    LabelMIDIPlayBeat->setText(QStringLiteral("1"));
    ShowPlaybackPanel(true);

    const std::vector<std::string> lines = EditorLines();
    TPlayRangeRequest request;
    request.WholeSong = wholeSong;
    request.DrumsPage = IsDrumsPage();
    request.Lines = lines;
    request.HasSelection = view.Selected;
    request.First = view.First;
    request.Last = view.Last;
    request.Tempo = FSong.Tempo;
    request.TimeSignature = FSong.TimeSignature;
    request.CountInBars = countIn;
    const TPlayRange range = ChoosePlayRange(*MidiData1, request);
    if (!range.WholeSong)
        DropEventsFrom(*MidiData1, range.EndTick);
    TMidiIterator start(MidiData1.get());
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
    for (;;) {
        const int stops = FMidiStops;
        MidiPlayer1->SetBarBeatTick(start.Bar(), start.Beat(), start.Tick());
        MidiPlayer1->SetPlay(true);
        // A player that cannot start is stopped at once; another pass would fare no better.
        const bool started = MidiPlayer1->Play();
        while (MidiPlayer1->Play() && MidiPlayer1->Position() < range.EndTick)
            PumpMessages();
        QCoreApplication::processEvents();
        if (!started || !chkLoopAll->isChecked() || BitBtnPlayArrangement->text() != StopCaption ||
            FAbortRequest || stops != FMidiStops || FClosed)
            break;
    }
    FinishMidiPlayback();
}

void TfrmMain::FinishMidiPlayback()
{
    StopMidiPlayback();
    MidiPlayer1->SetPlay(false);
    QApplication::restoreOverrideCursor();
    SetPlayCaption(false);
    FPlayingMidi = false;
    EnableEditing(true);
    RichEdit1->setReadOnly(false);
    ShowPlaybackPanel(false);
}

void TfrmMain::StopMidiPlayback()
{
    ++FMidiStops;
    MidiPlayer1->Stop();
    MidiPlayer1->SetPlay(false);
    MidiPlayer1->AllNotesOff();
    TMidiOutputPort& port = OutputPort();
    port.AllNotesOff();
    MidiPlayer1->ResetControllers();
    port.ResetControllers();
}

void TfrmMain::TimerMidiPositionTimer()
{
    int32_t bar = 0, beat = 0, tick = 0;
    MidiPlayer1->GetBarBeatTick(bar, beat, tick);
    if (!MidiPlayer1->Play())
        return;
    const TPositionTimerView v = PositionTimerView(bar, beat, tick, FPlayCountInBars);
    PosDisplay1->SetPosition(v.Bar, v.Beat, v.Tick);
    TimeDisplay1->SetTime(MidiPlayer1->Time());
    LabelMIDIPlayBar->setText(QString::number(v.BarLabel));
    LabelMIDIPlayBeat->setText(QString::number(v.BeatLabel));
    LabelMIDIPlayBeat->setStyleSheet(
        v.FirstBeat ? QStringLiteral("color: yellow;") : QStringLiteral("color: silver;"));
}

void TfrmMain::ShowEditorPosition(int line)
{
    if (FBulkEdit)
        return;
    const TLinePosition p = GetLinePosition(EditorLines(), line, FSong.Tempo, FSong.TimeSignature);
    StatusBarRichEdit->SetPanelText(0, QStringLiteral("Bar: %1").arg(p.Bar));
    StatusBarRichEdit->SetPanelText(1, QStringLiteral("Beat: %1").arg(p.Beat));
    StatusBarRichEdit->SetPanelText(2, QStringLiteral("Tick: %1").arg(p.Tick));
    StatusBarRichEdit->SetPanelText(3,
        QStringLiteral("Time: ") +
            Q(FormatClockTime(TClockParts{p.Time.Hours, p.Time.Minutes, p.Time.Seconds, p.Time.Hundredths})));
}

void TfrmMain::chkCountInClick()
{
    UpDownCountInbars->setEnabled(chkCountIn->isChecked());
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

void TfrmMain::RestoreEditorView(const TEditorView& view)
{
    if (view.Selected)
        SelectLines(view.First, view.Last);
    else
        RichEdit1->SetSelection(RichEdit1->LineStart(view.First), 0);
    // After the selection, which may have scrolled the editor.
    ScrollToFirstVisibleLine(view.Top);
}

void TfrmMain::SaveMidiOfSong1Click()
{
    if (AnyPlayback())
        return;
    const TEditorView view = SaveEditorView();
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save Midi File");
    r.FileName = Q(ProposedMidiFileName(S(FSongFileName)));
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = QStringLiteral("mid");
    r.Filter = QStringLiteral("Midi files (*.mid);;All Files (*)");
    // The extension is settled before the overwrite question, so the question is about the
    // file that is written.
    r.WarnOverwrite = false;
    QString target;
    for (;;) {
        const QString chosen = FPrompts->SaveFileName(this, r);
        if (chosen.isEmpty())
            break;
        const QString path = Q(MidiExportFileName(S(chosen)));
        if (!QFileInfo::exists(path)) {
            target = path;
            break;
        }
        const TPromptAnswer answer = FPrompts->ConfirmYesNo(
            this, path + QStringLiteral(" already exists.\nDo you want to replace it?"));
        if (answer == TPromptAnswer::Yes) {
            target = path;
            break;
        }
        if (answer != TPromptAnswer::No)
            break;
        r.FileName = path;
    }
    if (!target.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::vector<bool> modified;
        for (int n = 1; n <= FPages.Count; ++n)
            modified.push_back(Tab(n).Modified);
        StoreEditorToInstrument(FPages.FCurrentTab - 1);
        const TMidiExportResult result =
            ExportMidiFile(*MidiData1, FPages, BuildSettings(), S(target), [this] { ReleaseSongStore(); });
        for (int n = 1; n <= FPages.Count; ++n)
            Tab(n).Modified = modified[static_cast<size_t>(n - 1)];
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
    r.FileName = Q(ProposedTextFileName(S(FSongFileName), CurrentPage().Name));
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
