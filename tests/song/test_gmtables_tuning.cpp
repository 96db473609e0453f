/*
 * Pins the texts and numbers of the patch, drum and tuning tables, and the conversions between a
 * tuning string, its six box values and the notes to play. A tuning string is read as six
 * two-digit pairs, one for each box, where 24 leaves a string at its standard pitch. The tuning
 * tests go from single box texts through the presets offered for a string count to full round
 * trips.
 */
#include <gtest/gtest.h>

#include "song/GmPatches.h"
#include "song/TuningPresets.h"

TEST(GmPatches, CaptionsFamiliesAndAuditions)
{
    EXPECT_EQ(PatchCaption(0), "Acoustic Grand Piano (0)");
    EXPECT_EQ(PatchCaption(26), "Electic Guitar (jazz) (26)"); // stored with songs as spelled
    EXPECT_EQ(PatchCaption(127), "Gunshot (127)");
    EXPECT_EQ(PatchCaption(128), "");
    EXPECT_EQ(PatchCaption(-1), "");
    for (int P = 0; P < 128; ++P)
        EXPECT_TRUE(PatchCaption(P).ends_with("(" + std::to_string(P) + ")")) << P;
    EXPECT_EQ(PatchFamilyTable[0], "Keyboards");
    EXPECT_EQ(PatchFamilyTable[15], "Sound Effects");
    EXPECT_EQ(PatchAuditionNote(32), 52);
    EXPECT_EQ(PatchAuditionNote(24), 60);
    // Programs 87 and 88 sit on either side of a change of audition note, from 52 to 60.
    EXPECT_EQ(PatchAuditionNote(87), 52);
    EXPECT_EQ(PatchAuditionNote(88), 60);
    EXPECT_EQ(InstrumentDirectiveLine(24), "*Instrument Acoustic Guitar(nylon)");
}

TEST(GmPatches, DrumLabels)
{
    EXPECT_EQ(DrumLabelTable.size(), 47u);
    EXPECT_EQ(DrumLabelTable[3].Caption, "40 Snare Drum 2 ");
    EXPECT_EQ(DrumCaptionKey(DrumLabelTable[3].Caption), 40);
    // The array is indexed by the key itself, so counting up to key 81 takes 82 slots. Keys 35 to
    // 81 are 47 values and the table has 47 labels, so one hit for each leaves no room for a stray
    // key.
    int Keys[82] = {};
    for (const TDrumLabel& L : DrumLabelTable)
        ++Keys[DrumCaptionKey(L.Caption)];
    for (int K = 35; K <= 81; ++K)
        EXPECT_EQ(Keys[K], 1) << K; // every percussion key once
}

TEST(TuningPresets, BoxTextsAndCaptions)
{
    EXPECT_EQ(TuningBoxItemText(1, 24), "(E)");
    EXPECT_EQ(TuningBoxItemText(6, 24), "(E)");
    // A box value is an offset from 24 in half steps: 22 lowers the low E by two to D, and 39
    // raises it by 15 to G. Only the standard value is shown in brackets.
    EXPECT_EQ(TuningBoxItemText(6, 22), " D ");
    EXPECT_EQ(TuningBoxItemText(3, 23), " F#");
    EXPECT_EQ(TuningBoxItemText(6, 39), " G ");
    EXPECT_EQ(TuningBoxItemText(0, 24), "");
    EXPECT_EQ(TuningBoxItemText(1, 61), "");
    EXPECT_EQ(TuningPresetCaption(0), "Standard       (E) (A) (D) (G) (B) (E)");
    EXPECT_EQ(TuningPresetCaption(50), "Mandolin        G   D   A   E");
    EXPECT_EQ(DefaultTuningPresetRow("Mandolin"), 50);
    EXPECT_EQ(DefaultTuningPresetRow("Piano"), -1);
}

TEST(TuningPresets, OfferedByStringCount)
{
    auto Rows = [](int32_t Strings) {
        std::vector<int32_t> R;
        for (const TOfferedPreset& O : OfferedTuningPresets(Strings))
            R.push_back(O.Row);
        return R;
    };
    EXPECT_EQ(Rows(4), (std::vector<int32_t>{50, 61, 62, 63}));
    const std::vector<int32_t> Six = Rows(6);
    EXPECT_EQ(Six.size(), 46u);
    for (int32_t Hidden : {16, 17, 18, 19})
        EXPECT_EQ(std::count(Six.begin(), Six.end(), Hidden), 0) << Hidden;
    const std::vector<TOfferedPreset> Five = OfferedTuningPresets(5);
    ASSERT_EQ(Five.size(), 18u);
    // Label and Row are separate numbers, so neither can stand in for the other.
    EXPECT_EQ(Five.back().Label, 22);
    EXPECT_EQ(Five.back().Row, 72);
    EXPECT_TRUE(Rows(3).empty() || Rows(3) == std::vector<int32_t>{52});
}

TEST(TuningPresets, BoxesAndTuningStrings)
{
    const TTuningBoxes Mandolin = TuningToBoxes("242445434139", false);
    EXPECT_EQ(Mandolin, (TTuningBoxes{24, 24, 45, 43, 41, 39}));
    EXPECT_EQ(BoxesToTuning(Mandolin, false), "242445434139");
    EXPECT_EQ(BoxesToTuning(TuningPresetBoxes(50), false), "364145434139");
    const TTuningBoxes Banjo = TuningToBoxes("242728292946", true);
    // With the flag set, the last pair is shifted by five: 46 is read as box 51 and written back
    // as 46. Without an equal shift both ways the round trip would change the tuning.
    EXPECT_EQ(Banjo[5], 51);
    EXPECT_EQ(BoxesToTuning(Banjo, true), "242728292946");
    // Never a negative or three-digit pair.
    EXPECT_EQ(BoxesToTuning({24, 24, 24, 24, 24, 2}, true), "242424242400");
    EXPECT_EQ(TuningToBoxes("24x4", false), (TTuningBoxes{24, 24, 24, 24, 24, 24}));
    EXPECT_EQ(TuningToBoxes("992424242424", false)[0], 60);
    EXPECT_EQ(TuningPlayNotes(TuningToBoxes("242424242424", false), 6),
        (std::vector<int32_t>{40, 45, 50, 55, 59, 64}));
    // Notes run from slot 5 towards slot 0. Slot 5 gives 40 + (39 - 24) = 55 and slot 2 gives 55 +
    // (45 - 24) = 76; the two unused slots are left out.
    EXPECT_EQ(TuningPlayNotes(Mandolin, 4), (std::vector<int32_t>{55, 62, 69, 76}));
}
