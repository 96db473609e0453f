/*
 * Turns a click on the neck or keys into edits of the editor's lines, plus an answer telling what
 * to sound and where the caret goes. The action functions decide whether a click may edit at all.
 * NeckClick and KeyClick share one path: keep a directive or unreadable caret line from being
 * overwritten, choose the note line through PrepareNoteLine, change it and fill in the answer. The
 * hover functions only build names and hints and touch no lines.
 */
#include "song/InstrumentInput.h"

#include <algorithm>
#include <cstddef>

#include "song/PianoLine.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

// The caret may stand on the empty line after the last: that line comes into being here, so a
// click there writes its note instead of leaving it unwritten.
std::string& LineAt(std::vector<std::string>& Lines, int32_t N)
{
    // N must not be negative: the cast would turn it into a huge size.
    if (static_cast<std::size_t>(N) >= Lines.size())
        Lines.resize(static_cast<std::size_t>(N) + 1);
    return Lines[static_cast<std::size_t>(N)];
}

void InsertAt(std::vector<std::string>& Lines, int32_t N, std::string Line)
{
    const auto At = std::min(static_cast<std::size_t>(N), Lines.size());
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(At), std::move(Line));
}

// Steps shared by the neck and the keys: the line to write into is the caret line when it is
// empty, else a new template line after it (left and middle) or the caret line (right).
int32_t PrepareNoteLine(std::vector<std::string>& Lines, int32_t L, const TTabStorage& Page,
    std::string_view DurationToken, TClickButton Button)
{
    if (IsBlank(LineAt(Lines, L))) {
        LineAt(Lines, L) = ResetLineToTemplate(LineAt(Lines, L), Page, DurationToken);
        return L;
    }
    if (Button != TClickButton::Right) {
        InsertAt(Lines, L + 1, "");
        ++L;
        LineAt(Lines, L) = ResetLineToTemplate(LineAt(Lines, L), Page, DurationToken);
    }
    return L;
}

} // namespace

TInstrumentClick NeckClick(std::vector<std::string>& Lines, int32_t CaretLine, const TTabStorage& Page,
    std::string_view DurationToken, int32_t Slot, int32_t Fret, TClickButton Button, bool MarkerShown,
    int32_t Tempo)
{
    TInstrumentClick R;
    // Kept whole so that Changed reports a real difference, not merely that an edit was tried.
    const std::vector<std::string> Before = Lines;
    int32_t L = std::clamp(CaretLine, 0, static_cast<int32_t>(Lines.size()));
    TChordDat Dat;
    {
        const std::string Caret =
            static_cast<std::size_t>(L) < Lines.size() ? Lines[static_cast<std::size_t>(L)] : "";
        // Inserting at L pushes the directive or unreadable line down unchanged and leaves the
        // template at L for the steps below.
        if (IsDirectiveLine(Caret) || !ParseChordLine(Caret, Page, ModeMs, Dat, Tempo).empty())
            InsertAt(Lines, L, InsertTemplateLine(Page.Kind, Page, DurationToken));
    }
    L = PrepareNoteLine(Lines, L, Page, DurationToken, Button);
    R.NoteLine = L;
    // Valid only until the next insertion, which may move the strings; the left-click branch
    // inserts and does not use it again.
    std::string& Line = LineAt(Lines, L);
    if (ParseChordLine(Line, Page, ModeMs, Dat, Tempo).empty()) {
        Line = SetFretInLine(Line, Page, Slot, Fret, Tempo).Line;
        // Fret -1 empties the slot, which takes the clicked note out.
        if (MarkerShown)
            Line = SetFretInLine(Line, Page, Slot, -1, Tempo).Line;
    }
    if (Button == TClickButton::Left) {
        InsertAt(Lines, L + 1, "");
        R.CaretLine = L + 1;
        // The pitch comes from slot and fret, not from the line, so the clicked note sounds alone;
        // a slot or fret out of range leaves SoundMs at 0.
        if (Slot >= 0 && Slot <= 5 && Fret >= 0) {
            R.Pitches[static_cast<std::size_t>(Slot)] =
                StandardOpenNotes[static_cast<std::size_t>(Slot)] + Fret;
            R.SoundMs = NeckNoteMs;
        }
        R.HideMarkers = true;
    } else {
        // Right and middle clicks both end here, with the caret on the note line.
        R.CaretLine = L;
        R.ErrText = ParseChordLine(Line, Page, ModeMs, Dat, Tempo);
        // A line without a parse error may still have a directive or nothing as its chord name,
        // and then nothing sounds.
        if (R.ErrText.empty() && !IsDirectiveLine(Dat.ChordName) && !IsBlank(Dat.ChordName)) {
            R.Pitches = Dat.Pitches;
            R.SoundMs = LineSoundMs;
            R.SelectWhileSounding = true;
        }
    }
    R.Changed = Lines != Before;
    return R;
}

TInstrumentClick KeyClick(std::vector<std::string>& Lines, int32_t CaretLine, const TTabStorage& Page,
    std::string_view DurationToken, int32_t Key, TClickButton Button, int32_t Tempo)
{
    TInstrumentClick R;
    const std::vector<std::string> Before = Lines;
    int32_t L = std::clamp(CaretLine, 0, static_cast<int32_t>(Lines.size()));
    TPianoRec Rec;
    {
        const std::string Caret =
            static_cast<std::size_t>(L) < Lines.size() ? Lines[static_cast<std::size_t>(L)] : "";
        // A blank line needs no protection: PrepareNoteLine turns it into the template.
        if (!IsBlank(Caret)) {
            ParsePianoLine(Caret, Page, ModeMs, Rec, Tempo);
            if (IsDirectiveLine(Caret) || Rec.Error)
                InsertAt(Lines, L, InsertTemplateLine(Page.Kind, Page, DurationToken));
        }
    }
    L = PrepareNoteLine(Lines, L, Page, DurationToken, Button);
    R.NoteLine = L;
    std::string& Line = LineAt(Lines, L);
    ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
    bool Removed = false;
    if (Button == TClickButton::Right && !Rec.Error) {
        const auto Cell = std::find(Rec.Keys.begin(), Rec.Keys.end(), Key);
        // Only the first cell holding the key is cleared, to -1, the mark of an unused cell.
        if (Cell != Rec.Keys.end()) {
            *Cell = -1;
            // The other keys keep their own durations, volumes and fingerings.
            Line = Rec.HasExtras ? FormatDetailedPianoLine(Rec, Page) : FormatPianoLine(Rec);
            Removed = true;
        }
    }
    // Reached by left and middle clicks, and by right clicks when the line lacks the key or does
    // not parse. An empty answer leaves the line as it is.
    if (!Removed) {
        std::string Toggled = TogglePianoKeyInLine(Line, Key, Page, Tempo);
        if (!Toggled.empty())
            Line = std::move(Toggled);
    }
    // Parsed again because Rec may describe the line before the edit.
    ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
    const bool Sounds = !Rec.Error && !IsBlank(Line) && !IsDirectiveLine(Line);
    if (Button == TClickButton::Left) {
        InsertAt(Lines, L + 1, "");
        R.CaretLine = L + 1;
        R.SoundMs = Sounds ? LineSoundMs : 0;
    } else {
        R.CaretLine = L;
        R.SoundMs = Sounds ? LineSoundMs : 0;
        R.SelectWhileSounding = Sounds;
    }
    R.Changed = Lines != Before;
    return R;
}

TClickAction NeckClickAction(const TClickState& S)
{
    if (S.Playing)
        return TClickAction::Ignore;
    if (S.ScaleRestrictor && S.ScaleShown && !S.OnScale)
        return TClickAction::Ignore;
    if (S.Button == TClickButton::Left && S.Ctrl)
        return TClickAction::DurationDialog;
    return TClickAction::Edit;
}

TClickAction KeyClickAction(const TClickState& S)
{
    if (S.Playing)
        return TClickAction::Ignore;
    if (S.ScaleRestrictor && S.ScaleShown && S.Button == TClickButton::Left && !S.OnScale)
        return TClickAction::Ignore;
    // Tested before Ctrl, so a Ctrl click while a key still sounds gives the editor focus instead
    // of opening the duration dialog.
    if (S.KeyClickBusy)
        return TClickAction::FocusEditor;
    if (S.Button == TClickButton::Left && S.Ctrl)
        return TClickAction::DurationDialog;
    return TClickAction::Edit;
}

namespace {

std::string ShownName(int32_t Note)
{
    static constexpr const char* Names[12] = {
        "C", "Db/C#", "D", "Eb/D#", "E", "F", "Gb/F#", "G", "Ab/G#", "A", "Bb/A#", "B"};
    // Adding 12 keeps negative notes in range: -1 has remainder -1, plus 12 is 11, "B".
    return Names[((Note % 12) + 12) % 12];
}

} // namespace

std::string NeckHoverName(const TTabStorage& Page, int32_t Slot, int32_t Fret)
{
    if (Page.Kind == "Piano" || Page.Kind == "Drums" || Slot < 0 || Slot > 5)
        return {};
    // The slot's tuning value counts half steps from the lowest E (MIDI 16), 24 for standard.
    static constexpr int32_t OpenFromLowE[6] = {0, -5, -9, -14, -19, -24};
    // Standard tuning, slot 0, fret 2 gives 16 + 24 + 0 + 2 = 42; 42 mod 12 is 6, "Gb/F#". Only
    // the name is used, so the octave of the sum does not matter.
    return ShownName(16 + TuningValue(Page.Tuning, Slot) + OpenFromLowE[Slot] + Fret);
}

std::string KeyHoverName(int32_t Note)
{
    return ShownName(Note);
}

std::string NeckHint(std::string_view NoteName, int32_t StringNumber, int32_t Fret)
{
    return std::string(NoteName) + " (String: " + std::to_string(StringNumber) +
        " Fret: " + std::to_string(Fret) + ")";
}

std::string KeyHint(std::string_view NoteName, int32_t Note)
{
    if (Note == 60)
        return "Middle C  (Midi Note: 60)";
    return std::string(NoteName) + "  (Midi Note: " + std::to_string(Note) + ")";
}
