/*
 * Checks how a chord gets onto the piano picture and into the text line made from it.
 * ShowPianoChord colours keys of a TInstrumentDisplay from a formula row, a key name and an octave
 * shift; Lit then reduces the display to its recoloured notes, so that a whole chord is compared
 * at once. The display carries state from call to call: FPianoKeys has the colours shown and
 * FKeyColors the remembered ones. BuildPianoChordLine reads the display as the last call left it,
 * so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <map>

#include "chords/PianoChords.h"

namespace {

TChordFormulaTable Table()
{
    return TChordFormulaTable(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
}

// MIDI note -> displayed colour of every key not in its natural colour.
std::map<int32_t, uint32_t> Lit(const TInstrumentDisplay& D)
{
    std::map<int32_t, uint32_t> M;
    // Keys count from 1, so element 0 of both arrays is left out.
    for (int32_t K = 1; K <= PianoKeyCount; ++K)
        if (D.FPianoKeys[static_cast<size_t>(K)].Color != D.FKeyDefaultColors[static_cast<size_t>(K)])
            M[D.FPianoKeys[static_cast<size_t>(K)].Note] = D.FPianoKeys[static_cast<size_t>(K)].Color;
    return M;
}

constexpr uint32_t R = InstrumentColors::Red, Y = InstrumentColors::Yellow;

} // namespace

TEST(PianoChords, RootKeys)
{
    const TInstrumentDisplay D = NewInstrumentDisplay();
    // The roots run from E 52 up to D# 63, which puts C at 60 above A# at 58.
    const std::pair<const char*, int32_t> Roots[] = {{"E", 52}, {"F", 53}, {"F#", 54}, {"G", 55}, {"G#", 56},
        {"A", 57}, {"A#", 58}, {"B", 59}, {"C", 60}, {"C#", 61}, {"D", 62}, {"D#", 63}};
    for (const auto& [Name, Note] : Roots)
        EXPECT_EQ(PianoChordRootNote(D, Name), Note) << Name;
    EXPECT_EQ(PianoChordRootNote(D, "H"), -1);
    EXPECT_EQ(PianoChordRootName(" A#/Bb "), "A#");
    EXPECT_EQ(PianoChordRootName("C"), "C");
}

TEST(PianoChords, LightsTheChordOfARow)
{
    const TChordFormulaTable T = Table();
    struct Case {
        const char* Key;
        int32_t Row, Shift;
        std::map<int32_t, uint32_t> Expected;
    };
    // One shift step is twelve notes: D# is 63, so a shift of 2 starts its chord at 87.
    const Case Cases[] = {
        {"C", 0, 0, {{60, R}, {64, Y}, {67, Y}}},
        {"C", 0, 2, {{84, R}, {88, Y}, {91, Y}}},
        {"C", 0, -2, {{36, R}, {40, Y}, {43, Y}}},
        {"C", 0, 3, {{60, R}, {64, Y}, {67, Y}}},                         // no shift outside -2..2
        {"D#/Eb", 48, 2, {{87, R}, {91, Y}, {94, Y}, {97, Y}, {104, Y}}}, // the 13th, 108, is left out
        {"A#/Bb", 29, 0, {{58, R}, {61, Y}, {65, Y}, {68, Y}}},
    };
    for (const Case& C : Cases) {
        TInstrumentDisplay D = NewInstrumentDisplay();
        EXPECT_TRUE(ShowPianoChord(D, "Piano", T, C.Row, C.Key, false, C.Shift, true));
        EXPECT_EQ(Lit(D), C.Expected) << C.Key << " " << C.Row << " " << C.Shift;
        EXPECT_EQ(D.FKeyColors, NewInstrumentDisplay().FKeyColors); // not stored
    }
    TInstrumentDisplay D = NewInstrumentDisplay();
    EXPECT_FALSE(ShowPianoChord(D, "Piano", T, 0, "Xy", true, 0, true));
    EXPECT_TRUE(Lit(D).empty());
    EXPECT_TRUE(ShowPianoChord(D, "Mandolin", T, 0, "C", true, 0, true)); // fretted pages: nothing
    EXPECT_TRUE(Lit(D).empty());
}

TEST(PianoChords, StoreClearAndTheLine)
{
    const TChordFormulaTable T = Table();
    TInstrumentDisplay D = NewInstrumentDisplay();
    // The last argument is false here, so each octave is added to the ones already lit: five
    // octaves of three notes give 15.
    for (int32_t Octave = -2; Octave <= 2; ++Octave)
        ShowPianoChord(D, "Piano", T, 0, "C", true, Octave, false);
    EXPECT_EQ(Lit(D).size(), 15u); // every C, E and G from 36 to 91
    EXPECT_EQ(D.FKeyColors[static_cast<size_t>(D.FNoteToKey[36])], R);
    EXPECT_EQ(D.FKeyColors[static_cast<size_t>(D.FNoteToKey[91])], Y);
    ShowPianoChord(D, "Piano", T, 0, "C", false, 0, true); // clear forgets the remembered chord
    EXPECT_EQ(Lit(D).size(), 3u);
    EXPECT_EQ(D.FKeyColors, NewInstrumentDisplay().FKeyColors);

    EXPECT_EQ(BuildPianoChordLine(D, "C", "Major", " Q"), "C Major, 60, 64, 67, x, x, x, x, x, x, x,  Q");
    ShowPianoChord(D, "Piano", T, 0, "D", false, 0, true);
    // The notes are not sorted: D gives 62, 69, 66. Unused places up to ten are filled with x.
    EXPECT_EQ(BuildPianoChordLine(D, "D", "Major", " Q"), "D Major, 62, 69, 66, x, x, x, x, x, x, x,  Q");
    ShowPianoChord(D, "Piano", T, 29, "A#/Bb", false, 0, true);
    EXPECT_EQ(BuildPianoChordLine(D, "A#/Bb", "minor 7", " H"),
        "A#/Bb minor 7, 65, 58, 61, 68, x, x, x, x, x, x,  H");
    EXPECT_EQ(BuildPianoChordLine(NewInstrumentDisplay(), "C", "Major", " Q"),
        "C Major, x, x, x, x, x, x, x, x, x, x,  Q");
}
