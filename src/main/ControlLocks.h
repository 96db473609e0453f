#pragma once
// Which controls stay usable while something plays. The table (ControlLock) is the one place
// that says it, group by group; TControlLocks holds the window's controls under their group
// and applies a row. A new control joins a group where it is made, with one Add call.

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// What is running: nothing, Play MIDI, the animated instrument, the drum grid. Only one at a
// time; the window's FPlayingMidi, FPlayingAnimated and FPlayingDrumGrid are read from it.
enum class TPlayState : uint8_t { Idle, Midi, Animated, DrumGrid };

enum class TControlGroup : uint8_t {
    EditorText,     // the editor's text (read-only when locked)
    EditorPopup,    // the editor's popup menu commands
    MainMenus,      // File, both Edit menus, Play, Help
    EditorMenu,     // the Editor menu
    PlayMidiButton, // Play MIDI / Stop
    AnimateButton,  // Play of the animated instrument
    SongPlay,       // tempo, time signature, loop, metronome, song transpose
    CountIn,        // the count-in box and its bar count
    NoteEntry,      // duration buttons, dotted, triplet, rest, save
    Mixer,          // the page's mixer and its labels
};

enum class TControlLock : uint8_t { Keep, Enable, Disable };

// What a group does when `Running` starts (or, for Idle, when everything has ended).
TControlLock ControlLock(TControlGroup Group, TPlayState Running);

// Groups that belong to the tab editor: a drums page has none, so it leaves them as they are.
bool EditorOnlyGroup(TControlGroup Group);

class TControlLocks {
public:
    using TSetter = std::function<void(bool Enabled)>;

    void Add(TControlGroup Group, QWidget* Control);
    void Add(TControlGroup Group, QAction* Action);
    void Add(TControlGroup Group, QMenu* Menu); // the menu's title in the menu bar
    void Add(TControlGroup Group, TSetter Setter);

    // Enables and disables every registered control as the table says for `Running`; for Idle,
    // only the groups that the playback now ending had disabled.
    void Apply(TPlayState Running, bool DrumsPage);

private:
    struct TEntry {
        TControlGroup Group;
        TSetter Set;
    };
    std::vector<TEntry> FEntries;
    TPlayState FRunning = TPlayState::Idle;
};
