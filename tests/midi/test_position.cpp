/*
 * Checks how a song position converts between ticks, milliseconds and bar, beat and tick numbers
 * while it walks the tempo and meter events of track 0. A small builder makes songs with such a
 * track, and a table of cases moves a new position and compares the five values it ends with.
 * Separate tests cover the defaults, backward moves, songs rebuilt or exchanged under a position,
 * and copies. A position refers to song data it does not own, so the songs are declared before the
 * positions that read them.
 */
#include "midi/MidiIterator.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "midi/MidiData.h"

namespace {

// A song of one conductor track at the given division.
struct TConductorSong {
    TMidiData Data;

    // Track 0 must exist before a builder method runs, because they write through GetTrack(0). A
    // division of 0 is handed on unchanged, which the test of the defaults relies on.
    explicit TConductorSong(int32_t PPQN = 192)
    {
        Data.New();
        Data.SetPPQN(PPQN);
        Data.AddTrack(0);
    }
    TConductorSong& Tempo(int32_t Tick, uint32_t MicrosPerQuarter)
    {
        // A tempo event carries microseconds per quarter in three bytes, highest first: 500000 is
        // 0x07A120 and becomes 07 A1 20. Bits above the lowest 24 are lost in the casts.
        const uint8_t Bytes[3] = {static_cast<uint8_t>(MicrosPerQuarter >> 16),
            static_cast<uint8_t>(MicrosPerQuarter >> 8), static_cast<uint8_t>(MicrosPerQuarter)};
        Data.GetTrack(0)->InsertMetaEvent(Tick, MetaTempo, std::span<const uint8_t>(Bytes));
        return *this;
    }
    // The beat unit is given as a power of two, so 6 and 3 mean 6/8. Neither value is checked
    // here, which lets the cases store a numerator of 0 or an exponent of 40.
    TConductorSong& TimeSig(int32_t Tick, uint8_t Numerator, uint8_t Exponent)
    {
        const uint8_t Bytes[4] = {Numerator, Exponent, 24, 8};
        Data.GetTrack(0)->InsertMetaEvent(Tick, MetaTimeSignature, std::span<const uint8_t>(Bytes));
        return *this;
    }
    // Writes the bytes with whatever length they have, so a case can store a tempo event of two
    // bytes where three are expected.
    TConductorSong& Meta(int32_t Tick, uint8_t Type, std::vector<uint8_t> Bytes)
    {
        Data.GetTrack(0)->InsertMetaEvent(Tick, Type, std::span<const uint8_t>(Bytes));
        return *this;
    }
};

// Time is in milliseconds. Bar and Beat count from zero, and Tick is what remains after the last
// whole beat, so tick 1000 in 4/4 at 192 per quarter is bar 1, beat 1, tick 40 (768 + 192 + 40).
struct TExpected {
    int32_t Position, Time, Bar, Beat, Tick;
};

struct TPositionCase {
    std::string Name;
    std::function<void(TConductorSong&)> Build; // nullptr: a position without a song
    // May make several calls in a row; the cases that move back first go forward, so that the
    // position has events to undo.
    std::function<void(TMidiPosition&)> Move;
    TExpected Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TPositionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TPositionCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class PositionCases : public ::testing::TestWithParam<TPositionCase> { };

TEST_P(PositionCases, EndsWhereExpected)
{
    const TPositionCase& Case = GetParam();
    // Declared before Position and built in place, so the address handed to Position stays valid
    // until after Position is destroyed.
    std::optional<TConductorSong> Song;
    if (Case.Build) {
        Song.emplace();
        Case.Build(*Song);
    }
    // A null song is a case of its own: the position then works from its built-in defaults.
    TMidiPosition Position(Song ? &Song->Data : nullptr);
    Case.Move(Position);
    const TExpected& E = Case.Expected;
    EXPECT_EQ(Position.Position(), E.Position);
    EXPECT_EQ(Position.Time(), E.Time);
    EXPECT_EQ(Position.Bar(), E.Bar);
    EXPECT_EQ(Position.Beat(), E.Beat);
    EXPECT_EQ(Position.Tick(), E.Tick);
}

// 192 ticks per quarter, 4/4, 500 ms per quarter.
void Standard(TConductorSong& Song)
{
    Song.TimeSig(0, 4, 2).Tempo(0, 500000);
}
// Tick 1000 lies 232 ticks into bar 1, which began at 768. The new meter cuts that bar short: bar
// 2 starts at 1000 and bar 3 at 1000 + 3 * 192 = 1576.
void ThreeFourAt1000(TConductorSong& Song)
{
    Standard(Song);
    Song.TimeSig(1000, 3, 2);
}

// Times round down: 1000 ticks * 500 / 192 gives 2604. When a bar and beat are set across the
// meter change, beats are counted in 3/4 from bar 2: bar 1, beat 5 is (1 - 2) * 3 + 5 = 2 beats
// past tick 1000, so 1384, while beat 2 gives -1 and stops at 1000. A tempo is cut to whole
// milliseconds, so 123456 counts as 123 and two quarters last 246. The names become part of the
// test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Moves, PositionCases,
    ::testing::Values(
        TPositionCase{"TickInFourFour", Standard, [](TMidiPosition& P) { P.SetPosition(1000); },
                      {1000, 2604, 1, 1, 40}},
        TPositionCase{"NoSongDefaults", nullptr, [](TMidiPosition& P) { P.SetPosition(180); },
                      {180, 600, 0, 1, 0}},
        TPositionCase{"ThreeFourStartsNewBar", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetPosition(1000); }, {1000, 2604, 2, 0, 0}},
        TPositionCase{"ThreeFourBarLater", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetPosition(1576); }, {1576, 4104, 3, 0, 0}},
        TPositionCase{"BarOfCutShortBar", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetPosition(999); }, {999, 2601, 1, 1, 39}},
        TPositionCase{"BarBeatTickAcrossMeterChange", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetBarBeatTick(3, 0, 0); }, {1576, 4104, 3, 0, 0}},
        // Beats counted past a bar the change cut short go on in the new meter; a count that
        // lands before the change stops at the change.
        TPositionCase{"BeatsPastAMeterChangeCountInTheNewMeter", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetBarBeatTick(1, 5, 0); }, {1384, 3604, 2, 2, 0}},
        TPositionCase{"BeatsIntoTheCutShortBarStopAtTheChange", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetBarBeatTick(1, 2, 0); }, {1000, 2604, 2, 0, 0}},
        TPositionCase{"BeatPastBarIsNextBar", Standard,
                      [](TMidiPosition& P) { P.SetBarBeatTick(3, 4, 0); }, {3072, 8000, 4, 0, 0}},
        TPositionCase{"NextBarDirectly", Standard, [](TMidiPosition& P) { P.SetBarBeatTick(4, 0, 0); },
                      {3072, 8000, 4, 0, 0}},
        TPositionCase{"TempoRemainderDropped",
                      [](TConductorSong& S) { S.TimeSig(0, 4, 2).Tempo(0, 123456); },
                      [](TMidiPosition& P) { P.SetPosition(384); }, {384, 246, 0, 2, 0}},
        TPositionCase{"TempoChangeByTime",
                      [](TConductorSong& S) { Standard(S); S.Tempo(768, 250000); },
                      [](TMidiPosition& P) { P.SetTime(2500); }, {1152, 2500, 1, 2, 0}},
        TPositionCase{"TempoChangeByTick",
                      [](TConductorSong& S) { Standard(S); S.Tempo(768, 250000); },
                      [](TMidiPosition& P) { P.SetPosition(1152); }, {1152, 2500, 1, 2, 0}},
        TPositionCase{"MeterChangeByTime", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetTime(4105); }, {1576, 4105, 3, 0, 0}},
        TPositionCase{"NegativeTickStaysAtStart", Standard,
                      [](TMidiPosition& P) { P.SetPosition(-5); }, {0, 0, 0, 0, 0}},
        TPositionCase{"NegativeTickAfterMoveRestarts", Standard,
                      [](TMidiPosition& P) { P.SetPosition(500); P.SetPosition(-5); }, {0, 0, 0, 0, 0}},
        TPositionCase{"NegativeBarIgnored", Standard,
                      [](TMidiPosition& P) { P.SetBarBeatTick(-1, 0, 0); }, {0, 0, 0, 0, 0}},
        TPositionCase{"NegativeTimeIsStart", Standard,
                      [](TMidiPosition& P) { P.SetTime(-40); }, {0, 0, 0, 0, 0}},
        TPositionCase{"TimeWithoutSongOnlySetsTime", nullptr,
                      [](TMidiPosition& P) { P.SetTime(1200); }, {0, 1200, 0, 0, 0}},
        TPositionCase{"MoveBackByTickRewalks", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetPosition(2000); P.SetPosition(1576); },
                      {1576, 4104, 3, 0, 0}},
        TPositionCase{"MoveBackByBarRewalks", ThreeFourAt1000,
                      [](TMidiPosition& P) { P.SetBarBeatTick(5, 0, 0); P.SetBarBeatTick(1, 1, 0); },
                      {960, 2500, 1, 1, 0}},
        TPositionCase{"EighthNoteBeats", [](TConductorSong& S) { S.TimeSig(0, 6, 3).Tempo(0, 500000); },
                      [](TMidiPosition& P) { P.SetPosition(700); }, {700, 1822, 1, 1, 28}},
        // Values that would divide by zero or shift too far are held in range.
        TPositionCase{"NumeratorZeroIsOneBeat", [](TConductorSong& S) { S.TimeSig(0, 0, 2); },
                      [](TMidiPosition& P) { P.SetPosition(400); }, {400, 1250, 2, 0, 16}},
        TPositionCase{"HugeExponentKeepsOneTickPerBeat",
                      [](TConductorSong& S) { S.TimeSig(0, 4, 40); },
                      [](TMidiPosition& P) { P.SetPosition(9); }, {9, 28, 2, 1, 0}},
        TPositionCase{"TempoAboveSixtyThousandIsOneMs",
                      [](TConductorSong& S) { S.TimeSig(0, 4, 2).Tempo(0, 500); },
                      [](TMidiPosition& P) { P.SetTime(10); }, {1920, 10, 2, 2, 0}},
        TPositionCase{"ShortTempoBlockIgnored",
                      [](TConductorSong& S) { S.Meta(0, MetaTempo, {0x07, 0xA1}); },
                      [](TMidiPosition& P) { P.SetPosition(192); }, {192, 600, 0, 1, 0}},
        TPositionCase{"HugeBarSaturates", Standard,
                      [](TMidiPosition& P) { P.SetBarBeatTick(INT32_MAX / 2, 0, 0); },
                      {INT32_MAX, INT32_MAX, INT32_MAX / 768, 2, 127}}),
    [](const ::testing::TestParamInfo<TPositionCase>& Info) { return Info.param.Name; });

TEST(Position, BeatLengthsFollowTheDenominator)
{
    // A whole note is 4 * 192 = 768 ticks, and each step of the exponent halves the beat. A bar of
    // four beats shrinks with it, from 3072 ticks down to 192.
    const int32_t Expected[] = {768, 384, 192, 96, 48};
    for (uint8_t Exponent = 0; Exponent < 5; ++Exponent) {
        TConductorSong Song;
        Song.TimeSig(0, 4, Exponent);
        TMidiPosition Position(&Song.Data);
        Position.SetPosition(0);
        EXPECT_EQ(Position.TicksPerBeat(), Expected[Exponent]) << "exponent " << int{Exponent};
        EXPECT_EQ(Position.TicksPerBar(), 4 * Expected[Exponent]);
    }
}

// Without a song the position assumes 180 ticks and 600 ms per quarter in 4/4, hence 4 * 180 = 720
// ticks per bar. A song whose division is 0 gets the same 180, so nothing is divided by zero, and
// 360 ticks last two quarters, 1200 ms.
TEST(Position, DefaultsWithoutSongAndWithZeroDivision)
{
    TMidiPosition Free;
    EXPECT_EQ(Free.PPQN(), 180);
    EXPECT_EQ(Free.MsPerQuarter(), 600);
    EXPECT_EQ(Free.Numerator(), 4);
    EXPECT_EQ(Free.DenominatorExponent(), 2);
    EXPECT_EQ(Free.TicksPerBar(), 720);

    TConductorSong Song(0);
    TMidiPosition OnSong(&Song.Data);
    EXPECT_EQ(OnSong.PPQN(), 180);
    OnSong.SetPosition(360);
    EXPECT_EQ(OnSong.Time(), 1200);
}

TEST(Position, TimeBackwardsEndsWhereForwardWould)
{
    TConductorSong Song;
    Standard(Song);
    Song.Tempo(768, 250000).TimeSig(1000, 3, 2);
    TMidiPosition Walked(&Song.Data);
    Walked.SetTime(9000);
    // Going back from 9000 ms has to undo the 3/4 meter and the faster tempo where needed and
    // apply them again, so the result may not depend on how far the position had been.
    Walked.SetTime(2700);
    TMidiPosition Fresh(&Song.Data);
    Fresh.SetTime(2700);
    for (const TMidiPosition* P : {&Walked, &Fresh}) {
        SCOPED_TRACE(P == &Walked ? "walked back" : "fresh");
        // The tempo change at tick 768 falls at 2000 ms. The other 700 ms at 250 ms per quarter
        // are 537 whole ticks, which makes 1305. That is 305 past the meter change at 1000: one
        // beat of 192 and 113 ticks.
        EXPECT_EQ(P->Position(), 1305);
        EXPECT_EQ(P->Time(), 2700);
        EXPECT_EQ(P->Bar(), 2);
        EXPECT_EQ(P->Beat(), 1);
        EXPECT_EQ(P->Tick(), 113);
        EXPECT_EQ(P->MsPerQuarter(), 250);
        // The index of the next conductor event has to match as well, or a later forward move
        // would skip an event or apply one twice.
        EXPECT_EQ(P->NextConductorIndex(), Fresh.NextConductorIndex());
    }
}

// An event takes effect at its own tick and not one tick earlier: at 999 the old meter still
// holds, and at 1000 the new one does. TimeSigTick and TimeSigBar move with it and become the base
// from which later bars are counted.
TEST(Position, ForwardMovesApplyOnlyWhatTheyPass)
{
    TConductorSong Song;
    Standard(Song);
    Song.TimeSig(1000, 3, 2);
    TMidiPosition Position(&Song.Data);
    Position.SetPosition(999);
    EXPECT_EQ(Position.Numerator(), 4);
    EXPECT_EQ(Position.TimeSigTick(), 0);
    Position.SetPosition(1000);
    EXPECT_EQ(Position.Numerator(), 3);
    EXPECT_EQ(Position.TimeSigTick(), 1000);
    EXPECT_EQ(Position.TimeSigBar(), 2);
}

TEST(Position, EndPositionIgnoresMetaEvents)
{
    TConductorSong Conductor;
    Standard(Conductor);
    TMidiPosition OnlyConductor(&Conductor.Data);
    // The song holds only tempo and meter events, which do not give it a length.
    EXPECT_EQ(OnlyConductor.GetEndPosition(), 0);

    TConductorSong Song;
    Standard(Song);
    Song.Data.AddTrack(1);
    TMidiTrackStream& Track = *Song.Data.GetTrack(1);
    Track.InsertEvent(0, TMidiEventBytes{0x90, 60, 100});
    Track.InsertEvent(3072, TMidiEventBytes{0x80, 60, 0});
    Track.InsertMetaEvent(3072, MetaText, std::string_view("coda"));
    TMidiPosition Position(&Song.Data);
    EXPECT_EQ(Position.GetEndPosition(), 3072);
    Position.GotoEnd();
    EXPECT_EQ(Position.Position(), 3072);
    // 3072 ticks are four whole bars of 768, so the end is the first tick of bar 4.
    EXPECT_EQ(Position.Bar(), 4);

    TMidiPosition Free;
    EXPECT_EQ(Free.GetEndPosition(), 0);
}

// The song is rebuilt inside the same TMidiData object, so the position cannot tell from its
// pointer that the events it has already applied are gone.
TEST(Position, RebuiltSongIsWalkedAgain)
{
    TConductorSong Song;
    Standard(Song);
    TMidiPosition Position(&Song.Data);
    Position.SetPosition(1000);
    ASSERT_EQ(Position.Time(), 2604);

    Song.Data.New();
    Song.Data.SetPPQN(192);
    Song.Data.AddTrack(0);
    Song.TimeSig(0, 3, 2).Tempo(0, 1000000);
    // The tick is the one the position already stands on. Stopping early because the tick is
    // unchanged would leave the old time of 2604 ms.
    Position.SetPosition(1000);
    EXPECT_EQ(Position.MsPerQuarter(), 1000);
    // 1000 ticks at 1000 ms per quarter give 5208. A 3/4 bar has 576 ticks, so 424 remain: two
    // beats and 40 ticks.
    EXPECT_EQ(Position.Time(), 5208);
    EXPECT_EQ(Position.Bar(), 1);
    EXPECT_EQ(Position.Beat(), 2);
    EXPECT_EQ(Position.Tick(), 40);

    // Emptied altogether: back to the defaults, with nothing left to read.
    Song.Data.Close();
    Position.SetPosition(1000);
    EXPECT_EQ(Position.MsPerQuarter(), 600);
    EXPECT_EQ(Position.NextConductorIndex(), 0);
}

TEST(Position, NewSongKeepsTheTick)
{
    TConductorSong First;
    Standard(First);
    TConductorSong Second;
    Second.TimeSig(0, 3, 2).Tempo(0, 1000000);
    TMidiPosition Position(&First.Data);
    Position.SetPosition(1000);
    // Exchanging the song keeps the tick and works out the time afresh, here from 2604 to 5208 ms,
    // without another call to SetPosition.
    Position.SetMidiData(&Second.Data);
    EXPECT_EQ(Position.MidiData(), &Second.Data);
    EXPECT_EQ(Position.Position(), 1000);
    EXPECT_EQ(Position.Time(), 5208);
}

TEST(Position, AssignCopiesThePlace)
{
    TConductorSong Song;
    Standard(Song);
    Song.TimeSig(1000, 3, 2);
    TMidiPosition Source(&Song.Data);
    Source.SetPosition(1600);
    TMidiPosition Copy;
    Copy.Assign(Source);
    EXPECT_EQ(Copy.MidiData(), &Song.Data);
    EXPECT_EQ(Copy.Position(), 1600);
    // Tick 1600 is 600 past the meter change at bar 2: one 3/4 bar of 576 and 24 ticks more.
    EXPECT_EQ(Copy.Bar(), 3);
    EXPECT_EQ(Copy.Tick(), 24);
    EXPECT_EQ(Copy.NextConductorIndex(), Source.NextConductorIndex());
    // The copy must carry the meter and its starting point too, or moving on from here would count
    // wrongly: 1800 is 224 ticks into bar 3, so beat 1.
    Copy.SetPosition(1800);
    EXPECT_EQ(Copy.Bar(), 3);
    EXPECT_EQ(Copy.Beat(), 1);
}

} // namespace
