#include "dialogs/DialogSeam.h"

#include "dialogs/frmSelectChordType.h"
#include "dialogs/frmSelectKey.h"
#include "dialogs/frmSelectScaleType.h"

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
