/*
 * Checks the chord formula code from the table row up to the finished tone orders. A row is split
 * into type, symbol and degree list, the list is parsed into a record, and the record is spelled
 * from a root, then rotated, reversed and spread. The expansion tests run that path for a whole
 * type and pin both the number of orders and their sequence. User rows come in as text or through
 * a real file in a scratch folder, and problems are collected in a message list that the tests
 * compare word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "chords/ChordFormulas.h"
#include "chords/PickerTables.h"
#include "song/TextUtil.h"

namespace {

// The tones of an order as "note/degree" pairs, for one comparison per order.
std::string Tones(const TCFormula& F)
{
    // Reads Notes and Degrees side by side up to Count, so a note that parted from its degree
    // shows up as a different string.
    std::string S;
    for (int32_t I = 0; I < F.Count; ++I)
        S += (I ? " " : "") + F.Notes[static_cast<size_t>(I)] + "/" + F.Degrees[static_cast<size_t>(I)];
    return S;
}

// Fills in only the formula text and what parsing makes of it; the notes stay unset until
// SpellFormula runs on the result.
TCFormula Parsed(std::string_view Degrees)
{
    TCFormula F;
    F.Formula = std::string(Degrees);
    ParseFormula(F);
    return F;
}

TChordFormulaTable BuiltIns()
{
    return TChordFormulaTable(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
}

// A fresh folder under the temporary folder, removed with the fixture.
class UserFormulaFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        Dir = std::filesystem::temp_directory_path() /
            ("vorlane-formulas-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an aborted run could still hold a
        // formula file.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    void Write(const std::string& Text)
    {
        // Binary mode writes the line ends just as given. The stream is a temporary and closes at
        // the end of this statement, so the text is on disk before a test loads it.
        std::ofstream(Dir / std::string(UserFormulaFileName), std::ios::binary) << Text;
    }
    std::filesystem::path Dir;
};

} // namespace

TEST(ChordFormulaTable, BuiltInRowsAreKeptAsWritten)
{
    // Stops the test on a wrong size, because the lines below index the table up to 74.
    ASSERT_EQ(BuiltInChordFormulas.size(), 75u);
    EXPECT_EQ(BuiltInChordFormulas[0], "Major,  Major,  1-3-5 Maj");
    EXPECT_EQ(BuiltInChordFormulas[22], "Sus2,sus2      ,1-2-5-9 Maj");
    EXPECT_EQ(BuiltInChordFormulas[41], "Dim, dim        ,1-b3-b5 Min");
    EXPECT_EQ(BuiltInChordFormulas[48], "13,  13,           1-3-5-b7-11-13 Dom");
    EXPECT_EQ(BuiltInChordFormulas[61], "7b9,  7(b9), 1-3-b7-b9 Dom");
    EXPECT_EQ(BuiltInChordFormulas[74], "9#11,  9#11,   1-3-b7-9-#11 Dom");
    EXPECT_EQ(BuiltInChordFormulas[52], BuiltInChordFormulas[50]); // a repeat that row numbers rely on

    // 45 distinct type names in first-appearance order; every degree list starts at the root and
    // uses known degrees only.
    std::vector<std::string> Types;
    for (std::string_view Row : BuiltInChordFormulas) {
        const auto L = SplitFormulaLine(Row);
        ASSERT_TRUE(L) << Row;
        // A linear search and a vector rather than a set, since the order of first appearance is
        // compared as well.
        if (std::find(Types.begin(), Types.end(), L->TypeName) == Types.end())
            Types.push_back(L->TypeName);
        EXPECT_TRUE(L->DegreeList.starts_with("1-")) << Row;
        TFormulaMessages Messages;
        TCFormula F = Parsed(L->DegreeList);
        // Spelling is what looks the degrees up, so an empty message list afterwards shows that
        // each degree of the row is known. The root has no bearing on that.
        SpellFormula("C", F, &Messages);
        EXPECT_TRUE(Messages.empty()) << Row;
    }
    const std::vector<std::string> Expected = {"Major", "Major 6", "Major 6/9", "Major add 9", "Maj7", "Maj9",
        "Maj13", "Major add 11", "Major add +11", "Maj7 add +11", "Maj7b5", "Maj7#5", "Maj7#11", "Sus",
        "Sus2", "Aug", "minor", "minor 6", "minor 6/9", "minor 7", "minor 7b5", "minor 9", "minor 11",
        "minor 11b5", "minor M7", "Dim 7", "Dim", "7", "9", "11", "13", "13b9", "13(6)", "7b5", "7#5", "7b9",
        "7#9", "7b9/#5", "7#9/b5", "7#9/#5", "7b9/b5", "7sus", "9b5", "9#5", "9#11"};
    EXPECT_EQ(Types, Expected);
}

TEST(ChordFormulaTable, SplitsALineIntoItsColumns)
{
    struct Case {
        const char* Line;
        bool Matches;
        const char* Type;
        const char* Symbol;
        const char* Degrees;
    };
    // A line matches only with two commas. Blanks around the type and symbol are dropped, and the
    // degree list ends at the first blank or tab, so the trailing "Maj" or "Dom" is not part of
    // it.
    const Case Cases[] = {
        {"Sus2,sus2      ,1-2-5-9 Maj", true, "Sus2", "sus2", "1-2-5-9"},
        {"13,  13,           1-3-5-b7-11-13 Dom", true, "13", "13", "1-3-5-b7-11-13"},
        {"minor,     m,  1-b3-5 Min", true, "minor", "m", "1-b3-5"},
        {"7b9,  7(b9), 1-3-b7-b9 Dom", true, "7b9", "7(b9)", "1-3-b7-b9"},
        {"Power,5,1-5", true, "Power", "5", "1-5"},
        {"  Wide ,w,1-5\tMaj  ", true, "Wide", "w", "1-5"}, // a tab ends the degree list too
        {"NoList,n,", true, "NoList", "n", ""},
        {"Power 1-5", false, "", "", ""},
        {"One,comma 1-5", false, "", "", ""},
        {"", false, "", "", ""},
        {"   \t", false, "", "", ""},
    };
    for (const Case& C : Cases) {
        const auto L = SplitFormulaLine(C.Line);
        // Has to stop the test on a mismatch; the lines below read through L, and lines that
        // should not match are skipped before that.
        ASSERT_EQ(L.has_value(), C.Matches) << C.Line;
        if (!L)
            continue;
        EXPECT_EQ(L->TypeName, C.Type) << C.Line;
        EXPECT_EQ(L->Symbol, C.Symbol) << C.Line;
        EXPECT_EQ(L->DegreeList, C.Degrees) << C.Line;
    }
    const TChordFormulaTable Table = BuiltIns();
    // Rows count from 0. The indexes -1 and 75 lie just outside the 75 rows and must still get an
    // answer instead of a read outside the table.
    EXPECT_EQ(FormulaRow(Table, 7), "Maj7,  Maj7,  1-3-5-7 Maj");
    EXPECT_EQ(FormulaRow(Table, -1), "");
    EXPECT_EQ(FormulaRow(Table, 75), "");
}

TEST(ChordFormulaTable, DegreesAndRootsHaveTheirHalfSteps)
{
    // Degrees above the octave keep counting instead of wrapping: 9 is 14, which is 2 plus 12.
    // Different names may share a number, as #5 and b6 do with 8.
    const std::pair<const char*, int32_t> Degrees[] = {{"1", 0}, {"b2", 1}, {"2", 2}, {"b3", 3}, {"3", 4},
        {"4", 5}, {"b5", 6}, {"5", 7}, {"#5", 8}, {"b6", 8}, {"6", 9}, {"bb7", 9}, {"b7", 10}, {"7", 11},
        {"octave", 12}, {"b9", 13}, {"9", 14}, {"#9", 15}, {"10", 16}, {"11", 17}, {"#11", 18}, {"12", 19},
        {"b13", 20}, {"13", 21}, {"#13", 22}};
    for (const auto& [Name, Semitones] : Degrees) {
        TFormulaMessages Messages;
        EXPECT_EQ(DegreeSemitones(Name, &Messages), Semitones) << Name;
        EXPECT_TRUE(Messages.empty()) << Name;
    }
    // The look-up is exact in case and blanks. An unknown name answers 0, the same as the root
    // "1", so only the message tells the two apart.
    for (const char* Unknown : {"B3", "Octave", " 3", "", "14"}) {
        TFormulaMessages Messages;
        EXPECT_EQ(DegreeSemitones(Unknown, &Messages), 0) << Unknown;
        EXPECT_EQ(Messages, TFormulaMessages{"Failed getting subscript: deg := " + std::string(Unknown)});
    }
    // Roots count half steps up from E, which puts C at 8. Only upper-case names are known, and
    // anything else gives 0 and so passes for E.
    const std::pair<const char*, int32_t> Roots[] = {{"E", 0}, {"F", 1}, {"F#", 2}, {"GB", 2}, {"G", 3},
        {"G#", 4}, {"AB", 4}, {"A", 5}, {"A#", 6}, {"BB", 6}, {"B", 7}, {"C", 8}, {"C#", 9}, {"DB", 9},
        {"D", 10}, {"D#", 11}, {"EB", 11}, {"Db", 0}, {"c", 0}, {" C", 0}, {"H", 0}, {"", 0}};
    for (const auto& [Root, Index] : Roots)
        EXPECT_EQ(FormulaRootIndex(Root), Index) << Root;
}

TEST(ChordFormulaTable, ParsesAndSpellsFormulas)
{
    TCFormula F = Parsed("1-3-5");
    EXPECT_EQ(F.Count, 3);
    EXPECT_EQ(F.Degrees[2], "5");
    EXPECT_EQ(Parsed("").Count, 1); // one empty degree
    EXPECT_EQ(Parsed("1--5").Degrees[1], "");
    // More than 13 degrees: the rest is dropped instead of written past the record.
    const TCFormula Long = Parsed("1-2-3-4-5-6-7-8-9-10-11-12-13-b13-#13");
    // The list counts 1, 2, 3 and on to 13, so the thirteenth degree is "13" at index 12, and b13
    // and #13 are the two dropped.
    EXPECT_EQ(Long.Count, 13);
    EXPECT_EQ(Long.Degrees[12], "13");

    struct Case {
        const char* Root;
        const char* Formula;
        const char* Tones;
    };
    // A tone is the root's index plus the degree's half steps, counted round the twelve notes from
    // E and named with sharps. For C with b3 that is 8 + 3 = 11, D#; with 5 it is 8 + 7 = 15,
    // which comes round to 3, G.
    const Case Cases[] = {
        {"C", "1-b3-5-b7", "C/1 D#/b3 G/5 A#/b7"}, {"DB", "1-3-5", "C#/1 F/3 G#/5"},
        {"C#", "1-3-5", "C#/1 F/3 G#/5"},
        {"Db", "1-3-5", "E/1 G#/3 B/5"},        // mixed case is not a root name: counts as E
        {"D#", "1-#13-13", "D#/1 C#/#13 C/13"}, // the highest index the spelling reaches
        {"A", " 1 - 3 -5", "A/1 C#/3 E/5"},     // degrees are trimmed before the look-up
        {"G", "1-x-5", "G/1 G/x D/5"},          // an unknown degree spells as the root
    };
    for (const Case& C : Cases) {
        TCFormula S = Parsed(C.Formula);
        SpellFormula(C.Root, S);
        EXPECT_EQ(Tones(S), C.Tones) << C.Root << " " << C.Formula;
    }
    TCFormula Empty = Parsed("-3-5");
    SpellFormula("C", Empty);
    EXPECT_EQ(Empty.Notes[1], ""); // an empty first degree leaves the record alone
}

TEST(ChordFormulaTable, ReordersTones)
{
    struct Case {
        const char* Formula;
        const char* Rotated;
        const char* Reversed;
        const char* Spread;
    };
    // The spread is a fixed rearrangement for each tone count. Four tones come out as 3rd, 4th,
    // 1st, 2nd, and five as 2nd, 5th, 4th, 1st, 3rd; with one, three or seven tones the order
    // stays as it was.
    const Case Cases[] = {
        {"1-3-5", "3-5-1", "5-3-1", "1-3-5"},
        {"1-3-5-b7", "3-5-b7-1", "b7-5-3-1", "5-b7-1-3"},
        {"1-3-5-b7-9", "3-5-b7-9-1", "9-b7-5-3-1", "3-9-b7-1-5"},
        {"1-3-5-b7-9-13", "3-5-b7-9-13-1", "13-9-b7-5-3-1", "5-13-b7-3-1-9"},
        {"1-3-5-b7-9-11-13", "3-5-b7-9-11-13-1", "13-11-9-b7-5-3-1", "1-3-5-b7-9-11-13"},
        {"1", "1", "1", "1"},
    };
    for (const Case& C : Cases) {
        TCFormula F = Parsed(C.Formula);
        // Marker values, set so that the loop below can see whether each reordering carries them
        // over.
        F.Symbol = "s";
        F.TypeName = "t";
        SpellFormula("C", F);
        for (const auto& [R, Want] : {std::pair{RotateFormula(F), C.Rotated},
                 std::pair{ReverseFormula(F), C.Reversed}, std::pair{SpreadFormula(F), C.Spread}}) {
            EXPECT_EQ(R.Formula, Want) << C.Formula;
            EXPECT_EQ(R.Count, F.Count);
            EXPECT_EQ(R.Symbol, "s");
            EXPECT_EQ(R.TypeName, "t");
            // Note and degree move together.
            TCFormula Respelled = Parsed(R.Formula);
            // Spells the reordered formula text from scratch. Equal tones then mean that the
            // reordering moved the notes along with the degrees and did not just rewrite the text.
            SpellFormula("C", Respelled);
            EXPECT_EQ(Tones(R), Tones(Respelled)) << C.Formula;
        }
    }
}

TEST(ChordFormulaTable, ExpandsEveryRowOfAType)
{
    const TChordFormulaTable Table = BuiltIns();
    const TCFArray Minor7 = ExpandBuiltInFormulas(Table, "c", "minor 7");
    // Each row gives three passes of one order per tone: the rotations of the formula, of its
    // reversal, and of the spread of that reversal. Four tones fill 0 to 11 here, and the
    // three-tone row fills 12 to 20.
    ASSERT_EQ(Minor7.size(), 21u); // row 29: 3 x 4, row 30: 3 x 3
    EXPECT_EQ(Tones(Minor7[0]), "C/1 D#/b3 G/5 A#/b7");
    EXPECT_EQ(Minor7[0].Formula, "1-b3-5-b7");
    EXPECT_EQ(Minor7[1].Formula, "b3-5-b7-1");
    EXPECT_EQ(Minor7[4].Formula, "b7-5-b3-1"); // pass 2: the reversal
    EXPECT_EQ(Minor7[8].Formula, "b3-1-b7-5"); // pass 3: the spread of the reversal
    EXPECT_EQ(Minor7[11].Formula, "5-b3-1-b7");
    EXPECT_EQ(Minor7[12].Formula, "1-b3-b7"); // row 30
    EXPECT_EQ(Minor7[15].Formula, "b7-b3-1");
    // Repeated orders are kept, so the count of a type stays at three times the tones of its rows.
    EXPECT_EQ(Minor7[18].Formula, Minor7[15].Formula); // three tones: the spread changes nothing
    for (const TCFormula& F : Minor7) {
        EXPECT_EQ(F.Symbol, "m7");
        EXPECT_EQ(F.TypeName, "minor 7");
    }
    // Letter case in the type name makes no difference, but the whole name has to match, as the
    // next line shows.
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "C", "MINOR 7"), Minor7);
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "C", "minor").size(), 9u); // "minor" is not "minor 7"
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "C", "13").size(), 108u);
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "C", "Sus2")[0].Symbol, "sus2");
    EXPECT_TRUE(ExpandBuiltInFormulas(Table, "C", "Power").empty());
    EXPECT_TRUE(ExpandBuiltInFormulas(Table, "C", "").empty());
    // A flat root written in mixed case is upper-cased before spelling.
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "Db", "Major")[0].Notes[0], "C#");
}

TEST(ChordFormulaTable, StopsAtTheOrderLimit)
{
    TChordFormulaTable Table = BuiltIns();
    for (int I = 0; I < 3; ++I)
        Table.push_back("13,13,1-3-5-b7-9-13"); // 18 orders each: 108 + 54 would pass 149
    const TCFArray Orders = ExpandBuiltInFormulas(Table, "C", "13");
    // The limit can cut inside a row: 108 + 18 + 18 = 144 orders leave room for only 5 of the
    // third added row.
    ASSERT_EQ(Orders.size(), 149u);
    // Index 148 is the fifth order of the third added row, and 18 places back is the fifth order
    // of the second, whose formula is the same.
    EXPECT_EQ(Orders[148].Formula, Orders[148 - 18].Formula);
}

TEST(ChordFormulaTable, ReportsAnUnknownDegreeEachTimeItIsSpelled)
{
    TChordFormulaTable Table = BuiltIns();
    Table.push_back("Odd,o,1-x9-5");
    TFormulaMessages Messages;
    const TCFArray Orders = ExpandBuiltInFormulas(Table, "C", "Odd", &Messages);
    // Three degrees make 9 orders, each spelled once, so the unknown degree is reported 9 times.
    // The orders holding it are kept.
    EXPECT_EQ(Orders.size(), 9u);
    EXPECT_EQ(Messages.size(), 9u);
    EXPECT_EQ(Messages[0], "Failed getting subscript: deg := x9");
}

TEST(ChordFormulaTable, UserFormulaOrders)
{
    const TCFormula F = ExpandUserFormula("c", "1-3-5");
    EXPECT_EQ(Tones(F), "G/5 C/1 E/3"); // the last tone first
    EXPECT_EQ(F.Symbol, "");
    EXPECT_EQ(F.TypeName, "");
    const TCFArray Orders = UserFormulaToneOrders("C", "1-3-5-b7");
    ASSERT_EQ(Orders.size(), 7u); // the formula, 4 rotations, spread, reversal
    // Order 0 is the formula with its last tone moved to the front, and the others are built from
    // that: four rotations ending where it began, then its spread, then its reversal.
    EXPECT_EQ(Orders[0].Formula, "b7-1-3-5");
    EXPECT_EQ(Orders[1].Formula, "1-3-5-b7");
    EXPECT_EQ(Orders[4], Orders[0]);
    EXPECT_EQ(Orders[5].Formula, "3-5-b7-1");
    EXPECT_EQ(Orders[6].Formula, "5-3-1-b7");
    // Fourteen degrees are cut to 13 by the parser, and 13 rotations plus the three other orders
    // make 16.
    EXPECT_EQ(UserFormulaToneOrders("C", "1-2-3-4-5-6-7-8-9-10-11-12-13-b13").size(), 16u);
}

TEST(ChordFormulaTable, ReadsUserFormulaText)
{
    TChordFormulaTable Table;
    TFormulaMessages Messages;
    // Mixes a byte order mark with CR LF, LF and lone CR line ends. The P after \xBF ends the hex
    // escape; a name starting with A to F there would be read as part of it.
    AppendUserFormulaText(Table,
        "\xEF\xBB\xBFPower,5,1-5\r\n"
        "\r\n"
        "Too many,tm,1-2-3-4-5-6-7-8-9-10-11-12-13-b13 Dom\n"
        "Power 1-5\r"
        "Thirteen,t13,1-2-3-4-5-6-7-8-9-10-11-12-13\n",
        Messages);
    EXPECT_EQ(Table,
        (TChordFormulaTable{"Power,5,1-5", "", "Power 1-5", "Thirteen,t13,1-2-3-4-5-6-7-8-9-10-11-12-13"}));
    EXPECT_EQ(Messages,
        TFormulaMessages{
            "User_Chord_Formulas.txt, line 3: a formula holds at most 13 degrees; the line is skipped."});
    const TCFArray Power = ExpandBuiltInFormulas(Table, "A", "power");
    ASSERT_EQ(Power.size(), 6u);
    EXPECT_EQ(Power[0].Symbol, "5");
    EXPECT_EQ(Tones(Power[0]), "A/1 E/5");
    EXPECT_EQ(ExpandBuiltInFormulas(Table, "A", "Thirteen").size(), 39u);

    // Many such lines: one message with their count and the first ones by number.
    Messages.clear();
    std::string Many = "a,b,1\n";
    for (int I = 0; I < 3; ++I)
        Many += "Too many,tm,1-2-3-4-5-6-7-8-9-10-11-12-13-b13\n";
    AppendUserFormulaText(Table, Many, Messages);
    EXPECT_EQ(Messages,
        TFormulaMessages{"User_Chord_Formulas.txt: 3 lines hold more than 13 degrees, the most a "
                         "formula holds, and are skipped: lines 2, 3 and 4."});
    Messages.clear();

    TChordFormulaTable Empty;
    AppendUserFormulaText(Empty, "", Messages);
    EXPECT_TRUE(Empty.empty());
    AppendUserFormulaText(Empty, "a,b,1\n\n", Messages);
    // A line end closes a line and does not open another: the second one closes an empty line,
    // which makes two rows, not three.
    EXPECT_EQ(Empty, (TChordFormulaTable{"a,b,1", ""}));
}

TEST_F(UserFormulaFile, LoadsAfterTheBuiltInRows)
{
    Write("Power,5,1-5\n");
    TFormulaMessages Messages;
    const TChordFormulaTable Table = LoadChordFormulas(Dir.string() + "/", Messages);
    ASSERT_EQ(Table.size(), 76u);
    EXPECT_EQ(Table[75], "Power,5,1-5");
    EXPECT_EQ(Table[0], BuiltInChordFormulas[0]);
    EXPECT_TRUE(Messages.empty());
    // A folder with or without its closing slash leads to the same path, and the tests here load
    // with both forms.
    EXPECT_EQ(UserFormulaPath("/a/b"), "/a/b/User_Chord_Formulas.txt");
    EXPECT_EQ(UserFormulaPath("/a/b/"), "/a/b/User_Chord_Formulas.txt");
}

TEST_F(UserFormulaFile, AMissingFileIsNoError)
{
    TFormulaMessages Messages;
    EXPECT_EQ(LoadChordFormulas(Dir.string(), Messages).size(), 75u);
    // A missing folder counts the same as a missing file: the built-in rows alone, and no message.
    EXPECT_EQ(LoadChordFormulas((Dir / "no such folder").string(), Messages).size(), 75u);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(UserFormulaFile, AnUnreadableFileIsReported)
{
    // A folder under the file's name exists but cannot be read as text. Unlike removed
    // permissions, this also works when the tests run as root.
    std::filesystem::create_directory(Dir / std::string(UserFormulaFileName));
    TFormulaMessages Messages;
    EXPECT_EQ(LoadChordFormulas(Dir.string(), Messages).size(), 75u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Could not read"), std::string::npos);
}

// A user row counts in the search of the type it names, after the built-in rows of that type.
TEST(ChordFormulaTable, AUserRowJoinsTheSearchOfItsType)
{
    TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    TFormulaMessages Messages;
    AppendUserFormulaText(Table, "minor 7,m7,1-b3-b7\nPower,5,1-5\n", Messages);
    EXPECT_TRUE(Messages.empty());
    const TCFArray Orders = ExpandBuiltInFormulas(Table, "C", "minor 7");
    // The built-in rows of the type give 21 orders, and the three tones of the user row add 3 x 3
    // = 9.
    ASSERT_EQ(Orders.size(), 21u + 9u);
    // Index 21 is the first order after the built-in ones, so the user row was searched last and
    // starts with its formula as written.
    EXPECT_EQ(Orders[21].Formula, "1-b3-b7");
    // The picker's type names are fixed: none of them reaches the "Power" row.
    for (int32_t Label = 1; Label <= 45; ++Label)
        EXPECT_NE(UpperCase(ChordTypeName(Label)), "POWER") << Label;
}
