/*
 * Fills instrument pages from a constant table that has one row per kind. SetUpInstrumentTabs
 * walks a list of words; for each it takes a page from AllocateTab, sets the defaults common to
 * all kinds, then copies the matching row and the entry for that page of the kind.
 * NewInstrumentPage does the same filling for a single record outside any page set. When a new
 * song starts, ResetPageForNewSong goes back to the table only for the kind's duration.
 */
#include "song/TabStorage.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "song/TextUtil.h"

namespace {

// The first page of a kind takes the first entry of its array, the second page the second, and so
// on. Patch and channel become both the page's defaults and its current values.
struct TInstance {
    std::string_view Name;
    int32_t Patch;
    std::string_view PatchName;
    int32_t Channel;
};

// One row of the built-in instrument table.
struct TKindRow {
    // Word is matched with the instrument list and Kind with a page's Kind. They differ in case,
    // so one cannot stand in for the other.
    std::string_view Word;
    std::string_view FileExt;
    // TabLine.cpp compares this text with "Piano" and "Drums", so those two spellings must stay in
    // step with it.
    std::string_view Kind;
    std::span<const TInstance> Instances;
    bool EveryPageIsListed; // drums: one name for all its pages
    int32_t ChannelBeyond;  // channel of pages beyond the listed instances, -1 = none (0)
    int32_t HighestString;
    int32_t DurationCode;
    std::string_view DefaultTuning;
    std::string_view Tuning;
    bool ShortFifthString;
    int32_t DefaultFingerReach;
    int32_t ChordFingerReach;
};

// The channels step over 9, which General MIDI gives to percussion (counting from 0) and which
// DrumsInstances uses.
constexpr TInstance GuitarInstances[] = {
    {"Guitar", 24, "Acoustic Guitar (nylon)", 5},
    {"Guitar 2", 25, "Acoustic Guitar (steel)", 6},
    {"Guitar 3", 26, "Electric Guitar (jazz)", 7},
    {"Guitar 4", 27, "Electric Guitar (clean)", 8},
    {"Guitar 5", 28, "Electric Guitar (muted)", 10},
    {"Guitar 6", 29, "Overdriven Guitar", 11},
};
constexpr TInstance BassInstances[] = {
    {"Bass", 33, "Electric Bass (finger)", 11},
    {"Bass 2", 32, "Acoustic Bass", 11},
    {"Bass 3", 33, "Electric Bass (finger)", 11},
    {"Bass 4", 33, "Electric Bass (finger)", 11},
};
constexpr TInstance BanjoInstances[] = {
    {"5-String Banjo", 105, "Banjo", 12},
    {"Banjo 2", 105, "Banjo", 12},
    {"Banjo 3", 105, "Banjo", 12},
    {"Banjo 4", 105, "Banjo", 12},
};
constexpr TInstance MandolinInstances[] = {
    {"Mandolin", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 2", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 3", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 4", 25, "Acoustic Guitar (steel)", 13},
};
constexpr TInstance TenorInstances[] = {
    {"Tenor Banjo", 105, "Banjo", 14},
    {"Tenor 2", 105, "Banjo", 14},
    {"Tenor 3", 105, "Banjo", 14},
    {"Tenor 4", 105, "Banjo", 14},
};
constexpr TInstance UkeInstances[] = {
    {"Ukulele", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 2", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 3", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 4", 24, "Acoustic Guitar (nylon)", 15},
};
constexpr TInstance PianoInstances[] = {
    {"Piano", 0, "Acoustic Grand Piano", 0},
    {"Piano 2", 1, "Bright Acoustic Piano", 1},
    {"Piano 3", 2, "Electric Grand Piano", 2},
    {"Piano 4", 3, "Honky-tonk Piano", 3},
    {"Piano 5", 4, "Rhodes Piano", 4},
    {"Piano 6", 5, "Chorused Piano", 5},
};
constexpr TInstance DrumsInstances[] = {{"Drums", 0, "Acoustic Grand Piano", 9}};

constexpr std::string_view GuitarTuning = "242424242424";

// Rows are filled by position, so a field moved or added in the middle of TKindRow must move in
// every row too. The order of the rows is free, as they are found by Word or Kind.
const TKindRow KindTable[] = {
    {"GUITAR", "vxg", "Guitar", GuitarInstances, false, -1, 5, 4, GuitarTuning, GuitarTuning, false, 3, 3},
    {"BASS", "bss", "Bass", BassInstances, false, -1, 3, 2, "242412121212", "242412121212", false, 3, 3},
    {"BANJO", "vxb", "Banjo", BanjoInstances, false, 12, 4, 5, "242728292946", "242728292946", true, 4, 4},
    {"MANDOLIN", "vxl", "Mandolin", MandolinInstances, false, 13, 3, 5, "242445434139", "242445434139", false,
        5, 5},
    {"TENOR", "vxt", "Tenor", TenorInstances, false, 14, 3, 5, "512938363432", "512938363432", false, 4, 4},
    {"UKE", "vxu", "Uke", UkeInstances, false, 15, 3, 5, "242438383951", "242438383951", false, 4, 6},
    // The piano keeps an empty default tuning (a new song copies it) but starts with the guitar's.
    {"PIANO", "vxp", "Piano", PianoInstances, false, -1, 0, 3, "", GuitarTuning, false, 4, 4},
    {"DRUMS", "vxd", "Drums", DrumsInstances, true, 9, 0, 0, GuitarTuning, GuitarTuning, false, 4, 0},
};

// The match is exact, case included. An unknown word gives null, which callers must test; a found
// row lies in the constant table and stays valid.
const TKindRow* FindKindRow(std::string_view Word)
{
    for (const TKindRow& Row : KindTable)
        if (Row.Word == Word)
            return &Row;
    return nullptr;
}

// A fresh record has 0 in the bookmarks and saved lines, which does not mean "none", so -1 has to
// be written explicitly.
void SetCommonDefaults(TTabStorage& Page)
{
    Page.Bookmarks.fill(-1);
    Page.Mute = false;
    Page.Solo = false;
    Page.Delay = 0;
    Page.MixerKey = 0;
    Page.ChordType = std::string(DefaultChordType);
    Page.ChordRoot = std::string(DefaultChordRoot);
    Page.SavedCaretLine = -1;
    Page.SavedTopLine = -1;
    Page.SavedSelFirst = 0;
    Page.SavedSelLast = 0;
    Page.Bank = 0;
}

void FillKind(TTabStorage& Page, const TKindRow& Row, int32_t Instance)
{
    Page.Color = ColorButtonFace;
    Page.FileExt = std::string(Row.FileExt);
    const auto Count = static_cast<int32_t>(Row.Instances.size());
    const TInstance* Listed = nullptr;
    // Such a row uses its first entry whatever Instance is, so its array must not be empty.
    if (Row.EveryPageIsListed)
        Listed = &Row.Instances.front();
    else if (Instance >= 0 && Instance < Count)
        Listed = &Row.Instances[static_cast<std::size_t>(Instance)];
    if (Listed != nullptr) {
        Page.Name = std::string(Listed->Name);
        Page.DefaultPatch = Listed->Patch;
        Page.DefaultPatchName = std::string(Listed->PatchName);
        Page.DefaultChannel = Listed->Channel;
    } else {
        // Instance 4 of MANDOLIN lies past its four entries: the name is empty, the patch 0 and
        // the channel 13. Instance 6 of GUITAR gets channel 0, because its ChannelBeyond of -1 is
        // raised to 0.
        Page.Name.clear();
        Page.DefaultPatch = 0;
        Page.DefaultPatchName.clear();
        Page.DefaultChannel = std::max(Row.ChannelBeyond, 0);
    }
    Page.Kind = std::string(Row.Kind);
    Page.HighestString = Row.HighestString;
    Page.DefaultTuning = std::string(Row.DefaultTuning);
    Page.Tuning = std::string(Row.Tuning);
    // These three copy the defaults chosen above and must stay below both branches.
    Page.Patch = Page.DefaultPatch;
    Page.PatchName = Page.DefaultPatchName;
    Page.Channel = Page.DefaultChannel;
    Page.ShortFifthString = Row.ShortFifthString;
    Page.NeckCursor = 0;
    Page.DefaultFingerReach = Row.DefaultFingerReach;
    Page.ChordFingerReach = Row.ChordFingerReach;
    Page.ChordPosition = 0;
    Page.DurationCode = Row.DurationCode;
}

} // namespace

// In the initialisers Limit is the parameter, not the member, so the clamp is repeated for Tabs.
// Without it a negative limit would turn into a huge size in the cast; -2 gives Limit 0 and no
// records.
TTabPages::TTabPages(int32_t Limit)
    : Limit(std::max(Limit, 0)), Tabs(static_cast<std::size_t>(std::max(Limit, 0)))
{
}

std::pair<std::string, std::string> SplitFirstWord(std::string_view Text)
{
    const std::size_t Blank = Text.find(' ');
    if (Blank == std::string_view::npos)
        return {Trim(Text), std::string()};
    // Trimming the rest removes repeated blanks, so the next split begins at a word: "UKE  BASS"
    // gives "UKE" and "BASS".
    return {std::string(Text.substr(0, Blank)), Trim(Text.substr(Blank))};
}

int32_t AllocateTab(TTabPages& Pages, std::string& Message)
{
    if (Pages.Count >= Pages.Limit) {
        Message = std::string(TabLimitMessage);
        return -1;
    }
    // The page record exists already, since the constructor made Limit of them. The two lists and
    // Count must grow together, so that page n has its lists at index n - 1; the raised Count is
    // itself the new page's number.
    Pages.FTabLines.emplace_back();
    Pages.FTabVoicings.emplace_back();
    return ++Pages.Count;
}

TTabStorage NewInstrumentPage(std::string_view Word, int32_t Instance)
{
    TTabStorage Page;
    SetCommonDefaults(Page);
    if (const TKindRow* Row = FindKindRow(Word))
        FillKind(Page, *Row, Instance);
    return Page;
}

std::string SetUpInstrumentTabs(TTabPages& Pages, std::string_view InstrumentList)
{
    // Counts the pages filled per table row during this call, to choose the instance. "MANDOLIN
    // UKE MANDOLIN" uses instances 0, 0 and 1 and names the pages "Mandolin", "Ukulele" and
    // "Mandolin 2".
    std::array<int32_t, std::size(KindTable)> Filled{};
    std::pair<std::string, std::string> Split = SplitFirstWord(InstrumentList);
    while (!Split.first.empty()) {
        std::string Message;
        const int32_t Number = AllocateTab(Pages, Message);
        // Pages filled earlier in the call stay, and FCurrentTab remains on the last of them.
        if (Number < 0)
            return Message;
        Pages.FCurrentTab = Number;
        TTabStorage& Page = Pages.Page(Number);
        SetCommonDefaults(Page);
        // A word the table lacks still uses up a page, which then has only the common defaults.
        if (const TKindRow* Row = FindKindRow(Split.first)) {
            const auto Index = static_cast<std::size_t>(Row - std::begin(KindTable));
            FillKind(Page, *Row, Filled[Index]++);
        }
        if (Split.second.empty())
            break;
        // The argument views Split.second, but the result is a pair of new strings, complete
        // before the assignment overwrites that text.
        Split = SplitFirstWord(Split.second);
    }
    return {};
}

int32_t NewSongDurationCode(std::string_view Kind)
{
    // Looks for the page's kind, "Mandolin", not the list word "MANDOLIN". Mandolin gives 5 and
    // Guitar 4; the 0 in the drums row becomes -1, the same answer as for an unknown kind.
    for (const TKindRow& Row : KindTable)
        if (Row.Kind == Kind)
            return Row.DurationCode > 0 ? Row.DurationCode : -1;
    return -1;
}

void ResetPageForNewSong(TTabStorage& Page)
{
    Page.Bookmarks.fill(-1);
    // With no code for the kind, the page keeps the duration it had.
    if (const int32_t Code = NewSongDurationCode(Page.Kind); Code > 0)
        Page.DurationCode = Code;
    // On a drums page this field holds the pattern index, which is cleared as well.
    Page.SavedCaretLine = -1;
    Page.SavedTopLine = -1;
    Page.SavedSelFirst = 0;
    Page.SavedSelLast = 0;
}
