// What the animated instrument's play road asks of the window: the editor's lines, caret and
// selection, the locks while the lines play and the song's key.

#include "main/frmMainAnimatedHost.h"

#include <QSpinBox>

#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"

int32_t TfrmMain::TAnimatedPlayWindowHost::LineCount() const
{
    return W.RichEdit1->Count();
}

int32_t TfrmMain::TAnimatedPlayWindowHost::CaretLine() const
{
    return W.CaretLine();
}

TAnimatedPlayHost::TSelection TfrmMain::TAnimatedPlayWindowHost::Selection() const
{
    // The pair is a start and a length, not a start and an end; Select takes the same form, so a
    // saved selection can go straight back.
    return {W.RichEdit1->SelStart(), W.RichEdit1->SelLength()};
}

void TfrmMain::TAnimatedPlayWindowHost::Select(const TSelection& Selection)
{
    W.RichEdit1->SetSelection(Selection.Start, Selection.Length);
}

void TfrmMain::TAnimatedPlayWindowHost::SelectFromLine(int32_t Line)
{
    const int From = W.RichEdit1->LineStart(Line);
    // Selects to the end of the whole text, not the end of the line: with the line starting at 40
    // in a text of 100, the length is 60.
    W.RichEdit1->SetSelection(From, W.RichEdit1->TextLength() - From);
}

void TfrmMain::TAnimatedPlayWindowHost::ShowLine(int32_t Line)
{
    W.ScrollToFirstVisibleLine(Line);
    W.SelectEditorLine(Line, true);
}

TAnimatedPlayHost::TEditorView TfrmMain::TAnimatedPlayWindowHost::EditorView() const
{
    // Two structs share the name TEditorView. Inside this class the bare name means the
    // interface's one, so the window's needs its qualifier. The fields are copied by position here
    // and in RestoreEditorView, so both must keep the order Top, First, Last, Selected.
    const TfrmMain::TEditorView View = W.SaveEditorView();
    return {View.Top, View.First, View.Last, View.Selected};
}

void TfrmMain::TAnimatedPlayWindowHost::RestoreEditorView(const TEditorView& View)
{
    W.RestoreEditorView({View.Top, View.First, View.Last, View.Selected});
}

void TfrmMain::TAnimatedPlayWindowHost::ProtectEditorText(bool On)
{
    W.RichEdit1->setReadOnly(On);
}

void TfrmMain::TAnimatedPlayWindowHost::FocusEditor()
{
    W.FocusEditor();
}

void TfrmMain::TAnimatedPlayWindowHost::LockForAnimatedPlay(bool Playing)
{
    // The sense flips: Playing true must disable the window's controls.
    W.EnableForInstrumentPlay(!Playing);
}

int32_t TfrmMain::TAnimatedPlayWindowHost::SongKey() const
{
    return W.grpPlaySettings->UpDownSongKey->value();
}

bool TfrmMain::TAnimatedPlayWindowHost::WindowClosed() const
{
    return W.FClosed;
}
