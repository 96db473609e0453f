/*
 * Checks how notes get their names from strings, frets and MIDI notes, and how a sounding pitch is
 * summed. The names follow one table that counts half steps upward from an E, and the fret and
 * MIDI lookups must agree with its order. Input that names no note gives an empty text or
 * NoNoteIndex, while MIDI note -1 gives a question mark.
 */
#include <gtest/gtest.h>

#include "song/NoteNames.h"
#include "song/NotePitch.h"

TEST(NoteNames, TableRepeatsTheSharpNamesFromE)
{
    EXPECT_EQ(NoteNameTable[0], "E");
    EXPECT_EQ(NoteNameTable[4], "G#");
    // An index is the MIDI note minus 16: 60 - 16 = 44, and 44 % 12 = 8, the place of C.
    EXPECT_EQ(NoteNameTable[44], "C");   // MIDI note 60
    EXPECT_EQ(NoteNameTable[119], "D#"); // MIDI note 135
    for (std::size_t I = 0; I < NoteNameTable.size(); ++I)
        EXPECT_EQ(NoteNameTable[I], NoteNameTable[I % 12]) << I;
}

TEST(NoteNames, NameToIndex)
{
    struct Case {
        const char* Name;
        int32_t Index;
    };
    // Outer blanks and case do not matter, and a flat shares the index of its sharp. E# and Cb are
    // refused rather than read as F and B.
    const Case Cases[] = {{" eb ", 11}, {"D#", 11}, {"", NoNoteIndex}, {"E", 0}, {"f#", 2}, {"gb", 2},
        {"Gb", 2}, {"G", 3}, {"AB", 4}, {"A#", 6}, {"bb", 6}, {"B", 7}, {"C", 8}, {"Db", 9}, {"d", 10},
        {"E#", NoNoteIndex}, {"Cb", NoNoteIndex}, {"H", NoNoteIndex}, {"C##", NoNoteIndex}};
    for (const Case& C : Cases)
        EXPECT_EQ(NoteNameToIndex(C.Name), C.Index) << '"' << C.Name << '"';
}

TEST(NoteNames, IndexToNameWrapsOverThirteenOctaves)
{
    struct Case {
        int32_t Index;
        const char* Name;
    };
    // Names wrap from -156 (-13 * 12) to 168 (14 * 12); one step outside gives an empty text, as
    // do the int32_t extremes.
    const Case Cases[] = {{-1, "D#"}, {24, "E"}, {167, "D#"}, {0, "E"}, {8, "C"}, {168, "E"}, {-156, "E"},
        {169, ""}, {-157, ""}, {2147483647, ""}, {-2147483647 - 1, ""}};
    for (const Case& C : Cases)
        EXPECT_EQ(NoteIndexToName(C.Index), C.Name) << C.Index;
}

TEST(NoteNames, FretNoteNameUnderThePageTuning)
{
    TTabStorage Guitar = NewInstrumentPage("GUITAR");
    Guitar.Tuning = "242424242424";
    TTabStorage Mandolin = NewInstrumentPage("MANDOLIN");
    // Two digits per slot, slot 0 first. The last pair, 39, gives 39 % 12 = 3, the open G of slot
    // 5. The 45 of slot 2 gives E and not index 9, so higher slots add their own distance.
    Mandolin.Tuning = "242445434139";
    struct Case {
        const TTabStorage* Page;
        int32_t Slot, Fret;
        const char* Name;
    };
    const Case Cases[] = {
        {&Guitar, 0, 0, "E"},
        {&Guitar, 1, 1, "C"},
        {&Guitar, 5, 24, "E"},
        {&Guitar, 2, 13, "G#"},
        {&Guitar, 3, 2, "E"},
        {&Mandolin, 5, 0, "G"},
        {&Mandolin, 2, 0, "E"},
        {&Mandolin, 4, 7, "A"},
        {&Guitar, 6, 0, ""},
        {&Guitar, -1, 0, ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(GetFretNoteName(*C.Page, C.Slot, C.Fret), C.Name)
            << C.Page->Kind << ' ' << C.Slot << ' ' << C.Fret;

    // A short or broken tuning from a song file reads its missing or bad pairs as standard.
    TTabStorage Broken = Guitar;
    // In the third text only slot 0's pair is bad, and the good pairs after it must still be read
    // in place.
    for (const char* Tuning : {"", "24", "2x2424242424", "2424242424"}) {
        Broken.Tuning = Tuning;
        EXPECT_EQ(GetFretNoteName(Broken, 5, 0), "E") << Tuning;
        EXPECT_EQ(GetFretNoteName(Broken, 1, 0), "B") << Tuning;
    }

    for (const char* Word : {"PIANO", "DRUMS"})
        EXPECT_EQ(GetFretNoteName(NewInstrumentPage(Word), 5, 0), "") << Word;
}

TEST(NoteNames, MidiNoteAndDisplayNames)
{
    struct Case {
        int32_t Note;
        const char* Name;
    };
    // -1 stands for no note and is caught before the wrap, which would make it a B; -12 still
    // wraps to C.
    const Case Cases[] = {
        {60, "C"}, {61, "C#"}, {107, "B"}, {-1, "?"}, {-12, "C"}, {0, "C"}, {64, "E"}, {127, "G"}};
    for (const Case& C : Cases)
        EXPECT_EQ(MidiNoteToName(C.Note), C.Name) << C.Note;

    struct Shown {
        const char* Name;
        const char* Display;
    };
    const Shown Shows[] = {{"F#", "Gb/F#"}, {"E", "E"}, {"Gb", "Gb"}, {"C#", "Db/C#"}, {"D#", "Eb/D#"},
        {"G#", "Ab/G#"}, {"A#", "Bb/A#"}, {"", ""}};
    for (const Shown& S : Shows)
        EXPECT_EQ(DisplayNoteName(S.Name), S.Display) << S.Name;
}

TEST(NotePitch, OneSumForLiveSoundAndTheSong)
{
    EXPECT_EQ(SoundingNote(40, -5, {2, 0, 0}), 37);
    EXPECT_EQ(SoundingNote(60, 0, {1, 2, 3}), 66);
    // The sum is not clamped to 127, so a caller needs IsMidiNote to learn whether the result can
    // be played.
    EXPECT_EQ(SoundingNote(120, 0, {0, 0, 12}), 132);
    EXPECT_FALSE(IsMidiNote(128));
    EXPECT_FALSE(IsMidiNote(-1));
    EXPECT_TRUE(IsMidiNote(0));
    EXPECT_TRUE(IsMidiNote(127));
}
