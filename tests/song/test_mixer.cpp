/*
 * Checks the names given to balance values and the fixed-width rows of the mixer summary. A row
 * starts with its page number, which MixerSummaryRowPage reads back from the text, so the two must
 * keep the same layout.
 */
#include <gtest/gtest.h>

#include "song/Mixer.h"

TEST(Mixer, BalanceNames)
{
    const std::pair<int32_t, const char*> Cases[] = {
        {0, "Full Left"},
        {1, "Left"},
        {52, "Left"},
        {53, "Left/Center"},
        {58, "Left/Center"},
        {59, "Center"},
        {64, "Center"},
        {70, "Center"},
        {71, "Right/Center"},
        {76, "Right/Center"},
        {77, "Right"},
        {126, "Right"},
        {127, "Full Right"},
        {128, "Center"},
        {-1, "Center"},
    };
    for (const auto& [Balance, Name] : Cases)
        EXPECT_EQ(GetTextValueFromBalance(Balance), Name) << Balance;
}

TEST(Mixer, SummaryRows)
{
    EXPECT_EQ(MixerSummaryHeader(),
        "   Tab        Mute Vol  Chan Balance         Delay Trans Instrument                     ");
    TTabStorage Page;
    Page.Name = "Mandolin";
    Page.Volume = 100;
    Page.Channel = 0;
    Page.Balance = 64;
    Page.PatchName = "Acoustic Guitar (steel) (25)";
    EXPECT_EQ(MixerSummaryRow(1, Page),
        "1  Mandolin        100  1    Center                      Acoustic Guitar (steel) (25)   ");
    // The name is cut to ten characters so that the mute mark X stays in its column. Channel 9
    // prints as 10, and its instrument reads Drums whatever PatchName holds.
    Page.Name = "A very long page name";
    Page.Mute = true;
    Page.Channel = 9;
    Page.Delay = -12;
    Page.MixerKey = 3;
    Page.PatchName = std::string(40, 'p');
    const std::string Row = MixerSummaryRow(2, Page);
    EXPECT_EQ(
        Row, "2  A very lon X    100  10   Center          -12   3     Drums                          ");
    EXPECT_EQ(MixerSummaryRowPage(Row), 2);
    EXPECT_EQ(MixerSummaryRowPage("x y"), 0);

    TTabPages Pages;
    std::string Message;
    ASSERT_TRUE(SetUpInstrumentTabs(Pages).empty());
    EXPECT_TRUE(MixerSummaryRows(Pages, 0).empty()); // a page without lines has no row
    Pages.FTabLines[0] = {"G, 0, 2, 3, x, Q"};
    EXPECT_EQ(MixerSummaryRows(Pages, 0).size(), 1u);
    // FTabLines counts pages from 0 and Page from 1, so both mean the same page. As Drums it
    // leaves the rows for 0 and appears in those for 1.
    Pages.Page(1).Kind = "Drums";
    EXPECT_TRUE(MixerSummaryRows(Pages, 0).empty());
    EXPECT_EQ(MixerSummaryRows(Pages, 1).size(), 1u);
}
