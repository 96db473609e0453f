#include "main/ControlLocks.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

constexpr TControlLock K = TControlLock::Keep;
constexpr TControlLock E = TControlLock::Enable;
constexpr TControlLock D = TControlLock::Disable;

// Columns: Idle, Midi, Animated, DrumGrid. The count-in stays usable during Play MIDI: its
// bars were taken when the song started, and a loop's next pass reads the box again.
constexpr TControlLock LockTable[][4] = {
    /* EditorText     */ {E, D, K, K},
    /* EditorPopup    */ {E, D, D, K},
    /* MainMenus      */ {E, D, D, D},
    /* EditorMenu     */ {E, D, D, K},
    /* PlayMidiButton */ {E, K, D, D},
    /* AnimateButton  */ {E, D, K, K},
    /* SongPlay       */ {E, D, D, D},
    /* CountIn        */ {E, E, D, D},
    /* NoteEntry      */ {E, D, D, K},
    /* Mixer          */ {E, D, D, D},
};

} // namespace

TControlLock ControlLock(TControlGroup Group, TPlayState Running)
{
    return LockTable[static_cast<int>(Group)][static_cast<int>(Running)];
}

bool EditorOnlyGroup(TControlGroup Group)
{
    return Group == TControlGroup::EditorMenu || Group == TControlGroup::AnimateButton;
}

void TControlLocks::Add(TControlGroup Group, QWidget* Control)
{
    Add(Group, [Control](bool On) { Control->setEnabled(On); });
}

void TControlLocks::Add(TControlGroup Group, QAction* Action)
{
    Add(Group, [Action](bool On) { Action->setEnabled(On); });
}

void TControlLocks::Add(TControlGroup Group, QMenu* Menu)
{
    Add(Group, Menu->menuAction());
}

void TControlLocks::Add(TControlGroup Group, TSetter Setter)
{
    FEntries.push_back({Group, std::move(Setter)});
}

void TControlLocks::Apply(TPlayState Running, bool DrumsPage)
{
    // Ending a playback lifts what that playback locked and nothing else: a control it left
    // alone keeps the state its own rules gave it.
    const TPlayState Ended = FRunning;
    FRunning = Running;
    for (const TEntry& e : FEntries) {
        if (DrumsPage && EditorOnlyGroup(e.Group))
            continue;
        const TControlLock Lock = Running == TPlayState::Idle
            ? (ControlLock(e.Group, Ended) == TControlLock::Disable ? ControlLock(e.Group, Running)
                                                                    : TControlLock::Keep)
            : ControlLock(e.Group, Running);
        if (Lock != TControlLock::Keep)
            e.Set(Lock == TControlLock::Enable);
    }
}
