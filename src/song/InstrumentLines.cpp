/*
 * Draws an editor line on the neck or the keyboard and sounds it live. A line is parsed by its
 * page's kind, its frets or keys become markers or silver keys, and its notes go to the output
 * port, where they are switched off after a blocking wait. Display, page and live settings belong
 * to the caller, and nothing is remembered here between calls. The caret preview ties the steps
 * together: patch first, then sound, then the lasting display, then the name of a single note.
 */
#include "song/InstrumentLines.h"

#include <algorithm>
#include <cstddef>

#include "midi/MidiOutput.h"
#include "song/LiveWait.h"
#include "song/NoteNames.h"
#include "song/NotePitch.h"
#include "song/PianoLine.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

constexpr int32_t PreviewMs = 200;

std::size_t Index(int32_t Value)
{
    return static_cast<std::size_t>(Value);
}

// The used slots end at 5, so a page with fewer strings leaves the low slots unused: HighestString
// 3 gives slot 2, and the page uses 2..5. The clamp keeps the result a valid array index.
int32_t LowestUsedSlot(const TTabStorage& Page)
{
    return std::clamp(5 - Page.HighestString, 0, 5);
}

// Colours that do not prove a stored chord or scale by themselves. A new marking colour must
// differ from all three, or RefreshKeyboardColors will not recognise it on a displayed key.
bool IsNaturalOrSilver(uint32_t Color)
{
    return Color == InstrumentColors::White || Color == InstrumentColors::Black ||
        Color == InstrumentColors::Silver;
}

void SetKeyColor(TInstrumentDisplay& Display, int32_t Key, uint32_t Color)
{
    Display.FPianoKeys[Index(Key)].Color = Color;
}

// The key that plays a MIDI note, 0 for a note off the keyboard.
int32_t KeyOfNote(const TInstrumentDisplay& Display, int32_t Note)
{
    if (Note < LowestPianoNote || Note > HighestPianoNote)
        return 0;
    return Display.FNoteToKey[Index(Note)];
}

TNoteShift LiveShift(const TTabStorage& Page, const TLiveSound& Live)
{
    return {Page.MixerKey, Live.SongKey, Live.PlayTranspose};
}

void NotifyDisplay(const TLiveSound& Live)
{
    if (Live.DisplayChanged)
        Live.DisplayChanged();
}

} // namespace

void ShowFretMarker(TInstrumentDisplay& Display, const TTabStorage& Page, int32_t Slot, int32_t Fret)
{
    const int32_t Highest = std::min(Display.FFretCount, FretCount);
    if (Slot < 0 || Slot > 5 || Fret < -1 || Fret > Highest)
        return;
    // Only the open string moves: slot 5, fret 0 becomes 5, while higher frets stay where they
    // are.
    if (Page.ShortFifthString && Slot == 5 && Fret == 0)
        Fret = 5;
    auto& Markers = Display.FNoteMarkers[Index(Slot)];
    // Clearing the whole string first keeps at most one marker shown per slot, which
    // ShowClickedLine relies on. Fret -1 then has nothing left to do.
    for (TNoteMarker& Marker : Markers)
        Marker.Shown = false;
    if (Fret < 0)
        return;
    Markers[Index(Fret)] = {true, Page.Color};
}

void ShowFretMarkers(
    TInstrumentDisplay& Display, const TTabStorage& Page, const std::array<int32_t, 6>& Frets)
{
    for (int32_t Slot = LowestUsedSlot(Page); Slot <= 5; ++Slot)
        ShowFretMarker(Display, Page, Slot, Frets[Index(Slot)]);
}

void HideFretMarkers(TInstrumentDisplay& Display, const TTabStorage& Page)
{
    ShowFretMarkers(Display, Page, {-1, -1, -1, -1, -1, -1});
}

void RefreshKeyboardColors(TInstrumentDisplay& Display, const TTabStorage& Page, bool Reset)
{
    if (Page.Kind != "Piano")
        return;
    // Reset touches only the displayed colours. The remembered ones in FKeyColors stay, so a later
    // call without Reset can bring a stored scale back. FKeysShowScale falls only when at least
    // one key really changed.
    if (Reset) {
        for (int32_t Key = 1; Key <= PianoKeyCount; ++Key) {
            const uint32_t Natural = Display.FKeyDefaultColors[Index(Key)];
            if (Display.FPianoKeys[Index(Key)].Color != Natural) {
                SetKeyColor(Display, Key, Natural);
                Display.FKeysShowScale = false;
            }
        }
        return;
    }
    // Marked: a key shows a marking colour, or the keys still remember one (a stored chord or
    // scale that no clear has forgotten), so a stored chord comes back after a line that covered
    // all of its keys (the chord just written). A silver key never counts by itself: a keyboard
    // that shows only a played line returns to the natural colours.
    bool Marked = false;
    for (int32_t Key = 1; Key <= PianoKeyCount && !Marked; ++Key)
        Marked = !IsNaturalOrSilver(Display.FPianoKeys[Index(Key)].Color) ||
            Display.FKeyColors[Index(Key)] != Display.FKeyDefaultColors[Index(Key)];
    // The decision is made for the whole keyboard before any key is repainted, since repainting
    // would wipe the colours it is based on.
    for (int32_t Key = 1; Key <= PianoKeyCount; ++Key)
        SetKeyColor(
            Display, Key, Marked ? Display.FKeyColors[Index(Key)] : Display.FKeyDefaultColors[Index(Key)]);
}

void HighlightPianoKeys(
    TInstrumentDisplay& Display, const TTabStorage& Page, const std::array<int32_t, 10>& Notes)
{
    // The silver of the line before has to go first, otherwise the keys of successive lines would
    // pile up.
    RefreshKeyboardColors(Display, Page, false);
    for (int32_t Note : Notes)
        if (const int32_t Key = KeyOfNote(Display, Note); Key != 0)
            SetKeyColor(Display, Key, InstrumentColors::Silver);
}

bool ShowLineOnInstrument(
    TInstrumentDisplay& Display, const TTabStorage& Page, std::string_view Line, int32_t Tempo)
{
    const bool Piano = Page.Kind == "Piano";
    if (Line.empty()) {
        if (Piano)
            RefreshKeyboardColors(Display, Page, false);
        else if (Page.Kind != "Drums")
            HideFretMarkers(Display, Page);
        return false;
    }
    if (!Piano) {
        TChordDat Dat;
        const bool Shows = ParseChordLine(Line, Page, ModeMs, Dat, Tempo).empty() &&
            !IsDirectiveLine(Dat.ChordName) && !IsBlank(Dat.ChordName);
        if (!Shows) {
            HideFretMarkers(Display, Page);
            return false;
        }
        ShowFretMarkers(Display, Page, Dat.Frets);
        return true;
    }
    TPianoRec Rec;
    ParsePianoLine(Line, Page, ModeMs, Rec, Tempo);
    const bool Shows = !Rec.Error && !IsDirectiveLine(Line) && !IsBlank(Line);
    // A line that may not be shown still goes through the highlight, with ten silent cells, so the
    // keyboard drops the earlier silver.
    HighlightPianoKeys(
        Display, Page, Shows ? Rec.Keys : std::array<int32_t, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    return Shows;
}

void SoundFretNotes(const TTabStorage& Page, const TLiveSound& Live, std::array<int32_t, 6> Pitches,
    int32_t Ms, bool Pump, int32_t Velocity, int32_t Channel, std::optional<int64_t> StartMs)
{
    if (Velocity == -1)
        Velocity = Page.Volume;
    if (Channel == -1)
        Channel = Page.Channel;
    for (int32_t Slot = 0; Slot < LowestUsedSlot(Page); ++Slot)
        Pitches[Index(Slot)] = NotPlayedPitch;
    const TNoteShift Shift = LiveShift(Page, Live);
    std::array<int64_t, 6> Notes{};
    std::array<bool, 6> Sounds{};
    for (std::size_t Slot = 0; Slot < 6; ++Slot) {
        const int32_t Pitch = Pitches[Slot];
        if (Pitch == NotPlayedPitch || Pitch == -1)
            continue;
        // Tested before anything sounds, so one pitch over the limit drops the whole chord and its
        // wait: pitch 250 with keys 4 and 2 makes 256 and returns. Tuning and PlayTranspose do not
        // count here. The sum is taken in 64 bits so that large keys cannot overflow it.
        if (int64_t(Pitch) + Page.MixerKey + Live.SongKey > NotPlayedPitch)
            return;
        Notes[Slot] = SoundingNote(Pitch, TuningShift(Page.Tuning, static_cast<int32_t>(Slot)), Shift);
        Sounds[Slot] = IsMidiNote(Notes[Slot]);
    }
    // The end is a point in time, not a length: when StartMs is given, time already spent since
    // then is taken off the wait, so a series of lines need not drift.
    const int64_t Start = StartMs ? *StartMs : Live.Wait.NowMs();
    for (std::size_t Slot = 0; Slot < 6; ++Slot)
        if (Sounds[Slot])
            Live.Port.NoteOn(Channel, static_cast<int>(Notes[Slot]), Velocity);
    Live.Wait.WaitUntil(Start + Ms, Pump);
    // A note-on with velocity 0 is MIDI's switch-off. It uses the stored note numbers, so a key or
    // tuning changed during the wait cannot leave a note hanging.
    for (std::size_t Slot = 0; Slot < 6; ++Slot)
        if (Sounds[Slot])
            Live.Port.NoteOn(Channel, static_cast<int>(Notes[Slot]), 0);
}

bool PlayPianoLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Text, int32_t Ms, int32_t Velocity, int32_t Channel, std::optional<int64_t> StartMs)
{
    if (IsBlank(Text) || IsDirectiveLine(Text))
        return true;
    if (Velocity == -1)
        Velocity = Page.Volume;
    if (Channel == -1)
        Channel = Page.Channel;
    TPianoRec Rec;
    ParsePianoLine(TrimView(Text), Page, ModeMs, Rec, Live.Tempo);
    if (Rec.Error)
        return false;
    const int64_t Start = StartMs ? *StartMs : Live.Wait.NowMs();
    if (Ms == -1)
        Ms = DurationValueMs(Rec.Duration, Live.Tempo);

    // Every key's colour is taken before any turns silver, so a key written twice goes back to
    // its own colour, not to the silver of its first cell.
    const TNoteShift Shift = LiveShift(Page, Live);
    std::array<uint32_t, 10> Before{};
    std::array<int64_t, 10> Notes{};
    for (std::size_t Cell = 0; Cell < 10; ++Cell)
        if (const int32_t Key = KeyOfNote(Display, Rec.Keys[Cell]); Key != 0)
            Before[Cell] = Display.FPianoKeys[Index(Key)].Color;
    for (std::size_t Cell = 0; Cell < 10; ++Cell) {
        if (Rec.Keys[Cell] == -1)
            continue;
        // The key is painted by its written note, while the sound takes the shift. A note shifted
        // outside 0..127 is therefore painted but stays silent.
        if (const int32_t Key = KeyOfNote(Display, Rec.Keys[Cell]); Key != 0)
            SetKeyColor(Display, Key, InstrumentColors::Silver);
        Notes[Cell] = SoundingNote(Rec.Keys[Cell], 0, Shift);
        if (IsMidiNote(Notes[Cell]))
            Live.Port.NoteOn(Channel, static_cast<int>(Notes[Cell]), Velocity);
    }
    NotifyDisplay(Live);
    Live.Wait.WaitUntil(Start + Ms, true);
    for (std::size_t Cell = 0; Cell < 10; ++Cell) {
        if (Rec.Keys[Cell] == -1)
            continue;
        if (IsMidiNote(Notes[Cell]))
            Live.Port.NoteOn(Channel, static_cast<int>(Notes[Cell]), 0);
        if (const int32_t Key = KeyOfNote(Display, Rec.Keys[Cell]); Key != 0)
            SetKeyColor(Display, Key, Before[Cell]);
    }
    NotifyDisplay(Live);
    return true;
}

void ShowClickedLine(TInstrumentDisplay& Display, const TTabStorage& Page, std::string_view Line,
    int32_t Slot, int32_t Fret, int32_t Tempo)
{
    ShowLineOnInstrument(Display, Page, Line, Tempo);
    if (Page.Kind == "Piano" || Slot < 0 || Slot > 5 || Fret < 0 || Fret > Display.FFretCount)
        return;
    // Showing the line left at most this marker of the string shown: the line holds the note.
    TNoteMarker& Marker = Display.FNoteMarkers[Index(Slot)][Index(Fret)];
    if (Marker.Shown)
        Marker.Color = InstrumentColors::White;
}

void AuditionLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Line, int32_t Ms)
{
    if (Page.Kind == "Piano") {
        PlayPianoLine(Display, Page, Live, Line, Ms, -1, -1);
        return;
    }
    TChordDat Dat;
    if (IsBlank(Line) || IsDirectiveLine(Line) ||
        !ParseChordLine(Line, Page, ModeMs, Dat, Live.Tempo).empty())
        return;
    SoundFretNotes(Page, Live, Dat.Pitches, Ms, false, -1, -1);
}

bool PreviewSoundsLine(int32_t Key, int32_t Source)
{
    return Key == KeyCursorUp || Key == KeyCursorDown || Source == SourceLeftButton;
}

TLinePreview PreviewCurrentLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Line, int32_t Key, int32_t Source, bool Playing)
{
    TLinePreview Result;
    if (Playing)
        return Result;
    // A fretted line that then fails to parse still reports Ran, with the patch already set and
    // NoteName without a value, so the panel keeps its text.
    Result.Ran = true;
    if (Page.Kind != "Drums")
        Live.Port.SetPatch(Page.Bank, Page.Patch, Page.Channel);
    const bool Sounds = PreviewSoundsLine(Key, Source);
    const bool Silent = IsBlank(Line) || IsDirectiveLine(Line);

    if (Page.Kind != "Piano") {
        TChordDat Dat;
        if (!ParseChordLine(Line, Page, ModeMs, Dat, Live.Tempo).empty())
            return Result;
        if (Sounds && !Silent)
            SoundFretNotes(Page, Live, Dat.Pitches, PreviewMs, false, -1, -1);
        ShowLineOnInstrument(Display, Page, Line, Live.Tempo);
        int32_t Count = 0, Slot = -1;
        for (int32_t S = LowestUsedSlot(Page); S <= 5; ++S)
            if (Dat.Frets[Index(S)] != -1) {
                ++Count;
                Slot = S;
            }
        // One fretted string gives its name; none or several clear the panel. Slot is read only
        // when Count is 1, so its start value -1 never indexes Frets.
        Result.NoteName =
            Count == 1 ? DisplayNoteName(GetFretNoteName(Page, Slot, Dat.Frets[Index(Slot)])) : "";
        return Result;
    }

    if (Silent) {
        RefreshKeyboardColors(Display, Page, false);
        Result.NoteName = "";
        return Result;
    }
    if (Sounds)
        PlayPianoLine(Display, Page, Live, Line, PreviewMs, -1, -1);
    // PlayPianoLine puts back the colours it found, so the line is shown only after it, and its
    // keys then stay silver.
    ShowLineOnInstrument(Display, Page, Line, Live.Tempo);
    TPianoRec Rec;
    ParsePianoLine(Line, Page, ModeMs, Rec, Live.Tempo);
    if (Rec.Error) {
        Result.NoteName = "";
        return Result;
    }
    int32_t Count = 0, Note = -1;
    for (int32_t K : Rec.Keys)
        if (K != -1) {
            ++Count;
            Note = K;
        }
    // With several keys, or none, NoteName stays without a value and the panel keeps its text,
    // where the fretted branch clears it.
    if (Count == 1)
        Result.NoteName = DisplayNoteName(MidiNoteToName(Note));
    return Result;
}
