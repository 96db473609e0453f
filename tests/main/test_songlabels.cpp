/*
 * Runs the label commands with scripted dialog answers and checks what reaches the document, the
 * window and the MIDI output. A test queues answers in Dialogs, calls a method of Labels, then
 * compares the document's fields and the ordered calls that the fake window wrote down. Taking
 * those calls empties the list, while the Handed lists, which hold what the dialogs were given,
 * grow through a test. Test notes pass through the playback object to a capture device, and
 * waiting for a note moves a fake clock forward.
 */
#include "main/SongLabels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/CapturedNotes.h"
#include "../support/QtApp.h"
#include "../support/ScriptedDialogs.h"
#include "../support/ScriptedPrompts.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "midi/CaptureDevice.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTimer.h"
#include "song/InstrumentDisplay.h"

namespace {

using TCalls = std::vector<std::string>;

// Writes down what the labels ask the window to show, in order.
struct TFakeSongLabelsHost final : TSongLabelsHost {
    // The signature on the label, which can differ from the song's own. An empty optional means
    // that no signature is shown yet.
    std::optional<std::string> Shown = std::string("0404");
    TCalls Calls;

    std::optional<std::string> ShownTimeSignature() const override { return Shown; }
    void ShowTempo(int32_t Tempo) override { Calls.push_back("tempo " + std::to_string(Tempo)); }
    void ShowTimeSignature(const std::string& TimeSig) override
    {
        Calls.push_back("time signature " + TimeSig);
    }
    void ShowCaretPosition() override { Calls.push_back("caret position"); }
    void RefreshDrumGrid() override { Calls.push_back("drum grid"); }
    void MarkModified() override { Calls.push_back("modified"); }
    void ShowPatch() override { Calls.push_back("patch"); }
    void InsertLineAtCursor(const std::string& Line) override { Calls.push_back("insert " + Line); }
    void ClearScale() override { Calls.push_back("clear scale"); }
    void ShowScaleKey(const std::string& KeyName) override { Calls.push_back("key " + KeyName); }
    void ShowScaleType(const std::string& Definition, const std::string& Name) override
    {
        // Name goes before the definition here, the reverse of the parameters, so expected entries
        // read "type", name, definition.
        Calls.push_back("type " + Name + " " + Definition);
    }
};

// SetUpLive needs a host for the played lines. These tests play no song, so an empty one is
// enough.
struct TNoLines final : TAnimatedHost {
    int32_t LineCount() const override { return 0; }
    std::string Line(int32_t) const override { return {}; }
    int32_t CaretLine() const override { return 0; }
    void SelectEditorLine(int32_t) override { }
    bool LoopChecked() const override { return false; }
    void ShowTempo(int32_t) override { }
};

// A mandolin, a drums and a piano page; the dialogs answer from their scripts, and the test
// notes go to a capture device on a fake clock.
class SongLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQApp();
        Document.Pages() = TTabPages(3);
        ASSERT_EQ(SetUpInstrumentTabs(Document.Pages(), "MANDOLIN DRUMS PIANO"), "");
        Document.Pages().FCurrentTab = 1;
        Playback.OpenPortInBackground(0, [](const std::string&) {});
        // The third callback stands in for waiting: it sets the clock to the deadline. A 250 ms
        // note therefore ends at exactly 250 ms later on the fake clock.
        Playback.SetUpLive(
            Stop, [] {}, [this](int64_t Deadline) { Clock->Set(Deadline); }, Display, Lines);
    }
    TTabStorage& Page() { return Document.CurrentPage(); }
    // Returns the calls since the last take and leaves an empty list, so that one case's calls
    // don't leak into the next.
    TCalls TakeCalls() { return std::exchange(Host.Calls, {}); }

    std::shared_ptr<TCaptureDeviceFactory> Devices = std::make_shared<TCaptureDeviceFactory>(2);
    // Declared before Playback, so it is in place before the playback object is built and goes
    // away after it.
    TScopedMidiDeviceFactory Scope{Devices};
    std::shared_ptr<TFakeMidiClock> Clock = std::make_shared<TFakeMidiClock>(1000);
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TSongDocument Document{Prompts, nullptr};
    TSongPlayback Playback{Clock, std::make_shared<TManualTimer>()};
    bool Stop = false;
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TNoLines Lines;
    TScriptedDialogs Dialogs;
    TFakeSongLabelsHost Host;
    TSongLabels Labels{Host, Document, Playback, Dialogs, nullptr};
};

TEST_F(SongLabels, AChosenTempoReachesTheSongAndTheLabel)
{
    // The rows build on each other, as the song is not reset between them. The third row is "no
    // change" because the first one set 96. The range is tested on both sides of its ends: 1 and
    // 500 are taken, 0 and 501 are ignored without a call.
    struct Case {
        std::optional<int> Answer;
        int Tempo;
        TCalls Calls;
    } Cases[] = {
        {96, 96, {"tempo 96", "caret position", "modified"}},
        {std::nullopt, 96, {}}, // Cancel
        {96, 96, {}},           // no change
        {0, 96, {}},
        {501, 96, {}},
        {500, 500, {"tempo 500", "caret position", "modified"}},
        {1, 1, {"tempo 1", "caret position", "modified"}},
    };
    std::vector<int> Handed;
    for (const Case& c : Cases) {
        // Noted before the command runs, since the dialog should open on the tempo the song has at
        // that moment and not on the one chosen.
        Handed.push_back(Document.Song().Tempo);
        Dialogs.Tempos = {c.Answer};
        Labels.Tempo();
        EXPECT_EQ(Document.Song().Tempo, c.Tempo) << c.Answer.value_or(-1);
        EXPECT_EQ(TakeCalls(), c.Calls) << c.Answer.value_or(-1);
    }
    EXPECT_EQ(Dialogs.HandedTempos, Handed);
}

TEST_F(SongLabels, AChosenTimeSignatureReachesTheSongAndTheLabels)
{
    // A change is judged against the signature shown, not the song's. In the fifth row the song
    // already has 0308, but the label shows 0404, so choosing 0308 still marks the song as
    // modified.
    struct Case {
        std::optional<std::string> Shown, Answer;
        std::string Song;
        TCalls Calls;
    } Cases[] = {
        {"0404", "0308", "0308", {"time signature 0308", "modified", "drum grid", "caret position"}},
        // The same again changes nothing, but the grid and the position still follow it.
        {"0308", "0308", "0308", {"drum grid", "caret position"}},
        {"0308", std::nullopt, "0308", {}}, // Cancel
        {"0308", "", "0308", {}},
        // A drums page's built-in beat shows its own signature: choosing the song's one is a change.
        {"0404", "0308", "0308", {"time signature 0308", "modified", "drum grid", "caret position"}},
        // Before the labels show a signature there is nothing to ask.
        {std::nullopt, "0202", "0308", {}},
    };
    std::vector<std::string> Handed;
    for (const Case& c : Cases) {
        Host.Shown = c.Shown;
        // Five of the six rows show a signature. The comparison after the loop therefore also
        // proves that the last row opened no dialog, although an answer was waiting.
        if (c.Shown)
            Handed.push_back(*c.Shown);
        Dialogs.TimeSignatures = {c.Answer};
        Labels.TimeSignature();
        EXPECT_EQ(Document.Song().TimeSignature, c.Song) << c.Answer.value_or("Cancel");
        EXPECT_EQ(TakeCalls(), c.Calls) << c.Answer.value_or("Cancel");
    }
    EXPECT_EQ(Dialogs.HandedTimeSignatures, Handed);
}

TEST_F(SongLabels, TuningOkClearsTheScaleAndAChangeMarksThePage)
{
    const std::string Before = Page().Tuning;
    const std::string Other = "242445434140";
    ASSERT_NE(Before, Other);
    // One answer for each of the three calls below, used in this order: cancel, OK without a
    // change, OK with a new tuning.
    Dialogs.Tunings = {std::nullopt, Before, Other};
    Labels.Tuning();
    EXPECT_EQ(TakeCalls(), TCalls{}) << "Cancel";
    Labels.Tuning();
    EXPECT_EQ(TakeCalls(), TCalls{"clear scale"}) << "OK on the same tuning";
    Labels.Tuning();
    EXPECT_EQ(TakeCalls(), (TCalls{"clear scale", "patch", "modified"}));
    EXPECT_EQ(Page().Tuning, Other);
    ASSERT_EQ(Dialogs.HandedTunings.size(), 3u);
    const TTuningRequest& Asked = Dialogs.HandedTunings.back();
    EXPECT_EQ(Asked.Kind, Page().Kind);
    EXPECT_EQ(Asked.HighestString, Page().HighestString);
    // The last request carries the old tuning, because it was made before its own answer was
    // applied. The page itself already has the new one.
    EXPECT_EQ(Asked.Tuning, Before);
    EXPECT_EQ(Asked.Patch, Page().Patch);

    // Drums and piano pages have no strings to tune.
    for (const int Tab : {2, 3}) {
        Document.Pages().FCurrentTab = Tab;
        // This answer would change the tuning if the dialog opened. No calls, and a count of
        // requests that stays at 3, show that it didn't.
        Dialogs.Tunings = {Other};
        Labels.Tuning();
        EXPECT_EQ(TakeCalls(), TCalls{}) << Page().Kind;
    }
    EXPECT_EQ(Dialogs.HandedTunings.size(), 3u);
}

TEST_F(SongLabels, AChosenSoundReachesThePageOrTheEditor)
{
    // Rows run in order on one page. Number and name both count as the sound: 40 with the same
    // name changes nothing, while 40 as "Fiddle" marks the page. A choice with a directive leaves
    // both alone and only inserts the line.
    struct Case {
        std::optional<TPatchChoice> Answer;
        int Patch;
        std::string PatchName;
        TCalls Calls;
    } Cases[] = {
        {TPatchChoice{40, "Violin (40)", {}}, 40, "Violin (40)", {"patch", "modified"}},
        {std::nullopt, 40, "Violin (40)", {}},
        {TPatchChoice{40, "Violin (40)", {}}, 40, "Violin (40)", {}},
        {TPatchChoice{40, "Fiddle", {}}, 40, "Fiddle", {"patch", "modified"}},
        // The dialog's directive goes into the editor; the page keeps its sound.
        {TPatchChoice{-1, {}, "*Instrument Acoustic Guitar(nylon)"}, 40, "Fiddle",
            {"insert *Instrument Acoustic Guitar(nylon)"}},
    };
    for (const Case& c : Cases) {
        Dialogs.Patches = {c.Answer};
        Labels.Patch();
        EXPECT_EQ(Page().Patch, c.Patch) << c.PatchName;
        EXPECT_EQ(Page().PatchName, c.PatchName);
        EXPECT_EQ(TakeCalls(), c.Calls) << c.PatchName;
    }
    // The dialog opened once for each row, the cancelled one included.
    ASSERT_EQ(Dialogs.HandedPatches.size(), std::size(Cases));
    EXPECT_EQ(Dialogs.HandedPatches[0].PageName, Page().Name);
    EXPECT_EQ(Dialogs.HandedPatches[0].Volume, Page().Volume);
}

TEST_F(SongLabels, TheSoundDialogsTestNotesSoundForTheirTime)
{
    // Bank 0, program 32, channel 0, note 52 at velocity 100 for 250 ms.
    Dialogs.Auditions = {{0, 32, 0, 52, 100, 250}};
    Labels.Patch();
    const std::vector<uint32_t> Sent = Devices->Log->Shorts();
    // 0xC0 is a MIDI program change on channel 0, so the sound has to be selected on the channel
    // that plays the note.
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), PackShortMessage(0xC0, 32, 0)), Sent.end());
    EXPECT_EQ(CapturedKeys(Sent), std::vector<int>{52});
    // Zero keys left sounding: the note was switched off again before the command returned.
    EXPECT_EQ(CapturedSounding(Sent), 0);
    EXPECT_EQ(Clock->NowMs(), 1250) << "the note lasts its time on the play clock";

    // The tuning dialog can sound notes too. The log isn't emptied, so key 64 follows 52, and the
    // clock goes from 1250 to 1350 for 100 ms.
    Dialogs.Auditions = {{0, -1, 1, 64, 90, 100}};
    Labels.Tuning();
    EXPECT_EQ(CapturedKeys(Devices->Log->Shorts()), (std::vector<int>{52, 64}));
    EXPECT_EQ(Clock->NowMs(), 1350);
}

TEST_F(SongLabels, TheScaleKeyAndTypeLabelsShowWhatWasChosen)
{
    // Keys count in semitones from A as 1: A#/Bb is 2, B 3, C 4, C#/Db 5 and D 6. With twelve
    // keys, 0 and 13 fall just outside and show nothing.
    struct Case {
        std::optional<int> Key;
        TCalls Calls;
    } Keys[] = {
        {6, {"key D"}},
        {2, {"key A#/Bb"}},
        {std::nullopt, {}},
        {0, {}},
        {13, {}},
    };
    for (const Case& c : Keys) {
        Dialogs.Keys = {c.Key};
        Labels.ScaleKey();
        EXPECT_EQ(TakeCalls(), c.Calls) << c.Key.value_or(-1);
    }
    EXPECT_EQ(Dialogs.HandedKeyCaptions.front(), "Single Click to Select The Key For Scale");

    // The label gets the name in front of "=" without its padding, "Pentatonic (Minor)", while the
    // definition is passed on whole, spaces included.
    const std::string Pentatonic = "Pentatonic (Minor)          =MWWMW";
    // Three results in turn: a chosen scale, no choice, and a request to clear, which comes
    // without a definition.
    Dialogs.ScaleTypes = {{Pentatonic, false}, {}, {std::nullopt, true}};
    Labels.ScaleType();
    EXPECT_EQ(TakeCalls(), TCalls{"type Pentatonic (Minor) " + Pentatonic});
    Labels.ScaleType();
    EXPECT_EQ(TakeCalls(), TCalls{}) << "no choice";
    Labels.ScaleType();
    EXPECT_EQ(TakeCalls(), TCalls{"clear scale"});
}

} // namespace
