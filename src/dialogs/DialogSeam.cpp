#include "dialogs/DialogSeam.h"

#include "dialogs/frmNoteMath.h"
#include "dialogs/frmTab.h"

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

int32_t TDialogSeam::ShowTablature(QWidget* Owner, const TTabViewRequest& Request)
{
    return TfrmTab::Show(Owner, Request);
}

void TDialogSeam::ShowNoteMath(QWidget* Owner, const TNoteMathReport& Report)
{
    TfrmNoteMath::Show(Owner, Report);
}
