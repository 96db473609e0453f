#pragma once
// Find and replace over the editor's plain text (line breaks as one "\n"; the window maps its
// positions to the editor's). No widget is touched here.

#include <QString>

struct TSearchOptions {
    bool WholeWord = false;
    bool MatchCase = false;
};

// The position of the first match of Phrase at or after From, or -1. An empty phrase matches
// nowhere. A whole-word match has no letter, digit or "_" right before or after it.
int FindPhrase(const QString& Text, const QString& Phrase, int From, TSearchOptions Options);

// The start of the line that holds position Pos (0 for a position past the end of the first line).
int LineStartAt(const QString& Text, int Pos);

// One replacement: the first match from From on replaced. Found is false (and Text unchanged) when
// there is none or the phrase is empty; MatchPos is where the replacement stands.
struct TReplaceResult {
    QString Text;
    bool Found = false;
    int MatchPos = -1;
    int Count = 0;
};
TReplaceResult ReplaceNextFrom(
    const QString& Text, int From, const QString& Phrase, const QString& Replacement, TSearchOptions Options);

// Every match from From on replaced once, left to right; the search goes on after each
// replacement, so a replacement that holds the phrase is never replaced again.
TReplaceResult ReplaceAllFrom(
    const QString& Text, int From, const QString& Phrase, const QString& Replacement, TSearchOptions Options);
