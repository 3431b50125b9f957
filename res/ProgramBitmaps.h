#pragma once
#include "core/drawing/BitmapResources.h"

// The program's own bitmap resources, compiled in. All are 8 bits per pixel with a full
// 256-entry colour table.
constexpr unsigned IDB_WELCOME_STRIP_LEFT = 284;  // 800 x 25, bottom-left strip of the start screen
constexpr unsigned IDB_WELCOME_TITLE = 288;       // 500 x 125, title picture
constexpr unsigned IDB_WELCOME_TITLE_PUSHED = 289; // 500 x 125, title picture while it flashes
constexpr unsigned IDB_WELCOME_STRIP_RIGHT = 387; // 320 x 25, bottom-right strip

const CBitmapResources& ProgramBitmaps();
