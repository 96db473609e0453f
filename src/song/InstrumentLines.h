#pragma once
// Putting an editor line on the drawn instrument and sounding it: the note markers of the neck,
// the colours of the piano keys, the live sounding of a fretted or piano line on an output port,
// and the preview of the caret line. Everything works on the display state and the page record
// handed in; the window paints the state and shows the panel text these return.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "song/Durations.h"
#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"

class TMidiOutputPort;
class TLiveWait;

// What sounding a line live reads besides the page.
struct TLiveSound {
    TMidiOutputPort& Port;
    TLiveWait& Wait;
    int32_t SongKey = 0;
    int32_t PlayTranspose = 0;    // the *TRANSPOSE in force while the animated instrument plays, else 0
    int32_t Tempo = DefaultTempo; // what a line's own duration is measured at
    // Called whenever the key colours change while a line sounds, so the keyboard is repainted
    // during the wait.
    std::function<void()> DisplayChanged = {};
};

// Shows one string's note on the neck in the page's colour, or hides the string (Fret -1). A slot
// outside 0..5 or a fret outside -1..FFretCount changes nothing. On a page with a short fifth
// string its open note is shown at fret 5, where that string begins.
void ShowFretMarker(TInstrumentDisplay& Display, const TTabStorage& Page, int32_t Slot, int32_t Fret);
// ShowFretMarker for the slots the page uses; the other values are not read.
void ShowFretMarkers(
    TInstrumentDisplay& Display, const TTabStorage& Page, const std::array<int32_t, 6>& Frets);
// Hides the markers of every slot the page uses.
void HideFretMarkers(TInstrumentDisplay& Display, const TTabStorage& Page);

// Piano pages only. Reset puts every key back to its natural colour (and the keys no longer show
// a scale when that changed one); otherwise a keyboard showing marking colours (anything but
// white, black and silver) returns to its remembered colours, any other to the natural ones.
void RefreshKeyboardColors(TInstrumentDisplay& Display, const TTabStorage& Page, bool Reset);
// The keyboard returns to its remembered or natural state, then the keys of the given MIDI notes
// turn silver; -1 and notes off the keyboard are left out.
void HighlightPianoKeys(
    TInstrumentDisplay& Display, const TTabStorage& Page, const std::array<int32_t, 10>& Notes);

// Shows a line on the neck or the keyboard. True when it is a valid note line with a name; a
// blank, "*" or bad line clears the display and gives false (on a "Drums" page an empty line
// changes nothing).
bool ShowLineOnInstrument(TInstrumentDisplay& Display, const TTabStorage& Page, std::string_view Line,
    int32_t Tempo = DefaultTempo);

// After a neck click that edited Line in place (any button but the left): the neck shows the
// line's notes, the clicked one white. A click that took its note out of the line leaves no
// marker there.
void ShowClickedLine(TInstrumentDisplay& Display, const TTabStorage& Page, std::string_view Line,
    int32_t Slot, int32_t Fret, int32_t Tempo = DefaultTempo);

// Sounds six pitches by string slot (TChordDat::Pitches; 255 or -1 = silent) until StartMs + Ms
// (StartMs: now when not given), then switches them off in slot order. Velocity -1 is the page's
// Volume, Channel -1 the page's Channel; slots the page does not use stay silent. A pitch that
// with the mixer and song keys passes 255 makes the call return at once; a note that leaves
// 0..127 is skipped. Pump is handed to the wait, which a stop request ends early.
void SoundFretNotes(const TTabStorage& Page, const TLiveSound& Live, std::array<int32_t, 6> Pitches,
    int32_t Ms, bool Pump, int32_t Velocity, int32_t Channel, std::optional<int64_t> StartMs = std::nullopt);

// Sounds a piano line now, every key with one velocity for Ms (-1: the line's duration at
// Live.Tempo), painting its keys silver meanwhile. False for a bad line, which sounds nothing; a
// blank or "*" line sounds nothing and gives true. Velocity and Channel -1 are the page's own.
bool PlayPianoLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Text, int32_t Ms, int32_t Velocity, int32_t Channel,
    std::optional<int64_t> StartMs = std::nullopt);

// A duplicated line sounds this long before it is copied.
inline constexpr int32_t DuplicateAuditionMs = 50;

// Sounds one line briefly, as Duplicate does before copying it: a valid fretted note line sounds
// its strings without processing window events meanwhile, a piano line plays its keys; a bad,
// blank or "*" line sounds nothing.
void AuditionLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Line, int32_t Ms = DuplicateAuditionMs);

// Key codes of the caret keys the editor reports.
inline constexpr int32_t KeyCursorUp = 38;
inline constexpr int32_t KeyCursorDown = 40;
// Where a caret move came from: a mouse button (0 left, 1 right, 2 middle) or the keyboard.
inline constexpr int32_t SourceLeftButton = 0;
inline constexpr int32_t SourceKeyboard = 2;

// Whether a caret move sounds the caret line: the cursor-up and -down keys and a left click do;
// other keys and buttons only show it.
bool PreviewSoundsLine(int32_t Key, int32_t Source);

struct TLinePreview {
    bool Ran = false; // false while a playback runs: nothing was done
    // The new text of panel 4 of the bottom status bar (a single note's name, or empty); nullopt
    // keeps the panel's text.
    std::optional<std::string> NoteName;
};

// The caret line's preview after the caret moved: the page's sound is set, the line sounds for
// 200 ms when PreviewSoundsLine says so, and it is shown on the instrument. A bad fretted line
// changes nothing at all.
TLinePreview PreviewCurrentLine(TInstrumentDisplay& Display, const TTabStorage& Page, const TLiveSound& Live,
    std::string_view Line, int32_t Key, int32_t Source, bool Playing);
