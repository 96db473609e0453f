/*
 * Checks how a list of instrument words becomes numbered pages. SetUpInstrumentTabs makes one page
 * for each word until the list ends or the page limit is reached, and returns an empty text on
 * success. NewInstrumentPage gives the defaults of a single word, with a second argument that
 * counts the earlier pages of that kind from zero. Each test builds its own TTabPages, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/TabStorage.h"

// The word ends at the first blank, so a leading blank gives an empty word and moves the text to
// the rest. The rest is trimmed only at its ends: "GUITAR   BASS  DRUMS " leaves "BASS  DRUMS"
// with both inner blanks.
TEST(TabStorage, SplitFirstWord)
{
    const struct {
        const char* Text;
        const char* Word;
        const char* Rest;
    } Cases[] = {
        {"MANDOLIN", "MANDOLIN", ""},
        {"  MANDOLIN  ", "", "MANDOLIN"},
        {"GUITAR BASS", "GUITAR", "BASS"},
        {"GUITAR   BASS  DRUMS ", "GUITAR", "BASS  DRUMS"},
        {"", "", ""},
        {"PIANO\t", "PIANO", ""},
    };
    for (const auto& C : Cases) {
        const auto [Word, Rest] = SplitFirstWord(C.Text);
        EXPECT_EQ(Word, C.Word) << '"' << C.Text << '"';
        EXPECT_EQ(Rest, C.Rest) << '"' << C.Text << '"';
    }
}

TEST(TabStorage, BuildListGivesOneMandolinPage)
{
    // Built without an argument the list has room for one page, and a set-up without a word list
    // asks for the mandolin alone.
    TTabPages Pages;
    EXPECT_EQ(SetUpInstrumentTabs(Pages), "");
    ASSERT_EQ(Pages.Count, 1);
    EXPECT_EQ(Pages.FCurrentTab, 1);
    ASSERT_EQ(Pages.FTabLines.size(), 1u);
    ASSERT_EQ(Pages.FTabVoicings.size(), 1u);
    const TTabStorage& P = Pages.Page(1);
    EXPECT_EQ(P.Name, "Mandolin");
    EXPECT_EQ(P.Kind, "Mandolin");
    EXPECT_EQ(P.FileExt, "vxl");
    // Programs and channels count from zero: 25 is the steel guitar that General MIDI lists as 26,
    // and 13 is MIDI channel 14.
    EXPECT_EQ(P.Patch, 25);
    EXPECT_EQ(P.DefaultPatch, 25);
    EXPECT_EQ(P.PatchName, "Acoustic Guitar (steel)");
    EXPECT_EQ(P.Channel, 13);
    EXPECT_EQ(P.DefaultChannel, 13);
    EXPECT_EQ(P.HighestString, 3);
    EXPECT_EQ(P.Tuning, "242445434139");
    EXPECT_EQ(P.DefaultTuning, "242445434139");
    EXPECT_EQ(P.DurationCode, 5);
    EXPECT_EQ(P.DefaultFingerReach, 5);
    EXPECT_EQ(P.ChordFingerReach, 5);
    EXPECT_FALSE(P.ShortFifthString);
    EXPECT_EQ(P.Color, ColorButtonFace);
    // Common defaults.
    for (int32_t B : P.Bookmarks)
        EXPECT_EQ(B, -1);
    EXPECT_EQ(P.ChordType, "Major");
    EXPECT_EQ(P.ChordRoot, "C");
    EXPECT_EQ(P.SavedCaretLine, -1);
    EXPECT_EQ(P.SavedTopLine, -1);
    EXPECT_EQ(P.SavedSelFirst, 0);
    EXPECT_EQ(P.SavedSelLast, 0);
    // Set by a new song, not by the set-up.
    EXPECT_EQ(P.Volume, 0);
    EXPECT_EQ(P.Balance, 0);
}

TEST(TabStorage, SecondAllocationHitsTheLimit)
{
    TTabPages Pages;
    ASSERT_EQ(SetUpInstrumentTabs(Pages), "");
    std::string Message;
    // The one page is already taken, so the call answers -1, puts the reason in Message and leaves
    // the count and the line list as they were.
    EXPECT_EQ(AllocateTab(Pages, Message), -1);
    EXPECT_EQ(Message, "Tab Limit Reached");
    EXPECT_EQ(Pages.Count, 1);
    EXPECT_EQ(Pages.FTabLines.size(), 1u);
}

TEST(TabStorage, InstancesPerKind)
{
    TTabPages Pages(3);
    ASSERT_EQ(SetUpInstrumentTabs(Pages, "GUITAR GUITAR BANJO"), "");
    ASSERT_EQ(Pages.Count, 3);
    EXPECT_EQ(Pages.FCurrentTab, 3);
    EXPECT_EQ(Pages.Page(1).Name, "Guitar");
    EXPECT_EQ(Pages.Page(1).Channel, 5);
    EXPECT_EQ(Pages.Page(1).Patch, 24);
    // From the second guitar on the name carries a number, and patch and channel belong to the
    // instance: 24 and 5 for the first, 25 and 6 for the second.
    EXPECT_EQ(Pages.Page(2).Name, "Guitar 2");
    EXPECT_EQ(Pages.Page(2).Channel, 6);
    EXPECT_EQ(Pages.Page(2).Patch, 25);
    EXPECT_EQ(Pages.Page(2).DurationCode, 4);
    EXPECT_EQ(Pages.Page(3).Name, "5-String Banjo");
    EXPECT_TRUE(Pages.Page(3).ShortFifthString);
    EXPECT_EQ(Pages.Page(3).HighestString, 4);
    EXPECT_EQ(Pages.Page(3).Channel, 12);
}

TEST(TabStorage, PagesBeyondTheListedInstances)
{
    TTabPages Pages(8);
    ASSERT_EQ(SetUpInstrumentTabs(Pages, "GUITAR GUITAR GUITAR GUITAR GUITAR GUITAR GUITAR MANDOLIN"), "");
    // Seven guitars run past the six that have a name, patch and channel of their own. What
    // depends on the kind alone, such as extension and highest string, is still filled in.
    const TTabStorage& Seventh = Pages.Page(7);
    EXPECT_EQ(Seventh.Kind, "Guitar");
    EXPECT_EQ(Seventh.FileExt, "vxg");
    EXPECT_EQ(Seventh.HighestString, 5);
    EXPECT_EQ(Seventh.Name, "");
    EXPECT_EQ(Seventh.Patch, 0);
    EXPECT_EQ(Seventh.PatchName, "");
    EXPECT_EQ(Seventh.Channel, 0);
    EXPECT_EQ(Pages.Page(6).Name, "Guitar 6");
    EXPECT_EQ(Pages.Page(6).Channel, 11);
    EXPECT_EQ(Pages.Page(8).Name, "Mandolin"); // counted per kind

    // Kinds with a single channel keep it beyond their instances.
    const TTabStorage FifthUke = NewInstrumentPage("UKE", 4);
    // Index 4 is the fifth page. Its name is empty but channel 15 stays, whereas the fifth bass
    // below falls to channel 0.
    EXPECT_EQ(FifthUke.Name, "");
    EXPECT_EQ(FifthUke.Channel, 15);
    const TTabStorage FifthBass = NewInstrumentPage("BASS", 4);
    EXPECT_EQ(FifthBass.Channel, 0);
    // Every drums page has the one drums name.
    EXPECT_EQ(NewInstrumentPage("DRUMS", 3).Name, "Drums");
    EXPECT_EQ(NewInstrumentPage("DRUMS", 3).Channel, 9);
}

// Tuning and DefaultTuning are separate columns because the piano has an empty default yet still
// carries six slots of 24. The two reaches also differ, for the ukulele (4 and 6) and the drums (4
// and 0).
TEST(TabStorage, KindTable)
{
    const struct {
        const char* Word;
        const char* Kind;
        const char* Ext;
        const char* Name;
        int32_t Patch;
        int32_t Channel;
        int32_t Highest;
        int32_t Code;
        const char* DefaultTuning;
        const char* Tuning;
        int32_t Reach;
        int32_t ChordReach;
    } Cases[] = {
        {"GUITAR", "Guitar", "vxg", "Guitar", 24, 5, 5, 4, "242424242424", "242424242424", 3, 3},
        {"BASS", "Bass", "bss", "Bass", 33, 11, 3, 2, "242412121212", "242412121212", 3, 3},
        {"BANJO", "Banjo", "vxb", "5-String Banjo", 105, 12, 4, 5, "242728292946", "242728292946", 4, 4},
        {"MANDOLIN", "Mandolin", "vxl", "Mandolin", 25, 13, 3, 5, "242445434139", "242445434139", 5, 5},
        {"TENOR", "Tenor", "vxt", "Tenor Banjo", 105, 14, 3, 5, "512938363432", "512938363432", 4, 4},
        {"UKE", "Uke", "vxu", "Ukulele", 24, 15, 3, 5, "242438383951", "242438383951", 4, 6},
        {"PIANO", "Piano", "vxp", "Piano", 0, 0, 0, 3, "", "242424242424", 4, 4},
        {"DRUMS", "Drums", "vxd", "Drums", 0, 9, 0, 0, "242424242424", "242424242424", 4, 0},
    };
    for (const auto& C : Cases) {
        const TTabStorage P = NewInstrumentPage(C.Word);
        EXPECT_EQ(P.Kind, C.Kind) << C.Word;
        EXPECT_EQ(P.FileExt, C.Ext) << C.Word;
        EXPECT_EQ(P.Name, C.Name) << C.Word;
        EXPECT_EQ(P.Patch, C.Patch) << C.Word;
        EXPECT_EQ(P.Channel, C.Channel) << C.Word;
        EXPECT_EQ(P.HighestString, C.Highest) << C.Word;
        EXPECT_EQ(P.DurationCode, C.Code) << C.Word;
        EXPECT_EQ(P.DefaultTuning, C.DefaultTuning) << C.Word;
        EXPECT_EQ(P.Tuning, C.Tuning) << C.Word;
        EXPECT_EQ(P.DefaultFingerReach, C.Reach) << C.Word;
        EXPECT_EQ(P.ChordFingerReach, C.ChordReach) << C.Word;
        EXPECT_EQ(P.ShortFifthString, std::string(C.Word) == "BANJO") << C.Word;
    }
    EXPECT_EQ(NewInstrumentPage("PIANO", 5).Name, "Piano 6");
    // Channels are not unique across kinds: the sixth piano gets 5, which is also the first
    // guitar's.
    EXPECT_EQ(NewInstrumentPage("PIANO", 5).Channel, 5);
    EXPECT_EQ(NewInstrumentPage("GUITAR", 4).Channel, 10); // channel 9 is the drums'
    EXPECT_EQ(NewInstrumentPage("BASS", 1).Patch, 32);
}

TEST(TabStorage, UnknownWordsGetCommonDefaultsOnly)
{
    TTabPages Pages(2);
    // Matching is case-sensitive, so "mandolin" is as unknown as "FIDDLE". Each word still takes a
    // page.
    ASSERT_EQ(SetUpInstrumentTabs(Pages, "mandolin FIDDLE"), "");
    ASSERT_EQ(Pages.Count, 2);
    for (int32_t N = 1; N <= 2; ++N) {
        const TTabStorage& P = Pages.Page(N);
        EXPECT_EQ(P.Kind, "");
        EXPECT_EQ(P.Name, "");
        EXPECT_EQ(P.FileExt, "");
        EXPECT_EQ(P.Color, 0u);
        EXPECT_EQ(P.ChordRoot, "C");
        EXPECT_EQ(P.Bookmarks[9], -1);
    }
}

TEST(TabStorage, SetUpStopsAtTheLimitWithoutWritingAPage)
{
    TTabPages Pages(1);
    // The banjo finds no room, so the message comes back, but the mandolin made before it stays
    // and remains current.
    EXPECT_EQ(SetUpInstrumentTabs(Pages, "MANDOLIN BANJO"), "Tab Limit Reached");
    EXPECT_EQ(Pages.Count, 1);
    EXPECT_EQ(Pages.FCurrentTab, 1);
    EXPECT_EQ(Pages.Page(1).Name, "Mandolin");

    TTabPages None(0);
    // With a limit of zero even the first page is refused, and the current tab stays 0 because
    // pages count from 1.
    EXPECT_EQ(SetUpInstrumentTabs(None), "Tab Limit Reached");
    EXPECT_EQ(None.Count, 0);
    EXPECT_EQ(None.FCurrentTab, 0);
}

TEST(TabStorage, EmptyListAllocatesNothing)
{
    TTabPages Pages;
    // An explicit empty list succeeds with no pages, unlike a left-out argument, which makes the
    // mandolin page.
    EXPECT_EQ(SetUpInstrumentTabs(Pages, ""), "");
    EXPECT_EQ(Pages.Count, 0);
}
