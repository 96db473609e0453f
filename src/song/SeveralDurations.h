#pragma once
// Several durations for one line: one column per string of a fretted page (slot 5 first) or per
// key cell of a piano page, each with its note, duration, volume and fingering; the line text is
// rebuilt with the detailed writers after every column change, so only the notes that differ
// from their line carry values of their own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "song/PianoLine.h"
#include "song/TabLine.h"
#include "song/TabStorage.h"

inline constexpr int32_t NoteColumnCount = 10;

// The lists of the column boxes.
const std::vector<std::string>& DurationItems(); // the 21 tokens, "W" .. "/F"
const std::vector<std::string>& VolumeItems();   // "1" .. "127"
std::vector<std::string> NoteItems(bool Piano);  // "-1", then the frets 0..24 or keys 28..107
std::vector<std::string> FingeringItems(bool Piano);

// The item of Items equal to Value, case ignored (in the list's spelling); Current when none is.
std::string SelectItem(const std::vector<std::string>& Items, std::string_view Value, std::string Current);

// What one column's boxes hold; an empty Volume means the page's volume.
struct TNoteColumn {
    std::string Note;
    std::string Duration;
    std::string Volume;
    std::string Fingering;
};

struct TSeveralDurations {
    bool Piano = false;
    bool Loaded = false;      // the line parsed and the columns hold it
    int32_t ArrangeCode = 0;  // 3, 4, 5 (4, 5, 6 strings) or 10 (piano); 0 for no arrangement
    int32_t ShownColumns = 0; // columns 1 .. ShownColumns are shown
    std::array<TNoteColumn, NoteColumnCount> Columns;
    TChordDat ChordLine;  // the fretted line being edited
    TPianoRec PianoLine;  // the piano line being edited
    std::string LineText; // what goes back to the editor on OK
};

// The string slot a fretted column (0-based) edits: column 0 is slot 5.
inline int32_t ColumnSlot(int32_t Column)
{
    return 5 - Column;
}

// Fills the columns from Line. A line that does not parse leaves Loaded false and the text as
// given; so does a "*" line, which has no notes to show.
TSeveralDurations LoadSeveralDurations(std::string_view Line, const TTabStorage& Page, int32_t Tempo);

// Whether a column's duration and volume boxes take input: its note is played.
bool ColumnEnabled(const TNoteColumn& Column);

// Why a duration typed into a column cannot go into the line (empty when it can): a "," or "|"
// would split the cell, and any other text that is no duration would leave a line that does
// not parse. Empty text is the line's duration.
std::string CheckTypedDuration(std::string_view Duration);

// The user changed a box of Column (0-based): the column takes Values and the line text is
// rebuilt from the line being edited, never from the shown text, so a duration typed key by key
// ends where picking it does. A duration CheckTypedDuration refuses (".", half typed) leaves
// the line text as it was and is answered.
std::string ChangeColumn(TSeveralDurations& State, int32_t Column, const TNoteColumn& Values,
    const TTabStorage& Page, int32_t Tempo);

// Why OK cannot close the dialog (empty when it can): a shown, played column holds a duration
// the line cannot take.
std::string CheckSeveralDurations(const TSeveralDurations& State);

// What the several-durations command does with a line: nothing (blank, "*"), refuse it with
// "Please fix the error or delete the line.", or show the dialog.
enum class TSeveralDurationsStart { Nothing, Refuse, Show };
TSeveralDurationsStart SeveralDurationsStart(std::string_view Line, const TTabStorage& Page, int32_t Tempo);
