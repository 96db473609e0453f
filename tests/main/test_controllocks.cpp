#include "main/ControlLocks.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <gtest/gtest.h>

#include "../support/QtApp.h"

namespace {

// Keep leaves a control as it was, which is not the same as enabling it.
constexpr TControlLock K = TControlLock::Keep;
constexpr TControlLock E = TControlLock::Enable;
constexpr TControlLock D = TControlLock::Disable;

TEST(ControlLocks, WhatEachPlaybackLocks)
{
    struct Row {
        TControlGroup Group;
        TControlLock Idle, Midi, Animated, DrumGrid;
    } rows[] = {
        {TControlGroup::EditorText, E, D, K, K},
        {TControlGroup::EditorPopup, E, D, D, K},
        {TControlGroup::MainMenus, E, D, D, D},
        {TControlGroup::EditorMenu, E, D, D, K},
        // Play MIDI's button is its Stop while the song plays.
        {TControlGroup::PlayMidiButton, E, K, D, D},
        {TControlGroup::AnimateButton, E, D, K, K},
        {TControlGroup::SongPlay, E, D, D, D},
        {TControlGroup::CountIn, E, E, D, D},
        {TControlGroup::NoteEntry, E, D, D, K},
        {TControlGroup::Mixer, E, D, D, D},
    };
    for (const Row& r : rows) {
        // Printed on failure, so that the row can be told by its group number.
        const int g = static_cast<int>(r.Group);
        EXPECT_EQ(ControlLock(r.Group, TPlayState::Idle), r.Idle) << g;
        EXPECT_EQ(ControlLock(r.Group, TPlayState::Midi), r.Midi) << g;
        EXPECT_EQ(ControlLock(r.Group, TPlayState::Animated), r.Animated) << g;
        EXPECT_EQ(ControlLock(r.Group, TPlayState::DrumGrid), r.DrumGrid) << g;
    }
}

TEST(ControlLocks, ApplySetsEveryControlOfAGroupAndADrumsPageKeepsTheEditorOnes)
{
    // Widgets need the application object to exist first.
    EnsureQApp();
    QCheckBox metronome, countIn;
    QAction cut(nullptr);
    QMenu editor;
    bool animate = true;
    // Declared after the controls and the flag it refers to, so it is destroyed before them.
    TControlLocks locks;
    locks.Add(TControlGroup::SongPlay, &metronome);
    locks.Add(TControlGroup::CountIn, &countIn);
    locks.Add(TControlGroup::EditorPopup, &cut);
    locks.Add(TControlGroup::EditorMenu, &editor);
    // A group member can also be a function, called with the new state instead of setEnabled.
    locks.Add(TControlGroup::AnimateButton, [&](bool On) { animate = On; });

    locks.Apply(TPlayState::Midi, false);
    EXPECT_FALSE(metronome.isEnabled());
    // The count-in stays usable while the MIDI song plays, unlike the metronome beside it.
    EXPECT_TRUE(countIn.isEnabled());
    EXPECT_FALSE(cut.isEnabled());
    EXPECT_FALSE(editor.menuAction()->isEnabled());
    EXPECT_FALSE(animate);
    locks.Apply(TPlayState::Idle, false);
    EXPECT_TRUE(metronome.isEnabled() && cut.isEnabled() && editor.menuAction()->isEnabled() && animate);

    // The drum grid keeps the popup; a drums page has no editor menu or animation to unlock.
    locks.Apply(TPlayState::DrumGrid, true);
    EXPECT_FALSE(countIn.isEnabled());
    EXPECT_TRUE(cut.isEnabled());
    // Both are switched off by hand, because after the earlier Idle they could be on already, and
    // an Idle that wrongly enabled them would go unseen.
    editor.menuAction()->setEnabled(false);
    animate = false;
    locks.Apply(TPlayState::Idle, true);
    EXPECT_TRUE(countIn.isEnabled());
    EXPECT_FALSE(editor.menuAction()->isEnabled());
    EXPECT_FALSE(animate);
}

TEST(ControlLocks, TheEndOfAPlaybackLiftsOnlyWhatItLocked)
{
    EnsureQApp();
    QCheckBox metronome, countIn, drumOnly;
    TControlLocks locks;
    locks.Add(TControlGroup::SongPlay, &metronome);
    locks.Add(TControlGroup::CountIn, &countIn);
    locks.Add(TControlGroup::EditorText, &drumOnly);
    // Its own rules have switched the count-in off; Play MIDI leaves it alone, and so does its end.
    locks.Apply(TPlayState::Midi, false);
    countIn.setEnabled(false);
    locks.Apply(TPlayState::Idle, false);
    EXPECT_TRUE(metronome.isEnabled());
    EXPECT_FALSE(countIn.isEnabled());
    // The animated instrument locked it, so its end gives it back; the editor text it kept.
    drumOnly.setEnabled(false);
    locks.Apply(TPlayState::Animated, false);
    EXPECT_FALSE(countIn.isEnabled());
    locks.Apply(TPlayState::Idle, false);
    EXPECT_TRUE(countIn.isEnabled());
    EXPECT_FALSE(drumOnly.isEnabled());
    // A second end lifts nothing more.
    metronome.setEnabled(false);
    locks.Apply(TPlayState::Idle, false);
    EXPECT_FALSE(metronome.isEnabled());
}

} // namespace
