/*
 * Builds the play group of the animated instrument and keeps its labels up to date. Clicks on the
 * tempo or time signature labels leave the panel as its own signals, so it decides nothing itself;
 * the Play button and the Loop box are used directly from outside.
 */
#include "main/AnimatePanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "main/ControlLocks.h"
#include "main/StatusPanels.h"

TAnimatePanel::TAnimatePanel(QWidget* Parent) : QGroupBox(Parent)
{
    setObjectName(QStringLiteral("grpVLXPlay"));
    auto* Grid = new QGridLayout(this);
    btnPlayVLX = new QPushButton(QStringLiteral("Play"), this);
    Grid->addWidget(btnPlayVLX, 0, 0);
    chkLoopAll = new QCheckBox(QStringLiteral("Loop"), this);
    Grid->addWidget(chkLoopAll, 0, 1);
    // Held as TClickLabel for the connect, because the member lblTempo is a plain QLabel without
    // that signal.
    auto* Tempo = new TClickLabel(QStringLiteral("Tempo: 120"), this);
    connect(Tempo, &TClickLabel::clicked, this, &TAnimatePanel::lblTempoClicked);
    lblTempo = Tempo;
    Grid->addWidget(lblTempo, 1, 0);
    auto* Sig = new QHBoxLayout();
    Sig->setSpacing(0);
    LabelTimeSigLabel = new QLabel(QStringLiteral("Time Sig: "), this);
    LabelTimeSigLabel->setTextFormat(Qt::PlainText);
    Sig->addWidget(LabelTimeSigLabel);
    for (QLabel** Target : {&LabelSigUpper, &LabelSlash, &LabelSigLower}) {
        // The three parts act as one: a click on either number or the slash sends the same signal.
        // The "Z" stands only until LayOutTimeSignature sets the numbers.
        auto* l = new TClickLabel(Target == &LabelSlash ? QStringLiteral("/") : QStringLiteral("Z"), this);
        connect(l, &TClickLabel::clicked, this, &TAnimatePanel::LabelSigUpperClicked);
        *Target = l;
        Sig->addWidget(l);
    }
    Sig->addStretch(1);
    Grid->addLayout(Sig, 1, 1);
}

void TAnimatePanel::ShowTempo(int32_t Tempo)
{
    lblTempo->setText(QStringLiteral("Tempo: ") + QString::number(Tempo));
}

void TAnimatePanel::LayOutTimeSignature(int32_t Upper, int32_t Lower)
{
    LabelSigUpper->setText(QString::number(Upper));
    LabelSigLower->setText(QString::number(Lower));
}

void TAnimatePanel::ShowTimeSignatureLabels(bool Show)
{
    for (QLabel* l : {LabelTimeSigLabel, LabelSigUpper, LabelSlash, LabelSigLower})
        l->setVisible(Show);
}

void TAnimatePanel::AddLocks(TControlLocks& Locks)
{
    // The button also serves as Stop, so it is in a group of its own, apart from the controls
    // below.
    Locks.Add(TControlGroup::AnimateButton, btnPlayVLX);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblTempo, LabelTimeSigLabel, LabelSigUpper, LabelSlash, LabelSigLower, chkLoopAll})
        Locks.Add(TControlGroup::SongPlay, w);
}
