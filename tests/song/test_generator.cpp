/*
 * Builds songs from tab lines in memory and checks the resulting MIDI tracks event by event. Track
 * 0 is the conductor with tempo and time signature, pages that play follow from track 1, and the
 * metronome comes last when it is wanted. Three helpers read a track back as notes, as other
 * channel messages and as meta events, so a test can compare whole lists, order included. Times
 * are in ticks, 192 to a quarter note, and channels count from 0. The build also writes each
 * page's TrackNumber, so tests look at the pages again afterwards.
 */
#include "song/SongGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "../support/GoldenFiles.h"
#include "midi/MidiData.h"
#include "midi/MidiTrackStream.h"
#include "song/TabStorage.h"

namespace {

// Volume becomes the note velocity and controller 7, balance becomes controller 10, so fixed
// values here let the tests state exact events.
TTabStorage NewSongPage(std::string_view Word, int32_t Instance = 0)
{
    TTabStorage Page = NewInstrumentPage(Word, Instance);
    Page.Volume = 100;
    Page.Balance = 64;
    return Page;
}

// A note as the track plays it: the note-on and the first note-off of the same key and
// channel after it.
struct TNote {
    int32_t On = 0;
    int32_t Off = 0;
    int32_t Key = 0;
    int32_t Velocity = 0;
    int32_t Channel = 0;
    bool operator==(const TNote&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TNote& N)
{
    return Out << "{" << N.On << ".." << N.Off << " key " << N.Key << " vel " << N.Velocity << " ch "
               << N.Channel << "}";
}

struct TEvent {
    int32_t Time = 0;
    int32_t Status = 0;
    int32_t Data1 = 0;
    int32_t Data2 = 0;
    bool operator==(const TEvent&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TEvent& E)
{
    // The stream is set back to decimal because hex would otherwise stick for the data bytes and
    // whatever is printed afterwards.
    return Out << "{" << E.Time << " " << std::hex << E.Status << std::dec << " " << E.Data1 << " " << E.Data2
               << "}";
}

// Returns the notes in the order of their note-ons, which the expected lists must follow even
// within one chord. For each note-on it scans forward to the first note-off with the same key and
// channel; without one, Off stays -1. A track that doesn't exist gives an empty list.
std::vector<TNote> Notes(const TMidiData& Song, int32_t Track)
{
    std::vector<TNote> Result;
    const TMidiTrackStream* T = Song.GetTrack(Track);
    if (T == nullptr)
        return Result;
    for (int32_t I = 0; I < T->Count(); ++I) {
        const TMidiEvent& On = *T->GetEvent(I);
        if (!On.IsNoteOn())
            continue;
        TNote Note{On.Time, -1, On.Data1, On.Data2, On.Status & 0x0F};
        for (int32_t J = I + 1; J < T->Count(); ++J) {
            const TMidiEvent& Off = *T->GetEvent(J);
            if (Off.IsNoteOff() && Off.Data1 == On.Data1 && (Off.Status & 0x0F) == (On.Status & 0x0F)) {
                Note.Off = Off.Time;
                break;
            }
        }
        Result.push_back(Note);
    }
    return Result;
}

// Channel messages that are not notes.
std::vector<TEvent> Controls(const TMidiData& Song, int32_t Track)
{
    std::vector<TEvent> Result;
    const TMidiTrackStream* T = Song.GetTrack(Track);
    for (int32_t I = 0; T != nullptr && I < T->Count(); ++I) {
        const TMidiEvent& E = *T->GetEvent(I);
        // Below 0xF0 leaves out system and meta events. Masking with 0xE0 turns both 0x8n and 0x9n
        // into 0x80, so note-offs and note-ons drop out together, while 0xBD gives 0xA0 and is
        // kept.
        if (E.Status < 0xF0 && (E.Status & 0xE0) != 0x80)
            Result.push_back({E.Time, E.Status, E.Data1, E.Data2});
    }
    return Result;
}

// Meta events of one type: time and data bytes after the type.
std::vector<std::pair<int32_t, std::vector<uint8_t>>> Metas(
    const TMidiData& Song, int32_t Track, uint8_t Type)
{
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> Result;
    const TMidiTrackStream* T = Song.GetTrack(Track);
    for (int32_t I = 0; T != nullptr && I < T->Count(); ++I) {
        const TMidiEvent& E = *T->GetEvent(I);
        if (E.IsMeta(Type))
            Result.push_back({E.Time, std::vector<uint8_t>(E.DataBlock.begin() + 1, E.DataBlock.end())});
    }
    return Result;
}

const std::vector<std::string> TwoLineSong = {"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"};

// Open G (slot 5) of the mandolin sounds 55; a line's notes go in from the highest string
// (slot 2) down to the lowest (slot 5).
const std::vector<TNote> TwoLineNotes = {
    {0, 192, 72, 100, 13},
    {0, 192, 64, 100, 13},
    {0, 192, 55, 100, 13},
    {192, 384, 79, 100, 13},
    {192, 384, 71, 100, 13},
    {192, 384, 62, 100, 13},
};

class GeneratorTest : public ::testing::Test {
protected:
    // Builds one mandolin page as the shown page 1. Pages and lines are replaced on each call but
    // stay in the fixture afterwards, so a test can read the track number or build the same song
    // again.
    TBuildResult Build(const std::vector<std::string>& Lines, const TSongBuildSettings& Settings = {})
    {
        Pages = {NewSongPage("MANDOLIN")};
        Lines_ = {Lines};
        return BuildSongMidi(Song, Pages, Lines_, 1, Settings);
    }

    TMidiData Song;
    std::vector<TTabStorage> Pages;
    std::vector<TPageLines> Lines_;
};

TEST_F(GeneratorTest, TwoLineMandolinSong)
{
    const TBuildResult Result = Build(TwoLineSong);
    ASSERT_TRUE(Result.Ok()) << Result.Message;
    ASSERT_EQ(Song.GetTrackCount(), 2);
    EXPECT_EQ(Song.GetPPQN(), 192);
    EXPECT_EQ(Pages[0].TrackNumber, 1);
    const TMidiTrackStream& Track = *Song.GetTrack(1);
    EXPECT_EQ(Track.GetTrackName(), "Mandolin");
    EXPECT_EQ(Track.Channel(), 13);
    EXPECT_EQ(Track.Program(), 25);
    // 0xCD is a program change and 0xBD a controller change, both on channel 13.
    EXPECT_EQ(
        Controls(Song, 1), (std::vector<TEvent>{{0, 0xCD, 25, 0}, {0, 0xBD, 10, 64}, {0, 0xBD, 7, 100}}));
    EXPECT_EQ(Notes(Song, 1), TwoLineNotes);
    EXPECT_EQ(Track.GetEvent(Track.Count() - 1)->Time, 384);
    using TMeta = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;
    // 0x07A120 is 500000 microseconds per quarter note, or 60000000 / 120. In the time signature
    // below, the second byte is a power of two, so 4 and 2 mean 4/4.
    EXPECT_EQ(Metas(Song, 0, 0x51), (TMeta{{0, {0x07, 0xA1, 0x20}}}));
    EXPECT_EQ(Metas(Song, 0, 0x58), (TMeta{{0, {4, 2, 24, 8}}}));
}

// The file of the two-line song, byte for byte: header chunk, conductor track, page track.
TEST_F(GeneratorTest, TwoLineSongFileBytes)
{
    ASSERT_TRUE(Build(TwoLineSong).Ok());
    const std::vector<uint8_t> Expected = ReadGoldenFile("two-line-song.mid");
    // Checks the golden file itself first, so a truncated one fails here and not as a long byte
    // difference.
    ASSERT_EQ(Expected.size(), 121u);
    const std::filesystem::path File = std::filesystem::path(::testing::TempDir()) / "vorlane_two_lines.mid";
    Song.SetFileName(File.string());
    Song.SaveToFile();
    std::ifstream In(File, std::ios::binary);
    const std::vector<uint8_t> Written(
        (std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    std::filesystem::remove(File);
    EXPECT_EQ(Written, Expected);
    // The reader takes it back unchanged.
    TMidiData Back;
    Back.LoadFromBytes(Written);
    EXPECT_EQ(Back.SaveToBytes(), Expected);
}

struct TNoteCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::function<void(TTabStorage&, TSongBuildSettings&)> Setup;
    std::vector<TNote> Expected;
};

// Transposition adds to the string's pitch: mixer key 3 gives 55 + 3 = 58, *TRANSPOSE 2 gives 60,
// and *TRANSPOSE 0 goes back to 58, since a new directive replaces the last. A note's own settings
// follow its fret, so 0|E|90| plays 96 ticks at velocity 90; after *VOLUME 60 the length stays but
// the velocity is 60.
TEST_F(GeneratorTest, NotesOfThePageTrack)
{
    const auto None = [](TTabStorage&, TSongBuildSettings&) {};
    // A *DELAY moves the running time once: the line due at 192 starts at 202 and the next at 394.
    // At the song start it can't go below 0. A mixer delay of -120 shifts the whole page and clips
    // it instead: the first quarter, -120 to 72, sounds from 0 to 72. A sixteenth of 48 ticks
    // would end at -72, so it is left out, and the quarter after it, -72 to 120, sounds from 0 to
    // 120.
    const std::vector<TNoteCase> Cases = {
        {"two lines", TwoLineSong, None, TwoLineNotes},
        {"a delay moves its line and what follows, once",
            {"G, 0, x, x, x, Q", "*DELAY 10", "C, x, 0, 2, 3, Q", "G, 0, x, x, x, Q"}, None,
            {{0, 192, 55, 100, 13}, {202, 394, 79, 100, 13}, {202, 394, 71, 100, 13}, {202, 394, 62, 100, 13},
                {394, 586, 55, 100, 13}}},
        {"transpose is counted from the mixer key",
            {"G, 0, x, x, x, Q", "*TRANSPOSE 2", "G, 0, x, x, x, Q", "*TRANSPOSE 0", "G, 0, x, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings&) { P.MixerKey = 3; },
            {{0, 192, 58, 100, 13}, {192, 384, 60, 100, 13}, {384, 576, 58, 100, 13}}},
        {"a volume directive overrides per-note volumes",
            {"G, 0|E|90|, 2, x, x, Q", "*VOLUME 60", "G, 0|E|90|, 2, x, x, Q"}, None,
            {{0, 192, 64, 100, 13}, {0, 96, 55, 90, 13}, {192, 384, 64, 60, 13}, {192, 288, 55, 60, 13}}},
        {"song key, mixer delay and the page volume", {"G, 0, x, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings& S) {
                // The song key raises the open string to 55 + 2 = 57, and the delay moves both
                // ends of the note, to 5 and 197.
                S.SongKey = 2;
                P.Delay = 5;
                P.Volume = 77;
            },
            {{5, 197, 57, 77, 13}}},
        {"a channel directive moves the following notes",
            {"G, 0, x, x, x, Q", "*CHANNEL 2", "G, 0, x, x, x, Q"}, None,
            {{0, 192, 55, 100, 13}, {192, 384, 55, 100, 1}}},
        {"a tuning changes the open notes", {"G, 0, 0, 0, 0, Q"},
            [](TTabStorage& P, TSongBuildSettings&) { P.Tuning = "242424242424"; },
            {{0, 192, 55, 100, 13}, {0, 192, 50, 100, 13}, {0, 192, 45, 100, 13}, {0, 192, 40, 100, 13}}},
        {"a tuning that is no twelve digits shifts nothing it cannot read", {"G, 0, 0, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings&) { P.Tuning = "2424454341ab"; },
            {{0, 192, 62, 100, 13}, {0, 192, 40, 100, 13}}},
        {"blank lines and other star lines are silent",
            {"", "   ", "*** Bar 1 ***", "*ZTEMPOZ: 120", "G, 0, x, x, x, Q"}, None, {{0, 192, 55, 100, 13}}},
        {"a count-in of one 4/4 bar starts the page at 768", TwoLineSong,
            [](TTabStorage&, TSongBuildSettings& S) { S.CountIn = true; },
            {{768, 960, 72, 100, 13}, {768, 960, 64, 100, 13}, {768, 960, 55, 100, 13},
                {960, 1152, 79, 100, 13}, {960, 1152, 71, 100, 13}, {960, 1152, 62, 100, 13}}},
        {"a count-in of one 6/8 bar is six eighths", {"G, 0, x, x, x, Q"},
            [](TTabStorage&, TSongBuildSettings& S) {
                // A 6/8 beat is an eighth of 96 ticks, so the page starts at 6 * 96 = 576.
                S.CountIn = true;
                S.TimeSignature = "0608";
            },
            {{576, 768, 55, 100, 13}}},
        // Faults mended: nothing before the song start, nothing outside the note range.
        {"a count-in below one bar counts one bar", {"G, 0, x, x, x, Q"},
            [](TTabStorage&, TSongBuildSettings& S) {
                S.CountIn = true;
                S.CountInBars = -3;
            },
            {{768, 960, 55, 100, 13}}},
        {"a negative delay at the start stays at the start",
            {"*DELAY -192", "G, 0, x, x, x, Q", "G, 0, x, x, x, Q"}, None,
            {{0, 192, 55, 100, 13}, {192, 384, 55, 100, 13}}},
        {"a negative mixer delay starts no note before the start", {"G, 0, x, x, x, Q", "G, 0, x, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings&) { P.Delay = -120; },
            {{0, 72, 55, 100, 13}, {72, 264, 55, 100, 13}}},
        {"a note over before the song start is not played", {"G, 0, x, x, x, S", "G, 0, x, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings&) { P.Delay = -120; }, {{0, 120, 55, 100, 13}}},
        {"notes above 127 are skipped", {"*TRANSPOSE 24", "G, 0, 24, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings& S) {
                // Three shifts of 24 raise open G to 55 + 72 = 127, the highest MIDI note, which
                // is kept. The other string would reach 62 + 24 + 72 = 158.
                P.MixerKey = 24;
                S.SongKey = 24;
            },
            {{0, 192, 127, 100, 13}}},
        {"notes below 0 are skipped", {"*TRANSPOSE -24", "G, 0, 24, x, x, Q"},
            [](TTabStorage& P, TSongBuildSettings& S) {
                // Open G would fall to 55 - 72 = -17 and is dropped, while fret 24 on the next
                // string gives 62 + 24 - 72 = 14.
                P.MixerKey = -24;
                S.SongKey = -24;
            },
            {{0, 192, 14, 100, 13}}},
    };
    for (const TNoteCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSongBuildSettings Settings;
        TTabStorage Page = NewSongPage("MANDOLIN");
        Case.Setup(Page, Settings);
        std::vector<TTabStorage> P = {Page};
        std::vector<TPageLines> L = {Case.Lines};
        const TBuildResult Result = BuildSongMidi(Song, P, L, 1, Settings);
        ASSERT_TRUE(Result.Ok()) << Result.Message;
        EXPECT_EQ(Notes(Song, 1), Case.Expected);
        // Covers the conductor, controllers and meta events as well as the notes compared above.
        for (int32_t T = 0; T < Song.GetTrackCount(); ++T)
            for (int32_t I = 0; I < Song.GetTrack(T)->Count(); ++I)
                EXPECT_GE(Song.GetTrack(T)->GetEvent(I)->Time, 0);
    }
}

// Piano fields hold key numbers, not frets, so only mixer key 1 shifts them: 60 becomes 61. Empty
// fields are as silent as x. The second line starts at 192 + 10 = 202 and its half note lasts 384
// ticks, to 586.
TEST_F(GeneratorTest, PianoPageHasNoTuningShift)
{
    TTabStorage Piano = NewSongPage("PIANO");
    Piano.MixerKey = 1;
    std::vector<TTabStorage> P = {Piano};
    std::vector<TPageLines> L = {
        {"C, 60, 64|E|90|R2, 67, x, x, x, x, x, x, x, Q", "*DELAY 10", "C, 60, , , , , , , , , , H"}};
    ASSERT_TRUE(BuildSongMidi(Song, P, L, 1, {}).Ok());
    EXPECT_EQ(Song.GetTrack(1)->GetTrackName(), "Piano");
    EXPECT_EQ(Notes(Song, 1),
        (std::vector<TNote>{
            {0, 192, 61, 100, 0}, {0, 96, 65, 90, 0}, {0, 192, 68, 100, 0}, {202, 586, 61, 100, 0}}));
}

TEST_F(GeneratorTest, DirectivesOnTheTracks)
{
    // Balance and instrument changes go on the page's track, tempo changes on the conductor, each
    // at the time the lines before it have reached. The unknown instrument name adds no event and
    // doesn't fail the build. The last directive follows a quarter and a half note, so it lands at
    // 192 + 384 = 576.
    const TBuildResult Result = Build({"G, 0, x, x, x, Q", "*BALANCE LEFT", "*INSTRUMENT 30",
        "*INSTRUMENT no such sound", "*TEMPO 90", "*TEMPO 1", "G, 0, x, x, x, H", "*Tempo"});
    ASSERT_TRUE(Result.Ok()) << Result.Message;
    EXPECT_EQ(Controls(Song, 1),
        (std::vector<TEvent>{{0, 0xCD, 25, 0}, {0, 0xBD, 10, 64}, {0, 0xBD, 7, 100}, {192, 0xBD, 10, 26},
            {192, 0xCD, 30, 0}}));
    // 60000000 / 90 = 666666; tempo 1 is slower than three bytes hold; an empty tempo is the song's.
    using TMeta = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;
    EXPECT_EQ(Metas(Song, 0, 0x51),
        (TMeta{{0, {0x07, 0xA1, 0x20}}, {192, {0x0A, 0x2C, 0x2A}}, {192, {0xFF, 0xFF, 0xFF}},
            {576, {0x07, 0xA1, 0x20}}}));
}

// Tempo is stored as microseconds per quarter note in three bytes, at most 0xFFFFFF or 16777215.
// At 4 beats a minute 15000000 still fits; at 3 it would be 20000000, so the largest value is
// written. At the other end, 100000 beats a minute would give 600, but 1000, or 0x03E8, is
// written.
TEST(GeneratorMeta, TempoAndTimeSignatureBytes)
{
    struct TTempo {
        int32_t Bpm;
        std::vector<uint8_t> Bytes;
    };
    const std::vector<TTempo> Tempos = {
        {120, {0x07, 0xA1, 0x20}},
        {500, {0x01, 0xD4, 0xC0}},
        {4, {0xE4, 0xE1, 0xC0}},
        {3, {0xFF, 0xFF, 0xFF}},
        {1, {0xFF, 0xFF, 0xFF}},
        {100000, {0x00, 0x03, 0xE8}},
    };
    for (const TTempo& T : Tempos) {
        SCOPED_TRACE(T.Bpm);
        TMidiData Song;
        Song.New();
        InsertTempoEvent(Song, T.Bpm, 5); // adds the conductor track
        ASSERT_EQ(Song.GetTrackCount(), 1);
        const std::vector<uint8_t> Block = Song.GetTrack(0)->GetEvent(1)->DataBlock;
        EXPECT_EQ(Song.GetTrack(0)->GetEvent(1)->Time, 5);
        EXPECT_EQ(Block, (std::vector<uint8_t>{0x51, T.Bytes[0], T.Bytes[1], T.Bytes[2]}));
    }
    struct TSig {
        const char* Text;
        std::vector<uint8_t> Bytes;
        // A whole note of 768 ticks divided by the denominator, so 6/8 gives 96 and 3/64 gives 12.
        int32_t BeatTicks;
    };
    // A denominator that is no power of two beats in quarters and is written as one.
    const std::vector<TSig> Sigs = {
        {"0404", {4, 2, 24, 8}, 192},
        {"0608", {6, 3, 24, 8}, 96},
        {"1216", {12, 4, 24, 8}, 48},
        {"0201", {2, 0, 24, 8}, 768},
        {"0364", {3, 6, 24, 8}, 12},
        {"0403", {4, 2, 24, 8}, 192},
        {"0004", {4, 2, 24, 8}, 192},
        {"Z", {4, 2, 24, 8}, 192},
    };
    for (const TSig& S : Sigs) {
        SCOPED_TRACE(S.Text);
        // A numerator of 0 counts as 4, and text that is no time signature gives 4/4.
        const TSongMeter Meter = SongMeter(S.Text);
        EXPECT_EQ(Meter.BeatTicks, S.BeatTicks);
        TMidiData Song;
        Song.New();
        Song.AddTrack(0);
        InsertTimeSignatureEvent(Song, Meter, 0);
        const std::vector<uint8_t> Block = Song.GetTrack(0)->GetEvent(1)->DataBlock;
        EXPECT_EQ(std::vector<uint8_t>(Block.begin() + 1, Block.end()), S.Bytes);
    }
}

// Text without a number, and numbers below one, give one bar.
TEST(GeneratorMeta, CountInBarsText)
{
    EXPECT_EQ(CountInBarsFromText("3"), 3);
    EXPECT_EQ(CountInBarsFromText(""), 1);
    EXPECT_EQ(CountInBarsFromText("two"), 1);
    EXPECT_EQ(CountInBarsFromText("0"), 1);
    EXPECT_EQ(CountInBarsFromText("-2"), 1);
}

struct TClick {
    int32_t Tick;
    int32_t Key;
    bool operator==(const TClick&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TClick& C)
{
    return Out << "{" << C.Tick << " " << C.Key << "}";
}

// Key 77 marks the first beat of a bar and 76 the others. The two-line song lasts two beats, so
// the metronome alone clicks twice; with a count-in bar four clicks come first and the song's own
// start at 4 * 192 = 768, with 77 again.
TEST_F(GeneratorTest, MetronomeAndCountIn)
{
    struct TCase {
        const char* Name;
        bool Metronome;
        bool CountIn;
        int32_t Bars;
        std::vector<TClick> Clicks;
    };
    const std::vector<TCase> Cases = {
        {"count-in only", false, true, 1, {{0, 77}, {192, 76}, {384, 76}, {576, 76}}},
        {"metronome only", true, false, 1, {{0, 77}, {192, 76}}},
        {"both", true, true, 1, {{0, 77}, {192, 76}, {384, 76}, {576, 76}, {768, 77}, {960, 76}}},
        {"two count-in bars", false, true, 2,
            {{0, 77}, {192, 76}, {384, 76}, {576, 76}, {768, 77}, {960, 76}, {1152, 76}, {1344, 76}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSongBuildSettings Settings;
        Settings.Metronome = Case.Metronome;
        Settings.CountIn = Case.CountIn;
        Settings.CountInBars = Case.Bars;
        ASSERT_TRUE(Build(TwoLineSong, Settings).Ok());
        ASSERT_EQ(Song.GetTrackCount(), 3);
        const TMidiTrackStream& Metronome = *Song.GetTrack(2);
        EXPECT_EQ(Metronome.GetTrackName(), "Metronome");
        EXPECT_EQ(Metronome.Channel(), 9);
        EXPECT_EQ(Metronome.Program(), 0);
        std::vector<TClick> Clicks;
        for (const TNote& N : Notes(Song, 2)) {
            EXPECT_EQ(N.Off, N.On + 192);
            EXPECT_EQ(N.Velocity, 100);
            EXPECT_EQ(N.Channel, 9);
            Clicks.push_back({N.On, N.Key});
        }
        EXPECT_EQ(Clicks, Case.Clicks);
        EXPECT_TRUE(Controls(Song, 2).empty());
        // With a metronome or a count-in the conductor carries a second time signature event; a
        // plain build has one.
        EXPECT_EQ(Metas(Song, 0, 0x58).size(), 2u);
    }
}

TEST_F(GeneratorTest, NoMetronomeTrackWithoutTheBoxes)
{
    ASSERT_TRUE(Build(TwoLineSong).Ok());
    EXPECT_EQ(Song.GetTrackCount(), 2);
}

// Result.Line is a zero-based index into the page's lines, with directives and blank lines
// counted, while the message adds one to it. Result.Page counts from 1. The bad line is one string
// field short, and the line after it is not built.
TEST_F(GeneratorTest, BadLineStopsTheBuild)
{
    const TBuildResult Result = Build(
        {"G, 0, x, x, x, Q", "*VOLUME 90", "", "G, 0, x, x, x, Q", "G, 0, 2, 3, Q", "G, 0, x, x, x, Q"});
    EXPECT_EQ(Result.Status, TBuildStatus::BadLine);
    EXPECT_EQ(Result.Page, 1);
    EXPECT_EQ(Result.Line, 4);
    EXPECT_EQ(Result.Message,
        "Error in Mandolin on line 5\r\rFix the error or delete the line.\r\rMandolin: Error in line: Not "
        "enough commas in the line");
    // What was built before the bad line stays.
    EXPECT_EQ(Notes(Song, 1), (std::vector<TNote>{{0, 192, 55, 100, 13}, {192, 384, 55, 90, 13}}));
}

// A line with the right number of fields can still be refused: key 27 lies just below the lowest
// allowed key.
TEST_F(GeneratorTest, BadPianoLineStopsTheBuild)
{
    std::vector<TTabStorage> P = {NewSongPage("PIANO")};
    std::vector<TPageLines> L = {
        {"C, 60, x, x, x, x, x, x, x, x, x, Q", "C, 27, x, x, x, x, x, x, x, x, x, Q"}};
    const TBuildResult Result = BuildSongMidi(Song, P, L, 1, {});
    EXPECT_EQ(Result.Status, TBuildStatus::BadLine);
    EXPECT_EQ(Result.Line, 1);
    EXPECT_EQ(Result.Message,
        "Error in Piano on line 2\r\rFix the error or delete the line.\r\rKey number ( 27 ) must be between "
        "28 and 107");
}

TEST_F(GeneratorTest, NoPlayablePageIsNoBadLine)
{
    // Runs an empty page that isn't muted, then a muted page with lines. Both leave the song
    // without tracks, even the conductor, and the result names no page (0) and no line (-1).
    for (const bool Muted : {false, true}) {
        SCOPED_TRACE(Muted);
        Pages = {NewSongPage("MANDOLIN")};
        Pages[0].Mute = Muted;
        Lines_ = {Muted ? TwoLineSong : std::vector<std::string>{}};
        const TBuildResult Result = BuildSongMidi(Song, Pages, Lines_, 1, {});
        EXPECT_EQ(Result.Status, TBuildStatus::NoPlayablePage);
        EXPECT_EQ(Result.Line, -1);
        EXPECT_EQ(Result.Page, 0);
        EXPECT_TRUE(Result.Message.empty());
        EXPECT_EQ(Song.GetTrackCount(), 0);
        EXPECT_EQ(Pages[0].TrackNumber, 0);
        EXPECT_EQ(Pages[0].Mute, Muted);
    }
}

TEST_F(GeneratorTest, MuteAndSolo)
{
    struct TCase {
        const char* Name;
        bool Mute1, Mute2, Solo1, Solo2;
        int32_t Shown;
        std::vector<std::string> Tracks; // page tracks by name
        // Expected track numbers: 0 means the page got no track, and a later page then moves up to
        // fill the gap.
        int32_t Track1, Track2;
    };
    const std::vector<TCase> Cases = {
        {"both play", false, false, false, false, 1, {"Mandolin", "Mandolin 2"}, 1, 2},
        {"a muted page gets no track", true, false, false, false, 1, {"Mandolin 2"}, 0, 1},
        {"the shown page's solo mutes the others", false, false, false, true, 2, {"Mandolin 2"}, 0, 1},
        {"a solo on a page not shown counts for nothing", false, false, false, true, 1,
            {"Mandolin", "Mandolin 2"}, 1, 2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<TTabStorage> P = {NewSongPage("MANDOLIN", 0), NewSongPage("MANDOLIN", 1)};
        P[0].Mute = Case.Mute1;
        P[1].Mute = Case.Mute2;
        P[0].Solo = Case.Solo1;
        P[1].Solo = Case.Solo2;
        std::vector<TPageLines> L = {TwoLineSong, TwoLineSong};
        ASSERT_TRUE(BuildSongMidi(Song, P, L, Case.Shown, {}).Ok());
        std::vector<std::string> Names;
        for (int32_t T = 1; T < Song.GetTrackCount(); ++T)
            Names.push_back(Song.GetTrack(T)->GetTrackName());
        EXPECT_EQ(Names, Case.Tracks);
        EXPECT_EQ(P[0].TrackNumber, Case.Track1);
        EXPECT_EQ(P[1].TrackNumber, Case.Track2);
        // A solo silences the other page for the build only and must leave the mute flags as they
        // were.
        EXPECT_EQ(P[0].Mute, Case.Mute1);
        EXPECT_EQ(P[1].Mute, Case.Mute2);
    }
}

// Uses the overload that takes the whole set of pages and no page number. FTabLines counts pages
// from 0 and Page from 1, so both refer to the same page here.
TEST_F(GeneratorTest, WindowPages)
{
    TTabPages Tabs;
    ASSERT_TRUE(SetUpInstrumentTabs(Tabs).empty());
    Tabs.Current().Volume = 100;
    Tabs.Current().Balance = 64;
    Tabs.FTabLines[0] = TwoLineSong;
    ASSERT_TRUE(BuildSongMidi(Song, Tabs, {}).Ok());
    EXPECT_EQ(Song.GetTrack(1)->GetTrackName(), "Mandolin");
    EXPECT_EQ(Notes(Song, 1), TwoLineNotes);
    EXPECT_EQ(Tabs.Page(1).TrackNumber, 1);
}

// Whether a drums page plays depends on the pattern count, not on tab lines: with the default
// settings it is not playable, with 2 patterns it gets a track, which stays without notes.
TEST_F(GeneratorTest, DrumsPageGetsAnEmptyTrack)
{
    std::vector<TTabStorage> P = {NewSongPage("DRUMS")};
    std::vector<TPageLines> L = {{}};
    TSongBuildSettings Settings;
    EXPECT_EQ(BuildSongMidi(Song, P, L, 1, Settings).Status, TBuildStatus::NoPlayablePage);
    Settings.DrumPatternCount = 2;
    ASSERT_TRUE(BuildSongMidi(Song, P, L, 1, Settings).Ok());
    EXPECT_EQ(Song.GetTrackCount(), 2);
    EXPECT_EQ(P[0].TrackNumber, 1);
    EXPECT_TRUE(Notes(Song, 1).empty());
}

// Seeing 2 tracks in the callback shows that the earlier song is still whole when it runs, so code
// that reads the old tracks can let go of them there. Called after the clearing, it would find
// them gone.
TEST_F(GeneratorTest, StoreIsReleasedBeforeItIsCleared)
{
    ASSERT_TRUE(Build(TwoLineSong).Ok());
    int32_t Calls = 0;
    int32_t TracksSeen = -1;
    const TBuildResult Result = BuildSongMidi(Song, Pages, Lines_, 1, {}, [&] {
        ++Calls;
        TracksSeen = Song.GetTrackCount();
    });
    ASSERT_TRUE(Result.Ok());
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(TracksSeen, 2);
}

// A page longer than its track holds ends where the store refused, says so, and the next page
// is still built: the song plays and exports what fits.
TEST_F(GeneratorTest, APageTooLongForItsTrackEndsThereAndTheBuildGoesOn)
{
    Pages = {NewSongPage("MANDOLIN"), NewSongPage("MANDOLIN", 1)};
    // 20000 lines of three notes need 60000 note-ons and as many note-offs, more than one track
    // takes. The short page behind it shows that the build goes on.
    Lines_ = {std::vector<std::string>(20000, "G, 0, 2, 3, x, Q"), TwoLineSong};
    const TBuildResult Result = BuildSongMidi(Song, Pages, Lines_, 1, {});
    ASSERT_TRUE(Result.Ok()) << Result.Message;
    EXPECT_EQ(Result.Notices, std::vector<std::string>{"Can't insert event: GenerateInstrumentTrack"});
    EXPECT_EQ(Result.Page, 0);
    EXPECT_EQ(Pages[0].TrackNumber, 1);
    EXPECT_EQ(Pages[1].TrackNumber, 2);
    ASSERT_EQ(Song.GetTrackCount(), 3);

    // The long page keeps whole lines only, every note with its note-off, up to the limit.
    const std::vector<TNote> Long = Notes(Song, 1);
    // Each line has three notes, so a remainder would mean that a line was cut in the middle.
    EXPECT_EQ(Long.size() % 3, 0u);
    EXPECT_GT(Long.size(), 40000u);
    EXPECT_LT(Long.size(), 60000u);
    // The assertion stops at the first wrong note, where an expectation could print tens of
    // thousands.
    for (const TNote& N : Long)
        ASSERT_EQ(N.Off, N.On + 192) << N;
    EXPECT_LE(Song.GetTrack(1)->Count(), Song.GetTrack(1)->MaxEvents());
    // The next page is whole.
    std::vector<TNote> Next = TwoLineNotes;
    for (TNote& N : Next)
        N.Channel = Pages[1].Channel;
    EXPECT_EQ(Notes(Song, 2), Next);

    // Alone, the long page still builds what fits.
    const TBuildResult Alone = Build(std::vector<std::string>(20000, "G, 0, 2, 3, x, Q"));
    EXPECT_TRUE(Alone.Ok());
    EXPECT_EQ(Alone.Notices.size(), 1u);
    EXPECT_EQ(Notes(Song, 1).size(), Long.size());
    // Whole notes with a click on every beat: the page fits, its metronome does not.
    TSongBuildSettings Settings;
    Settings.Metronome = true;
    // 20000 whole notes need 40000 note events and fit, but at four clicks each the metronome
    // needs 80000 clicks, or 160000 events. A full metronome track, unlike a full page, ends the
    // build with InsertFailed and gives no notice.
    const TBuildResult Clicks = Build(std::vector<std::string>(20000, "G, 0, x, x, x, W"), Settings);
    EXPECT_TRUE(Clicks.Notices.empty());
    EXPECT_EQ(Clicks.Status, TBuildStatus::InsertFailed);
    EXPECT_EQ(Clicks.Page, 0);
    EXPECT_EQ(Clicks.Message, "Can't insert event: GenerateMetronomeTrack");
}

} // namespace
