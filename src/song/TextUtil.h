#pragma once
// Small text helpers shared by the line codec, the directives and the song file. Text is held
// as bytes (UTF-8 in practice); a "character" in a cut is a whole UTF-8 sequence, so a cut never
// leaves half a character behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a whole-number read gives when the text is not a whole number (or does not fit 32 bits).
inline constexpr int32_t NotANumber = 2147483647;

// Codes 32 and below count as blanks at either end (tabs, carriage returns, control codes).
std::string_view TrimView(std::string_view Text);
std::string Trim(std::string_view Text);
std::string_view TrimLeftView(std::string_view Text);
std::string_view TrimRightView(std::string_view Text);
bool IsBlank(std::string_view Text);

// ASCII letters only; other bytes, UTF-8 sequences included, pass unchanged.
std::string UpperCase(std::string_view Text);
std::string LowerCase(std::string_view Text);

// A whole number: an optional "+" or "-" and decimal digits, nothing else (no blanks). True with
// Value set when Text is one that fits 32 bits; Value is left alone otherwise.
bool TryParseWholeNumber(std::string_view Text, int32_t& Value);
// The whole number Text holds, or NotANumber.
int32_t StrToIntNaN(std::string_view Text);

// The number of characters of Text, counting each UTF-8 sequence once (a stray byte counts as one).
std::size_t Utf8Length(std::string_view Text);
// The first MaxChars characters of Text, never splitting a UTF-8 sequence.
std::string_view Utf8LeftView(std::string_view Text, std::size_t MaxChars);
std::string Utf8Left(std::string_view Text, std::size_t MaxChars);

// A "*" line: its trimmed text begins with "*" (directives, header tags, bar separators, comments).
bool IsDirectiveLine(std::string_view Text);

// The first Shown of Numbers joined by ", ", then " and N more" for the rest ("3, 4, 9 and 12
// more"); the last two joined by " and " when all are shown ("3 and 4"). For messages that name
// many lines at once.
std::string NumberListText(const std::vector<int64_t>& Numbers, std::size_t Shown = 5);
