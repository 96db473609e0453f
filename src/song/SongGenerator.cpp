/*
 * Builds a MIDI song from the text lines of the pages, with a track for each page that sounds and,
 * if asked for, a click track. A page's lines pass in order through one running state: directive
 * lines change it, note lines put in their notes and move its cursor on. Tempo and time signature
 * go to track 0, which the tracks share. The generators insert through a writer that remembers the
 * first refusal, so they test it at a few points instead of handling each insertion. The clicks
 * must come last, as they run to the end of the notes already in the song.
 */
#include "song/SongGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <new>

#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "midi/MidiTrackStream.h"
#include "song/Directives.h"
#include "song/NotePitch.h"
#include "song/PianoLine.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"
#include "song/TimeSig.h"
#include "song/Tuning.h"

namespace {

// Positions are worked out in 64 bits and compared with this before they are narrowed, so a very
// long page is refused instead of wrapping to a negative tick.
constexpr int32_t MaxTick = std::numeric_limits<int32_t>::max();
// The largest value the three data bytes of a tempo event can hold.
constexpr int32_t SlowestTempoMicroseconds = 0xFFFFFF;
// The position arithmetic counts whole milliseconds per quarter note.
constexpr int32_t FastestTempoMicroseconds = 1000;
// Counted from 0, so this is the tenth channel, the percussion channel of General MIDI.
constexpr int32_t MetronomeChannel = 9;
constexpr uint8_t ClickFirstBeat = 77;
constexpr uint8_t ClickOtherBeat = 76;

// Limits the value instead of cutting off its high bits: 300 gives 127 where a plain cast would
// give 44, and a negative value gives 0.
uint8_t DataByte(int64_t Value)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(Value, 0, 127));
}

// The result is combined with a status byte, whose low half is the channel; anything above 15
// would change the kind of message.
uint8_t ChannelNibble(int64_t Channel)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(Channel, 0, 15));
}

// Inserts into one track and remembers the first refusal; later insertions are dropped, so a
// generator can test once per line whether its track is still whole.
class TTrackWriter {
public:
    // A null track counts as refused from the start, so a generator can make its writers first and
    // test them together, and no insertion reaches the null pointer.
    explicit TTrackWriter(TMidiTrackStream* Track) : FTrack(Track), FFailed(Track == nullptr) { }

    bool Failed() const { return FFailed; }

    // An event before the song start is moved to it; one past the last tick the store can
    // hold is refused.
    void Channel(int64_t Tick, uint8_t Status, uint8_t Data1, uint8_t Data2 = 0)
    {
        Put(Tick, [&](int32_t At) { FTrack->InsertEvent(At, TMidiEventBytes{Status, Data1, Data2}); });
    }

    void Meta(int64_t Tick, uint8_t Type, std::span<const uint8_t> Data)
    {
        Put(Tick, [&](int32_t At) { FTrack->InsertMetaEvent(At, Type, Data); });
    }

    // True when `Events` more events up to `LastTick` fit; otherwise the track counts as
    // refused before any of them goes in, so a full track never keeps a note-on without its
    // note-off.
    bool Reserve(int64_t Events, int64_t LastTick)
    {
        // This only tests and sets no room aside, so the events must go in directly afterwards. A
        // chord of three notes asks for six events. The count is widened before the addition so
        // the sum cannot overflow.
        if (!FFailed && (LastTick > MaxTick || int64_t(FTrack->Count()) + Events > FTrack->MaxEvents()))
            FFailed = true;
        return !FFailed;
    }

private:
    // Bad ticks and the two caught exceptions end in the same flag; other exceptions pass through
    // to the caller. Events that went in before a refusal stay in the track.
    template <typename TInsert> void Put(int64_t Tick, TInsert&& Insert)
    {
        if (FFailed)
            return;
        if (Tick > MaxTick) {
            FFailed = true;
            return;
        }
        try {
            Insert(static_cast<int32_t>(std::max<int64_t>(Tick, 0)));
        } catch (const EMidiError&) {
            FFailed = true;
        } catch (const std::bad_alloc&) {
            FFailed = true;
        }
    }

    TMidiTrackStream* FTrack;
    bool FFailed;
};

// The event holds microseconds per quarter note, high byte first: 120 gives 500000, or 07 A1 20. A
// tempo of 3 would need 20000000, more than three bytes hold, and is limited to the slowest. Below
// 1 the slowest is taken directly, which avoids dividing by zero.
std::array<uint8_t, 3> TempoBytes(int32_t Bpm)
{
    int64_t Microseconds = Bpm < 1 ? SlowestTempoMicroseconds : 60000000 / Bpm;
    Microseconds = std::clamp<int64_t>(Microseconds, FastestTempoMicroseconds, SlowestTempoMicroseconds);
    return {static_cast<uint8_t>(Microseconds >> 16), static_cast<uint8_t>(Microseconds >> 8),
        static_cast<uint8_t>(Microseconds)};
}

// The denominator is stored as a power of two, so 6/8 starts with 6 and 3. The numerator fits its
// byte because SongMeter keeps it within 1 to 255.
std::array<uint8_t, 4> TimeSignatureBytes(const TSongMeter& Meter)
{
    return {static_cast<uint8_t>(Meter.Numerator), static_cast<uint8_t>(Meter.DenominatorPower), 24, 8};
}

int32_t CountInBars(int32_t Bars)
{
    return std::max(Bars, 1);
}

int64_t CountInTicks(const TSongBuildSettings& Settings, const TSongMeter& Meter)
{
    return Settings.CountIn ? Meter.BarTicks() * CountInBars(Settings.CountInBars) : 0;
}

// The fixed message, then the parser's own words on what is wrong.
TBuildResult BadLine(const TTabStorage& Page, size_t Index, const std::string& ErrText)
{
    TBuildResult Result;
    Result.Status = TBuildStatus::BadLine;
    Result.Line = static_cast<int32_t>(Index);
    Result.Message = "Error in " + Page.Name + " on line " + std::to_string(Index + 1) +
        "\r\rFix the error or delete the line.";
    if (!ErrText.empty())
        Result.Message += "\r\r" + ErrText;
    return Result;
}

TBuildResult Refused(std::string_view Where)
{
    TBuildResult Result;
    Result.Status = TBuildStatus::InsertFailed;
    Result.Message = "Can't insert event: " + std::string(Where);
    return Result;
}

// The sounding state that the directive lines change on the way through a page.
struct TRunningState {
    // The tick where the next note line starts, without the page's own delay. In 64 bits it can
    // pass the last storable tick and be refused there.
    int64_t Cursor = 0;
    int32_t Transpose = 0; // the *TRANSPOSE in force
    // Ticks to add before the next note line, which then uses them up; may be negative.
    int32_t PendingDelay = 0;
    // From 0 up it replaces the volume of each note; below 0 the notes keep their own.
    int32_t VelocityOverride = -1; // none
    int32_t ChannelOverride = -1;  // none until the first note line
};

// Makes the first track if the song has none, so the two public insert functions also work on an
// empty song.
TMidiTrackStream& ConductorTrack(TMidiData& Song)
{
    if (Song.GetTrackCount() == 0)
        Song.AddTrack(0);
    return *Song.GetTrack(0);
}

// Acts on a directive line; any other "*" line does nothing.
void ApplyDirective(std::string_view Line, const TTabStorage& Page, int32_t Tempo, TRunningState& State,
    TTrackWriter& Track, TTrackWriter& Conductor)
{
    // Balance and instrument changes use the page's own channel. A CHANNEL directive changes only
    // the channel of the notes after it.
    const uint8_t PageChannel = ChannelNibble(Page.Channel);
    if (MatchDirectiveKeyword(Line, "CHANNEL")) {
        State.ChannelOverride = ParseChannelDirective(Line, Page);
    } else if (MatchDirectiveKeyword(Line, "VOLUME")) {
        State.VelocityOverride = ParseVolumeDirective(Line, Page);
    } else if (MatchDirectiveKeyword(Line, "TEMPO")) {
        // Goes to track 0 at the page's cursor, so a tempo change written on one page holds for
        // the whole song from that tick.
        Conductor.Meta(State.Cursor, MetaTempo, TempoBytes(ParseTempoDirective(Line, Tempo)));
    } else if (MatchDirectiveKeyword(Line, "DELAY")) {
        // Replaces a delay still waiting, so of two DELAY lines in a row the second counts. The
        // cursor itself moves only at the next note line.
        State.PendingDelay = ParseDelayDirective(Line, SongTicksPerQuarter);
    } else if (MatchDirectiveKeyword(Line, "TRANSPOSE")) {
        State.Transpose = ParseTransposeDirective(Line);
    } else if (MatchDirectiveKeyword(Line, "BALANCE")) {
        Track.Channel(
            State.Cursor, StatusControlChange | PageChannel, 10, DataByte(ParseBalanceDirective(Line)));
    } else if (MatchDirectiveKeyword(Line, "INSTRUMENT")) {
        // A word that names no program changes nothing.
        const int32_t Program = ParseInstrumentDirective(Line);
        if (Program >= 0 && Program <= 127)
            Track.Channel(State.Cursor, StatusProgramChange | PageChannel, static_cast<uint8_t>(Program));
    }
}

// The notes of one line. They go in note-ons first, then note-offs: each note-off of a line is
// later than all of its note-ons, so the track ends up exactly as if every note went in on,
// off, on, off, while the insertions land at the track's end instead of moving note-offs.
class TLineNotes {
public:
    // A note number outside the MIDI range is not played, nor is a note that is over by the
    // song start; one that starts before it starts there.
    void Add(int64_t Start, int64_t Length, int64_t Note, int32_t Velocity)
    {
        // A start of -50 with a length of 120 is kept and sounds from 0 to 70; with a length of 50
        // it would end at 0 and is left out. The count test keeps the array from overrunning.
        if (!IsMidiNote(Note) || Length < 1 || Start + Length <= 0 || FCount == FNotes.size())
            return;
        FNotes[FCount++] = {
            std::max<int64_t>(Start, 0), Start + Length, static_cast<uint8_t>(Note), DataByte(Velocity)};
    }

    // Room for the whole line is checked before its first event, so a line goes in complete or not
    // at all. The latest note-off is the line's last tick, so testing that one covers the others.
    // The notes are forgotten either way.
    void Put(TTrackWriter& Track, uint8_t Channel)
    {
        int64_t LastOff = 0;
        for (size_t I = 0; I < FCount; ++I)
            LastOff = std::max(LastOff, FNotes[I].Off);
        if (!Track.Reserve(2 * static_cast<int64_t>(FCount), LastOff)) {
            FCount = 0;
            return;
        }
        for (size_t I = 0; I < FCount; ++I)
            Track.Channel(FNotes[I].On, StatusNoteOn | Channel, FNotes[I].Key, FNotes[I].Velocity);
        for (size_t I = 0; I < FCount; ++I)
            Track.Channel(FNotes[I].Off, StatusNoteOff | Channel, FNotes[I].Key, 0);
        FCount = 0;
    }

private:
    struct TNoteTimes {
        int64_t On;
        int64_t Off;
        uint8_t Key;
        uint8_t Velocity;
    };
    // Ten matches the cells of a piano line; a fretted line has at most six notes.
    std::array<TNoteTimes, 10> FNotes{};
    size_t FCount = 0;
};

// Fixes the channel at the first note line unless a CHANNEL directive has set it already.
void SettleChannel(TRunningState& State, const TTabStorage& Page)
{
    if (State.ChannelOverride < 0)
        State.ChannelOverride = Page.Channel;
}

// Moves the cursor by the pending delay, never before the song start.
void ApplyPendingDelay(TRunningState& State)
{
    // Leaves the pending delay in place; the caller clears it once the line's notes are in. With
    // the cursor at 100, a delay of -240 gives 0.
    State.Cursor = std::max<int64_t>(State.Cursor + State.PendingDelay, 0);
}

} // namespace

// The powers 0 to 6 stand for the denominators 1 to 64, and one that matches none of them is
// beaten in quarters. For 6/8 the power is 3, so a beat is a whole note's ticks shifted right by
// 3, half a quarter.
TSongMeter SongMeter(int32_t Numerator, int32_t Denominator)
{
    TSongMeter Meter;
    Meter.Numerator = Numerator >= 1 && Numerator <= 255 ? Numerator : 4;
    Meter.Denominator = Denominator;
    Meter.DenominatorPower = 2;
    for (int32_t Power = 0; Power <= 6; ++Power) {
        if (Denominator == (1 << Power))
            Meter.DenominatorPower = Power;
    }
    Meter.BeatTicks = SongTicksPerQuarter * 4 >> Meter.DenominatorPower;
    return Meter;
}

TSongMeter SongMeter(std::string_view TimeSignature)
{
    return SongMeter(TimeSigUpper(TimeSignature), TimeSigLower(TimeSignature));
}

int32_t SongTempo(int32_t Tempo)
{
    return Tempo < 1 ? 120 : Tempo;
}

// Text that is no number gives one bar, and so do 0 and negative numbers.
int32_t CountInBarsFromText(std::string_view Text)
{
    const int32_t Bars = StrToIntNaN(Text);
    return Bars == NotANumber ? 1 : CountInBars(Bars);
}

// Unlike the generators, this does not catch a refusal, so an exception from the track reaches the
// caller.
void InsertTempoEvent(TMidiData& Song, int32_t Bpm, int32_t Tick)
{
    const std::array<uint8_t, 3> Bytes = TempoBytes(Bpm);
    ConductorTrack(Song).InsertMetaEvent(Tick, MetaTempo, Bytes);
}

void InsertTimeSignatureEvent(TMidiData& Song, const TSongMeter& Meter, int32_t Tick)
{
    const std::array<uint8_t, 4> Bytes = TimeSignatureBytes(Meter);
    ConductorTrack(Song).InsertMetaEvent(Tick, MetaTimeSignature, Bytes);
}

void InsertTimeSignatureEvent(TMidiData& Song, int32_t Numerator, int32_t Denominator, int32_t Tick)
{
    InsertTimeSignatureEvent(Song, SongMeter(Numerator, Denominator), Tick);
}

// Fills an existing track from one page. Index 0 is refused because that track carries the tempo
// and time signature. On a bad line or a refusal the function stops at once, and what earlier
// lines put in stays, so the caller decides whether the partial track is kept.
TBuildResult GenerateInstrumentTrack(TMidiData& Song, int32_t TrackIndex, const TTabStorage& Page,
    std::span<const std::string> Lines, const TSongBuildSettings& Settings)
{
    constexpr std::string_view Where = "GenerateInstrumentTrack";
    TMidiTrackStream* Target = TrackIndex > 0 ? Song.GetTrack(TrackIndex) : nullptr;
    TTrackWriter Track(Target);
    TTrackWriter Conductor(Song.GetTrackCount() > 0 ? Song.GetTrack(0) : nullptr);
    if (Track.Failed() || Conductor.Failed())
        return Refused(Where);

    const TSongMeter Meter = SongMeter(Settings.TimeSignature);
    const int32_t Tempo = SongTempo(Settings.Tempo);
    const bool Piano = Page.Kind == "Piano";
    const std::array<int32_t, 6> Shifts = TuningShifts(Page.Tuning);
    const uint8_t PageChannel = ChannelNibble(Page.Channel);
    const uint8_t Patch = DataByte(Page.Patch);

    try {
        Target->SetTrackName(Page.Name);
        Target->SetChannel(PageChannel);
    } catch (const EMidiError&) {
        return Refused(Where);
    }
    // Program, balance and volume go in at tick 0 ahead of the lines, so they are in force before
    // the first note, count-in or not.
    Track.Channel(0, StatusProgramChange | PageChannel, Patch);
    Track.Channel(0, StatusControlChange | PageChannel, 10, DataByte(Page.Balance));
    Track.Channel(0, StatusControlChange | PageChannel, 7, DataByte(Page.Volume));
    if (Track.Failed())
        return Refused(Where);
    // The program change is in place already, so this only records the track's program, which
    // the track outputs send when playback starts.
    Target->SetPatch(Patch);
    Conductor.Meta(0, MetaTempo, TempoBytes(Tempo));
    Conductor.Meta(0, MetaTimeSignature, TimeSignatureBytes(Meter));

    TRunningState State;
    // The page starts behind the count-in bars, which leaves them to the clicks.
    State.Cursor = CountInTicks(Settings, Meter);
    TChordDat Chord;
    TPianoRec Keys;
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
        const std::string& Line = Lines[Index];
        // Directive and blank lines take no time: neither moves the cursor, and a waiting delay
        // outlasts them.
        if (IsDirectiveLine(Line)) {
            ApplyDirective(Line, Page, Tempo, State, Track, Conductor);
        } else if (!IsBlank(Line)) {
            int32_t LineLength = 0;
            if (Piano) {
                ApplyPendingDelay(State);
                ParsePianoLine(Line, Page, ModeTicks, Keys, Tempo);
                if (Keys.Error)
                    return BadLine(Page, Index, PianoLineErrorText(Line, Page, Tempo));
            } else {
                const std::string ErrText = ParseChordLine(Line, Page, ModeTicks, Chord, Tempo);
                if (!ErrText.empty())
                    return BadLine(Page, Index, ErrText);
                // The delay comes before parsing on piano pages and after it here, with the same
                // outcome: neither parser is given the state, and a line that does not parse ends
                // the page.
                ApplyPendingDelay(State);
            }
            SettleChannel(State, Page);
            const uint8_t NoteChannel = ChannelNibble(State.ChannelOverride);
            // The page's delay shifts the notes but not the cursor, so it does not add up from
            // line to line: at cursor 480 with a delay of 30 the notes start at 510, and the next
            // line still counts from 480.
            const int64_t Start = State.Cursor + Page.Delay;
            const TNoteShift Shift{Page.MixerKey, Settings.SongKey, State.Transpose};
            TLineNotes Notes;
            if (Piano) {
                for (int32_t Cell = 0; Cell < 10; ++Cell) {
                    if (Keys.Keys[Cell] < 0)
                        continue;
                    // An override of 0 counts as one; only a negative value lets the cell's own
                    // volume through.
                    const int32_t Velocity =
                        State.VelocityOverride >= 0 ? State.VelocityOverride : Keys.Volumes[Cell];
                    Notes.Add(
                        Start, Keys.NoteLengths[Cell], SoundingNote(Keys.Keys[Cell], 0, Shift), Velocity);
                }
                LineLength = Keys.LineLength;
            } else {
                // Slot 5 is always included and the highest string sets how far down the loop
                // starts: 5 gives slots 0 to 5, 3 gives slots 2 to 5. A start below 0 is skipped
                // over, and a pitch of 255 marks a string that is not played.
                for (int32_t Slot = 5 - Page.HighestString; Slot <= 5; ++Slot) {
                    if (Slot < 0 || Chord.Pitches[Slot] == 255)
                        continue;
                    const int32_t Velocity =
                        State.VelocityOverride >= 0 ? State.VelocityOverride : Chord.Volumes[Slot];
                    Notes.Add(Start, Chord.NoteLengths[Slot],
                        SoundingNote(Chord.Pitches[Slot], Shifts[Slot], Shift), Velocity);
                }
                LineLength = Chord.LineLength;
            }
            Notes.Put(Track, NoteChannel);
            // The line's own length moves the cursor, not its longest note, so a note with a
            // longer duration can ring on into the next line.
            State.Cursor += LineLength;
            // Cleared only after a note line, so one DELAY directive shifts the page once.
            State.PendingDelay = 0;
        }
        // One test per line is enough, because a refused writer drops whatever follows.
        if (Track.Failed() || Conductor.Failed())
            return Refused(Where);
    }
    return {};
}

void GenerateDrumTrack(TMidiData&, int32_t) { }

// Works in two passes: it first lists the clicks with their notes, then inserts them. Expects the
// other tracks to be finished, since the song's end is read once at the start.
TBuildResult GenerateMetronomeTrack(
    TMidiData& Song, int32_t TrackIndex, const TSongBuildSettings& Settings, int32_t ClickVelocity)
{
    constexpr std::string_view Where = "GenerateMetronomeTrack";
    TMidiTrackStream* Target = TrackIndex > 0 ? Song.GetTrack(TrackIndex) : nullptr;
    TTrackWriter Track(Target);
    TTrackWriter Conductor(Song.GetTrackCount() > 0 ? Song.GetTrack(0) : nullptr);
    if (Track.Failed() || Conductor.Failed())
        return Refused(Where);
    const TSongMeter Meter = SongMeter(Settings.TimeSignature);
    try {
        Target->SetTrackName("Metronome");
        Target->SetChannel(MetronomeChannel);
    } catch (const EMidiError&) {
        return Refused(Where);
    }
    Conductor.Meta(0, MetaTimeSignature, TimeSignatureBytes(Meter));
    if (Conductor.Failed())
        return Refused(Where);

    // The clicks' bars and beats are read before any click is inserted: the calculator starts
    // over whenever the song changes.
    TMidiPosition Position(&Song);
    // Read before the clicks exist, so their own note-offs cannot push the end further out.
    const int64_t SongEnd = Position.GetEndPosition();
    Position.SetPosition(static_cast<int32_t>(SongEnd));
    const int64_t EndBar = Position.Bar();
    const int64_t Beat = Meter.BeatTicks;
    const int64_t CountIn = CountInTicks(Settings, Meter);

    struct TClick {
        int64_t Tick;
        uint8_t Note;
    };
    std::vector<TClick> Clicks;
    // The position calculator, not the click's number, decides which note sounds, so the first
    // beat of each bar gets its own note. The tick is limited before narrowing; a click past the
    // limit is refused later, on insertion.
    auto AddClick = [&](int64_t Tick) {
        Position.SetPosition(static_cast<int32_t>(std::min<int64_t>(Tick, MaxTick)));
        Clicks.push_back({Tick, Position.Beat() == 0 ? ClickFirstBeat : ClickOtherBeat});
    };
    if (Settings.CountIn) {
        // Count-in clicks do not depend on the song's end: two bars of 4/4 give eight clicks, at 0
        // to 7 beats.
        const int64_t Count = int64_t(Meter.Numerator) * CountInBars(Settings.CountInBars);
        for (int64_t Click = 0; Click < Count && Click * Beat <= MaxTick; ++Click)
            AddClick(Click * Beat);
    }
    // An upper bound for the loop; in 4/4 with the end in bar 3 it is 4 * 4 + 1 = 17. Reaching the
    // song's end normally stops it earlier.
    const int64_t MaxClicks = int64_t(Meter.Numerator) * (EndBar + 1) + 1;
    int64_t Tick = CountIn;
    for (int64_t Click = 0; Click < MaxClicks; ++Click) {
        // True only on the first pass, as the tick grows afterwards. With the metronome off the
        // loop ends here, leaving just the count-in clicks, if there are some.
        if (Tick == CountIn && !Settings.Metronome)
            break;
        if (Tick >= SongEnd)
            break;
        AddClick(Tick);
        Tick += Beat;
    }

    const uint8_t Velocity = DataByte(ClickVelocity);
    // Each note-off lies one beat after its note-on and goes in before the next click. At the
    // shared tick the old click thus ends before the new one starts, which matters when both use
    // the same key.
    for (const TClick& Click : Clicks) {
        Track.Channel(Click.Tick, StatusNoteOn | MetronomeChannel, Click.Note, Velocity);
        Track.Channel(Click.Tick + Beat, StatusNoteOff | MetronomeChannel, Click.Note, 0);
        if (Track.Failed())
            return Refused(Where);
    }
    return {};
}

// Empties the song and rebuilds it from the pages in order. A page that runs out of room becomes a
// notice and the build goes on, while a bad line or a track that cannot be added ends it with the
// page's number.
TBuildResult BuildSongMidi(TMidiData& Song, std::span<TTabStorage> Pages, std::span<const TPageLines> Lines,
    int32_t ShownPage, const TSongBuildSettings& Settings, const std::function<void()>& ReleaseStore)
{
    // Runs before the song is emptied, so the caller can let go of what it holds on the old
    // contents first.
    if (ReleaseStore)
        ReleaseStore();
    Song.New();
    // The lengths and beats worked out above are counted at this resolution, so the song has to
    // use it too.
    Song.SetPPQN(SongTicksPerQuarter);

    std::vector<std::string> Notices;
    // A shown page of 0 wraps to a huge index here; the tests in the next statement keep it from
    // being used.
    const size_t Shown = static_cast<size_t>(ShownPage - 1);
    const bool Solo = ShownPage >= 1 && Shown < Pages.size() && Pages[Shown].Solo;
    // Answers the new track's index, or -1 when the track cannot be added, which the callers below
    // turn into a refusal.
    auto AddTrack = [&Song]() -> int32_t {
        try {
            Song.AddTrack(1);
        } catch (const EMidiError&) {
            return -1;
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return Song.GetTrackCount() - 1;
    };

    for (size_t Index = 0; Index < Pages.size(); ++Index) {
        TTabStorage& Page = Pages[Index];
        const int32_t PageNumber = static_cast<int32_t>(Index + 1);
        // Cleared before the tests below, so a muted or empty page does not keep a track number
        // from an earlier build. Mute is tested on its own, so a page that is both muted and
        // soloed stays silent.
        Page.TrackNumber = 0;
        if (Page.Mute || (Solo && Index != Shown))
            continue;
        // There may be fewer line lists than pages; a page without one counts as empty.
        const std::span<const std::string> PageLines = Index < Lines.size()
            ? std::span<const std::string>(Lines[Index])
            : std::span<const std::string>();
        if (Page.Kind == "Drums") {
            if (Settings.DrumPatternCount < 1)
                continue;
            const int32_t TrackIndex = AddTrack();
            if (TrackIndex < 0) {
                TBuildResult Result = Refused("GenerateDrumTrack");
                Result.Page = PageNumber;
                return Result;
            }
            GenerateDrumTrack(Song, TrackIndex);
            Page.TrackNumber = TrackIndex;
            continue;
        }
        if (PageLines.empty())
            continue;
        const int32_t TrackIndex = AddTrack();
        TBuildResult Result = TrackIndex < 0
            ? Refused("GenerateInstrumentTrack")
            : GenerateInstrumentTrack(Song, TrackIndex, Page, PageLines, Settings);
        if (TrackIndex >= 0)
            Page.TrackNumber = TrackIndex;
        // A page too long for its track keeps what went in, says so, and the next page is
        // built; a bad line, or no track at all, ends the build.
        if (TrackIndex >= 0 && Result.Status == TBuildStatus::InsertFailed) {
            Notices.push_back(std::move(Result.Message));
            continue;
        }
        // The page number counts from 1, unlike the line index in the same result.
        if (!Result.Ok()) {
            Result.Page = PageNumber;
            return Result;
        }
    }

    // Tested before the click track is added, so a metronome or count-in alone does not make a
    // song.
    if (Song.GetTrackCount() == 0) {
        TBuildResult Result;
        Result.Status = TBuildStatus::NoPlayablePage;
        return Result;
    }
    if (Settings.Metronome || Settings.CountIn) {
        const int32_t TrackIndex = AddTrack();
        // The clicks take the first page's volume as their velocity.
        TBuildResult Result = TrackIndex < 0
            ? Refused("GenerateMetronomeTrack")
            : GenerateMetronomeTrack(Song, TrackIndex, Settings, Pages.empty() ? 0 : Pages[0].Volume);
        if (!Result.Ok()) {
            Result.Notices = std::move(Notices);
            return Result;
        }
    }
    TBuildResult Built;
    Built.Notices = std::move(Notices);
    return Built;
}

TBuildResult BuildSongMidi(TMidiData& Song, TTabPages& Pages, const TSongBuildSettings& Settings,
    const std::function<void()>& ReleaseStore)
{
    // A negative count becomes 0 and one larger than the array is cut to its size, so the spans
    // never reach past the stored pages or line lists.
    const size_t Count = std::min(static_cast<size_t>(std::max(Pages.Count, 0)), Pages.Tabs.size());
    const size_t Lists = std::min(Count, Pages.FTabLines.size());
    return BuildSongMidi(Song, std::span<TTabStorage>(Pages.Tabs.data(), Count),
        std::span<const TPageLines>(Pages.FTabLines.data(), Lists), Pages.FCurrentTab, Settings,
        ReleaseStore);
}
