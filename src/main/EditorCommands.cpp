/*
 * Carries out the tab editor's menu and button commands on its lines. A typical command finds the
 * selected range, reads those lines as strings, lets a rule from the song code turn them into a
 * TLineReplacement, writes that back with one call and then restores the selection and focus and
 * marks the song modified. Long commands run with a frame whose stop hook keeps messages flowing
 * and lets the user break off; the abort flag is cleared before such a run so that an old request
 * does not count. The window is reached through the functions and flags in FHost, several of which
 * may be missing and are tested before use.
 */
#include "main/EditorCommands.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "dialogs/frmMicroManage.h"
#include "main/SongEditor.h"
#include "song/LineCommands.h"
#include "song/SeveralDurations.h"
#include "song/TextUtil.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// Hands lines on to be shown, the first at once, then the latest at most once per interval, and
// the last one when asked to finish: over thousands of lines the eye could follow no more.
class TThrottledShow {
public:
    TThrottledShow(std::function<void(const std::string&)> Show, TMillisecondClock Clock, int64_t IntervalMs)
        : FShow(std::move(Show)), FClock(std::move(Clock)), FIntervalMs(IntervalMs)
    {
    }
    // A line that comes too early waits in FPending, where the next one replaces it. With an
    // interval of 100 ms and lines at 0, 30, 60 and 110 ms, those of 0 and 110 are shown, and one
    // at 150 waits for Finish. Without a show function nothing is kept.
    void Offer(std::string Line)
    {
        if (!FShow)
            return;
        FPending = std::move(Line);
        FHasPending = true;
        const int64_t T = Now();
        if (!FShownOnce || T - FLastMs >= FIntervalMs)
            Flush(T);
    }
    // Has to be called at the end of a run: no timer brings up a line that was held back. It does
    // nothing if the latest line was already shown.
    void Finish()
    {
        if (FHasPending)
            Flush(Now());
    }

private:
    // Uses the clock handed in when there is one, otherwise the steady clock, which does not jump
    // when the system time is set.
    int64_t Now() const
    {
        if (FClock)
            return FClock();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Flush(int64_t T)
    {
        FShow(FPending);
        FHasPending = false;
        FShownOnce = true;
        FLastMs = T;
    }
    std::function<void(const std::string&)> FShow;
    TMillisecondClock FClock;
    int64_t FIntervalMs;
    std::string FPending;
    // FShownOnce lets the first line through whatever the clock reads; FLastMs alone, starting at
    // 0, would hold it back under a clock that also starts near 0.
    bool FHasPending = false, FShownOnce = false;
    int64_t FLastMs = 0;
};

} // namespace

TEditorCommands::TEditorCommands(TSongEditor& Editor, TEditorCommandHost Host)
    : FEditor(Editor), FHost(std::move(Host))
{
}

bool TEditorCommands::IsDrumsPage() const
{
    return FHost.Page().Kind == "Drums";
}

// DefaultTempo stands in when the host supplies no tempo.
int32_t TEditorCommands::Tempo() const
{
    return FHost.Tempo ? FHost.Tempo() : DefaultTempo;
}

// A drums page has no tab editor to take the focus.
void TEditorCommands::GiveFocus()
{
    if (!IsDrumsPage())
        FEditor.setFocus();
}

// Sets the host's flag if it lent one. It is a plain flag and not a count, so pairs of calls must
// not be nested: the first SetBulk(false) would end the outer one too.
void TEditorCommands::SetBulk(bool On)
{
    if (FHost.BulkEdit)
        *FHost.BulkEdit = On;
}

// Without a selected range, Last is set to First and the command works on one line. Last never
// ends up below First, but the range may reach past the end of the text, so callers clip it or
// leave that to ReadLines.
void TEditorCommands::Range(int& First, int& Last) const
{
    if (!FEditor.GetSelectedLineRange(First, Last))
        Last = First;
    Last = std::max(First, Last);
}

std::vector<std::string> TEditorCommands::ReadLines(int First, int Last) const
{
    std::vector<std::string> Lines;
    const int Count = FEditor.Count();
    First = std::max(First, 0);
    Last = std::min(Last, Count - 1);
    if (Last < First)
        return Lines;
    Lines.reserve(static_cast<std::size_t>(Last - First + 1));
    // Only the first block is looked up by number; the rest are reached by stepping from one to
    // the next.
    QTextBlock Block = FEditor.document()->findBlockByNumber(First);
    for (int N = First; N <= Last && Block.isValid(); ++N, Block = Block.next())
        Lines.push_back(Block.text().toStdString());
    return Lines;
}

// An empty replacement returns false without touching the editor, so a command that changed
// nothing makes no edit.
bool TEditorCommands::Write(const TLineReplacement& Replacement)
{
    if (Replacement.Removed == 0 && Replacement.Lines.empty())
        return false;
    QStringList Lines;
    Lines.reserve(static_cast<int>(Replacement.Lines.size()));
    for (const std::string& L : Replacement.Lines)
        Lines.append(LineText(L));
    FEditor.ReplaceLines(Replacement.First, Replacement.Removed, Lines);
    return true;
}

// Builds the clock and stop hook that a long command runs with. The hook captures this object, so
// the frame must not outlive it. Without an AbortRequest flag from the host the hook only pumps
// messages and never stops the command. StopOnPlayback makes running playback count as a request.
TLongCommandFrame TEditorCommands::Frame(bool StopOnPlayback)
{
    TLongCommandFrame F;
    F.Clock = FHost.Clock;
    F.StopHook = [this, StopOnPlayback] {
        // Pumped before the flag is read, so a stop request waiting in the message queue is seen
        // in this same call.
        if (FHost.PumpMessages)
            FHost.PumpMessages();
        if (!FHost.AbortRequest)
            return false;
        // A playback running meanwhile counts as a stop request, so the question comes at once.
        if (StopOnPlayback && FHost.AnyPlayback && FHost.AnyPlayback())
            *FHost.AbortRequest = true;
        if (!*FHost.AbortRequest)
            return false;
        // The flag is cleared after the answer, whichever it is. A "No" therefore lets the command
        // run on until something sets the flag again, and a request made while the question is
        // open is dropped.
        const bool Stop = FHost.AskYesNo(QString::fromLatin1(StopQuestion));
        *FHost.AbortRequest = false;
        return Stop;
    };
    return F;
}

void TEditorCommands::ApplyDuration(const std::string& Token)
{
    // The page counts as changed whatever the lines turn out to be.
    FHost.MarkModified();
    int First = 0, Last = 0;
    Range(First, Last);
    const TTabStorage& Page = FHost.Page();
    const int32_t Tempo = this->Tempo();
    const std::vector<std::string> Lines = ReadLines(First, Last);
    const auto Rewrite = [&](std::string_view Line) { return ApplyDurationToLine(Line, Page, Token, Tempo); };
    // One line runs with an empty frame, without a stop hook or the bulk flag; two or more lines
    // get both.
    if (First == Last) {
        const TLongCommandResult Result = RunLineCommand(Lines, First, Rewrite, {});
        Write(Result.Replacement);
        FEditor.SelectLines(First, First);
        // A directive or blank line of a fretted page is selected without taking the focus.
        const std::string Line = Lines.empty() ? std::string() : Lines.front();
        if (Page.Kind == "Piano" || !(IsBlank(Line) || IsDirectiveLine(Line)))
            GiveFocus();
        return;
    }
    if (FHost.AbortRequest)
        *FHost.AbortRequest = false;
    SetBulk(true);
    const TLongCommandResult Result = RunLineCommand(Lines, First, Rewrite, Frame(false));
    // Written even after a stop; only the selection and the focus are left out then.
    Write(Result.Replacement);
    SetBulk(false);
    if (Result.Stopped)
        return;
    FEditor.SelectLines(First, Last);
    GiveFocus();
}

void TEditorCommands::InsertLineAtCursor(const std::string& Text)
{
    int First = 0, Last = 0;
    Range(First, Last);
    // The plan gets a vector as long as the text, but only the caret's line is filled in, so
    // InsertLineAtCaret can rely on the line count and that line, not on its neighbours. With the
    // caret past the last line, all entries stay empty.
    std::vector<std::string> Lines(static_cast<std::size_t>(std::max(FEditor.Count(), 0)));
    if (First < FEditor.Count())
        Lines[static_cast<std::size_t>(First)] = FEditor.Line(First).toStdString();
    const TInsertAtCaret Plan = InsertLineAtCaret(Lines, First, Text);
    Write({Plan.First, Plan.Removed, Plan.Insert});
    // Done after the write, so that CaretLine is looked up in the changed text.
    FEditor.SetSelection(FEditor.LineStart(Plan.CaretLine), 0);
    FEditor.ensureCursorVisible();
    GiveFocus();
    FHost.MarkModified();
}

// If the token gives no text for this page, nothing is inserted and the song is not marked.
void TEditorCommands::InsertRest(const std::string& Token)
{
    const std::string Text = RestLineText(FHost.Page(), Token);
    if (Text.empty())
        return;
    InsertLineAtCursor(Text);
}

// Insists on lines and a selection, with a message for each case. TransposeLines has neither check
// and would take the caret's line; it also leaves the bulk flag alone, so the flag is set around
// it here.
void TEditorCommands::TransposeMenu(int32_t Steps)
{
    if (FEditor.Count() == 0) {
        FHost.Error(QStringLiteral("There are no lines in the editor"));
        return;
    }
    if (FEditor.SelLength() == 0) {
        FHost.Error(QStringLiteral("Select some lines to transpose"));
        return;
    }
    SetBulk(true);
    TransposeLines(Steps);
    SetBulk(false);
}

void TEditorCommands::TransposeLines(int32_t Steps)
{
    int First = 0, Last = 0;
    Range(First, Last);
    if (FHost.AbortRequest)
        *FHost.AbortRequest = false;
    const TTabStorage& Page = FHost.Page();
    const int32_t Tempo = this->Tempo();
    // Each transposed line of a fretted page is shown on the instrument as the command goes.
    TThrottledShow Shown(FHost.ShowLineText, FHost.Clock, InstrumentShowIntervalMs);
    const bool Fretted = Page.Kind != "Piano";
    const TLongCommandResult Result = RunLineCommand(
        ReadLines(First, Last), First,
        [&](std::string_view Line) {
            // Blank lines, directives and lines with an error are transposed like the others as
            // far as the rule goes, but are not offered to the instrument.
            TLineEdit Edit = TransposeLine(Line, Page, Steps, Tempo);
            if (Fretted && Edit.ErrText.empty() && !IsBlank(Line) && !IsDirectiveLine(Line))
                Shown.Offer(Edit.Line);
            return Edit;
        },
        Frame(false));
    // Brings up the last transposed line if the throttle was still holding it back.
    Shown.Finish();
    Write(Result.Replacement);
    FEditor.SelectLines(First, Last);
    GiveFocus();
    // A stopped command still marks what it moved.
    if (!Result.Stopped || Result.Changed)
        FHost.MarkModified();
}

// True when there is something to work on: an existing selection, or the whole text after a "Yes".
// A "No" leaves the editor as it was.
bool TEditorCommands::SelectAllFirst(const char* Question)
{
    if (FEditor.SelLength() > 0)
        return true;
    if (!FHost.AskYesNo(QString::fromLatin1(Question)))
        return false;
    FEditor.selectAll();
    return true;
}

// The reordering works on the block as a whole, because where a line goes depends on the others,
// so RunBlockCommand takes the place of RunLineCommand. MakeReorder is called only after the
// question has been answered, so a refused command prepares nothing.
void TEditorCommands::ReorderMenu(const char* Question, const std::function<TBlockRewrite()>& MakeReorder)
{
    if (FEditor.Count() == 0 || !SelectAllFirst(Question))
        return;
    int First = 0, Last = 0;
    Range(First, Last);
    SetBulk(true);
    if (FHost.AbortRequest)
        *FHost.AbortRequest = false;
    const TLongCommandResult Result =
        RunBlockCommand(ReadLines(First, Last), First, MakeReorder(), Frame(false));
    Write(Result.Replacement);
    SetBulk(false);
    FEditor.SelectLines(First, Last);
    FHost.MarkModified();
}

void TEditorCommands::ReverseMenu()
{
    ReorderMenu("Text must be selected first. Select all now and then reverse the order of the lines?",
        [] { return TBlockRewrite(ReverseLines); });
}

void TEditorCommands::RandomizeMenu()
{
    ReorderMenu(
        "Text must be selected first. Select all now and then randomize the order of the lines?", [this] {
            // One seed a command, drawn once the command goes ahead.
            const uint64_t Seed = FHost.RandomSeed ? FHost.RandomSeed() : RandomSeed();
            // The seed is captured by value, because the returned function runs after this lambda
            // has ended.
            return TBlockRewrite(
                [Seed](std::span<const std::string> Lines) { return RandomizeLines(Lines, Seed); });
        });
}

void TEditorCommands::KeepOneNoteMenu(bool Lowest)
{
    if (FEditor.Count() == 0 ||
        !SelectAllFirst(Lowest ? "Text must be selected first. Select all now and keep only the low notes?"
                               : "Text must be selected first. Select all now and keep only the high notes?"))
        return;
    int First = 0, Last = 0;
    Range(First, Last);
    SetBulk(true);
    if (FHost.AbortRequest)
        *FHost.AbortRequest = false;
    const TTabStorage& Page = FHost.Page();
    const int32_t Tempo = this->Tempo();
    // Frame(true) makes playback that is running raise the stop question without a separate
    // request.
    const TLongCommandResult Result = RunLineCommand(
        ReadLines(First, Last), First,
        [&](std::string_view Line) { return KeepOneNoteLine(Line, Page, Lowest, Tempo); }, Frame(true));
    Write(Result.Replacement);
    SetBulk(false);
    FEditor.SelectLines(First, Last);
    GiveFocus();
    if (!Lowest || Result.Changed)
        FHost.MarkModified();
}

// Asks no question first: without a selection only the caret's line is cleared.
void TEditorCommands::ClearNotesMenu()
{
    int First = 0, Last = 0;
    Range(First, Last);
    SetBulk(true);
    if (FHost.AbortRequest)
        *FHost.AbortRequest = false;
    const TTabStorage& Page = FHost.Page();
    const int32_t Tempo = this->Tempo();
    const TLongCommandResult Result = RunLineCommand(
        ReadLines(First, Last), First,
        [&](std::string_view Line) { return ClearNotesLine(Line, Page, Tempo); }, Frame(false));
    Write(Result.Replacement);
    // One message for the command, however many lines it could not parse.
    if (!Result.BadLines.empty())
        FHost.Message(Q(BadLinesMessage(Result.BadLines)));
    SetBulk(false);
    // A finished run counts as a change whatever it did, a stopped one only if it altered a line.
    // The mark is set before the early return below, so a partly done command is not forgotten.
    if (!Result.Stopped || Result.Changed)
        FHost.MarkModified();
    if (Result.Stopped)
        return;
    if (FHost.ShowLineOnInstrument)
        FHost.ShowLineOnInstrument(Last);
    FEditor.SelectLines(First, Last);
    FEditor.ensureCursorVisible();
    GiveFocus();
}

void TEditorCommands::Duplicate()
{
    if (FEditor.Count() == 0 || IsDrumsPage())
        return;
    SetBulk(true);
    int First = 0, Last = 0;
    Range(First, Last);
    // Pulls a caret past the end back to the last line. First follows it, so the block holds at
    // least one line.
    Last = std::min(Last, FEditor.Count() - 1);
    First = std::min(First, Last);
    if (First == Last && FHost.AuditionLine)
        FHost.AuditionLine(First);
    const std::vector<std::string> Block = ReadLines(First, Last);
    Write({First, static_cast<int32_t>(Block.size()), DuplicateBlock(Block)});
    const int Size = Last - First + 1;
    FEditor.SelectLines(Last + 1, Last + Size);
    FHost.MarkModified();
    SetBulk(false);
}

void TEditorCommands::SelectAllAndDuplicate()
{
    FEditor.selectAll();
    Duplicate();
}

// Duplicate returns silently when there are no lines; this entry tells the user what to do first.
void TEditorCommands::DuplicateLabel()
{
    if (FEditor.Count() == 0) {
        FHost.Message(QStringLiteral(
            "First, please click on the instrument neck and enter at least one line of music"));
        return;
    }
    Duplicate();
}

void TEditorCommands::NewLine()
{
    if (IsDrumsPage())
        return;
    const int Caret = FEditor.CaretLine();
    const int Count = FEditor.Count();
    // Past the last line two empty lines are added at the end, and the caret moves to the end of
    // the text.
    if (Caret >= Count) {
        Write({Count, 0, {std::string(), std::string()}});
        if (FHost.ShowLineOnInstrument)
            FHost.ShowLineOnInstrument(FEditor.Count());
        FEditor.moveCursor(QTextCursor::End);
    } else {
        // Replaces the caret's line by itself and an empty line, so the new line comes below it
        // wherever in the line the caret stands.
        Write({Caret, 1, {FEditor.Line(Caret).toStdString(), std::string()}});
        FEditor.SelectLines(Caret, Caret);
        if (FHost.ShowLineOnInstrument)
            FHost.ShowLineOnInstrument(Caret + 1);
    }
    GiveFocus();
}

// Works on the caret's line whatever is selected, and does nothing when the caret is past the last
// line.
void TEditorCommands::DeleteLine()
{
    const int Caret = FEditor.CaretLine();
    if (Caret >= FEditor.Count())
        return;
    Write({Caret, 1, {}});
    FHost.MarkModified();
}

// Selects the line so that the editor's own copy picks it up; an earlier selection is lost.
void TEditorCommands::CopyLine()
{
    const int Caret = FEditor.CaretLine();
    FEditor.SelectLines(Caret, Caret);
    FEditor.copy();
    GiveFocus();
}

void TEditorCommands::ClearEditor()
{
    if (FEditor.Count() == 0)
        return;
    if (!FHost.AskYesNo(QStringLiteral("Do you want to clear all notes for %1?").arg(Q(FHost.Page().Name))))
        return;
    if (FHost.ClearStoredLines)
        FHost.ClearStoredLines();
    // Removing through a cursor is an ordinary edit that undo can cover, whereas the clear() of
    // Qt's text editors discards the undo history.
    QTextCursor Cursor(FEditor.document());
    Cursor.select(QTextCursor::Document);
    Cursor.removeSelectedText();
    if (FHost.LowerCaseTabCaption)
        FHost.LowerCaseTabCaption();
    FHost.MarkModified();
}

// Item is cast without a check, so it has to be the number of a TDirectiveItem value.
void TEditorCommands::InsertDirective(int Item)
{
    InsertLineAtCursor(DirectiveLineText(static_cast<TDirectiveItem>(Item), FHost.Page(), Tempo()));
}

// Works on the first line of the range only. SeveralDurationsStart decides beforehand whether to
// return silently, refuse with a message or open the dialog.
void TEditorCommands::SeveralDurationsForLine()
{
    int First = 0, Last = 0;
    Range(First, Last);
    const std::string Line = FEditor.Line(First).toStdString();
    const TTabStorage& Page = FHost.Page();
    switch (SeveralDurationsStart(Line, Page, Tempo())) {
    case TSeveralDurationsStart::Nothing:
        return;
    case TSeveralDurationsStart::Refuse:
        FHost.Error(QStringLiteral("Please fix the error or delete the line."));
        return;
    case TSeveralDurationsStart::Show:
        break;
    }
    // A missing dialog function gives no answer, the same as a cancelled dialog.
    const std::optional<std::string> Answer =
        FHost.SeveralDurations ? FHost.SeveralDurations({Line, Page, Tempo()}) : std::nullopt;
    // An answer equal to the old line leaves both the text and the modified mark alone.
    if (Answer && *Answer != Line) {
        Write({First, 1, {*Answer}});
        FHost.MarkModified();
    }
    // Runs after a cancelled dialog too, so the line is shown and selected again either way.
    if (FHost.ShowLineOnInstrument)
        FHost.ShowLineOnInstrument(First);
    FEditor.SelectLines(First, First);
    FEditor.ensureCursorVisible();
    GiveFocus();
}
