/*
 * Runs the commands that work on bars and note lengths: regrouping the text, the note math report
 * and the tablature view. Each takes the editor's lines from the host, passes them to the song
 * functions and shows or writes back the result. Only regrouping rewrites the editor's text; the
 * other two work on copies. Since line numbers are all that is remembered of the editor's
 * position, they are checked against the new line count where the text may have changed.
 */
#include "main/BarCommands.h"

#include <algorithm>

#include <QApplication>

#include "dialogs/DialogSeam.h"
#include "dialogs/frmTab.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/UserPrompts.h"
#include "song/BarGrouping.h"
#include "song/NoteMath.h"
#include "song/TabLine.h"

void TBarCommands::Message(const std::string& Text)
{
    FPrompts.Message(FOwner, QString::fromStdString(Text));
}

void TBarCommands::GroupLinesByBars()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FHost.BulkEdit(true);
    const int32_t Top = FHost.TopLine();
    const int32_t Caret = FHost.CaretLine();
    const TSongSettings& Song = FDocument.Song();
    // Esc is seen between lines; a stop leaves the text as it was and unmarked.
    const auto Grouped = ::GroupLinesByBars(
        FHost.EditorLines(), FDocument.CurrentPage(), Song.Tempo, Song.TimeSignature, [this] {
            // Key presses and a close request are delivered only while events are processed, so
            // without this call neither test below could turn true during the grouping. Answering
            // true stops it.
            QCoreApplication::processEvents();
            return FHost.EscapePressed() || FHost.WindowClosed();
        });
    // Empty when the grouping was stopped; the text, caret and modified mark are then left alone.
    if (Grouped) {
        FHost.RewriteLines(*Grouped);
        const int32_t Count = static_cast<int32_t>(FHost.EditorLines().size());
        FHost.GoToLine(std::min(Caret, std::max(Count - 1, 0)));
        if (Top < Count)
            FHost.ScrollToLine(Top);
        FHost.MarkModified();
    }
    QApplication::restoreOverrideCursor();
    if (!FHost.WindowClosed())
        FHost.FocusEditor();
    FHost.BulkEdit(false);
}

void TBarCommands::NoteMath()
{
    int32_t First = 0, Last = 0;
    if (!FHost.SelectedLines(First, Last)) {
        Message(std::string(NoteMathNeedsSelectionMessage));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<std::string> Lines = FHost.EditorLines();
    // The shown page keeps the lines the report is made of.
    TTabPages& Pages = FDocument.Pages();
    // Tabs count from 1 and the stored pages from 0, so tab 3 writes to index 2. A tab number
    // outside the range stores nothing.
    if (Pages.FCurrentTab >= 1 && Pages.FCurrentTab <= Pages.Count)
        Pages.FTabLines[static_cast<size_t>(Pages.FCurrentTab - 1)] = Lines;
    const auto Begin = Lines.begin() + std::clamp(First, 0, int32_t(Lines.size()));
    const auto End = Lines.begin() + std::clamp(Last + 1, First, int32_t(Lines.size()));
    const TNoteMathReport Report = NoteMathReport(std::vector<std::string>(Begin, End));
    // Restored before the report opens, so that the dialog does not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    FDialogs.ShowNoteMath(FOwner, Report);
    FHost.SelectLines(First, Last);
    FHost.FocusEditor();
}

void TBarCommands::Tablature()
{
    const std::vector<std::string> Lines = FHost.EditorLines();
    const TTabStorage& Page = FDocument.CurrentPage();
    const TSongSettings& Song = FDocument.Song();
    const int32_t Bad = FirstBadTabLine(Lines, Page, Song.Tempo);
    if (Bad >= 0) {
        FHost.SelectLine(Bad);
        TChordDat Dat;
        // The check gave only the line's index, so the line is parsed again with the same page and
        // tempo to get its error text.
        const std::string ErrText =
            ParseChordLine(Lines[static_cast<size_t>(Bad)], Page, ModeMs, Dat, Song.Tempo);
        Message(BadTabLineMessage(Bad, ErrText));
        return;
    }
    const int32_t Top = FHost.TopLine();
    TTabViewRequest Request;
    // The view is built from a grouped copy; the editor keeps its own text.
    Request.Lines = TabViewLines(Lines, Page, Song.Tempo, Song.TimeSignature);
    Request.Page = Page;
    Request.Tempo = Song.Tempo;
    Request.SongTitle = FHost.SongTitle();
    Request.SongFileName = FDocument.FileName().toStdString();
    Request.Durations = FOptions.TabDurations;
    Request.TabMode = FOptions.TabMode ? TabModeAscii : TabModeGraphic;
    Request.LastDir = FOptions.LastDir.toStdString();
    // Opening the view regroups the song, which marks the page modified as grouping does.
    if (!Lines.empty())
        FHost.MarkModified();
    // The style the window was left in becomes the option, and the next request opens with it.
    FOptions.TabMode = FDialogs.ShowTablature(FOwner, Request) == TabModeAscii;
    if (Top < static_cast<int32_t>(FHost.EditorLines().size()))
        FHost.ScrollToLine(Top);
    FHost.FocusEditor();
}
