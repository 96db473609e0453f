/*
 * Lights a chord on the keyboard held in the caller's TInstrumentDisplay and turns lit keys back
 * into a text line. The caption gives a root name, the name gives a root note, and the half steps
 * of the table row are added to it and mapped to keys. Key colours are the shared state:
 * BuildPianoChordLine takes whatever differs from the default colours at that moment, so the chord
 * has to be shown before its line is built.
 */
#include "chords/PianoChords.h"

#include <cstddef>

#include "song/TextUtil.h"

namespace {

constexpr std::string_view NamesFromC[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

bool NoteHasName(int32_t Note, std::string_view Name)
{
    // Note 0 marks a key without a note and would otherwise pass for a C; the test also keeps the
    // index from going negative.
    return Note > 0 && NamesFromC[static_cast<size_t>(Note % 12)] == Name;
}

size_t K(int32_t Key)
{
    return static_cast<size_t>(Key);
}

} // namespace

std::string PianoChordRootName(std::string_view KeyCaption)
{
    const std::string Caption = Trim(KeyCaption);
    return Trim(std::string_view(Caption).substr(0, Caption.find('/')));
}

int32_t PianoChordRootNote(const TInstrumentDisplay& Display, std::string_view RootName)
{
    int32_t Root = -1, Found = 0;
    for (int32_t Key = 1; Key <= PianoKeyCount && Found < 3; ++Key) {
        const int32_t Note = Display.FPianoKeys[K(Key)].Note;
        if (NoteHasName(Note, RootName)) {
            Root = Note;
            ++Found;
        }
    }
    return Root;
}

std::vector<int32_t> PianoChordTones(const TChordFormulaTable& Table, int32_t Row)
{
    const std::string_view Line = FormulaRow(Table, Row);
    // The degree list runs from the first "1-" to the first blank after it; a row without "1-"
    // is read from its start.
    size_t Start = Line.find("1-");
    if (Start == std::string_view::npos)
        Start = 0;
    // For "Major,  Major,  1-3-5 Maj" this leaves 1-3-5 and the tones 0, 4, 7. A row that does not
    // exist parses to one empty degree, which counts as 0, so just the root is lit.
    std::string_view Rest = Line.substr(Start);
    Rest = Rest.substr(0, Rest.find(' '));
    TCFormula Formula;
    Formula.Formula = Trim(Rest);
    ParseFormula(Formula);
    std::vector<int32_t> Tones;
    for (int32_t I = 0; I < Formula.Count; ++I)
        Tones.push_back(DegreeSemitones(Formula.Degrees[static_cast<size_t>(I)]));
    return Tones;
}

bool ShowPianoChord(TInstrumentDisplay& Display, std::string_view Kind, const TChordFormulaTable& Table,
    int32_t Row, std::string_view KeyCaption, bool Store, int32_t OctaveShift, bool Clear)
{
    if (Kind != "Piano")
        return true;
    const std::string RootName = PianoChordRootName(KeyCaption);
    int32_t Root = PianoChordRootNote(Display, RootName);
    // Checked before the clearing below, so a failed call leaves the keyboard as it was.
    if (Root < 0)
        return false;
    // A shift outside this range is ignored and the chord stays at the root found.
    if (OctaveShift >= -2 && OctaveShift <= 2)
        Root += 12 * OctaveShift;
    const std::vector<int32_t> Tones = PianoChordTones(Table, Row);
    if (Clear) {
        for (int32_t Key = 1; Key <= PianoKeyCount; ++Key) {
            TPianoKey& P = Display.FPianoKeys[K(Key)];
            if (P.Color != Display.FKeyDefaultColors[K(Key)]) {
                P.Color = Display.FKeyDefaultColors[K(Key)];
                Display.FKeysShowScale = false;
            }
            Display.FKeyColors[K(Key)] = Display.FKeyDefaultColors[K(Key)];
        }
    }
    for (size_t I = 0; I < Tones.size(); ++I) {
        const int32_t Note = Root + Tones[I];
        // Skips single tones off the keyboard while the rest still light up, and keeps the
        // FNoteToKey index in range.
        if (Note < LowestPianoNote || Note > HighestPianoNote)
            continue;
        const int32_t Key = Display.FNoteToKey[static_cast<size_t>(Note)];
        const uint32_t Color = I == 0 ? InstrumentColors::Red : InstrumentColors::Yellow;
        Display.FPianoKeys[K(Key)].Color = Color;
        if (Store)
            Display.FKeyColors[K(Key)] = Color;
    }
    return true;
}

std::string BuildPianoChordLine(const TInstrumentDisplay& Display, std::string_view Name,
    std::string_view TypeName, std::string_view DurationToken)
{
    std::string Line = std::string(Name) + " " + std::string(TypeName) + ", ";
    int32_t Cells = 0;
    for (int32_t Key = 1; Key <= PianoKeyCount && Cells < 10; ++Key) {
        const TPianoKey& P = Display.FPianoKeys[K(Key)];
        if (P.Note != 0 && P.Color != Display.FKeyDefaultColors[K(Key)]) {
            Line += std::to_string(P.Note) + ", ";
            ++Cells;
        }
    }
    // Pads to ten cells: three lit keys give three note numbers and seven "x".
    for (; Cells < 10; ++Cells)
        Line += "x, ";
    return Line + std::string(DurationToken);
}
