/*
 * Plays the editor lines on the animated instrument and handles the bookmark that playing can
 * start from. PlayLines is the toggle behind the button: it stops lines that are playing, or saves
 * the selection, protects the text and hands over to PlayStop. PlayStop locks the window and does
 * not return until the playback has ended, so a second click arrives while the first call is still
 * waiting. The window may also be closed during that wait. Playing from the bookmark takes the
 * same path after moving the selection there.
 */
#include "main/AnimatedPlayController.h"

#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "main/AnimatePanel.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/UserPrompts.h"
#include "song/BarGrouping.h"
#include "song/LiveWait.h"

namespace {

const QString AnimatedPlayCaptionText = QStringLiteral("Play");
const QString AnimatedStopCaptionText = QStringLiteral("Stop");

} // namespace

// The host, panel, document, playback and prompts are kept as references, so they must outlive the
// controller. The panel's button must exist already, because the idle caption is set on it here.
TAnimatedPlayController::TAnimatedPlayController(TAnimatedPlayHost& Host, TAnimatePanel& Panel,
    TSongDocument& Document, TSongPlayback& Playback, TUserPrompts& Prompts, QWidget* Owner)
    : FHost(Host), FPanel(Panel), FDocument(Document), FPlayback(Playback), FPrompts(Prompts), FOwner(Owner)
{
    SetCaption(false);
}

// The bookmark commands return without a message when this is true.
bool TAnimatedPlayController::DrumsPage() const
{
    return FDocument.CurrentPage().Kind == "Drums";
}

void TAnimatedPlayController::Message(const std::string& Text)
{
    FPrompts.Message(FOwner, QString::fromStdString(Text));
}

void TAnimatedPlayController::SetCaption(bool Playing)
{
    QPushButton* Button = FPanel.btnPlayVLX;
    Button->setText(Playing ? AnimatedStopCaptionText : AnimatedPlayCaptionText);
    Button->setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                  : QStringLiteral("color: green; font-weight: bold;"));
}

void TAnimatedPlayController::PlayLines(bool FromCursor)
{
    if (FPlayback.PlayingAnimated()) {
        // The call that started the lines is still in its wait; it ends there and unlocks.
        FPlayback.Animated().RequestStop();
        SetCaption(false);
        return;
    }
    // Some other playback is running. The click is dropped here, before the editor text is
    // protected.
    if (FPlayback.Any())
        return;
    const TAnimatedPlayHost::TSelection Selection = FHost.Selection();
    FHost.ProtectEditorText(true);
    const TAnimatedOutcome Outcome = PlayStop(!FromCursor);
    if (FHost.WindowClosed())
        return;
    FHost.ProtectEditorText(false);
    SetCaption(false);
    // After BadLine the selection stays on the offending line; every other outcome, BadPianoLine
    // included, gets the old selection back.
    if (Outcome != TAnimatedOutcome::BadLine)
        FHost.Select(Selection);
    FHost.FocusEditor();
}

TAnimatedOutcome TAnimatedPlayController::PlayStop(bool AllLines)
{
    // NoLines also answers a call made while something else plays, not just an empty editor.
    if (FHost.LineCount() == 0 || FPlayback.Any())
        return TAnimatedOutcome::NoLines;
    const TAnimatedPlayHost::TEditorView View = FHost.EditorView();
    const bool Loop = FPanel.chkLoopAll->isChecked();
    // From the caret, the first selected line is the caret's.
    const int32_t First = FHost.CaretLine();
    FHost.LockForAnimatedPlay(true);
    SetCaption(true);
    TAnimatedRequest Request;
    // Lines count from 0: with the caret on the fifth line, First is 4, and AllLines replaces it
    // with 0.
    Request.FirstLine = AllLines ? 0 : First;
    Request.SongTempo = FDocument.Song().Tempo;
    Request.SongKey = FHost.SongKey();
    const TAnimatedResult Result = FPlayback.PlayAnimated(FDocument.CurrentPage(), Request);
    FHost.LockForAnimatedPlay(false);
    SetCaption(false);
    // The box goes back to its state at the start, whatever happened to it during the run.
    FPanel.chkLoopAll->setChecked(Loop);
    FPanel.ShowTempo(FDocument.Song().Tempo);
    switch (Result.Outcome) {
    case TAnimatedOutcome::BadLine:
        // The bad line is selected; the message says which it is.
        Message(Result.Message);
        break;
    case TAnimatedOutcome::BadPianoLine:
        Message(Result.Message);
        FHost.RestoreEditorView(View);
        break;
    default:
        break;
    }
    return Result.Outcome;
}

void TAnimatedPlayController::SetBookmark()
{
    if (DrumsPage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FPlayback.LiveWait().WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    // The caret line is read after the wait, not when the command began. The bookmark belongs to
    // the current page and uses its first slot.
    FDocument.CurrentPage().Bookmarks[0] = FHost.CaretLine();
}

void TAnimatedPlayController::JumpToBookmark()
{
    if (DrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(FDocument.CurrentPage());
    if (!Bookmark) {
        Message(std::string(SetBookmarkHint));
        return;
    }
    // Lines may have been removed since the bookmark was set: with 10 lines left the last is 9, so
    // a bookmark of 10 is ignored.
    if (*Bookmark >= FHost.LineCount())
        return;
    FHost.ShowLine(*Bookmark);
}

void TAnimatedPlayController::PlayFromBookmark()
{
    if (DrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(FDocument.CurrentPage());
    if (!Bookmark) {
        Message(std::string(SetBookmarkHint));
        return;
    }
    // PlayLines takes its start from the selection, so the user's own must be saved before the
    // bookmark's replaces it.
    const TAnimatedPlayHost::TSelection Selection = FHost.Selection();
    if (*Bookmark < FHost.LineCount())
        FHost.SelectFromLine(*Bookmark);
    PlayLines(true);
    // PlayLines can only put back the selection it found, the one made from the bookmark; this
    // brings back the earlier one.
    if (!FHost.WindowClosed())
        FHost.Select(Selection);
}

void TAnimatedPlayController::SetBookmarkLabel()
{
    if (FHost.LineCount() == 0)
        Message(std::string(GroupNeedsLinesMessage));
    else
        SetBookmark();
}

void TAnimatedPlayController::PlayFromBookmarkLabel()
{
    if (FHost.LineCount() == 0)
        Message(std::string(GroupNeedsLinesMessage));
    else
        PlayFromBookmark();
}
