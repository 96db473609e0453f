/*
 * Turns one line of tablature text into frets, pitches, volumes and lengths per string, and writes
 * edited lines back as text. ParseChordLine checks the comma count, takes the fields off the front
 * from slot 5 downwards, sends each cell through CheckTabNoteCell and SplitNoteCell, and reads the
 * duration last. SetFretInLine parses a line, changes the record and formats it again, while the
 * template and field functions build or cut text without parsing it. Nothing is remembered between
 * calls.
 */
#include "song/TabLine.h"

#include <algorithm>

#include "song/DetailedLines.h"
#include "song/PianoLine.h"

namespace {

constexpr std::size_t ChordNameChars = 79;
constexpr std::size_t StarLineChars = 80;
constexpr std::size_t DurationChars = 20;
constexpr std::size_t FieldLookChars = 999;
// CheckTabNoteCell spells this limit out in its message, so the two must change together.
constexpr int32_t HighestFret = 24;

constexpr std::string_view DurationLetters = "(W)hole,(H)alf,Q,E,S,T,F";

// The lowest slot a page uses; a HighestString outside 0..5 is held to it so that no slot
// outside the six is ever touched.
int32_t LowestSlot(const TTabStorage& Page)
{
    // A four-string page has HighestString 3 and so uses slots 2 to 5.
    return 5 - std::clamp(Page.HighestString, 0, 5);
}

bool IsStringSlot(const TTabStorage& Page, int32_t Slot)
{
    return Slot >= LowestSlot(Page) && Slot <= 5;
}

// Cells of a template line: ten on a piano page, one per string on a fretted page of 3..6
// strings, none (no template) on any other page.
int32_t TemplateCells(const TTabStorage& Page)
{
    // Piano must be tested by kind: the instrument table gives it HighestString 0, so the string
    // count below would leave it without a template.
    if (Page.Kind == "Piano")
        return 10;
    if (Page.Kind == "Drums")
        return 0;
    const int32_t Strings = Page.HighestString + 1;
    return Strings >= 3 && Strings <= 6 ? Strings : 0;
}

// Each cell brings its own trailing comma, so a duration token can follow directly: 3 cells give "
// x, x, x,".
std::string XCells(int32_t Cells)
{
    std::string Result;
    for (int32_t I = 0; I < Cells; ++I)
        Result += " x,";
    return Result;
}

// The empty durations and zero lengths set here are what the last loop of ParseChordLine takes as
// "the cell gave none". Volumes start at the page's volume, which a plain fret then keeps.
void ResetChordDat(TChordDat& Dat, int32_t PageVolume)
{
    Dat.ChordName.clear();
    Dat.Frets.fill(-1);
    Dat.Pitches.fill(NotPlayedPitch);
    for (std::string& D : Dat.NoteDurations)
        D.clear();
    Dat.Volumes.fill(PageVolume);
    for (std::string& F : Dat.Fingerings)
        F.clear();
    Dat.NoteLengths.fill(0);
    Dat.Duration.clear();
    Dat.LineLength = 0;
    Dat.HasExtras = false;
}

// Takes the text before the next comma (all of it when there is none) off the front of Rest.
std::string_view TakeField(std::string_view& Rest)
{
    // Without a comma, find gives npos and substr takes the whole text; Rest is then empty and a
    // further call would give an empty field.
    const std::size_t Comma = Rest.find(',');
    const std::string_view Field = Rest.substr(0, Comma);
    Rest = Comma == std::string_view::npos ? std::string_view() : Rest.substr(Comma + 1);
    return Field;
}

} // namespace

// After an error Dat holds only what was parsed before it, so the returned text must be tested
// before the record is used.
std::string ParseChordLine(
    std::string_view Text, const TTabStorage& Page, int32_t Mode, TChordDat& Dat, int32_t Tempo, int32_t Ppqn)
{
    ResetChordDat(Dat, Page.Volume);
    if (IsDirectiveLine(Text)) {
        Dat.ChordName = Utf8Left(Text, StarLineChars);
        return {};
    }
    if (IsBlank(Text)) {
        Dat.ChordName = " ";
        return {};
    }
    const std::string Prefix = Page.Name + ": ";
    const int32_t Lowest = LowestSlot(Page);
    const int32_t Commas = CountCommas(Text);
    // One comma follows the name and one follows each cell: four strings have Lowest 2 and need 5,
    // as in 'G, 0, 2, 3, x, Q'. Because the count is exact, TakeField finds a comma each time
    // below and what remains in Rest is the duration.
    const int32_t Wanted = 5 - Lowest + 2;
    if (Commas < Wanted)
        return Prefix + "Error in line: Not enough commas in the line";
    if (Commas > Wanted)
        return Prefix + "Error in line: Too many commas in the line.";

    std::string_view Rest = Text;
    Dat.ChordName = Utf8Left(TrimView(TakeField(Rest)), ChordNameChars);
    if (Dat.ChordName.empty())
        return Prefix + "Chord name required.";

    const bool Drums = Page.Kind == "Drums";
    for (int32_t Slot = 5; Slot >= Lowest; --Slot) {
        const auto S = static_cast<std::size_t>(Slot);
        TStringOrKeyDat Cell;
        const std::string CellError = CheckTabNoteCell(TrimView(TakeField(Rest)), Cell, Tempo);
        if (!CellError.empty())
            return CellError;
        Dat.Frets[S] = Cell.Value;
        if (Cell.HasExtras) {
            Dat.HasExtras = true;
            Dat.NoteDurations[S] = Cell.Duration;
            Dat.NoteLengths[S] = DurationValue(Cell.Duration, Mode, Tempo, Ppqn);
            Dat.Volumes[S] = Cell.Volume;
            Dat.Fingerings[S] = Cell.Fingering;
        }
        // A drums cell is the pitch itself; other kinds add the slot's open note. The short fifth
        // string gets its 5 half steps only when open, so on slot 5 fret 0 gives the open note
        // plus 5 and fret 7 the open note plus 7.
        if (Cell.Value == -1)
            Dat.Pitches[S] = NotPlayedPitch;
        else if (Drums)
            Dat.Pitches[S] = Cell.Value;
        else
            Dat.Pitches[S] = Cell.Value + StandardOpenNotes[S] +
                (Slot == 5 && Cell.Value == 0 && Page.ShortFifthString ? 5 : 0);
    }

    Dat.Duration = Utf8Left(TrimView(Rest), DurationChars);
    // The duration is validated in milliseconds whatever Mode is, with 0 meaning it is not a
    // duration.
    if (DurationValueMs(Dat.Duration, Tempo) == 0)
        return Prefix + "\"" + Dat.Duration + "\" invalid. " + std::string(DurationLetters);
    Dat.LineLength = DurationValue(Dat.Duration, Mode, Tempo, Ppqn);
    // The line's duration is known only after the cells, so notes without one of their own receive
    // it here. All six slots are filled, even those the page does not use.
    for (std::size_t S = 0; S < 6; ++S) {
        if (Dat.NoteDurations[S].empty())
            Dat.NoteDurations[S] = Dat.Duration;
        if (Dat.NoteLengths[S] == 0)
            Dat.NoteLengths[S] = DurationValue(Dat.NoteDurations[S], Mode, Tempo, Ppqn);
    }
    return {};
}

bool ShouldMarkBadLine(const TTabStorage& Page, bool ShowErrors, std::string_view ErrText)
{
    return ShowErrors && Page.Kind != "Drums" && !ErrText.empty();
}

void SplitNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat)
{
    // Values are stored as each bar is found, so '5|E' keeps just 5 and '5|E|90' keeps 5 and E.
    // Both leave HasExtras false, and ParseChordLine then takes only the fret. A fourth bar stays
    // inside Fingering: '5|E|90|2|1' gives '2|1', which CheckTabNoteCell rejects.
    CellDat = TStringOrKeyDat{};
    const std::size_t Bar = Cell.find('|');
    if (Bar == std::string_view::npos) {
        CellDat.Value = StrToIntNaN(Cell);
        return;
    }
    CellDat.Value = StrToIntNaN(Cell.substr(0, Bar));
    std::string_view Rest = Cell.substr(Bar + 1);
    const std::size_t DurationBar = Rest.find('|');
    if (DurationBar == std::string_view::npos)
        return;
    CellDat.Duration = std::string(Rest.substr(0, DurationBar));
    Rest = Rest.substr(DurationBar + 1);
    const std::size_t VolumeBar = Rest.find('|');
    if (VolumeBar == std::string_view::npos)
        return;
    CellDat.Volume = StrToIntNaN(Rest.substr(0, VolumeBar));
    CellDat.Fingering = std::string(Rest.substr(VolumeBar + 1));
    CellDat.HasExtras = true;
}

std::string CheckTabNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat, int32_t Tempo)
{
    // An x is answered before the number parse; a written -1 passes the range test below, so both
    // spellings end as Value -1.
    if (Cell == "x" || Cell == "X") {
        CellDat = TStringOrKeyDat{};
        CellDat.Value = -1;
        return {};
    }
    SplitNoteCell(Cell, CellDat);
    const std::string Fret = "Fret number ( " + std::string(Cell) + " ) ";
    // Tested before the range, so that text which is no number gets this message and not one about
    // limits.
    if (CellDat.Value == NotANumber)
        return Fret + "is not a number." + std::string(FixErrorsAdvice);
    if (CellDat.Value < -1)
        return Fret + "can be no lower than -1" + std::string(FixErrorsAdvice);
    if (CellDat.Value > HighestFret)
        return Fret + "can be no higher than 24" + std::string(FixErrorsAdvice);
    // A plain fret is done here, with Volume still NotANumber; the checks below apply only to a
    // cell with all three bars.
    if (!CellDat.HasExtras)
        return {};
    if (DurationValueMs(CellDat.Duration, Tempo) == 0)
        return "Duration " + CellDat.Duration + " is not valid. " + std::string(DurationLetters);
    if (CellDat.Volume < 1 || CellDat.Volume > 127)
        return "Volume ( " + std::to_string(CellDat.Volume) + " ) must be between 1 and 127" +
            std::string(FixErrorsAdvice);
    // Trimmed in the record itself, so the caller stores " 2 " as "2".
    CellDat.Fingering = Trim(CellDat.Fingering);
    const std::string& F = CellDat.Fingering;
    if (!(F.empty() || F == "1" || F == "2" || F == "3" || F == "4" || F == "T"))
        return "Fingering ( " + F + " ) must be 1, 2, 3, 4, T or blank." + std::string(FixErrorsAdvice);
    return {};
}

// Writes name, frets and line duration only. Volumes, fingerings and durations of single notes
// would be lost, so SetFretInLine uses it just for records without extras.
std::string FormatChordLine(const TChordDat& Dat, const TTabStorage& Page)
{
    std::string Result = Dat.ChordName + ", ";
    for (int32_t Slot = 5; Slot >= LowestSlot(Page); --Slot) {
        const int32_t Fret = Dat.Frets[static_cast<std::size_t>(Slot)];
        Result += Fret == -1 ? std::string("x") : std::to_string(Fret);
        Result += ", ";
    }
    return Result + Dat.Duration;
}

TLineEdit SetFretInLine(
    std::string_view Line, const TTabStorage& Page, int32_t Slot, int32_t Fret, int32_t Tempo)
{
    TLineEdit Edit;
    Edit.Line = std::string(Line);
    TChordDat Dat;
    Edit.ErrText = ParseChordLine(Line, Page, ModeMs, Dat, Tempo);
    // Edit already holds the given text, so each early return hands it back unchanged. A blank
    // line parses without error and is recognised by the " " the parser gave it as a name.
    if (!Edit.ErrText.empty() || IsDirectiveLine(Line) || IsBlank(Dat.ChordName))
        return Edit;
    if (!IsStringSlot(Page, Slot) || Fret < -1 || Fret > HighestFret)
        return Edit;
    const auto S = static_cast<std::size_t>(Slot);
    // The slot keeps its volume and fingering; only its duration falls back to the line's.
    Dat.Frets[S] = Fret;
    Dat.NoteDurations[S] = Dat.Duration;
    Edit.Line = Dat.HasExtras ? FormatDetailedChordLine(Dat, Page) : FormatChordLine(Dat, Page);
    Edit.Changed = true;
    return Edit;
}

std::string InsertTemplateLine(std::string_view Text, const TTabStorage& Page, std::string_view DurationToken)
{
    const int32_t Cells = TemplateCells(Page);
    if (Cells == 0)
        return {};
    // Text "G", four cells and token "Q" give "G , x, x, x, x,Q", with the five commas
    // ParseChordLine wants on a four-string page.
    return std::string(Text) + " ," + XCells(Cells) + std::string(DurationToken);
}

std::string ResetLineToTemplate(
    std::string_view Line, const TTabStorage& Page, std::string_view DurationToken)
{
    const int32_t Cells = TemplateCells(Page);
    if (Cells == 0)
        return std::string(Line);
    // The kind fills the name field, since ParseChordLine rejects an empty name: "Mandolin, x, x,
    // x, x,Q".
    return Page.Kind + "," + XCells(Cells) + std::string(DurationToken);
}

bool IsNoteLine(std::string_view Text, const TTabStorage& Page, int32_t Tempo)
{
    TChordDat Dat;
    if (ParseChordLine(Text, Page, ModeMs, Dat, Tempo).empty())
        return true;
    TPianoRec Rec;
    ParsePianoLine(Text, Page, ModeMs, Rec, Tempo);
    return !Rec.Error;
}

int32_t CountCommas(std::string_view Text)
{
    return static_cast<int32_t>(std::count(Text.begin(), Text.end(), ','));
}

std::string GetLineField(std::string_view Text, int32_t N)
{
    if (N < 1)
        return {};
    std::string_view Rest = Text;
    // Each pass drops the front field with its comma. In 'G, 0, 2, 3, x, Q' field 1 is "0", field
    // 4 is "-1" and field 5 is "Q".
    for (int32_t I = 0; I < N; ++I) {
        const std::size_t Comma = Rest.find(',');
        if (Comma == std::string_view::npos)
            return {};
        Rest = Utf8LeftView(Rest.substr(Comma + 1), FieldLookChars);
    }
    const std::string Field = Trim(Rest.substr(0, Rest.find(',')));
    return Field == "x" || Field == "X" ? std::string("-1") : Field;
}

std::string GetDurationField(std::string_view Text)
{
    // Searching from the end finds the duration whatever the number of cells; a line ending in a
    // comma gives an empty text.
    const std::size_t Comma = Text.rfind(',');
    return Comma == std::string_view::npos ? std::string() : Trim(Text.substr(Comma + 1));
}
