#pragma once
// The open song: its instrument pages, the song settings and the file it lives in, with the
// questions of New, Open, Save and the close. The window's File handlers call in here and
// then show what changed.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "main/UserPrompts.h"
#include "song/SongFile.h"
#include "song/TabStorage.h"

class QWidget;

class TSongDocument {
public:
    TSongDocument(std::shared_ptr<TUserPrompts> Prompts, QWidget* Owner);

    TTabPages& Pages() { return FPages; }
    const TTabPages& Pages() const { return FPages; }
    TSongSettings& Song() { return FSong; }
    const TSongSettings& Song() const { return FSong; }
    TTabStorage& Page(int Number) { return FPages.Page(Number); }
    const TTabStorage& Page(int Number) const { return FPages.Page(Number); }
    TTabStorage& CurrentPage() { return FPages.Current(); }
    const TTabStorage& CurrentPage() const { return FPages.Current(); }
    // The song file's extension, from the first page.
    QString FileExt() const { return QString::fromStdString(Page(1).FileExt); }

    const QString& FileName() const { return FFileName; }
    // A name given by Open, Save As or the extension a save settles; nothing is written.
    void SetFileName(const QString& Path) { FFileName = Path; }
    // The name of a new song, which owns no file yet.
    void NewFile(const QString& Path)
    {
        FFileName = Path;
        FOwnFile.clear();
        FLegacyLines.clear();
    }
    // The untitled song in `Folder`, with the page's extension.
    QString UntitledFileName(const QString& Folder) const;

    bool AnyPageModified() const;
    void SetAllModified(bool Modified);
    // Every page's flag, to put back after a build that touched them.
    std::vector<bool> ModifiedFlags() const;
    void RestoreModifiedFlags(const std::vector<bool>& Flags);

    // The save question of New, Open, a drop and the close: true when the song may go (it was
    // not modified, the user said No, or Yes and the save worked). Save is what Yes runs.
    template <class TSave> bool AskSaveChanges(TSave&& Save)
    {
        if (!AnyPageModified())
            return true;
        switch (FPrompts->ConfirmYesNoCancel(FOwner, QStringLiteral("Save changes to ") + FFileName + u'?')) {
        case TPromptAnswer::Yes:
            Save();
            // A save that failed keeps the song, so nothing that would lose it may follow.
            return !CurrentPage().Modified;
        case TPromptAnswer::No:
            return true;
        default:
            return false;
        }
    }

    // A plain Save must not replace a file this song never read or wrote (an untitled song
    // saved in an earlier run): such a save goes through Save As.
    bool SaveNeedsName() const;

    // A save of `Path` cut off while it wrote the file in place (the program was killed, the
    // machine stopped) leaves part of the new text over the old: the user is asked whether to
    // put the old text back, before the file is read. Temporary files killed saves of it left
    // beside it are removed.
    void OfferInterruptedSave(const QString& Path);
    // The file's lines; false (and nothing read) when it cannot be read. `Legacy` gets the lines
    // that were not UTF-8 (TLegacyLines).
    static bool ReadFileLines(
        const QString& Path, std::vector<std::string>& Lines, TLegacyLines* Legacy = nullptr);
    // Takes the header values out of the lines of a song just read from `Path`; the song's saves
    // write its old lines back in the bytes they came in.
    void TakeHeader(std::vector<std::string>& Lines, const QString& Path, TLegacyLines Legacy = {});
    // Writes the editor lines with the header; an error is shown and answers false.
    bool Write(const QString& Path, const std::vector<std::string>& EditorLines);

    // The MIDI file the song is exported to, asked with a proposal beside the song: ".mid" is
    // put on the chosen name before the overwrite question, so the question names the file that
    // is written; No asks again. Empty when cancelled.
    QString AskMidiFileName(const QString& Folder);

    // The file dialogs' filter: "<title> files (*.ext );;All Files (*)".
    QString SongFilter(const QString& ProductTitle) const;

private:
    std::shared_ptr<TUserPrompts> FPrompts;
    QWidget* FOwner;
    TTabPages FPages;
    TSongSettings FSong;
    QString FFileName;
    // The file this song was read from or last written to; a plain Save may replace it.
    QString FOwnFile;
    TLegacyLines FLegacyLines;
};
