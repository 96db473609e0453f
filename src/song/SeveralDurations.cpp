/*
 * Holds the state of an editor that shows each note of a line as a column of note, duration,
 * volume and fingering texts. LoadSeveralDurations parses the line into a record and fills the
 * columns from it. ChangeColumn puts one column back into that record and rebuilds LineText from
 * the whole record, so successive edits add up. SeveralDurationsStart tells whether a line has
 * columns to show, and CheckSeveralDurations looks for a bad duration among the shown ones. While
 * Loaded is false, ChangeColumn does nothing.
 */
#include "song/SeveralDurations.h"

#include <algorithm>

#include "song/DetailedLines.h"
#include "song/Durations.h"
#include "song/TextUtil.h"

namespace {

constexpr int32_t FrettedColumns = 6;
constexpr int32_t LowestVolume = 1;
constexpr int32_t HighestVolume = 127;

std::vector<std::string> NumberItems(int32_t From, int32_t To)
{
    std::vector<std::string> Items;
    for (int32_t N = From; N <= To; ++N)
        Items.push_back(std::to_string(N));
    return Items;
}

bool IsPianoPage(const TTabStorage& Page)
{
    return Page.Kind == "Piano";
}

std::string VolumeText(int32_t Volume)
{
    // A volume outside 1 to 127 gives an empty text, which ColumnVolume reads back as the page's
    // volume, so a page volume of 0 survives the round trip.
    return SelectItem(VolumeItems(), std::to_string(Volume), std::string());
}

// A column's volume box: empty means the page's volume.
int32_t ColumnVolume(const TNoteColumn& Column, const TTabStorage& Page)
{
    const int32_t Volume = StrToIntNaN(Trim(Column.Volume));
    return Volume == NotANumber ? Page.Volume : Volume;
}

// A note written with values of its own needs a velocity the line parser takes; a page volume
// outside it (a mixer at 0) is brought to the nearest one.
int32_t WrittenVolume(int32_t Volume, bool OwnValues)
{
    // With page volume 0 and an empty volume box, a note without other values keeps 0, matches the
    // page and is written plain. Give it fingering L1 and the volume becomes 1, as in 60|Q|1|L1.
    return OwnValues ? std::clamp(Volume, LowestVolume, HighestVolume) : Volume;
}

bool HasOwnValues(const std::string& Duration, const std::string& LineDuration, int32_t Volume,
    const std::string& Fingering, const TTabStorage& Page)
{
    // Has to agree with the plain test in FormatDetailedPianoLine. An empty duration stands for
    // the line's, and the comparison is exact, so q and Q differ.
    const std::string& Effective = Duration.empty() ? LineDuration : Duration;
    return Effective != LineDuration || Volume != Page.Volume || !Fingering.empty();
}

void LoadColumn(TNoteColumn& Column, bool Piano, int32_t Note, const std::string& LineDuration,
    bool HasExtras, const std::string& NoteDuration, int32_t Volume, const std::string& Fingering,
    const TTabStorage& Page)
{
    Column.Note = SelectItem(NoteItems(Piano), std::to_string(Note), std::string());
    if (HasExtras) {
        const std::string Own = Trim(NoteDuration);
        // Taken as written and not picked from the list, so a duration the list lacks is kept.
        Column.Duration = Own.empty() ? LineDuration : Own;
        Column.Volume = VolumeText(Volume);
        Column.Fingering = SelectItem(FingeringItems(Piano), Fingering, std::string());
    } else {
        // A line duration found in the list takes the list's spelling, so q shows as Q; any other
        // stays as typed.
        Column.Duration = SelectItem(DurationItems(), LineDuration, LineDuration);
        Column.Volume = VolumeText(Page.Volume);
        Column.Fingering.clear();
    }
}

int32_t NoteNumber(const std::string& Text)
{
    const int32_t Note = StrToIntNaN(Trim(Text));
    // Text that is no number counts as no note.
    return Note == NotANumber ? -1 : Note;
}

} // namespace

const std::vector<std::string>& DurationItems()
{
    static const std::vector<std::string> Items = {"W", "H", "Q", "E", "S", "T", "F", ".W", ".H", ".Q", ".E",
        ".S", ".T", ".F", "/W", "/H", "/Q", "/E", "/S", "/T", "/F"};
    return Items;
}

const std::vector<std::string>& VolumeItems()
{
    static const std::vector<std::string> Items = NumberItems(LowestVolume, HighestVolume);
    return Items;
}

std::vector<std::string> NoteItems(bool Piano)
{
    // The entry for no note comes first, so a piano gets 81 items (-1 and 28 to 107) and a fretted
    // page 26 (-1 and 0 to 24).
    std::vector<std::string> Items = {"-1"};
    const std::vector<std::string> Notes =
        Piano ? NumberItems(LowestPianoKey, HighestPianoKey) : NumberItems(0, 24);
    Items.insert(Items.end(), Notes.begin(), Notes.end());
    return Items;
}

std::vector<std::string> FingeringItems(bool Piano)
{
    if (Piano)
        return {"L1", "L2", "L3", "L4", "L5", "R1", "R2", "R3", "R4", "R5"};
    return {"1", "2", "3", "4", "T"};
}

std::string SelectItem(const std::vector<std::string>& Items, std::string_view Value, std::string Current)
{
    // Case is ignored but the list's own spelling is returned, so l1 gives L1. Value is not
    // trimmed.
    const std::string Wanted = UpperCase(Value);
    for (const std::string& Item : Items)
        if (UpperCase(Item) == Wanted)
            return Item;
    return Current;
}

TSeveralDurations LoadSeveralDurations(std::string_view Line, const TTabStorage& Page, int32_t Tempo)
{
    TSeveralDurations State;
    State.Piano = IsPianoPage(Page);
    State.LineText = std::string(Line);
    // Such a line returns with Loaded still false, though Piano and LineText are already set.
    if (IsBlank(Line) || IsDirectiveLine(Line))
        return State;
    if (State.Piano) {
        TPianoRec& Rec = State.PianoLine;
        ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
        // The record may be half filled here; Loaded stays false, so ChangeColumn never writes
        // from it.
        if (Rec.Error)
            return State;
        for (std::size_t C = 0; C < PianoLineKeyCount; ++C)
            LoadColumn(State.Columns[C], true, Rec.Keys[C], Rec.Duration, Rec.HasExtras, Rec.NoteDurations[C],
                Rec.Volumes[C], Rec.Fingerings[C], Page);
        State.ArrangeCode = 10;
        State.ShownColumns = NoteColumnCount;
    } else {
        if (!ParseChordLine(Line, Page, ModeMs, State.ChordLine, Tempo).empty())
            return State;
        const TChordDat& Dat = State.ChordLine;
        // All six columns are filled, even those a page with fewer strings does not show.
        // ChangeColumn has to use the same ColumnSlot mapping, or an edit would land on another
        // string.
        for (int32_t C = 0; C < FrettedColumns; ++C) {
            const auto S = static_cast<std::size_t>(ColumnSlot(C));
            LoadColumn(State.Columns[static_cast<std::size_t>(C)], false, Dat.Frets[S], Dat.Duration,
                Dat.HasExtras, Dat.NoteDurations[S], Dat.Volumes[S], Dat.Fingerings[S], Page);
        }
        if (Page.HighestString >= 3 && Page.HighestString <= 5)
            State.ArrangeCode = Page.HighestString;
        // HighestString 3 gives four columns and 5 gives six; fewer than four are never shown.
        State.ShownColumns = std::clamp(Page.HighestString + 1, 4, FrettedColumns);
    }
    State.Loaded = true;
    return State;
}

bool ColumnEnabled(const TNoteColumn& Column)
{
    return Trim(Column.Note) != "-1";
}

std::string CheckTypedDuration(std::string_view Duration)
{
    // A comma would add a field to the line and a bar would split the cell. An empty duration
    // passes both tests, as it means the line's own.
    if (Duration.find(',') != std::string_view::npos || Duration.find('|') != std::string_view::npos)
        return "The duration \"" + std::string(Duration) + "\" may hold no \",\" or \"|\".";
    // A per-note duration is measured as written.
    if (!Duration.empty() && DurationValueMs(Duration) == 0)
        return "The duration \"" + std::string(Duration) + "\" is not valid. (W)hole,(H)alf,Q,E,S,T,F";
    return {};
}

std::string ChangeColumn(TSeveralDurations& State, int32_t Column, const TNoteColumn& Values,
    const TTabStorage& Page, int32_t /*Tempo*/)
{
    if (!State.Loaded || Column < 0 || Column >= NoteColumnCount)
        return {};
    // Stored before the check, so a refused duration stays in the column, where
    // CheckSeveralDurations can find it, while the record and LineText keep the last accepted
    // values.
    State.Columns[static_cast<std::size_t>(Column)] = Values;
    std::string Refused = CheckTypedDuration(Values.Duration);
    if (!Refused.empty())
        return Refused;
    const int32_t Volume = ColumnVolume(Values, Page);

    if (!State.Piano) {
        // Columns past the sixth have no string behind them, so the line stays as it is.
        if (Column >= FrettedColumns)
            return {};
        TChordDat& Dat = State.ChordLine;
        const auto S = static_cast<std::size_t>(ColumnSlot(Column));
        Dat.Frets[S] = NoteNumber(Values.Note);
        Dat.NoteDurations[S] = Values.Duration;
        Dat.Fingerings[S] = Values.Fingering;
        // Own values are judged on the volume before clamping: a page volume of 0 raised to 1
        // first would look like a value of the note's own.
        Dat.Volumes[S] = WrittenVolume(
            Volume, HasOwnValues(Values.Duration, Dat.Duration, Volume, Values.Fingering, Page));
        State.LineText = FormatDetailedChordLine(Dat, Page);
        return {};
    }

    // The record loaded from the caller's line keeps its chord name, untrimmed, as the line
    // had it.
    TPianoRec& Rec = State.PianoLine;
    const auto C = static_cast<std::size_t>(Column);
    Rec.Keys[C] = NoteNumber(Values.Note);
    Rec.NoteDurations[C] = Values.Duration;
    Rec.Fingerings[C] = Values.Fingering;
    Rec.Volumes[C] =
        WrittenVolume(Volume, HasOwnValues(Values.Duration, Rec.Duration, Volume, Values.Fingering, Page));
    State.LineText = FormatDetailedPianoLine(Rec, Page);
    return {};
}

std::string CheckSeveralDurations(const TSeveralDurations& State)
{
    for (int32_t C = 0; C < State.ShownColumns && C < NoteColumnCount; ++C) {
        const TNoteColumn& Column = State.Columns[static_cast<std::size_t>(C)];
        // A column without a note may hold any duration: the piano writer puts an x there and
        // drops the rest.
        if (!ColumnEnabled(Column))
            continue;
        std::string Refused = CheckTypedDuration(Column.Duration);
        if (!Refused.empty())
            return Refused;
    }
    return {};
}

TSeveralDurationsStart SeveralDurationsStart(std::string_view Line, const TTabStorage& Page, int32_t Tempo)
{
    if (IsBlank(Line))
        return TSeveralDurationsStart::Nothing;
    bool Bad = false;
    if (IsPianoPage(Page)) {
        // This record is thrown away; the parse only tells whether the line can be read.
        TPianoRec Rec;
        ParsePianoLine(Line, Page, ModeTicks, Rec, Tempo);
        Bad = Rec.Error;
    } else {
        TChordDat Dat;
        Bad = !ParseChordLine(Line, Page, ModeMs, Dat, Tempo).empty();
    }
    // Comes before the directive test, so a "*" line that failed its parse would count as refused.
    if (Bad)
        return TSeveralDurationsStart::Refuse;
    // A "*" line has no notes for the columns to show.
    return IsDirectiveLine(Line) ? TSeveralDurationsStart::Nothing : TSeveralDurationsStart::Show;
}
