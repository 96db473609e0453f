#include "song/Durations.h"

#include <algorithm>

#include "song/TextUtil.h"

namespace {

enum class TTokenKind { Plain, Dotted, Triplet };

struct TToken {
    bool Valid = false;
    int32_t Divisor = 1; // of the whole note
    TTokenKind Kind = TTokenKind::Plain;
};

TToken ReadToken(std::string_view Token)
{
    TToken Result;
    if (Token.empty() || Token.size() > 2)
        return Result;
    if (Token.size() == 2) {
        if (Token[0] == '.')
            Result.Kind = TTokenKind::Dotted;
        else if (Token[0] == '/')
            Result.Kind = TTokenKind::Triplet;
        else
            return Result;
    }
    static constexpr std::string_view Letters = "WHQESTF";
    char Letter = Token.back();
    if (Letter >= 'a' && Letter <= 'z')
        Letter = static_cast<char>(Letter - 'a' + 'A');
    const std::size_t Index = Letters.find(Letter);
    if (Index == std::string_view::npos)
        return Result;
    Result.Valid = true;
    Result.Divisor = int32_t{1} << Index;
    return Result;
}

int32_t TokenShare(const TToken& Token, int32_t Whole)
{
    if (!Token.Valid)
        return 0;
    const int32_t Base = Whole / Token.Divisor;
    switch (Token.Kind) {
    case TTokenKind::Dotted:
        return Base + Base / 2;
    case TTokenKind::Triplet:
        return Base / 3;
    case TTokenKind::Plain:
        break;
    }
    return Base;
}

// The most tied tokens after the first that an expression may add; text beyond is not looked at.
constexpr int MaxTiedParts = 1001;

} // namespace

int32_t EffectiveTempo(int32_t Tempo)
{
    return Tempo <= 0 ? DefaultTempo : Tempo;
}

int32_t WholeNoteMs(int32_t Tempo)
{
    return ((60000000 / EffectiveTempo(Tempo)) / 1000) * 4;
}

int32_t DurationLetterToTicks(std::string_view Token, int32_t Ppqn)
{
    return TokenShare(ReadToken(Token), 4 * Ppqn);
}

int32_t DurationLetterToMs(std::string_view Token, int32_t WholeMs)
{
    return TokenShare(ReadToken(Token), WholeMs);
}

int32_t DurationValue(std::string_view Text, int32_t Mode, int32_t Tempo, int32_t Ppqn)
{
    if (IsBlank(Text))
        return 0;
    const int32_t WholeMs = WholeNoteMs(Tempo);
    auto Value = [&](std::string_view Token) {
        return Mode == ModeTicks ? DurationLetterToTicks(Token, Ppqn) : DurationLetterToMs(Token, WholeMs);
    };
    if (ReadToken(Text).Valid)
        return Value(Text);

    std::size_t Dash = Text.find('-');
    if (Dash == std::string_view::npos || Dash == 0)
        return 0;
    // Tokens are read whatever their case, so the parts need no upper-cased copies; views keep a
    // long expression (up to 1002 tokens are counted) to one pass over the text.
    const std::string_view First = TrimView(Text.substr(0, Dash));
    if (!ReadToken(First).Valid)
        return 0;
    int64_t Sum = Value(First);

    // Every rest is trimmed, so blanks at the text's end can go once here.
    std::string_view Remaining = TrimRightView(Text).substr(Dash + 1);
    for (int Part = 0; Part < MaxTiedParts; ++Part) {
        const std::string_view Rest = TrimLeftView(Remaining);
        Dash = Rest.find('-');
        // The part before a later "-" is not trimmed: a blank there makes it fail.
        const bool LastPart = Dash == std::string_view::npos || Dash == 0;
        const std::string_view Next = LastPart ? Rest : Rest.substr(0, Dash);
        if (!ReadToken(Next).Valid)
            return 0;
        Sum = std::min<int64_t>(Sum + Value(Next), 2147483647);
        if (LastPart)
            return static_cast<int32_t>(Sum);
        Remaining = Rest.substr(Dash + 1);
    }
    return static_cast<int32_t>(Sum);
}

int32_t DurationValueMs(std::string_view Text, int32_t Tempo)
{
    return DurationValue(Text, ModeMs, Tempo);
}
