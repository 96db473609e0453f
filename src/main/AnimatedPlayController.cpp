#include "main/AnimatedPlayController.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/DialogSeam.h"
#include "dialogs/frmTab.h"
#include "main/AnimatePanel.h"
#include "main/MainLogic.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "main/frmMain.h"
#include "song/BarGrouping.h"
#include "song/Exports.h"
#include "song/InstrumentLines.h"
#include "song/NoteMath.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
const QString AnimatedPlayCaptionText = QStringLiteral("Play");
const QString AnimatedStopCaptionText = QStringLiteral("Stop");

} // namespace

void TAnimatedPlayController::SetCaption(bool Playing)
{
    QPushButton* Button = W.grpVLXPlay->btnPlayVLX;
    Button->setText(Playing ? AnimatedStopCaptionText : AnimatedPlayCaptionText);
    Button->setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                  : QStringLiteral("color: green; font-weight: bold;"));
}

void TAnimatedPlayController::PlayLines(bool FromCursor)
{
    if (W.PlayingAnimated()) {
        // The call that started the lines is still in its wait; it ends there and unlocks.
        W.FPlayback->Animated().RequestStop();
        SetCaption(false);
        return;
    }
    if (W.AnyPlayback())
        return;
    const int SelStart = W.RichEdit1->SelStart();
    const int SelLength = W.RichEdit1->SelLength();
    W.RichEdit1->setReadOnly(true);
    const TAnimatedOutcome Outcome = W.PlayStopAnimated(!FromCursor);
    if (W.FClosed)
        return;
    W.RichEdit1->setReadOnly(false);
    SetCaption(false);
    if (Outcome != TAnimatedOutcome::BadLine)
        W.RichEdit1->SetSelection(SelStart, SelLength);
    if (!W.IsDrumsPage())
        W.RichEdit1->setFocus();
}

TAnimatedOutcome TAnimatedPlayController::PlayStop(bool AllLines)
{
    if (W.RichEdit1->Count() == 0 || W.AnyPlayback())
        return TAnimatedOutcome::NoLines;
    const TfrmMain::TEditorView View = W.SaveEditorView();
    const bool Loop = W.grpVLXPlay->chkLoopAll->isChecked();
    int First = W.CaretLine(), Last = 0;
    W.GetSelectedLineRange(First, Last);
    W.EnableForInstrumentPlay(false);
    SetCaption(true);
    TAnimatedRequest Request;
    Request.FirstLine = AllLines ? 0 : First;
    Request.SongTempo = W.Song().Tempo;
    Request.SongKey = W.grpPlaySettings->UpDownSongKey->value();
    const TAnimatedResult Result = W.FPlayback->PlayAnimated(W.CurrentPage(), Request);
    W.EnableForInstrumentPlay(true);
    SetCaption(false);
    W.grpVLXPlay->chkLoopAll->setChecked(Loop);
    W.ShowTempo();
    switch (Result.Outcome) {
    case TAnimatedOutcome::BadLine:
        // The bad line is selected; the message says which it is.
        W.FPrompts->Message(&W, Q(Result.Message));
        break;
    case TAnimatedOutcome::BadPianoLine:
        W.FPrompts->Message(&W, Q(Result.Message));
        W.RestoreEditorView(View);
        break;
    default:
        break;
    }
    return Result.Outcome;
}

void TAnimatedPlayController::SetBookmark()
{
    if (W.IsDrumsPage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.WaitMilliseconds(250, true);
    QApplication::restoreOverrideCursor();
    W.CurrentPage().Bookmarks[0] = W.CaretLine();
}

void TAnimatedPlayController::JumpToBookmark()
{
    if (W.IsDrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(W.CurrentPage());
    if (!Bookmark) {
        W.FPrompts->Message(&W, Q(std::string(SetBookmarkHint)));
        return;
    }
    if (*Bookmark >= W.RichEdit1->Count())
        return;
    W.ScrollToFirstVisibleLine(*Bookmark);
    W.SelectEditorLine(*Bookmark, true);
}

void TAnimatedPlayController::PlayFromBookmark()
{
    if (W.IsDrumsPage())
        return;
    const std::optional<int32_t> Bookmark = PageBookmark(W.CurrentPage());
    if (!Bookmark) {
        W.FPrompts->Message(&W, Q(std::string(SetBookmarkHint)));
        return;
    }
    const int SelStart = W.RichEdit1->SelStart();
    const int SelLength = W.RichEdit1->SelLength();
    if (*Bookmark < W.RichEdit1->Count()) {
        const int From = W.RichEdit1->LineStart(*Bookmark);
        W.RichEdit1->SetSelection(From, W.RichEdit1->TextLength() - From);
    }
    W.PlayEditorLines(true);
    if (!W.FClosed)
        W.RichEdit1->SetSelection(SelStart, SelLength);
}

void TAnimatedPlayController::SetBookmarkLabel()
{
    if (W.RichEdit1->Count() == 0)
        W.FPrompts->Message(&W, Q(std::string(GroupNeedsLinesMessage)));
    else
        SetBookmark();
}

void TAnimatedPlayController::PlayFromBookmarkLabel()
{
    if (W.RichEdit1->Count() == 0)
        W.FPrompts->Message(&W, Q(std::string(GroupNeedsLinesMessage)));
    else
        PlayFromBookmark();
}
