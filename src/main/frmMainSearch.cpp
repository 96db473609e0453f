// The main window's Find, Replace, Find Next and Go To Line: the dialogs through the seam, the
// search over the editor in FindReplace.

#include <QTextCursor>

#include "dialogs/DialogSeam.h"
#include "main/FindReplace.h"
#include "main/SongEditor.h"
#include "main/frmMain.h"

void TfrmMain::ShowFindCommands()
{
    // The second flag needs more than blanks in the phrase: three spaces trim to nothing and count
    // as no phrase.
    EnableFindCommands(RichEdit1->Count() > 0, !FFind.Phrase.trimmed().isEmpty());
}

void TfrmMain::ShowPhraseNotFound()
{
    FPrompts->Message(this, PhraseNotFoundText(FFind.Phrase));
}

void TfrmMain::Find1Click()
{
    // The search commands work on the editor's text, so they do nothing on a drums page or during
    // playback.
    if (IsDrumsPage() || AnyPlayback())
        return;
    const std::optional<TFindRequest> Request = FDialogs->Find(this, RichEdit1->textCursor().selectedText());
    // Find Next searches for what the dialog holds, also after Cancel.
    const TFindRequest Held = FDialogs->HeldFind();
    FFind.Phrase = Held.Phrase;
    FFind.FindOptions = Held.Options;
    ShowFindCommands();
    if (!Request)
        return;
    // The mode changes only after a hit. A failed search leaves Find Next repeating the command
    // that last succeeded.
    if (FindNextInEditor(*RichEdit1, FFind.Phrase, FFind.FindOptions))
        FFind.Mode = TFindMode::Find;
    else
        ShowPhraseNotFound();
}

void TfrmMain::Replace1Click()
{
    if (IsDrumsPage() || AnyPlayback())
        return;
    const std::optional<TReplaceRequest> Request =
        FDialogs->Replace(this, RichEdit1->textCursor().selectedText());
    // Read back even after Cancel, as in Find1Click. The phrase is shared with Find, but the
    // options are stored apart, so neither dialog alters the other's.
    const TReplaceRequest Held = FDialogs->HeldReplace();
    FFind.Phrase = Held.Phrase;
    FFind.Replacement = Held.Replacement;
    FFind.ReplaceOptions = Held.Options;
    ShowFindCommands();
    if (!Request)
        return;
    // Replace All yields a count and a single replace a bool; comparing the count with 0 makes
    // both mean that something was replaced.
    const bool Replaced = Request->All
        ? ReplaceAllInEditor(*RichEdit1, FFind.Phrase, FFind.Replacement, FFind.ReplaceOptions) > 0
        : ReplaceNextInEditor(*RichEdit1, FFind.Phrase, FFind.Replacement, FFind.ReplaceOptions);
    if (!Replaced) {
        ShowPhraseNotFound();
        return;
    }
    FFind.Mode = TFindMode::Replace;
    MarkModified();
}

// Repeats Find or Replace, whichever last succeeded, so after a Replace this command changes text
// too. Without a phrase it opens that command's dialog instead.
void TfrmMain::FindNext1Click()
{
    if (IsDrumsPage() || AnyPlayback())
        return;
    if (FFind.Mode == TFindMode::Find) {
        if (FFind.Phrase.isEmpty())
            Find1Click();
        else if (!FindNextInEditor(*RichEdit1, FFind.Phrase, FFind.FindOptions))
            ShowPhraseNotFound();
    } else if (FFind.Mode == TFindMode::Replace) {
        if (FFind.Phrase.isEmpty())
            Replace1Click();
        else if (ReplaceNextInEditor(*RichEdit1, FFind.Phrase, FFind.Replacement, FFind.ReplaceOptions))
            MarkModified();
        else
            ShowPhraseNotFound();
    }
}

void TfrmMain::GoToLine1Click()
{
    if (IsDrumsPage() || AnyPlayback())
        return;
    const std::optional<int> N = FDialogs->GoToLine(this, RichEdit1->Count());
    if (!N || *N < 1 || *N > RichEdit1->Count())
        return;
    ScrollToFirstVisibleLine(*N - 1);
    SelectEditorLine(*N - 1, true);
}
