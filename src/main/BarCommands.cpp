#include "main/BarCommands.h"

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
#include "main/EditorGroup.h"
#include "main/MainLogic.h"
#include "main/SongEditor.h"
#include "main/frmMain.h"
#include "song/BarGrouping.h"
#include "song/Exports.h"
#include "song/InstrumentLines.h"
#include "song/NoteMath.h"
#include "song/TabLine.h"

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

void TBarCommands::GroupLinesByBars()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.FBulkEdit = true;
    W.FAbortRequest = false;
    const int Top = W.FirstVisibleLine();
    const int Caret = W.CaretLine();
    // Esc is seen between lines; a stop leaves the text as it was and unmarked.
    const auto Grouped =
        ::GroupLinesByBars(W.EditorLines(), W.CurrentPage(), W.Song().Tempo, W.Song().TimeSignature, [this] {
            QCoreApplication::processEvents();
            return W.FAbortRequest || W.FClosed;
        });
    if (Grouped) {
        W.FEditorGroup->RewriteLines(*Grouped);
        const int Count = W.RichEdit1->Count();
        W.GotoEditorLine(std::min(Caret, std::max(Count - 1, 0)), false);
        if (Top < Count)
            W.ScrollToFirstVisibleLine(Top);
        W.MarkModified();
    }
    W.FAbortRequest = false;
    QApplication::restoreOverrideCursor();
    if (!W.IsDrumsPage() && !W.FClosed)
        W.RichEdit1->setFocus();
    W.FBulkEdit = false;
}

void TBarCommands::NoteMath()
{
    int First = 0, Last = 0;
    if (!W.GetSelectedLineRange(First, Last)) {
        W.FPrompts->Message(&W, Q(std::string(NoteMathNeedsSelectionMessage)));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.StoreEditorToInstrument(W.CurrentTab() - 1);
    const std::vector<std::string> Lines = W.EditorLines();
    const auto Begin = Lines.begin() + std::clamp(First, 0, int(Lines.size()));
    const auto End = Lines.begin() + std::clamp(Last + 1, First, int(Lines.size()));
    const TNoteMathReport Report = NoteMathReport(std::vector<std::string>(Begin, End));
    QApplication::restoreOverrideCursor();
    W.FDialogs->ShowNoteMath(&W, Report);
    W.SelectLines(First, Last);
    if (!W.IsDrumsPage())
        W.RichEdit1->setFocus();
}

void TBarCommands::Tablature()
{
    const std::vector<std::string> Lines = W.EditorLines();
    const int Bad = FirstBadTabLine(Lines, W.CurrentPage(), W.Song().Tempo);
    if (Bad >= 0) {
        W.SelectEditorLine(Bad, true);
        TChordDat Dat;
        const std::string ErrText =
            ParseChordLine(Lines[static_cast<size_t>(Bad)], W.CurrentPage(), ModeMs, Dat, W.Song().Tempo);
        W.FPrompts->Message(&W, Q(BadTabLineMessage(Bad, ErrText)));
        return;
    }
    const int Top = W.FirstVisibleLine();
    TTabViewRequest Request;
    // The view is built from a grouped copy; the editor keeps its own text.
    Request.Lines = TabViewLines(Lines, W.CurrentPage(), W.Song().Tempo, W.Song().TimeSignature);
    Request.Page = W.CurrentPage();
    Request.Tempo = W.Song().Tempo;
    Request.SongTitle = S(W.FSongTitle);
    Request.SongFileName = S(W.SongFileName());
    Request.Durations = W.FOptions.TabDurations;
    Request.TabMode = W.FOptions.TabMode ? TabModeAscii : TabModeGraphic;
    Request.LastDir = S(W.FOptions.LastDir);
    // Opening the view regroups the song, which marks the page modified as grouping does.
    if (!Lines.empty())
        W.MarkModified();
    W.FOptions.TabMode = W.FDialogs->ShowTablature(&W, Request) == TabModeAscii;
    if (Top < W.RichEdit1->Count())
        W.ScrollToFirstVisibleLine(Top);
    if (!W.IsDrumsPage())
        W.RichEdit1->setFocus();
}
