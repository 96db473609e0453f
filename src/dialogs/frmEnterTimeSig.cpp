/*
 * Builds the time signature dialog around two inputs, a numerator edit and a denominator list
 * addressed by position. Prepare splits the incoming signature over both and remembers what they
 * then show, which is what the restore button brings back. Presets write both inputs at once. OK
 * sends them through ChooseTimeSignature, and only an accepted choice is stored in TimeSigOut and
 * closes the dialog, after which Run returns it.
 */
#include "dialogs/frmEnterTimeSig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/PlainMessageBox.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/UpDown.h"
#include "song/TimeSig.h"

namespace {

// ListPosition is an index into the denominator list, not a denominator: 6/8 is stored as {6, 3}.
// Position 2 must therefore hold 4 and position 3 must hold 8, so a change to the order of
// TimeSigDenominators has to be carried over to this table.
struct TPreset {
    int Numerator;
    int ListPosition;
};
// Indexed by the preset labels' tags.
constexpr TPreset Presets[] = {{4, 2}, {3, 2}, {2, 2}, {6, 3}, {12, 3}};

QLabel* Plain(const QString& Text, QWidget* Parent, const QString& Style = {})
{
    auto* L = new QLabel(Text, Parent);
    L->setTextFormat(Qt::PlainText);
    if (!Style.isEmpty())
        L->setStyleSheet(Style);
    return L;
}

} // namespace

TfrmEnterTimeSig::TfrmEnterTimeSig(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QString());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QVBoxLayout* Column = PresetDialogColumn(this, QColor(223, 247, 240), QStringLiteral("Time Signature"));

    // Makes a label act as a preset and returns the same pointer, so the call can be nested inside
    // addWidget. The connections do not differ between labels; the label's tag tells PresetClick
    // which preset is meant.
    auto React = [this](TPresetLabel* L, bool Underline) {
        if (Underline) {
            QFont F = L->font();
            F.setUnderline(true);
            L->setFont(F);
        }
        connect(L, &TPresetLabel::clicked, this, &TfrmEnterTimeSig::PresetClick);
        connect(L, &TPresetLabel::doubleClicked, this, &TfrmEnterTimeSig::PresetDblClick);
        return L;
    };
    const QString Maroon = QStringLiteral("color: maroon");
    auto* Grid = new QGridLayout();
    Grid->addWidget(Plain(QStringLiteral("Simple Time"), this), 0, 0, 1, 2);
    Grid->addWidget(Plain(QStringLiteral("Compound Time"), this), 0, 2, 1, 2);
    struct TSimpleRow {
        const char* Signature;
        const char* Description;
        const char* Style;
    };
    const TSimpleRow Simple[] = {
        {"4/4", "Four quarter notes per bar", "Rock, Classical, Country, Jazz"},
        {"3/4", "Three quarter notes per bar", "Waltzes and ballads"},
        {"2/4", "Two quarter notes per bar", "Polkas and marches"},
    };
    for (int I = 0; I < 3; ++I) {
        const TSimpleRow& R = Simple[I];
        Grid->addWidget(
            React(new TPresetLabel(QString::fromLatin1(R.Signature), I, this), false), 1 + 2 * I, 0);
        Grid->addWidget(
            React(new TPresetLabel(QString::fromLatin1(R.Description), I, this), true), 1 + 2 * I, 1);
        auto* StyleName = React(new TPresetLabel(QString::fromLatin1(R.Style), I, this), false);
        StyleName->setStyleSheet(Maroon);
        Grid->addWidget(StyleName, 2 + 2 * I, 1);
    }
    // In the compound column only the descriptions react.
    Grid->addWidget(Plain(QStringLiteral("6/8"), this), 1, 2);
    Grid->addWidget(React(new TPresetLabel(QStringLiteral("Six eighth notes per bar"), 3, this), true), 1, 3);
    Grid->addWidget(Plain(QStringLiteral("Jigs, fast waltzes, marches and Rock"), this, Maroon), 2, 3);
    Grid->addWidget(Plain(QStringLiteral("12/8"), this), 3, 2);
    Grid->addWidget(
        React(new TPresetLabel(QStringLiteral("Twelve eighth notes per bar"), 4, this), true), 3, 3);
    Grid->addWidget(Plain(QStringLiteral("Classical, blues and Rock"), this, Maroon), 4, 3);
    Column->addLayout(Grid);

    auto* EditRow = new QHBoxLayout();
    edtNumerator = new QLineEdit(this);
    edtNumerator->setMaximumWidth(50);
    UpDown1 = new TUpDown(edtNumerator, 1, MaxTimeSigNumerator, this);
    ComboBoxTimeSigLower = new QComboBox(this);
    for (int32_t D : TimeSigDenominators)
        ComboBoxTimeSigLower->addItem(QString::number(D));
    ComboBoxTimeSigLower->setMaxVisibleItems(100);
    // Adding the first item to an empty combo box selects it; -1 undoes that, so no denominator
    // looks chosen before Prepare has found one.
    ComboBoxTimeSigLower->setCurrentIndex(-1);
    ComboBoxTimeSigLower->setToolTip(QStringLiteral("Time Sig: Type of note that a beat consists of"));
    BitBtnRestoreTimeSig = new QPushButton(this);
    EditRow->addWidget(edtNumerator);
    EditRow->addWidget(UpDown1);
    EditRow->addWidget(Plain(QStringLiteral("/"), this));
    EditRow->addWidget(ComboBoxTimeSigLower);
    EditRow->addWidget(BitBtnRestoreTimeSig);
    EditRow->addStretch(1);
    Column->addLayout(EditRow);

    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setAutoDefault(false);
    BitBtnRestoreTimeSig->setAutoDefault(false);
    Buttons->addWidget(BitBtn1);
    Buttons->addWidget(BitBtn2);
    Column->addLayout(Buttons);

    connect(BitBtnRestoreTimeSig, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtnRestoreTimeSigClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEnterTimeSig::Prepare(const std::string& TimeSig)
{
    TimeSigIn = TimeSig;
    edtNumerator->setText(QString::number(TimeSigUpper(TimeSigIn)));
    const int32_t Index = TimeSigDenominatorIndex(TimeSigLower(TimeSigIn));
    if (Index >= 0)
        ComboBoxTimeSigLower->setCurrentIndex(Index);
    BitBtnRestoreTimeSig->setText(QString::fromStdString(TimeSigDisplayText(TimeSigIn)));
    // Read back from the controls and not from TimeSig, so it must follow the lines above. If the
    // denominator was not in the list, the saved position is the one still showing, possibly -1.
    FSavedUpper = edtNumerator->text().toInt();
    FSavedLowerIndex = ComboBoxTimeSigLower->currentIndex();
    edtNumerator->setFocus();
}

std::optional<std::string> TfrmEnterTimeSig::Run(const std::string& TimeSig)
{
    Prepare(TimeSig);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Set by BitBtn1Click just before accept. After a cancel it can still hold an earlier choice,
    // so it is read on this path only.
    return TimeSigOut;
}

void TfrmEnterTimeSig::BitBtnRestoreTimeSigClick()
{
    edtNumerator->setText(QString::number(FSavedUpper));
    ComboBoxTimeSigLower->setCurrentIndex(FSavedLowerIndex);
}

void TfrmEnterTimeSig::BitBtn1Click()
{
    // Only a numerator of 1..64 and a listed denominator leave the dialog: the position arithmetic
    // of the rest of the program cannot use anything else.
    const TTimeSigChoice Choice =
        ChooseTimeSignature(edtNumerator->text().toStdString(), ComboBoxTimeSigLower->currentIndex());
    // An empty signature marks a refusal, with the reason in Message. Returning without accept
    // keeps the dialog open and the inputs as they were.
    if (Choice.TimeSignature.empty()) {
        ShowPlainMessage(this, QMessageBox::Critical, QString(), QString::fromStdString(Choice.Message));
        return;
    }
    TimeSigOut = Choice.TimeSignature;
    accept();
}

void TfrmEnterTimeSig::PresetClick(int Preset)
{
    if (Preset < 0 || Preset >= static_cast<int>(std::size(Presets)))
        return;
    edtNumerator->setText(QString::number(Presets[Preset].Numerator));
    ComboBoxTimeSigLower->setCurrentIndex(Presets[Preset].ListPosition);
}

void TfrmEnterTimeSig::PresetDblClick(int Preset)
{
    // Both inputs must be set first, because BitBtn1Click reads the signature back from them and
    // applies the same check as a plain OK.
    PresetClick(Preset);
    BitBtn1Click();
}
