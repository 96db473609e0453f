/*
 * Moves a song between disk, the document, the playback store and the window. Opening, choosing a
 * recent song and dropping a file all go through ReadSongFile, which resets the song to an
 * untitled one before it takes the new lines, so those callers put the real file name in after it
 * returns. Save and SaveAs pass the editor's lines to the document's Write and clear the modified
 * mark only when that succeeds. The exports keep the document's file name and do nothing while
 * something plays. Page numbers count from 1, while the per-page arrays count from 0.
 */
#include "main/SongFileCommands.h"

#include <QApplication>
#include <QFileInfo>

#include "main/MainLogic.h"
#include "main/RecentFiles.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/UserPrompts.h"
#include "midi/MidiData.h"
#include "song/DrumPatterns.h"
#include "song/Exports.h"
#include "song/SongFile.h"
#include "song/TabStorage.h"

namespace {

// Qt converts as UTF-8 in both directions here, so names and paths outside ASCII survive the trip
// through std::string.
QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
std::string S(const QString& Text)
{
    return Text.toStdString();
}

} // namespace

bool TSongFileCommands::AskSaveChanges()
{
    // Save goes along as a callback, so a save made from the question takes the same path as the
    // command, including its turn to SaveAs when the song needs a name.
    return FDocument.AskSaveChanges([this] { Save(); });
}

bool TSongFileCommands::ReadSongFile(const QString& Path)
{
    FDocument.OfferInterruptedSave(Path);
    std::vector<std::string> lines;
    TLegacyLines legacy;
    // The file is read into locals before anything is reset, so one that can't be read leaves the
    // open song's pages and editor as they were.
    if (!TSongDocument::ReadFileLines(Path, lines, &legacy))
        return false;
    // No question here: the callers deal with unsaved changes first. The reset must come before
    // TakeHeader, since it sets the song and page values back and would wipe what the header gave.
    ResetSong(false);
    FDocument.TakeHeader(lines, Path, std::move(legacy));
    // The caret stands on the song's first line: the neck shows that line.
    FHost.LoadPageText(lines);
    FHost.ShowSongValues();
    // ResetSong cleared the flags already, but the header and the page text came in after that;
    // clearing again makes the loaded song start unmodified.
    FDocument.SetAllModified(false);
    FHost.ShowModifiedMark();
    return true;
}

void TSongFileCommands::Open()
{
    if (FHost.EditorLineCount() > 0 && !AskSaveChanges())
        return;
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Open");
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = FDocument.FileExt();
    r.Filter = FDocument.SongFilter(FHost.ProductTitle());
    const QString path = FPrompts.OpenFileName(FOwner, r);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        FPrompts.Error(FOwner, path + QStringLiteral(" doesn't exist!"));
        return;
    }
    // A folder, a pipe or a device is refused by the reader at once, as "Open Failed".
    if (!ReadSongFile(path)) {
        FPrompts.Message(FOwner, QStringLiteral("Open Failed"));
        return;
    }
    // ResetSong left an untitled name in the document and in LastFileName, so both are replaced
    // with the opened path.
    FDocument.SetFileName(path);
    FHost.ShowCaption();
    AddRecentFile(FOptions.RecentFiles, path);
    FHost.RefreshRecentMenu();
    // absolutePath gives the folder without a closing slash, so one is added: /music/a.txt is kept
    // as /music/.
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    FOptions.LastFileName = path;
}

void TSongFileCommands::OpenRecent(const QString& Path)
{
    if (Path.isEmpty() || !AskSaveChanges())
        return;
    const QFileInfo info(Path);
    if (!info.exists()) {
        // The save question was answered above, so this reset does not ask again; a missing file
        // leaves an empty untitled song.
        ResetSong(false);
        FPrompts.Error(FOwner, QStringLiteral("File not found: ") + Path);
    } else if (info.isFile() && ReadSongFile(Path)) {
        FDocument.SetFileName(Path);
        // The reset named the untitled song; the settings keep the song that is open.
        FOptions.LastFileName = Path;
        FHost.ShowCaption();
    } else {
        // A folder, a pipe, a device or a file we may not read: the song that is open stays,
        // with its name.
        FPrompts.Message(FOwner, QStringLiteral("Open Failed"));
    }
    // Reached after each of the three outcomes, so a path that is missing or fails to open goes
    // through the list too.
    PromoteRecentFile(FOptions.RecentFiles, Path);
    FHost.RefreshRecentMenu();
}

void TSongFileCommands::Save()
{
    // The name is set before SaveNeedsName is asked, so the check is about the file this save
    // would write.
    FDocument.SetFileName(Q(SongSaveFileName(S(FDocument.FileName()), FDocument.Page(1).FileExt)));
    FHost.ShowCaption();
    // An existing file of that name belongs to another song (an untitled one saved in an
    // earlier run): asking for a name keeps it from being replaced without a question.
    if (FDocument.SaveNeedsName()) {
        SaveAs();
        return;
    }
    if (!FDocument.Write(FDocument.FileName(), FHost.EditorLines()))
        return;
    FDocument.CurrentPage().Modified = false;
    FHost.ShowModifiedMark();
}

void TSongFileCommands::SaveAs()
{
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save As");
    r.FileName = FDocument.FileName();
    r.InitialFolder = FOptions.LastDir;
    r.DefaultSuffix = FDocument.FileExt();
    r.Filter = FDocument.SongFilter(FHost.ProductTitle());
    r.WarnOverwrite = true;
    const QString path = FPrompts.SaveFileName(FOwner, r);
    if (path.isEmpty())
        return;
    // The new name is taken only after the write worked; a cancelled dialog or a failed write
    // leaves the song under its old one.
    if (!FDocument.Write(path, FHost.EditorLines()))
        return;
    FDocument.SetFileName(path);
    FHost.ShowCaption();
    FOptions.LastDir = QFileInfo(path).absolutePath() + u'/';
    FDocument.CurrentPage().Modified = false;
    FHost.ShowModifiedMark();
}

void TSongFileCommands::LabelSave()
{
    if (FHost.EditorLineCount() == 0) {
        FPrompts.Message(FOwner,
            QStringLiteral("First, please click on the instrument neck and enter at least one "
                           "line of music"));
        return;
    }
    // Qt keeps override cursors on a stack, so this call needs the matching restore before Save
    // can open a dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FPlayback.LiveWait().WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    Save();
}

void TSongFileCommands::OpenDropped(const QStringList& Paths)
{
    if (Paths.isEmpty())
        return;
    // Only the first of several dropped paths counts, and it is made absolute so that the name
    // kept for it does not depend on the working folder.
    const QString path = QFileInfo(Paths.first()).absoluteFilePath();
    if (!QFileInfo(path).isFile() || !IsSongFileForPage(path, FDocument.Page(1).FileExt))
        return;
    // Checked before the save question, so a drop during playback is ignored without a prompt.
    if (FPlayback.Any())
        return;
    if (!AskSaveChanges())
        return;
    if (!ReadSongFile(path)) {
        FPrompts.Message(FOwner, QStringLiteral("Open Failed"));
        return;
    }
    FDocument.SetFileName(path);
    FOptions.LastFileName = path;
    FHost.ShowCaption();
}

bool TSongFileCommands::ResetSong(bool AskSave)
{
    if (AskSave && !AskSaveChanges())
        return false;
    FHost.ClearSongStatus();
    TTabPages& pages = FDocument.Pages();
    pages.FCurrentTab = 1;
    ResetSongValues(std::span(pages.Tabs.data(), static_cast<size_t>(pages.Count)), FDocument.Song());
    TMidiData& store = FPlayback.Song();
    // Only a store without tracks gets a track and a 4/4 time signature; existing tracks are left
    // alone.
    if (store.GetTrackCount() == 0) {
        store.AddTrack(0);
        InsertTimeSignatureEvent(store, 4, 4, 0);
    }
    FHost.ShowSongValues();
    ResetSongState();
    FHost.ResetDrumPatterns();
    FHost.ShowPageNames();
    for (int i = 0; i < pages.Count; ++i) {
        // Index i belongs to page i + 1, so FTabLines[0] holds the lines of Page(1). "Drums" pages
        // keep their lines in this loop, but the voicings go for every page.
        if (FDocument.Page(i + 1).Kind != "Drums") {
            pages.FTabLines[i].clear();
            FHost.ClearEditor();
        }
        pages.FTabVoicings[static_cast<size_t>(i)].clear();
    }
    FHost.SwitchToFirstPage();
    FHost.ClearEditor();
    FHost.ShowEditorBackground();
    FDocument.NewFile(FDocument.UntitledFileName(FHost.UntitledFolder()));
    FOptions.LastFileName = FDocument.FileName();
    FHost.ShowCaption();
    FDocument.SetAllModified(false);
    FHost.ShowModifiedMark();
    FHost.ResetChordCalc();
    return true;
}

void TSongFileCommands::SaveMidi()
{
    if (FPlayback.Any())
        return;
    // The early return below leaves only the lambda, so KeepEditorView still puts the selection
    // and scroll back after a cancelled dialog.
    FHost.KeepEditorView([this] {
        const QString target = FDocument.AskMidiFileName(FOptions.LastDir);
        if (target.isEmpty())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The flags are put back after the build, so an export does not change what counts as
        // unsaved.
        const std::vector<bool> modified = FDocument.ModifiedFlags();
        // The shown page's lines go into the build with the others.
        TTabPages& pages = FDocument.Pages();
        // With tab 3 shown, the editor's lines go to index 2; the range check keeps the index
        // inside the pages.
        if (pages.FCurrentTab >= 1 && pages.FCurrentTab <= pages.Count)
            pages.FTabLines[pages.FCurrentTab - 1] = FHost.EditorLines();
        const TMidiExportResult result = ExportMidiFile(FPlayback.Song(), pages, FHost.SongBuildSettings(),
            S(target), [this] { FPlayback.ReleaseSongStore(); });
        FDocument.RestoreModifiedFlags(modified);
        QApplication::restoreOverrideCursor();
        // Shown after the wait cursor is gone, so the message boxes have the normal one. Notices
        // appear even when the build failed.
        for (const std::string& notice : result.Build.Notices)
            FPrompts.Message(FOwner, Q(notice));
        if (!result.Build.Ok()) {
            if (!result.Build.Message.empty())
                FPrompts.Message(FOwner, Q(result.Build.Message));
            FPrompts.Error(FOwner, QStringLiteral("Can't create file."));
        } else if (!result.Written) {
            FPrompts.Error(FOwner, Q(result.Error));
        } else {
            FOptions.LastDir = QFileInfo(target).absolutePath() + u'/';
        }
    });
}

// Writes the shown page's lines only; the song keeps its name and modified flag.
void TSongFileCommands::SaveText()
{
    if (FPlayback.Any())
        return;
    FHost.KeepEditorView([this] {
        TFileDialogRequest r;
        r.Caption = QStringLiteral("Save Editor Lines In Text File");
        r.FileName = Q(ProposedTextFileName(S(FDocument.FileName()), FDocument.CurrentPage().Name));
        r.InitialFolder = FOptions.LastDir;
        r.DefaultSuffix = QStringLiteral("txt");
        r.Filter = QStringLiteral("Text files (*.txt);;All Files (*)");
        r.WarnOverwrite = true;
        const QString path = FPrompts.SaveFileName(FOwner, r);
        if (path.isEmpty())
            return;
        std::string error;
        if (!ExportEditorLines(S(path), FHost.EditorLines(), &error))
            FPrompts.Error(FOwner, Q(error));
    });
}

// Asks no save question, so a caller that wants one must put it first.
void TSongFileCommands::NewUntitled()
{
    FHost.ClearEditor();
    const QString untitled = FDocument.UntitledFileName(FHost.UntitledFolder());
    FOptions.LastFileName = untitled;
    FDocument.NewFile(untitled);
    FHost.ShowCaption();
    if (FPlayback.PlayingAnimated())
        FPlayback.SetState(TPlayState::Idle);
    FHost.ForgetSongTitle();
    ResetSongState();
}

void TSongFileCommands::ResetSongState()
{
    // Set before CurrentPage is used, so the mute, solo and duration below are those of the first
    // page.
    FDocument.Pages().FCurrentTab = 1;
    if (FPlayback.PlayingDrumGrid())
        FPlayback.SetState(TPlayState::Idle);
    FHost.ResetPanelsForNewSong();
    FDocument.CurrentPage().Mute = false;
    FDocument.CurrentPage().Solo = false;
    ShowScaleDefaults();

    FHost.SelectDuration(3);
    for (int n = 1; n <= FDocument.Pages().Count; ++n)
        ResetPageForNewSong(FDocument.Page(n));
    // Selected again after the page resets, so the duration shown is the one the first page now
    // holds.
    FHost.SelectDuration(FDocument.CurrentPage().DurationCode);
}

void TSongFileCommands::ShowScaleDefaults()
{
    FHost.ChooseScale(Q(std::string(DefaultScaleKeyText)), Q(std::string(DefaultScaleDefinition)),
        Q(std::string(DefaultScaleName)));
}
