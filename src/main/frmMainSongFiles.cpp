// What the song file commands ask of the window: its editor, labels, panels and pages.

#include "main/frmMainSongFilesHost.h"

#include <QCheckBox>
#include <QTabWidget>

#include "main/AnimatePanel.h"
#include "main/EditorGroup.h"
#include "main/MidiPlayController.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "song/DrumPatterns.h"
#include "song/InstrumentLines.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

std::vector<std::string> TfrmMain::TSongFileWindowHost::EditorLines() const
{
    return W.EditorLines();
}

int32_t TfrmMain::TSongFileWindowHost::EditorLineCount() const
{
    return W.RichEdit1->Count();
}

void TfrmMain::TSongFileWindowHost::LoadPageText(const std::vector<std::string>& Lines)
{
    // The text goes in first, because the next call asks for the caret's line in the editor as it
    // now stands.
    W.FEditorGroup->SetLines(Lines);
    W.ShowLineOnInstrument(W.CaretLine());
    W.GroupBoxMixer->ShowPatch(W.CurrentPage());
}

void TfrmMain::TSongFileWindowHost::ClearEditor()
{
    W.ClearEditor();
}

void TfrmMain::TSongFileWindowHost::ShowEditorBackground()
{
    W.FEditorGroup->UpdateBackground();
}

void TfrmMain::TSongFileWindowHost::ShowSongValues()
{
    W.ShowTimeSignature();
    W.ShowTempo();
}

void TfrmMain::TSongFileWindowHost::ShowModifiedMark()
{
    W.ShowModifiedMark();
}

void TfrmMain::TSongFileWindowHost::ShowCaption()
{
    W.UpdateCaption();
}

void TfrmMain::TSongFileWindowHost::RefreshRecentMenu()
{
    W.RefreshRecentMenu();
}

QString TfrmMain::TSongFileWindowHost::ProductTitle() const
{
    return W.FProductTitle;
}

QString TfrmMain::TSongFileWindowHost::UntitledFolder() const
{
    return W.ProgramFolder();
}

void TfrmMain::TSongFileWindowHost::ClearSongStatus()
{
    W.StatusBarBottom->ClearPanels();
    // Written again after the panels are cleared. An odd InsertKeyCount means Overwrite and an
    // even one Insert: 3 gives Overwrite, while 0 and 4 give Insert.
    W.StatusBarBottom->SetPanelText(
        3, W.InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    W.grpPlaySettings->PosDisplay1->SetPosition(0, 0, 0);
    W.grpPlaySettings->TimeDisplay1->SetTime(0);
}

void TfrmMain::TSongFileWindowHost::ResetDrumPatterns()
{
    // The data is reset before the panel refreshes, so that the grid draws the new state.
    ResetDrumArea(W.FDrumArea);
    W.DrumsPanel->Refresh();
}

void TfrmMain::TSongFileWindowHost::ShowPageNames()
{
    // Tab indexes start at 0 but Tab() counts from 1, so tab 0 takes the name of page 1.
    for (int i = 0; i < W.Pages().Count; ++i)
        W.PageControl1->setTabText(i, QString::fromStdString(W.Tab(i + 1).Name));
}

// Runs the steps of a page change by hand: ask, move the tab, follow up. They run even when the
// first tab is already current, a case in which Qt sends no change signal.
void TfrmMain::TSongFileWindowHost::SwitchToFirstPage()
{
    // A false answer refuses the switch, and the current page stays.
    if (!W.PageControl1Changing())
        return;
    {
        // Keeps the tab's signal from starting the page change a second time. The block ends with
        // this scope, before PageControl1Change runs.
        const QSignalBlocker block(W.PageControl1);
        W.PageControl1->setCurrentIndex(0);
    }
    W.PageControl1Change();
}

void TfrmMain::TSongFileWindowHost::ResetPanelsForNewSong()
{
    {
        // Moves only the tab. Unlike SwitchToFirstPage, neither PageControl1Changing nor
        // PageControl1Change runs here, so nothing of the old page is handled on the way.
        const QSignalBlocker block(W.PageControl1);
        W.PageControl1->setCurrentIndex(0);
    }
    HideFretMarkers(W.FInstrumentDisplay, W.CurrentPage());
    W.ClearScaleDisplay();
    W.grpPlaySettings->Reset();
    W.PanelNoteButtons->ClearDottedAndTriplet();
    W.GroupBoxMixer->CheckBoxMuteInstrument->setChecked(false);
    W.GroupBoxMixer->CheckBoxSoloInstrument->setChecked(false);
    W.grpVLXPlay->chkLoopAll->setChecked(false);
    // The drum grid's loop starts switched on, whereas the loop of the whole song above starts
    // off.
    W.DrumsPanel->chkLoopDrumGrid->setChecked(true);
}

void TfrmMain::TSongFileWindowHost::ChooseScale(
    const QString& KeyText, const QString& Definition, const QString& Name)
{
    // Definition and name are stored together, since the window keeps them as a pair; ShowScale
    // below already reads the stored definition.
    W.FScaleDefinition = Definition;
    W.FScaleName = Name;
    // Back to the first row, so a chord type picked earlier does not carry over to the new scale.
    W.FChordTypeIndex = 0;
    W.GroupBoxMixer->ShowScale(KeyText, W.FScaleDefinition);
}

void TfrmMain::TSongFileWindowHost::SelectDuration(int32_t Code)
{
    W.SelectDurationButton(Code);
}

void TfrmMain::TSongFileWindowHost::ForgetSongTitle()
{
    W.FSongTitle.clear();
}

void TfrmMain::TSongFileWindowHost::ResetChordCalc()
{
    W.ResetChordCalc();
}

TSongBuildSettings TfrmMain::TSongFileWindowHost::SongBuildSettings() const
{
    return W.FMidiPlay->BuildSettings();
}

// Export runs at once, between saving and restoring the view, so whatever it does to the scroll
// position or the selection is undone before this returns.
void TfrmMain::TSongFileWindowHost::KeepEditorView(const std::function<void()>& Export)
{
    const TEditorView view = W.SaveEditorView();
    Export();
    W.RestoreEditorView(view);
}
