#pragma once
#include "res/PixelPicture.h"

// The program's icons, drawn for this program: 32 x 32 pixels.
constexpr int ICON_PROGRAM = 128;     // the program: a two-level atom driven by a light wave
constexpr int ICON_OPEN_SAMPLE = 346; // the Open Sample dialog: an open book with a curve
constexpr int ICON_PICTURE_SIZE = 32;

// The picture of an icon resource; an empty picture for an id without one.
CPixelPicture IconPicture(int iconId);
