/*
 * Finds and replaces phrases through text cursors on the song editor. Matches are looked up in the
 * plain text, whose offsets equal cursor positions because a line break counts as one character in
 * both. Find goes on from the end of the selection, while both replacements start at the beginning
 * of the caret's line.
 */
#include "main/FindReplace.h"

#include <QTextBlock>
#include <QTextCursor>

#include "main/SongEditor.h"

QString PhraseNotFoundText(const QString& Phrase)
{
    return QStringLiteral("Search phrase \"") + Phrase + QStringLiteral("\" not found");
}

namespace {

int CaretLineStart(const TSongEditor& Editor)
{
    return Editor.textCursor().block().position();
}

void PlaceCaret(TSongEditor& Editor, int Position)
{
    QTextCursor Cursor = Editor.textCursor();
    Cursor.setPosition(Position);
    Editor.setTextCursor(Cursor);
    Editor.ensureCursorVisible();
}

} // namespace

bool FindNextInEditor(TSongEditor& Editor, const QString& Phrase, TSearchOptions Options)
{
    QTextCursor Cursor = Editor.textCursor();
    // Starting at the selection's end steps over the match that the previous call selected.
    const int From = Cursor.selectionEnd();
    const int Match = FindPhrase(Editor.toPlainText(), Phrase, From, Options);
    if (Match < 0) {
        PlaceCaret(Editor, Cursor.selectionStart());
        return false;
    }
    Cursor.setPosition(Match);
    Cursor.setPosition(Match + static_cast<int>(Phrase.size()), QTextCursor::KeepAnchor);
    Editor.setTextCursor(Cursor);
    Editor.ensureCursorVisible();
    return true;
}

bool ReplaceNextInEditor(
    TSongEditor& Editor, const QString& Phrase, const QString& Replacement, TSearchOptions Options)
{
    const int Match = FindPhrase(Editor.toPlainText(), Phrase, CaretLineStart(Editor), Options);
    if (Match < 0) {
        PlaceCaret(Editor, Editor.textCursor().selectionStart());
        return false;
    }
    QTextCursor Cursor = Editor.textCursor();
    Cursor.setPosition(Match);
    Cursor.setPosition(Match + static_cast<int>(Phrase.size()), QTextCursor::KeepAnchor);
    Cursor.insertText(Replacement);
    // The caret goes back to the line's start, so the next call also finds further matches on this
    // line.
    PlaceCaret(Editor, Cursor.block().position());
    return true;
}

int ReplaceAllInEditor(
    TSongEditor& Editor, const QString& Phrase, const QString& Replacement, TSearchOptions Options)
{
    const QString Text = Editor.toPlainText();
    const int From = CaretLineStart(Editor);
    const TReplaceResult Result = ReplaceAllFrom(Text, From, Phrase, Replacement, Options);
    if (Result.Count == 0)
        return 0;
    // Only the stretch from the first match to the end of the last one is rewritten: the text
    // around it stays, and so do the document's blocks there.
    const int First = FindPhrase(Text, Phrase, From, Options);
    // MatchPos serves as the last replacement's place in the new text. Replacing "ab" by "c" in
    // "xx ab ab yy" gives "xx c c yy": First is 3, NewEnd is 5 + 1 = 6, three characters follow
    // it, so OldEnd is 11 - 3 = 8.
    const int NewEnd = Result.MatchPos + static_cast<int>(Replacement.size());
    const int OldEnd = static_cast<int>(Text.size()) - (static_cast<int>(Result.Text.size()) - NewEnd);
    QTextCursor Cursor = Editor.textCursor();
    Cursor.beginEditBlock();
    Cursor.setPosition(First);
    Cursor.setPosition(OldEnd, QTextCursor::KeepAnchor);
    Cursor.insertText(Result.Text.mid(First, NewEnd - First));
    Cursor.endEditBlock();
    // From is still valid, since the text before First is unchanged and the search for First began
    // at From.
    PlaceCaret(Editor, From);
    return Result.Count;
}
