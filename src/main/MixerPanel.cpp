/*
 * Edits the mixer values of the current page. A change by the user runs a handler that writes the
 * control's value into the page record and then reports the page as modified; a click on a caption
 * restores that value's default. Values travel the other way in LoadMixerFromInstrument, which
 * fills the controls with their signals blocked so that loading a page doesn't count as an edit.
 * Two guards keep these directions apart: signal blockers for loading, and the FLoading counter
 * for restoring defaults. Page() may give null, and the handlers then leave the record alone.
 */
#include "main/MixerPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include "main/ControlLocks.h"
#include "main/MainLogic.h"
#include "main/StatusPanels.h"
#include "song/TabStorage.h"

namespace {

// Returns the base type, but the object is always a TClickLabel; the static casts in the
// constructor depend on that.
QLabel* MakeClickLabel(const QString& Text, const QString& Hint, QWidget* Parent)
{
    auto* l = new TClickLabel(Text, Parent);
    if (!Hint.isEmpty())
        l->setToolTip(Hint);
    return l;
}

QSpinBox* MakeSpin(int Low, int High, int Value, QWidget* Parent)
{
    auto* s = new QSpinBox(Parent);
    // The range has to come first: a new spin box ends at 99, so a value of 100 set earlier would
    // be cut to 99.
    s->setRange(Low, High);
    s->setValue(Value);
    return s;
}

} // namespace

TMixerPanel::TMixerPanel(QWidget* Parent) : QGroupBox(Parent)
{
    setObjectName(QStringLiteral("GroupBoxMixer"));
    auto* Mixer = new QGridLayout(this);
    LabelSelectPatch = MakeClickLabel(QStringLiteral("Instrument: "), {}, this);
    LabelSelectTuning = MakeClickLabel(QString(), {}, this);
    lblVolume = MakeClickLabel(
        QStringLiteral("Volume"), QStringLiteral("Click here to restore default volume"), this);
    // The starting values 100, 0, 0 and 64 are the ones the caption clicks restore, so change them
    // in both places.
    UpDownMixerVolume = MakeSpin(0, 127, 100, this);
    labelinstrumentdelay =
        MakeClickLabel(QStringLiteral("Delay"), QStringLiteral("Click here to restore default delay"), this);
    UpDownMixerDelay = MakeSpin(-120, 120, 0, this);
    Labeltranspose = MakeClickLabel(
        QStringLiteral("Transpose"), QStringLiteral("Click here to restore default transpose value"), this);
    UpDownMixerKey = MakeSpin(-24, 24, 0, this);
    LabelChannel = MakeClickLabel(
        QStringLiteral("Channel"), QStringLiteral("Click here to restore default channel"), this);
    // Shown as 1 to 16 but stored as 0 to 15; the handlers and the loader convert by one.
    UpDownMixerChannel = MakeSpin(1, 16, 1, this);
    LabelBalance = MakeClickLabel(
        QStringLiteral("Balance:"), QStringLiteral("Click here to restore the default balance"), this);
    TrackBarMixerBalance = new QSlider(Qt::Horizontal, this);
    TrackBarMixerBalance->setRange(0, 127);
    TrackBarMixerBalance->setValue(64);
    LabelBalancePosition =
        MakeClickLabel(QStringLiteral("64"), QStringLiteral("Click here to restore default balance"), this);
    CheckBoxMuteInstrument = new QCheckBox(QStringLiteral("Mute"), this);
    CheckBoxSoloInstrument = new QCheckBox(QStringLiteral("Solo"), this);
    // Kept in locals of the exact type, because connect needs TClickLabel to find its click
    // signals.
    auto* Scale = new TClickLabel(QStringLiteral("Scale:"), this);
    auto* ScaleKey = new TClickLabel(QString(), this);
    auto* ScaleType = new TClickLabel(QString(), this);
    connect(Scale, &TClickLabel::clicked, this, &TMixerPanel::LabelScaleClicked);
    connect(Scale, &TClickLabel::rightClicked, this, &TMixerPanel::LabelScaleRightClicked);
    connect(ScaleKey, &TClickLabel::clicked, this, &TMixerPanel::LblScaleKeyClicked);
    connect(ScaleType, &TClickLabel::clicked, this, &TMixerPanel::lblScaleTypeClicked);
    LabelScale = Scale;
    LblScaleKey = ScaleKey;
    lblScaleType = ScaleType;
    // The grid has nine columns. Row 0 names the instrument, tuning and scale, row 1 pairs each
    // caption with its box, and row 2 holds balance, mute, solo and the chord calculator.
    Mixer->addWidget(LabelSelectPatch, 0, 0, 1, 3);
    Mixer->addWidget(LabelSelectTuning, 0, 3, 1, 2);
    Mixer->addWidget(LabelScale, 0, 5);
    Mixer->addWidget(LblScaleKey, 0, 6);
    Mixer->addWidget(lblScaleType, 0, 7, 1, 2);
    Mixer->addWidget(lblVolume, 1, 0);
    Mixer->addWidget(UpDownMixerVolume, 1, 1);
    Mixer->addWidget(labelinstrumentdelay, 1, 2);
    Mixer->addWidget(UpDownMixerDelay, 1, 3);
    Mixer->addWidget(Labeltranspose, 1, 4);
    Mixer->addWidget(UpDownMixerKey, 1, 5);
    Mixer->addWidget(LabelChannel, 1, 6);
    Mixer->addWidget(UpDownMixerChannel, 1, 7);
    Mixer->addWidget(LabelBalance, 2, 0);
    Mixer->addWidget(TrackBarMixerBalance, 2, 1, 1, 3);
    Mixer->addWidget(LabelBalancePosition, 2, 4);
    Mixer->addWidget(CheckBoxMuteInstrument, 2, 6);
    Mixer->addWidget(CheckBoxSoloInstrument, 2, 7);
    auto* ChordCalculator = new TClickLabel(QStringLiteral("Chord Calculator"), this);
    ChordCalculator->setObjectName(QStringLiteral("LabelAdvancedChordOptions"));
    connect(ChordCalculator, &TClickLabel::clicked, this, &TMixerPanel::LabelAdvancedChordOptionsClicked);
    LabelAdvancedChordOptions = ChordCalculator;
    Mixer->addWidget(LabelAdvancedChordOptions, 2, 8);
    // The mixer keeps its full height; the editor above gives way when the window is short.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // A value the user changes writes the page and marks it; the program's own loads block these.
    auto Edited = [this](auto Handler) {
        // Wraps a handler so that the page is written first and modified is emitted after it; a
        // receiver then finds the new value in the page. While FLoading is above 0 the handler
        // still runs, but the signal is left out.
        return [this, Handler] {
            (this->*Handler)();
            if (!FLoading)
                emit modified();
        };
    };
    connect(UpDownMixerChannel, &QSpinBox::valueChanged, this, Edited(&TMixerPanel::EditMixerChannelChange));
    connect(UpDownMixerVolume, &QSpinBox::valueChanged, this, Edited(&TMixerPanel::EditMixerVolumeChange));
    connect(
        TrackBarMixerBalance, &QSlider::valueChanged, this, Edited(&TMixerPanel::TrackBarMixerBalanceChange));
    connect(UpDownMixerDelay, &QSpinBox::valueChanged, this, Edited(&TMixerPanel::EditMixerDelayChange));
    connect(UpDownMixerKey, &QSpinBox::valueChanged, this, Edited(&TMixerPanel::EditMixerKeyChange));
    // These use clicked, which only the user triggers. The two handlers can therefore uncheck each
    // other's box by program without calling one another in turn.
    connect(CheckBoxMuteInstrument, &QCheckBox::clicked, this, &TMixerPanel::CheckBoxMuteInstrumentClick);
    connect(CheckBoxSoloInstrument, &QCheckBox::clicked, this, &TMixerPanel::CheckBoxSoloInstrumentClick);
    // The cast holds only for labels made by MakeClickLabel, so pass no plain QLabel here.
    auto Clicks = [this](QLabel* Label, void (TMixerPanel::*Slot)()) {
        connect(static_cast<TClickLabel*>(Label), &TClickLabel::clicked, this, Slot);
    };
    Clicks(lblVolume, &TMixerPanel::lblVolumeClick);
    Clicks(LabelBalance, &TMixerPanel::LabelBalanceClick);
    // The caption and the number beside the slider both restore the balance.
    Clicks(LabelBalancePosition, &TMixerPanel::LabelBalanceClick);
    Clicks(LabelChannel, &TMixerPanel::LabelChannelClick);
    Clicks(Labeltranspose, &TMixerPanel::LabeltransposeClick);
    Clicks(labelinstrumentdelay, &TMixerPanel::labelinstrumentdelayClick);
    connect(static_cast<TClickLabel*>(LabelSelectTuning), &TClickLabel::clicked, this,
        &TMixerPanel::LabelSelectTuningClicked);
    connect(static_cast<TClickLabel*>(LabelSelectPatch), &TClickLabel::clicked, this,
        &TMixerPanel::LabelSelectPatchClicked);
}

void TMixerPanel::EditMixerChannelChange()
{
    // Channel 10 in the box is stored as 9.
    if (TTabStorage* P = Page())
        P->Channel = UpDownMixerChannel->value() - 1;
}

void TMixerPanel::EditMixerVolumeChange()
{
    if (TTabStorage* P = Page())
        P->Volume = UpDownMixerVolume->value();
}

void TMixerPanel::TrackBarMixerBalanceChange()
{
    if (TTabStorage* P = Page())
        P->Balance = TrackBarMixerBalance->value();
    // Outside the test, so the number follows the slider even when there is no page.
    LabelBalancePosition->setText(QString::number(TrackBarMixerBalance->value()));
}

void TMixerPanel::EditMixerDelayChange()
{
    if (TTabStorage* P = Page())
        P->Delay = UpDownMixerDelay->value();
}

void TMixerPanel::EditMixerKeyChange()
{
    if (TTabStorage* P = Page())
        P->MixerKey = UpDownMixerKey->value();
}

void TMixerPanel::ShowMuteCaption()
{
    // Reads the box and not the page, so it has to be called after each change to the box, by
    // program or by the user.
    const bool Muted = CheckBoxMuteInstrument->isChecked();
    CheckBoxMuteInstrument->setStyleSheet(
        Muted ? QStringLiteral("color: red; font-weight: bold") : QString());
}

void TMixerPanel::CheckBoxMuteInstrumentClick()
{
    ShowMuteCaption();
    // Mute and solo exclude each other: switching one on switches the other off. Switching mute
    // off leaves solo as it is.
    if (CheckBoxMuteInstrument->isChecked())
        CheckBoxSoloInstrument->setChecked(false);
    // Both flags are written, since the click may have changed both boxes.
    if (TTabStorage* P = Page()) {
        P->Mute = CheckBoxMuteInstrument->isChecked();
        P->Solo = CheckBoxSoloInstrument->isChecked();
    }
    // Emitted last, so that receivers find the page already holding the new flags.
    emit loopOff();
    emit modified();
}

void TMixerPanel::CheckBoxSoloInstrumentClick()
{
    if (CheckBoxSoloInstrument->isChecked()) {
        // Unchecking by program doesn't run the mute handler, so the red caption has to be
        // refreshed by hand.
        CheckBoxMuteInstrument->setChecked(false);
        ShowMuteCaption();
    }
    if (TTabStorage* P = Page()) {
        P->Mute = CheckBoxMuteInstrument->isChecked();
        P->Solo = CheckBoxSoloInstrument->isChecked();
    }
}

template <class F> void TMixerPanel::Reset(F Set)
{
    // A counter and not a flag, so one reset inside another wouldn't lift the guard too early. The
    // control's valueChanged handler still runs during Set, just without emitting modified.
    ++FLoading;
    Set();
    --FLoading;
}

void TMixerPanel::lblVolumeClick()
{
    Reset([this] { UpDownMixerVolume->setValue(100); });
    // Called directly because the box sends no signal when it already holds 100; the page gets the
    // value either way.
    EditMixerVolumeChange();
}

void TMixerPanel::LabelBalanceClick()
{
    Reset([this] { TrackBarMixerBalance->setValue(64); });
    // Writes the page and the number label even if the slider was already at 64.
    TrackBarMixerBalanceChange();
}

void TMixerPanel::LabelChannelClick()
{
    // The default channel comes from the page and not from a constant: a stored 9 shows as 10.
    // Without a page, the box keeps its value.
    if (const TTabStorage* P = Page())
        Reset([this, P] { UpDownMixerChannel->setValue(P->DefaultChannel + 1); });
    EditMixerChannelChange();
}

void TMixerPanel::LabeltransposeClick()
{
    Reset([this] { UpDownMixerKey->setValue(0); });
    EditMixerKeyChange();
}

void TMixerPanel::labelinstrumentdelayClick()
{
    Reset([this] { UpDownMixerDelay->setValue(0); });
    EditMixerDelayChange();
}

void TMixerPanel::ShowPatch(const TTabStorage& Page)
{
    LabelSelectPatch->setText(QStringLiteral("Instrument: ") + QString::fromStdString(Page.PatchName));
    LabelSelectTuning->setText(GetTuningDisplayText(Page));
}

void TMixerPanel::LoadMixerFromInstrument(const TTabStorage& Page)
{
    // The blockers last until the end of the method. Without them, each setValue that changes a
    // control would run its handler and report the page as modified just because it was shown.
    const QSignalBlocker b1(UpDownMixerChannel), b2(TrackBarMixerBalance), b3(UpDownMixerVolume),
        b4(UpDownMixerDelay), b5(UpDownMixerKey), b6(CheckBoxMuteInstrument), b7(CheckBoxSoloInstrument);
    ShowPatch(Page);
    // The controls clamp to their ranges, but nothing is written back, so an out-of-range value
    // stays in the page until the user edits it.
    UpDownMixerChannel->setValue(Page.Channel + 1);
    TrackBarMixerBalance->setValue(Page.Balance);
    // The slider's signal is blocked, so its number label must be set here; the same goes for the
    // mute caption below.
    LabelBalancePosition->setText(QString::number(Page.Balance));
    UpDownMixerVolume->setValue(Page.Volume);
    UpDownMixerDelay->setValue(Page.Delay);
    UpDownMixerKey->setValue(Page.MixerKey);
    CheckBoxMuteInstrument->setChecked(Page.Mute);
    CheckBoxSoloInstrument->setChecked(Page.Solo);
    ShowMuteCaption();
    setTitle(QString::fromStdString(Page.Name));
}

void TMixerPanel::ShowScale(const QString& Key, const QString& ScaleDefinition)
{
    LblScaleKey->setText(Key);
    // Keeps the text before the first equals sign, so "Minor = 1 2" shows as "Minor". A definition
    // without one is shown whole.
    lblScaleType->setText(ScaleDefinition.section(u'=', 0, 0).trimmed());
}

void TMixerPanel::AddLocks(TControlLocks& Locks)
{
    // The list type is spelled out because the pointers are of different classes, from which no
    // common type can be deduced. Captions are included since clicking them changes values too. A
    // control added to the mixer has to be listed here to be locked with the group.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxMuteInstrument, CheckBoxSoloInstrument,
             lblVolume, UpDownMixerVolume, labelinstrumentdelay, UpDownMixerDelay, Labeltranspose,
             UpDownMixerKey, LabelChannel, UpDownMixerChannel, LabelBalance, LabelBalancePosition,
             TrackBarMixerBalance, LabelSelectPatch, LabelScale, LblScaleKey, lblScaleType, LabelSelectTuning,
             LabelAdvancedChordOptions})
        Locks.Add(TControlGroup::Mixer, w);
}
