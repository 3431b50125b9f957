#pragma once
#include "core/numbers/BitFields.h"
#include "core/records/FontRecords.h"

class CPreferences;

// Where figures take their defaults from: the built-in defaults table for records that lack
// style words, the user's preferences for new figure windows and new figure data.

// The preference store figures read and write; the application installs its own at start-up.
// Without one the factory values serve (and user changes are kept for the process only).
// Returns the previous store.
CPreferences* SetFigurePreferences(CPreferences* prefs);

// Factory style words GEN6..GEN9 (4 words) and GEN10..GEN11 (2 words) of the defaults table.
void FactoryFigureStyle2D(DWORD* out);
void FactoryFigureStyle3D(DWORD* out);

// The user's style words of new figure windows (GEN6..GEN9, GEN10..GEN11), and storing a
// figure's words as the new defaults after an Edit Figure dialog.
void UserFigureStyle2D(DWORD* out);
void UserFigureStyle3D(DWORD* out);
void SetUserFigureStyle2D(const DWORD* words);
void SetUserFigureStyle3D(const DWORD* words);

// The figure font of new figure data: preference font 0 converted to a logical font.
LOGFONT DefaultFigureFont();
