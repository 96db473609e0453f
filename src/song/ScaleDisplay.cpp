/*
 * Works out the colours of a scale and puts them on the neck or on the piano keys. ShowScale
 * records the choice on the page, splits caption and definition into a key and step letters, and
 * branches on the page kind. The neck path colours a table of note indexes and looks up each
 * string and fret in it, while the piano path compares note names. FNeckShowsScale and
 * FKeysShowScale follow what was really coloured, and a scale drawn on one instrument clears the
 * other's flag.
 */
#include "song/ScaleDisplay.h"

#include <algorithm>
#include <optional>

#include "song/InstrumentLines.h"
#include "song/NoteNames.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

namespace {

// The note class (0 = E) of a note name, or nullopt for a text that is no note name.
std::optional<int32_t> NoteClassOf(std::string_view Name)
{
    const int32_t Index = NoteNameToIndex(Name);
    if (Index == NoNoteIndex)
        return std::nullopt;
    return Index;
}

// Zero marks a note outside the scale in the colour tables, so no degree may map to it.
uint32_t DegreeColor(int32_t Degree)
{
    switch (Degree) {
    case 1:
        return InstrumentColors::Red;
    case 3:
        return InstrumentColors::Blue;
    case 5:
        return InstrumentColors::Green;
    default:
        return InstrumentColors::White;
    }
}

// The index of a slot's open string above the lowest E under its tuning value.
int32_t OpenStringIndex(std::string_view Tuning, int32_t Slot)
{
    // Half steps of the open strings E A D G B E above the lowest one, slot 0 being the highest
    // string. Slot must be 0 to 5, as nothing checks it here.
    static constexpr std::array<int32_t, 6> AboveLowestE = {24, 19, 15, 10, 5, 0};
    return TuningValue(Tuning, Slot) + AboveLowestE[static_cast<size_t>(Slot)];
}

bool IsPianoPage(const TTabStorage& Page)
{
    return Page.Kind == "Piano";
}

int32_t LowestUsedSlot(const TTabStorage& Page)
{
    // HighestString 3 gives slot 2, so a four-string page uses slots 5 down to 2. The clamp keeps
    // other values inside the six slots.
    return std::clamp(5 - Page.HighestString, 0, 5);
}

} // namespace

int32_t ScaleStepSize(char Letter)
{
    switch (Letter) {
    case 'H':
        return 1;
    case 'W':
        return 2;
    case 'M':
        return 3;
    case 'T':
        return 4;
    case 'F':
        return 5;
    default:
        return 0;
    }
}

std::vector<int32_t> ReadScaleSteps(std::string_view Steps)
{
    std::vector<int32_t> Sizes;
    for (char C : Steps) {
        const int32_t Size = ScaleStepSize(C);
        // Each size handed on is at least 1, which ScaleColorTable relies on. "WW HW" gives 2, 2
        // and stops at the blank.
        if (Size == 0)
            break;
        Sizes.push_back(Size);
    }
    return Sizes;
}

std::string ScaleKeyFromCaption(std::string_view Caption)
{
    const std::string_view T = TrimView(Caption);
    // Without a slash, find returns npos and substr keeps the whole text.
    return Trim(T.substr(0, T.find('/')));
}

std::string_view ScaleStepsOf(std::string_view Definition)
{
    const size_t Eq = Definition.find('=');
    // The result points into Definition and is valid only as long as that text.
    return Eq == std::string_view::npos ? Definition : Definition.substr(Eq + 1);
}

std::string ScaleNameOf(std::string_view Definition)
{
    return Trim(Definition.substr(0, Definition.find('=')));
}

std::array<uint32_t, ScaleColorTableTop + 1> ScaleColorTable(int32_t Root, const std::vector<int32_t>& Steps)
{
    std::array<uint32_t, ScaleColorTableTop + 1> Colors{};
    if (Root < 0 || Root > 11 || Steps.empty())
        return Colors;
    const int32_t N = static_cast<int32_t>(Steps.size());
    // Degrees count from 1; this is the step from a degree up to the next one.
    auto StepAfter = [&](int32_t Degree) { return Steps[static_cast<size_t>(Degree - 1)]; };
    int32_t Degree = 1;
    // The step is added before the degree moves on. Root 8 with WWHWWWH colours 8 red, 10 white,
    // 12 blue, 13 white and 15 green, and is back at red on 20.
    for (int32_t C = Root; C < ScaleColorTableTop; C += StepAfter(Degree), Degree = Degree % N + 1)
        Colors[static_cast<size_t>(C)] = DegreeColor(Degree);
    // Down from the root: the note before degree 1 is degree N, a last step below it.
    Degree = 1;
    // Here the degree moves first, since the step below a note belongs to the degree under it. The
    // same scale colours 7, 5, 3 (green), 1 and 0 (blue), then -2 ends the loop. A step of 0 could
    // keep it from ending.
    for (int32_t C = Root;;) {
        Degree = Degree == 1 ? N : Degree - 1;
        C -= StepAfter(Degree);
        if (C < 0)
            break;
        Colors[static_cast<size_t>(C)] = DegreeColor(Degree);
    }
    return Colors;
}

void ClearScaleCells(TScaleCells& Cells)
{
    // The colour stays behind in a hidden cell, so test Shown before using Color.
    for (auto& Slot : Cells)
        for (TScaleCell& Cell : Slot)
            Cell.Shown = false;
}

bool ShowScaleOnNeck(TScaleCells& Cells, const TTabStorage& Page, std::string_view Key,
    std::string_view Steps, bool Show, int32_t Frets)
{
    // Tested before the clearing, so that a scale already on the neck survives.
    if (TrimView(Page.Tuning).empty() || TrimView(Steps) == NoScaleSteps)
        return false;
    // Keeps the fret index inside the cell arrays whatever count the caller passes.
    Frets = std::clamp(Frets, 0, FretCount);
    ClearScaleCells(Cells);
    // Trimmed because a leading blank would end the step list at once.
    const std::vector<int32_t> StepSizes = ReadScaleSteps(TrimView(Utf8LeftView(Steps, 256)));
    const std::optional<int32_t> Root = NoteClassOf(Key);
    if (!Root || StepSizes.empty())
        return true;
    const auto Colors = ScaleColorTable(*Root, StepSizes);
    for (int32_t Slot = 5; Slot >= LowestUsedSlot(Page); --Slot) {
        const int32_t Open = OpenStringIndex(Page.Tuning, Slot);
        const int32_t FirstFret = Slot == 5 && Page.ShortFifthString ? 5 : 0;
        for (int32_t Fret = FirstFret; Fret <= Frets; ++Fret) {
            const int32_t Index = Open + Fret;
            // A tuning can push a position below or past the table. With Open 5 and root 8, fret 3
            // lands on index 8, the red root.
            if (Index < 0 || Index > ScaleColorTableTop || Colors[static_cast<size_t>(Index)] == 0)
                continue;
            TScaleCell& Cell = Cells[static_cast<size_t>(Slot)][static_cast<size_t>(Fret)];
            Cell.Color = Colors[static_cast<size_t>(Index)];
            if (Show)
                Cell.Shown = true;
        }
    }
    return true;
}

bool AnyScaleCellShown(const TScaleCells& Cells)
{
    for (const auto& Slot : Cells)
        for (const TScaleCell& Cell : Slot)
            if (Cell.Shown)
                return true;
    return false;
}

std::array<uint32_t, PianoKeyCount + 1> KeyboardScaleColors(
    const TInstrumentDisplay& Display, std::string_view Key, std::string_view Steps)
{
    std::array<uint32_t, PianoKeyCount + 1> Colors{};
    const std::optional<int32_t> Root = NoteClassOf(Key);
    if (!Root)
        return Colors;
    // Names[k]: the k-th scale note after the root (only the first twelve steps count).
    std::vector<int32_t> StepSizes = ReadScaleSteps(Steps);
    if (StepSizes.size() > 12)
        StepSizes.resize(12);
    // Names[2] and Names[4] are the third and the fifth: root 8 with WWHWWWH takes them from
    // indexes 12 and 15. Entries past the last step stay empty.
    std::array<std::string_view, 13> Names{};
    Names[0] = NoteNameTable[static_cast<size_t>(*Root)];
    int32_t Index = *Root;
    for (size_t K = 1; K <= StepSizes.size(); ++K) {
        Index += StepSizes[K - 1]; // at most 11 + 12 * 5, inside the table
        Names[K] = NoteNameTable[static_cast<size_t>(Index)];
    }
    for (int32_t K = 1; K <= ScalePianoKeyTop; ++K) {
        const int32_t Note = Display.FPianoKeys[static_cast<size_t>(K)].Note;
        if (Note == 0)
            continue;
        const std::string Name = MidiNoteToName(Note);
        uint32_t Color = 0;
        // The first match wins, so a name equal to the root's stays red even when a later step
        // returns to it, as the seventh step of a seven-note scale does.
        if (Name == Names[0])
            Color = InstrumentColors::Red;
        else if (Name == Names[2])
            Color = InstrumentColors::Blue;
        else if (Name == Names[4])
            Color = InstrumentColors::Green;
        else
            for (size_t J : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12})
                if (Name == Names[J])
                    Color = InstrumentColors::Yellow;
        Colors[static_cast<size_t>(K)] = Color;
    }
    return Colors;
}

void ApplyKeyboardScale(TInstrumentDisplay& Display, const std::array<uint32_t, PianoKeyCount + 1>& Colors)
{
    bool Any = false;
    for (size_t K = 1; K <= static_cast<size_t>(ScalePianoKeyTop); ++K) {
        // Forgets an earlier scale's colour for keys the new scale skips too. The displayed colour
        // of a skipped key is not touched here.
        Display.FKeyColors[K] = Display.FKeyDefaultColors[K];
        if (Colors[K] == 0)
            continue;
        Display.FPianoKeys[K].Color = Colors[K];
        Display.FKeyColors[K] = Colors[K];
        Any = true;
    }
    Display.FKeysShowScale = Any;
}

void RecordScaleOnPage(TTabStorage& Page, std::string_view KeyCaption, std::string_view Definition)
{
    // The caption keeps both names, such as C#/Db, and the definition keeps its padding.
    Page.ScaleKeyText = Utf8Left(Trim(KeyCaption), TabTextChars);
    Page.ScaleDefinition = Utf8Left(Definition, TabTextChars);
    Page.ScaleFretLow = 0;
    Page.ScaleFretHigh = 24;
}

void ShowScale(
    TInstrumentDisplay& Display, TTabStorage& Page, std::string_view KeyCaption, std::string_view Definition)
{
    // KeyCaption and Definition are read again after this call, so they must not point into the
    // page's own scale texts, which it overwrites.
    RecordScaleOnPage(Page, KeyCaption, Definition);
    const std::string Key = ScaleKeyFromCaption(KeyCaption);
    const std::string_view Steps = ScaleStepsOf(Definition);
    if (!IsPianoPage(Page)) {
        // On false the neck was left alone, so both flags keep their values. On true the flag is
        // counted from the cells, because an unknown key clears the neck without marking anything.
        if (ShowScaleOnNeck(Display.FScaleCells, Page, Key, Steps, true, Display.FFretCount)) {
            Display.FKeysShowScale = false;
            Display.FNeckShowsScale = AnyScaleCellShown(Display.FScaleCells);
        }
        return;
    }
    RefreshKeyboardColors(Display, Page, true);
    ApplyKeyboardScale(Display, KeyboardScaleColors(Display, Key, Steps));
    Display.FNeckShowsScale = false;
    RefreshKeyboardColors(Display, Page, false);
}

void ClearScaleDisplay(TInstrumentDisplay& Display, const TTabStorage& Page)
{
    if (IsPianoPage(Page)) {
        // A clear is final: the keys forget their remembered scale or chord colours too, so no
        // later line brings them back.
        Display.FKeyColors = Display.FKeyDefaultColors;
        RefreshKeyboardColors(Display, Page, true);
    } else
        ClearScaleCells(Display.FScaleCells);
    // Both flags go on either kind of page, since one may still be set from a page of the other
    // kind.
    Display.FNeckShowsScale = false;
    Display.FKeysShowScale = false;
}
