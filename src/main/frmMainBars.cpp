// What the bar commands ask of the window: the editor's lines, caret, selection and scroll
// position, the page's modified mark, and Esc.

#include "main/frmMainBarsHost.h"

#include "main/EditorGroup.h"

std::vector<std::string> TfrmMain::TBarCommandsWindowHost::EditorLines() const
{
    return W.EditorLines();
}

bool TfrmMain::TBarCommandsWindowHost::SelectedLines(int32_t& First, int32_t& Last) const
{
    // The range comes back through First and Last; the bool is the window's own answer, passed on
    // unchanged.
    return W.GetSelectedLineRange(First, Last);
}

void TfrmMain::TBarCommandsWindowHost::SelectLines(int32_t First, int32_t Last)
{
    W.SelectLines(First, Last);
}

void TfrmMain::TBarCommandsWindowHost::SelectLine(int32_t Line)
{
    W.SelectEditorLine(Line, true);
}

int32_t TfrmMain::TBarCommandsWindowHost::CaretLine() const
{
    return W.CaretLine();
}

void TfrmMain::TBarCommandsWindowHost::GoToLine(int32_t Line)
{
    W.GotoEditorLine(Line, false);
}

int32_t TfrmMain::TBarCommandsWindowHost::TopLine() const
{
    return W.FirstVisibleLine();
}

void TfrmMain::TBarCommandsWindowHost::ScrollToLine(int32_t Line)
{
    W.ScrollToFirstVisibleLine(Line);
}

void TfrmMain::TBarCommandsWindowHost::RewriteLines(const std::vector<std::string>& Lines)
{
    W.FEditorGroup->RewriteLines(Lines);
}

void TfrmMain::TBarCommandsWindowHost::MarkModified()
{
    W.MarkModified();
}

void TfrmMain::TBarCommandsWindowHost::FocusEditor()
{
    W.FocusEditor();
}

void TfrmMain::TBarCommandsWindowHost::BulkEdit(bool On)
{
    // The abort flag is cleared at both ends of a bulk edit. At the start this keeps an earlier
    // Esc from stopping the new run; at the end it wipes the answer, so EscapePressed must be read
    // before BulkEdit(false).
    W.FAbortRequest = false;
    W.FBulkEdit = On;
}

bool TfrmMain::TBarCommandsWindowHost::EscapePressed() const
{
    // Reading does not clear the flag, so it stays true for repeated tests until something resets
    // it. TEditorCommands gets a pointer to this same flag.
    return W.FAbortRequest;
}

bool TfrmMain::TBarCommandsWindowHost::WindowClosed() const
{
    return W.FClosed;
}

std::string TfrmMain::TBarCommandsWindowHost::SongTitle() const
{
    // The title leaves Qt as UTF-8 bytes.
    return W.FSongTitle.toStdString();
}
