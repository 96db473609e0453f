#include "dialogs/frmChordCalc.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "chords/ChordCalcLogic.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/PlainMessageBox.h"
#include "dialogs/frmNoteSelect.h"
#include "dialogs/frmSelectChordType.h"
#include "dialogs/frmSelectKey.h"
#include "dialogs/frmWait.h"
#include "song/TextUtil.h"
#include "views/ChordDiagram.h"

namespace {

constexpr int ClientWidth = 779;
constexpr int ClientHeight = 440;
constexpr const char* OptionHint = "Click \"Calculate Chords\" button after selecting";

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

std::string S(const QString& Text)
{
    return Text.toStdString();
}

// A radio group: a group box with one radio button per item, stacked, answered by a button group.
QGroupBox* RadioGroup(const QString& Caption, const QStringList& Items, QButtonGroup*& Buttons,
    QWidget* Owner, bool Across = false)
{
    auto* Group = new QGroupBox(Caption, Owner);
    QBoxLayout* Layout = Across ? static_cast<QBoxLayout*>(new QHBoxLayout(Group)) : new QVBoxLayout(Group);
    Layout->setContentsMargins(6, 2, 6, 2);
    Layout->setSpacing(0);
    // Buttons is a reference to the caller's member, so the new group reaches the dialog this way.
    // The group box owns it.
    Buttons = new QButtonGroup(Group);
    for (int I = 0; I < Items.size(); ++I) {
        auto* Button = new QRadioButton(Items[I], Group);
        // The id is the item's index, so checkedId() answers the item number, or -1 while nothing
        // is checked. No button is checked here; the constructor picks the first choice with
        // SetItem.
        Buttons->addButton(Button, I);
        Layout->addWidget(Button);
    }
    return Group;
}

void SetItem(QButtonGroup* Buttons, int Item)
{
    // An item without a button, such as a dot type of 7 from a page, leaves the present choice
    // standing.
    if (QAbstractButton* B = Buttons->button(Item))
        B->setChecked(true);
}

void SetComboItem(QComboBox* Box, int Item)
{
    // An index outside the list falls back to the first item, and an empty box gets -1. With the
    // eight reach items, 7 stays 7, while 8 and -1 both become 0.
    Box->setCurrentIndex(Item >= 0 && Item < Box->count() ? Item : (Box->count() ? 0 : -1));
}

void FillCombo(QComboBox* Box, const std::vector<std::string>& Items)
{
    Box->clear();
    for (const std::string& Item : Items)
        Box->addItem(Q(Item));
    if (Box->count())
        Box->setCurrentIndex(0);
}

int32_t ComboNumber(const QComboBox* Box)
{
    // An empty box or a text that is not a number answers -1.
    bool Ok = false;
    const int V = Box->currentText().toInt(&Ok);
    return Ok ? V : -1;
}

// The controls of one melody note group; the built-in and the user-defined modes each have one.
struct TMelodyNoteControls {
    // References to the dialog's own pointer members: MelodyNoteGroup writes the new widgets
    // straight into them, so both modes can share one builder.
    QCheckBox*& Check;
    QLabel*& NoteLabel;
    QComboBox*& Notes;
    QLabel*& StringLabel;
    QComboBox*& Strings;
};

QGroupBox* MelodyNoteGroup(
    const char* Title, QWidget* Parent, TMelodyNoteControls Controls, QGridLayout*& Grid)
{
    auto* Group = new QGroupBox(Title, Parent);
    // Without this the group would not paint its Window colour, and SetMelodyGroupColour would
    // have no visible effect.
    Group->setAutoFillBackground(true);
    // Handed back so the caller can add rows; the built-in group puts its button in row 2, below
    // the two rows filled here.
    Grid = new QGridLayout(Group);
    Grid->setContentsMargins(6, 4, 6, 4);
    Controls.Check = new QCheckBox(Group);
    Controls.NoteLabel = new QLabel("Melody note", Group);
    Controls.Notes = new QComboBox(Group);
    Controls.StringLabel = new QLabel("String", Group);
    Controls.Strings = new QComboBox(Group);
    Grid->addWidget(Controls.Check, 0, 0, 1, 4);
    Grid->addWidget(Controls.NoteLabel, 1, 0);
    Grid->addWidget(Controls.Notes, 1, 1);
    Grid->addWidget(Controls.StringLabel, 1, 2);
    Grid->addWidget(Controls.Strings, 1, 3);
    return Group;
}

bool FrettedKind(const TTabStorage& Page)
{
    // Any other kind counts as fretted, an empty one included, and the comparison is
    // case-sensitive.
    return Page.Kind != "Piano" && Page.Kind != "Drums";
}

} // namespace

TfrmChordCalc::TfrmChordCalc(TChordFormulaTable Table, QWidget* Owner)
    : QDialog(Owner), FTable(std::move(Table))
{
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(Q(std::string(ChordCalcCaption)));
    QFont F = font();
    F.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("DejaVu Sans")});
    F.setPixelSize(11);
    setFont(F);
    // The rest of the constructor works on the widgets, so they must exist from here on.
    BuildControls();

    // FormCreate.
    CopyToClipboard1->setVisible(false);
    QPalette P = palette();
    P.setColor(QPalette::Window, QColor(226, 225, 240));
    setPalette(P);
    lbVoicing->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const TDegreeChecks Defaults = DefaultDegreeChecks();
    for (int I = 0; I < DegreeBoxCount; ++I)
        DegreeChecks[static_cast<std::size_t>(I)]->setChecked(Defaults[static_cast<std::size_t>(I)]);
    FOpenNotesReady = false;
    CancelSearch = false;
    cboMelodyNoteNameBuiltIn->setEnabled(false);
    cboMelodyNoteStringBuiltIn->setEnabled(false);
    cboMelodyNoteNameCustom->setEnabled(false);
    cboMelodyNoteStringCustom->setEnabled(false);
    cboRootCustom->setCurrentIndex(0);
    SetItem(UserDefinedChordModeItems, 0);
    // Checking a radio button from code does not emit idClicked, so the handler is called by hand
    // to hide the group of the other mode.
    RadioGroupUserDefinedChordModeClick();
    CheckBoxIncludeOpenStrings->setChecked(true);
    CheckBoxAllowInsideUnplayed->setChecked(true);
    SetItem(RootOptionItems, 0);
    SetItem(DotIDItems, 0);
    PaintBoxChordCalc->setVisible(false);
    // The constants are a floor, not a fixed size: where fonts make the layout larger, its size
    // hint wins. A hint of 820 x 400 gives a window of 820 x 440.
    resize(std::max(ClientWidth, sizeHint().width()), std::max(ClientHeight, sizeHint().height()));

    // Polls the running count on the window's thread. The search only stores the number in
    // FRunningTotal, so no widget is touched from outside this thread. RunSearch starts and stops
    // the timer, which is why the lambda may use frmWait although that is made after it.
    FProgressTimer = new QTimer(this);
    FProgressTimer->setInterval(30);
    connect(FProgressTimer, &QTimer::timeout, this, [this] {
        const int32_t Total = FRunningTotal.load();
        frmWait->Label1->setText("Chord count: " + QString::number(Total));
        lblCount->setText(QString::number(Total) + Q(std::string(ChordsCalculatedSuffix)));
    });
    frmWait = new TfrmWait(this);
}

TfrmChordCalc::~TfrmChordCalc() = default;

// Makes the widgets, lays them out in three columns and connects them last, once the pointers are
// set. Both mode groups sit in the left column, of which RadioGroupUserDefinedChordModeClick shows
// one at a time.
void TfrmChordCalc::BuildControls()
{
    auto* Top = new QHBoxLayout(this);
    Top->setContentsMargins(5, 5, 5, 5);
    Top->setSpacing(6);

    // Left: the two modes and the mode switch below whichever is shown.
    auto* Left = new QVBoxLayout;
    Left->setSpacing(4);
    GroupBoxChordOptions = new QGroupBox(this);
    {
        auto* G = new QGridLayout(GroupBoxChordOptions);
        G->setContentsMargins(6, 6, 6, 6);
        Label2 = new QLabel("Root:", GroupBoxChordOptions);
        LblChordRoot = new TLinkLabel("C", GroupBoxChordOptions);
        Label3 = new QLabel("Type:", GroupBoxChordOptions);
        lblChordType = new TLinkLabel("Major", GroupBoxChordOptions);
        QFont Big = LblChordRoot->font();
        Big.setPixelSize(14);
        Big.setBold(true);
        LblChordRoot->setFont(Big);
        lblChordType->setFont(Big);
        Image1 = new QLabel(GroupBoxChordOptions);
        G->addWidget(Label2, 0, 0);
        G->addWidget(LblChordRoot, 0, 1);
        G->addWidget(Label3, 1, 0);
        G->addWidget(lblChordType, 1, 1);
        G->addWidget(Image1, 0, 2, 2, 1);
        G->setColumnStretch(1, 1);
        QGridLayout* M = nullptr;
        GroupBoxMelodyNoteBuiltIn = MelodyNoteGroup("Find a chord with a specific note", GroupBoxChordOptions,
            {CheckBoxMelodyNoteBuiltIn, Label1, cboMelodyNoteNameBuiltIn, Label7, cboMelodyNoteStringBuiltIn},
            M);
        BitBtn2 = new QPushButton("Calculate Chords", GroupBoxMelodyNoteBuiltIn);
        M->addWidget(BitBtn2, 2, 0, 1, 4);
        G->addWidget(GroupBoxMelodyNoteBuiltIn, 2, 0, 1, 3);
        // In no layout and hidden. Its click handler is the common entry for a search: the two
        // visible Calculate buttons and the automatic search of Begin call it.
        BtnFindChords = new QPushButton("Calculate Chords", GroupBoxChordOptions);
        BtnFindChords->setVisible(false);
    }
    Left->addWidget(GroupBoxChordOptions);

    GroupBoxDefineChordFormula = new QGroupBox(this);
    {
        auto* G = new QGridLayout(GroupBoxDefineChordFormula);
        G->setContentsMargins(6, 6, 6, 6);
        G->setVerticalSpacing(1);
        auto* RootLabel = new QLabel("Root:", GroupBoxDefineChordFormula);
        cboRootCustom = new QComboBox(GroupBoxDefineChordFormula);
        for (std::string_view Root : UserChordRoots)
            cboRootCustom->addItem(Q(std::string(Root)));
        QPalette P = cboRootCustom->palette();
        P.setColor(QPalette::Text, QColor(0x80, 0, 0));
        P.setColor(QPalette::ButtonText, QColor(0x80, 0, 0));
        cboRootCustom->setPalette(P);
        cboRootCustom->setToolTip("Search for chords with this root");
        G->addWidget(RootLabel, 0, 0);
        G->addWidget(cboRootCustom, 0, 1);
        for (int I = 0; I < DegreeBoxCount; ++I) {
            const TDegreeBox& B = DegreeBoxes[static_cast<std::size_t>(I)];
            auto* Box = new QCheckBox(Q(std::string(B.Caption)), GroupBoxDefineChordFormula);
            Box->setObjectName(Q(std::string(B.Name)));
            DegreeChecks[static_cast<std::size_t>(I)] = Box;
            // Seven boxes to a column, below the root row: box 9 lands in row 1 + 2 = 3 of column
            // 1. Rows 1 to 7 are taken this way, so the melody group starts at row 8.
            G->addWidget(Box, 1 + I % 7, I / 7);
            connect(Box, &QCheckBox::clicked, this, [this, I] { DegreeBoxClick(I); });
        }
        // The user cannot change the first degree; its tick comes from the defaults and the code
        // alone.
        DegreeChecks[0]->setEnabled(false);
        QGridLayout* M = nullptr;
        GroupBoxMelodyNoteCustom = MelodyNoteGroup("Melody Note", GroupBoxDefineChordFormula,
            {CheckBoxMelodyNoteCustom, Label6, cboMelodyNoteNameCustom, Label8, cboMelodyNoteStringCustom},
            M);
        G->addWidget(GroupBoxMelodyNoteCustom, 8, 0, 1, 3);
        BitBtn1 = new QPushButton(" Calculate Chords", GroupBoxDefineChordFormula);
        G->addWidget(BitBtn1, 9, 0, 1, 3);
    }
    Left->addWidget(GroupBoxDefineChordFormula);

    RadioGroupUserDefinedChordMode = RadioGroup(
        "Chord Mode", {"Standard Chords", "User-defined Chords (Advanced)"}, UserDefinedChordModeItems, this);
    Left->addWidget(RadioGroupUserDefinedChordMode);
    Left->addStretch(1);
    auto* LeftBox = new QWidget(this);
    LeftBox->setLayout(Left);
    LeftBox->setFixedWidth(290);
    Left->setContentsMargins(0, 0, 0, 0);
    Top->addWidget(LeftBox);

    // Middle: the search options over the result list.
    auto* Middle = new QVBoxLayout;
    Middle->setSpacing(3);
    auto* Options = new QHBoxLayout;
    RadioGroupRootOptions = RadioGroup(
        "", {"Root on lowest String", "Put root anywhere", "Don't use a root"}, RootOptionItems, this);
    RadioGroupRootOptions->setToolTip(OptionHint);
    Options->addWidget(RadioGroupRootOptions);
    GroupBoxPosEtc = new QGroupBox(this);
    GroupBoxPosEtc->setToolTip(OptionHint);
    {
        auto* G = new QGridLayout(GroupBoxPosEtc);
        G->setContentsMargins(6, 2, 6, 2);
        G->setVerticalSpacing(1);
        Label14 = new QLabel("Position", GroupBoxPosEtc);
        Label4 = new QLabel("Fret", GroupBoxPosEtc);
        Label5 = new QLabel("Reach", GroupBoxPosEtc);
        cboPosition = new QComboBox(GroupBoxPosEtc);
        // "ALL" takes index 0, so fret N sits at index N + 1: fret 3 is index 4. The page's
        // ChordPosition holds the index, not the fret, while the search gets the text.
        cboPosition->addItem("ALL");
        for (int I = 0; I <= 11; ++I)
            cboPosition->addItem(QString::number(I));
        cboPosition->setMaxVisibleItems(cboPosition->count());
        cboFingerReach = new QComboBox(GroupBoxPosEtc);
        // Reach N sits at index N - 1, which is why SearchOptions and LoadBoxFromKey add 1 to the
        // index.
        for (int I = 1; I <= 8; ++I)
            cboFingerReach->addItem(QString::number(I));
        G->addWidget(Label14, 0, 0, 1, 2);
        G->addWidget(Label4, 1, 0);
        G->addWidget(Label5, 1, 1);
        G->addWidget(cboPosition, 2, 0);
        G->addWidget(cboFingerReach, 2, 1);
    }
    Options->addWidget(GroupBoxPosEtc);
    Middle->addLayout(Options);
    GroupBoxStringOptions = new QGroupBox(this);
    GroupBoxStringOptions->setToolTip(OptionHint);
    {
        auto* V = new QVBoxLayout(GroupBoxStringOptions);
        V->setContentsMargins(6, 2, 6, 2);
        V->setSpacing(0);
        CheckBoxIncludeOpenStrings =
            new QCheckBox("Include open strings for all positions", GroupBoxStringOptions);
        CheckBoxAllowInsideUnplayed = new QCheckBox("Include unplayed inside strings", GroupBoxStringOptions);
        V->addWidget(CheckBoxIncludeOpenStrings);
        V->addWidget(CheckBoxAllowInsideUnplayed);
    }
    Middle->addWidget(GroupBoxStringOptions);
    lbVoicing = new QListWidget(this);
    QFont Mono(QStringLiteral("Courier New"));
    Mono.setStyleHint(QFont::TypeWriter);
    Mono.setPixelSize(12);
    lbVoicing->setFont(Mono);
    lbVoicing->setContextMenuPolicy(Qt::CustomContextMenu);
    Middle->addWidget(lbVoicing, 1);
    lblCount = new QLabel(this);
    lblCount->setAlignment(Qt::AlignCenter);
    Middle->addWidget(lblCount);
    Label11 = new QLabel("(Double-click to exit and use one chord)", this);
    Label11->setAlignment(Qt::AlignCenter);
    Middle->addWidget(Label11);
    Label12 = new TLinkLabel("Set note duration for chords", this);
    Label12->setAlignment(Qt::AlignCenter);
    Middle->addWidget(Label12);
    auto* TuningRow = new QHBoxLayout;
    Label10 = new QLabel("Tuning:", this);
    lblTuning = new QLabel(this);
    TuningRow->addWidget(Label10);
    TuningRow->addWidget(lblTuning, 1);
    Middle->addLayout(TuningRow);
    Top->addLayout(Middle, 1);

    // Right: the diagram and the buttons.
    auto* Right = new QVBoxLayout;
    GroupBoxCurrentChord = new QGroupBox(this);
    {
        auto* V = new QVBoxLayout(GroupBoxCurrentChord);
        V->setContentsMargins(6, 4, 6, 4);
        PaintBoxChordCalc = new TChordDiagram(GroupBoxCurrentChord);
        PaintBoxChordCalc->setFixedSize(132, 154);
        PaintBoxChordCalc->setAutoFillBackground(true);
        // The holder keeps its 132 x 154 pixels while the diagram inside is hidden, so the
        // controls below do not jump when it appears.
        auto* Holder = new QWidget(GroupBoxCurrentChord);
        Holder->setFixedSize(132, 154);
        PaintBoxChordCalc->setParent(Holder);
        V->addWidget(Holder, 0, Qt::AlignHCenter);
        Label9 = new TLinkLabel("Click to play", GroupBoxCurrentChord);
        Label9->setAlignment(Qt::AlignCenter);
        V->addWidget(Label9);
        RadioGroupDotID =
            RadioGroup("Dot Type", {"Dot", "Note", "Degree "}, DotIDItems, GroupBoxCurrentChord);
        V->addWidget(RadioGroupDotID);
        BitBtnCopyChordToClipboard = new QPushButton("Copy", GroupBoxCurrentChord);
        V->addWidget(BitBtnCopyChordToClipboard);
    }
    Right->addWidget(GroupBoxCurrentChord);
    Right->addStretch(1);
    BitBtnCopySelectedAndExit = new QPushButton("Close and use selected chords", this);
    // Enter presses this button. The two others have auto-default switched off, so they do not
    // take Enter over when they get the focus.
    BitBtnCopySelectedAndExit->setDefault(true);
    BitBtnCopySelectedAndExit->setAutoDefault(true);
    BitBtnCopySelected = new QPushButton("Use Selected Chords", this);
    BitBtnCopySelected->setAutoDefault(false);
    BitBtnOK = new QPushButton("Close", this);
    BitBtnOK->setAutoDefault(false);
    Right->addWidget(BitBtnCopySelectedAndExit);
    Right->addWidget(BitBtnCopySelected);
    Right->addWidget(BitBtnOK);
    auto* RightBox = new QWidget(this);
    RightBox->setLayout(Right);
    Right->setContentsMargins(0, 0, 0, 0);
    RightBox->setFixedWidth(190);
    Top->addWidget(RightBox);

    PopupMenu1 = new QMenu(this);
    SelectAll1 = PopupMenu1->addAction("Select All");
    SelectNone1 = PopupMenu1->addAction("Select None");
    CopyToClipboard1 = PopupMenu1->addAction("Copy To Clipboard");

    // Connected at the end, when the widgets exist. Most of these signals come from user actions
    // only, so setting a box or a combo from code does not run its handler.
    connect(BtnFindChords, &QPushButton::clicked, this, &TfrmChordCalc::BtnFindChordsClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmChordCalc::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmChordCalc::BitBtn1Click);
    connect(LblChordRoot, &TLinkLabel::Clicked, this, &TfrmChordCalc::LblChordRootClick);
    connect(Label2, &QLabel::linkActivated, this, &TfrmChordCalc::LblChordRootClick);
    connect(lblChordType, &TLinkLabel::Clicked, this, &TfrmChordCalc::lblChordTypeClick);
    connect(
        CheckBoxMelodyNoteBuiltIn, &QCheckBox::clicked, this, &TfrmChordCalc::CheckBoxMelodyNoteBuiltInClick);
    connect(
        CheckBoxMelodyNoteCustom, &QCheckBox::clicked, this, &TfrmChordCalc::CheckBoxMelodyNoteCustomClick);
    connect(cboRootCustom, &QComboBox::activated, this, &TfrmChordCalc::cboRootCustomChange);
    connect(UserDefinedChordModeItems, &QButtonGroup::idClicked, this,
        &TfrmChordCalc::RadioGroupUserDefinedChordModeClick);
    connect(lbVoicing, &QListWidget::itemClicked, this, &TfrmChordCalc::lbVoicingClick);
    connect(lbVoicing, &QListWidget::itemDoubleClicked, this, &TfrmChordCalc::lbVoicingDblClick);
    // A scroll area reports the position in the coordinates of its viewport, so the viewport has
    // to map it.
    connect(lbVoicing, &QListWidget::customContextMenuRequested, this,
        [this](const QPoint& At) { PopupMenu1->popup(lbVoicing->viewport()->mapToGlobal(At)); });
    connect(DotIDItems, &QButtonGroup::idClicked, this, &TfrmChordCalc::RadioGroupDotIDClick);
    connect(Label12, &TLinkLabel::Clicked, this, &TfrmChordCalc::Label11Click);
    connect(SelectAll1, &QAction::triggered, this, &TfrmChordCalc::SelectAll1Click);
    connect(SelectNone1, &QAction::triggered, this, &TfrmChordCalc::SelectNone1Click);
    connect(BitBtnCopySelectedAndExit, &QPushButton::clicked, this,
        &TfrmChordCalc::BitBtnCopySelectedAndExitClick);
    connect(BitBtnCopySelected, &QPushButton::clicked, this, &TfrmChordCalc::BitBtnCopySelectedClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmChordCalc::BitBtnOKClick);
    connect(PaintBoxChordCalc, &TChordDiagram::Clicked, this, &TfrmChordCalc::PaintBoxChordCalcClick);
    connect(Label9, &TLinkLabel::Clicked, this, &TfrmChordCalc::Label9Click);
    connect(BitBtnCopyChordToClipboard, &QPushButton::clicked, this,
        &TfrmChordCalc::BitBtnCopyChordToClipboardClick);
}

// ---- Showing and closing ----

TChordCalcAnswer TfrmChordCalc::Run(const TChordCalcRequest& Request)
{
    lblCount->clear();
    if (Request.FingerReachItem >= 0)
        SetComboItem(cboFingerReach, Request.FingerReachItem);
    Begin(Request);
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->geometry();
        move(Area.width() / 2 - width() / 2, Area.height() / 2 - height() / 2);
    }
    // The result code is ignored: every way out closes as accepted and gives the page the same
    // answer, read from the controls.
    exec();
    return Answer();
}

// Loads the request and shows the dialog without waiting for it to close; Run adds the modal loop.
// The strings are counted before LoadFromTab, because the lines it builds from the keys depend on
// that number.
void TfrmChordCalc::Begin(const TChordCalcRequest& Request)
{
    FRequest = Request;
    // FormShow.
    if (FrettedKind(FRequest.Page)) {
        // HighestString counts from 0: a value of 5 means six strings.
        FStringCount = FRequest.Page.HighestString + 1;
        LoadFromTab();
        // Fills FChordBox from the first kept chord, so "Click to play" has frets to sound
        // although the diagram stays hidden until a search or a click on the list.
        if (!lbVoicingInvisible.empty()) {
            LoadBoxFromKey(0);
        }
        PaintBoxChordCalc->setVisible(false);
    } else {
        // A page without strings has no chords to search or show.
        FStringCount = 0;
    }
    // FormActivate.
    UpdateMelodyCaptions();
    Label12->setText(Q(DurationLabelText(FRequest.DurationToken)));
    if (!isVisible())
        show();
    // The first search waits for the event loop, so Begin returns first and Run can place the
    // window. When the timer fires, the dialog may be closed, gone or already searching, hence the
    // checks inside. A page that brought its chords along is not searched again.
    if (FrettedKind(FRequest.Page) && lbVoicing->count() == 0)
        QTimer::singleShot(0, this, [Self = QPointer<TfrmChordCalc>(this)] {
            if (Self && Self->isVisible() && !Self->FSearching)
                Self->BtnFindChordsClick();
        });
}

TChordCalcAnswer TfrmChordCalc::Answer() const
{
    TChordCalcAnswer A;
    // With no dot type checked the id is -1, which is answered as 0. Root and type are cut to
    // TabTextChars, while reach and position go back as combo indexes, the same form LoadFromTab
    // reads.
    A.DotID = std::max(DotIDItems->checkedId(), 0);
    A.ChordType = Utf8Left(S(lblChordType->text()), TabTextChars);
    A.ChordRoot = Utf8Left(S(LblChordRoot->text()), TabTextChars);
    A.ChordFingerReach = cboFingerReach->currentIndex();
    A.ChordPosition = cboPosition->currentIndex();
    A.Voicings = lbVoicingInvisible;
    A.DurationToken = FRequest.DurationToken;
    return A;
}

void TfrmChordCalc::LoadFromTab()
{
    const TTabStorage& Page = FRequest.Page;
    // Begin checks the kind before calling, but ResetFromTab calls this for any page; one without
    // strings leaves the controls as they are.
    if (!FrettedKind(Page))
        return;
    SetItem(DotIDItems, FRequest.DotID);
    LblChordRoot->setText(Q(Page.ChordRoot));
    lblChordType->setText(Q(Page.ChordType));
    SetComboItem(cboFingerReach, Page.ChordFingerReach);
    SetComboItem(cboPosition, Page.ChordPosition);
    FTuning = StringTuningFromSlots(Page.Tuning);
    lblTuning->setText(Q(FRequest.TuningText));
    // A page keeps only the keys. The visible lines are written anew from them, with this page's
    // strings and the current duration token.
    lbVoicingInvisible = FRequest.Voicings;
    lbVoicing->clear();
    for (const std::string& Key : lbVoicingInvisible)
        lbVoicing->addItem(Q(KeyToEditorLine(Key, FStringCount, Page, FRequest.DurationToken)));
}

// Loads a page without showing the dialog and puts mode, root and string options back to the
// constructor's choices. The mode handler is called by hand because SetItem does not emit a click.
void TfrmChordCalc::ResetFromTab(const TChordCalcRequest& Request)
{
    FRequest = Request;
    if (FrettedKind(FRequest.Page))
        FStringCount = FRequest.Page.HighestString + 1;
    LoadFromTab();
    SetItem(UserDefinedChordModeItems, 0);
    RadioGroupUserDefinedChordModeClick();
    SetItem(RootOptionItems, 0);
    CheckBoxIncludeOpenStrings->setChecked(true);
    CheckBoxAllowInsideUnplayed->setChecked(true);
}

void TfrmChordCalc::BitBtnOKClick()
{
    // During a search RunSearch is still on the stack and will go on to fill the lists, so the
    // dialog must not close under it.
    if (FSearching)
        return;
    // The answer is read from the controls, so closing is all that is left.
    done(QDialog::Accepted);
}

void TfrmChordCalc::keyPressEvent(QKeyEvent* Event)
{
    // One Escape does one thing: during a search it only asks the search to stop, and it takes a
    // second press, once the search has ended, to close.
    if (Event->key() == Qt::Key_Escape) {
        // Escape closes as "Close" does, so the page keeps its chords.
        if (FSearching)
            StopSearch();
        else
            BitBtnOKClick();
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Qt closes a dialog through here for a cancel, which would answer Rejected; the override sends it
// through BitBtnOKClick, so the result is Accepted.
void TfrmChordCalc::reject()
{
    if (FSearching) {
        StopSearch();
        return;
    }
    BitBtnOKClick();
}

void TfrmChordCalc::closeEvent(QCloseEvent* Event)
{
    if (FSearching) {
        StopSearch();
        // Ignoring the event keeps the window open while the search winds down; the user has to
        // close it again afterwards.
        Event->ignore();
        return;
    }
    // QDialog's handler calls reject(), overridden above, so the close button of the title bar
    // ends the dialog the way "Close" does.
    QDialog::closeEvent(Event);
}

// ---- Searching ----

void TfrmChordCalc::BtnFindChordsClick()
{
    // The window answers events while a search runs, so a click could come back in here and start
    // a second search over the same lists.
    if (FSearching)
        return;
    if (FStringCount > 0) {
        // isVisible() is false for a child while the dialog itself is not shown. Then neither
        // group counts as visible and the mode's radio button decides; once shown, the visible
        // group does.
        if (GroupBoxDefineChordFormula->isVisible() ||
            (!GroupBoxChordOptions->isVisible() && UserDefinedChordModeItems->checkedId() == 1))
            CalculateUserDefinedChords();
        else
            CalculateStandardChords();
        PaintBoxChordCalc->setVisible(true);
    } else {
        Notify(TChordCalcNotice::Message, std::string(ChordsNotAccessible));
    }
}

void TfrmChordCalc::BitBtn2Click()
{
    BtnFindChordsClick();
}

void TfrmChordCalc::BitBtn1Click()
{
    BtnFindChordsClick();
}

// Collects what both modes share. The callers add root and type, the melody note when one is
// wanted and, for user-defined chords, the formula.
TVoicingRequest TfrmChordCalc::SearchOptions() const
{
    TVoicingRequest R;
    const int RootOption = RootOptionItems->checkedId();
    // The three root choices become two flags: item 0 sets RootOnLowest, item 2 sets NoRoot, and
    // item 1, the root anywhere, leaves both false.
    R.RootOnLowest = RootOption == 0;
    R.NoRoot = RootOption == 2;
    R.Position = S(cboPosition->currentText());
    R.Strings = FStringCount;
    R.Reach = cboFingerReach->currentIndex() + 1;
    R.IncludeOpen = CheckBoxIncludeOpenStrings->isChecked();
    R.AllowInsideUnplayed = CheckBoxAllowInsideUnplayed->isChecked();
    R.MelodyBoxChecked = CheckBoxMelodyNoteBuiltIn->isChecked();
    R.Tuning = FTuning;
    R.ShortFifthString = FRequest.Page.ShortFifthString;
    R.DurationToken = FRequest.DurationToken;
    return R;
}

void TfrmChordCalc::CalculateStandardChords()
{
    CalculateForRootAndType(RootLabelRoot(), S(lblChordType->text()));
}

void TfrmChordCalc::CalculateForRootAndType(const std::string& Root, const std::string& Type)
{
    FTuning = StringTuningFromSlots(FRequest.Page.Tuning);
    TVoicingRequest R = SearchOptions();
    R.Root = Root;
    R.Type = Type;
    // The built-in melody boxes are enabled only while their check box is ticked, so the enabled
    // state stands for the tick. It has to be read before RunSearch disables the whole group,
    // since children of a disabled group report themselves disabled.
    if (cboMelodyNoteNameBuiltIn->isEnabled()) {
        R.MelodyNote = S(cboMelodyNoteNameBuiltIn->currentText());
        R.MelodyString = ComboNumber(cboMelodyNoteStringBuiltIn);
    }
    RunSearch(R);
    // RunSearch makes row 0 current after a complete search, so the diagram shows the first chord.
    // After a stopped one no row is current and LoadBoxFromKey changes nothing. With no keys at
    // all the diagram is emptied, so it does not go on showing the previous chord.
    if (lbVoicing->count() > 0)
        LoadBoxFromKey(lbVoicing->currentRow());
    if (lbVoicingInvisible.empty())
        ClearChordBox();
}

void TfrmChordCalc::CalculateUserDefinedChords()
{
    TVoicingRequest R = SearchOptions();
    // Passing true lets a formula problem open its warning before the search starts.
    const TUserFormula U = BuildUserFormula(true);
    if (CheckBoxMelodyNoteCustom->isChecked()) {
        R.MelodyNote = S(cboMelodyNoteNameCustom->currentText());
        R.MelodyString = ComboNumber(cboMelodyNoteStringCustom);
    }
    R.Root = S(cboRootCustom->currentText());
    // The type is the symbol built from the ticked degrees; the tones to search for come from
    // UserFormula.
    R.Type = U.Formula.Symbol;
    R.UserFormula = U.Formula.Formula;
    if (R.UserFormula.empty()) {
        // Too many degrees: no tone order, so the lists are emptied and nothing else is said.
        lbVoicing->clear();
        lbVoicingInvisible.clear();
        ClearChordBox();
        return;
    }
    RunSearch(R);
    if (lbVoicing->count() > 0)
        LoadBoxFromKey(lbVoicing->currentRow());
    if (lbVoicingInvisible.empty())
        ClearChordBox();
}

// Runs one search from start to finish and answers the number of chords, or 0 when it was stopped.
// FSearching is raised before anything can process events, and the controls come back only after
// both lists are filled.
int32_t TfrmChordCalc::RunSearch(const TVoicingRequest& Request)
{
    FOpenNotesReady = true;
    FSearching = true;
    FRunningTotal = 0;
    EnableSearchControls(false);
    lbVoicing->clear();
    lbVoicingInvisible.clear();

    // The tone orders are few and quick; the walk over the neck runs off the window's thread
    // while the wait box keeps the window answering and shows the running count.
    TFormulaMessages Messages;
    const TCFArray Orders = ChordToneOrders(Request, FTable, &Messages);
    // "ALL" walks 12 positions, a fixed one only its own. Total is one step per tone order and
    // position, so three orders on "ALL" make 36 steps.
    const int Positions = Trim(Request.Position) == "ALL" ? 12 : 1;
    TWaitProgress Progress;
    Progress.Total = static_cast<int>(Orders.size()) * Positions;
    TVoicingResult Result;
    if (Hooks.SearchStarted)
        Hooks.SearchStarted();
    // Without a tone order there is nothing to walk: the wait box is not opened, Result stays
    // empty, and the messages gathered while spelling the chord are still shown below.
    if (!Orders.empty()) {
        FProgressTimer->start();
        // The work captures Control's inputs, Progress and Result by reference from this stack
        // frame. That holds only because Run comes back after the work has finished; Result is
        // read right below.
        frmWait->Run(Q(std::string(CalculationInProcess)), "Chord count: 0", CancelSearch, Progress, [&] {
            TSearchControl Control;
            Control.Cancel = &CancelSearch;
            Control.Progress = [&](int32_t Total) {
                FRunningTotal = Total;
                ++Progress.Done;
            };
            Result = SearchVoicings(Request, Orders, Control);
        });
        FProgressTimer->stop();
    }
    FSearching = false;

    for (const std::string& Line : Result.Lines)
        lbVoicing->addItem(Q(Line));
    lbVoicingInvisible = Result.Keys;
    EnableSearchControls(true);
    // Lowered after the search, once FSearching is false and StopSearch can no longer raise it. A
    // flag left standing would cancel the next search at its start.
    CancelSearch = false;
    // An unknown degree is reported each time it is spelled, which for one search can be dozens of
    // times: say each different message once, in one box.
    std::vector<std::string> Distinct;
    for (const std::string& Message : Messages)
        if (std::find(Distinct.begin(), Distinct.end(), Message) == Distinct.end())
            Distinct.push_back(Message);
    if (!Distinct.empty()) {
        // A user's file can hold any number of different unknown degrees: name the first few.
        constexpr std::size_t Shown = 5;
        std::string Text;
        // With 8 different messages the box lists the first 5, one to a line, then "and 3 more.".
        // The "\r" between them becomes a line feed in Notify.
        for (std::size_t I = 0; I < Distinct.size() && I < Shown; ++I)
            Text += (Text.empty() ? "" : "\r") + Distinct[I];
        if (Distinct.size() > Shown)
            Text += "\rand " + std::to_string(Distinct.size() - Shown) + " more.";
        Notify(TChordCalcNotice::Message, Text);
    }
    // A stopped search keeps whatever lines Result brought, but makes no row current, gives no
    // warning and shows the running total instead of the final count.
    if (Result.Stopped) {
        lblCount->setText(QString::number(Result.RunningTotal) + Q(std::string(ChordsCalculatedSuffix)));
        return 0;
    }
    if (!Result.Warning.empty())
        Notify(TChordCalcNotice::Warning, Result.Warning);
    // NoUpdate makes the row current without selecting it. The first chord is shown in the
    // diagram, yet InsertSelected finds nothing until the user selects a line.
    if (lbVoicing->count() > 0)
        lbVoicing->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    lbVoicing->setFocus();
    lblCount->setText(QString::number(Result.Count) + Q(std::string(ChordsCalculatedSuffix)));
    return Result.Count;
}

void TfrmChordCalc::StopSearch()
{
    // Only raises the flag. The search ends by itself when it notices, and RunSearch then cleans
    // up on its usual way out. Outside a search the flag must stay down, or the next one would
    // stop at once.
    if (FSearching)
        CancelSearch = true;
}

void TfrmChordCalc::EnableSearchControls(bool Flag)
{
    // Enabling a group again does not enable children that were disabled on their own, so the
    // first degree box and the unused melody boxes stay locked. The list and the two insert
    // buttons are not touched here.
    GroupBoxDefineChordFormula->setEnabled(Flag);
    GroupBoxCurrentChord->setEnabled(Flag);
    GroupBoxChordOptions->setEnabled(Flag);
    BitBtnOK->setEnabled(Flag);
}

// ---- Root, type and melody ----

std::string TfrmChordCalc::RootLabelRoot() const
{
    return RootOfLabel(S(LblChordRoot->text()));
}

void TfrmChordCalc::UpdateMelodyCaptions()
{
    CheckBoxMelodyNoteBuiltIn->setText(Q(MelodyCaption(RootLabelRoot(), S(lblChordType->text()))));
    // False, since refreshing a caption on opening must not raise a warning box. A page without
    // strings has no formula of its own and gets "1-3-5" in the caption.
    const TUserFormula U = BuildUserFormula(false);
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(
        S(cboRootCustom->currentText()), FStringCount > 0 ? U.Formula.Symbol : std::string("1-3-5"))));
}

void TfrmChordCalc::LblChordRootClick()
{
    std::optional<std::string> Key;
    // A hook, when set, takes the place of the picker dialog. Either way no choice means no
    // change: the method returns before label, notes and list are touched.
    if (Hooks.PickKey) {
        Key = Hooks.PickKey();
    } else if (const std::optional<int> Picked =
                   TFrmSelectKey::Ask(this, "Single Click To Select Key For Chord")) {
        Key = S(TFrmSelectKey::KeyName(*Picked));
    }
    if (!Key)
        return;
    LblChordRoot->setText(Q(*Key));
    CheckBoxMelodyNoteBuiltIn->setText(Q(MelodyCaption(RootLabelRoot(), S(lblChordType->text()))));
    // The notes must be filled before the search, which reads the chosen note from this box.
    // Refilling selects the first note, so a note picked for the old root does not carry over.
    FillMelodyNotes(RootLabelRoot(), S(lblChordType->text()));
    CalculateStandardChords();
    if (lbVoicing->count() > 0) {
        PaintBoxChordCalc->setVisible(true);
        LoadBoxFromKey(lbVoicing->currentRow());
    }
}

void TfrmChordCalc::lblChordTypeClick()
{
    std::optional<std::string> Type;
    if (Hooks.PickChordType) {
        Type = Hooks.PickChordType();
    } else if (const std::optional<TChordTypeChoice> Picked = TfrmSelectChordType::Ask(this)) {
        Type = std::string(ChordTypeName(Picked->Number));
    }
    if (Type) {
        lblChordType->setText(Q(*Type));
        CheckBoxMelodyNoteBuiltIn->setText(Q(MelodyCaption(RootLabelRoot(), S(lblChordType->text()))));
        FillMelodyNotes(RootLabelRoot(), S(lblChordType->text()));
        CalculateStandardChords();
    }
    // Runs after a cancelled pick too: the chord of the current row is loaded again and the
    // diagram shown, while label and list keep their contents.
    if (lbVoicing->count() > 0) {
        PaintBoxChordCalc->setVisible(true);
        LoadBoxFromKey(lbVoicing->currentRow());
    }
}

void TfrmChordCalc::SetMelodyGroupColour(QGroupBox* Group, bool White)
{
    QPalette P = Group->palette();
    // White marks a melody group in use; an idle one gets the dialog's button colour.
    P.setColor(QPalette::Window, White ? QColor(Qt::white) : palette().color(QPalette::Button));
    Group->setPalette(P);
}

void TfrmChordCalc::CheckBoxMelodyNoteBuiltInClick()
{
    if (CheckBoxMelodyNoteBuiltIn->isChecked()) {
        // A melody note is looked for over the whole neck: the position is remembered and set to
        // index 0, "ALL". With fret 3 chosen, index 4 is saved here and comes back when the box is
        // unticked.
        FSavedPositionIndex = cboPosition->currentIndex();
        cboPosition->setCurrentIndex(0);
        FillMelodyNotes(RootLabelRoot(), S(lblChordType->text()));
        FillMelodyStrings();
        cboMelodyNoteNameBuiltIn->setEnabled(true);
        cboMelodyNoteStringBuiltIn->setEnabled(true);
        SetMelodyGroupColour(GroupBoxMelodyNoteBuiltIn, true);
    } else {
        SetComboItem(cboPosition, FSavedPositionIndex);
        cboMelodyNoteNameBuiltIn->clear();
        cboMelodyNoteStringBuiltIn->clear();
        cboMelodyNoteNameBuiltIn->setEnabled(false);
        cboMelodyNoteStringBuiltIn->setEnabled(false);
        SetMelodyGroupColour(GroupBoxMelodyNoteBuiltIn, false);
        cboPosition->setEnabled(true);
    }
}

void TfrmChordCalc::FillMelodyNotes(const std::string& Root, const std::string& Type)
{
    FillCombo(cboMelodyNoteNameBuiltIn, MelodyNotes(FTable, Root, Type));
}

void TfrmChordCalc::FillMelodyStrings()
{
    // Serves the string boxes of both modes, as the strings depend only on the page. Each refill
    // also returns both boxes to their first item.
    FillCombo(cboMelodyNoteStringBuiltIn, MelodyStrings(FStringCount));
    FillCombo(cboMelodyNoteStringCustom, MelodyStrings(FStringCount));
}

// ---- User-defined chords ----

void TfrmChordCalc::RadioGroupUserDefinedChordModeClick()
{
    // Leaves one of the two mode groups visible; BtnFindChordsClick goes by it. An id other than 0
    // or 1 changes nothing.
    const int Item = UserDefinedChordModeItems->checkedId();
    if (Item == 0) {
        GroupBoxChordOptions->setVisible(true);
        GroupBoxDefineChordFormula->setVisible(false);
    } else if (Item == 1) {
        GroupBoxDefineChordFormula->setVisible(true);
        GroupBoxChordOptions->setVisible(false);
    }
}

TDegreeChecks TfrmChordCalc::CheckedDegrees() const
{
    TDegreeChecks Checks{};
    for (int I = 0; I < DegreeBoxCount; ++I)
        Checks[static_cast<std::size_t>(I)] = DegreeChecks[static_cast<std::size_t>(I)]->isChecked();
    return Checks;
}

TUserFormula TfrmChordCalc::BuildUserFormula(bool ShowWarning)
{
    // The :: reaches the free function, whose name this method hides. The method adds the ticked
    // boxes, the root and the page, and shows the warning if asked to.
    TUserFormula U = ::BuildUserFormula(
        CheckedDegrees(), S(cboRootCustom->currentText()), FStringCount, FRequest.Page.Kind);
    if (ShowWarning && !U.Warning.empty())
        Notify(TChordCalcNotice::Warning, U.Warning);
    return U;
}

void TfrmChordCalc::DegreeBoxClick(int Box)
{
    TDegreeChecks Checks = CheckedDegrees();
    // One click may have to change other boxes as well, so the rule works on a copy of all the
    // ticks together with the box just clicked, and the result is written back. setChecked does
    // not emit clicked, so this does not call itself again.
    ApplyTwinRule(Checks, Box);
    for (int I = 0; I < DegreeBoxCount; ++I)
        DegreeChecks[static_cast<std::size_t>(I)]->setChecked(Checks[static_cast<std::size_t>(I)]);
    UpdateUserFormula();
}

void TfrmChordCalc::UpdateUserFormula()
{
    if (FStringCount == 0)
        return;
    const TUserFormula U = BuildUserFormula(true);
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(S(cboRootCustom->currentText()), U.Formula.Symbol)));
    // The melody notes follow the formula at each degree click, even while their box is disabled.
    FillCombo(cboMelodyNoteNameCustom, MelodyNotes(U.Formula));
}

void TfrmChordCalc::CheckBoxMelodyNoteCustomClick()
{
    if (!CheckBoxMelodyNoteCustom->isChecked()) {
        SetComboItem(cboPosition, FSavedPositionIndex);
        cboMelodyNoteNameCustom->clear();
        cboMelodyNoteStringCustom->clear();
        cboMelodyNoteNameCustom->setEnabled(false);
        cboMelodyNoteStringCustom->setEnabled(false);
        SetMelodyGroupColour(GroupBoxMelodyNoteCustom, false);
        cboPosition->setEnabled(true);
        return;
    }
    FSavedPositionIndex = cboPosition->currentIndex();
    cboPosition->setCurrentIndex(0);
    // Unlike the built-in mode, the notes come from the formula the user ticked and not from the
    // formula table, so it has to be built first. The caption uses its symbol.
    const TUserFormula U = BuildUserFormula(true);
    FillCombo(cboMelodyNoteNameCustom, MelodyNotes(U.Formula));
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(S(cboRootCustom->currentText()), U.Formula.Symbol)));
    FillMelodyStrings();
    cboMelodyNoteNameCustom->setEnabled(true);
    cboMelodyNoteStringCustom->setEnabled(true);
    SetMelodyGroupColour(GroupBoxMelodyNoteCustom, true);
}

void TfrmChordCalc::cboRootCustomChange()
{
    const TUserFormula U = BuildUserFormula(true);
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(S(cboRootCustom->currentText()), U.Formula.Symbol)));
    // With the melody option on, its notes follow the new root; "ALL" and the saved position stay.
    if (CheckBoxMelodyNoteCustom->isChecked()) {
        FillCombo(cboMelodyNoteNameCustom, MelodyNotes(U.Formula));
        FillMelodyStrings();
    }
}

// ---- The result list and the diagram ----

int TfrmChordCalc::FirstSelectedIndex() const
{
    // Answers the topmost selected row, whichever was clicked first, or -1 when none is selected.
    for (int I = 0; I < lbVoicing->count(); ++I)
        if (lbVoicing->item(I)->isSelected())
            return I;
    return -1;
}

void TfrmChordCalc::LoadBoxFromKey(int Index)
{
    // No current line (a stopped search, nothing picked) leaves the diagram as it is.
    if (Index < 0 || Index >= static_cast<int>(lbVoicingInvisible.size()))
        return;
    // The box is made from the key and not from the visible line, so the duration token plays no
    // part in it. Dot type, reach and tuning are taken as they stand now. FChordBox keeps the
    // result, and PlayShownChord sounds its frets.
    KeyToChordBox(FChordBox, lbVoicingInvisible[static_cast<std::size_t>(Index)], FStringCount, true,
        std::max(DotIDItems->checkedId(), 0), cboFingerReach->currentIndex() + 1, FTuning);
    PaintBoxChordCalc->SetChordBox(FChordBox);
}

void TfrmChordCalc::ClearChordBox()
{
    PaintBoxChordCalc->SetChordBox(TCurrChordBox{});
}

void TfrmChordCalc::lbVoicingClick()
{
    if (lbVoicingInvisible.empty())
        return;
    PaintBoxChordCalc->setVisible(true);
    int I = lbVoicing->currentRow();
    if (I == -1)
        I = FirstSelectedIndex();
    // A Ctrl-click can take a row out of the selection and still make it current. Such a row is
    // neither loaded nor played.
    if (I >= 0 && I < lbVoicing->count() && lbVoicing->item(I)->isSelected()) {
        LoadBoxFromKey(I);
        PlayChord(FChordBox.Frets);
    }
}

void TfrmChordCalc::RadioGroupDotIDClick()
{
    // The dot type goes into the box when the key is converted, so a plain repaint would not show
    // the change; the key is converted again. Without a current row LoadBoxFromKey does nothing.
    if (DotIDItems->checkedId() >= 0 && lbVoicing->count() > 0)
        LoadBoxFromKey(lbVoicing->currentRow());
}

void TfrmChordCalc::Label11Click()
{
    // The running search writes its lines with the token it started with.
    if (FSearching)
        return;
    const std::optional<std::string> Token = Hooks.PickDuration
        ? Hooks.PickDuration()
        : TfrmNoteSelect::Ask(this, QStringLiteral("Select Current Note Duration"));
    // Kept in the request, so later searches, rebuilt lines and the final answer use the new
    // token. A cancelled pick leaves the old one.
    if (Token)
        FRequest.DurationToken = *Token;
    Label12->setText(Q(DurationLabelText(FRequest.DurationToken)));
    RebuildVisibleLines();
}

void TfrmChordCalc::RebuildVisibleLines()
{
    // Clearing the list drops the current row, so it is noted first and put back afterwards. The
    // keys stay as they are. The selection is not restored, because NoUpdate only moves the
    // current row.
    const int Current = lbVoicing->currentRow();
    lbVoicing->clear();
    for (const std::string& Key : lbVoicingInvisible)
        lbVoicing->addItem(Q(KeyToEditorLine(Key, FStringCount, FRequest.Page, FRequest.DurationToken)));
    if (Current >= 0 && Current < lbVoicing->count())
        lbVoicing->setCurrentRow(Current, QItemSelectionModel::NoUpdate);
}

void TfrmChordCalc::SelectAll1Click()
{
    lbVoicing->selectAll();
}

void TfrmChordCalc::SelectNone1Click()
{
    lbVoicing->clearSelection();
}

void TfrmChordCalc::PaintBoxChordCalcClick()
{
    PlayShownChord();
}

void TfrmChordCalc::Label9Click()
{
    PlayShownChord();
}

void TfrmChordCalc::PlayShownChord()
{
    PlayChord(FChordBox.Frets);
}

void TfrmChordCalc::PlayChord(const std::array<int32_t, 6>& Frets)
{
    // The frets are written as a chord line and parsed like one, so a chord sounds from the same
    // data as a line of the page. A parse error is shown and nothing is played.
    const std::string Line = PlayChordLine(Frets, FStringCount);
    TChordDat Dat;
    const std::string Error = ParseChordLine(Line, FRequest.Page, 0, Dat);
    if (!Error.empty()) {
        Notify(TChordCalcNotice::Message, Error);
        return;
    }
    if (Hooks.PlayChord)
        Hooks.PlayChord(Dat);
}

void TfrmChordCalc::BitBtnCopyChordToClipboardClick()
{
    const QImage Picture = PaintBoxChordCalc->Picture();
    if (Hooks.CopyPicture)
        Hooks.CopyPicture(Picture);
    else
        QApplication::clipboard()->setImage(Picture);
    Notify(TChordCalcNotice::Information, std::string(ChordGraphicCopied));
}

// ---- Lines into the editor ----

void TfrmChordCalc::InsertSelected(bool Close)
{
    if (lbVoicing->count() == 0) {
        Notify(TChordCalcNotice::Warning, std::string(NoChordsInList));
        return;
    }
    std::vector<std::string> Lines;
    for (int I = 0; I < lbVoicing->count(); ++I)
        if (lbVoicing->item(I)->isSelected())
            Lines.push_back(S(lbVoicing->item(I)->text()));
    if (Lines.empty()) {
        Notify(TChordCalcNotice::Warning, std::string(NoChordsSelected));
        return;
    }
    // The lines go out before the dialog closes, so the receiver gets them while it is still open.
    if (Hooks.InsertLines)
        Hooks.InsertLines(Lines);
    if (Close)
        BitBtnOKClick();
}

void TfrmChordCalc::lbVoicingDblClick()
{
    if (lbVoicing->count() == 0)
        return;
    // Inserts one line only, the topmost selected one, and closes without the warnings of
    // InsertSelected. The first click of the pair has already gone through lbVoicingClick, so the
    // chord was loaded and played before.
    const int First = FirstSelectedIndex();
    if (First < 0)
        return;
    if (Hooks.InsertLines)
        Hooks.InsertLines({S(lbVoicing->item(First)->text())});
    BitBtnOKClick();
}

void TfrmChordCalc::BitBtnCopySelectedAndExitClick()
{
    InsertSelected(true);
}

void TfrmChordCalc::BitBtnCopySelectedClick()
{
    InsertSelected(false);
}

void TfrmChordCalc::Notify(TChordCalcNotice Kind, const std::string& Text)
{
    // The dialog's messages all pass through here. A hook gets the text as it is, with "\r"
    // between lines, and no box opens; otherwise the kind picks the icon, with Information for a
    // plain message.
    if (Hooks.Notify) {
        Hooks.Notify(Kind, Text);
        return;
    }
    QString Shown = Q(Text);
    Shown.replace('\r', '\n');
    QMessageBox::Icon Icon = QMessageBox::Information;
    if (Kind == TChordCalcNotice::Warning)
        Icon = QMessageBox::Warning;
    else if (Kind == TChordCalcNotice::Error)
        Icon = QMessageBox::Critical;
    ShowPlainMessage(this, Icon, windowTitle(), Shown);
}
