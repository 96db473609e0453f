/*
 * Turns piano line text into a TPianoRec and back. The parser and the error text share the cell
 * check, but each repeats the range, comma and duration tests, so those have to change together.
 * An empty cell is key -1 in the record and x in written text. Adding a key is a round trip: parse
 * the line, fill the first empty cell, then write it with the plain or the detailed writer,
 * depending on whether the parse saw per-note values.
 */
#include "song/PianoLine.h"

#include <algorithm>
#include <string>

#include "song/TextUtil.h"

namespace {

bool IsKeyboardKey(int32_t Key)
{
    return Key >= LowestPianoKey && Key <= HighestPianoKey;
}

bool IsPianoFingering(std::string_view Fingering)
{
    return Fingering.empty() ||
        (Fingering.size() == 2 && (Fingering[0] == 'L' || Fingering[0] == 'R') && Fingering[1] >= '1' &&
            Fingering[1] <= '5');
}

} // namespace

std::string CheckPianoNoteCell(std::string_view Cell, TStringOrKeyDat& CellDat, int32_t Tempo)
{
    // Reset first, because a blank or x cell returns with nothing but these defaults.
    CellDat = TStringOrKeyDat{};
    const std::string_view Text = TrimView(Cell);
    if (Text.empty() || Text == "x" || Text == "X")
        return {};
    SplitNoteCell(Text, CellDat);
    const std::string Shown(Text);
    if (CellDat.Value == NotANumber)
        return "Key number ( " + Shown + " ) is not a number.";
    if (!CellDat.HasExtras)
        return {};
    // A per-note duration is measured as written: blanks inside the cell make it invalid.
    if (DurationValueMs(CellDat.Duration, Tempo) == 0)
        return "Duration " + CellDat.Duration + " is not valid. (W)hole,(H)alf,Q,E,S,T,F";
    if (CellDat.Volume < 1 || CellDat.Volume > 127)
        return "Volume ( " + std::to_string(CellDat.Volume) + " ) must be between 1 and 127";
    // A cell with per-note values needs a real key: a plain -1 has already returned above, while
    // -1|Q|100|L1 is refused here.
    if (!IsKeyboardKey(CellDat.Value))
        return "Key number ( " + Shown + " ) must be between 28 and 107";
    // Trimmed in the record itself, so the parser stores L1 for a fingering typed with blanks
    // around it.
    CellDat.Fingering = Trim(CellDat.Fingering);
    if (!IsPianoFingering(CellDat.Fingering))
        return "Fingering ( " + CellDat.Fingering + " ) must be L1 to L5, R1 to R5 or blank.";
    return {};
}

void ParsePianoLine(
    std::string_view Text, const TTabStorage& Page, int32_t Mode, TPianoRec& Rec, int32_t Tempo, int32_t Ppqn)
{
    Rec = TPianoRec{};
    if (IsBlank(Text) || IsDirectiveLine(Text))
        return;

    // Each cell starts with the page's volume and the line's duration; the loop overwrites them
    // where a cell brings its own.
    Rec.Volumes.fill(Page.Volume);
    // Field 0 is the chord name and fields 1 to 10 are the key cells, so the duration is field 11.
    Rec.Duration = GetLineField(Text, PianoLineCommas);
    Rec.LineLength = DurationValue(Rec.Duration, Mode, Tempo, Ppqn);
    Rec.NoteDurations.fill(Rec.Duration);
    Rec.NoteLengths.fill(Rec.LineLength);

    const bool CommasRight = CountCommas(Text) == PianoLineCommas;
    for (std::size_t C = 0; C < Rec.Keys.size(); ++C) {
        TStringOrKeyDat Cell;
        // A failure stops at once and leaves the record partly filled, with the keys of earlier
        // cells still in it, so Error has to be read before the rest.
        if (!CheckPianoNoteCell(GetLineField(Text, static_cast<int32_t>(C + 1)), Cell, Tempo).empty()) {
            Rec.Error = true;
            return;
        }
        Rec.Keys[C] = Cell.Value;
        if ((Cell.Value != -1 && !IsKeyboardKey(Cell.Value)) || !CommasRight || Rec.LineLength == 0) {
            Rec.Error = true;
            return;
        }
        Rec.ChordName = Utf8Left(Text.substr(0, Text.find(',')), PianoChordNameChars);
        if (Cell.HasExtras) {
            Rec.HasExtras = true;
            Rec.NoteDurations[C] = Cell.Duration;
            Rec.Volumes[C] = Cell.Volume;
            Rec.Fingerings[C] = Cell.Fingering;
            Rec.NoteLengths[C] = DurationValue(Cell.Duration, Mode, Tempo, Ppqn);
        }
    }
}

std::string PianoLineErrorText(std::string_view Text, const TTabStorage& Page, int32_t Tempo)
{
    if (IsBlank(Text) || IsDirectiveLine(Text))
        return {};
    // The checks in the order of the parse.
    const std::string Prefix = Page.Name + ": ";
    // The comma count and the duration belong to the whole line but are tested inside the loop. A
    // bad first cell is therefore reported before a wrong comma count, and a wrong comma count
    // before a bad second cell.
    const int32_t Commas = CountCommas(Text);
    const std::string Duration = GetLineField(Text, PianoLineCommas);
    for (std::size_t C = 0; C < PianoLineKeyCount; ++C) {
        TStringOrKeyDat Cell;
        std::string Why = CheckPianoNoteCell(GetLineField(Text, static_cast<int32_t>(C + 1)), Cell, Tempo);
        if (!Why.empty())
            return Why;
        if (Cell.Value != -1 && !IsKeyboardKey(Cell.Value))
            return "Key number ( " + std::to_string(Cell.Value) + " ) must be between 28 and 107";
        if (Commas < PianoLineCommas)
            return Prefix + "Error in line: Not enough commas in the line";
        if (Commas > PianoLineCommas)
            return Prefix + "Error in line: Too many commas in the line.";
        if (DurationValueMs(Duration, Tempo) == 0)
            return Prefix + "\"" + Duration + "\" invalid. (W)hole,(H)alf,Q,E,S,T,F";
    }
    return {};
}

std::string FormatPianoLine(const TPianoRec& Rec)
{
    // The name and the ten keys bring one comma each, which makes the eleven the parser demands.
    // Per-note values are not written.
    std::string Line = Rec.ChordName + ", ";
    for (const int32_t Key : Rec.Keys)
        Line += (Key == -1 ? std::string("x") : std::to_string(Key)) + ", ";
    return Line + Rec.Duration;
}

std::string FormatDetailedPianoLine(TPianoRec Rec, const TTabStorage& Page)
{
    std::string Line = Rec.ChordName + ", ";
    for (std::string& Duration : Rec.NoteDurations)
        if (Duration.empty())
            Duration = Rec.Duration;
    for (std::size_t C = 0; C < Rec.Keys.size(); ++C) {
        const int32_t Key = Rec.Keys[C];
        // An empty cell drops any duration, volume or fingering held for it, as the cell check
        // takes none without a key.
        if (Key == -1) {
            Line += "x, ";
            continue;
        }
        Line += std::to_string(Key);
        // On a page with volume 100, key 60 at volume 90 in a Q line becomes 60|Q|90| and keeps
        // its last bar although the fingering is empty.
        const bool Plain = Rec.NoteDurations[C] == Rec.Duration && Rec.Volumes[C] == Page.Volume &&
            Rec.Fingerings[C].empty();
        if (!Plain)
            Line +=
                "|" + Rec.NoteDurations[C] + "|" + std::to_string(Rec.Volumes[C]) + "|" + Rec.Fingerings[C];
        Line += ", ";
    }
    return Line + UpperCase(Rec.Duration);
}

std::string TogglePianoKeyInLine(std::string_view Line, int32_t Key, const TTabStorage& Page, int32_t Tempo)
{
    if (Line.empty())
        return {};
    TPianoRec Rec;
    ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
    // The parse raises no error for blank and directive lines, so they are tested separately.
    if (Rec.Error || IsBlank(Line) || IsDirectiveLine(Line))
        return {};
    // Only keys of the drawn keyboard go in: anything else would make the line unreadable.
    if (IsKeyboardKey(Key) && std::find(Rec.Keys.begin(), Rec.Keys.end(), Key) == Rec.Keys.end()) {
        // The free cell already holds the line's duration and the page's volume from the parse, so
        // even the detailed writer puts the new key down as a bare number.
        const auto Free = std::find(Rec.Keys.begin(), Rec.Keys.end(), -1);
        if (Free != Rec.Keys.end())
            *Free = Key;
    }
    // The text is rebuilt even when no key went in, so its spacing may change.
    return Rec.HasExtras ? FormatDetailedPianoLine(Rec, Page) : FormatPianoLine(Rec);
}
