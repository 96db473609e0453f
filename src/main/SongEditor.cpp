#include "main/SongEditor.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// QString::fromUtf8 drops a leading byte order mark, so each one is put back by hand as U+FEFF. It
// takes a loop because, with two marks, removing the first would leave the second leading and
// lost.
QString LineText(std::string_view Utf8)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    QString Text;
    while (Utf8.starts_with(ByteOrderMark)) {
        Text += QChar(0xFEFF);
        Utf8.remove_prefix(ByteOrderMark.size());
    }
    return Text + QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}

TSongEditor::TSongEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int TSongEditor::Count() const
{
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    // A block's length includes its separator, so an empty block has length 1. The empty block
    // after a final break is no line: "a\nb\n" has three blocks but two lines, and an empty
    // document has none.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TSongEditor::ToHeld(QString text) const
{
    for (size_t i = 0; i < HeldCharacters.size(); ++i)
        text.replace(QChar(HeldCharacters[i]), QChar(FStandIns[i]));
    return text;
}

QString TSongEditor::FromHeld(QString text) const
{
    for (size_t i = 0; i < HeldCharacters.size(); ++i)
        text.replace(QChar(FStandIns[i]), QChar(HeldCharacters[i]));
    return text;
}

QString TSongEditor::Line(int n) const
{
    if (n < 0 || n >= Count())
        return {};
    return FromHeld(document()->findBlockByNumber(n).text());
}

void TSongEditor::PutLine(int n, const QString& text)
{
    if (n < 0 || n >= Count())
        return;
    const QTextBlock b = document()->findBlockByNumber(n);
    QTextCursor c(document());
    c.setPosition(b.position());
    // The separator is left out of the selection, so the replacement keeps the line's break and
    // its neighbours.
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    c.insertText(ToHeld(text));
}

// Accepts n from 0 to Count(), where Count() appends; other values change nothing.
void TSongEditor::InsertLine(int n, const QString& line)
{
    const QString text = ToHeld(line);
    const int count = Count();
    if (n < 0 || n > count)
        return;
    QTextCursor c(document());
    if (n < count) {
        c.setPosition(document()->findBlockByNumber(n).position());
        c.insertText(text + u'\n');
        return;
    }
    const QTextBlock last = document()->lastBlock();
    if (last.length() <= 1) {
        // The empty line after a final break (or an empty text) takes the new line.
        c.setPosition(last.position());
        c.insertText(text + u'\n');
    } else {
        // The last line has no final break, so the break goes in front: "a" becomes "a\nb".
        c.movePosition(QTextCursor::End);
        c.insertText(u'\n' + text);
    }
}

void TSongEditor::DeleteLine(int n)
{
    if (n < 0 || n >= Count())
        return;
    const QTextBlock b = document()->findBlockByNumber(n);
    QTextCursor c(document());
    const QTextBlock next = b.next();
    if (next.isValid()) {
        c.setPosition(b.position());
        c.setPosition(next.position(), QTextCursor::KeepAnchor);
    } else if (b.previous().isValid()) {
        // The last line has no break of its own: the one before it goes with it.
        c.setPosition(b.position() - 1);
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    } else {
        c.select(QTextCursor::Document);
    }
    c.removeSelectedText();
}

// Unlike the single-line methods, this one clamps a bad range instead of refusing it: with 5
// lines, first 4 and removed 3 replace just the last line. The edit block makes the whole change
// one undo step.
void TSongEditor::ReplaceLines(int first, int removed, const QStringList& given)
{
    QStringList lines;
    lines.reserve(given.size());
    for (const QString& l : given)
        lines.append(ToHeld(l));
    const int count = Count();
    first = std::clamp(first, 0, count);
    removed = std::clamp(removed, 0, count - first);
    if (removed == 0 && lines.isEmpty())
        return;
    QTextDocument* doc = document();
    QTextCursor c(doc);
    c.beginEditBlock();
    if (removed > 0) {
        const QTextBlock a = doc->findBlockByNumber(first);
        const QTextBlock b = doc->findBlockByNumber(first + removed - 1);
        int from = a.position();
        // Stops before the last removed line's break, which then ends the last new line. With no
        // new lines a break has to go too, or an empty line would stay behind.
        int to = b.position() + b.length() - 1;
        if (lines.isEmpty()) {
            if (b.next().isValid())
                to = b.next().position();
            else if (a.previous().isValid())
                from = a.position() - 1; // the last line has no break of its own
        }
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.insertText(lines.join(u'\n'));
    } else if (first < count) {
        c.setPosition(doc->findBlockByNumber(first).position());
        c.insertText(lines.join(u'\n') + u'\n');
    } else {
        const QTextBlock last = doc->lastBlock();
        if (last.length() <= 1) {
            c.setPosition(last.position());
            c.insertText(lines.join(u'\n'));
        } else {
            c.movePosition(QTextCursor::End);
            c.insertText(u'\n' + lines.join(u'\n'));
        }
    }
    c.endEditBlock();
}

void TSongEditor::Clear()
{
    setPlainText(QString());
}

QStringList TSongEditor::Lines() const
{
    QStringList lines;
    const int count = Count();
    lines.reserve(count);
    QTextBlock b = document()->firstBlock();
    for (int i = 0; i < count && b.isValid(); ++i, b = b.next())
        lines.append(FromHeld(b.text()));
    return lines;
}

void TSongEditor::SetLines(const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // Stand-ins come from the top of the private-use area, skipping any the lines hold.
    char16_t next = 0xF8FF;
    for (char16_t& standIn : FStandIns) {
        while (next > 0xE000 && text.contains(QChar(next)))
            --next;
        standIn = next--;
    }
    // Loaded lines end with a break, as a text file's lines do.
    setPlainText(lines.isEmpty() ? QString() : ToHeld(std::move(text)) + u'\n');
}

// Replaces the text through a cursor, so the undo history survives, whereas the setPlainText in
// SetLines clears it. Equal text returns early and adds no undo step.
void TSongEditor::RewriteLines(const QStringList& lines)
{
    const QString text = lines.isEmpty() ? QString() : ToHeld(lines.join(u'\n')) + u'\n';
    if (text == toPlainText())
        return;
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(text);
    c.endEditBlock();
}

QSize TSongEditor::minimumSizeHint() const
{
    // "Mandolin, 12, 12, 12, 12, Q" and a little more; a very large font does not get it all.
    constexpr int Columns = 30, Widest = 320;
    QSize s = QPlainTextEdit::minimumSizeHint();
    const int Line = fontMetrics().horizontalAdvance(QString(Columns, u'0')) +
        2 * static_cast<int>(document()->documentMargin()) + 2 * frameWidth() +
        verticalScrollBar()->sizeHint().width();
    // With digits 12 pixels wide, 30 columns already need 360, so 320 is used unless Qt's own hint
    // is wider.
    s.setWidth(std::max(s.width(), std::min(Line, Widest)));
    return s;
}

// Edit blocks nest, so edits made while this object lives, including those of ReplaceLines, undo
// as one step. The document must outlive the object.
TEditorUndoStep::TEditorUndoStep(QPlainTextEdit& Editor) : FCursor(Editor.document())
{
    FCursor.beginEditBlock();
}

TEditorUndoStep::~TEditorUndoStep()
{
    FCursor.endEditBlock();
}

void TSongEditor::SetText(const QString& text)
{
    setPlainText(text);
}

int TSongEditor::TextLength() const
{
    const QTextDocument* doc = document();
    // characterCount includes the closing separator, hence the first -1; blockCount - 1 adds the
    // second character of each break. "ab\ncd" gives 6 - 1 + 2 - 1 = 6.
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int TSongEditor::FromQt(int position) const
{
    // One break precedes the block for each block number, so in "ab\ncd" the "c" moves from 3 to
    // 4.
    return position + document()->findBlock(position).blockNumber();
}

int TSongEditor::ToQt(int position) const
{
    if (position <= 0)
        return 0;
    const int line = LineFromPosition(position);
    const QTextBlock b = document()->findBlockByNumber(line);
    const int offset = position - (b.position() + line);
    const int length = b.length() - 1;
    // A position on the second character of a break stands for the break itself.
    return b.position() + std::min(offset, length);
}

int TSongEditor::SelStart() const
{
    return FromQt(textCursor().selectionStart());
}

int TSongEditor::SelLength() const
{
    const QTextCursor c = textCursor();
    return FromQt(c.selectionEnd()) - FromQt(c.selectionStart());
}

// A length of zero or less just places the caret; otherwise the caret ends up at the far end of
// the selection.
void TSongEditor::SetSelection(int start, int length)
{
    QTextCursor c = textCursor();
    const int from = ToQt(start);
    c.setPosition(from);
    if (length > 0)
        c.setPosition(std::max(from, ToQt(start + length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int TSongEditor::LineStart(int n) const
{
    const QTextDocument* doc = document();
    n = std::clamp(n, 0, doc->blockCount() - 1);
    return doc->findBlockByNumber(n).position() + n;
}

// Finds the last block that starts at or before the position. A position past the end gives the
// last block, which may be the empty one after a final break.
int TSongEditor::LineFromPosition(int position) const
{
    if (position <= 0)
        return 0;
    const QTextDocument* doc = document();
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounded up, because with lo = mid a middle rounded down to lo would loop for ever.
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int TSongEditor::CaretLine() const
{
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

int TSongEditor::LastSelectedLine() const
{
    // The last selected character decides, so a selection that ends just after a break does not
    // take in the next line.
    const int p = SelStart() + SelLength() - 1;
    if (p < 0)
        return CaretLine();
    return LineFromPosition(p);
}

bool TSongEditor::GetSelectedLineRange(int& first, int& last) const
{
    first = CaretLine();
    last = LastSelectedLine();
    return SelLength() > 0;
}

void TSongEditor::SelectLines(int a, int b)
{
    const int start = LineStart(a);
    b = std::clamp(b, 0, document()->blockCount() - 1);
    const int lineLength = document()->findBlockByNumber(b).length() - 1;
    const int end = std::min(LineStart(b) + lineLength + 2, TextLength());
    SetSelection(start, std::max(0, end - start));
}

void TSongEditor::GotoEditorLine(int n, bool scroll)
{
    SetSelection(LineStart(n), 0);
    if (scroll)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + n);
}

int TSongEditor::FirstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

void TSongEditor::ScrollToFirstVisibleLine(int n)
{
    QScrollBar* bar = verticalScrollBar();
    // Without wrapping the bar counts lines, so the difference in lines is the distance to scroll.
    bar->setValue(bar->value() + n - FirstVisibleLine());
}

void TSongEditor::MoveCaret(int delta)
{
    SetSelection(std::max(0, SelStart() + delta), 0);
}

// Holds nest, and only the outermost pair switches painting off and on. Each call needs its
// EndUpdate, or the editor stays frozen.
void TSongEditor::BeginUpdate()
{
    if (FUpdateHolds++ == 0)
        setUpdatesEnabled(false);
}

void TSongEditor::EndUpdate()
{
    if (FUpdateHolds == 0)
        return;
    if (--FUpdateHolds == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

bool TSongEditor::CanUndo() const
{
    return document()->isUndoAvailable();
}

bool TSongEditor::RoomFor(int inserted) const
{
    // The selection is subtracted because inserted text replaces it, so a full editor still
    // accepts a replacement of equal length.
    return TextLength() - SelLength() + inserted <= FMaxLength;
}

void TSongEditor::keyPressEvent(QKeyEvent* e)
{
    // Listeners hear of the key before the text changes; on release the order is reversed.
    emit EditorKeyDown(e);
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // A break costs 2, as in TextLength. Keys without printable text, such as Backspace, cost 0
    // and therefore still work at the limit.
    const int typed = lineBreak ? 2 : (e->text().isEmpty() || !e->text()[0].isPrint()) ? 0 : e->text().size();
    if (typed > 0 && !(e->modifiers() & Qt::ControlModifier) && !RoomFor(typed)) {
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TSongEditor::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    emit EditorKeyUp(e);
}

QMimeData* TSongEditor::createMimeDataFromSelection() const
{
    // The clipboard gets the characters the lines hold, not their stand-ins.
    QString text = textCursor().selectedText();
    // Done before FromHeld, so that this replacement cannot alter the characters it puts back.
    text.replace(QChar::ParagraphSeparator, u'\n');
    auto* data = new QMimeData;
    data->setText(FromHeld(std::move(text)));
    return data;
}

void TSongEditor::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    // Each "\n" is counted once more for its second character, so "ab\ncd" needs room for 6. A
    // text that does not fit is refused whole, not cut.
    if (!RoomFor(text.size() + static_cast<int>(text.count(u'\n')))) {
        QApplication::beep();
        return;
    }
    // Pasted text keeps the characters the document would take for breaks inside its lines.
    QMimeData held;
    held.setText(ToHeld(text));
    QPlainTextEdit::insertFromMimeData(&held);
}

TEditEffect TSongEditor::RunCommand(TEditCommand Command)
{
    switch (Command) {
    case TEditCommand::Undo: {
        // Read before undo(), which can itself use up the last step and turn the answer false.
        const bool Undone = CanUndo();
        if (Undone)
            undo();
        return {Undone, false, true};
    }
    case TEditCommand::Cut:
        cut();
        return {true, true, true};
    case TEditCommand::Copy:
        copy();
        return {false, false, true};
    case TEditCommand::Paste:
        paste();
        return {false, true, true};
    case TEditCommand::Delete:
        textCursor().removeSelectedText();
        return {true, true, true};
    case TEditCommand::SelectAll:
        selectAll();
        return {false, false, true};
    case TEditCommand::SelectNone:
        SetSelection(SelStart(), 0);
        break;
    case TEditCommand::SelectToTop:
        // Runs from the top to the start of the old selection, which is itself left out;
        // SelectToBottom starts at the same point and so includes it.
        SetSelection(0, SelStart());
        break;
    case TEditCommand::SelectToBottom:
        SetSelection(SelStart(), TextLength() - SelStart());
        break;
    }
    return {};
}
