/*
 * Builds a tempo dialog whose state is the text of one edit field. Half, Double, Restore, a
 * double-clicked marking and the arrow keys write a number to that field, and EditTempoChange then
 * puts the new text into normal form. Run calls Prepare, waits in exec and reads the result from
 * the edit, so no separate result is stored. Prepare has to come first, because it gives the
 * restore button the caption that later serves as its saved value.
 */
#include "dialogs/frmEnterTempo.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/PlainMessageBox.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/UpDown.h"
#include "song/Tempo.h"

namespace {

// Tempo is the number the labels hand to the slots, while the number inside Description is mere
// text, so the two must be changed together. Both strings go through fromLatin1 and must stay
// within Latin-1.
struct TTempoMarking {
    const char* Name;
    const char* Description;
    int Tempo;
};

constexpr TTempoMarking TempoMarkings[] = {
    {"Larghissimo", "40 - Extremely Slow", 40},
    {"Larghetto", "50 - Very Slow", 50},
    {"Adagio", "60 - Slow", 60},
    {"Andante", "80 - Some quickness", 80},
    {"Moderato", "90 - Moderate", 90},
    {"Allegretto", "100 - Lively", 100},
    {"Allegro", "120 - Quick and lively", 120},
    {"Presto", "160 - Very quick", 160},
    {"Prestissimo", "200 - Extremly Quick", 200},
};

std::string S(const QString& Text)
{
    return Text.toStdString();
}

} // namespace

TFrmEnterTempo::TFrmEnterTempo(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QString());
    // A tool window without a close box; a window-manager close still counts as Cancel.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(321, 440);
    QVBoxLayout* Column = PresetDialogColumn(this, QColor(249, 243, 223), QStringLiteral("Tempo"));

    auto* Grid = new QGridLayout();
    int Row = 0;
    for (const TTempoMarking& M : TempoMarkings) {
        auto* Name = new TPresetLabel(QString::fromLatin1(M.Name), M.Tempo, this);
        QFont Italic = Name->font();
        Italic.setItalic(true);
        Name->setFont(Italic);
        Name->setStyleSheet(QStringLiteral("color: maroon"));
        auto* Description = new TPresetLabel(QString::fromLatin1(M.Description), M.Tempo, this);
        QFont Underlined = Description->font();
        Underlined.setUnderline(true);
        Description->setFont(Underlined);
        Description->setStyleSheet(QStringLiteral("color: navy"));
        // Both labels of a row carry the same tempo, so a click on Andante or on its description
        // sends 80 to the slot.
        for (TPresetLabel* L : {Name, Description}) {
            connect(L, &TPresetLabel::clicked, this, &TFrmEnterTempo::MarkingClick);
            connect(L, &TPresetLabel::doubleClicked, this, &TFrmEnterTempo::MarkingDblClick);
        }
        Grid->addWidget(Name, Row, 0);
        Grid->addWidget(Description, Row, 1);
        ++Row;
    }
    Column->addLayout(Grid);
    Column->addStretch(1);

    auto* EditRow = new QHBoxLayout();
    EditTempo = new QLineEdit(this);
    EditTempo->setToolTip(QStringLiteral("Tempo - Type in or use up/down keys"));
    EditTempo->setMaximumWidth(60);
    EditTempo->installEventFilter(this);
    UpDownTempo = new TUpDown(EditTempo, MinTempo, MaxTempo, this);
    UpDownTempo->setToolTip(QStringLiteral("Cilck to change tempo"));
    BitBtnRestoreSongTempo = new QPushButton(this);
    BitBtnRestoreSongTempo->setToolTip(QStringLiteral("Restore default tempo for current song"));
    BitBtnHalfTempo = new QPushButton(QStringLiteral("Half"), this);
    BitBtnDoubleTempo = new QPushButton(QStringLiteral("Double"), this);
    EditRow->addWidget(EditTempo);
    EditRow->addWidget(UpDownTempo);
    EditRow->addWidget(BitBtnRestoreSongTempo);
    EditRow->addWidget(BitBtnHalfTempo);
    EditRow->addWidget(BitBtnDoubleTempo);
    Column->addLayout(EditRow);

    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    Buttons->addWidget(BitBtnOK);
    Buttons->addWidget(BitBtn1);
    Column->addLayout(Buttons);
    // An auto-default button becomes the dialog's default while it has the focus, so Enter would
    // press it instead of OK.
    for (QPushButton* B : {BitBtnRestoreSongTempo, BitBtnHalfTempo, BitBtnDoubleTempo, BitBtn1})
        B->setAutoDefault(false);

    connect(BitBtnHalfTempo, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnHalfTempoClick);
    connect(BitBtnDoubleTempo, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnDoubleTempoClick);
    connect(
        BitBtnRestoreSongTempo, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnRestoreSongTempoClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFrmEnterTempo::BitBtnOKClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditTempo, &QLineEdit::textChanged, this, &TFrmEnterTempo::EditTempoChange);
}

void TFrmEnterTempo::Prepare(int Tempo)
{
    SetEditText(QString::number(Tempo));
    // The caption is copied from the edit after EditTempoChange has normalized the text, so
    // Restore later brings back what was first shown.
    BitBtnRestoreSongTempo->setText(EditTempo->text());
    EditTempo->setFocus();
}

std::optional<int> TFrmEnterTempo::Run(int Tempo)
{
    Prepare(Tempo);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ChosenTempo();
}

int TFrmEnterTempo::ChosenTempo() const
{
    return TempoResult(S(EditTempo->text()));
}

// Leaves FSettingText alone, so a number set by the program passes through EditTempoChange just
// like typed text.
void TFrmEnterTempo::SetEditText(const QString& Text)
{
    EditTempo->setText(Text);
}

void TFrmEnterTempo::EditTempoChange()
{
    // setText below emits textChanged at once and so calls this method again from inside itself;
    // the flag ends that inner call.
    if (FSettingText)
        return;
    const QString Normal = QString::fromStdString(TempoTextNormalized(S(EditTempo->text())));
    // Text already in normal form is not written back, since setText moves the cursor to the end
    // and clears the undo history, which would disturb typing in the middle.
    if (Normal != EditTempo->text()) {
        FSettingText = true;
        EditTempo->setText(Normal);
        FSettingText = false;
    }
}

std::optional<int> TFrmEnterTempo::EditValueOrWarn()
{
    const std::optional<int32_t> Value = TempoTextValue(S(EditTempo->text()));
    if (!Value)
        ShowPlainMessage(this, QMessageBox::Critical, QString(),
            QStringLiteral("'%1' is not a valid integer value").arg(EditTempo->text()));
    return Value;
}

void TFrmEnterTempo::BitBtnHalfTempoClick()
{
    // The condition tests whether there is a number, not whether it is nonzero, so 0 would still
    // reach TempoHalf. Without a number the user has been warned and the text stays.
    if (const std::optional<int> T = EditValueOrWarn())
        SetEditText(QString::number(TempoHalf(*T)));
}

void TFrmEnterTempo::BitBtnDoubleTempoClick()
{
    // Unlike Half, this passes the raw text on, so EditValueOrWarn shows no message here.
    SetEditText(QString::number(TempoDouble(S(EditTempo->text()))));
}

void TFrmEnterTempo::BitBtnRestoreSongTempoClick()
{
    SetEditText(BitBtnRestoreSongTempo->text());
}

void TFrmEnterTempo::BitBtnOKClick()
{
    accept();
}

void TFrmEnterTempo::MarkingClick(int Tempo)
{
    UpDownTempo->SetPosition(Tempo);
}

void TFrmEnterTempo::MarkingDblClick(int Tempo)
{
    SetEditText(QString::number(Tempo));
    BitBtnOKClick();
}

bool TFrmEnterTempo::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != EditTempo)
        return QDialog::eventFilter(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down) {
            // A warning replaces the step when the text is no number. The key is swallowed either
            // way, so the edit does not also act on it.
            if (const std::optional<int> T = EditValueOrWarn())
                SetEditText(QString::number(Key->key() == Qt::Key_Up ? TempoStepUp(*T) : TempoStepDown(*T)));
            return true;
        }
        // Only digits and Backspace reach the edit; keys that type nothing (arrows, Enter, Esc,
        // Tab, Delete) keep their ordinary work.
        const QString Text = Key->text();
        if (!Text.isEmpty() && Key->key() != Qt::Key_Backspace && Key->key() != Qt::Key_Return &&
            Key->key() != Qt::Key_Enter && Key->key() != Qt::Key_Escape && Key->key() != Qt::Key_Tab &&
            Key->key() != Qt::Key_Delete) {
            // Returning true drops the key before the edit sees it: "a" fails the range test and
            // vanishes, "7" passes and is inserted afterwards by the edit itself.
            const QChar C = Text.at(0);
            if (!(C >= u'0' && C <= u'9'))
                return true;
        }
    } else if (Event->type() == QEvent::KeyRelease) {
        // By the time of the release the edit has already taken in the key, so this works on the
        // resulting text, which a check on the press could not see.
        const QString After = QString::fromStdString(TempoTextAfterKey(S(EditTempo->text())));
        if (After != EditTempo->text())
            SetEditText(After);
    }
    return QDialog::eventFilter(Watched, Event);
}
