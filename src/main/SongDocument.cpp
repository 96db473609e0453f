/*
 * Keeps the open song's pages, settings and file names, and reads and writes the song through the
 * header and text file functions. On opening, ReadFileLines fetches the lines and TakeHeader moves
 * the header values into page 1 and the song settings; Write puts them back in front of the editor
 * lines. FFileName is the name shown and proposed, while FOwnFile is the file this song may
 * replace, and SaveNeedsName compares the two. Pages are numbered from 1.
 */
#include "main/SongDocument.h"

#include <cstring>

#include <QFileInfo>

#include "midi/SafeFile.h"
#include "song/Exports.h"

TSongDocument::TSongDocument(std::shared_ptr<TUserPrompts> Prompts, QWidget* Owner)
    : FPrompts(std::move(Prompts)), FOwner(Owner)
{
}

QString TSongDocument::UntitledFileName(const QString& Folder) const
{
    return QString::fromStdString(UntitledSongFileName(Folder.toStdString(), Page(1).FileExt));
}

bool TSongDocument::AnyPageModified() const
{
    for (int n = 1; n <= FPages.Count; ++n)
        if (Page(n).Modified)
            return true;
    return false;
}

void TSongDocument::SetAllModified(bool Modified)
{
    for (int n = 1; n <= FPages.Count; ++n)
        Page(n).Modified = Modified;
}

std::vector<bool> TSongDocument::ModifiedFlags() const
{
    std::vector<bool> Flags;
    for (int n = 1; n <= FPages.Count; ++n)
        Flags.push_back(Page(n).Modified);
    return Flags;
}

// Flags[0] belongs to page 1. The double bound lets the page count change in between: pages beyond
// the stored flags keep their own, and surplus flags are ignored.
void TSongDocument::RestoreModifiedFlags(const std::vector<bool>& Flags)
{
    for (int n = 1; n <= FPages.Count && n <= static_cast<int>(Flags.size()); ++n)
        Page(n).Modified = Flags[static_cast<size_t>(n - 1)];
}

bool TSongDocument::SaveNeedsName() const
{
    const QFileInfo Target(FFileName);
    // Both paths are made absolute, so a relative and a full spelling of one file count as the
    // same. A target that does not exist yet needs no question.
    return Target.exists() && Target.absoluteFilePath() != QFileInfo(FOwnFile).absoluteFilePath();
}

void TSongDocument::OfferInterruptedSave(const QString& Path)
{
    const std::string path = Path.toStdString();
    RemoveKilledSaveTemporaries(path);
    if (!InterruptedSaveLeftMixedFile(path))
        return;
    if (FPrompts->ConfirmYesNo(FOwner,
            Path +
                QStringLiteral(" was being saved when the program stopped, and holds only part of "
                               "the new text.\nPut back the text it had before that save?")) !=
        TPromptAnswer::Yes)
        return;
    // The result is an errno value, with 0 for success, so only a failure reaches the message.
    if (const int error = RestoreInterruptedSave(path))
        FPrompts->Error(FOwner,
            QStringLiteral("Cannot put back ") + Path + QStringLiteral(": ") +
                QString::fromUtf8(std::strerror(error)));
}

bool TSongDocument::ReadFileLines(const QString& Path, std::vector<std::string>& Lines, TLegacyLines* Legacy)
{
    return ReadTextFileLines(Path.toStdString(), Lines, nullptr, Legacy);
}

void TSongDocument::TakeHeader(std::vector<std::string>& Lines, const QString& Path, TLegacyLines Legacy)
{
    ReadSongHeader(Lines, Page(1), FSong);
    // From here on a plain Save may replace Path. FFileName is not touched; the caller sets it
    // with SetFileName.
    FOwnFile = Path;
    FLegacyLines = std::move(Legacy);
}

bool TSongDocument::Write(const QString& Path, const std::vector<std::string>& EditorLines)
{
    const std::vector<std::string> Lines = WriteSongHeader(EditorLines, Page(1), FSong);
    std::string Error;
    if (!WriteTextFileLines(Path.toStdString(), Lines, &Error, &FLegacyLines)) {
        FPrompts->Error(FOwner, QString::fromStdString(Error));
        return false;
    }
    // Set only after a successful write, so a failed one leaves the earlier ownership as it was.
    // The pages' Modified flags are left to the caller, and AskSaveChanges relies on the current
    // page's flag being cleared after a save.
    FOwnFile = Path;
    return true;
}

QString TSongDocument::SongFilter(const QString& ProductTitle) const
{
    return ProductTitle + QStringLiteral(" files (*.") + FileExt() + QStringLiteral(" );;All Files (*)");
}

QString TSongDocument::AskMidiFileName(const QString& Folder)
{
    TFileDialogRequest r;
    r.Caption = QStringLiteral("Save Midi File");
    r.FileName = QString::fromStdString(ProposedMidiFileName(FFileName.toStdString()));
    r.InitialFolder = Folder;
    r.DefaultSuffix = QStringLiteral("mid");
    r.Filter = QStringLiteral("Midi files (*.mid);;All Files (*)");
    // The dialog's own warning would test the name before the extension is settled, so the loop
    // below asks instead.
    r.WarnOverwrite = false;
    for (;;) {
        const QString Chosen = FPrompts->SaveFileName(FOwner, r);
        if (Chosen.isEmpty())
            return QString();
        const QString Path = QString::fromStdString(MidiExportFileName(Chosen.toStdString()));
        if (!QFileInfo::exists(Path))
            return Path;
        const TPromptAnswer Answer = FPrompts->ConfirmYesNo(
            FOwner, Path + QStringLiteral(" already exists.\nDo you want to replace it?"));
        if (Answer == TPromptAnswer::Yes)
            return Path;
        if (Answer != TPromptAnswer::No)
            return QString();
        // After No the dialog opens again with the refused path as its proposal; an answer that is
        // neither Yes nor No ends the export.
        r.FileName = Path;
    }
}
