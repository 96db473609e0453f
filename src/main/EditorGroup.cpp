#include "main/EditorGroup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/DialogSeam.h"
#include "main/AnimatePanel.h"
#include "main/Auditions.h"
#include "main/MainLogic.h"
#include "main/MixerPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "song/LinePositions.h"
#include "song/TimeSig.h"

namespace {

const QColor EmptyEditorColor(192, 192, 192);

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

void TEditorGroup::SelectionChange()
{
    if (W.AnyPlayback() || W.IsDrumsPage())
        return;
    const int line = W.CaretLine();
    int first = 0, last = 0;
    const bool selected = W.GetSelectedLineRange(first, last);
    // A selection plays without its count-in.
    W.grpPlaySettings->chkCountIn->setEnabled(!selected);
    if (selected)
        W.grpPlaySettings->chkCountIn->setChecked(false);
    // The bars box follows "Count In" as its own click does, so it is never live while unticked.
    W.grpPlaySettings->UpDownCountInbars->setEnabled(!selected && W.grpPlaySettings->chkCountIn->isChecked());
    W.grpVLXPlay->btnPlayVLX->setText(QStringLiteral("Play"));
    W.BitBtnPlayArrangement->setText(QStringLiteral("Play MIDI"));
    W.ShowModifiedMark();
    W.StatusBarBottom->SetPanelText(2, StatusBytesText(W.RichEdit1->TextLength()));
    W.StatusBarBottom->SetPanelText(0, StatusLineText(line, W.RichEdit1->Count()));
    EnableCommands();
    if (line != W.LastStatusCaretLine)
        W.ShowEditorPosition(line);
    W.LastStatusCaretLine = line;
}

void TEditorGroup::TextChange()
{
    UpdateBackground();
    W.ShowFindCommands();
    if (W.FLoadingEditor == 0 && !W.AnyPlayback() && !W.IsDrumsPage())
        W.MarkModified();
    W.RichEdit1SelectionChange();
}

void TEditorGroup::KeyDown(int Key, const QString& Text)
{
    if (W.AnyPlayback())
        return;
    if (Key == Qt::Key_Insert) {
        ++W.InsertKeyCount;
        W.RichEdit1->setOverwriteMode(W.InsertKeyCount % 2 == 1);
    }
    W.StatusBarBottom->SetPanelText(
        3, W.InsertKeyCount % 2 == 1 ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    if (Text.size() == 1 && IsEditingCharacter(Text[0]))
        W.CurrentPage().Modified = true;
}

void TEditorGroup::EditMenuShown()
{
    // The editor's popup still opens while a song plays; what is locked stays locked.
    if (W.AnyPlayback())
        return;
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    EnableCommands();
    W.EnablePaste(clip && clip->hasText());
    W.ShowFindCommands();
}

void TEditorGroup::EnableCommands()
{
    const bool Lines = W.RichEdit1->Count() > 0, Selected = W.RichEdit1->SelLength() > 0;
    W.EnableEditCommands(Lines, Selected);
    W.EnableLineCommands(Lines, Selected);
}

void TEditorGroup::Command(TEditCommand Command)
{
    // A drums page edits its grid, not the editor.
    if (W.IsDrumsPage())
        return;
    const TEditEffect Effect = W.RichEdit1->RunCommand(Command);
    if (Effect.LinesMoved)
        W.ShowLineOnInstrument(W.CaretLine());
    if (Effect.Focus)
        W.RichEdit1->setFocus();
    if (Effect.Modified)
        W.MarkModified();
}

void TEditorGroup::ApplyFont()
{
    QFont f(W.FOptions.FontName);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(W.FOptions.FontSize);
    const TFontStyles s = StyleCodeToFontStyles(W.FOptions.FontStyle);
    f.setBold(s.Bold);
    f.setItalic(s.Italic);
    f.setUnderline(s.Underline);
    f.setStrikeOut(s.StrikeOut);
    W.RichEdit1->setFont(f);
    QPalette p = W.RichEdit1->palette();
    const int c = W.FOptions.FontColor; // $BBGGRR
    p.setColor(QPalette::Text, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    W.RichEdit1->setPalette(p);
    UpdateBackground();
}

void TEditorGroup::UpdateBackground()
{
    QPalette p = W.RichEdit1->palette();
    p.setColor(QPalette::Base, W.RichEdit1->document()->isEmpty() ? EmptyEditorColor : QColor(Qt::white));
    W.RichEdit1->setPalette(p);
}

namespace {

QStringList QLines(const std::vector<std::string>& Lines)
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(Lines.size()));
    for (const std::string& s : Lines)
        l << LineText(s);
    return l;
}

} // namespace

void TEditorGroup::SetLines(const std::vector<std::string>& Lines)
{
    ++W.FLoadingEditor;
    W.RichEdit1->SetLines(QLines(Lines));
    --W.FLoadingEditor;
    UpdateBackground();
    W.RichEdit1SelectionChange();
}

void TEditorGroup::RewriteLines(const std::vector<std::string>& Lines)
{
    ++W.FLoadingEditor;
    W.RichEdit1->RewriteLines(QLines(Lines));
    --W.FLoadingEditor;
    UpdateBackground();
    W.RichEdit1SelectionChange();
}

void TEditorGroup::ShowPosition(int Line)
{
    if (W.FBulkEdit)
        return;
    const TLinePosition p = GetLinePosition(W.EditorLines(), Line, W.Song().Tempo, W.Song().TimeSignature);
    W.StatusBarRichEdit->SetPanelText(0, QStringLiteral("Bar: %1").arg(p.Bar));
    W.StatusBarRichEdit->SetPanelText(1, QStringLiteral("Beat: %1").arg(p.Beat));
    W.StatusBarRichEdit->SetPanelText(2, QStringLiteral("Tick: %1").arg(p.Tick));
    W.StatusBarRichEdit->SetPanelText(3, QStringLiteral("Time: ") + Q(FormatClockTime(p.Time)));
}
