#pragma once
// Writing music by clicking the drawn instrument: a click on a neck position or a piano key
// edits the editor lines around the caret line and says what to sound. The window reads its
// editor, calls these, writes the lines back and sounds what the answer asks for.
//
// A left or middle click writes a one-note line after the caret line (or into the caret line
// when that is empty) and leaves the caret on a new empty line after it; a right click edits
// the caret line itself.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "song/Durations.h"
#include "song/TabStorage.h"

enum class TClickButton { Left, Right, Middle };

inline constexpr int32_t NeckNoteMs = 100;  // a left click sounds its note alone
inline constexpr int32_t LineSoundMs = 250; // a right click (and any key click) sounds the line

struct TInstrumentClick {
    bool Changed = false;  // the lines were edited
    int32_t NoteLine = -1; // the line the note went into
    int32_t CaretLine = 0; // where the caret goes afterwards, nothing selected
    // What to sound: on the neck six written pitches by string slot (the standard open note plus
    // the fret, 255 silent, as a parsed line gives them: the sounding adds the tuning), on a
    // piano page the note line. SoundMs 0: nothing.
    std::array<int32_t, 6> Pitches{255, 255, 255, 255, 255, 255};
    int32_t SoundMs = 0;
    // A right click: the note line is selected while it sounds, then the caret line again.
    bool SelectWhileSounding = false;
    // A left click on the neck: every marker is hidden afterwards (the new caret line is empty).
    bool HideMarkers = false;
    std::string ErrText; // the note line's parse error, for the window to mark the line
};

// Lines: the editor's lines (without an empty last line); CaretLine may be Lines.size(), the empty
// line after the last. MarkerShown: the clicked position's marker is shown, so the click takes
// that note out of the line instead.
TInstrumentClick NeckClick(std::vector<std::string>& Lines, int32_t CaretLine, const TTabStorage& Page,
    std::string_view DurationToken, int32_t Slot, int32_t Fret, TClickButton Button, bool MarkerShown,
    int32_t Tempo = DefaultTempo);

// Key: the clicked key's MIDI note.
TInstrumentClick KeyClick(std::vector<std::string>& Lines, int32_t CaretLine, const TTabStorage& Page,
    std::string_view DurationToken, int32_t Key, TClickButton Button, int32_t Tempo = DefaultTempo);

// What a click on the instrument does before any line is touched.
enum class TClickAction {
    Ignore,         // playback runs, or the scale restrictor refuses the position
    FocusEditor,    // a key click arrived while another one still sounds
    DurationDialog, // Ctrl with the left button: the note duration picker, then focus
    Edit,           // write the note
};
struct TClickState {
    bool Playing = false; // the animated player, the MIDI song or the drum grid
    bool ScaleRestrictor = false;
    bool ScaleShown = false;   // on the neck, or on the keys, for the clicked view
    bool OnScale = false;      // the position is a shown scale cell, or the key a scale key
    bool KeyClickBusy = false; // keys only
    TClickButton Button = TClickButton::Left;
    bool Ctrl = false;
};
TClickAction NeckClickAction(const TClickState& S);
// On the keys the restrictor counts for the left button only.
TClickAction KeyClickAction(const TClickState& S);

// The status-bar names of a hovered neck position under the page's tuning and of a hovered key:
// sharps shown with their flat ("Gb/F#"); empty on a piano or drums page for the neck.
std::string NeckHoverName(const TTabStorage& Page, int32_t Slot, int32_t Fret);
std::string KeyHoverName(int32_t Note);

// Hover texts: the hint of a neck position ("Gb/F# (String: 1 Fret: 2)") and of a key
// ("Bb/A#  (Midi Note: 70)", "Middle C  (Midi Note: 60)").
std::string NeckHint(std::string_view NoteName, int32_t StringNumber, int32_t Fret);
std::string KeyHint(std::string_view NoteName, int32_t Note);
