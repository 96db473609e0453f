#include "song/TuningPresets.h"

#include <algorithm>
#include <cstddef>

#include "song/TextUtil.h"
#include "song/Tuning.h"

const std::array<TTuningPreset, 73> TuningPresetTable = {{
    {6, "Standard", {24, 24, 24, 24, 24, 24}},     // (E) (A) (D) (G) (B) (E)
    {6, "Open G", {22, 22, 24, 24, 24, 22}},       // D G (D) (G) (B) D
    {6, "Open D", {22, 24, 24, 23, 22, 22}},       // D (A) (D) F# A D
    {6, "Drop D", {22, 24, 24, 24, 24, 24}},       // D (A) (D) (G) (B) (E)
    {6, "Dbl Drop D", {22, 24, 24, 24, 24, 22}},   // D (A) (D) (G) (B) D
    {6, "D Wahine", {22, 24, 24, 23, 24, 22}},     // D (A) (D) F# (B) D
    {6, "D Minor", {22, 24, 24, 22, 22, 22}},      // D (A) (D) F A D
    {6, "D Modal #1", {22, 24, 24, 19, 22, 22}},   // D (A) (D) D A D
    {6, "D Modal #2", {22, 24, 24, 24, 22, 22}},   // D (A) (D) (G) A D
    {6, "G 6", {22, 22, 24, 24, 24, 24}},          // D G (D) (G) (B) (E)
    {6, "G Minor", {22, 22, 24, 24, 23, 22}},      // D G (D) (G) A# D
    {6, "Open C", {20, 22, 22, 24, 25, 24}},       // C G C (G) C (E)
    {6, "C 6", {20, 22, 22, 24, 22, 24}},          // C G C (G) A (E)
    {6, "Fourths", {24, 24, 24, 24, 25, 25}},      // (E) (A) (D) (G) C F
    {6, "Lute #1", {24, 24, 24, 23, 24, 24}},      // (E) (A) (D) F# (B) (E)
    {6, "Lute #2", {24, 24, 24, 23, 22, 24}},      // (E) (A) (D) F# A (E)
    {6, "1/2 Step Dn", {23, 23, 23, 22, 21, 23}},  // D# G# C# F G# D#
    {6, "1/2 Step Up", {25, 25, 25, 25, 25, 25}},  // F A# D# G# C F
    {6, "1 Step Dn", {22, 22, 22, 22, 22, 22}},    // D G C F A D
    {6, "1 Step Up", {26, 26, 26, 26, 26, 26}},    // F# B E A C# F#
    {6, "Big City", {22, 24, 24, 23, 22, 17}},     // D (A) (D) F# A A
    {6, "Baritone #1", {19, 19, 19, 19, 19, 19}},  // B E A D F# B
    {6, "Baritone #2", {17, 17, 17, 17, 17, 17}},  // A D G C E A
    {6, "Old Spanish", {22, 22, 24, 24, 22, 24}},  // D G (D) (G) A (E)
    {6, "Open E Sus", {24, 26, 26, 26, 24, 24}},   // (E) B E A (B) (E)
    {6, "Bron Y Aur", {20, 24, 22, 24, 25, 24}},   // C (A) C (G) C (E)
    {6, "Parvardigar", {20, 22, 22, 24, 25, 22}},  // C G C (G) C D
    {6, "Q.R. Modal", {24, 26, 26, 21, 24, 24}},   // (E) B E E (B) (E)
    {6, "Low C", {20, 22, 24, 24, 22, 22}},        // C G (D) (G) A D
    {6, "Shifted E", {24, 23, 23, 23, 24, 24}},    // (E) G# C# F# (B) (E)
    {6, "New Standard", {20, 22, 24, 26, 29, 27}}, // C G (D) A E G
    {6, "Left-handed", {48, 38, 29, 19, 10, 0}},   // E B G D A E
    {6, "Drop C", {20, 22, 22, 22, 22, 22}},       // C G C F A D
    {6, "Dbl Drop C", {20, 22, 22, 22, 22, 20}},   // C G C F A C
    {6, "D 5", {22, 24, 24, 26, 27, 22}},          // D (A) (D) A D D
    {6, "Talvik", {21, 23, 23, 22, 21, 21}},       // C# G# C# F G# C#
    {6, "Open E", {24, 26, 26, 25, 24, 24}},       // (E) B E G# (B) (E)
    {6, "Brenmoor", {25, 27, 27, 25, 25, 25}},     // F C F G# C F
    {6, "Capo Fret 1", {25, 25, 25, 25, 25, 25}},  // F A# D# G# C F
    {6, "Capo Fret 2", {26, 26, 26, 26, 26, 26}},  // F# B E A C# F#
    {6, "Capo Fret 3", {27, 27, 27, 27, 27, 27}},  // G C F A# D G
    {6, "Capo Fret 4", {28, 28, 28, 28, 28, 28}},  // G# C# F# B D# G#
    {6, "Capo Fret 5", {29, 29, 29, 29, 29, 29}},  // A D G C E A
    {6, "Capo Fret 6", {30, 30, 30, 30, 30, 30}},  // A# D# G# C# F A#
    {6, "Capo Fret 7", {31, 31, 31, 31, 31, 31}},  // B E A D F# B
    {6, "Capo Fret 8", {32, 32, 32, 32, 32, 32}},  // C F A# D# G C
    {6, "Capo Fret 9", {33, 33, 33, 33, 33, 33}},  // C# F# B E G# C#
    {6, "Capo Fret 10", {34, 34, 34, 34, 34, 34}}, // D G C F A D
    {6, "Capo Fret 11", {35, 35, 35, 35, 35, 35}}, // D# G# C# F# A# D#
    {6, "Capo Fret 12", {36, 36, 36, 36, 36, 36}}, // E A D G B E
    {4, "Mandolin", {39, 41, 43, 45, 41, 36}},     // G D A E
    {5, "G", {51, 29, 29, 28, 27, 24}},            // G D G B D
    {3, "Dulc Mixo", {46, 48, 48, 24, 24, 24}},    // D A D
    {5, "G Minor", {51, 29, 29, 27, 27, 24}},      // G D G A# D
    {5, "G Modal", {51, 29, 29, 29, 27, 24}},      // G D G C D
    {5, "Open C", {51, 27, 29, 29, 29, 24}},       // G C G C E
    {5, "Drop C", {51, 27, 29, 28, 27, 24}},       // G C G B D
    {5, "C Minor", {51, 27, 29, 29, 28, 24}},      // G C G C D#
    {5, "C Modal", {51, 27, 29, 29, 27, 24}},      // G C G C D
    {5, "Tamsel", {50, 29, 28, 26, 27, 24}},       // F# D F# A D
    {5, "Open D", {53, 29, 28, 26, 27, 24}},       // A D F# A D
    {4, "Bass", {12, 12, 12, 12, 24, 24}},         // E A D G
    {4, "Uke", {51, 39, 38, 38, 24, 24}},          // G C E A
    {4, "Tenor Banjo", {32, 34, 36, 38, 24, 24}},  // C G D A
    {5, "G Capo 1", {52, 30, 30, 29, 28, 24}},     // G# D# G# C D#
    {5, "G Capo 2", {53, 31, 31, 30, 29, 24}},     // A E A C# E
    {5, "G Capo 3", {54, 32, 32, 31, 30, 24}},     // A# F A# D F
    {5, "G Capo 4", {55, 33, 33, 32, 31, 24}},     // B F# B D# F#
    {5, "G Capo 5", {56, 34, 34, 33, 32, 24}},     // C G C E G
    {5, "G Capo 6", {57, 35, 35, 34, 33, 24}},     // C# G# C# F G#
    {5, "G Capo 7", {58, 36, 36, 35, 34, 24}},     // D A D F# A
    {5, "G Capo 8", {59, 37, 37, 36, 35, 24}},     // D# A# D# G A#
    {5, "G Capo 9", {60, 38, 38, 37, 36, 24}},     // E B E G# B
}};

namespace {

constexpr std::string_view NoteNames[12] = {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};
constexpr std::string_view StandardItems[6] = {"(E)", "(B)", "(G)", "(D)", "(A)", "(E)"};

size_t At(int32_t Box)
{
    return static_cast<size_t>(Box - 1);
}

} // namespace

std::string TuningBoxItemText(int32_t Box, int32_t Index)
{
    if (Box < 1 || Box > 6 || Index < 0 || Index >= TuningBoxItems)
        return {};
    if (Index == 24)
        return std::string(StandardItems[At(Box)]);
    const int32_t Entry = StandardOpenNotes[At(Box)] + Index - 40;
    const std::string_view Name = NoteNames[Entry % 12];
    return Name.size() == 1 ? " " + std::string(Name) + " " : " " + std::string(Name);
}

std::vector<TOfferedPreset> OfferedTuningPresets(int32_t StringCount)
{
    std::vector<int32_t> Labels;
    if (StringCount == 4) {
        Labels = {1, 2, 3, 4};
    } else if (StringCount == 5) {
        for (int32_t L = 1; L <= 16; ++L)
            Labels.push_back(L);
        Labels.push_back(21);
        Labels.push_back(22);
    } else {
        for (int32_t L = 1; L <= 50; ++L)
            Labels.push_back(L);
    }
    std::vector<TOfferedPreset> Offered;
    size_t Next = 0;
    for (int32_t Row = 0; Row < static_cast<int32_t>(TuningPresetTable.size()) && Next < Labels.size();
         ++Row) {
        if (TuningPresetTable[static_cast<size_t>(Row)].Strings != StringCount)
            continue;
        const int32_t Label = Labels[Next++];
        // Labels 17..20 are never shown, so the rows they would carry are not offered.
        if (Label < 17 || Label > 20)
            Offered.push_back({Label, Row});
    }
    return Offered;
}

std::string TuningPresetCaption(int32_t Row)
{
    if (Row < 0 || Row >= static_cast<int32_t>(TuningPresetTable.size()))
        return {};
    const TTuningPreset& P = TuningPresetTable[static_cast<size_t>(Row)];
    std::string Caption(P.Name);
    Caption.resize(std::max<size_t>(Caption.size(), 14), ' ');
    for (int32_t S = 0; S < P.Strings; ++S)
        Caption += " " + TuningBoxItemText(6 - S, P.LowestFirst[static_cast<size_t>(S)]);
    return Trim(Caption);
}

int32_t DefaultTuningPresetRow(std::string_view Kind)
{
    if (Kind == "Guitar")
        return 0;
    if (Kind == "Mandolin")
        return 50;
    if (Kind == "Bass")
        return 61;
    if (Kind == "Uke")
        return 62;
    if (Kind == "Tenor")
        return 63;
    if (Kind == "Banjo")
        return 51;
    return -1;
}

TTuningBoxes TuningPresetBoxes(int32_t Row)
{
    TTuningBoxes Boxes{24, 24, 24, 24, 24, 24};
    if (Row < 0 || Row >= static_cast<int32_t>(TuningPresetTable.size()))
        return Boxes;
    const TTuningPreset& P = TuningPresetTable[static_cast<size_t>(Row)];
    for (int32_t Box = 1; Box <= 6; ++Box)
        Boxes[At(Box)] = P.LowestFirst[static_cast<size_t>(6 - Box)];
    return Boxes;
}

int32_t TuningBoxLowestItem(int32_t Box, bool ShortFifthString)
{
    return Box == 6 && ShortFifthString ? 5 : 0;
}

TTuningBoxes TuningToBoxes(std::string_view Tuning, bool ShortFifthString)
{
    TTuningBoxes Boxes{};
    for (int32_t Box = 1; Box <= 6; ++Box) {
        int32_t Index = TuningValue(Tuning, Box - 1);
        if (Box == 6 && ShortFifthString)
            Index += 5;
        Boxes[At(Box)] = std::clamp(Index, TuningBoxLowestItem(Box, ShortFifthString), TuningBoxItems - 1);
    }
    return Boxes;
}

std::string BoxesToTuning(const TTuningBoxes& Boxes, bool ShortFifthString)
{
    std::array<int32_t, 6> Values = Boxes;
    if (ShortFifthString)
        Values[5] -= 5;
    return FormatTuning(Values);
}

std::vector<int32_t> TuningPlayNotes(const TTuningBoxes& Boxes, int32_t StringCount)
{
    static constexpr int32_t Base[6] = {24, 19, 15, 10, 5, 0}; // cboStr1..cboStr6
    std::vector<int32_t> Notes;
    for (int32_t Box = 6; Box >= 1; --Box) {
        // The three lowest boxes always sound; the others as the page has strings.
        if (Box <= 3 && StringCount < 7 - Box)
            continue;
        Notes.push_back(16 + Base[At(Box)] + Boxes[At(Box)]);
    }
    return Notes;
}
