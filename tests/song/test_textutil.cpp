/*
 * Checks the text helpers on literal input: trimming and blank tests, ASCII case changes, strict
 * whole-number parsing, cutting UTF-8 text by characters, spotting directive lines and writing
 * number lists. The tests share no state, so they can run in any order. Characters outside ASCII
 * are spelled as byte escapes, which keeps the expected bytes independent of the source file's
 * encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/TextUtil.h"

TEST(TextUtil, TrimRemovesCodes32AndBelow)
{
    EXPECT_EQ(Trim(" \t\r\n\x01 G, 0 \x1f"), "G, 0");
    EXPECT_EQ(Trim("\x7f"), "\x7f"); // DEL is no blank
    EXPECT_EQ(Trim(""), "");
    EXPECT_TRUE(IsBlank(" \t\r\n"));
    EXPECT_FALSE(IsBlank(" x "));
    // A byte above 127 (part of a UTF-8 character) is never trimmed.
    EXPECT_EQ(Trim(" \xC3\xA9 "), "\xC3\xA9");
}

TEST(TextUtil, UpperCaseTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperCase("q-e .s/t"), "Q-E .S/T");
    // The two bytes before the "z" must come through unchanged: a case change that touched bytes
    // above 127 would corrupt the character.
    EXPECT_EQ(UpperCase("\xC3\xA9z"), "\xC3\xA9Z");
    EXPECT_EQ(LowerCase("VXL"), "vxl");
}

TEST(TextUtil, WholeNumbers)
{
    const struct {
        const char* Text;
        int32_t Value;
    } Cases[] = {
        {"0", 0},
        {"24", 24},
        {"-1", -1},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", NotANumber}, // beyond 32 bits
        {"99999999999999999999", NotANumber},
        {"-2147483649", NotANumber},
        {"", NotANumber},
        {"-", NotANumber},
        {"+", NotANumber},
        {" 5", NotANumber},
        {"5 ", NotANumber},
        {"5a", NotANumber},
        {"x", NotANumber},
        {"$10", NotANumber},
        {"1e3", NotANumber},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StrToIntNaN(C.Text), C.Value) << '"' << C.Text << '"';
    // A failed parse must leave the caller's variable alone, so 42 survives "12x" although the
    // text starts with valid digits.
    int32_t V = 42;
    EXPECT_FALSE(TryParseWholeNumber("12x", V));
    EXPECT_EQ(V, 42);
}

TEST(TextUtil, Utf8CutsNeverSplitACharacter)
{
    const std::string E = "\xC3\xA9";            // 2 bytes
    const std::string Euro = "\xE2\x82\xAC";     // 3 bytes
    const std::string Clef = "\xF0\x9D\x84\x9E"; // 4 bytes
    const std::string Text = "a" + E + Euro + Clef + "b";
    EXPECT_EQ(Utf8Length(Text), 5u);
    EXPECT_EQ(Utf8Left(Text, 0), "");
    EXPECT_EQ(Utf8Left(Text, 1), "a");
    EXPECT_EQ(Utf8Left(Text, 2), "a" + E);
    EXPECT_EQ(Utf8Left(Text, 3), "a" + E + Euro);
    EXPECT_EQ(Utf8Left(Text, 4), "a" + E + Euro + Clef);
    EXPECT_EQ(Utf8Left(Text, 99), Text);
    // Stray and truncated sequences count one byte at a time and never read past the end.
    EXPECT_EQ(Utf8Length("\x80\x80"), 2u);
    EXPECT_EQ(Utf8Left("\xE2\x82", 1), "\xE2\x82");
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one. The unfinished pair counts as one character and the "a" as the second.
    EXPECT_EQ(Utf8Length("\xE2\x82"
                         "a"),
        2u);
}

TEST(TextUtil, DirectiveLines)
{
    EXPECT_TRUE(IsDirectiveLine("*VOLUME 90"));
    EXPECT_TRUE(IsDirectiveLine("   *x"));
    EXPECT_TRUE(IsDirectiveLine("*** Bar 1 ***"));
    EXPECT_FALSE(IsDirectiveLine("   "));
    EXPECT_FALSE(IsDirectiveLine(""));
    // A star counts only as the first character that is not blank.
    EXPECT_FALSE(IsDirectiveLine("G, *, 0"));
}

TEST(TextUtil, NumberListsNameTheFirstFewAndCountTheRest)
{
    const struct {
        std::vector<int64_t> Numbers;
        // Shown limits the numbers written out: six numbers with a limit of 5 leave 6 - 5 = 1 for
        // the "more" part.
        std::size_t Shown;
        const char* Text;
    } Cases[] = {
        {{}, 5, ""},
        {{9}, 5, "9"},
        {{3, 4}, 5, "3 and 4"},
        {{1, 2, 3, 4, 5}, 5, "1, 2, 3, 4 and 5"},
        {{1, 2, 3, 4, 5, 6}, 5, "1, 2, 3, 4, 5 and 1 more"},
        {{7, 8, 9}, 1, "7 and 2 more"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(NumberListText(C.Numbers, C.Shown), C.Text) << C.Text;
}
