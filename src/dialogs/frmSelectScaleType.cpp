/*
 * Builds a window of clickable scale texts from ScaleTypeGroups and hands the clicked text back as
 * the scale's definition. The labels have no click signal, so an event filter on the dialog
 * watches them and passes a left click to Label24Click, which stores the text and closes with Ok.
 * Every other way out ends with Cancel; clearing also raises a flag. Ask wraps one whole show and
 * reads both results after the modal loop, so callers need not touch the dialog.
 */
#include "dialogs/frmSelectScaleType.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "chords/PickerTables.h"
#include "dialogs/CenterOnScreen.h"
#include "dialogs/ModalResult.h"

namespace {

QString ToQString(std::string_view Text)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

TfrmSelectScaleType::TfrmSelectScaleType(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmSelectScaleType"));
    setWindowTitle(QStringLiteral("Single Click to Select Scale Type"));
    setAutoFillBackground(true);
    QPalette Back = palette();
    Back.setColor(QPalette::Window, Qt::white);
    Back.setColor(QPalette::WindowText, Qt::black);
    setPalette(Back);

    // The names are padded to one width, so a fixed-pitch font lines up the step letters.
    QFont ScaleFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont HeadingFont = font();
    HeadingFont.setBold(true);

    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(16, 10, 16, 10);
    auto* Columns = new QHBoxLayout;
    Columns->setSpacing(28);
    Outer->addLayout(Columns);
    // Stays null until group 0 opens the left column, so that group has to come first. Group 2
    // opens the right column; the others continue below the group before them, after a small gap.
    QVBoxLayout* Column = nullptr;
    int Number = 0;
    for (size_t G = 0; G < ScaleTypeGroups.size(); ++G) {
        // Major and melodic minor modes on the left, the rest on the right.
        if (G == 0 || G == 2) {
            Column = new QVBoxLayout;
            Column->setSpacing(2);
            Columns->addLayout(Column);
        } else {
            Column->addSpacing(8);
        }
        auto* Heading = new QLabel(ToQString(ScaleTypeGroups[G].Heading), this);
        Heading->setTextFormat(Qt::PlainText);
        Heading->setFont(HeadingFont);
        Column->addWidget(Heading);
        for (std::string_view Text : ScaleTypeGroups[G].Scales) {
            auto* L = new QLabel(ToQString(Text), this);
            // Number runs on across the groups and is raised before use, so ScaleLabel1 is
            // ScaleLabels[0] and the name is always one ahead of the index.
            L->setObjectName(QStringLiteral("ScaleLabel%1").arg(++Number));
            L->setTextFormat(Qt::PlainText);
            L->setFont(ScaleFont);
            L->setCursor(Qt::PointingHandCursor);
            L->installEventFilter(this);
            Column->addWidget(L);
            ScaleLabels.push_back(L);
        }
    }
    // The columns differ in length; the stretch at the end of each takes up the spare height and
    // keeps the labels packed at the top.
    for (int I = 0; I < Columns->count(); ++I)
        if (auto* C = qobject_cast<QVBoxLayout*>(Columns->itemAt(I)->layout()))
            C->addStretch(1);

    auto* Bottom = new QHBoxLayout;
    Outer->addSpacing(8);
    Outer->addLayout(Bottom);
    for (const char* Legend : {"H = Half Step", "W = Whole Step", "M = Third"}) {
        auto* L = new QLabel(QString::fromLatin1(Legend), this);
        L->setTextFormat(Qt::PlainText);
        Bottom->addWidget(L);
        Bottom->addSpacing(12);
    }
    Bottom->addStretch(1);
    BitBtnClearScale = new QPushButton(QStringLiteral("Clear Scale"), this);
    BitBtnClearScale->setObjectName(QStringLiteral("BitBtnClearScale"));
    BitBtnClearScale->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    for (QPushButton* B : {BitBtnClearScale, BitBtn1}) {
        B->setMinimumWidth(90);
        Bottom->addWidget(B);
    }
    connect(BitBtnClearScale, &QPushButton::clicked, this, &TfrmSelectScaleType::BitBtnClearScaleClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelectScaleType::reject);

    resize(641, 461);
}

TScaleTypeAnswer TfrmSelectScaleType::Ask(QWidget* Owner)
{
    TfrmSelectScaleType Picker(Owner);
    TScaleTypeAnswer Answer;
    // ScaleDefinition counts just after Ok. After Cancel the answer's Definition keeps its
    // default, and the flag below tells a request to clear from a plain close.
    if (Picker.exec() == ModalResult::Ok)
        Answer.Definition = Picker.ScaleDefinition.toStdString();
    Answer.ClearScale = Picker.ClearScaleRequested;
    return Answer;
}

void TfrmSelectScaleType::Label24Click(QLabel* Label)
{
    // Takes the label's full text, with the padding and step letters as displayed, not the scale's
    // name alone.
    ScaleDefinition = Label->text();
    done(ModalResult::Ok);
}

void TfrmSelectScaleType::BitBtnClearScaleClick()
{
    // Set before the signal, so a directly connected slot sees it and runs while the picker is
    // still open. Ask connects no slot and relies on the flag.
    ClearScaleRequested = true;
    emit ClearScaleDisplay();
    done(ModalResult::Cancel);
}

bool TfrmSelectScaleType::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* Label = qobject_cast<QLabel*>(Watched);
    if (Label && Event->type() == QEvent::MouseButtonRelease) {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        // A release outside the label does not count, so the user can back out of a press by
        // dragging away.
        if (Mouse->button() == Qt::LeftButton && Label->rect().contains(Mouse->position().toPoint())) {
            Label24Click(Label);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Esc, the window frame and the Close button all arrive here, so each yields the same Cancel code.
void TfrmSelectScaleType::reject()
{
    done(ModalResult::Cancel);
}

void TfrmSelectScaleType::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Reset at each show, not at closing, because Ask reads the flag after exec has returned.
    ClearScaleRequested = false;
    CenterOnScreen(this);
}
