/*
 * Turns song lines into plain text tablature and compares the result character by character. Most
 * cases go through AsciiOf, which groups the lines into bars, builds the notes and lays them out
 * with the page's tuning and string count. Expected rows are put together from the same pieces as
 * the layout: bar lines, two-character cells and a run of dashes, c long, around each cell. The
 * last case covers the file name and the saved bytes.
 */
#include "song/AsciiTab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "song/BarGrouping.h"

namespace {

using TLines = std::vector<std::string>;

// Binary mode keeps \r\n as written, which the save test depends on. A file that cannot be opened
// reads as no text, so the comparison fails.
std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// Every line gets its own "\n", the last one too, so the golden file must end with a line break.
std::string Joined(const TLines& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\n";
    return Text;
}

// The view's text for lines as the editor holds them: grouped, closed by an empty line.
TAsciiTab AsciiOf(const TLines& Lines, const TTabStorage& Page, bool Durations = true)
{
    TLines Grouped = *GroupLinesByBars(Lines, Page, 120, "0404");
    Grouped.emplace_back();
    TAsciiTabOptions Options;
    Options.TuningText = TuningDisplayText(Page);
    Options.Title = TabTitle("", "/songs/Untitled.vxl");
    Options.Durations = Durations;
    Options.HighestString = Page.HighestString;
    return BuildAsciiTab(BuildTabNotes(Grouped, Page), Options);
}

// The block lines of a text: what follows the ten heading lines.
TLines Blocks(const TAsciiTab& Tab)
{
    // Needs at least ten lines in Tab. A block keeps six string rows, so a mandolin page leaves
    // the first two blank and starts at index 2.
    return TLines(Tab.Lines.begin() + 10, Tab.Lines.end());
}

TEST(AsciiTab, TwoLineMandolinSongMatchesItsGoldenText)
{
    const TAsciiTab Tab = AsciiOf({"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"}, NewInstrumentPage("MANDOLIN"));
    EXPECT_EQ(
        Joined(Tab.Lines), ReadFile(std::filesystem::path(VORLANE_TEST_DATA) / "two_line_mandolin.txt"));
    EXPECT_FALSE(Tab.Overflow);
}

TEST(AsciiTab, OneBarOfFourQuarters)
{
    const TAsciiTab Tab =
        AsciiOf({"G, 0, x, x, x, Q", "G, 2, x, x, x, Q", "G, 3, x, x, x, Q", "G, 5, x, x, x, Q"},
            NewInstrumentPage("MANDOLIN"));
    // Four cells with c = 5 take 5 + 4 * (2 + 5) = 33 characters. A one-digit fret sits in the
    // right half of its cell, so the first Q comes after 7 spaces: bar line, 5 dashes and the
    // padding.
    const std::string Empty = "|" + std::string(33, '-') + "|";
    const std::string Durations = std::string(7, ' ') + "Q" + std::string(6, ' ') + "Q" +
        std::string(6, ' ') + "Q" + std::string(6, ' ') + "Q" + std::string(6, ' ');
    EXPECT_EQ(Blocks(Tab),
        (TLines{
            "", "", Empty, Empty, Empty, "|------0------2------3------5-----|", "  ", Durations, "", ""}));
}

TEST(AsciiTab, BlocksWithoutDurations)
{
    // Five bars of one whole note: two full blocks and one of a single bar.
    const TAsciiTab Tab = AsciiOf(TLines(5, "G, 7, 12, x, 0, W"), NewInstrumentPage("MANDOLIN"), false);
    const std::string One = std::string(12, '-');
    const std::string Bar5 = "|" + One + "-7" + One + "|";
    const std::string Bar4 = "|" + One + "12" + One + "|";
    const std::string Bar3 = "|" + One + "--" + One + "|";
    const std::string Bar2 = "|" + One + "-0" + One + "|";
    // Bars side by side share one bar line, so the second copy drops its leading "|".
    auto Pair = [](const std::string& A) { return A + A.substr(1); };
    const TLines Full = {"", "", Pair(Bar2), Pair(Bar3), Pair(Bar4), Pair(Bar5), "", ""};
    const TLines Half = {"", "", Bar2, Bar3, Bar4, Bar5, "", ""};
    TLines Expected = Full;
    Expected.insert(Expected.end(), Full.begin(), Full.end());
    Expected.insert(Expected.end(), Half.begin(), Half.end());
    EXPECT_EQ(Blocks(Tab), Expected);
}

TEST(AsciiTab, DurationColumns)
{
    struct TCase {
        const char* Duration;
        std::string Line7;
    };
    // One note a bar: c = 12; the column is " " + 12 + the duration + 12 + " ".
    const std::string C(12, ' ');
    // A cell and the run after it fill 14 characters. Longer durations eat into that run: "Q-E"
    // leaves 11 spaces and ".Q-.E" leaves 9, which keeps the line as wide as the strings above it.
    const std::vector<TCase> Cases = {
        {"Q", " " + C + " Q" + C + " "},
        {".Q", " " + C + ".Q" + C + " "},
        {"/E", " " + C + "/E" + C + " "},
        {"Q-E", " " + C + "Q-E" + std::string(11, ' ') + " "},
        {".Q-.E", " " + C + ".Q-.E" + std::string(9, ' ') + " "},
    };
    for (const TCase& Case : Cases) {
        const TAsciiTab Tab =
            AsciiOf({std::string("G, 0, x, x, x, ") + Case.Duration}, NewInstrumentPage("MANDOLIN"));
        ASSERT_EQ(Tab.Lines.size(), 20u) << Case.Duration;
        EXPECT_EQ(Tab.Lines[16], "  ") << Case.Duration;
        EXPECT_EQ(Tab.Lines[17], Case.Line7) << Case.Duration;
    }
}

TEST(AsciiTab, TwoDigitFretsKeepEveryStringLineOfABlockAsWide)
{
    // Two bars of four quarters side by side, frets 9 to 12 on every string; c = 5.
    const TLines Song = {"G, 10, 11, 12, 9, Q", "G, 9, 10, 11, 12, Q", "G, x, 0, 10, 11, Q", "G, 12, x, 9, 10, Q",
        "G, 11, 12, x, 10, Q", "G, 10, 9, 12, 11, Q", "G, 12, 10, 11, x, Q", "G, 9, 11, 10, 12, Q"};
    const TAsciiTab Tab = AsciiOf(Song, NewInstrumentPage("MANDOLIN"), false);
    const TLines B = Blocks(Tab);
    ASSERT_EQ(B.size(), 8u);
    const std::string D(5, '-');
    // Builds one string row from eight two-character cells. The width is 3 bar lines + 2 * (5 + 4
    // * 7) = 69, whatever the frets.
    auto Row = [&](std::initializer_list<const char*> Cells) {
        std::string Line = "|" + D;
        int Column = 0;
        for (const char* Cell : Cells) {
            Line += std::string(Cell) + D;
            if (++Column == 4)
                Line += "|" + D; // the second bar continues after the shared bar line
        }
        return Line + "|";
    };
    // Slot 2 is the line's last cell, slot 5 its first.
    EXPECT_EQ(B[2], Row({"-9", "12", "11", "10", "10", "11", "--", "12"}));
    EXPECT_EQ(B[3], Row({"12", "11", "10", "-9", "--", "12", "11", "10"}));
    EXPECT_EQ(B[4], Row({"11", "10", "-0", "--", "12", "-9", "10", "11"}));
    EXPECT_EQ(B[5], Row({"10", "-9", "--", "12", "11", "10", "12", "-9"}));
    for (int Slot = 2; Slot <= 5; ++Slot)
        EXPECT_EQ(B[static_cast<std::size_t>(Slot)].size(), 69u) << Slot;
}

TEST(AsciiTab, SixStringsAndFullBars)
{
    TTabStorage Guitar = NewInstrumentPage("GUITAR");
    // Calls the builders directly, without bar grouping, so all 33 notes stay in one bar, one more
    // than fits.
    TLines Lines(33, "E, 0, x, x, x, x, 1, F");
    Lines.emplace_back();
    TAsciiTabOptions Options;
    Options.TuningText = TuningDisplayText(Guitar);
    Options.Title = "A very long title that is centred as well as it can be";
    Options.Durations = false;
    Options.HighestString = Guitar.HighestString;
    const TAsciiTab Tab = BuildAsciiTab(BuildTabNotes(Lines, Guitar), Options);
    EXPECT_TRUE(Tab.Overflow);
    EXPECT_EQ(Tab.Lines[0], "Tuning: E A D G B E");
    // The title has 54 characters; centred in 80 columns it gets (80 - 54) / 2 = 13 spaces.
    EXPECT_EQ(Tab.Lines[7], std::string(13, ' ') + Options.Title);
    // 32 notes: no dashes between the cells; the 33rd is cut.
    ASSERT_EQ(Tab.Lines.size(), 18u);
    std::string Top = "|";
    std::string Bottom = "|";
    for (int I = 0; I < 32; ++I) {
        Top += "-1";
        Bottom += "-0";
    }
    EXPECT_EQ(Tab.Lines[10], Top + "|");
    EXPECT_EQ(Tab.Lines[11], "|" + std::string(64, '-') + "|");
    EXPECT_EQ(Tab.Lines[15], Bottom + "|");
}

TEST(AsciiTab, SavedAsTextWithLineBreaks)
{
    // An extension is replaced; a name without one gets .txt added.
    EXPECT_EQ(AsciiTabFileName("/x/song.tab"), "/x/song.txt");
    EXPECT_EQ(AsciiTabFileName("/x/song"), "/x/song.txt");
    const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "vorlane_asciitab_test";
    std::filesystem::create_directories(Dir);
    const std::string File = (Dir / "song.txt").string();
    EXPECT_EQ(SaveAsciiTabFile(File, TLines{"a", "", "|--|"}), "");
    EXPECT_EQ(ReadFile(File), "a\r\n\r\n|--|\r\n");
    // The "missing" directory is never created, so the save must report the failure through its
    // return value.
    EXPECT_NE(SaveAsciiTabFile((Dir / "missing" / "song.txt").string(), TLines{"a"}), "");
    std::filesystem::remove_all(Dir);
}

} // namespace
