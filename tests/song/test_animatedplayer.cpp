/*
 * Plays pages of text lines through the animated player and checks what reached the MIDI log, the
 * editor selection and the tempo label, with the fake time of each. The fixture's wait moves the
 * clock one millisecond per idle step, so a time such as T + 500 is exact. Song lines go in
 * through the host double, and OnPump lets a test act in the middle of a wait. Log and Marks are
 * read together to date messages, so a test that clears one must clear the other.
 */
#include "song/AnimatedPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "LiveFixture.h"
#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"
#include "song/SongGenerator.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A line selection and the fake time it happened; Line counts from 0.
struct TSelection {
    int64_t Ms;
    int32_t Line;
    bool operator==(const TSelection&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TSelection& S)
{
    return Out << "{line " << S.Line << " at " << S.Ms << '}';
}

// Stands in for the window: tests set Lines, Caret and Loop, the player reads them through the
// overrides, and its calls back are recorded. The clock is held by reference and must outlive the
// host.
class THostDouble final : public TAnimatedHost {
public:
    explicit THostDouble(const TMidiClock& Clock) : FClock(Clock) { }

    std::vector<std::string> Lines;
    int32_t Caret = 0;
    bool Loop = false;
    std::vector<TSelection> Selected;
    std::vector<int32_t> Tempos;
    int32_t ScaleClears = 0;
    int32_t DisplayChanges = 0;

    int32_t LineCount() const override { return static_cast<int32_t>(Lines.size()); }
    std::string Line(int32_t Index) const override { return Lines.at(static_cast<size_t>(Index)); }
    int32_t CaretLine() const override { return Caret; }
    // The time is taken at the call, so it marks the start of the line. Moving Caret as well keeps
    // CaretLine() in step with the last selection.
    void SelectEditorLine(int32_t Index) override
    {
        Selected.push_back({FClock.NowMs(), Index});
        Caret = Index;
    }
    bool LoopChecked() const override { return Loop; }
    void ShowTempo(int32_t Tempo) override { Tempos.push_back(Tempo); }
    void ClearScaleDisplay() override { ++ScaleClears; }
    void DisplayChanged() override { ++DisplayChanges; }

private:
    const TMidiClock& FClock;
};

// Fixed sound values let the tests write expected messages as literals: volume 100 becomes the
// velocity. Channel counts from 0 here, so 1 gives status 0x91.
TTabStorage Page(const char* Word)
{
    TTabStorage P = NewInstrumentPage(Word);
    P.Volume = 100;
    P.Balance = 64;
    P.Patch = 25;
    P.Channel = 1;
    return P;
}

class Animated : public LiveFixture {
protected:
    // Members are built in the order written, and the player's constructor takes the display and
    // the host, so both must stand above it.
    THostDouble Host{Clock};
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TAnimatedPlayer Player{Port, Wait, Display, Host};
    TTabStorage Mandolin = Page("MANDOLIN");
    TTabStorage Piano = Page("PIANO");
    const int64_t T = Clock.NowMs();

    // Starts at tempo 120, where Q lasts 500 ms and S 125 ms.
    TAnimatedResult Play(const TTabStorage& P, int32_t FirstLine = 0, int32_t SongKey = 0)
    {
        return Player.Play(P, {FirstLine, 120, SongKey});
    }

    // The note numbers of the note-ons sent.
    std::vector<int32_t> NoteNumbers() const
    {
        std::vector<int32_t> Result;
        for (const TTimedMessage& M : NotesOn())
            Result.push_back(M.Data1);
        return Result;
    }

    // Kind is the upper half of the status byte; the channel in the lower half is masked off, so
    // messages on every channel are returned.
    std::vector<TTimedMessage> Of(uint8_t Kind) const
    {
        std::vector<TTimedMessage> Result;
        for (const TTimedMessage& M : Sent())
            if ((M.Status & 0xF0) == Kind)
                Result.push_back(M);
        return Result;
    }

    // The page's sound and pan are what the device was last sent.
    void ExpectPageSoundBack(const TTabStorage& P)
    {
        const std::vector<TTimedMessage> Programs = Of(0xC0);
        // Guards the back() calls below; a failed ASSERT leaves this helper only, not the calling
        // test.
        ASSERT_FALSE(Programs.empty());
        EXPECT_EQ(Programs.back().Status, 0xC0 | P.Channel);
        EXPECT_EQ(Programs.back().Data1, P.Patch);
        std::vector<TTimedMessage> Pans;
        for (const TTimedMessage& M : Of(0xB0))
            if (M.Data1 == 10)
                Pans.push_back(M);
        ASSERT_FALSE(Pans.empty());
        EXPECT_EQ(Pans.back().Status, 0xB0 | P.Channel);
        EXPECT_EQ(Pans.back().Data2, P.Balance);
    }

    int32_t SilverKeys() const
    {
        int32_t Count = 0;
        for (const TPianoKey& K : Display.FPianoKeys)
            Count += K.Color == InstrumentColors::Silver;
        return Count;
    }

    // What must hold after a playback, whether it ran out, failed midway or was stopped. At least
    // one tempo must have been shown, since the last one is compared.
    void ExpectIdle()
    {
        EXPECT_EQ(Player.State(), TAnimatedState::Idle);
        EXPECT_STREQ(AnimatedPlayCaption(Player.State()), "Play");
        EXPECT_EQ(Player.PlayTranspose(), 0);
        EXPECT_EQ(Player.Tempo(), 120);
        EXPECT_FALSE(StopRequest) << "a later preview must not be cut short";
        EXPECT_EQ(SoundingNotes(), 0);
        ASSERT_FALSE(Host.Tempos.empty());
        EXPECT_EQ(Host.Tempos.back(), 120);
    }
};

} // namespace

TEST_F(Animated, EachLineIsSelectedAndSoundsForItsDurationAtTheTempoInForce)
{
    // The first Q takes 500 ms at tempo 120. Tempo 60 doubles the lengths, so E takes 500 ms and
    // the last Q 1000, which ends the song at T + 2000. The other lines take no time and are not
    // selected.
    Host.Lines = {
        "G, 0, x, x, x, Q", "*Tempo 60", "A, 2, x, x, x, E", "", "*** Bar 2 ***", "B, 4, x, x, x, Q"};
    const TAnimatedResult R = Play(Mandolin);
    EXPECT_EQ(R.Outcome, TAnimatedOutcome::Ended);
    EXPECT_THAT(
        Host.Selected, ElementsAre(TSelection{T, 0}, TSelection{T + 500, 2}, TSelection{T + 1000, 5}));
    EXPECT_THAT(NotesOn(),
        ElementsAre(TTimedMessage{T, 0x91, 55, 100}, TTimedMessage{T + 500, 0x91, 57, 100},
            TTimedMessage{T + 1000, 0x91, 59, 100}));
    EXPECT_EQ(Clock.NowMs(), T + 2000);
    EXPECT_THAT(Host.Tempos, ElementsAre(60, 120)) << "the label follows the tempo, then shows the song's";
    EXPECT_EQ(Host.ScaleClears, 1);
    EXPECT_GT(Pumps, 1900) << "the window's messages flow while lines sound";
    ExpectIdle();
    // The last line played is the caret line, and the neck shows it.
    EXPECT_EQ(Display.FNoteMarkers[5][4].Shown, true);
}

TEST_F(Animated, FromTheCaretLine)
{
    Host.Lines = {"G, 0, x, x, x, Q", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q"};
    // The line before the start index costs no time: index 1 is selected at T itself.
    EXPECT_EQ(Play(Mandolin, 1).Outcome, TAnimatedOutcome::Ended);
    EXPECT_THAT(Host.Selected, ElementsAre(TSelection{T, 1}, TSelection{T + 500, 2}));
}

TEST_F(Animated, ABadFrettedLinePlaysNothing)
{
    // The second line has one cell too few. The valid first line is neither selected nor sounded,
    // so the fretted page is checked before its first note. R.Line counts from 0, the message from
    // 1.
    Host.Lines = {"G, 0, x, x, x, Q", "A, 2, x, x, Q", "B, 4, x, x, x, Q"};
    const TAnimatedResult R = Play(Mandolin);
    EXPECT_EQ(R.Outcome, TAnimatedOutcome::BadLine);
    EXPECT_EQ(R.Line, 1);
    EXPECT_EQ(R.Message, "Error in line 2\r\rMandolin: Error in line: Not enough commas in the line");
    EXPECT_THAT(Host.Selected, ElementsAre(TSelection{T, 1}));
    EXPECT_THAT(Log.Shorts(), IsEmpty());
    EXPECT_EQ(Player.State(), TAnimatedState::Idle);

    Host.Lines.clear();
    EXPECT_EQ(Play(Mandolin).Outcome, TAnimatedOutcome::NoLines);
}

TEST_F(Animated, ABadPianoLineEndsThePlaybackWithTheButtonReadingPlay)
{
    // Here the first chord sounds before key 27 is refused, and the valid 62 beside it stays
    // silent because the line fails as a whole. The directives give the failed run a program, pan,
    // transpose and tempo to put back.
    Host.Lines = {"C, 60, 64, x, x, x, x, x, x, x, x, Q", "*Instrument 40", "*Balance 0", "*Transpose 5",
        "*Tempo 90", "D, 62, 27, x, x, x, x, x, x, x, x, Q", "E, 64, x, x, x, x, x, x, x, x, x, Q"};
    const TAnimatedResult R = Play(Piano);
    EXPECT_EQ(R.Outcome, TAnimatedOutcome::BadPianoLine);
    EXPECT_EQ(R.Line, 5);
    EXPECT_EQ(R.Message, "Error in Piano: Line 6\r\rKey number ( 27 ) must be between 28 and 107");
    EXPECT_THAT(NoteNumbers(), ElementsAre(60, 64));
    ExpectIdle();
    ExpectPageSoundBack(Piano);
}

TEST_F(Animated, DirectivesChangeTheSoundOnTheWayAndThePageSoundComesBack)
{
    // Fret 2 is note 57 and transpose 2 makes it 59; fret 4 becomes 59 + 2 = 61. The directive's
    // channel 4 counts from 1 and so appears as 0x93. The delay line shifts no note.
    Host.Lines = {"*Volume 50", "G, 0, x, x, x, S", "*Channel 4", "*Instrument 40", "*Balance 10",
        "*Transpose 2", "*Delay 96", "A, 2, x, x, x, S", "*Instrument Nosuchsound", "*Tempo 240",
        "B, 4, x, x, x, S"};
    EXPECT_EQ(Play(Mandolin).Outcome, TAnimatedOutcome::Ended);
    EXPECT_THAT(NotesOn(),
        ElementsAre(TTimedMessage{T, 0x91, 55, 50}, TTimedMessage{T + 125, 0x93, 59, 50},
            TTimedMessage{T + 250, 0x93, 61, 50}));
    // S at tempo 240 is 62.5 ms, cut to 62, so the page's sound returns at T + 312.
    EXPECT_EQ(Clock.NowMs(), T + 250 + 62);
    // The sound and the pan act on the page's channel, even after a CHANNEL line; a word that
    // names no program is never sent as one.
    const std::vector<TTimedMessage> Programs = Of(0xC0);
    EXPECT_THAT(Programs,
        ElementsAre(TTimedMessage{T, 0xC1, 25, 0}, TTimedMessage{T + 125, 0xC1, 40, 0},
            TTimedMessage{T + 312, 0xC1, 25, 0}));
    std::vector<TTimedMessage> Pans;
    for (const TTimedMessage& M : Of(0xB0))
        if (M.Data1 == 10)
            Pans.push_back(M);
    EXPECT_THAT(Pans,
        ElementsAre(TTimedMessage{T, 0xB1, 10, 64}, TTimedMessage{T + 125, 0xB1, 10, 10},
            TTimedMessage{T + 312, 0xB1, 10, 64}));
    ExpectIdle();
}

TEST_F(Animated, LiveNotesAreTheNotesOfTheMidiSong)
{
    // Nonzero mixer keys and a song key make a shift that is applied in only one of the two paths
    // show up as a difference.
    Mandolin.MixerKey = 3;
    Mandolin.Tuning = "242445434137";
    Piano.MixerKey = -2;
    for (TTabStorage* P : {&Mandolin, &Piano}) {
        const bool IsPiano = P == &Piano;
        // The last lines overshoot on purpose: 106 + 24 is 130 before any key shift, above MIDI's
        // top note 127, and both paths must treat such notes alike.
        Host.Lines = IsPiano ? std::vector<std::string>{"C, 60, 64, x, x, x, x, x, x, x, x, Q",
                                   "*Transpose -3", "D, 62, x, x, x, x, x, x, x, x, x, Q", "*Transpose 24",
                                   "E, 106, 60, x, x, x, x, x, x, x, x, Q"}
                             : std::vector<std::string>{"G, 0, 2, x, x, Q", "*Transpose 1",
                                   "A, 2, 0, 5, 7, Q", "*Transpose 24", "B, 20, 24, 23, 24, Q"};
        // Marks stores message counts of the log, so marks from the previous round would date the
        // new messages wrongly.
        Log.Clear();
        Marks.clear();
        Play(*P, 0, 2);

        TMidiData Song;
        TSongBuildSettings Settings;
        Settings.SongKey = 2;
        const std::vector<TPageLines> Lines{Host.Lines};
        std::vector<TTabStorage> Pages{*P};
        ASSERT_TRUE(BuildSongMidi(Song, Pages, Lines, 1, Settings).Ok());
        std::vector<int32_t> SongNotes;
        const TMidiTrackStream& Track = *Song.GetTrack(1);
        for (int32_t I = 0; I < Track.Count(); ++I)
            if (Track.GetEvent(I)->IsNoteOn())
                SongNotes.push_back(Track.GetEvent(I)->Data1);
        std::vector<int32_t> Live = NoteNumbers();
        // Sorting leaves the order of notes out of the comparison, while repeated notes still
        // count.
        std::sort(Live.begin(), Live.end());
        std::sort(SongNotes.begin(), SongNotes.end());
        EXPECT_EQ(Live, SongNotes) << P->Kind;
        EXPECT_GE(Live.size(), IsPiano ? 3u : 5u) << "some notes of the last line leave the MIDI range";
        EXPECT_EQ(Player.PlayTranspose(), 0);
    }
}

TEST_F(Animated, LoopRepeatsUntilTheBoxIsClearedAndReadsItBeforeEveryPass)
{
    Host.Lines = {"G, 0, x, x, x, Q", "A, 2, x, x, x, Q"};
    Host.Loop = true;
    // A pass takes 1000 ms, so T + 2200 lies in the third. That pass still plays to its end: three
    // passes of two lines make six selections, the last at T + 2500.
    OnPump = [&] {
        if (Clock.NowMs() == T + 2200)
            Host.Loop = false; // in the third pass
    };
    EXPECT_EQ(Play(Mandolin).Outcome, TAnimatedOutcome::Ended);
    EXPECT_EQ(Host.Selected.size(), 6u);
    EXPECT_EQ(Host.Selected.back(), (TSelection{T + 2500, 1})) << "the passes follow on without a gap";
    EXPECT_EQ(Clock.NowMs(), T + 3000);
    ExpectIdle();
}

TEST_F(Animated, StopAndEscEndAtOnceWithNothingLeftSounding)
{
    for (TTabStorage* P : {&Mandolin, &Piano}) {
        Host.Lines = P == &Piano ? std::vector<std::string>{"C, 60, 64, 67, x, x, x, x, x, x, x, W",
                                       "*Instrument 40", "D, 62, x, x, x, x, x, x, x, x, x, W"}
                                 : std::vector<std::string>{"G, 0, 2, 3, 5, W", "*Instrument 40",
                                       "*Balance 0", "A, 2, 4, 5, 7, W"};
        Host.Loop = true;
        Host.Selected.clear();
        Log.Clear();
        Marks.clear();
        const int64_t Start = Clock.NowMs();
        TAnimatedState Seen = TAnimatedState::Idle;
        // W lasts 2000 ms, so Start + 2700 falls within the second chord. The state is read before
        // Play returns, since it is Idle again afterwards.
        OnPump = [&] {
            if (Clock.NowMs() == Start + 2700) {
                Player.RequestStop();
                Seen = Player.State();
            }
        };
        EXPECT_EQ(Play(*P).Outcome, TAnimatedOutcome::Stopped) << P->Kind;
        EXPECT_EQ(Seen, TAnimatedState::Stopping);
        EXPECT_EQ(Clock.NowMs(), Start + 2700) << "the wait under way ends at once";
        EXPECT_EQ(Host.Selected.size(), 2u);
        ExpectIdle();
        ExpectPageSoundBack(*P);
        EXPECT_EQ(SilverKeys(), P == &Piano ? 1 : 0) << "the caret line is shown";
    }
    // The handler refers to Start and Seen, which no longer exist after the loop, so it must not
    // run again.
    OnPump = nullptr;
}

TEST_F(Animated, LoopOverAPassThatReachesNoWaitEnds)
{
    // A pass without a wait gives the window no turn. The player must pump at least once and then
    // end, although the box is still checked.
    Host.Loop = true;
    // A loop that spun would never end: give up after a while and call it a stop.
    int32_t Spins = 0;
    OnPump = [&] {
        if (++Spins > 100)
            Player.RequestStop();
    };
    // The first set has no line that sounds; the second is started at index 1, which equals its
    // line count.
    for (const std::vector<std::string>& Lines : {std::vector<std::string>{"", "*Volume 80", "*", "   "},
             std::vector<std::string>{"G, 0, x, x, x, Q"}}) {
        Host.Lines = Lines;
        Pumps = 0;
        // From the caret on the empty line after the last: nothing to play.
        const TAnimatedResult R = Play(Mandolin, Lines.size() == 1 ? 1 : 0);
        EXPECT_EQ(R.Outcome, TAnimatedOutcome::Ended);
        EXPECT_GE(Pumps, 1) << "Stop and Esc get their chance";
        ExpectIdle();
    }

    // A stop asked for in the only pump of such a pass ends it as a stop.
    Host.Lines = {"*Volume 80"};
    // The request arrives inside the pump, so the flag must be looked at after pumping, or the
    // result would be Ended.
    OnPump = [&] { Player.RequestStop(); };
    EXPECT_EQ(Play(Mandolin).Outcome, TAnimatedOutcome::Stopped);
    ExpectIdle();
}

TEST_F(Animated, LinesRunOnAbsoluteDeadlinesAndGoOnFromNowAfterAStall)
{
    Host.Lines = {
        "G, 0, x, x, x, Q", "A, 2, x, x, x, Q", "B, 4, x, x, x, Q", "C, 5, x, x, x, Q", "D, 7, x, x, x, Q"};
    OnPump = [&] {
        const int64_t Now = Clock.NowMs() - T;
        if (Now == 490)
            Clock.Advance(15); // a slow message: line 1 starts 5 ms late and still ends on the beat
        else if (Now == 1100)
            Clock.Advance(3000); // a stall: the rest goes on from the end of it
    };
    Play(Mandolin);
    EXPECT_THAT(Host.Selected,
        ElementsAre(TSelection{T, 0}, TSelection{T + 506, 1}, TSelection{T + 1000, 2},
            TSelection{T + 4101, 3}, TSelection{T + 4601, 4}));
    EXPECT_EQ(Clock.NowMs(), T + 5101);
}

TEST_F(Animated, ASecondStartInsideAWaitDoesNothing)
{
    Host.Lines = {"G, 0, x, x, x, Q"};
    TAnimatedResult Inner;
    OnPump = [&] {
        if (Clock.NowMs() == T + 100)
            Inner = Play(Mandolin);
    };
    // Preset to a value the nested call must replace; if the handler never ran, the NoLines check
    // would fail.
    Inner.Outcome = TAnimatedOutcome::Ended;
    EXPECT_EQ(Play(Mandolin).Outcome, TAnimatedOutcome::Ended);
    EXPECT_EQ(Inner.Outcome, TAnimatedOutcome::NoLines);
    EXPECT_EQ(NotesOn().size(), 1u);
}

TEST_F(Animated, BookmarkAndCaption)
{
    // An entry of -1 means no bookmark is set there.
    Mandolin.Bookmarks.fill(-1);
    EXPECT_FALSE(PageBookmark(Mandolin).has_value());
    Mandolin.Bookmarks[0] = 3;
    EXPECT_EQ(PageBookmark(Mandolin), 3);
    EXPECT_STREQ(AnimatedPlayCaption(TAnimatedState::Playing), "Stop");
    EXPECT_STREQ(AnimatedPlayCaption(TAnimatedState::Stopping), "Play");
    EXPECT_EQ(PlayAnimatedCaption(Mandolin), "Play Animated Mandolin");
    EXPECT_EQ(PlayAnimatedCaption(Page("DRUMS")), "Play Animated Instrument");
}

class ClockWait : public LiveFixture { };

TEST_F(ClockWait, WaitsOnTheSixtyFourBitClockAcrossAThirtyTwoBitWrap)
{
    // This is 16 ms below 2^32. A deadline kept in 32 bits would wrap to 84 and look long past,
    // ending the wait without its 100 pumps.
    Clock.Set(0xFFFFFFF0);
    Wait.WaitMilliseconds(100, true);
    EXPECT_EQ(Clock.NowMs(), int64_t{0xFFFFFFF0} + 100);
    EXPECT_EQ(Pumps, 100);
}

TEST_F(ClockWait, ZeroReturnsAtOnceAndAStopEndsAfterTheFirstPump)
{
    Wait.WaitMilliseconds(0, true);
    EXPECT_EQ(Pumps, 0);
    const int64_t Start = Clock.NowMs();
    // With the flag already up, a pumped wait still pumps once but leaves before the idle step, so
    // the clock stands still. With false it leaves without pumping.
    StopRequest = true;
    Wait.WaitMilliseconds(250, true);
    EXPECT_EQ(Pumps, 1);
    EXPECT_EQ(Clock.NowMs(), Start);
    Wait.WaitMilliseconds(250, false);
    EXPECT_EQ(Pumps, 1);
    EXPECT_EQ(Clock.NowMs(), Start);

    // A stop asked for by a handler run in the wait ends it there.
    StopRequest = false;
    // The flag is tested between the pump and the idle step, so the wait ends at Start + 40 and
    // not 41.
    OnPump = [&] {
        if (Clock.NowMs() == Start + 40)
            StopRequest = true;
    };
    Wait.WaitMilliseconds(250, true);
    EXPECT_EQ(Clock.NowMs(), Start + 40);
}
