/*
 * Turns the editor's events into state the window shows: the page's Modified flag, the panels of
 * two status bars, and the host's menus and play buttons. A text change runs through TextChange,
 * which ends in SelectionChange, so both kinds of event refresh the same panels. Text written by
 * the program goes through SetLines, RewriteLines or Clear, which raise FLoading meanwhile so that
 * TextChange does not take it for a user's edit. Much of the event handling stands still during
 * playback or on a drums page.
 */
#include "main/EditorGroup.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "main/MainLogic.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/StatusPanels.h"
#include "song/LinePositions.h"

namespace {

const QColor EmptyEditorColor(192, 192, 192);

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

QStringList QLines(const std::vector<std::string>& Lines)
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(Lines.size()));
    for (const std::string& s : Lines)
        l << LineText(s);
    return l;
}

} // namespace

TEditorGroup::TEditorGroup(TEditorGroupHost& Host, TSongDocument& Document, TSongPlayback& Playback,
    TSongEditor& Editor, TStatusPanels& PositionBar, TStatusPanels& StatusBar)
    : FHost(Host), FDocument(Document), FPlayback(Playback), FEditor(Editor), FPositionBar(PositionBar),
      FStatusBar(StatusBar)
{
}

bool TEditorGroup::DrumsPage() const
{
    return FDocument.CurrentPage().Kind == "Drums";
}

std::vector<std::string> TEditorGroup::Lines() const
{
    std::vector<std::string> lines;
    const QStringList l = FEditor.Lines();
    lines.reserve(l.size());
    for (const QString& s : l)
        lines.push_back(s.toStdString());
    return lines;
}

void TEditorGroup::SelectionChange()
{
    // Returning here also leaves FLastCaretLine as it was, so the first event after playback still
    // sees a caret that has moved to another line.
    if (FPlayback.Any() || DrumsPage())
        return;
    const int line = FEditor.CaretLine();
    int first = 0, last = 0;
    // Only the answer whether lines are selected counts here; the range itself is not used.
    FHost.ShowPlayForSelection(FEditor.GetSelectedLineRange(first, last));
    ShowModifiedMark();
    FStatusBar.SetPanelText(2, StatusBytesText(FEditor.TextLength()));
    FStatusBar.SetPanelText(0, StatusLineText(line, FEditor.Count()));
    EnableCommands();
    if (line != FLastCaretLine)
        ShowPosition(line);
    FLastCaretLine = line;
}

void TEditorGroup::TextChange()
{
    UpdateBackground();
    FHost.ShowFindCommands();
    // The flag must be set before SelectionChange, which redraws the "*" from it.
    if (FLoading == 0 && !FPlayback.Any() && !DrumsPage())
        MarkModified();
    SelectionChange();
}

void TEditorGroup::KeyDown(int Key, const QString& Text)
{
    if (FPlayback.Any())
        return;
    if (Key == Qt::Key_Insert) {
        FHost.InsertKeyPressed();
        // The host switches its state first; the editor and the panel below then both take the new
        // state from it.
        FEditor.setOverwriteMode(FHost.Overwriting());
    }
    FStatusBar.SetPanelText(3, FHost.Overwriting() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    // Sets the flag alone; the "*" appears with the next ShowModifiedMark, which SelectionChange
    // calls.
    if (Text.size() == 1 && IsEditingCharacter(Text[0]))
        FDocument.CurrentPage().Modified = true;
}

void TEditorGroup::EditMenuShown()
{
    // The editor's popup still opens while a song plays; what is locked stays locked.
    if (FPlayback.Any())
        return;
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    EnableCommands();
    FHost.ShowPaste(clip && clip->hasText());
    FHost.ShowFindCommands();
}

void TEditorGroup::EnableCommands()
{
    FHost.ShowEditCommands(FEditor.Count() > 0, FEditor.SelLength() > 0);
}

void TEditorGroup::Command(TEditCommand Command)
{
    // A drums page edits its grid, not the editor.
    if (DrumsPage())
        return;
    // The effect tells which follow-ups are due. The caret line is read after the command, so the
    // instrument shows where the lines ended up.
    const TEditEffect Effect = FEditor.RunCommand(Command);
    if (Effect.LinesMoved)
        FHost.ShowLineOnInstrument(FEditor.CaretLine());
    if (Effect.Focus)
        FEditor.setFocus();
    if (Effect.Modified)
        MarkModified();
}

void TEditorGroup::ApplyFont(const ProgramOptions& Options)
{
    QFont f(Options.FontName);
    // With this hint Qt looks for a fixed-width font when the named family is not installed.
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(Options.FontSize);
    const TFontStyles s = StyleCodeToFontStyles(Options.FontStyle);
    f.setBold(s.Bold);
    f.setItalic(s.Italic);
    f.setUnderline(s.Underline);
    f.setStrikeOut(s.StrikeOut);
    FEditor.setFont(f);
    QPalette p = FEditor.palette();
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    const int c = Options.FontColor; // $BBGGRR
    p.setColor(QPalette::Text, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    FEditor.setPalette(p);
    UpdateBackground();
}

void TEditorGroup::UpdateBackground()
{
    QPalette p = FEditor.palette();
    p.setColor(QPalette::Base, FEditor.document()->isEmpty() ? EmptyEditorColor : QColor(Qt::white));
    FEditor.setPalette(p);
}

void TEditorGroup::SetLines(const std::vector<std::string>& Lines)
{
    // A counter rather than a flag, so nested loads would stay guarded until the outermost ends.
    ++FLoading;
    FEditor.SetLines(QLines(Lines));
    --FLoading;
    UpdateBackground();
    SelectionChange();
}

void TEditorGroup::RewriteLines(const std::vector<std::string>& Lines)
{
    // As in SetLines, Modified is not raised here; a caller whose rewrite counts as an edit calls
    // MarkModified itself.
    ++FLoading;
    FEditor.RewriteLines(QLines(Lines));
    --FLoading;
    UpdateBackground();
    SelectionChange();
}

void TEditorGroup::Clear()
{
    ++FLoading;
    FEditor.Clear();
    --FLoading;
}

void TEditorGroup::ShowPosition(int Line)
{
    // Each call copies and measures the page's lines, which would be repeated for every line of a
    // bulk rewrite.
    if (FHost.RewritingInBulk())
        return;
    const TSongSettings& Song = FDocument.Song();
    const TLinePosition p = GetLinePosition(Lines(), Line, Song.Tempo, Song.TimeSignature);
    FPositionBar.SetPanelText(0, QStringLiteral("Bar: %1").arg(p.Bar));
    FPositionBar.SetPanelText(1, QStringLiteral("Beat: %1").arg(p.Beat));
    FPositionBar.SetPanelText(2, QStringLiteral("Tick: %1").arg(p.Tick));
    FPositionBar.SetPanelText(3, QStringLiteral("Time: ") + Q(FormatClockTime(p.Time)));
}

void TEditorGroup::MarkModified()
{
    FDocument.CurrentPage().Modified = true;
    FStatusBar.SetPanelText(1, QStringLiteral("*"));
}

void TEditorGroup::ShowModifiedMark()
{
    FStatusBar.SetPanelText(1, FDocument.CurrentPage().Modified ? QStringLiteral("*") : QString());
}

void TEditorGroup::ShowNoteName(const std::string& Name)
{
    FStatusBar.SetPanelText(4, Q(Name));
}

void TEditorGroup::ClearNoteName()
{
    // The check spares the panel a rewrite when it is already empty.
    if (!FStatusBar.PanelText(4).isEmpty())
        FStatusBar.SetPanelText(4, QString());
}
