/*
 * Builds the starting state of the drawn instrument and decides whether a click on a piano key
 * counts while a scale is shown. NewInstrumentDisplay gives the white keys their notes first,
 * since a black key is computed from a white one, and then fills colours and the note-to-key
 * lookup from the finished table. ScaleAllowsKeyClick reads the remembered colours, which start
 * out natural here.
 */
#include "song/InstrumentDisplay.h"

#include <cstddef>

bool IsBlackPianoKey(int32_t Key)
{
    // White key I - 1 lies just below, so remainders 2 and 6 are left out: E and B have no black
    // key above them.
    const int32_t I = Key - 47;
    if (I < 3 || I > 47)
        return false;
    const int32_t M = I % 7;
    return M == 0 || M == 1 || M == 3 || M == 4 || M == 5;
}

TInstrumentDisplay NewInstrumentDisplay()
{
    TInstrumentDisplay D;
    // White notes from E: E F G A B C D, half steps to the next white note.
    static constexpr int32_t WhiteSteps[7] = {1, 2, 2, 2, 1, 2, 2};
    int32_t Note = LowestPianoNote;
    for (int32_t Key = 1; Key <= 47; ++Key) {
        D.FPianoKeys[static_cast<size_t>(Key)].Note = Note;
        Note += WhiteSteps[(Key - 1) % 7];
    }
    // Key 50 takes white key 2, F at 29, and becomes 30.
    for (int32_t Key = 48; Key <= PianoKeyCount; ++Key)
        if (IsBlackPianoKey(Key))
            D.FPianoKeys[static_cast<size_t>(Key)].Note =
                D.FPianoKeys[static_cast<size_t>(Key - 47 - 1)].Note + 1;
    for (int32_t Key = 1; Key <= PianoKeyCount; ++Key) {
        const uint32_t Natural = IsBlackPianoKey(Key) ? InstrumentColors::Black : InstrumentColors::White;
        auto& K = D.FPianoKeys[static_cast<size_t>(Key)];
        K.Color = Natural;
        D.FKeyColors[static_cast<size_t>(Key)] = Natural;
        D.FKeyDefaultColors[static_cast<size_t>(Key)] = Natural;
        if (K.Note != 0)
            D.FNoteToKey[static_cast<size_t>(K.Note)] = Key;
    }
    return D;
}

bool ScaleAllowsKeyClick(
    const TInstrumentDisplay& Display, int32_t Key, bool ScaleRestrictor, bool LeftButton)
{
    if (!ScaleRestrictor || !Display.FKeysShowScale || !LeftButton)
        return true;
    if (Key < 1 || Key > PianoKeyCount)
        return false;
    const uint32_t C = Display.FKeyColors[static_cast<std::size_t>(Key)];
    return C == InstrumentColors::Yellow || C == InstrumentColors::Red || C == InstrumentColors::Blue ||
        C == InstrumentColors::Green;
}
