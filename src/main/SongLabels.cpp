/*
 * Runs the dialogs that change the song's tempo and time signature, the current page's tuning and
 * patch, and the scale on show. Each method asks through the dialog seam, takes a missing answer
 * as a cancel, and stores a new value before the host shows it. The modified mark is set here only
 * when a stored value changed; scale choices go to the host alone and mark nothing.
 */
#include "main/SongLabels.h"

#include "chords/PickerTables.h"
#include "dialogs/DialogSeam.h"
#include "main/Auditions.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "song/LiveWait.h"
#include "song/ScaleDisplay.h"
#include "song/TimeSig.h"

TSongLabels::TSongLabels(TSongLabelsHost& Host, TSongDocument& Document, TSongPlayback& Playback,
    TDialogSeam& Dialogs, QWidget* Owner)
    : FHost(Host), FDocument(Document), FPlayback(Playback), FDialogs(Dialogs), FOwner(Owner)
{
}

void TSongLabels::Tempo()
{
    TSongSettings& Song = FDocument.Song();
    const std::optional<int> tempo = FDialogs.EnterTempo(FOwner, Song.Tempo);
    // 1 and 500 are both accepted; 501 is dropped without a message, and the same tempo again does
    // not mark the song modified.
    if (!tempo || *tempo < 1 || *tempo > 500 || *tempo == Song.Tempo)
        return;
    Song.Tempo = *tempo;
    FHost.ShowTempo(Song.Tempo);
    FHost.ShowCaretPosition();
    FHost.MarkModified();
}

void TSongLabels::TimeSignature()
{
    const std::optional<std::string> current = FHost.ShownTimeSignature();
    if (!current)
        return;
    const std::optional<std::string> chosen = FDialogs.EnterTimeSignature(FOwner, *current);
    if (!chosen || chosen->empty())
        return;
    if (*chosen != *current) {
        FDocument.Song().TimeSignature = *chosen;
        FHost.ShowTimeSignature(*chosen);
        FHost.MarkModified();
    }
    // The drum grid's columns follow the numerator, whether it changed or not.
    FHost.RefreshDrumGrid();
    FHost.ShowCaretPosition();
}

// The returned function holds this object's pointer, so it must not outlive it. The output port is
// looked up anew for each note.
TAudition TSongLabels::Audition()
{
    return [this](const TAuditionNote& Note) {
        PlayAudition(FPlayback.OutputPort(), Note,
            [this](int Ms) { FPlayback.LiveWait().WaitMilliseconds(static_cast<uint32_t>(Ms), true); });
    };
}

void TSongLabels::Tuning()
{
    TTabStorage& Page = FDocument.CurrentPage();
    if (Page.Kind == "Drums" || Page.Kind == "Piano")
        return;
    const TTuningRequest Request{
        Page.Kind, Page.HighestString, Page.ShortFifthString, Page.Tuning, Page.Bank, Page.Patch};
    const std::optional<std::string> Tuning = FDialogs.SelectTuning(FOwner, Request, Audition());
    if (!Tuning)
        return;
    // OK clears the scale whether or not the tuning changed.
    FHost.ClearScale();
    if (*Tuning == Page.Tuning)
        return;
    Page.Tuning = *Tuning;
    FHost.ShowPatch();
    FHost.MarkModified();
}

void TSongLabels::Patch()
{
    TTabStorage& Page = FDocument.CurrentPage();
    const std::optional<TPatchChoice> Choice =
        FDialogs.SelectPatch(FOwner, {Page.Name, Page.Bank, Page.Volume}, Audition());
    if (!Choice)
        return;
    // A directive line goes into the text instead of changing the page, so the page's own patch
    // stays as it is.
    if (!Choice->DirectiveLine.empty()) {
        FHost.InsertLineAtCursor(Choice->DirectiveLine);
        return;
    }
    // Both are compared, so the same program under another name still counts as a change.
    if (Choice->Program == Page.Patch && Choice->PatchName == Page.PatchName)
        return;
    Page.Patch = Choice->Program;
    Page.PatchName = Choice->PatchName;
    FHost.ShowPatch();
    FHost.MarkModified();
}

void TSongLabels::ScaleKey()
{
    const std::optional<int> Key = FDialogs.SelectKey(FOwner, "Single Click to Select The Key For Scale");
    // A number without a key name is treated like a cancel.
    if (!Key || KeyName(*Key).empty())
        return;
    FHost.ShowScaleKey(std::string(KeyName(*Key)));
}

void TSongLabels::ScaleType()
{
    const TScaleTypeAnswer Answer = FDialogs.SelectScaleType(FOwner);
    // Clearing comes first because one answer can carry both; the other way round, the new scale
    // would be wiped.
    if (Answer.ClearScale)
        FHost.ClearScale();
    if (!Answer.Definition)
        return;
    FHost.ShowScaleType(*Answer.Definition, ScaleNameOf(*Answer.Definition));
}
