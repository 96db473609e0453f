#include "main/SongFileCommands.h"

#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>

#include "main/AnimatePanel.h"
#include "main/EditorGroup.h"
#include "main/MidiPlayController.h"
#include "main/MidiPlayPanel.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/RecentFiles.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/MidiData.h"
#include "midi/MidiDevice.h"
#include "midi/MidiPlayer.h"
#include "song/Exports.h"
#include "song/InstrumentLines.h"
#include "song/SongGenerator.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"
#include <QCheckBox>

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
std::string S(const QString& Text)
{
    return Text.toStdString();
}

} // namespace

bool TSongFileCommands::ReadSongFile(const QString& Path)
{
    W.FDocument->OfferInterruptedSave(Path);
    std::vector<std::string> lines;
    TLegacyLines legacy;
    if (!TSongDocument::ReadFileLines(Path, lines, &legacy))
        return false;
    W.ResetSong(false);
    W.FDocument->TakeHeader(lines, Path, std::move(legacy));
    W.FEditorGroup->SetLines(lines);
    // The caret stands on the song's first line: the neck shows that line.
    W.ShowLineOnInstrument(W.CaretLine());
    W.GroupBoxMixer->ShowPatch(W.CurrentPage());
    W.ShowTempo();
    W.ShowTimeSignature();
    W.FDocument->SetAllModified(false);
    W.ShowModifiedMark();
    return true;
}

void TSongFileCommands::Open()
{
    if (W.RichEdit1->Count() > 0 && !W.AskSaveChanges())
        return;
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Open");
    r.InitialFolder = W.FOptions.LastDir;
    r.DefaultSuffix = W.FDocument->FileExt();
    r.Filter = W.FDocument->SongFilter(W.FProductTitle);
    const QString path = W.FPrompts->OpenFileName(&W, r);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        W.FPrompts->Error(&W, path + QStringLiteral(" doesn't exist!"));
        return;
    }
    // A folder, a pipe or a device is refused by the reader at once, as "Open Failed".
    if (!W.ReadSongFile(path)) {
        W.FPrompts->Message(&W, QStringLiteral("Open Failed"));
        return;
    }
    W.FDocument->SetFileName(path);
    W.UpdateCaption();
    AddRecentFile(W.FOptions.RecentFiles, path);
    W.RefreshRecentMenu();
    W.FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    W.FOptions.LastFileName = path;
}

void TSongFileCommands::OpenRecent(const QString& Path)
{
    if (Path.isEmpty() || !W.AskSaveChanges())
        return;
    const QFileInfo info(Path);
    if (!info.exists()) {
        W.ResetSong(false);
        W.FPrompts->Error(&W, QStringLiteral("File not found: ") + Path);
    } else if (info.isFile() && W.ReadSongFile(Path)) {
        W.FDocument->SetFileName(Path);
        // The reset named the untitled song; the settings keep the song that is open.
        W.FOptions.LastFileName = Path;
        W.UpdateCaption();
    } else {
        // A folder, a pipe, a device or a file we may not read: the song that is open stays,
        // with its name.
        W.FPrompts->Message(&W, QStringLiteral("Open Failed"));
    }
    PromoteRecentFile(W.FOptions.RecentFiles, Path);
    W.RefreshRecentMenu();
}

void TSongFileCommands::Save()
{
    W.FDocument->SetFileName(Q(SongSaveFileName(S(W.SongFileName()), W.Tab(1).FileExt)));
    W.UpdateCaption();
    // An existing file of that name belongs to another song (an untitled one saved in an
    // earlier run): asking for a name keeps it from being replaced without a question.
    if (W.FDocument->SaveNeedsName()) {
        W.SaveSongAs1Click();
        return;
    }
    if (!W.FDocument->Write(W.SongFileName(), W.EditorLines()))
        return;
    W.CurrentPage().Modified = false;
    W.ShowModifiedMark();
}

void TSongFileCommands::SaveAs()
{
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save As");
    r.FileName = W.SongFileName();
    r.InitialFolder = W.FOptions.LastDir;
    r.DefaultSuffix = W.FDocument->FileExt();
    r.Filter = W.FDocument->SongFilter(W.FProductTitle);
    r.WarnOverwrite = true;
    const QString path = W.FPrompts->SaveFileName(&W, r);
    if (path.isEmpty())
        return;
    if (!W.FDocument->Write(path, W.EditorLines()))
        return;
    W.FDocument->SetFileName(path);
    W.UpdateCaption();
    W.FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    W.CurrentPage().Modified = false;
    W.ShowModifiedMark();
}

void TSongFileCommands::LabelSave()
{
    if (W.RichEdit1->Count() == 0) {
        W.FPrompts->Message(&W,
            QStringLiteral("First, please click on the instrument neck and enter at least one "
                           "line of music"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    W.SaveSong1Click();
}

void TSongFileCommands::OpenDropped(const QStringList& Paths)
{
    if (Paths.isEmpty())
        return;
    const QString path = QFileInfo(Paths.first()).absoluteFilePath();
    if (!QFileInfo(path).isFile() || !IsSongFileForPage(path, W.Tab(1).FileExt))
        return;
    if (W.AnyPlayback())
        return;
    if (!W.AskSaveChanges())
        return;
    if (!W.ReadSongFile(path)) {
        W.FPrompts->Message(&W, QStringLiteral("Open Failed"));
        return;
    }
    W.FDocument->SetFileName(path);
    W.FOptions.LastFileName = path;
    W.UpdateCaption();
}
bool TSongFileCommands::ResetSong(bool AskSave)
{
    if (AskSave && !W.AskSaveChanges())
        return false;
    W.StatusBarBottom->ClearPanels();
    // The insert state does not change with the song, so its panel goes on showing it.
    W.StatusBarBottom->SetPanelText(
        3, W.InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    W.Pages().FCurrentTab = 1;
    ResetSongValues(std::span(W.Pages().Tabs.data(), static_cast<size_t>(W.Pages().Count)), W.Song());
    W.ShowTimeSignature();
    if (W.MidiData().GetTrackCount() == 0) {
        W.MidiData().AddTrack(0);
        InsertTimeSignatureEvent(W.MidiData(), 4, 4, 0);
    }
    W.ShowTempo();
    W.ResetSongState();
    ResetDrumArea(W.FDrumArea);
    W.DrumsPanel->Refresh();
    for (int i = 0; i < W.Pages().Count; ++i) {
        const TTabStorage& t = W.Tab(i + 1);
        W.PageControl1->setTabText(i, Q(t.Name));
        if (t.Kind != "Drums") {
            W.Pages().FTabLines[i].clear();
            W.ClearEditor();
        }
        W.Pages().FTabVoicings[static_cast<size_t>(i)].clear();
    }
    if (W.PageControl1Changing()) {
        {
            const QSignalBlocker block(W.PageControl1);
            W.PageControl1->setCurrentIndex(0);
        }
        W.PageControl1Change();
    }
    W.ClearEditor();
    W.FEditorGroup->UpdateBackground();
    W.FDocument->NewFile(W.FDocument->UntitledFileName(W.ProgramFolder()));
    W.FOptions.LastFileName = W.SongFileName();
    W.UpdateCaption();
    W.FDocument->SetAllModified(false);
    W.ShowModifiedMark();
    W.grpPlaySettings->PosDisplay1->SetPosition(0, 0, 0);
    W.grpPlaySettings->TimeDisplay1->SetTime(0);
    W.ResetChordCalc();
    return true;
}

void TSongFileCommands::SaveMidi()
{
    if (W.AnyPlayback())
        return;
    const TfrmMain::TEditorView view = W.SaveEditorView();
    const QString target = W.FDocument->AskMidiFileName(W.FOptions.LastDir);
    if (!target.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::vector<bool> modified = W.FDocument->ModifiedFlags();
        W.StoreEditorToInstrument(W.Pages().FCurrentTab - 1);
        const TMidiExportResult result = ExportMidiFile(W.MidiData(), W.Pages(), W.FMidiPlay->BuildSettings(),
            S(target), [this] { W.FPlayback->ReleaseSongStore(); });
        W.FDocument->RestoreModifiedFlags(modified);
        QApplication::restoreOverrideCursor();
        for (const std::string& notice : result.Build.Notices)
            W.FPrompts->Message(&W, Q(notice));
        if (!result.Build.Ok()) {
            if (!result.Build.Message.empty())
                W.FPrompts->Message(&W, Q(result.Build.Message));
            W.FPrompts->Error(&W, QStringLiteral("Can't create file."));
        } else if (!result.Written) {
            W.FPrompts->Error(&W, Q(result.Error));
        } else {
            W.FOptions.LastDir = QFileInfo(target).absolutePath() + u'/';
        }
    }
    W.RestoreEditorView(view);
}

void TSongFileCommands::SaveText()
{
    if (W.AnyPlayback())
        return;
    const TfrmMain::TEditorView view = W.SaveEditorView();
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save Editor Lines In Text File");
    r.FileName = Q(ProposedTextFileName(S(W.SongFileName()), W.CurrentPage().Name));
    r.InitialFolder = W.FOptions.LastDir;
    r.DefaultSuffix = QStringLiteral("txt");
    r.Filter = QStringLiteral("Text files (*.txt);;All Files (*)");
    r.WarnOverwrite = true;
    const QString path = W.FPrompts->SaveFileName(&W, r);
    if (!path.isEmpty()) {
        std::string error;
        if (!ExportEditorLines(S(path), W.EditorLines(), &error))
            W.FPrompts->Error(&W, Q(error));
    }
    W.RestoreEditorView(view);
}
void TSongFileCommands::NewUntitled()
{
    W.ClearEditor();
    const QString untitled = W.FDocument->UntitledFileName(W.ProgramFolder());
    W.FOptions.LastFileName = untitled;
    W.FDocument->NewFile(untitled);
    W.UpdateCaption();
    if (W.PlayingAnimated())
        W.FPlayback->SetState(TPlayState::Idle);
    W.FSongTitle.clear();
    W.ResetSongState();
}

void TSongFileCommands::ResetSongState()
{
    W.Pages().FCurrentTab = 1;
    {
        const QSignalBlocker block(W.PageControl1);
        W.PageControl1->setCurrentIndex(0);
    }
    // No line of the old song stays on the neck; the scale display below repaints it.
    HideFretMarkers(W.FInstrumentDisplay, W.CurrentPage());
    if (W.PlayingDrumGrid())
        W.FPlayback->SetState(TPlayState::Idle);
    W.ClearScaleDisplay();
    W.grpPlaySettings->Reset();
    W.PanelNoteButtons->ClearDottedAndTriplet();
    W.GroupBoxMixer->CheckBoxMuteInstrument->setChecked(false);
    W.GroupBoxMixer->CheckBoxSoloInstrument->setChecked(false);
    W.CurrentPage().Mute = false;
    W.CurrentPage().Solo = false;
    W.grpVLXPlay->chkLoopAll->setChecked(false);
    W.DrumsPanel->chkLoopDrumGrid->setChecked(true);
    ShowScaleDefaults();

    W.SelectDurationButton(3);
    for (int n = 1; n <= W.Pages().Count; ++n)
        ResetPageForNewSong(W.Tab(n));
    W.SelectDurationButton(W.CurrentPage().DurationCode);
}

void TSongFileCommands::ShowScaleDefaults()
{
    W.FScaleDefinition = Q(std::string(DefaultScaleDefinition));
    W.FScaleName = Q(std::string(DefaultScaleName));
    W.FChordTypeIndex = 0;
    W.GroupBoxMixer->ShowScale(Q(std::string(DefaultScaleKeyText)), W.FScaleDefinition);
}
