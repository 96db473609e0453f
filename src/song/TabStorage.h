#pragma once
// The instrument pages of a song: one page record per instrument, filled at start-up from the
// build's instrument list and the built-in instrument table, and never removed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The build's instrument list (blank-separated instrument words) and its page limit.
inline constexpr std::string_view BuildInstrumentList = "MANDOLIN";
inline constexpr int32_t BuildTabLimit = 1;

inline constexpr std::string_view TabLimitMessage = "Tab Limit Reached";

// The platform's button-face colour as a system colour code; the window resolves it when it
// paints. Every kind's page starts with it.
inline constexpr uint32_t ColorButtonFace = 0xFF00000F;

// The most characters a "text 255" field holds; its writers cut to it (Utf8Left).
inline constexpr std::size_t TabTextChars = 255;

// What a new song shows for the scale and the chord calculator.
inline constexpr std::string_view DefaultScaleKeyText = "   C   ";
inline constexpr std::string_view DefaultScaleDefinition = "Major (Ionian)              =WWHWWWH";
inline constexpr std::string_view DefaultScaleName = "Major";
inline constexpr std::string_view DefaultChordRoot = "C";
inline constexpr std::string_view DefaultChordType = "Major";

// One instrument page. Texts marked "text 255" are cut to TabTextChars by their writers.
// Every field the set-up does not fill starts as 0 or empty.
struct TTabStorage {
    std::string Name; // text 255: tab caption, line error prefix, track name
    uint32_t Color = 0;
    std::string Kind;           // text 255: "Guitar" .. "Drums", compared case-sensitively
    int32_t SavedCaretLine = 0; // -1 none; a drums page keeps its pattern index here
    int32_t SavedSelFirst = 0;
    int32_t SavedSelLast = 0;
    bool SavedHasSelection = false;
    int32_t SavedTopLine = 0;            // -1 none
    int32_t DurationCode = 0;            // 1..7 = W..F, +100 dotted, +1000 triplet
    std::array<int32_t, 10> Bookmarks{}; // -1 none
    int32_t DefaultPatch = 0;
    std::string DefaultPatchName; // text 255
    int32_t DefaultChannel = 0;   // 0..15
    std::string DefaultTuning;    // text 255
    std::string ChordRoot;        // text 255
    std::string ChordType;        // text 255
    int32_t ChordPosition = 0;
    int32_t ChordFingerReach = 0;
    std::string ScaleKeyText;    // text 255
    std::string ScaleDefinition; // text 255
    int32_t ScaleFretLow = 0;
    int32_t ScaleFretHigh = 24;
    std::string FileExt;   // song file extension without the dot
    int32_t Patch = 0;     // General MIDI program 0..127
    std::string PatchName; // text 255
    int32_t Channel = 0;   // 0..15
    int32_t Volume = 0;    // 0..127, 100 after a new song; default note velocity
    int32_t Balance = 0;   // pan 0..127, 64 centre
    int32_t Delay = 0;     // ticks added to every note time
    int32_t MixerKey = 0;  // half steps added to every note
    int32_t Bank = 0;
    bool Modified = false;
    int32_t HighestString = 0; // strings - 1; fretted slots 5 - HighestString .. 5
    std::string Tuning;        // text 255: twelve digits
    int32_t DefaultFingerReach = 0;
    bool ShortFifthString = false; // banjo: open slot 5 sounds 5 half steps higher
    bool Mute = false;
    bool Solo = false;
    int32_t NeckCursor = 0;
    int32_t TrackNumber = 0;
};

// The pages of the main window. Page n (1-based) is Tabs[n - 1]; FTabLines and FTabVoicings
// hold one list per allocated page (the editor lines while another page is shown, and the chord
// calculator's voicings).
struct TTabPages {
    explicit TTabPages(int32_t Limit = BuildTabLimit);

    int32_t Limit;
    std::vector<TTabStorage> Tabs; // Limit records
    int32_t Count = 0;             // pages allocated so far
    int32_t FCurrentTab = 0;       // 1-based; 0 before the set-up
    std::vector<std::vector<std::string>> FTabLines;
    std::vector<std::vector<std::string>> FTabVoicings;

    // Number runs 1..Limit; callers loop over 1..Count.
    TTabStorage& Page(int32_t Number) { return Tabs[static_cast<std::size_t>(Number - 1)]; }
    const TTabStorage& Page(int32_t Number) const { return Tabs[static_cast<std::size_t>(Number - 1)]; }
    TTabStorage& Current() { return Page(FCurrentTab); }
    const TTabStorage& Current() const { return Page(FCurrentTab); }
};

// The characters before the first blank, and the trimmed text from that blank on; a text
// without a blank gives itself trimmed and an empty rest.
std::pair<std::string, std::string> SplitFirstWord(std::string_view Text);

// The number (1-based) of a new page with its two empty lists, or -1 when the limit is reached;
// then Message is "Tab Limit Reached" (the caller shows it) and nothing changes.
int32_t AllocateTab(TTabPages& Pages, std::string& Message);

// A page record as the set-up fills it for the Instance-th page (0 = first) of the kind named by
// an instrument list word ("MANDOLIN"); an unknown word gives the common defaults only.
// Volume and Balance stay 0 until a new song sets them.
TTabStorage NewInstrumentPage(std::string_view Word, int32_t Instance = 0);

// Turns an instrument list into allocated, filled pages and leaves FCurrentTab on the last one
// filled. Returns the message to show (empty when none); on a full page set it stops there
// without touching any page.
std::string SetUpInstrumentTabs(TTabPages& Pages, std::string_view InstrumentList = BuildInstrumentList);

// The duration a page of this kind starts a new song with; -1 for a kind that keeps its own
// (drums, or a kind the table does not hold).
int32_t NewSongDurationCode(std::string_view Kind);

// Sets what a new song starts a page with: no bookmarks, its kind's duration, and no saved
// caret, top line or selection.
void ResetPageForNewSong(TTabStorage& Page);
