#pragma once
// The duration controls beside the editor as plain values: which button is down, the Dotted
// and Triplet boxes, and the token they stand for (see TDurationControls in MainLogic.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "main/MainLogic.h"

// The token the controls apply: a blank, "." or "/" and the letter of the button that is down
// (a blank and the prefix alone when none is); at most five characters.
std::string AppliedDurationToken(const TDurationControls& Controls);

// A box ticked or unticked by the user or by other code: ticking one unticks the other.
void SetDotted(TDurationControls& Controls, bool On);
void SetTriplet(TDurationControls& Controls, bool On);

// The picker's choice made current: Triplet for the triplet row, then Dotted for the dotted
// row, then the button of Value (0 = whole .. 6); the token as an applied one.
void ChooseCurrentDuration(TDurationControls& Controls, int Row, int Value);

// The rest picture a token shows: 0 (whole) .. 6 (sixty-fourth) for a single letter, dotted or
// triplet, after trimming; -1 (the picture stays) for anything else, a tie included.
int RestGlyphIndex(std::string_view Token);
