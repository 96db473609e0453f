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

QLabel* MakeLabel(const QString& Text, QWidget* Parent)
{
    auto* l = new QLabel(Text, Parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QSpinBox* MakeSpin(int Low, int High, int Value, QWidget* Parent)
{
    auto* s = new QSpinBox(Parent);
    s->setRange(Low, High);
    s->setValue(Value);
    return s;
}

} // namespace

TMixerPanel::TMixerPanel(QWidget* Parent) : QGroupBox(Parent)
{
    setObjectName(QStringLiteral("GroupBoxMixer"));
    auto* Mixer = new QGridLayout(this);
    LabelSelectPatch = MakeLabel(QStringLiteral("Instrument: "), this);
    LabelSelectTuning = MakeLabel(QString(), this);
    lblVolume = MakeLabel(QStringLiteral("Volume"), this);
    UpDownMixerVolume = MakeSpin(0, 127, 100, this);
    labelinstrumentdelay = MakeLabel(QStringLiteral("Delay"), this);
    UpDownMixerDelay = MakeSpin(-120, 120, 0, this);
    Labeltranspose = MakeLabel(QStringLiteral("Transpose"), this);
    UpDownMixerKey = MakeSpin(-24, 24, 0, this);
    LabelChannel = MakeLabel(QStringLiteral("Channel"), this);
    UpDownMixerChannel = MakeSpin(1, 16, 1, this);
    LabelBalance = MakeLabel(QStringLiteral("Balance:"), this);
    TrackBarMixerBalance = new QSlider(Qt::Horizontal, this);
    TrackBarMixerBalance->setRange(0, 127);
    TrackBarMixerBalance->setValue(64);
    LabelBalancePosition = MakeLabel(QStringLiteral("64"), this);
    CheckBoxMuteInstrument = new QCheckBox(QStringLiteral("Mute"), this);
    CheckBoxSoloInstrument = new QCheckBox(QStringLiteral("Solo"), this);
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
    // The mixer keeps its full height; the editor above gives way when the window is short.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TMixerPanel::ShowPatch(const TTabStorage& Page)
{
    LabelSelectPatch->setText(QStringLiteral("Instrument: ") + QString::fromStdString(Page.PatchName));
    LabelSelectTuning->setText(GetTuningDisplayText(Page));
}

void TMixerPanel::LoadMixerFromInstrument(const TTabStorage& Page)
{
    const QSignalBlocker b1(UpDownMixerChannel), b2(TrackBarMixerBalance), b3(UpDownMixerVolume),
        b4(UpDownMixerDelay), b5(UpDownMixerKey), b6(CheckBoxMuteInstrument);
    ShowPatch(Page);
    UpDownMixerChannel->setValue(Page.Channel + 1);
    TrackBarMixerBalance->setValue(Page.Balance);
    LabelBalancePosition->setText(QString::number(Page.Balance));
    UpDownMixerVolume->setValue(Page.Volume);
    UpDownMixerDelay->setValue(Page.Delay);
    UpDownMixerKey->setValue(Page.MixerKey);
    CheckBoxMuteInstrument->setChecked(Page.Mute);
    setTitle(QString::fromStdString(Page.Name));
}

void TMixerPanel::ShowScale(const QString& Key, const QString& ScaleDefinition)
{
    LblScaleKey->setText(Key);
    lblScaleType->setText(ScaleDefinition.section(u'=', 0, 0).trimmed());
}

void TMixerPanel::AddLocks(TControlLocks& Locks)
{
    for (QWidget* w :
        std::initializer_list<QWidget*>{CheckBoxMuteInstrument, CheckBoxSoloInstrument, lblVolume,
            UpDownMixerVolume, labelinstrumentdelay, UpDownMixerDelay, Labeltranspose, UpDownMixerKey,
            LabelChannel, UpDownMixerChannel, LabelBalance, LabelBalancePosition, TrackBarMixerBalance,
            LabelSelectPatch, LabelScale, LblScaleKey, lblScaleType, LabelSelectTuning})
        Locks.Add(TControlGroup::Mixer, w);
}
