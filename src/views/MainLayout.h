#pragma once
// How the main window shares its area out at any size: the top panel with the play and editor
// groups, the page control with the drawn instrument and the mixer below. Plain figures; the
// window reads the sizes it keeps (the mixer's height, the note buttons' width, ...) and places
// its panels where this says.

#include <array>
#include <cstdint>
#include <string_view>

struct TBox {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int32_t Right() const { return Left + Width; }
    int32_t Bottom() const { return Top + Height; }
    bool operator==(const TBox&) const = default;
};

// The size the window opens at; the instrument keeps its proportional height down to it.
constexpr int32_t MainWindowOpeningWidth = 815;
constexpr int32_t MainWindowOpeningHeight = 599;

// The page control's least height: room for the black panel that covers it while a song plays.
constexpr int32_t PageControlMinHeight = 150;

// Where the editor's upper status bar stands below its group's top.
constexpr int32_t EditorStatusTop = 15;

struct TMainLayoutInput {
    int32_t FW = 0, FH = 0;           // the main window's size
    int32_t ClientW = 0, ClientH = 0; // the area the panels share
    int32_t MixerHeight = 0;
    int32_t MidiPlayWidth = 0;
    int32_t NoteButtonsWidth = 0, NoteButtonsHeight = 0;
    int32_t StatusTop = 0, StatusHeight = 0; // the editor's status bar within its group
    int32_t AdvancedCheckHeight = 0;
    int32_t EditorLeft = 0; // where the editor stands now: its status bars line up with it first
    bool Advanced = false;  // "Advanced Mode" ticked
    // Below the opening size the instrument keeps this height, so every string takes clicks.
    int32_t NeckMinHeight = 0;
};

struct TMainLayout {
    TBox PanelTop, PanelBottom;
    TBox PageControl; // in PanelBottom
    TBox PaintBox;    // in the page's sheet
    TBox Mixer;       // in the page's sheet, under the paint box
    TBox MidiPlay;    // in PanelTop
    TBox Editor;      // the editor group, in PanelTop
    TBox RichEdit;    // in the editor group
    TBox StatusRichEdit, StatusBottom;
    TBox NoteButtons;   // in the editor group
    TBox AdvancedCheck; // left and top only
    TBox MidiPlayCover; // the song-play panel over the page control, filling it
};

TMainLayout LayOutMainWindow(const TMainLayoutInput& In);

// The controls whose tool tips the hints setting switches, after the instrument's own shapes.
extern const std::array<std::string_view, 67> HintedControlNames;
