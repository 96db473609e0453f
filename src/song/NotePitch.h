#pragma once
// The note a written note sounds as. Live sounding and the MIDI song both count it here, so a
// line sounds the same whether it is played on the instrument or rendered.

#include <cstdint>

struct TNoteShift {
    int32_t MixerKey = 0;  // the page's mixer transposition
    int32_t SongKey = 0;   // the song key, added to every page
    int32_t Transpose = 0; // the *TRANSPOSE directive in force, 0 before the first one
};

// Written is a fretted slot's standard open note plus the fret (TChordDat::Pitches) or a piano
// key; TuningShift is the slot's shift (0 for piano keys). The result may leave 0..127, and such
// a note is never sent.
constexpr int64_t SoundingNote(int64_t Written, int32_t TuningShift, const TNoteShift& Shift)
{
    return Written + TuningShift + Shift.MixerKey + Shift.SongKey + Shift.Transpose;
}

constexpr bool IsMidiNote(int64_t Note)
{
    return Note >= 0 && Note <= 127;
}
