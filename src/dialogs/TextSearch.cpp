/*
 * Finds and replaces by position in a plain string: both replace functions get their matches from
 * FindPhrase, which drops the candidates that fail the whole-word test.
 */
#include "dialogs/TextSearch.h"

namespace {

bool IsWordChar(QChar C)
{
    return C.isLetterOrNumber() || C == u'_';
}

bool WholeWordAt(const QString& Text, int Pos, int Length)
{
    if (Pos > 0 && IsWordChar(Text.at(Pos - 1)))
        return false;
    const int End = Pos + Length;
    return End >= Text.size() || !IsWordChar(Text.at(End));
}

} // namespace

int FindPhrase(const QString& Text, const QString& Phrase, int From, TSearchOptions Options)
{
    if (Phrase.isEmpty() || From < 0)
        return -1;
    const Qt::CaseSensitivity Case = Options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A rejected candidate moves the search on by one position, not by the phrase length, so an
    // overlapping match is still tried.
    for (int Pos = Text.indexOf(Phrase, From, Case); Pos >= 0; Pos = Text.indexOf(Phrase, Pos + 1, Case))
        if (!Options.WholeWord || WholeWordAt(Text, Pos, static_cast<int>(Phrase.size())))
            return Pos;
    return -1;
}

// The search starts one before Pos because a break at Pos ends the line Pos is on. In "ab\ncd",
// Pos 2 gives 0 and Pos 3 gives 3. Zero returns early, since a start of -1 would mean the last
// character to lastIndexOf.
int LineStartAt(const QString& Text, int Pos)
{
    if (Pos <= 0)
        return 0;
    const int Break = Text.lastIndexOf(u'\n', std::min<int>(Pos, static_cast<int>(Text.size())) - 1);
    return Break < 0 ? 0 : Break + 1;
}

TReplaceResult ReplaceNextFrom(
    const QString& Text, int From, const QString& Phrase, const QString& Replacement, TSearchOptions Options)
{
    TReplaceResult R{Text};
    const int Pos = FindPhrase(Text, Phrase, From, Options);
    if (Pos < 0)
        return R;
    R.Text.replace(Pos, Phrase.size(), Replacement);
    R.Found = true;
    R.MatchPos = Pos;
    R.Count = 1;
    return R;
}

TReplaceResult ReplaceAllFrom(
    const QString& Text, int From, const QString& Phrase, const QString& Replacement, TSearchOptions Options)
{
    TReplaceResult R;
    // One pass that copies the text around the matches: replacing in place would move the rest of
    // the text once per match.
    int Copied = 0;
    // With "aXbX", X replaced by YY: matches at 1 and 3 give "aYYbYY", and MatchPos ends as 4, the
    // last replacement's place in the new text.
    for (int Pos = FindPhrase(Text, Phrase, From, Options); Pos >= 0;
         Pos = FindPhrase(Text, Phrase, Pos + static_cast<int>(Phrase.size()), Options)) {
        R.Text += QStringView(Text).mid(Copied, Pos - Copied);
        R.MatchPos = static_cast<int>(R.Text.size());
        R.Text += Replacement;
        Copied = Pos + static_cast<int>(Phrase.size());
        R.Found = true;
        ++R.Count;
    }
    R.Text += QStringView(Text).mid(Copied);
    return R;
}
