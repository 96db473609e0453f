/*
 * Checks how clicks on the drawn neck and keyboard become text edits. NeckClick and KeyClick
 * change the vector of lines they are given and return where the note and the caret are, what to
 * sound and for how long, so the tests compare both text and result. A left click is expected to
 * add a new note line; a right click edits at the caret, or in a template put before a line that
 * cannot take the note. Other tests cover the decision whether a click may edit at all, the scale
 * restrictor, and the hint and note names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "song/InstrumentDisplay.h"
#include "song/InstrumentInput.h"
#include "song/TabStorage.h"

namespace {

using TLines = std::vector<std::string>;

TTabStorage Mandolin()
{
    TTabStorage Page = NewInstrumentPage("MANDOLIN");
    Page.Volume = 100;
    return Page;
}

TTabStorage Piano()
{
    TTabStorage Page = NewInstrumentPage("PIANO");
    Page.Volume = 100;
    return Page;
}

} // namespace

TEST(NeckClick, LeftClickWritesAOneNoteLineAfterTheCaretLine)
{
    const TTabStorage Page = Mandolin();
    TLines Lines = {"G, 0, 2, 3, x, Q", "C, 5, x, x, x, Q"};
    // String 1 of the mandolin is slot 2, written from its standard open 55 (the sounding adds
    // the tuning's 21 half steps: 78).
    const TInstrumentClick R = NeckClick(Lines, 0, Page, " Q", 2, 2, TClickButton::Left, false);
    EXPECT_EQ(Lines, (TLines{"G, 0, 2, 3, x, Q", "Mandolin, x, x, x, 2, Q", "", "C, 5, x, x, x, Q"}));
    EXPECT_TRUE(R.Changed);
    EXPECT_EQ(R.NoteLine, 1);
    EXPECT_EQ(R.CaretLine, 2);
    // Pitches are indexed by slot, and 255 marks a slot that stays silent. Slot 2 holds 55 + 2 =
    // 57, still without the tuning.
    EXPECT_EQ(R.Pitches, (std::array<int32_t, 6>{255, 255, 57, 255, 255, 255}));
    EXPECT_EQ(R.SoundMs, 100);
    EXPECT_TRUE(R.HideMarkers);
    EXPECT_FALSE(R.SelectWhileSounding);
}

TEST(NeckClick, RightClicksBuildAChordInTheCaretLine)
{
    const TTabStorage Page = Mandolin();
    TLines Lines = {"G, x, x, x, x, Q"};
    // Cells run opposite to slots: slot 5 is the first cell after the name and slot 2 the fourth.
    // The three calls share Lines, so each click builds on the text left by the one before.
    NeckClick(Lines, 0, Page, " Q", 5, 0, TClickButton::Right, false);
    NeckClick(Lines, 0, Page, " Q", 4, 2, TClickButton::Right, false);
    const TInstrumentClick R = NeckClick(Lines, 0, Page, " Q", 3, 3, TClickButton::Right, false);
    EXPECT_EQ(Lines, (TLines{"G, 0, 2, 3, x, Q"}));
    EXPECT_EQ(R.NoteLine, 0);
    EXPECT_EQ(R.CaretLine, 0);
    EXPECT_EQ(R.SoundMs, 250);
    EXPECT_TRUE(R.SelectWhileSounding);
    // The result carries the whole chord and not just the last click: slots 5 and 4 were set by
    // the two earlier calls.
    EXPECT_EQ(R.Pitches[5], 40 + 0);
    EXPECT_EQ(R.Pitches[4], 45 + 2);
    EXPECT_EQ(R.Pitches[2], 255);
    // A right click on a shown note takes it out again.
    NeckClick(Lines, 0, Page, " Q", 4, 2, TClickButton::Right, true);
    EXPECT_EQ(Lines, (TLines{"G, 0, x, 3, x, Q"}));
}

TEST(NeckClick, ShownNoteAndOddCaretLines)
{
    const TTabStorage Page = Mandolin();
    struct TCase {
        const char* What;
        TLines Lines;
        int32_t Caret;
        TClickButton Button;
        bool Shown;
        TLines Want;
        int32_t NoteLine, CaretLine;
    } Cases[] = {
        {"a shown note gives x in the new line", {"G, 0, 2, 3, x, Q"}, 0, TClickButton::Left, true,
            {"G, 0, 2, 3, x, Q", "Mandolin, x, x, x, x, Q", ""}, 1, 2},
        {"a middle click writes like a left one, without the new caret line", {"G, 0, 2, 3, x, Q"}, 0,
            TClickButton::Middle, false, {"G, 0, 2, 3, x, Q", "Mandolin, x, x, x, 2, Q"}, 1, 1},
        {"a '*' caret line keeps a line of rests before the note line", {"*TEMPO 100"}, 0, TClickButton::Left,
            false, {"Mandolin , x, x, x, x, Q", "Mandolin, x, x, x, 2, Q", "", "*TEMPO 100"}, 1, 2},
        {"a right click on a '*' line writes into the template before it", {"*TEMPO 100"}, 0,
            TClickButton::Right, false, {"Mandolin, x, x, x, 2, Q", "*TEMPO 100"}, 0, 0},
        {"a bad caret line gets a template before it", {"G, 0, 2, Q"}, 0, TClickButton::Right, false,
            {"Mandolin, x, x, x, 2, Q", "G, 0, 2, Q"}, 0, 0},
        // Both used to leave the note unwritten: the line the caret stood on did not exist.
        {"an empty editor gets the note", {}, 0, TClickButton::Left, false, {"Mandolin, x, x, x, 2, Q", ""},
            0, 1},
        {"the empty last line gets the note", {"G, 0, 2, 3, x, Q"}, 1, TClickButton::Left, false,
            {"G, 0, 2, 3, x, Q", "Mandolin, x, x, x, 2, Q", ""}, 1, 2},
        {"a blank caret line gets the note", {"  ", "C, 5, x, x, x, Q"}, 0, TClickButton::Right, false,
            {"Mandolin, x, x, x, 2, Q", "C, 5, x, x, x, Q"}, 0, 0},
    };
    // The cases are not const because NeckClick edits C.Lines in place before it is compared with
    // Want.
    for (TCase& C : Cases) {
        // Slot 2 and fret 2 are the same for all cases, so the fourth cell of the written line
        // should be 2, or x when the note was already shown.
        const TInstrumentClick R = NeckClick(C.Lines, C.Caret, Page, " Q", 2, 2, C.Button, C.Shown);
        EXPECT_EQ(C.Lines, C.Want) << C.What;
        EXPECT_EQ(R.NoteLine, C.NoteLine) << C.What;
        EXPECT_EQ(R.CaretLine, C.CaretLine) << C.What;
    }
}

TEST(KeyClick, LeftClickWritesANewLineRightClickTogglesInTheCaretLine)
{
    const TTabStorage Page = Piano();
    TLines Lines = {"C, 60, 64, 67, x, x, x, x, x, x, x, Q"};
    TInstrumentClick R = KeyClick(Lines, 0, Page, " Q", 72, TClickButton::Left);
    EXPECT_EQ(Lines,
        (TLines{"C, 60, 64, 67, x, x, x, x, x, x, x, Q", "Piano, 72, x, x, x, x, x, x, x, x, x, Q", ""}));
    EXPECT_EQ(R.NoteLine, 1);
    EXPECT_EQ(R.CaretLine, 2);
    EXPECT_EQ(R.SoundMs, 250);
    EXPECT_FALSE(R.SelectWhileSounding);

    // The line is set afresh because the left click above has added lines to it.
    Lines = {"C, 60, 64, 67, x, x, x, x, x, x, x, Q"};
    // Key 64 is already in the line, so the click removes it. Its cell becomes x and the later
    // keys do not move up.
    R = KeyClick(Lines, 0, Page, " Q", 64, TClickButton::Right);
    EXPECT_EQ(Lines, (TLines{"C, 60, x, 67, x, x, x, x, x, x, x, Q"}));
    EXPECT_TRUE(R.SelectWhileSounding);
    // Key 71 is not in the line, so it takes the first free cell, the gap left by 64. Keys are
    // therefore not kept in rising order: the line reads 60, 71, 67.
    R = KeyClick(Lines, 0, Page, " Q", 71, TClickButton::Right);
    EXPECT_EQ(Lines, (TLines{"C, 60, 71, 67, x, x, x, x, x, x, x, Q"}));
    EXPECT_EQ(R.CaretLine, 0);
}

TEST(KeyClick, RemovingAKeyKeepsTheOthersOwnValues)
{
    const TTabStorage Page = Piano();
    // A key cell can carry its own values after bars. Removing 64 must blank that one cell and
    // leave the texts around 60 and 67 untouched; rebuilding the line from bare key numbers would
    // lose them.
    TLines Lines = {"C, 60|E|90|R1, 64, 67|Q|100|R5, x, x, x, x, x, x, x, Q"};
    KeyClick(Lines, 0, Page, " Q", 64, TClickButton::Right);
    EXPECT_EQ(Lines, (TLines{"C, 60|E|90|R1, x, 67|Q|100|R5, x, x, x, x, x, x, x, Q"}));
}

TEST(KeyClick, OddCaretLines)
{
    const TTabStorage Page = Piano();
    TLines Lines = {"*TEMPO 100"};
    KeyClick(Lines, 0, Page, " Q", 60, TClickButton::Right);
    EXPECT_EQ(Lines, (TLines{"Piano , 60, x, x, x, x, x, x, x, x, x, Q", "*TEMPO 100"}));
    Lines = {};
    const TInstrumentClick R = KeyClick(Lines, 0, Page, " Q", 60, TClickButton::Left);
    EXPECT_EQ(Lines, (TLines{"Piano, 60, x, x, x, x, x, x, x, x, x, Q", ""}));
    EXPECT_EQ(R.CaretLine, 1);
}

TEST(InstrumentHints, NeckAndKeyTexts)
{
    EXPECT_EQ(NeckHint("Gb/F#", 1, 2), "Gb/F# (String: 1 Fret: 2)");
    EXPECT_EQ(KeyHint("Bb/A#", 70), "Bb/A#  (Midi Note: 70)");
    EXPECT_EQ(KeyHint("C", 60), "Middle C  (Midi Note: 60)");
}

TEST(KeyScaleRestrictor, TestsTheRememberedColour)
{
    TInstrumentDisplay D = NewInstrumentDisplay();
    D.FKeysShowScale = true;
    // FKeyColors holds the remembered scale colour and FPianoKeys the colour on display. Key 2 is
    // given a different one in each, so the test fails if the displayed colour is consulted. The
    // indices are key positions, not MIDI notes.
    D.FKeyColors[2] = InstrumentColors::Red;
    D.FPianoKeys[2].Color = InstrumentColors::Silver; // the caret line holds it
    D.FKeyColors[50] = InstrumentColors::Yellow;
    struct TCase {
        int32_t Key;
        bool Restrictor, Left, Want;
    } Cases[] = {
        {2, true, true, true}, // a scale key shown silver still takes the click
        {50, true, true, true},
        {3, true, true, false}, // not in the scale
        {3, true, false, true}, // right clicks always count
        {3, false, true, true}, // restrictor off
        {0, true, true, false},
        {101, true, true, false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ScaleAllowsKeyClick(D, C.Key, C.Restrictor, C.Left), C.Want) << C.Key;
    // Once no scale is shown, the restrictor has nothing to enforce, and key 3, refused above on a
    // left click, is accepted.
    D.FKeysShowScale = false;
    EXPECT_TRUE(ScaleAllowsKeyClick(D, 3, true, true));
}

TEST(ClickAction, GuardsBeforeAnyEdit)
{
    using A = TClickAction;
    const TClickButton L = TClickButton::Left, R = TClickButton::Right;
    struct TCase {
        const char* What;
        // The cases fill this by position: playback running, restrictor on, scale shown, click on
        // the scale, key click still sounding, button, Ctrl held. Five neighbouring bools convert
        // silently, so a changed field order would still compile.
        TClickState S;
        // Neck and keys differ in two cases. A right click off the scale is ignored on the neck
        // but edits on the keys, and a key click still sounding sends the keys to the editor even
        // with Ctrl held.
        A Neck, Key;
    } Cases[] = {
        {"plain left click", {false, false, false, false, false, L, false}, A::Edit, A::Edit},
        {"during playback", {true, false, false, false, false, L, false}, A::Ignore, A::Ignore},
        {"restrictor, scale shown, off the scale", {false, true, true, false, false, L, false}, A::Ignore,
            A::Ignore},
        {"restrictor, scale shown, right click off the scale", {false, true, true, false, false, R, false},
            A::Ignore, A::Edit},
        {"restrictor, scale shown, on the scale", {false, true, true, true, false, L, false}, A::Edit,
            A::Edit},
        {"restrictor without a scale", {false, true, false, false, false, L, false}, A::Edit, A::Edit},
        {"scale shown, restrictor off", {false, false, true, false, false, L, false}, A::Edit, A::Edit},
        {"Ctrl with the left button", {false, false, false, false, false, L, true}, A::DurationDialog,
            A::DurationDialog},
        {"Ctrl with the right button", {false, false, false, false, false, R, true}, A::Edit, A::Edit},
        {"a key click still sounding", {false, false, false, false, true, L, true}, A::DurationDialog,
            A::FocusEditor},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(NeckClickAction(C.S), C.Neck) << C.What;
        EXPECT_EQ(KeyClickAction(C.S), C.Key) << C.What;
    }
}

TEST(InstrumentHints, HoverNames)
{
    // The expected names come from open note plus fret plus tuning. Guitar slot 2 at fret 13 is 55
    // + 13 = 68, Ab/G#; mandolin slot 2 at fret 2 is 55 + 21 + 2 = 78, Gb/F#.
    const TTabStorage Guitar = NewInstrumentPage("GUITAR");
    const TTabStorage Mando = Mandolin();
    struct TCase {
        const TTabStorage* Page;
        int32_t Slot, Fret;
        const char* Want;
    } Cases[] = {
        {&Guitar, 0, 2, "Gb/F#"},
        {&Guitar, 0, 0, "E"},
        {&Guitar, 1, 1, "C"},
        {&Guitar, 5, 24, "E"},
        {&Guitar, 2, 13, "Ab/G#"},
        {&Mando, 5, 0, "G"},
        {&Mando, 2, 0, "E"},
        {&Mando, 2, 2, "Gb/F#"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(NeckHoverName(*C.Page, C.Slot, C.Fret), C.Want) << C.Slot << "/" << C.Fret;
    TTabStorage Bad = Mandolin();
    Bad.Tuning = "24zz"; // a malformed tuning reads as standard
    // Without the 21 half steps of the mandolin tuning, slot 2 falls back to its open 55, which is
    // G instead of E.
    EXPECT_EQ(NeckHoverName(Bad, 2, 0), "G");
    // A piano page has no neck, so the name is empty.
    EXPECT_EQ(NeckHoverName(Piano(), 2, 0), "");
    EXPECT_EQ(KeyHoverName(70), "Bb/A#");
    EXPECT_EQ(KeyHoverName(60), "C");
}
