#pragma once
// The pictures of the rest button: a rest of each duration, whole (0) to sixty-fourth (6).

#include <QPixmap>

QPixmap RestPicture(int Index, int Size = 28);
