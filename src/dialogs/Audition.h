#pragma once
// How a dialog sounds its test notes: the caller (the main window) plays each on its output port
// and waits, processing messages, so a dialog needs no port of its own.

#include <functional>

struct TAuditionNote {
    int Bank = 0;
    int Program = -1; // -1: leave the channel's sound as it is
    int Channel = 0;
    int Note = 60;
    int Velocity = 100;
    int Ms = 250;
};

using TAudition = std::function<void(const TAuditionNote&)>;
