/*
 * Turns editor lines, or blocks of them, into their edited form: new durations, rests, moved,
 * thinned or cleared notes, reordered and doubled blocks, directive lines and the plan for
 * inserting a line. Nothing is written back here; the caller gets new text, and for line edits
 * also whether it differs and any parse error. Edits of note lines parse by the page's kind and
 * work from the parsed notes. Some replace only the affected cells of the typed text, others build
 * the line anew, which drops its spacing and per-note parts.
 */
#include "song/LineCommands.h"

#include <optional>

#include <algorithm>
#include <random>

#include "song/DetailedLines.h"
#include "song/PianoLine.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

constexpr std::size_t StripKeepChars = 9999;

bool IsPianoPage(const TTabStorage& Page)
{
    return Page.Kind == "Piano";
}

// Field 1 of a fretted line is slot 5 and later fields go down, so HighestString 3 means fields
// 1..4 for slots 5..2. The clamp keeps the value usable as an array index.
int32_t LowestSlot(const TTabStorage& Page)
{
    return 5 - std::clamp(Page.HighestString, 0, 5);
}

TLineEdit Unchanged(std::string_view Line, std::string ErrText = {})
{
    TLineEdit Edit;
    Edit.Line = std::string(Line);
    Edit.ErrText = std::move(ErrText);
    return Edit;
}

TLineEdit Rewritten(std::string_view Old, std::string New)
{
    TLineEdit Edit;
    // The comparison has to come before New is moved from. An edit that gives the same text
    // reports no change.
    Edit.Changed = New != Old;
    Edit.Line = std::move(New);
    return Edit;
}

// The fretted parse's error text, or "bad line" for a piano line the piano parse rejects.
std::string ParseOwnKind(std::string_view Line, const TTabStorage& Page, int32_t Mode, TChordDat& Chord,
    TPianoRec& Keys, int32_t Tempo)
{
    if (IsPianoPage(Page)) {
        ParsePianoLine(Line, Page, Mode, Keys, Tempo);
        return Keys.Error ? Page.Name + ": Error in piano line" : std::string();
    }
    return ParseChordLine(Line, Page, Mode, Chord, Tempo);
}

std::string JoinCells(const std::vector<std::string>& Cells)
{
    std::string Result;
    for (std::size_t I = 0; I < Cells.size(); ++I) {
        if (I > 0)
            Result += ", ";
        Result += Cells[I];
    }
    return Result;
}

// A uniform draw below Bound (> 0) that every standard library gives alike: the engine's own
// 64-bit output, with the uneven top of its range thrown back.
uint64_t UniformBelow(std::mt19937_64& Engine, uint64_t Bound)
{
    // Limit is a multiple of Bound, so below it every remainder is equally likely. With Bound 10
    // the largest 64-bit value leaves 5, and the top six values are drawn again.
    const uint64_t Limit = UINT64_MAX - UINT64_MAX % Bound;
    uint64_t Draw = Engine();
    while (Draw >= Limit)
        Draw = Engine();
    return Draw % Bound;
}

} // namespace

std::string DurationControlsToken(int32_t Index, bool Dotted, bool Triplet)
{
    // Dotted wins when both flags are set. An Index outside the button letters gives only the
    // blank and the mark, which is no valid duration. A triplet with the letter Q gives " /Q".
    std::string Token = Dotted ? " ." : Triplet ? " /" : " ";
    if (Index >= 0 && Index < static_cast<int32_t>(DurationButtonLetters.size()))
        Token += DurationButtonLetters[static_cast<std::size_t>(Index)];
    return Token;
}

std::string StripLastField(std::string_view Line)
{
    const std::size_t Comma = Line.rfind(',');
    std::string_view Before = Comma == std::string_view::npos ? Line : Line.substr(0, Comma);
    if (Before.size() > StripKeepChars)
        Before = Before.substr(Before.size() - StripKeepChars);
    return std::string(Before);
}

bool QualifiesForDuration(std::string_view Line, const TTabStorage& Page, int32_t Tempo)
{
    if (IsBlank(Line) || IsDirectiveLine(Line))
        return false;
    TChordDat Chord;
    TPianoRec Keys;
    return ParseOwnKind(Line, Page, ModeMs, Chord, Keys, Tempo).empty();
}

TLineEdit ApplyDurationToLine(
    std::string_view Line, const TTabStorage& Page, std::string_view Token, int32_t Tempo)
{
    if (!QualifiesForDuration(Line, Page, Tempo))
        return Unchanged(Line);
    // StripLastField takes the last comma away too, so it is put back here, and the blank comes
    // from Token: a line ending in ", x, Q" with " H" then ends in ", x, H".
    return Rewritten(Line, StripLastField(Line) + "," + std::string(Token));
}

std::string RestLineText(const TTabStorage& Page, std::string_view Token)
{
    std::string Text;
    if (IsPianoPage(Page))
        Text = "Rest , x, x, x, x, x, x, x, x, x, x, ";
    else if (Page.Kind != "Drums" && Page.HighestString >= 2 && Page.HighestString <= 5) {
        // One "x" for each string: HighestString 3 and the token " Q" give "Rest , x, x, x, x, Q".
        // Drums and pages outside 2..5 fall through to an empty text, without the token.
        Text = "Rest ,";
        for (int32_t I = 0; I <= Page.HighestString; ++I)
            Text += " x,";
    }
    return Text.empty() ? Text : Text + std::string(Token);
}

int32_t SoundingPitch(const TChordDat& Dat, const TTabStorage& Page, int32_t Slot)
{
    if (Slot < 0 || Slot > 5)
        return -1;
    const int32_t Pitch = Dat.Pitches[static_cast<std::size_t>(Slot)];
    // Either mark of silence gives -1. It is tested before the tuning is added, since 255 plus a
    // shift would look like a pitch.
    if (Pitch == NotPlayedPitch || Dat.Frets[static_cast<std::size_t>(Slot)] == -1)
        return -1;
    return Pitch + TuningShift(Page.Tuning, Slot);
}

namespace {

bool IsPad(char C)
{
    // The cast matters where char is signed: bytes above 127, as in accented letters, would be
    // negative and count as blanks.
    return static_cast<unsigned char>(C) <= 32;
}

// Line with the note value of some cells replaced: NewValue(field) answers the new fret or key
// of note field `field` (1 for the first cell after the name), -1 for "x", or nullopt to keep
// the field. A rewritten cell keeps its blanks and its per-note part ("|E|90|2"); a cell that
// becomes "x" drops it. Every other character of the line stays as typed.
template <class F> std::string WithNoteValues(std::string_view Line, F NewValue)
{
    std::string Out;
    Out.reserve(Line.size() + 8);
    int32_t Field = 0;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Comma = Line.find(',', Start);
        const std::string_view Piece =
            Line.substr(Start, Comma == std::string_view::npos ? std::string_view::npos : Comma - Start);
        // The name (field 0) and the last piece, which has no comma after it and holds the
        // duration, are never offered to NewValue.
        const std::optional<int32_t> Value =
            Field > 0 && Comma != std::string_view::npos ? NewValue(Field) : std::optional<int32_t>();
        if (!Value) {
            Out += Piece;
        } else {
            // The blanks on both sides are measured off so that only the core is replaced: "
            // 3|E|90|2 " with the new value 5 becomes " 5|E|90|2 ", and with -1 it becomes " x ".
            std::size_t Lead = 0, End = Piece.size();
            while (Lead < End && IsPad(Piece[Lead]))
                ++Lead;
            while (End > Lead && IsPad(Piece[End - 1]))
                --End;
            const std::string_view Core = Piece.substr(Lead, End - Lead);
            const std::size_t Bar = Core.find('|');
            Out += Piece.substr(0, Lead);
            if (*Value == -1)
                Out += 'x';
            else {
                Out += std::to_string(*Value);
                if (Bar != std::string_view::npos)
                    Out += Core.substr(Bar);
            }
            Out += Piece.substr(End);
        }
        if (Comma == std::string_view::npos)
            break;
        Out += ',';
        Start = Comma + 1;
        ++Field;
    }
    return Out;
}

} // namespace

TLineEdit TransposeLine(
    std::string_view Line, const TTabStorage& Page, int32_t Steps, int32_t Tempo, int32_t FretCount)
{
    if (IsBlank(Line) || IsDirectiveLine(Line))
        return Unchanged(Line);
    if (IsPianoPage(Page)) {
        TPianoRec Rec;
        ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
        if (Rec.Error)
            return Unchanged(Line, Page.Name + ": Error in piano line");
        // Only the played keys are written; every other cell stays as typed.
        return Rewritten(Line, WithNoteValues(Line, [&](int32_t Field) -> std::optional<int32_t> {
            const auto C = static_cast<std::size_t>(Field - 1);
            if (C >= Rec.Keys.size() || Rec.Keys[C] == -1)
                return std::nullopt;
            const int32_t Key = Rec.Keys[C] + Steps;
            return Key < LowestPianoKey || Key > HighestPianoKey ? -1 : Key;
        }));
    }
    TChordDat Dat;
    std::string ErrText = ParseChordLine(Line, Page, ModeMs, Dat, Tempo);
    if (!ErrText.empty())
        return Unchanged(Line, std::move(ErrText));
    // Field k holds slot 6 - k; only the played strings are written.
    const int32_t Lowest = LowestSlot(Page);
    return Rewritten(Line, WithNoteValues(Line, [&](int32_t Field) -> std::optional<int32_t> {
        const int32_t Slot = 6 - Field;
        if (Slot < Lowest || Slot > 5)
            return std::nullopt;
        const int32_t Fret = Dat.Frets[static_cast<std::size_t>(Slot)];
        if (Fret == -1)
            return std::nullopt;
        // Fret 3 moved by -5 would be -2, so that string falls silent while the others still move.
        // Fret 0 is a played note and moves like any other.
        const int32_t Moved = Fret + Steps;
        return Moved < 0 || Moved > FretCount ? -1 : Moved;
    }));
}

TLineEdit KeepOneNoteLine(std::string_view Line, const TTabStorage& Page, bool Lowest, int32_t Tempo)
{
    if (IsBlank(Line) || IsDirectiveLine(Line))
        return Unchanged(Line);
    const bool Piano = IsPianoPage(Page);
    const int32_t Strings = Page.HighestString + 1;
    if (!Piano && (Page.Kind == "Drums" || Strings < 4 || Strings > 6))
        return Unchanged(Line);
    TChordDat Chord;
    TPianoRec Keys;
    std::string ErrText = ParseOwnKind(Line, Page, ModeMs, Chord, Keys, Tempo);
    // Here a line that does not parse is answered with an empty text and Changed set, where the
    // other edits hand the old text back.
    if (!ErrText.empty()) {
        TLineEdit Edit = Rewritten(Line, std::string());
        Edit.ErrText = std::move(ErrText);
        return Edit;
    }

    std::vector<std::string> Cells;
    if (Piano) {
        // -1 doubles as "none yet", so the first played key is taken whichever end is sought. With
        // 60, 64 and 67 the lowest is 60 and the highest 67; a line without played keys writes -1
        // in the first cell.
        int32_t Kept = -1;
        for (int32_t Key : Keys.Keys)
            if (Key != -1 && (Kept == -1 || (Lowest ? Key < Kept : Key > Kept)))
                Kept = Key;
        Cells.push_back(Keys.ChordName);
        Cells.push_back(std::to_string(Kept));
        Cells.insert(Cells.end(), PianoLineKeyCount - 1, "x");
        Cells.push_back(Keys.Duration);
        return Rewritten(Line, JoinCells(Cells));
    }

    // Compared by the note that sounds, so a retuned string keeps its place; of two equal
    // notes the lowest keeps the lower slot and the highest the higher one.
    const int32_t First = LowestSlot(Page);
    int32_t KeptSlot = First;
    int32_t KeptPitch = -1;
    if (Lowest) {
        // The strict comparison settles ties by scan order: when slots 3 and 4 both sound 55, this
        // upward scan meets 3 first and keeps it, and the downward scan below keeps 4.
        for (int32_t Slot = First; Slot <= 5; ++Slot) {
            const int32_t Pitch = SoundingPitch(Chord, Page, Slot);
            if (Pitch != -1 && (KeptPitch == -1 || Pitch < KeptPitch)) {
                KeptSlot = Slot;
                KeptPitch = Pitch;
            }
        }
    } else {
        for (int32_t Slot = 5; Slot >= First; --Slot) {
            const int32_t Pitch = SoundingPitch(Chord, Page, Slot);
            if (Pitch != -1 && Pitch > KeptPitch) {
                KeptSlot = Slot;
                KeptPitch = Pitch;
            }
        }
    }
    Cells.push_back(Chord.ChordName);
    // The cells run from slot 5 down to match the field order. The fret is written, not the
    // sounding pitch that chose the string; with no string played, the lowest slot's cell gets -1.
    for (int32_t Slot = 5; Slot >= First; --Slot)
        Cells.push_back(Slot == KeptSlot ? std::to_string(KeptPitch == -1 ? -1 : Chord.Frets[Slot]) : "x");
    Cells.push_back(Chord.Duration);
    return Rewritten(Line, JoinCells(Cells));
}

TLineEdit ClearNotesLine(std::string_view Line, const TTabStorage& Page, int32_t Tempo)
{
    if (IsBlank(Line))
        return Unchanged(Line);
    const bool Piano = IsPianoPage(Page);
    TChordDat Chord;
    TPianoRec Keys;
    // Parsed before the directive test, so an error the parser finds in a "*" line is handed back
    // too.
    std::string ErrText = ParseOwnKind(Line, Page, Piano ? ModeTicks : ModeMs, Chord, Keys, Tempo);
    if (!ErrText.empty())
        return Unchanged(Line, std::move(ErrText));
    if (IsDirectiveLine(Line))
        return Unchanged(Line);
    if (Piano) {
        std::string Text = "Piano,";
        for (int32_t I = 0; I < PianoLineKeyCount; ++I)
            Text += " x,";
        return Rewritten(Line, Text + " " + Keys.Duration);
    }
    std::string Text(Line);
    for (int32_t Slot = LowestSlot(Page); Slot <= 5; ++Slot)
        Text = SetFretInLine(Text, Page, Slot, -1, Tempo).Line;
    return Rewritten(Line, std::move(Text));
}

std::vector<std::string> ReverseLines(std::span<const std::string> Lines)
{
    return std::vector<std::string>(Lines.rbegin(), Lines.rend());
}

std::vector<std::string> RandomizeLines(std::span<const std::string> Lines, uint64_t Seed)
{
    std::vector<std::string> Result(Lines.begin(), Lines.end());
    // The order depends on the seed and the lines alone. With three lines, Result[2] swaps with
    // one of 0..2, then Result[1] with one of 0..1; a line may swap with itself, without which
    // some orders could never come up.
    std::mt19937_64 Engine(Seed);
    // Fisher-Yates: position I takes one of the lines not placed yet, each alike.
    for (std::size_t I = Result.size(); I > 1; --I)
        std::swap(Result[I - 1], Result[UniformBelow(Engine, I)]);
    return Result;
}

uint64_t RandomSeed()
{
    std::random_device Source;
    // Each draw fills 32 bits. The cast has to come before the shift, since shifting a 32-bit
    // value by 32 is undefined.
    return (uint64_t(Source()) << 32) ^ uint64_t(Source());
}

std::vector<std::string> DuplicateBlock(std::span<const std::string> Block)
{
    std::vector<std::string> Result(Block.begin(), Block.end());
    Result.insert(Result.end(), Block.begin(), Block.end());
    return Result;
}

std::string DirectiveLineText(TDirectiveItem Item, const TTabStorage& Page, int32_t Tempo)
{
    switch (Item) {
    case TDirectiveItem::Volume:
        return "*Volume " + std::to_string(Page.Volume);
    case TDirectiveItem::Balance:
        return "*Balance CENTER";
    case TDirectiveItem::Instrument:
        return "*Instrument PIANO";
    case TDirectiveItem::Channel:
        // Channels are stored from 0 and written from 1: a stored 9 gives "*Channel 10".
        return "*Channel " + std::to_string(Page.Channel + 1);
    case TDirectiveItem::Delay:
        return "*Delay " + std::to_string(Page.Delay);
    case TDirectiveItem::Transpose:
        return "*Transpose " + std::to_string(Page.MixerKey);
    case TDirectiveItem::Tempo:
        return "*Tempo " + std::to_string(Tempo);
    }
    return {};
}

TInsertAtCaret InsertLineAtCaret(
    std::span<const std::string> Lines, int32_t TargetLine, std::string_view Text)
{
    TInsertAtCaret Plan;
    const int32_t Count = static_cast<int32_t>(Lines.size());
    const int32_t Target = std::clamp(TargetLine, 0, Count);
    Plan.First = Target;
    if (Target == Count) {
        Plan.Insert = {std::string(Text), std::string()};
        Plan.CaretLine = Target + 1;
        return Plan;
    }
    Plan.Removed = 1;
    const std::string& Old = Lines[static_cast<std::size_t>(Target)];
    if (IsBlank(Old)) {
        Plan.Insert = {std::string(Text), std::string()};
        Plan.CaretLine = Target + 1;
    } else {
        Plan.Insert = {Old, std::string(Text), std::string()};
        Plan.CaretLine = Target + 2;
    }
    return Plan;
}
