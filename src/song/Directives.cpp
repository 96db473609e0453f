#include "song/Directives.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "song/GmNames.h"
#include "song/TextUtil.h"

namespace {

struct TKeywordSpot {
    bool Found = false;
    std::size_t Pos = 0; // of the keyword in the trimmed line
    std::size_t Length = 0;
};

// The first occurrence of the keyword in the trimmed, upper-cased line. The search is a plain
// substring search over the whole line, so the caller decides from the text before it whether
// the occurrence really is the keyword.
TKeywordSpot FindKeyword(const std::string& UpperLine, std::string_view Keyword)
{
    const std::string Key = UpperCase(Trim(Keyword));
    if (Key.empty())
        return {};
    const std::size_t Pos = UpperLine.find(Key);
    if (Pos == std::string::npos)
        return {};
    return {true, Pos, Key.size()};
}

struct TBalanceWord {
    std::string_view Word;
    int Pan;
};

constexpr TBalanceWord BalanceWords[] = {
    {"CENTER", 64},
    {"FULL LEFT", 0},
    {"LEFT", 26},
    {"LEFT/CENTER", 56},
    {"RIGHT/CENTER", 74},
    {"RIGHT", 102},
    {"FULL RIGHT", 127},
};

struct TInstrumentWord {
    std::string_view Word;
    int Program;
};

constexpr TInstrumentWord InstrumentWords[] = {
    {"PIANO", 0},
    {"SAX", 66},
    {"GUITAR", 24},
    {"UKE", 24},
    {"UKULELE", 24},
    {"ELECTRIC GUITAR", 27},
    {"ELECTRIC", 27},
    {"BASS", 33},
    {"MANDOLIN", 25},
    {"STRINGS", 48},
    {"ORGAN", 19},
    {"5-STRING", 105},
    {"BANJO", 105},
    {"5-STRING BANJO", 105},
    {"TENOR", 105},
    {"TENOR BANJO", 105},
};

// "FX1".."FX8", "LEAD 1".."LEAD 8" and the like: Prefix, an optional blank and one digit 1..8.
int NumberedFamily(std::string_view Word, std::string_view Prefix, int FirstProgram)
{
    if (Word.substr(0, Prefix.size()) != Prefix)
        return InstrumentNoMatch;
    std::string_view Rest = Word.substr(Prefix.size());
    if (!Rest.empty() && Rest.front() == ' ')
        Rest.remove_prefix(1);
    if (Rest.size() != 1 || Rest[0] < '1' || Rest[0] > '8')
        return InstrumentNoMatch;
    return FirstProgram + (Rest[0] - '1');
}

int FixedInstrumentWord(std::string_view Word)
{
    for (const auto& [Prefix, First] :
        {std::pair<std::string_view, int>{"FX", 96}, {"LEAD", 80}, {"PAD", 88}}) {
        const int Program = NumberedFamily(Word, Prefix, First);
        if (Program != InstrumentNoMatch)
            return Program;
    }
    for (const auto& W : InstrumentWords)
        if (Word == W.Word)
            return W.Program;
    return InstrumentNoMatch;
}

} // namespace

bool MatchDirectiveKeyword(std::string_view Line, std::string_view Keyword)
{
    if (!IsDirectiveLine(Line))
        return false;
    const std::string Upper = UpperCase(Trim(Line));
    const TKeywordSpot Spot = FindKeyword(Upper, Keyword);
    if (!Spot.Found)
        return false;
    // From after the "*" up to and including the character after the keyword: blanks before
    // the keyword trim away, anything else before or directly after it spoils the match.
    const std::string Head = Upper.substr(1, Spot.Pos + Spot.Length);
    return Trim(Head) == UpperCase(Trim(Keyword));
}

std::string_view DirectiveValueText(std::string_view Line, std::string_view Keyword)
{
    const std::string_view Trimmed = TrimView(Line);
    const TKeywordSpot Spot = FindKeyword(UpperCase(Trimmed), Keyword);
    const std::size_t Start = Spot.Pos + Spot.Length + 1;
    if (!Spot.Found || Start >= Trimmed.size())
        return {};
    return TrimView(Trimmed.substr(Start));
}

namespace {

// The directive's value as a whole number. False when the value is empty, no whole number or
// beyond 32 bits; 2147483647 written out is a number like any other.
bool NumberValue(std::string_view Line, std::string_view Keyword, int& Value)
{
    int32_t Number = 0;
    if (!TryParseWholeNumber(DirectiveValueText(Line, Keyword), Number))
        return false;
    Value = Number;
    return true;
}

} // namespace

int ParseVolumeDirective(std::string_view Line, const TTabStorage& Page)
{
    int Value = 0;
    return NumberValue(Line, "VOLUME", Value) && Value >= 1 && Value <= 127 ? Value : Page.Volume;
}

int ParseChannelDirective(std::string_view Line, const TTabStorage& Page)
{
    int Value = 0;
    return NumberValue(Line, "CHANNEL", Value) && Value >= 1 && Value <= 16 ? Value - 1 : Page.Channel;
}

int ParseTempoDirective(std::string_view Line, int SongTempo)
{
    int Value = 0;
    return NumberValue(Line, "TEMPO", Value) ? std::clamp(Value, 1, 500) : SongTempo;
}

int ParseTransposeDirective(std::string_view Line)
{
    int Value = 0;
    return NumberValue(Line, "TRANSPOSE", Value) ? std::clamp(Value, -24, 24) : 0;
}

int ParseDelayDirective(std::string_view Line, int TicksPerQuarter)
{
    int Value = 0;
    // An out-of-range delay is dropped, not clamped: unlike tempo and transposition.
    return NumberValue(Line, "DELAY", Value) && Value >= -TicksPerQuarter && Value <= TicksPerQuarter ? Value
                                                                                                      : 0;
}

int ParseBalanceDirective(std::string_view Line)
{
    constexpr int Centre = 64;
    const std::string_view Text = DirectiveValueText(Line, "BALANCE");
    if (int32_t Value = 0; TryParseWholeNumber(Text, Value))
        return Value >= 0 && Value <= 127 ? Value : Centre;
    const std::string Word = UpperCase(Text);
    for (const auto& W : BalanceWords)
        if (Word == W.Word)
            return W.Pan;
    return Centre;
}

int ParseInstrumentDirective(std::string_view Line)
{
    if (int Value = 0; NumberValue(Line, "INSTRUMENT", Value))
        return Value >= 0 && Value <= 127 ? Value : 0;
    return InstrumentWordToProgram(DirectiveValueText(Line, "INSTRUMENT"));
}

int InstrumentWordToProgram(std::string_view Word)
{
    const std::string Key = UpperCase(Trim(Word));
    // Program 0's name is tried before the fixed words, the other names after them; stored
    // songs were resolved in that order.
    if (Key == UpperCase(PatchShortNameWord(0)))
        return 0;
    const int Fixed = FixedInstrumentWord(Key);
    if (Fixed != InstrumentNoMatch)
        return Fixed;
    for (int Program = 1; Program < 128; ++Program)
        if (Key == UpperCase(Trim(PatchShortNameWord(Program))))
            return Program;
    return InstrumentNoMatch;
}
