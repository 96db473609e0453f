/*
 * Checks that the tables behind the key, chord type and scale pickers agree with one another and
 * with the data they point into. A chord type label names a row of the built-in formulas, and that
 * row must carry the label's type name; a scale text must split into steps that add up to one
 * octave.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "chords/ChordFormulas.h"
#include "chords/PickerTables.h"
#include "song/ScaleDisplay.h"

TEST(PickerTables, KeyNames)
{
    const char* Names[] = {
        "", "A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", ""};
    // Both ends of the range, 0 and 13, are blank entries, and -1 gives an empty name too.
    for (int32_t Key = 0; Key <= 13; ++Key)
        EXPECT_EQ(KeyName(Key), Names[Key]) << Key;
    EXPECT_EQ(KeyName(-1), "");
    EXPECT_EQ(KeyName(DefaultSelectedKey), "C");
}

TEST(PickerTables, EveryChordTypeLabelPicksARowOfItsType)
{
    std::set<int32_t> Numbers;
    for (const TChordTypeLabel& L : ChordTypeLabels) {
        Numbers.insert(L.Number);
        const auto Line = SplitFormulaLine(BuiltInChordFormulas.at(static_cast<size_t>(L.Row)));
        ASSERT_TRUE(Line) << L.Number;
        EXPECT_EQ(Line->TypeName, ChordTypeName(L.Number)) << L.Number;
        // Compares addresses: if two labels had the same number, the lookup could return only one
        // of them and the other would fail here.
        EXPECT_EQ(FindChordTypeLabel(L.Number), &L);
        EXPECT_EQ(L.Hint.empty(), L.Hidden && L.Number != 15) << L.Number; // hidden Sus2 keeps its hint
    }
    // Numbers 1 to 45 without 24 make 44.
    EXPECT_EQ(Numbers.size(), 44u);
    EXPECT_EQ(Numbers.count(24), 0u);
    EXPECT_EQ(*Numbers.begin(), 1);
    EXPECT_EQ(*Numbers.rbegin(), 45);
    EXPECT_EQ(ChordTypeName(5), "Maj7");
    EXPECT_EQ(FindChordTypeLabel(5)->Row, 7);
    EXPECT_EQ(ChordTypeName(24), "");
    EXPECT_EQ(ChordTypeName(0), "");
    EXPECT_EQ(ChordTypeName(46), "");
    EXPECT_EQ(ChordTypeName(-1), "");
    EXPECT_EQ(FindChordTypeLabel(24), nullptr);
    EXPECT_EQ(FindChordTypeLabel(46), nullptr);
}

TEST(PickerTables, ScaleTypeTextsArePaddedAndCloseTheOctave)
{
    size_t InGroups = 0;
    for (const TScaleTypeGroup& G : ScaleTypeGroups)
        InGroups += G.Scales.size();
    EXPECT_EQ(InGroups, ScaleTypeTexts.size());
    EXPECT_EQ(ScaleTypeGroups[3].Heading, "Rock and Blues");
    EXPECT_EQ(ScaleTypeGroups[3].Scales[2], "Blues Scale                 =MWHHMW");
    EXPECT_EQ(ScaleTypeTexts[0], DefaultScaleDefinition);
    for (std::string_view S : ScaleTypeTexts) {
        EXPECT_EQ(S.find('='), 28u) << S;
        const std::vector<int32_t> Steps = ReadScaleSteps(ScaleStepsOf(S));
        // Steps start at column 29, one letter each: MWHHMW is 3+2+1+1+3+2 = 12.
        EXPECT_EQ(Steps.size(), S.size() - 29) << S;
        EXPECT_EQ(std::accumulate(Steps.begin(), Steps.end(), 0), 12) << S;
    }
}
