#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LiveFixture.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentLines.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TFrets = std::array<int32_t, 6>;
constexpr std::array<int32_t, 10> NoKeys = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

TTabStorage Page(const char* Word)
{
    TTabStorage P = NewInstrumentPage(Word);
    P.Volume = 100;
    P.Balance = 64;
    P.Color = 0x123456;
    return P;
}

// The fret shown on each slot, -1 for none; -2 when a slot shows more than one marker.
TFrets ShownFrets(const TInstrumentDisplay& D)
{
    TFrets Result{-1, -1, -1, -1, -1, -1};
    for (size_t Slot = 0; Slot < 6; ++Slot)
        for (size_t Fret = 0; Fret < D.FNoteMarkers[Slot].size(); ++Fret)
            if (D.FNoteMarkers[Slot][Fret].Shown)
                Result[Slot] = Result[Slot] == -1 ? static_cast<int32_t>(Fret) : -2;
    return Result;
}

uint32_t KeyColor(const TInstrumentDisplay& D, int32_t Note)
{
    return D.FPianoKeys[static_cast<size_t>(D.FNoteToKey[static_cast<size_t>(Note)])].Color;
}

int32_t SilverKeys(const TInstrumentDisplay& D)
{
    int32_t Count = 0;
    for (const TPianoKey& K : D.FPianoKeys)
        Count += K.Color == InstrumentColors::Silver;
    return Count;
}

} // namespace

TEST(FretMarkers, ShowHideAndOutOfGrid)
{
    TInstrumentDisplay D = NewInstrumentDisplay();
    const TTabStorage Mandolin = Page("MANDOLIN");
    ShowFretMarker(D, Mandolin, 2, 7);
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, 7, -1, -1, -1}));
    EXPECT_EQ(D.FNoteMarkers[2][7].Color, Mandolin.Color);
    ShowFretMarker(D, Mandolin, 2, 3); // one marker a string
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, 3, -1, -1, -1}));
    for (auto [Slot, Fret] : {std::pair{2, 25}, {2, -2}, {6, 0}, {-1, 0}}) {
        ShowFretMarker(D, Mandolin, Slot, Fret);
        EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, 3, -1, -1, -1})) << Slot << ' ' << Fret;
    }
    ShowFretMarker(D, Mandolin, 2, -1);
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, -1, -1}));
    ShowFretMarker(D, Mandolin, 0, 24);
    EXPECT_EQ(ShownFrets(D), (TFrets{24, -1, -1, -1, -1, -1}));

    // Only the used slots are read: a mandolin's values for slots 0 and 1 are left alone.
    ShowFretMarkers(D, Mandolin, {5, 5, 0, 1, 2, 3});
    EXPECT_EQ(ShownFrets(D), (TFrets{24, -1, 0, 1, 2, 3}));
    HideFretMarkers(D, Mandolin);
    EXPECT_EQ(ShownFrets(D), (TFrets{24, -1, -1, -1, -1, -1}));

    // The open short fifth string of a banjo begins at the fifth fret.
    TInstrumentDisplay B = NewInstrumentDisplay();
    const TTabStorage Banjo = Page("BANJO");
    ASSERT_TRUE(Banjo.ShortFifthString);
    ShowFretMarkers(B, Banjo, {-1, 0, 0, 0, 0, 0});
    EXPECT_EQ(ShownFrets(B), (TFrets{-1, 0, 0, 0, 0, 5}));
}

TEST(PianoKeys, HighlightAndRefresh)
{
    TInstrumentDisplay D = NewInstrumentDisplay();
    const TTabStorage Piano = Page("PIANO");
    HighlightPianoKeys(D, Piano, {60, 27, 108, -1, 60, 30, -1, -1, -1, -1});
    EXPECT_EQ(SilverKeys(D), 2);
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::Silver);
    EXPECT_EQ(KeyColor(D, 30), InstrumentColors::Silver);
    // Only silver on the keys: the natural colours come back.
    HighlightPianoKeys(D, Piano, NoKeys);
    EXPECT_EQ(SilverKeys(D), 0);
    EXPECT_EQ(KeyColor(D, 30), InstrumentColors::Black);
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::White);

    // A scale shown on the keys (remembered and displayed) comes back after a line.
    for (int32_t Note : {60, 62, 64}) {
        const size_t Key = static_cast<size_t>(D.FNoteToKey[static_cast<size_t>(Note)]);
        D.FKeyColors[Key] = InstrumentColors::Red;
        D.FPianoKeys[Key].Color = InstrumentColors::Red;
    }
    D.FKeysShowScale = true;
    EXPECT_TRUE(ShowLineOnInstrument(D, Piano, "C, 60, 67, x, x, x, x, x, x, x, x, Q"));
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::Silver);
    EXPECT_EQ(KeyColor(D, 62), InstrumentColors::Red);
    EXPECT_FALSE(ShowLineOnInstrument(D, Piano, ""));
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::Red);
    EXPECT_EQ(KeyColor(D, 67), InstrumentColors::White);
    EXPECT_TRUE(D.FKeysShowScale);

    RefreshKeyboardColors(D, Piano, true);
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::White);
    EXPECT_FALSE(D.FKeysShowScale);

    // A stored chord that a line covers whole (the chord line just written, all its keys silver)
    // is judged by its remembered colours and comes back after the line.
    HighlightPianoKeys(D, Piano, {60, 62, 64, -1, -1, -1, -1, -1, -1, -1});
    for (int32_t Note : {60, 62, 64})
        EXPECT_EQ(KeyColor(D, Note), InstrumentColors::Silver) << Note;
    HighlightPianoKeys(D, Piano, NoKeys);
    for (int32_t Note : {60, 62, 64})
        EXPECT_EQ(KeyColor(D, Note), InstrumentColors::Red) << Note;

    // Nothing changes the keys of a fretted page.
    TInstrumentDisplay F = NewInstrumentDisplay();
    F.FPianoKeys[1].Color = InstrumentColors::Red;
    RefreshKeyboardColors(F, Page("MANDOLIN"), true);
    EXPECT_EQ(F.FPianoKeys[1].Color, InstrumentColors::Red);
}

TEST(ShowLine, WhatEachKindOfLineShows)
{
    const TTabStorage Mandolin = Page("MANDOLIN");
    struct Case {
        const char* Line;
        bool Shown;
        TFrets Frets;
    };
    const Case Cases[] = {
        {"G, 0, 2, 3, x, Q", true, {-1, -1, -1, 3, 2, 0}}, {"*Tempo 90", false, {-1, -1, -1, -1, -1, -1}},
        {"   ", false, {-1, -1, -1, -1, -1, -1}}, {"*", false, {-1, -1, -1, -1, -1, -1}},
        {"", false, {-1, -1, -1, -1, -1, -1}},
        {"G, 0, 2, 3, Q", false, {-1, -1, -1, -1, -1, -1}},     // a cell short
        {"G, 0, 2, 30, x, Q", false, {-1, -1, -1, -1, -1, -1}}, // bad cell
        {", 0, 2, 3, x, Q", false, {-1, -1, -1, -1, -1, -1}},   // no name
    };
    for (const Case& C : Cases) {
        TInstrumentDisplay D = NewInstrumentDisplay();
        // Whatever showed before: a blank, "*" or bad line must never keep it.
        ShowFretMarkers(D, Mandolin, {1, 1, 1, 1, 1, 1});
        ASSERT_EQ(ShownFrets(D), (TFrets{-1, -1, 1, 1, 1, 1}));
        EXPECT_EQ(ShowLineOnInstrument(D, Mandolin, C.Line), C.Shown) << C.Line;
        EXPECT_EQ(ShownFrets(D), C.Frets) << C.Line;
    }

    // An empty line on a drums page changes nothing.
    TInstrumentDisplay D = NewInstrumentDisplay();
    const TTabStorage Drums = Page("DRUMS");
    ShowFretMarker(D, Drums, 5, 3);
    EXPECT_FALSE(ShowLineOnInstrument(D, Drums, ""));
    EXPECT_EQ(ShownFrets(D)[5], 3);

    // A bad piano line clears the keys.
    TInstrumentDisplay P = NewInstrumentDisplay();
    const TTabStorage Piano = Page("PIANO");
    EXPECT_TRUE(ShowLineOnInstrument(P, Piano, "C, 60, 64, 67, x, x, x, x, x, x, x, Q"));
    EXPECT_EQ(SilverKeys(P), 3);
    EXPECT_FALSE(ShowLineOnInstrument(P, Piano, "C, 60, 64, 27, x, x, x, x, x, x, x, Q"));
    EXPECT_EQ(SilverKeys(P), 0);
    EXPECT_TRUE(ShowLineOnInstrument(P, Piano, "C, 60, x, x, x, x, x, x, x, x, x, Q"));
    EXPECT_FALSE(ShowLineOnInstrument(P, Piano, "*Volume 90"));
    EXPECT_EQ(SilverKeys(P), 0);
}

class SoundLine : public LiveFixture {
protected:
    TLiveSound Live{Port, Wait};
};

TEST_F(SoundLine, FretNotesSoundForTheirTimeWithTheTuningAndKeys)
{
    TTabStorage Guitar = Page("GUITAR");
    Guitar.Tuning = "242424242419";
    Guitar.MixerKey = 2;
    Guitar.Channel = 3;
    const int64_t T = Clock.NowMs();
    SoundFretNotes(Guitar, Live, {255, 255, 255, 255, 255, 40}, 100, true, -1, -1);
    EXPECT_THAT(Sent(), ElementsAre(TTimedMessage{T, 0x93, 37, 100}, TTimedMessage{T + 100, 0x93, 37, 0}));
    EXPECT_EQ(Pumps, 100);

    // The song key and the live transposition add too; overrides take the page's place.
    Log.Clear();
    Marks.clear();
    TLiveSound Keyed{Port, Wait, 1, -3};
    SoundFretNotes(Guitar, Keyed, {64, -1, 255, 255, 255, 255}, 10, false, 90, 5);
    EXPECT_THAT(
        Sent(), ElementsAre(TTimedMessage{T + 100, 0x95, 64, 90}, TTimedMessage{T + 110, 0x95, 64, 0}));
    EXPECT_EQ(Pumps, 100) << "no pumping asked for";
}

TEST_F(SoundLine, FretNotesOfUnusedSlotsAndOutOfRangeNotesStaySilent)
{
    TTabStorage Mandolin = Page("MANDOLIN");
    Mandolin.Tuning = "242424242424";
    SoundFretNotes(Mandolin, Live, {64, 59, 55, 255, 255, 255}, 5, false, -1, -1);
    EXPECT_THAT(
        NotesOn(), ElementsAre(TTimedMessage{Clock.NowMs() - 5, uint8_t(0x90 | Mandolin.Channel), 55, 100}));

    // A note that the keys push past 127 is skipped, the others sound.
    Log.Clear();
    Marks.clear();
    Mandolin.MixerKey = 24;
    Mandolin.Tuning = "242424992424";
    SoundFretNotes(Mandolin, Live, {255, 255, 78, 74, 255, 255}, 5, false, -1, -1);
    EXPECT_THAT(
        NotesOn(), ElementsAre(TTimedMessage{Clock.NowMs() - 5, uint8_t(0x90 | Mandolin.Channel), 102, 100}));
    EXPECT_EQ(SoundingNotes(), 0);

    // A pitch past 255 with the keys sounds nothing and does not wait.
    Log.Clear();
    Mandolin.MixerKey = 3;
    TLiveSound Keyed{Port, Wait, 3};
    const int64_t Before = Clock.NowMs();
    SoundFretNotes(Mandolin, Keyed, {255, 255, 250, 255, 255, 255}, 100, false, -1, -1);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    EXPECT_EQ(Clock.NowMs(), Before);
}

TEST_F(SoundLine, AStopEndsTheWaitAndStillSwitchesTheNotesOff)
{
    const TTabStorage Mandolin = Page("MANDOLIN");
    StopRequest = true;
    const int64_t T = Clock.NowMs();
    SoundFretNotes(Mandolin, Live, {255, 255, 60, 61, 62, 63}, 250, true, -1, -1);
    EXPECT_EQ(Clock.NowMs(), T) << "the stop ends the wait at its first clock reading";
    EXPECT_EQ(Pumps, 1);
    EXPECT_EQ(NotesOn().size(), 4u);
    EXPECT_EQ(SoundingNotes(), 0);
}

TEST_F(SoundLine, ADeadlineGivenEndsTheNotesOnIt)
{
    const TTabStorage Mandolin = Page("MANDOLIN");
    const int64_t T = Clock.NowMs();
    Clock.Advance(7); // the line began 7 ms ago
    SoundFretNotes(Mandolin, Live, {255, 255, 60, 255, 255, 255}, 20, false, -1, -1, T);
    EXPECT_EQ(Clock.NowMs(), T + 20);
}

TEST_F(SoundLine, PianoLineSoundsItsKeysSilverForItsTime)
{
    TTabStorage Piano = Page("PIANO");
    Piano.MixerKey = 1;
    Piano.Channel = 2;
    TInstrumentDisplay D = NewInstrumentDisplay();
    std::vector<int32_t> SilverSeen;
    Live.SongKey = 2;
    Live.PlayTranspose = 21;
    Live.Tempo = 60;
    Live.DisplayChanged = [&] { SilverSeen.push_back(SilverKeys(D)); };
    const int64_t T = Clock.NowMs();
    // The keys get the mixer key, the song key and the live transposition as fretted notes do;
    // 107 then leaves the MIDI range and is skipped; a key written twice sounds twice.
    EXPECT_TRUE(PlayPianoLine(D, Piano, Live, "C, 60, 64, 60, 107, x, x, x, x, x, x, E", -1, -1, -1));
    EXPECT_THAT(NotesOn(),
        ElementsAre(TTimedMessage{T, 0x92, 84, 100}, TTimedMessage{T, 0x92, 88, 100},
            TTimedMessage{T, 0x92, 84, 100}));
    EXPECT_EQ(Clock.NowMs(), T + 500) << "an eighth at 60";
    EXPECT_THAT(SilverSeen, ElementsAre(3, 0));
    EXPECT_EQ(KeyColor(D, 60), InstrumentColors::White) << "a key written twice gets its own colour back";
    EXPECT_EQ(SoundingNotes(), 0);

    // A given length wins over the line's duration.
    Log.Clear();
    Marks.clear();
    const int64_t U = Clock.NowMs();
    EXPECT_TRUE(PlayPianoLine(D, Piano, Live, "C, 60, x, x, x, x, x, x, x, x, x, W", 250, 90, 5));
    EXPECT_THAT(NotesOn(), ElementsAre(TTimedMessage{U, 0x95, 84, 90}));
    EXPECT_EQ(Clock.NowMs(), U + 250);

    // Blank and "*" lines sound nothing and give true, a bad line sounds nothing and gives false.
    Log.Clear();
    for (const char* Line : {"*TEMPO 90", "   ", ""})
        EXPECT_TRUE(PlayPianoLine(D, Piano, Live, Line, -1, -1, -1)) << Line;
    EXPECT_FALSE(PlayPianoLine(D, Piano, Live, "C, 60, 27, x, x, x, x, x, x, x, x, Q", -1, -1, -1));
    EXPECT_FALSE(PlayPianoLine(D, Piano, Live, "C, 60, x, x, x, x, x, x, x, x, Q", -1, -1, -1));
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    EXPECT_EQ(Clock.NowMs(), U + 250);
}

class Preview : public SoundLine {
protected:
    TInstrumentDisplay D = NewInstrumentDisplay();
    TTabStorage Mandolin = Page("MANDOLIN");
    TTabStorage Piano = Page("PIANO");

    TLinePreview Run(
        const TTabStorage& P, const char* Line, int32_t Key, int32_t Source, bool Playing = false)
    {
        return PreviewCurrentLine(D, P, Live, Line, Key, Source, Playing);
    }
};

TEST_F(Preview, WhichCaretMovesSound)
{
    EXPECT_TRUE(PreviewSoundsLine(KeyCursorUp, SourceKeyboard));
    EXPECT_TRUE(PreviewSoundsLine(KeyCursorDown, SourceKeyboard));
    EXPECT_TRUE(PreviewSoundsLine(0, SourceLeftButton));
    EXPECT_FALSE(PreviewSoundsLine(0, 1));
    EXPECT_FALSE(PreviewSoundsLine(0, 2));
    EXPECT_FALSE(PreviewSoundsLine(37, SourceKeyboard)); // cursor left
}

TEST_F(Preview, FrettedLines)
{
    Mandolin.Patch = 25;
    const int64_t T = Clock.NowMs();
    // A two-note chord by the cursor-down key: it sounds 200 ms, shows, and names no note.
    TLinePreview R = Run(Mandolin, "G, 0, 2, x, x, Q", KeyCursorDown, SourceKeyboard);
    EXPECT_TRUE(R.Ran);
    EXPECT_EQ(R.NoteName, "");
    EXPECT_EQ(NotesOn().size(), 2u);
    EXPECT_EQ(Clock.NowMs(), T + 200);
    EXPECT_EQ(Pumps, 0) << "a preview does not process messages";
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, 2, 0}));
    EXPECT_EQ(Log.Shorts().front(), PackShortMessage(0xC0 | Mandolin.Channel, 25, 0))
        << "the page's sound first";

    // One note by a left click: it sounds and is named.
    Log.Clear();
    Marks.clear();
    R = Run(Mandolin, "F#, 11, x, x, x, Q", 0, SourceLeftButton);
    EXPECT_EQ(R.NoteName, "Gb/F#");
    EXPECT_EQ(NotesOn().size(), 1u);

    // A right click shows and names without sounding.
    Log.Clear();
    R = Run(Mandolin, "A, x, 0, x, x, Q", 0, 1);
    EXPECT_EQ(R.NoteName, "D");
    EXPECT_TRUE(NotesOn().empty());
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, 0, -1}));

    // A blank or "*" line after it: nothing sounds, the neck clears, the name goes.
    for (const char* Line : {"  ", "*Volume 80"}) {
        Run(Mandolin, "F#, 11, x, x, x, Q", 0, 1);
        Log.Clear();
        R = Run(Mandolin, Line, KeyCursorDown, SourceKeyboard);
        EXPECT_EQ(R.NoteName, "") << Line;
        EXPECT_TRUE(NotesOn().empty()) << Line;
        EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, -1, -1})) << Line;
    }

    // A bad line changes nothing at all.
    Run(Mandolin, "A, x, 0, x, x, Q", 0, 1);
    Log.Clear();
    R = Run(Mandolin, "A, x, 0, x, Q", KeyCursorDown, SourceKeyboard);
    EXPECT_TRUE(R.Ran);
    EXPECT_FALSE(R.NoteName.has_value());
    EXPECT_TRUE(NotesOn().empty());
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, 0, -1}));

    // While a playback runs nothing happens.
    Log.Clear();
    R = Run(Mandolin, "G, 0, 2, x, x, Q", KeyCursorDown, SourceKeyboard, true);
    EXPECT_FALSE(R.Ran);
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    EXPECT_EQ(ShownFrets(D), (TFrets{-1, -1, -1, -1, 0, -1}));
}

TEST_F(Preview, PianoLines)
{
    TLinePreview R = Run(Piano, "F#, 66, x, x, x, x, x, x, x, x, x, Q", KeyCursorUp, SourceKeyboard);
    EXPECT_EQ(R.NoteName, "Gb/F#");
    EXPECT_EQ(NotesOn().size(), 1u);
    EXPECT_EQ(KeyColor(D, 66), InstrumentColors::Silver);

    // Several keys keep the name the panel has.
    Log.Clear();
    R = Run(Piano, "C, 60, 64, 67, x, x, x, x, x, x, x, Q", 0, 1);
    EXPECT_FALSE(R.NoteName.has_value());
    EXPECT_TRUE(NotesOn().empty());
    EXPECT_EQ(SilverKeys(D), 3);

    R = Run(Piano, "C, 60, 27, 67, x, x, x, x, x, x, x, Q", 0, SourceLeftButton);
    EXPECT_EQ(R.NoteName, "");
    EXPECT_EQ(SilverKeys(D), 0);
    EXPECT_TRUE(NotesOn().empty());

    Run(Piano, "C, 60, 64, 67, x, x, x, x, x, x, x, Q", 0, 1);
    R = Run(Piano, "*Tempo 90", KeyCursorDown, SourceKeyboard);
    EXPECT_EQ(R.NoteName, "");
    EXPECT_EQ(SilverKeys(D), 0);
}
