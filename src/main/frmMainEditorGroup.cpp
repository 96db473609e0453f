// The main window's side of the editor group: the play group, the menus and the instrument as
// the editor's caret, selection and keys reach them.

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "main/AnimatePanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/frmMainEditorGroupHost.h"

void TfrmMain::TEditorGroupWindowHost::ShowPlayForSelection(bool LinesSelected)
{
    // A selection plays without its count-in.
    W.grpPlaySettings->OfferCountIn(!LinesSelected);
    W.grpVLXPlay->btnPlayVLX->setText(QStringLiteral("Play"));
    W.BitBtnPlayArrangement->setText(QStringLiteral("Play MIDI"));
}

void TfrmMain::TEditorGroupWindowHost::ShowEditCommands(bool HasLines, bool HasSelection)
{
    W.EnableEditCommands(HasLines, HasSelection);
    W.EnableLineCommands(HasLines, HasSelection);
}

void TfrmMain::TEditorGroupWindowHost::ShowPaste(bool ClipboardHasText)
{
    W.EnablePaste(ClipboardHasText);
}

void TfrmMain::TEditorGroupWindowHost::ShowFindCommands()
{
    W.ShowFindCommands();
}

void TfrmMain::TEditorGroupWindowHost::ShowLineOnInstrument(int Line)
{
    W.ShowLineOnInstrument(Line);
}

bool TfrmMain::TEditorGroupWindowHost::RewritingInBulk() const
{
    return W.FBulkEdit;
}

void TfrmMain::TEditorGroupWindowHost::InsertKeyPressed()
{
    ++W.InsertKeyCount;
}

bool TfrmMain::TEditorGroupWindowHost::Overwriting() const
{
    return W.InsertKeyCount % 2 == 1;
}
