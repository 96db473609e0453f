#pragma once
// Showing a scale on the instrument: which neck cells (string slot and fret) and which piano keys
// take which colour for a key and a scale type text. The root is red, the scale's third note
// blue, its fifth green, the other scale notes white on the neck and yellow on the keys.
//
// A scale type text is the scale's name padded to 28 characters, "=" and one step letter per
// interval, the last step leading back to the root ("Major (Ionian)              =WWHWWWH").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"

// A steps text that shows nothing and leaves the neck as it is.
inline constexpr std::string_view NoScaleSteps = "(None)";
// Note indexes (half steps above the lowest E, MIDI note - 16) that the neck walk colours.
inline constexpr int32_t ScaleColorTableTop = 256;
// The piano keys a scale colours (the keys above stay as they are).
inline constexpr int32_t ScalePianoKeyTop = 95;

// H 1, W 2, M 3, T 4, F 5 half steps; any other character (lower case included) 0.
int32_t ScaleStepSize(char Letter);

// The step sizes of a steps text, up to its first character that is not a step letter.
std::vector<int32_t> ReadScaleSteps(std::string_view Steps);

// The key a key caption names: its trimmed text up to the first "/", trimmed ("   C#/Db   "
// gives "C#").
std::string ScaleKeyFromCaption(std::string_view Caption);
// The text after the first "=" of a scale type text, or the whole text when it holds none.
std::string_view ScaleStepsOf(std::string_view Definition);
// The displayed scale name: the trimmed text before the first "=".
std::string ScaleNameOf(std::string_view Definition);

// The colour of each note index 0..ScaleColorTableTop for a scale from a root note class
// (0 = E .. 11 = D#): 0 for notes outside the scale. Every octave is coloured, below the root's
// index as well as above it, the degree counting positions in the step list (a list that does not
// add up to 12 drifts from octave to octave). A root outside 0..11 or no steps colours nothing.
std::array<uint32_t, ScaleColorTableTop + 1> ScaleColorTable(int32_t Root, const std::vector<int32_t>& Steps);

// The neck's scale cells, [slot 0..5][fret 0..FretCount].
using TScaleCells = decltype(TInstrumentDisplay::FScaleCells);

// Hides every cell. Cells of strings a page does not have are hidden too, so a scale shown on a
// page with more strings never lingers in what counts as shown.
void ClearScaleCells(TScaleCells& Cells);

// Colours the neck cells of a scale (Key a note name, Steps the text after "="). Returns false
// when nothing happens and Cells are left as they were: an empty tuning, or the steps "(None)".
// Otherwise the page's cells are cleared and every position whose note is in the scale gets its
// colour, shown when Show is set; the short fifth string of a banjo shows no cell below fret 5.
// An unknown key or a text without step letters leaves every cell hidden.
bool ShowScaleOnNeck(TScaleCells& Cells, const TTabStorage& Page, std::string_view Key,
    std::string_view Steps, bool Show, int32_t Frets = FretCount);

// Whether any cell is shown: the neck counts as showing a scale only then, so that a scale that
// marked nothing never restricts clicks on the neck.
bool AnyScaleCellShown(const TScaleCells& Cells);

// The colour of each piano key 1..ScalePianoKeyTop for a scale (0 = the key keeps its colour);
// flat key names (Db, Eb, Gb, Ab, Bb) count as their sharps. An unknown key colours nothing.
std::array<uint32_t, PianoKeyCount + 1> KeyboardScaleColors(
    const TInstrumentDisplay& Display, std::string_view Key, std::string_view Steps);

// Puts the keys' remembered colours back to natural (keys 1..ScalePianoKeyTop), then gives every
// coloured key its colour as displayed and remembered colour. FKeysShowScale is set when a key
// was coloured, cleared otherwise.
void ApplyKeyboardScale(TInstrumentDisplay& Display, const std::array<uint32_t, PianoKeyCount + 1>& Colors);

// The page record's copy of a shown scale: trimmed key caption, scale type text, frets 0..24.
void RecordScaleOnPage(TTabStorage& Page, std::string_view KeyCaption, std::string_view Definition);

// Shows the scale of a key caption ("   C#/Db   ") and a scale type text on the page's
// instrument: the neck's cells on a fretted page, the keys on a "Piano" page; records it on the
// page. The neck or the keys count as showing a scale only when something was coloured.
void ShowScale(
    TInstrumentDisplay& Display, TTabStorage& Page, std::string_view KeyCaption, std::string_view Definition);

// Removes any scale from the neck or the keyboard: every neck cell is hidden, on
// a "Piano" page every key shows its natural colour; neither counts as showing a scale.
void ClearScaleDisplay(TInstrumentDisplay& Display, const TTabStorage& Page);
