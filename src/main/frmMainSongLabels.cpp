// The main window's side of the song's value labels: the play group's tempo and time
// signature, the mixer's sound and scale labels, and what follows them.

#include <QLabel>

#include "main/AnimatePanel.h"
#include "main/MixerPanel.h"
#include "main/frmMainSongLabelsHost.h"

std::optional<std::string> TfrmMain::TSongLabelsWindowHost::ShownTimeSignature() const
{
    // The labels read "Z" until a song shows its time signature.
    if (W.grpVLXPlay->LabelSigUpper->text() == QStringLiteral("Z"))
        return std::nullopt;
    return W.TimeSignature();
}

void TfrmMain::TSongLabelsWindowHost::ShowTempo(int32_t Tempo)
{
    W.grpVLXPlay->ShowTempo(Tempo);
}

void TfrmMain::TSongLabelsWindowHost::ShowTimeSignature(const std::string& TimeSig)
{
    W.ShowTimeSignature(TimeSig);
}

void TfrmMain::TSongLabelsWindowHost::ShowCaretPosition()
{
    W.ShowEditorPosition(W.CaretLine());
}

void TfrmMain::TSongLabelsWindowHost::RefreshDrumGrid()
{
    W.DrumsPanel->Refresh();
}

void TfrmMain::TSongLabelsWindowHost::MarkModified()
{
    W.MarkModified();
}

void TfrmMain::TSongLabelsWindowHost::ShowPatch()
{
    W.GroupBoxMixer->ShowPatch(W.CurrentPage());
}

void TfrmMain::TSongLabelsWindowHost::InsertLineAtCursor(const std::string& Line)
{
    W.InsertLineAtCursor(Line);
}

void TfrmMain::TSongLabelsWindowHost::ClearScale()
{
    W.ClearScaleDisplay();
}

void TfrmMain::TSongLabelsWindowHost::ShowScaleKey(const std::string& KeyName)
{
    W.GroupBoxMixer->LblScaleKey->setText(
        QStringLiteral("   ") + QString::fromStdString(KeyName) + QStringLiteral("   "));
    W.ShowScale();
}

void TfrmMain::TSongLabelsWindowHost::ShowScaleType(const std::string& Definition, const std::string& Name)
{
    W.FScaleDefinition = QString::fromStdString(Definition);
    W.FScaleName = QString::fromStdString(Name);
    W.GroupBoxMixer->lblScaleType->setText(W.FScaleName);
    W.ShowScale();
}
