#pragma once
// Test notes of the dialogs, played on the window's output port: the sound first when one is
// asked for, the note for its time (the wait processes messages), then the note off.

#include <functional>

#include "dialogs/Audition.h"

class TMidiOutputPort;

void PlayAudition(TMidiOutputPort& Port, const TAuditionNote& Note, const std::function<void(int Ms)>& Wait);
