#include "dialogs/DialogSeam.h"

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
