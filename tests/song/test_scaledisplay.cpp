/*
 * Checks how a scale is read from its text, coloured on an instrument's neck or keyboard, and
 * remembered on the page. A definition is a name, an equals sign and step letters; walking those
 * steps from the key's note gives each scale note a colour by its place in the list.
 * ShowScaleOnNeck fills the cells and KeyboardScaleColors the key colours, while ShowScale picks
 * neck or keyboard for the page and sets the matching flag in the display. Several calls work on a
 * display that already shows a scale, since some inputs must leave it and others must clear it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "song/ScaleDisplay.h"

namespace {

// Short names for the tables below. The first note of a scale is red, the third blue and the fifth
// green; the others are white on the neck and yellow on the piano.
constexpr uint32_t R = InstrumentColors::Red;
constexpr uint32_t B = InstrumentColors::Blue;
constexpr uint32_t G = InstrumentColors::Green;
constexpr uint32_t W = InstrumentColors::White;
constexpr uint32_t Y = InstrumentColors::Yellow;

// The shown cells of one slot as fret -> colour.
std::map<int32_t, uint32_t> ShownOnSlot(const TScaleCells& Cells, int32_t Slot)
{
    std::map<int32_t, uint32_t> Shown;
    // Fret 0 is the open string and FretCount itself is a fret, so the loop includes both ends.
    // Hidden cells are left out even if they have a colour.
    for (int32_t Fret = 0; Fret <= FretCount; ++Fret) {
        const TScaleCell& C = Cells[static_cast<size_t>(Slot)][static_cast<size_t>(Fret)];
        if (C.Shown)
            Shown[Fret] = C.Color;
    }
    return Shown;
}

// The first frets 0..12 of a slot.
std::map<int32_t, uint32_t> LowFrets(const TScaleCells& Cells, int32_t Slot)
{
    auto Shown = ShownOnSlot(Cells, Slot);
    // upper_bound gives the first fret above 12, so fret 12, the octave of the open string, is
    // kept.
    Shown.erase(Shown.upper_bound(12), Shown.end());
    return Shown;
}

// Starts with cleared cells, so what is shown comes from this one call. The definition is cut to
// its step letters here because ShowScaleOnNeck takes the steps alone.
TScaleCells Shown(const TTabStorage& Page, std::string_view Key, std::string_view Definition)
{
    TScaleCells Cells{};
    EXPECT_TRUE(ShowScaleOnNeck(Cells, Page, Key, ScaleStepsOf(Definition), true));
    return Cells;
}

} // namespace

TEST(ScaleDisplay, ReadsScaleTexts)
{
    // The letters stand for 1 to 5 half steps. Lower case and blanks give 0, which also marks
    // where a step list ends.
    EXPECT_EQ(ScaleStepSize('H'), 1);
    EXPECT_EQ(ScaleStepSize('W'), 2);
    EXPECT_EQ(ScaleStepSize('M'), 3);
    EXPECT_EQ(ScaleStepSize('T'), 4);
    EXPECT_EQ(ScaleStepSize('F'), 5);
    EXPECT_EQ(ScaleStepSize('w'), 0);
    EXPECT_EQ(ScaleStepSize(' '), 0);
    EXPECT_EQ(ReadScaleSteps("WWHWWWH"), (std::vector<int32_t>{2, 2, 1, 2, 2, 2, 1}));
    // Reading stops at the first character that is no step letter: the x ends the list after three
    // steps, and the later MW is not picked up. A leading blank therefore gives an empty list.
    EXPECT_EQ(ReadScaleSteps("MWWx MW"), (std::vector<int32_t>{3, 2, 2}));
    EXPECT_TRUE(ReadScaleSteps(" WW").empty());
    // Of a caption with two names the part before the slash is taken and trimmed, so the key is
    // looked up under its sharp.
    EXPECT_EQ(ScaleKeyFromCaption("   C#/Db   "), "C#");
    EXPECT_EQ(ScaleKeyFromCaption("   C   "), "C");
    EXPECT_EQ(ScaleKeyFromCaption(" A# / Bb "), "A#");
    EXPECT_EQ(ScaleStepsOf(DefaultScaleDefinition), "WWHWWWH");
    // Without an equals sign the whole text is taken as steps, so callers may pass a full
    // definition or bare letters.
    EXPECT_EQ(ScaleStepsOf("WHW"), "WHW");
    EXPECT_EQ(ScaleNameOf("Blues Scale                 =MWHHMW"), "Blues Scale");
    EXPECT_EQ(ScaleNameOf(DefaultScaleDefinition), "Major (Ionian)");
}

TEST(ScaleDisplay, ColoursTheScaleCellsOfTheNeck)
{
    const TTabStorage Guitar = NewInstrumentPage("GUITAR");
    const TTabStorage Mandolin = NewInstrumentPage("MANDOLIN");
    struct Case {
        const char* What;
        const TTabStorage& Page;
        const char* Key;
        const char* Definition;
        int32_t Slot;
        std::map<int32_t, uint32_t> Frets; // frets 0..12 shown, with their colours
    };
    // Colours go by place in the list, not by musical interval. MWWMW from A gives A, C, D, E, G:
    // the third note D is blue and the fifth note G is green. On the mandolin's open G string that
    // puts green at fret 0, red at 2, white at 5 and blue at 7. A list that does not add up to 12
    // repeats at its own length: WWWW is 8 half steps, so red returns at fret 8, and four notes
    // leave nothing to be green.
    const Case Cases[] = {
        {"C major, guitar's lowest string", Guitar, "C", "Major (Ionian)              =WWHWWWH", 5,
            {{0, B}, {1, W}, {3, G}, {5, W}, {7, W}, {8, R}, {10, W}, {12, B}}},
        {"C major, guitar's top string", Guitar, "C", "Major (Ionian)              =WWHWWWH", 0,
            {{0, B}, {1, W}, {3, G}, {5, W}, {7, W}, {8, R}, {10, W}, {12, B}}},
        {"A minor pentatonic, mandolin's G string", Mandolin, "A", "Pentatonic (Minor)          =MWWMW", 5,
            {{0, G}, {2, R}, {5, W}, {7, B}, {9, W}, {12, G}}},
        {"A minor pentatonic, mandolin's E string", Mandolin, "A", "Pentatonic (Minor)          =MWWMW", 2,
            {{0, W}, {3, G}, {5, R}, {8, W}, {10, B}, {12, W}}},
        {"D diminished, half step first", Guitar, "D", "Diminished - Half Step First=HWHWHWHW", 5,
            // F (blue, the third of eight), F#, G# (green, the fifth), A, B, C, D (red), D#
            {{1, B}, {2, W}, {4, G}, {5, W}, {7, W}, {8, W}, {10, R}, {11, W}}},
        {"a step list of 8 half steps drifts", Guitar, "E", "Odd=WWWW", 5,
            {{0, R}, {2, W}, {4, B}, {6, W}, {8, R}, {10, W}, {12, B}}},
        {"a sharp key from its caption", Guitar, "C#", "Major (Ionian)              =WWHWWWH", 5,
            {{1, B}, {2, W}, {4, G}, {6, W}, {8, W}, {9, R}, {11, W}}},
        {"a flat key name", Guitar, "db", "Major (Ionian)              =WWHWWWH", 5,
            {{1, B}, {2, W}, {4, G}, {6, W}, {8, W}, {9, R}, {11, W}}},
    };
    for (const Case& C : Cases) {
        const TScaleCells Cells = Shown(C.Page, C.Key, C.Definition);
        EXPECT_EQ(LowFrets(Cells, C.Slot), C.Frets) << C.What;
    }
    // The mandolin's four strings are slots 2..5; the unused slots never show a cell.
    const TScaleCells M = Shown(Mandolin, "A", "=MWWMW");
    EXPECT_TRUE(ShownOnSlot(M, 0).empty());
    EXPECT_TRUE(ShownOnSlot(M, 1).empty());
    // G belongs to this scale, so the G string has it at frets 0, 12 and 24; the last one shows
    // that the neck is filled to its end.
    EXPECT_EQ(ShownOnSlot(M, 5).rbegin()->first, 24);
    EXPECT_TRUE(AnyScaleCellShown(M));
}

TEST(ScaleDisplay, ALowTuningShowsTheNotesBelowTheRoot)
{
    // The lowest string tuned 24 half steps down: its open E is note index 0, below every root.
    TTabStorage Guitar = NewInstrumentPage("GUITAR");
    // The last pair belongs to slot 5, so 00 lowers that string alone.
    Guitar.Tuning = "242424242400";
    const TScaleCells Cells = Shown(Guitar, "A", "Pentatonic (Minor)          =MWWMW");
    EXPECT_EQ(
        LowFrets(Cells, 5), (std::map<int32_t, uint32_t>{{0, W}, {3, G}, {5, R}, {8, W}, {10, B}, {12, W}}));

    // The root A is index 5 and the steps are also walked backwards from it: 5 - 2 = 3 is G, the
    // fifth note, and 3 - 3 = 0 is E, the fourth. Index 4 lies between them and stays 0, which
    // means no scale colour.
    const auto Colors = ScaleColorTable(5, {3, 2, 2, 3, 2});
    EXPECT_EQ(Colors[0], W); // E, the fourth note, an octave below the first A
    EXPECT_EQ(Colors[3], G); // G, the fifth note
    EXPECT_EQ(Colors[4], 0u);
    EXPECT_EQ(Colors[5], R);
    EXPECT_EQ(Colors[256], 0u); // A + 252 half steps is G#, not in the scale
    EXPECT_EQ(Colors[255], G);
    // Going down keeps the degree order of an uneven list: D, C blue, A#, G# red below the E root.
    const auto Drift = ScaleColorTable(0, {2, 2, 2, 2});
    // This list repeats after 8 half steps, so index 12 is 8 + 4, the third note of the second
    // round, and not a root as it would be with an octave of 12.
    EXPECT_EQ(Drift[12], B);
    for (int32_t Index : {0, 8, 16})
        EXPECT_EQ(Drift[static_cast<size_t>(Index)], R) << Index;
}

TEST(ScaleDisplay, NothingToShow)
{
    const TTabStorage Guitar = NewInstrumentPage("GUITAR");
    TScaleCells Cells{};
    ASSERT_TRUE(ShowScaleOnNeck(Cells, Guitar, "C", "WWHWWWH", true));
    ASSERT_TRUE(AnyScaleCellShown(Cells));

    // Steps "(None)" and an empty tuning change nothing: the shown scale stays.
    EXPECT_FALSE(ShowScaleOnNeck(Cells, Guitar, "D", "  (None) ", true));
    TTabStorage NoTuning = Guitar;
    NoTuning.Tuning = "  ";
    EXPECT_FALSE(ShowScaleOnNeck(Cells, NoTuning, "D", "WWHWWWH", true));
    // Fret 8 of the low E string is the C root of the first call. Had D been applied, its red
    // would be at fret 10.
    EXPECT_EQ(ShownOnSlot(Cells, 5).at(8), R);

    // An unknown key, or no step letters, clears the neck and marks nothing.
    for (const char* Key : {"H", "", "C##", "512"}) {
        // Works on a filled copy, so a missing clear shows up as cells left over from C major.
        TScaleCells C = Cells;
        EXPECT_TRUE(ShowScaleOnNeck(C, Guitar, Key, "WWHWWWH", true)) << Key;
        EXPECT_FALSE(AnyScaleCellShown(C)) << Key;
    }
    TScaleCells C = Cells;
    // Dorian is a name without an equals sign, so it is read as steps, and its first letter is
    // none. The list is empty and nothing is marked.
    EXPECT_TRUE(ShowScaleOnNeck(C, Guitar, "C", "Dorian", true));
    EXPECT_FALSE(AnyScaleCellShown(C));

    // Show false colours the cells but leaves them hidden.
    TScaleCells Hidden{};
    EXPECT_TRUE(ShowScaleOnNeck(Hidden, Guitar, "C", "WWHWWWH", false));
    EXPECT_FALSE(AnyScaleCellShown(Hidden));
    EXPECT_EQ(Hidden[5][8].Color, R);

    ClearScaleCells(Cells);
    EXPECT_FALSE(AnyScaleCellShown(Cells));
}

TEST(ScaleDisplay, TheBanjosShortStringShowsNoCellBelowFretFive)
{
    const TTabStorage Banjo = NewInstrumentPage("BANJO");
    const TScaleCells Cells = Shown(Banjo, "G", "Major (Ionian)              =WWHWWWH");
    const auto Fifth = ShownOnSlot(Cells, 5);
    // Must stop the test when it fails, because begin() of an empty map may not be read on the
    // next line.
    ASSERT_FALSE(Fifth.empty());
    EXPECT_GE(Fifth.begin()->first, 5);
    EXPECT_FALSE(ShownOnSlot(Cells, 1).empty());
    EXPECT_TRUE(ShownOnSlot(Cells, 0).empty());
}

TEST(ScaleDisplay, ColoursThePianoKeys)
{
    TInstrumentDisplay Display = NewInstrumentDisplay();
    const auto Colors = KeyboardScaleColors(Display, "C", "WWHWWWH");
    // Colours are stored by key number, so MIDI notes go through the display's own table first.
    auto KeyOf = [&](int32_t Note) {
        return static_cast<size_t>(Display.FNoteToKey[static_cast<size_t>(Note)]);
    };
    const std::pair<int32_t, uint32_t> Notes[] = {
        {60, R}, {61, 0}, {62, Y}, {64, B}, {65, Y}, {67, G}, {69, Y}, {71, Y}, {72, R}, {28, B}, {107, Y}};
    for (const auto& [Note, Color] : Notes)
        EXPECT_EQ(Colors[KeyOf(Note)], Color) << Note;
    // Only keys 1..95 take scale colours.
    for (size_t K = ScalePianoKeyTop + 1; K <= PianoKeyCount; ++K)
        EXPECT_EQ(Colors[K], 0u) << K;

    EXPECT_EQ(KeyboardScaleColors(Display, "Db", "WWHWWWH"), KeyboardScaleColors(Display, "C#", "WWHWWWH"));
    const auto None = KeyboardScaleColors(Display, "X", "WWHWWWH");
    EXPECT_TRUE(std::all_of(None.begin(), None.end(), [](uint32_t C) { return C == 0; }));

    // FPianoKeys holds the colour a key shows and FKeyColors the one remembered for it. Applying a
    // scale sets both, and a key outside the scale gets its natural colour: note 61 is a black
    // key.
    Display.FKeyColors[KeyOf(61)] = InstrumentColors::Silver; // a remembered mark goes back to natural
    ApplyKeyboardScale(Display, Colors);
    EXPECT_TRUE(Display.FKeysShowScale);
    EXPECT_EQ(Display.FPianoKeys[KeyOf(60)].Color, R);
    EXPECT_EQ(Display.FKeyColors[KeyOf(60)], R);
    EXPECT_EQ(Display.FKeyColors[KeyOf(61)], InstrumentColors::Black);
    // Colours that are all 0 still run through the call, which then turns the flag off.
    ApplyKeyboardScale(Display, None);
    EXPECT_FALSE(Display.FKeysShowScale);
}

TEST(ScaleDisplay, RecordsTheScaleOnThePage)
{
    TTabStorage Page = NewInstrumentPage("MANDOLIN");
    // A value other than the default 24, so the last check proves that the fret range is set
    // again.
    Page.ScaleFretHigh = 3;
    RecordScaleOnPage(Page, "   C#/Db   ", "Blues Scale                 =MWHHMW");
    // The page keeps the trimmed caption with both names, not the sharp alone, and the definition
    // with its padding.
    EXPECT_EQ(Page.ScaleKeyText, "C#/Db");
    EXPECT_EQ(Page.ScaleDefinition, "Blues Scale                 =MWHHMW");
    EXPECT_EQ(Page.ScaleFretLow, 0);
    EXPECT_EQ(Page.ScaleFretHigh, 24);
}

TEST(ScaleDisplay, ShowsAndClearsTheScaleOfThePage)
{
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TTabStorage Mandolin = NewInstrumentPage("MANDOLIN");
    ShowScale(Display, Mandolin, "   A   ", "Pentatonic (Minor)          =MWWMW");
    EXPECT_TRUE(Display.FNeckShowsScale);
    EXPECT_EQ(LowFrets(Display.FScaleCells, 5),
        (std::map<int32_t, uint32_t>{{0, G}, {2, R}, {5, W}, {7, B}, {9, W}, {12, G}}));
    EXPECT_EQ(Mandolin.ScaleKeyText, "A");
    EXPECT_EQ(Mandolin.ScaleDefinition, "Pentatonic (Minor)          =MWWMW");

    // A key caption with a flat shows its sharp; a scale that marks nothing does not count as shown.
    ShowScale(Display, Mandolin, "   C#/Db   ", DefaultScaleDefinition);
    // C# is six half steps above the open G.
    EXPECT_EQ(ShownOnSlot(Display.FScaleCells, 5).at(6), R); // C# on the G string
    ShowScale(Display, Mandolin, "   ?   ", DefaultScaleDefinition);
    // The flag follows what is marked: an unknown key clears the cells, so the flag goes off
    // although the call did its work.
    EXPECT_FALSE(Display.FNeckShowsScale);
    EXPECT_FALSE(AnyScaleCellShown(Display.FScaleCells));

    // "(None)" and an empty tuning leave the shown scale as it is.
    ShowScale(Display, Mandolin, "   A   ", "=MWWMW");
    ShowScale(Display, Mandolin, "   C   ", "(None)");
    EXPECT_TRUE(Display.FNeckShowsScale);
    EXPECT_EQ(ShownOnSlot(Display.FScaleCells, 5).at(2), R);

    // Only the frets the neck has.
    Display.FFretCount = 12;
    // The fret count is read at the time of the call, so the scale must be shown again after it
    // changes. With 12 frets the G at 24 is dropped and the one at 12 is the last.
    ShowScale(Display, Mandolin, "   A   ", "=MWWMW");
    EXPECT_EQ(ShownOnSlot(Display.FScaleCells, 5).rbegin()->first, 12);

    ClearScaleDisplay(Display, Mandolin);
    EXPECT_FALSE(Display.FNeckShowsScale);
    EXPECT_FALSE(AnyScaleCellShown(Display.FScaleCells));
}

TEST(ScaleDisplay, ShowsAndClearsTheScaleOnAPianoPage)
{
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TTabStorage Piano = NewInstrumentPage("PIANO");
    ASSERT_EQ(Piano.Kind, "Piano");
    const size_t MiddleC = static_cast<size_t>(Display.FNoteToKey[60]);
    // The scale replaces this mark, and clearing later gives the key its natural white instead of
    // the silver.
    Display.FPianoKeys[MiddleC].Color = InstrumentColors::Silver; // a shown line
    ShowScale(Display, Piano, "   C   ", DefaultScaleDefinition);
    EXPECT_TRUE(Display.FKeysShowScale);
    EXPECT_FALSE(Display.FNeckShowsScale);
    EXPECT_EQ(Display.FPianoKeys[MiddleC].Color, R);
    EXPECT_EQ(Display.FKeyColors[MiddleC], R);
    EXPECT_EQ(Display.FPianoKeys[static_cast<size_t>(Display.FNoteToKey[61])].Color, InstrumentColors::Black);

    ClearScaleDisplay(Display, Piano);
    EXPECT_FALSE(Display.FKeysShowScale);
    EXPECT_EQ(Display.FPianoKeys[MiddleC].Color, InstrumentColors::White);

    ShowScale(Display, Piano, "   X   ", DefaultScaleDefinition);
    EXPECT_FALSE(Display.FKeysShowScale);
    // The unknown key leaves the cleared keyboard in its natural colours.
    EXPECT_EQ(Display.FPianoKeys[MiddleC].Color, InstrumentColors::White);
}
