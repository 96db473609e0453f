#include "main/SongLabels.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>

#include "chords/PickerTables.h"
#include "dialogs/DialogSeam.h"
#include "main/AnimatePanel.h"
#include "main/Auditions.h"
#include "main/MainLogic.h"
#include "main/MixerPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "song/LinePositions.h"
#include "song/ScaleDisplay.h"
#include "song/TimeSig.h"

void TSongLabels::Tempo()
{
    const std::optional<int> tempo = W.FDialogs->EnterTempo(&W, W.Song().Tempo);
    if (!tempo || *tempo < 1 || *tempo > 500 || *tempo == W.Song().Tempo)
        return;
    W.Song().Tempo = *tempo;
    W.ShowTempo();
    W.ShowEditorPosition(W.CaretLine());
    W.MarkModified();
}

void TSongLabels::TimeSignature()
{
    if (W.grpVLXPlay->LabelSigUpper->text() == QStringLiteral("Z"))
        return;
    const std::string current = FormatTimeSignature(
        W.grpVLXPlay->LabelSigUpper->text().toInt(), W.grpVLXPlay->LabelSigLower->text().toInt());
    const std::optional<std::string> chosen = W.FDialogs->EnterTimeSignature(&W, current);
    if (!chosen || chosen->empty())
        return;
    if (*chosen != current) {
        W.Song().TimeSignature = *chosen;
        W.ShowTimeSignature();
        W.MarkModified();
    }
    // The drum grid's columns follow the numerator, whether it changed or not.
    W.DrumsPanel->Refresh();
    W.ShowEditorPosition(W.CaretLine());
}

TAudition TSongLabels::Audition()
{
    return [this](const TAuditionNote& Note) {
        PlayAudition(
            W.OutputPort(), Note, [this](int Ms) { W.WaitMilliseconds(static_cast<uint32_t>(Ms), true); });
    };
}

void TSongLabels::Tuning()
{
    TTabStorage& Page = W.CurrentPage();
    if (Page.Kind == "Drums" || Page.Kind == "Piano")
        return;
    const TTuningRequest Request{
        Page.Kind, Page.HighestString, Page.ShortFifthString, Page.Tuning, Page.Bank, Page.Patch};
    const std::optional<std::string> Tuning = W.FDialogs->SelectTuning(&W, Request, W.Audition());
    if (!Tuning)
        return;
    // OK clears the scale whether or not the tuning changed.
    W.ClearScaleDisplay();
    if (*Tuning == Page.Tuning)
        return;
    Page.Tuning = *Tuning;
    W.GroupBoxMixer->ShowPatch(Page);
    W.MarkModified();
}

void TSongLabels::Patch()
{
    TTabStorage& Page = W.CurrentPage();
    const std::optional<TPatchChoice> Choice =
        W.FDialogs->SelectPatch(&W, {Page.Name, Page.Bank, Page.Volume}, W.Audition());
    if (!Choice)
        return;
    if (!Choice->DirectiveLine.empty()) {
        W.InsertLineAtCursor(Choice->DirectiveLine);
        return;
    }
    if (Choice->Program == Page.Patch && Choice->PatchName == Page.PatchName)
        return;
    Page.Patch = Choice->Program;
    Page.PatchName = Choice->PatchName;
    W.GroupBoxMixer->ShowPatch(Page);
    W.MarkModified();
}

void TSongLabels::ScaleKey()
{
    const std::optional<int> Key = W.FDialogs->SelectKey(&W, "Single Click to Select The Key For Scale");
    if (!Key || KeyName(*Key).empty())
        return;
    const QString Name = QString::fromStdString(std::string(KeyName(*Key)));
    W.GroupBoxMixer->LblScaleKey->setText(QStringLiteral("   ") + Name + QStringLiteral("   "));
    W.ShowScale();
}

void TSongLabels::ScaleType()
{
    const TScaleTypeAnswer Answer = W.FDialogs->SelectScaleType(&W);
    if (Answer.ClearScale)
        W.ClearScaleDisplay();
    if (!Answer.Definition)
        return;
    W.FScaleDefinition = QString::fromStdString(*Answer.Definition);
    W.FScaleName = QString::fromStdString(ScaleNameOf(*Answer.Definition));
    W.GroupBoxMixer->lblScaleType->setText(W.FScaleName);
    W.ShowScale();
}
