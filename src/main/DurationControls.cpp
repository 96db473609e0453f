/*
 * Turns the duration buttons and the Dotted and Triplet boxes into a token, and a token into the
 * index of its rest picture.
 */
#include "main/DurationControls.h"

#include "song/LineCommands.h"
#include "song/TextUtil.h"

std::string AppliedDurationToken(const TDurationControls& Controls)
{
    // Button counts from 1, with 0 for none down, so none becomes index -1.
    return Utf8Left(DurationControlsToken(Controls.Button - 1, Controls.Dotted, Controls.Triplet), 5);
}

void SetDotted(TDurationControls& Controls, bool On)
{
    Controls.Dotted = On;
    if (On)
        Controls.Triplet = false;
}

void SetTriplet(TDurationControls& Controls, bool On)
{
    Controls.Triplet = On;
    if (On)
        Controls.Dotted = false;
}

void ChooseCurrentDuration(TDurationControls& Controls, int Row, int Value)
{
    // Each setter clears the other box only when ticking, so row 0 leaves both unticked.
    SetTriplet(Controls, Row == 2);
    SetDotted(Controls, Row == 1);
    // A Value outside 0 to 6 keeps the button as it was.
    if (Value >= 0 && Value < 7)
        Controls.Button = Value + 1;
    Controls.Token = AppliedDurationToken(Controls);
}

int RestGlyphIndex(std::string_view Token)
{
    std::string_view T = TrimView(Token);
    if (!T.empty() && (T.front() == '.' || T.front() == '/'))
        T.remove_prefix(1);
    if (T.size() != 1)
        return -1;
    const std::size_t At = DurationButtonLetters.find(T.front());
    return At == std::string_view::npos ? -1 : static_cast<int>(At);
}
