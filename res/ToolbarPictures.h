#pragma once
#include "res/PixelPicture.h"

// The pictures of the main toolbar's buttons, compiled in: 16 x 15 pixels each, drawn for this
// program so that each shows what its command does (a page for New, a pulse for Edit Interval,
// level lines with a transition arrow for Edit Transition, ...).
constexpr int TOOLBAR_PICTURE_WIDTH = 16;
constexpr int TOOLBAR_PICTURE_HEIGHT = 15;

// The picture of a toolbar command; an empty picture for a command without one.
CPixelPicture ToolbarPicture(int commandId);
