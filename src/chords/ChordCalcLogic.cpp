/*
 * Converts chord data to the texts the calculator shows or plays, keeping no state between calls.
 * Both MelodyNotes overloads collect their names through AddOnce. KeyToEditorLine cuts a key after
 * its frets, has ParseChordLine read the rest and formats the resulting slots, while PlayChordLine
 * starts from slot frets directly. Both walk down from slot 5, so the lowest string comes first.
 */
#include "chords/ChordCalcLogic.h"

#include <algorithm>
#include <cstdio>

#include "song/TabLine.h"
#include "song/TextUtil.h"
#include "song/Tuning.h"

std::string RootOfLabel(std::string_view Label)
{
    return std::string(Label.substr(0, Label.find('/')));
}

std::string MelodyCaption(std::string_view Root, std::string_view Type)
{
    return "Find \"" + std::string(Root) + " " + std::string(Type) + "\" with:";
}

namespace {

void AddOnce(std::vector<std::string>& Names, std::string_view Note)
{
    // Trimming comes before the comparison, so " C" and "C" count as one name.
    const std::string Name = Trim(Note);
    if (!Name.empty() && std::find(Names.begin(), Names.end(), Name) == Names.end())
        Names.push_back(Name);
}

} // namespace

std::vector<std::string> MelodyNotes(
    const TChordFormulaTable& Table, std::string_view Root, std::string_view Type)
{
    std::vector<std::string> Names;
    for (const TCFormula& Order : ExpandBuiltInFormulas(Table, Root, Type))
        for (const std::string& Note : Order.Notes)
            AddOnce(Names, Note);
    return Names;
}

std::vector<std::string> MelodyNotes(const TCFormula& Formula)
{
    std::vector<std::string> Names;
    // Clamping keeps the index within the tone limit whatever Count holds; a negative Count gives
    // an empty list.
    for (int32_t I = 0; I < std::clamp(Formula.Count, 0, FormulaToneLimit); ++I)
        AddOnce(Names, Formula.Notes[static_cast<std::size_t>(I)]);
    return Names;
}

std::vector<std::string> MelodyStrings(int32_t Strings)
{
    std::vector<std::string> Items;
    if (Strings >= 3 && Strings <= 6)
        for (int32_t I = 1; I <= Strings - 2; ++I)
            Items.push_back(std::to_string(I));
    return Items;
}

std::string KeyToEditorLine(
    std::string_view Key, int32_t Strings, const TTabStorage& Page, std::string_view DurationToken)
{
    std::size_t Cut = Key.size();
    int32_t Commas = 0;
    // The name and each fret end in a comma, so with four strings the fifth comma closes the last
    // fret. With fewer commas the whole key is kept.
    for (std::size_t I = 0; I < Key.size(); ++I)
        if (Key[I] == ',' && ++Commas == Strings + 1) {
            Cut = I + 1;
            break;
        }
    // The "W" fills the duration field for parsing; on success the caller's token takes its place.
    const std::string Text = std::string(Key.substr(0, Cut)) + "W";
    TChordDat Dat;
    if (!ParseChordLine(Text, Page, 0, Dat).empty())
        return Text;
    std::string Line = Dat.ChordName + ", ";
    for (int32_t Slot = 5; Slot >= 6 - std::clamp(Strings, 0, 6); --Slot) {
        const int32_t Fret = Dat.Frets[static_cast<std::size_t>(Slot)];
        if (Slot != 5)
            Line += ", ";
        if (Fret == -1) {
            Line += " x";
        } else {
            // Padding to two characters lines up fret 3 with 12 and with " x".
            char Cell[16];
            std::snprintf(Cell, sizeof Cell, "%2d", Fret);
            Line += Cell;
        }
    }
    return Line + ", " + Trim(DurationToken);
}

std::string PlayChordLine(const std::array<int32_t, 6>& Frets, int32_t Strings)
{
    // This range also keeps the slots valid: four strings read slots 5 down to 2.
    if (Strings < 3 || Strings > 6)
        return {};
    std::string Line = "PlayChord, ";
    for (int32_t Slot = 5; Slot >= 6 - Strings; --Slot) {
        const int32_t Fret = Frets[static_cast<std::size_t>(Slot)];
        Line += (Fret == -1 ? std::string("X") : std::to_string(Fret)) + ",";
    }
    return Line + "Q";
}

std::string DurationLabelText(std::string_view DurationToken)
{
    return "Set note duration for chords (" + Trim(DurationToken) + ")";
}

