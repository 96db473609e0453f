#include "dialogs/DialogSeam.h"

#include "dialogs/frmChordCalc.h"
#include "dialogs/frmEnterTempo.h"
#include "dialogs/frmEnterTimeSig.h"
#include "dialogs/frmInputSingleLine.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmNoteMath.h"
#include "dialogs/frmNoteSelect.h"
#include "dialogs/frmSelectChordType.h"
#include "dialogs/frmSelectKey.h"
#include "dialogs/frmSelectScaleType.h"
#include "dialogs/frmTab.h"

TDialogSeam::TDialogSeam() = default;
TDialogSeam::~TDialogSeam() = default;

std::optional<int> TDialogSeam::EnterTempo(QWidget* Owner, int Tempo)
{
    TFrmEnterTempo Dialog(Owner);
    return Dialog.Run(Tempo);
}

std::optional<std::string> TDialogSeam::EnterTimeSignature(QWidget* Owner, const std::string& TimeSignature)
{
    if (!FTimeSig)
        FTimeSig = std::make_unique<TfrmEnterTimeSig>(Owner);
    return FTimeSig->Run(TimeSignature);
}

std::optional<std::string> TDialogSeam::SelectTuning(
    QWidget* Owner, const TTuningRequest& Request, TAudition Audition)
{
    TfrmSelectTuning Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<TPatchChoice> TDialogSeam::SelectPatch(
    QWidget* Owner, const TPatchRequest& Request, TAudition Audition)
{
    TfrmSelectPatch Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<TDrumChoice> TDialogSeam::SelectDrum(
    QWidget* Owner, const TDrumRequest& Request, TAudition Audition)
{
    TfrmSelectDrum Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<std::string> TDialogSeam::NoteDuration(QWidget* Owner, const std::string& Caption)
{
    return TfrmNoteSelect::Ask(Owner, QString::fromStdString(Caption));
}

std::optional<std::string> TDialogSeam::SeveralDurations(
    QWidget* Owner, const TSeveralDurationsRequest& Request)
{
    return TFrmMicroManage::Ask(Owner, Request);
}

std::string TDialogSeam::InputSingleLine(
    QWidget* Owner, const std::string& Caption, const std::string& Text, bool FilterInput, int LengthLimit)
{
    TfrmInputSingleLine Dialog(Owner);
    return Dialog.Run(QString::fromStdString(Caption), QString::fromStdString(Text), FilterInput, LengthLimit)
        .toStdString();
}

TChordCalcAnswer TDialogSeam::ChordCalculator(TfrmChordCalc& Calc, const TChordCalcRequest& Request)
{
    return Calc.Run(Request);
}

int32_t TDialogSeam::ShowTablature(QWidget* Owner, const TTabViewRequest& Request)
{
    return TfrmTab::Show(Owner, Request);
}

void TDialogSeam::ShowNoteMath(QWidget* Owner, const TNoteMathReport& Report)
{
    TfrmNoteMath::Show(Owner, Report);
}

std::optional<int> TDialogSeam::SelectKey(QWidget* Owner, const std::string& Caption)
{
    return TFrmSelectKey::Ask(Owner, QString::fromStdString(Caption));
}

std::optional<TChordTypeChoice> TDialogSeam::SelectChordType(QWidget* Owner)
{
    return TfrmSelectChordType::Ask(Owner);
}

TScaleTypeAnswer TDialogSeam::SelectScaleType(QWidget* Owner)
{
    return TfrmSelectScaleType::Ask(Owner);
}
