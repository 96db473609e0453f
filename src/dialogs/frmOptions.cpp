/*
 * Shows the program settings in a modal window and collects them into an answer, while font
 * changes go out at once through a callback. Run calls Prepare to copy the request into the
 * controls, blocks in exec, and then judges the outcome by whether Answer was filled, not by the
 * dialog's result code. FActivating is raised while code sets the controls, so that only user
 * edits trigger a preview. The two callbacks are held just for the length of a run.
 */
#include "dialogs/frmOptions.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/UpDown.h"

namespace {
// Device -1 is the built-in General MIDI synth here, where the system's default device would be.
const QString DefaultDeviceItem = QStringLiteral("System Default (Built-in Synth)");
} // namespace

TfrmOptions::TfrmOptions(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Program Options"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette Pal = palette();
    Pal.setColor(QPalette::Window, QColor(253, 255, 216));
    setPalette(Pal);

    auto* Column = new QVBoxLayout(this);
    Column->addWidget(new QLabel(QStringLiteral("MIDI Output Device"), this));
    ListBoxMidiDevices = new QListWidget(this);
    ListBoxMidiDevices->setMinimumHeight(90);
    Column->addWidget(ListBoxMidiDevices);
    BitBtnUseMidiDeviceForThisSessionOnly =
        new QPushButton(QStringLiteral("Use Midi Device for This Session Only"), this);
    QFont Bold = BitBtnUseMidiDeviceForThisSessionOnly->font();
    Bold.setBold(true);
    BitBtnUseMidiDeviceForThisSessionOnly->setFont(Bold);
    Column->addWidget(BitBtnUseMidiDeviceForThisSessionOnly);

    auto* Middle = new QHBoxLayout();
    auto* FontGroup = new QGroupBox(QStringLiteral("Editor Font"), this);
    auto* FontRow = new QHBoxLayout(FontGroup);
    FontRow->addWidget(new QLabel(QStringLiteral("Size:"), FontGroup));
    EditFontSize = new QLineEdit(FontGroup);
    // The validator still lets unfinished input stand, such as an empty field or a lone 1, so
    // FontSize has to cope with text outside 2 to 200.
    EditFontSize->setValidator(new QIntValidator(2, 200, EditFontSize));
    EditFontSize->setMaximumWidth(50);
    UpDownfontsize = new TUpDown(EditFontSize, 2, 200, FontGroup);
    BitBtnDefaultFont = new QPushButton(QStringLiteral("Default"), FontGroup);
    chkBold = new QCheckBox(QStringLiteral("Bold"), FontGroup);
    FontRow->addWidget(EditFontSize);
    FontRow->addWidget(UpDownfontsize);
    FontRow->addWidget(BitBtnDefaultFont);
    FontRow->addWidget(chkBold);
    Middle->addWidget(FontGroup);
    auto* PanicColumn = new QVBoxLayout();
    BitBtn1 = new QPushButton(QStringLiteral("PANIC BUTTON"), this);
    PanicColumn->addWidget(BitBtn1);
    PanicColumn->addWidget(new QLabel(QStringLiteral("Stop All Sounds Now"), this), 0, Qt::AlignHCenter);
    Middle->addLayout(PanicColumn);
    Column->addLayout(Middle);

    chkScaleRestrictor =
        new QCheckBox(QStringLiteral("When a scale is displayed, only scale tones may be clicked on."), this);
    chkHints = new QCheckBox(QStringLiteral("Display mouseover hints. "), this);
    Column->addWidget(chkScaleRestrictor);
    Column->addWidget(chkHints);

    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    Buttons->addWidget(BitBtnOK);
    Buttons->addWidget(BitBtnCancel);
    Column->addLayout(Buttons);
    // Without this, Enter would press whichever of these buttons has the focus instead of the
    // default OK.
    for (QPushButton* B : {BitBtnUseMidiDeviceForThisSessionOnly, BitBtnDefaultFont, BitBtn1, BitBtnCancel})
        B->setAutoDefault(false);

    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmOptions::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnUseMidiDeviceForThisSessionOnly, &QPushButton::clicked, this,
        &TfrmOptions::BitBtnUseMidiDeviceForThisSessionOnlyClick);
    connect(BitBtnDefaultFont, &QPushButton::clicked, this, &TfrmOptions::BitBtnDefaultFontClick);
    // Uses clicked, which setChecked does not emit, so filling the box from code causes no
    // preview; the text field below has no such signal and needs the FActivating test.
    connect(chkBold, &QCheckBox::clicked, this, &TfrmOptions::chkBoldClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmOptions::BitBtn1Click);
    // textChanged fires for each keystroke and also when code sets the text, so the preview
    // follows typing but is held back while the controls are being loaded.
    connect(EditFontSize, &QLineEdit::textChanged, this, [this] {
        if (!FActivating)
            PreviewFont();
    });
}

// Loads the controls without showing the window. Everything from an earlier run is overwritten, so
// one dialog object can serve several runs.
void TfrmOptions::Prepare(const TOptionsRequest& Request, TFontPreview Preview, std::function<void()> Panic)
{
    // Raised before the first control changes; otherwise loading the size would call the new
    // preview with a half-filled dialog.
    FActivating = true;
    FRequest = Request;
    FPreview = std::move(Preview);
    FPanic = std::move(Panic);
    // Run takes an empty Answer to mean cancelled, so one left from an earlier run has to go.
    Answer.reset();
    // Kept apart from the controls, which the user will change, so that Run can hand exactly these
    // values back to the preview on cancel.
    SavedFontSize = Request.FontSize;
    SavedFontStyle = Request.FontStyle;
    ListBoxMidiDevices->clear();
    UpDownfontsize->SetPosition(Request.FontSize);
    // Only the exact code 8 counts as bold; any other value shows the box unchecked.
    chkBold->setChecked(Request.FontStyle == 8);
    chkScaleRestrictor->setChecked(Request.ScaleRestrictor);
    chkHints->setChecked(Request.ShowHints);
    // The built-in synth takes row 0, which shifts each device down by one: device 2 sits in row
    // 3. Adding it after the others would break the row arithmetic here and in ChosenDevice.
    ListBoxMidiDevices->addItem(DefaultDeviceItem);
    // The order of the names is the device numbering. The text is cut to 32 characters for display
    // only, as a device is identified by its row and never by its name.
    for (const std::string& Name : Request.DeviceNames)
        ListBoxMidiDevices->addItem(QString::fromStdString(Name).left(32));
    // A stored device that is gone selects nothing; OK then keeps the device in use.
    if (Request.MidiDevice + 1 < ListBoxMidiDevices->count())
        ListBoxMidiDevices->setCurrentRow(Request.MidiDevice + 1);
    // The size has to be settled first, because centring uses the window's width and height.
    adjustSize();
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() / 2 - width() / 2, Screen->geometry().height() / 2 - height() / 2);
    FActivating = false;
}

std::optional<TOptionsAnswer> TfrmOptions::Run(
    const TOptionsRequest& Request, TFontPreview Preview, std::function<void()> Panic)
{
    Prepare(Request, std::move(Preview), std::move(Panic));
    // The result code is not needed: the two accepting slots fill Answer before they close the
    // window, and the other exits leave it empty.
    exec();
    // Cancel, Esc and the close box put the previewed font back.
    if (!Answer && FPreview)
        FPreview(SavedFontSize, SavedFontStyle, false);
    // Dropped once the window is closed, so nothing the caller's functions captured is kept or
    // called after this run.
    FPreview = {};
    FPanic = {};
    return Answer;
}

int TfrmOptions::ChosenDevice() const
{
    const int Row = ListBoxMidiDevices->currentRow();
    // Nothing is selected only when the stored device is gone: the built-in synth always works.
    if (Row < 0 || Row >= ListBoxMidiDevices->count())
        return -1;
    // Undoes the shift made when the list was filled: row 0 gives -1, row 3 gives device 2.
    return Row - 1;
}

int TfrmOptions::FontSize() const
{
    bool Ok = false;
    // Reads the typed text first, since the preview runs on each text change. While 12 is being
    // typed, the 1 is raised to 2; an empty field fails to convert and falls back to the up-down's
    // position.
    const int Size = EditFontSize->text().toInt(&Ok);
    return Ok ? std::clamp(Size, 2, 200) : UpDownfontsize->Position();
}

void TfrmOptions::PreviewFont(bool Black)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (FPreview)
        FPreview(FontSize(), chkBold->isChecked() ? 8 : 0, Black);
}

void TfrmOptions::BitBtnOKClick()
{
    TOptionsAnswer A;
    A.MidiDevice = ChosenDevice();
    A.StoreSettings = true;
    A.FontSize = FontSize();
    A.FontStyle = chkBold->isChecked() ? 8 : 0;
    A.ScaleRestrictor = chkScaleRestrictor->isChecked();
    A.ShowHints = chkHints->isChecked();
    // Has to be set before accept; Run would otherwise see no answer and restore the old font.
    Answer = A;
    accept();
}

void TfrmOptions::BitBtnUseMidiDeviceForThisSessionOnlyClick()
{
    TOptionsAnswer A;
    // The device still comes from the list, while the remaining fields are copied from the
    // request, so edits made to the other controls don't reach the answer.
    A.MidiDevice = ChosenDevice();
    A.StoreSettings = false;
    // Only the device changes; the other settings stay as stored (the previewed font stays shown).
    A.FontSize = FRequest.FontSize;
    A.FontStyle = FRequest.FontStyle;
    A.ScaleRestrictor = FRequest.ScaleRestrictor;
    A.ShowHints = FRequest.ShowHints;
    Answer = A;
    accept();
}

void TfrmOptions::BitBtnDefaultFontClick()
{
    // Changing the size could otherwise send a preview of its own without the black colour. With
    // the guard up, the caller gets a single call carrying size, style and colour together.
    FActivating = true;
    UpDownfontsize->SetPosition(8);
    chkBold->setChecked(false);
    FActivating = false;
    PreviewFont(true);
}

void TfrmOptions::chkBoldClick()
{
    PreviewFont();
}

void TfrmOptions::BitBtn1Click()
{
    // Neither accepts nor rejects, so the window stays open and the button can be pressed
    // repeatedly.
    if (FPanic)
        FPanic();
}
