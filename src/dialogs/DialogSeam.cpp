#include "dialogs/DialogSeam.h"

#include "dialogs/frmMicroManage.h"
#include "dialogs/frmNoteSelect.h"

// The tempo and time signature dialogs are not built yet; until they are, the labels that
// open them change nothing.
std::optional<int> TDialogSeam::EnterTempo(QWidget*, int)
{
    return std::nullopt;
}

std::optional<std::string> TDialogSeam::EnterTimeSignature(QWidget*, const std::string&)
{
    return std::nullopt;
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
