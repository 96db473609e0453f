#pragma once
// Find, Replace and Find Next over the song editor. The phrase is searched in the editor's
// plain text (TextSearch) and the match is selected or replaced through the editor's own
// cursor, so the positions are those of the document, not the two-character line breaks of
// the window's line access.

#include <QString>

#include "dialogs/TextSearch.h"

class TSongEditor;

// What Find Next repeats: nothing until a find or a replace through its dialog found something.
enum class TFindMode { None = 0, Find = 1, Replace = 2 };

struct TFindState {
    TFindMode Mode = TFindMode::None;
    QString Phrase; // the two dialogs share it
    QString Replacement;
    TSearchOptions FindOptions;
    TSearchOptions ReplaceOptions;
};

// "Search phrase "..." not found".
QString PhraseNotFoundText(const QString& Phrase);

// Selects the first match after the selection and scrolls to it. False when there is none;
// the selection then shrinks to its start.
bool FindNextInEditor(TSongEditor& Editor, const QString& Phrase, TSearchOptions Options);

// Replaces the first match from the start of the caret's line (so a replacement that holds the
// phrase is met again by the next one) and leaves the caret at the start of the line that
// holds the replacement. False, and nothing changed, when there is none or the phrase is empty.
bool ReplaceNextInEditor(
    TSongEditor& Editor, const QString& Phrase, const QString& Replacement, TSearchOptions Options);

// Replaces every match from the start of the caret's line once, never inside a replacement,
// in one edit that one Undo takes back; the caret ends at the start of its line. Answers how
// many were replaced.
int ReplaceAllInEditor(
    TSongEditor& Editor, const QString& Phrase, const QString& Replacement, TSearchOptions Options);
