#pragma once
#include "core/BitFields.h"
#include "core/FontRecords.h"

// Where figures take their defaults from: the factory table for records that lack style
// words, the user's preferences for new figure windows.

// Factory style words GEN6..GEN9 (4 words) and GEN10..GEN11 (2 words).
void FactoryFigureStyle2D(DWORD* out);
void FactoryFigureStyle3D(DWORD* out);

// The user's style words of new figure windows (GEN6..GEN9, GEN10..GEN11) and their update
// after an Edit Figure dialog.
void UserFigureStyle2D(DWORD* out);
void UserFigureStyle3D(DWORD* out);
void SetUserFigureStyle2D(const DWORD* words);
void SetUserFigureStyle3D(const DWORD* words);

// The figure font of new figure data: preference font 0 converted to a logical font.
LOGFONT DefaultFigureFont();
