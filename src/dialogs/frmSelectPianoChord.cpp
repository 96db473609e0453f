/*
 * Lets the user build a chord from two clickable captions and passes each action on to a host that
 * does the lighting, playing and writing. The key and type captions are themselves the stored
 * choice: the code reads their text back whenever it needs the chord. Prepare must run before any
 * action, as it supplies FHost; the click slots check that pointer, while ChordLine and
 * ShowDurationCaption rely on their callers having done so. Run wraps Prepare in a modal loop and
 * drops the host afterwards.
 */
#include "dialogs/frmSelectPianoChord.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/PresetLabel.h"
#include "song/TextUtil.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Makes a link-like label owned by Parent. Grow is added to the default point size, so a 9-point
// default with Grow 4 gives 13 points.
TPresetLabel* ActionLabel(const QString& Text, QWidget* Parent, int Grow = 0)
{
    auto* L = new TPresetLabel(Text, 0, Parent);
    QFont F = L->font();
    F.setUnderline(true);
    F.setPointSize(F.pointSize() + Grow);
    L->setFont(F);
    L->setStyleSheet(QStringLiteral("color: navy"));
    return L;
}

} // namespace

TfrmSelectPianoChord::TfrmSelectPianoChord(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Vorlane Chord Calculator - Piano Mode"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(489, 282);
    auto* Column = new QVBoxLayout(this);

    auto* ChordRow = new QHBoxLayout();
    lblPianoChordKey = new QLabel(QStringLiteral("C"), this);
    lblblank2 = new QLabel(QStringLiteral(" "), this);
    lblPianoChordType = new QLabel(QStringLiteral("Major"), this);
    QFont Big = lblPianoChordKey->font();
    Big.setPointSize(Big.pointSize() + 10);
    Big.setBold(true);
    // QLabel has no click signal, so the dialog watches these labels through eventFilter. Plain
    // text format keeps a key or type name from being read as markup.
    for (QLabel* L : {lblPianoChordKey, lblblank2, lblPianoChordType}) {
        L->setTextFormat(Qt::PlainText);
        L->setFont(Big);
        L->setCursor(Qt::PointingHandCursor);
        L->installEventFilter(this);
        ChordRow->addWidget(L);
    }
    // Only the two captions are underlined; the spacer keeps the plain bold font, so no line runs
    // through the gap.
    QFont KeyFont = Big;
    KeyFont.setUnderline(true);
    lblPianoChordKey->setFont(KeyFont);
    lblPianoChordType->setFont(KeyFont);
    ChordRow->addStretch(1);
    Column->addLayout(ChordRow);

    auto* Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::HLine);
    Column->addWidget(Panel1);

    Label2 = ActionLabel(QStringLiteral("Use This Chord"), this, 4);
    Label5 = ActionLabel(QStringLiteral("Exit and use this chord"), this);
    Label3 = ActionLabel(QStringLiteral("Exit and display this chord"), this);
    Label4 = ActionLabel(QStringLiteral("Exit and display all tones in this chord"), this);
    Label6 = ActionLabel(QStringLiteral("Exit and clear chord"), this);
    Label1 = ActionLabel(QString(), this);
    // This list sets the order on screen, which is not the order of the label numbers. Label1
    // stays empty until Prepare fills in the duration.
    for (TPresetLabel* L : {Label2, Label5, Label3, Label4, Label6, Label1})
        Column->addWidget(L);
    connect(Label1, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label1Click);
    connect(Label2, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label2Click);
    connect(Label3, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label3Click);
    connect(Label4, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label4Click);
    connect(Label5, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label5Click);
    connect(Label6, &TPresetLabel::clicked, this, &TfrmSelectPianoChord::Label6Click);
    Column->addStretch(1);

    auto* Buttons = new QHBoxLayout();
    btnLowerChord = new QPushButton(QStringLiteral("Lower One Octave"), this);
    btnHigherChord = new QPushButton(QStringLiteral("Raise One Octave"), this);
    btnLowerChord->hide();
    btnHigherChord->hide();
    BitBtnPlayChord = new QPushButton(QStringLiteral("Play Chord"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    Buttons->addWidget(btnLowerChord);
    Buttons->addWidget(btnHigherChord);
    Buttons->addStretch(1);
    Buttons->addWidget(BitBtnPlayChord);
    Buttons->addWidget(BitBtn1);
    Column->addLayout(Buttons);
    // Push buttons in a QDialog are auto-default, so without this Enter would press one of them.
    for (QPushButton* B : {btnLowerChord, btnHigherChord, BitBtnPlayChord, BitBtn1})
        B->setAutoDefault(false);
    connect(BitBtnPlayChord, &QPushButton::clicked, this, &TfrmSelectPianoChord::BitBtnPlayChordClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelectPianoChord::BitBtn1Click);
    connect(btnLowerChord, &QPushButton::clicked, this, &TfrmSelectPianoChord::btnLowerChordClick);
    connect(btnHigherChord, &QPushButton::clicked, this, &TfrmSelectPianoChord::btnHigherChordClick);
}

// Readies the dialog for one show. Host is kept by address and must outlive the use of the dialog.
// The key and type captions survive from the previous show, while the octave offset starts again
// at 0.
void TfrmSelectPianoChord::Prepare(TPianoChordHost& Host, int MainWindowTop)
{
    // Set first, because ShowDurationCaption below reads the duration through FHost.
    FHost = &Host;
    ShowDurationCaption();
    // Centres the dialog across the screen: at 1920 pixels wide and a width of 489, the left edge
    // is 960 - 244 = 716.
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() / 2 - width() / 2, MainWindowTop + 30);
    FOctaveOffset = 0;
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), false, 0, true);
}

// Blocks until the dialog closes. FHost is then cleared, so a slot called later returns early
// instead of using a host that may be gone.
void TfrmSelectPianoChord::Run(TPianoChordHost& Host, int MainWindowTop)
{
    Prepare(Host, MainWindowTop);
    exec();
    FHost = nullptr;
}

// Uses FHost unchecked, so a caller must test it first. The line comes from the two captions as
// they stand at the time of the call.
std::string TfrmSelectPianoChord::ChordLine() const
{
    return FHost->BuildPianoChordLine(
        lblPianoChordKey->text().toStdString(), lblPianoChordType->text().toStdString());
}

void TfrmSelectPianoChord::ShowDurationCaption()
{
    Label1->setText(QStringLiteral("Set note duration for chords (") + Q(Trim(FHost->DurationToken())) +
        QStringLiteral(")"));
}

// Acts on the release of the left button only. The event still goes on to the base class, so the
// labels handle it as usual.
bool TfrmSelectPianoChord::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        if (Watched == lblPianoChordKey)
            lblPianoChordKeyClick();
        else if (Watched == lblPianoChordType)
            lblPianoChordTypeClick();
    }
    return QDialog::eventFilter(Watched, Event);
}

// A cancelled picker leaves both the caption and the keyboard as they were.
void TfrmSelectPianoChord::lblPianoChordKeyClick()
{
    if (!FHost)
        return;
    const std::optional<std::string> Key = FHost->PickKey("Single Click to Select The Key For Piano Chord");
    if (!Key)
        return;
    lblPianoChordKey->setText(Q(*Key));
    FHost->ShowPianoChord(*Key, false, 0, true);
}

// ShowPianoChord takes no type because the host keeps the picked formula row. The caption still
// has to change, since ChordLine sends its text as the type name.
void TfrmSelectPianoChord::lblPianoChordTypeClick()
{
    if (!FHost)
        return;
    const std::optional<std::string> Type = FHost->PickChordType();
    if (!Type)
        return;
    lblPianoChordType->setText(Q(*Type));
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), false, 0, true);
}

// PickDuration returns nothing, so the caption is read again from the host whether or not the user
// changed the duration.
void TfrmSelectPianoChord::Label1Click()
{
    if (!FHost)
        return;
    FHost->PickDuration("Select Current Note Duration");
    ShowDurationCaption();
}

// Writes, lights and plays the chord but leaves the dialog open, so several chords can be entered
// in a row. The line is built once, so the text inserted is also the text played.
void TfrmSelectPianoChord::Label2Click()
{
    if (!FHost)
        return;
    const std::string Line = ChordLine();
    FHost->InsertLineAtCaret(Line);
    FHost->RefreshKeyboardColors(true);
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), true, FOctaveOffset, true);
    FHost->PlayPianoLine(Line);
}

void TfrmSelectPianoChord::Label5Click()
{
    if (!FHost)
        return;
    const std::string Line = ChordLine();
    FHost->InsertLineAtCaret(Line);
    FHost->PlayPianoLine(Line);
    accept();
}

// Leaves the chord on the keyboard and writes nothing to the editor. The colours are reset before
// the chord is lit, not after.
void TfrmSelectPianoChord::Label3Click()
{
    if (!FHost)
        return;
    FHost->RefreshKeyboardColors(true);
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), true, 0, false);
    accept();
}

void TfrmSelectPianoChord::Label4Click()
{
    if (!FHost)
        return;
    FHost->RefreshKeyboardColors(true);
    // Five calls, for shifts -2, -1, 0, 1 and 2. Clear is false in each, so that one octave does
    // not ask for the previous one to be removed.
    for (int Octave = -2; Octave <= 2; ++Octave)
        FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), true, Octave, false);
    accept();
}

// Run ignores the result of exec, so closing with accept here and with reject in BitBtn1Click
// makes no difference to it.
void TfrmSelectPianoChord::Label6Click()
{
    if (!FHost)
        return;
    FHost->ClearScaleDisplay();
    FHost->RefreshKeyboardColors(true);
    accept();
}

void TfrmSelectPianoChord::BitBtnPlayChordClick()
{
    if (FHost)
        FHost->PlayPianoLine(ChordLine());
}

// Only the clearing depends on a host; the dialog closes without one too.
void TfrmSelectPianoChord::BitBtn1Click()
{
    if (FHost)
        FHost->ClearScaleDisplay();
    reject();
}

// QDialog would answer Esc with a bare reject and leave the chord lit, so plain Esc is caught
// before the base class sees it.
void TfrmSelectPianoChord::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        BitBtn1Click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TfrmSelectPianoChord::btnLowerChordClick()
{
    if (!FHost)
        return;
    // The offset stops at -2: three calls from 0 give -1, -2 and -2. At the limit the chord is
    // still shown and played again.
    FOctaveOffset = std::max(FOctaveOffset - 1, -2);
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), true, FOctaveOffset, true);
    FHost->PlayPianoLine(ChordLine());
}

void TfrmSelectPianoChord::btnHigherChordClick()
{
    if (!FHost)
        return;
    // The upper limit is 2, which matches the range Label4Click covers.
    FOctaveOffset = std::min(FOctaveOffset + 1, 2);
    FHost->ShowPianoChord(lblPianoChordKey->text().toStdString(), true, FOctaveOffset, true);
    FHost->PlayPianoLine(ChordLine());
}
