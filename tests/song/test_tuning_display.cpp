/*
 * Checks tuning texts and the table that links keyboard keys to MIDI notes. A tuning is six
 * two-digit slots, where 24 means no shift.
 */
#include <gtest/gtest.h>

#include <set>

#include "song/InstrumentDisplay.h"
#include "song/Tuning.h"

TEST(Tuning, ReadsEachSlotDefensively)
{
    struct Case {
        const char* Tuning;
        std::array<int32_t, 6> Shifts;
    };
    // A shift is the slot's value minus 24: 19 gives -5, 99 gives 75 and 00 gives -24.
    const Case Cases[] = {
        {"242424242424", {0, 0, 0, 0, 0, 0}},
        {"242424242419", {0, 0, 0, 0, 0, -5}},
        {"2624", {2, 0, 0, 0, 0, 0}},         // short: missing slots are standard
        {"24x424242424", {0, 0, 0, 0, 0, 0}}, // a non-digit pair reads as standard
        {"", {0, 0, 0, 0, 0, 0}},
        {"992400242424", {75, 0, -24, 0, 0, 0}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TuningShifts(C.Tuning), C.Shifts) << C.Tuning;
    EXPECT_EQ(TuningShift("242424242424", 6), 0);
    EXPECT_EQ(TuningShift("242424242424", -1), 0);
    // The sixth string is note 40 in standard tuning, so a shift of -5 gives 35.
    EXPECT_EQ(OpenStringNote("242424242419", 5), 35);
    // Validity is stricter than reading: it wants exactly twelve digits, though TuningShifts
    // accepts shorter texts.
    EXPECT_TRUE(IsValidTuning("242424242424"));
    EXPECT_FALSE(IsValidTuning("24242424242"));
    EXPECT_FALSE(IsValidTuning("24242424242a"));
    EXPECT_EQ(FormatTuning({24, 24, 24, 24, 24, 19}), "242424242419");
    EXPECT_EQ(FormatTuning({-3, 100, 5, 24, 24, 24}), "009905242424"); // always twelve digits
}

TEST(InstrumentDisplay, KeyTableMatchesTheKeyboard)
{
    const TInstrumentDisplay D = NewInstrumentDisplay();
    EXPECT_EQ(D.FPianoKeys[1].Note, 28);
    EXPECT_EQ(D.FPianoKeys[2].Note, 29);
    EXPECT_EQ(D.FPianoKeys[3].Note, 31);
    EXPECT_EQ(D.FPianoKeys[47].Note, 107);
    EXPECT_EQ(D.FPianoKeys[50].Note, 30);
    EXPECT_EQ(D.FPianoKeys[94].Note, 106);
    // Keys 1 to 47 are white and 50 to 94 black. The unused numbers between black keys fall where
    // two white keys touch, as with E and F, and hold note 0.
    for (int32_t K : {48, 49, 53, 56, 60, 63, 67, 70, 74, 77, 81, 84, 88, 91, 95, 100})
        EXPECT_EQ(D.FPianoKeys[static_cast<size_t>(K)].Note, 0) << K;
    std::set<int32_t> Notes;
    int32_t Black = 0;
    for (int32_t K = 1; K <= PianoKeyCount; ++K) {
        if (D.FPianoKeys[static_cast<size_t>(K)].Note)
            Notes.insert(D.FPianoKeys[static_cast<size_t>(K)].Note);
        Black += IsBlackPianoKey(K);
    }
    EXPECT_EQ(Black, 33);
    EXPECT_EQ(Notes.size(), 80u);
    // Every note from 28 to 107 must lead to a key that leads back to it. With the set holding
    // exactly 80 notes, the table has none outside that range.
    for (int32_t N = 28; N <= 107; ++N)
        EXPECT_EQ(D.FPianoKeys[static_cast<size_t>(D.FNoteToKey[static_cast<size_t>(N)])].Note, N);
    EXPECT_EQ(D.FKeyDefaultColors[50], InstrumentColors::Black);
    EXPECT_EQ(D.FKeyColors[1], InstrumentColors::White);
}
