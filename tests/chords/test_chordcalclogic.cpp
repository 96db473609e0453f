/*
 * Checks the text helpers of the chord calculator and the formulas a user builds from checked
 * scale degrees. The tests call plain functions and compare the answers with literal values; those
 * that loop over cases add the case to the failure text. Box finds a check box by name, so the
 * user chord tests do not depend on the order of DegreeBoxes.
 */
#include <gtest/gtest.h>

#include "chords/ChordCalcLogic.h"
#include "chords/UserChord.h"
#include "song/TabLine.h"

namespace {

TTabStorage Page(const char* Word)
{
    return NewInstrumentPage(Word);
}

// Answers -1 for an unknown name. The tests use the answer as an index straight away, so a name
// passed here must exist in DegreeBoxes.
int32_t Box(std::string_view Name)
{
    for (std::size_t I = 0; I < DegreeBoxes.size(); ++I)
        if (DegreeBoxes[I].Name == Name)
            return static_cast<int32_t>(I);
    return -1;
}

} // namespace

TEST(ChordCalcLogic, RootLabelAndCaptions)
{
    EXPECT_EQ(RootOfLabel("C#/Db"), "C#");
    EXPECT_EQ(RootOfLabel("C"), "C");
    EXPECT_EQ(MelodyCaption("C", "Major"), "Find \"C Major\" with:");
    // The token arrives with a leading blank, which the label drops.
    EXPECT_EQ(DurationLabelText(" .Q"), "Set note duration for chords (.Q)");
}

TEST(ChordCalcLogic, MelodyLists)
{
    const TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    EXPECT_EQ(MelodyNotes(Table, "C", "Major"), (std::vector<std::string>{"C", "E", "G"}));
    // The flat third and seventh are spelled as sharps: D# and A#, not Eb and Bb.
    EXPECT_EQ(MelodyNotes(Table, "C", "minor 7"), (std::vector<std::string>{"C", "D#", "G", "A#"}));
    EXPECT_TRUE(MelodyNotes(Table, "C", "nothing").empty());
    // The index is the number passed in. Only 3 to 6 give names, two fewer than the number: 5
    // gives "1", "2", "3".
    const std::vector<std::vector<std::string>> Strings = {
        {}, {}, {}, {"1"}, {"1", "2"}, {"1", "2", "3"}, {"1", "2", "3", "4"}, {}};
    for (int32_t N = 0; N < static_cast<int32_t>(Strings.size()); ++N)
        EXPECT_EQ(MelodyStrings(N), Strings[static_cast<std::size_t>(N)]) << N;
}

TEST(ChordCalcLogic, KeyLinesBackToEditorLines)
{
    struct TCase {
        const char* Word;
        std::string Key;
        int32_t Strings;
        std::string Token;
        std::string Line;
    };
    // A key line holds the chord name, one fret per string, then the notes and degrees, which the
    // editor line drops. Frets are padded and -1 turns into x. The lines with fret 99 or too few
    // frets keep their text unpadded and end in W instead of the duration token.
    const TCase Cases[] = {
        {"GUITAR", "C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3", 6, " Q",
            "C Major,  x,  3,  2,  0,  1,  0, Q"},
        {"MANDOLIN", "G Major, 0, 0, 2, 3, G, D, B, G, 1, 5, 3, 1", 4, " .E", "G Major,  0,  0,  2,  3, .E"},
        {"MANDOLIN", "G Major, 0, 99, 2, 3, G, D, B, G, 1, 5, 3, 1", 4, " Q", "G Major, 0, 99, 2, 3,W"},
        {"MANDOLIN", "G Major, 0", 4, " Q", "G Major, 0W"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(KeyToEditorLine(C.Key, C.Strings, Page(C.Word), C.Token), C.Line) << C.Key;
}

TEST(ChordCalcLogic, PlayLine)
{
    // Frets are read from index 5 downwards, as many as the string count: with 4 strings, indexes
    // 5, 4, 3 and 2 give 5, 3, X, 2.
    EXPECT_EQ(PlayChordLine({-1, -1, 2, -1, 3, 5}, 4), "PlayChord, 5,3,X,2,Q");
    EXPECT_EQ(PlayChordLine({0, 1, 0, 2, 3, -1}, 6), "PlayChord, X,3,2,0,1,0,Q");
    // String counts of 2 and 7 give an empty line.
    EXPECT_EQ(PlayChordLine({0, 1, 0, 2, 3, -1}, 2), "");
    EXPECT_EQ(PlayChordLine({0, 1, 0, 2, 3, -1}, 7), "");
}


TEST(UserChord, DefaultsSpellCMajor)
{
    const TUserFormula U = BuildUserFormula(DefaultDegreeChecks(), "C", 4, "Mandolin");
    EXPECT_EQ(U.Formula.Formula, "1-3-5");
    EXPECT_EQ(U.Formula.Symbol, "   1-3-5");
    EXPECT_EQ(U.Formula.TypeName, "   1-3-5");
    EXPECT_EQ(U.Formula.Count, 3);
    EXPECT_EQ(U.Formula.Notes[0], "C");
    EXPECT_EQ(U.Formula.Notes[1], "E");
    EXPECT_EQ(U.Formula.Notes[2], "G");
    EXPECT_TRUE(U.Warning.empty());
    // With no strings the record stays empty, even though the default degrees are checked.
    EXPECT_EQ(BuildUserFormula(DefaultDegreeChecks(), "C", 0, "Mandolin").Formula.Count, 0);
}

TEST(UserChord, NotesFromSharpAndFlatRoots)
{
    struct TCase {
        std::string Root, Degree, Note;
    };
    // Notes come out as sharps whatever the root's spelling. Gb with b7 is ten half steps above
    // F#, which is E. The unknown root H counts as E, so its third is G#.
    const TCase Cases[] = {{"Db", "1", "C#"}, {"Db", "3", "F"}, {"Db", "5", "G#"}, {"Gb", "b7", "E"},
        {"C", "13", "A"}, {"D#", "#13", "C#"}, {"H", "3", "G#"}};
    for (const TCase& C : Cases)
        EXPECT_EQ(NoteForDegree(C.Root, C.Degree), C.Note) << C.Root << " " << C.Degree;
}

TEST(UserChord, TwinsAndTheStringLimit)
{
    TDegreeChecks Checks = DefaultDegreeChecks();
    Checks[static_cast<std::size_t>(Box("cbflat2"))] = true;
    // The rule runs after each check, with the box just set: b2 and b9 name the same note an
    // octave apart, and the later choice clears the earlier one.
    ApplyTwinRule(Checks, Box("cbflat2"));
    Checks[static_cast<std::size_t>(Box("cbflat9"))] = true;
    ApplyTwinRule(Checks, Box("cbflat9"));
    EXPECT_FALSE(Checks[static_cast<std::size_t>(Box("cbflat2"))]);
    EXPECT_TRUE(Checks[static_cast<std::size_t>(Box("cbflat9"))]);
    // Every pair is mutual.
    for (std::size_t I = 0; I < DegreeBoxes.size(); ++I)
        if (DegreeBoxes[I].Twin >= 0) {
            EXPECT_EQ(
                DegreeBoxes[static_cast<std::size_t>(DegreeBoxes[I].Twin)].Twin, static_cast<int32_t>(I));
        }
    // Root, 3, 5, b9 fit four strings; a fifth degree does not.
    EXPECT_EQ(BuildUserFormula(Checks, "C", 4, "Mandolin").Formula.Formula, "1-3-5-b9");
    // The root takes one of the four strings, which is why the warning speaks of 3 degrees. The
    // formula text is then empty, but Count still tells how many were checked, root included.
    Checks[static_cast<std::size_t>(Box("cbminor7"))] = true;
    const TUserFormula U = BuildUserFormula(Checks, "C", 4, "Mandolin");
    EXPECT_EQ(U.Warning, "No more than 3 scale degrees may be selected for Mandolin");
    EXPECT_EQ(U.Formula.Formula, "");
    EXPECT_EQ(U.Formula.Count, 5);
}
