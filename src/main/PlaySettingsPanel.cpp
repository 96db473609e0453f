/*
 * Builds the song play group box and answers how many count-in bars a song starts with. The
 * controls are children of the panel, so Qt deletes them with it. The count-in tick governs the
 * bars box: its toggled signal runs chkCountInClick, while Reset, OfferCountIn and the lock
 * callback set the enabled state themselves, because that signal comes only when the tick really
 * changes.
 */
#include "main/PlaySettingsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "main/ControlLocks.h"
#include "song/SongGenerator.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {
const QColor DisplayTextColor(128, 0, 0); // maroon
}

TPlaySettingsPanel::TPlaySettingsPanel(QWidget* Parent) : QGroupBox(Parent)
{
    setObjectName(QStringLiteral("grpPlaySettings"));
    auto* Settings = new QGridLayout(this);
    chkMetronome = new QCheckBox(QStringLiteral("Metronome"), this);
    chkCountIn = new QCheckBox(QStringLiteral("Count In"), this);
    UpDownCountInbars = new QSpinBox(this);
    UpDownCountInbars->setRange(1, 8);
    UpDownCountInbars->setValue(1);
    lblTranspose = new QLabel(QStringLiteral("Transpose"), this);
    lblTranspose->setTextFormat(Qt::PlainText);
    UpDownSongKey = new QSpinBox(this);
    UpDownSongKey->setRange(-24, 24);
    UpDownSongKey->setValue(0);
    Settings->addWidget(chkMetronome, 0, 0, 1, 2);
    Settings->addWidget(chkCountIn, 1, 0);
    Settings->addWidget(UpDownCountInbars, 1, 1);
    Settings->addWidget(lblTranspose, 2, 0);
    Settings->addWidget(UpDownSongKey, 2, 1);
    // The empty row 3 takes the spare height, which keeps the controls at the top and both
    // displays at the bottom.
    Settings->setRowStretch(3, 1);
    QFont DisplayFont(QStringLiteral("Comic Sans MS"));
    DisplayFont.setPointSize(11);
    PosDisplay1 = new TPosDisplay(this);
    TimeDisplay1 = new TTimeDisplay(this);
    for (QWidget* w : {static_cast<QWidget*>(PosDisplay1), static_cast<QWidget*>(TimeDisplay1)}) {
        w->setFont(DisplayFont);
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, DisplayTextColor);
        w->setPalette(p);
        w->setMinimumSize(120, 22);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    PosDisplay1->SetAlignment(TDisplayAlignment::Center);
    TimeDisplay1->SetAlignment(TDisplayAlignment::Center);
    Settings->addWidget(PosDisplay1, 4, 0, 1, 2);
    Settings->addWidget(TimeDisplay1, 5, 0, 1, 2);
    connect(chkCountIn, &QCheckBox::toggled, this, &TPlaySettingsPanel::chkCountInClick);
    // The tick box starts unticked without sending toggled, so this call is what disables the bars
    // box at first.
    chkCountInClick();
}

int32_t TPlaySettingsPanel::CountInBarsBox() const
{
    return CountInBarsFromText(UpDownCountInbars->text().toStdString());
}

int32_t TPlaySettingsPanel::CountInBars() const
{
    return chkCountIn->isChecked() ? CountInBarsBox() : 0;
}

void TPlaySettingsPanel::Reset()
{
    chkMetronome->setChecked(false);
    chkCountIn->setChecked(false);
    UpDownCountInbars->setValue(1);
    UpDownCountInbars->setEnabled(chkCountIn->isChecked());
    // Holds back the box's signals until the method returns, so its listeners hear of no transpose
    // change during a reset.
    const QSignalBlocker Block(UpDownSongKey);
    UpDownSongKey->setValue(0);
}

void TPlaySettingsPanel::chkCountInClick()
{
    UpDownCountInbars->setEnabled(chkCountIn->isChecked());
}

void TPlaySettingsPanel::OfferCountIn(bool Offered)
{
    // A tick taken away here does not come back with a later OfferCountIn(true).
    if (!Offered)
        chkCountIn->setChecked(false);
    chkCountIn->setEnabled(Offered);
    UpDownCountInbars->setEnabled(Offered && chkCountIn->isChecked());
}

// The bars box gets a callback because unlocking alone must not enable it. The callback holds
// this, so the panel has to be alive whenever Locks runs it.
void TPlaySettingsPanel::AddLocks(TControlLocks& Locks)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkMetronome, lblTranspose, UpDownSongKey})
        Locks.Add(TControlGroup::SongPlay, w);
    Locks.Add(TControlGroup::CountIn, chkCountIn);
    // The bars box is live only while "Count In" is ticked, locked or not.
    Locks.Add(TControlGroup::CountIn,
        [this](bool On) { UpDownCountInbars->setEnabled(On && chkCountIn->isChecked()); });
}
