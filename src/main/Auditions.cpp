/*
 * Plays one test note and returns after its note off; a note outside 0..127 sends nothing, and a
 * negative program sends no patch change.
 */
#include "main/Auditions.h"

#include "midi/MidiOutput.h"

void PlayAudition(TMidiOutputPort& Port, const TAuditionNote& Note, const std::function<void(int Ms)>& Wait)
{
    if (Note.Note < 0 || Note.Note > 127)
        return;
    if (Note.Program >= 0)
        Port.SetPatch(Note.Bank, Note.Program, Note.Channel);
    Port.NoteOn(Note.Channel, Note.Note, Note.Velocity);
    Wait(Note.Ms);
    Port.NoteOff(Note.Channel, Note.Note, 0);
}
