/*
 * Trims, recases, parses, counts and cuts byte text without keeping state between calls. The
 * functions that return a view hand back a slice of the caller's bytes, so that storage must
 * outlive the result; their string counterparts copy the slice. The blank and directive tests rest
 * on the same two-sided trim, so they agree on what a blank is. Counting and cutting both step by
 * CharLength and so agree on where each character ends.
 */
#include "song/TextUtil.h"

#include <algorithm>

namespace {

bool IsBlankCode(char C)
{
    // Without the cast, a signed char would make UTF-8 bytes negative, and trimming would eat them
    // as blanks.
    return static_cast<unsigned char>(C) <= 32;
}

// A UTF-8 continuation byte: 10xxxxxx.
bool IsContinuation(char C)
{
    return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// The length of the character starting at Text[Pos]: a lead byte and the continuation bytes it
// announces that are really there; a stray byte is a character of its own.
std::size_t CharLength(std::string_view Text, std::size_t Pos)
{
    const unsigned char Lead = static_cast<unsigned char>(Text[Pos]);
    std::size_t Want = 1;
    // Bytes from 0xF8 up fail this test and fall to the next branch, which gives them length 1.
    if (Lead >= 0xF0 && Lead < 0xF8)
        Want = 4;
    else if (Lead >= 0xE0)
        Want = Lead < 0xF0 ? 3 : 1;
    else if (Lead >= 0xC0)
        Want = 2;
    std::size_t Len = 1;
    // Stops at the end of the text or at the first byte that does not continue the sequence, so
    // 0xE2 0x82 at the very end is one character of two bytes. The result is at least 1, which
    // keeps the callers' loops moving.
    while (Len < Want && Pos + Len < Text.size() && IsContinuation(Text[Pos + Len]))
        ++Len;
    return Len;
}

} // namespace

std::string_view TrimLeftView(std::string_view Text)
{
    std::size_t A = 0;
    while (A < Text.size() && IsBlankCode(Text[A]))
        ++A;
    return Text.substr(A);
}

std::string_view TrimRightView(std::string_view Text)
{
    std::size_t B = Text.size();
    while (B > 0 && IsBlankCode(Text[B - 1]))
        --B;
    return Text.substr(0, B);
}

std::string_view TrimView(std::string_view Text)
{
    return TrimRightView(TrimLeftView(Text));
}

std::string Trim(std::string_view Text)
{
    return std::string(TrimView(Text));
}

bool IsBlank(std::string_view Text)
{
    return TrimView(Text).empty();
}

std::string UpperCase(std::string_view Text)
{
    std::string Result(Text);
    for (char& C : Result)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return Result;
}

std::string LowerCase(std::string_view Text)
{
    std::string Result(Text);
    for (char& C : Result)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return Result;
}

bool TryParseWholeNumber(std::string_view Text, int32_t& Value)
{
    std::size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    // Refuses an empty text and a lone sign.
    if (I == Text.size())
        return false;
    int64_t V = 0;
    for (; I < Text.size(); ++I) {
        if (Text[I] < '0' || Text[I] > '9')
            return false;
        V = V * 10 + (Text[I] - '0');
        // Checked per digit so that V cannot overflow however long the text is. The limit is one
        // above the largest int32_t so that "-2147483648" gets through; the check after the sign
        // is applied refuses the same digits without a minus.
        if (V > int64_t{2147483648})
            return false;
    }
    if (Negative)
        V = -V;
    if (V > int64_t{2147483647})
        return false;
    Value = static_cast<int32_t>(V);
    return true;
}

int32_t StrToIntNaN(std::string_view Text)
{
    int32_t Value = NotANumber;
    return TryParseWholeNumber(Text, Value) ? Value : NotANumber;
}

std::size_t Utf8Length(std::string_view Text)
{
    std::size_t Count = 0;
    for (std::size_t Pos = 0; Pos < Text.size(); Pos += CharLength(Text, Pos))
        ++Count;
    return Count;
}

std::string_view Utf8LeftView(std::string_view Text, std::size_t MaxChars)
{
    std::size_t Pos = 0;
    for (std::size_t N = 0; N < MaxChars && Pos < Text.size(); ++N)
        Pos += CharLength(Text, Pos);
    return Text.substr(0, Pos);
}

std::string Utf8Left(std::string_view Text, std::size_t MaxChars)
{
    return std::string(Utf8LeftView(Text, MaxChars));
}

bool IsDirectiveLine(std::string_view Text)
{
    const std::string_view T = TrimView(Text);
    return !T.empty() && T.front() == '*';
}

std::string NumberListText(const std::vector<int64_t>& Numbers, std::size_t Shown)
{
    // A Shown of 0 counts as 1: 3, 4, 9 then gives "3 and 2 more".
    const std::size_t Listed = std::min(Numbers.size(), std::max<std::size_t>(Shown, 1));
    std::string Text;
    for (std::size_t I = 0; I < Listed; ++I) {
        // The closing " and " is used only when nothing is left over, since the "more" part brings
        // its own.
        if (I > 0)
            Text += I + 1 == Listed && Listed == Numbers.size() ? " and " : ", ";
        Text += std::to_string(Numbers[I]);
    }
    if (Listed < Numbers.size())
        Text += " and " + std::to_string(Numbers.size() - Listed) + " more";
    return Text;
}
