#pragma once
// The song editor: a plain-text editor with line access in the window's character model.
// Lines count from 0; in character positions every line break counts two characters (so the
// first character of line n+1 is that of line n plus its length plus 2); a selection is a
// start and a length in those positions. The Qt document counts a break as one character,
// so every position is mapped on the way in and out.

#include <array>
#include <string_view>

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

// A line's UTF-8 text as a QString, keeping a U+FEFF at its start (the plain conversion drops it
// as a byte order mark).
QString LineText(std::string_view Utf8);

// The Edit menu's commands on the editor.
enum class TEditCommand {
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    SelectNone,
    SelectToTop,
    SelectToBottom
};

// What a command did: lines moved under the caret (the instrument shows its line again), the
// page changed, the editor wants the focus back.
struct TEditEffect {
    bool LinesMoved = false;
    bool Modified = false;
    bool Focus = false;
};

// The edits made while one of these lives are one step for undo.
class TEditorUndoStep {
public:
    explicit TEditorUndoStep(QPlainTextEdit& Editor);
    ~TEditorUndoStep();
    TEditorUndoStep(const TEditorUndoStep&) = delete;
    TEditorUndoStep& operator=(const TEditorUndoStep&) = delete;

private:
    QTextCursor FCursor;
};

class TSongEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSongEditor(QWidget* parent = nullptr);

    // Lines, not counting an empty last line (a text ending in a line break has that many
    // lines; the caret may still stand on the empty line after them, numbered Count).
    int Count() const;
    QString Line(int n) const; // empty when there is no line n
    // Replaces the characters of line n, not its break; nothing when there is no line n.
    void PutLine(int n, const QString& text);
    // Inserts text and a line break before line n; at n = Count after the last line.
    void InsertLine(int n, const QString& text);
    void DeleteLine(int n);
    // Lines first .. first + removed - 1 give way to `lines` in one edit, which one undo takes
    // back. With nothing removed the lines go in before line first (after the last line when
    // first is Count); with no lines given the removed ones go with their breaks.
    void ReplaceLines(int first, int removed, const QStringList& lines);
    void AddLine(const QString& text) { InsertLine(Count(), text); }
    void Clear();
    QStringList Lines() const; // exactly Count lines
    // Loads a page's text: a fresh undo history starts with it.
    void SetLines(const QStringList& lines);
    // A command's new text for the whole page, each line with its break, in one edit that one
    // undo takes back; the undo steps before it stay.
    void RewriteLines(const QStringList& lines);
    // The text document takes U+2029, U+FDD0 and U+FDD1 for a paragraph or frame break and
    // would split the line there, and shows a U+2028 as a break inside it, so the editor holds
    // each as a private-use character that no loaded line holds; the line functions above give
    // them back, so an unedited song saves what it read.
    static constexpr std::array<char16_t, 4> HeldCharacters = {0x2029, 0xFDD0, 0xFDD1, 0x2028};
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);

    // Characters in the window's model (line breaks count two).
    int TextLength() const;
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    TEditEffect RunCommand(TEditCommand Command);
    int LineStart(int n) const; // first position of line n (clamped to the lines there are)
    int LineFromPosition(int position) const;

    int CaretLine() const;
    int LastSelectedLine() const;
    // True when something is selected; with nothing selected `last` may be the line before.
    bool GetSelectedLineRange(int& first, int& last) const;
    // Lines a..b with the break after b (stopping at the end of the text).
    void SelectLines(int a, int b);
    void GotoEditorLine(int n, bool scroll);
    int FirstVisibleLine() const;
    void ScrollToFirstVisibleLine(int n);
    // Moves the caret by `delta` positions of the window's model, collapsing the selection.
    void MoveCaret(int delta);

    // Counted hold on repainting; the last release repaints once.
    void BeginUpdate();
    void EndUpdate();

    bool CanUndo() const;

    // Typing and pasting stop at this many characters; loading a file does not.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int n) { FMaxLength = n; }

    // Wide enough for a line as a click on the neck writes it, so the narrowest window still
    // shows the song's lines whole.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

signals:
    void EditorKeyDown(QKeyEvent* e);
    void EditorKeyUp(QKeyEvent* e);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QString ToHeld(QString text) const;
    QString FromHeld(QString text) const;
    int ToQt(int position) const;
    int FromQt(int position) const;
    bool RoomFor(int inserted) const;

    // The private-use stand-ins of HeldCharacters, chosen at each SetLines.
    std::array<char16_t, 4> FStandIns = {0xF8FF, 0xF8FE, 0xF8FD, 0xF8FC};
    int FMaxLength = 0x7FFFFFFF;
    int FUpdateHolds = 0;
};
