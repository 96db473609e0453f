// The main window's side of Play MIDI: the editor, the locks, the instrument and the drum
// patterns as the play road asks for them, and the wait of a playing loop.

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>

#include "main/AnimatePanel.h"
#include "main/DrumsPanel.h"
#include "main/frmMainMidiPlayHost.h"
#include "views/InstrumentView.h"

void TfrmMain::PumpMessages()
{
    if (FSetup.PlayWait) {
        FSetup.PlayWait();
        QCoreApplication::processEvents();
        return;
    }
    // Waits for the window's events, but never longer than a few milliseconds, so the end of
    // the range is seen soon without spinning the processor.
    QEventLoop wait;
    QTimer::singleShot(2, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

bool TfrmMain::TMidiPlayWindowHost::DrumsPage() const
{
    return W.IsDrumsPage();
}

void TfrmMain::TMidiPlayWindowHost::LockForMidiPlay(bool Playing)
{
    W.EnableEditing(!Playing);
}

void TfrmMain::TMidiPlayWindowHost::KeepEditorText(bool Kept)
{
    W.RichEdit1->setReadOnly(Kept);
}

TPlayEditorView TfrmMain::TMidiPlayWindowHost::EditorView() const
{
    const TEditorView v = W.SaveEditorView();
    return {v.Top, v.First, v.Last, v.Selected};
}

std::vector<std::string> TfrmMain::TMidiPlayWindowHost::EditorLines() const
{
    return W.EditorLines();
}

void TfrmMain::TMidiPlayWindowHost::ShowEditorAgain(const TPlayEditorView& View)
{
    if (View.Top < W.RichEdit1->Count())
        W.ScrollToFirstVisibleLine(View.Top);
    if (View.Selected)
        W.SelectLines(View.First, View.Last);
    QPalette text = W.RichEdit1->palette();
    text.setColor(QPalette::Text, Qt::black);
    W.RichEdit1->setPalette(text);
    W.ClearScaleDisplay();
}

void TfrmMain::TMidiPlayWindowHost::ShowModifiedMark()
{
    W.ShowModifiedMark();
}

void TfrmMain::TMidiPlayWindowHost::ShowBadLine(int32_t Page, int32_t Line)
{
    if (Page >= 1 && Page != W.Pages().FCurrentTab && Page <= W.Pages().Count)
        W.PageControl1->setCurrentIndex(Page - 1);
    if (Line >= 0 && Line < W.RichEdit1->Count())
        W.SelectEditorLine(Line, true);
}

void TfrmMain::TMidiPlayWindowHost::CoverInstrument(bool Covered)
{
    // A drums page shows its patterns in the instrument's place, playing or not.
    W.PaintBoxInstrument->setVisible(!Covered && !W.IsDrumsPage());
}

void TfrmMain::TMidiPlayWindowHost::FocusEditor()
{
    if (!W.IsDrumsPage() && !W.FClosed)
        W.RichEdit1->setFocus();
}

bool TfrmMain::TMidiPlayWindowHost::LoopAll() const
{
    return W.grpVLXPlay->chkLoopAll->isChecked();
}

void TfrmMain::TMidiPlayWindowHost::ClearAbort()
{
    W.FAbortRequest = false;
}

bool TfrmMain::TMidiPlayWindowHost::Aborted() const
{
    return W.FAbortRequest || W.FClosed;
}

void TfrmMain::TMidiPlayWindowHost::WaitForEvents()
{
    W.PumpMessages();
}

std::vector<bool> TfrmMain::TMidiPlayWindowHost::SelectedDrumPatterns() const
{
    return W.FDrumArea.Selected;
}

void TfrmMain::TMidiPlayWindowHost::SelectFirstDrumPattern()
{
    W.FDrumArea.Selected[0] = true;
    W.DrumsPanel->Refresh();
}

void TfrmMain::TMidiPlayWindowHost::ShowDrumGridIdle()
{
    W.DrumsPanel->ShowPlayIdle();
}
