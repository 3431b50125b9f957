#pragma once
#include "core/base/Types.h"

#include <vector>

class CPreferences;
class CToolTipCtrl;
class wxWindow;

// The application's preference store, which the dialog helpers read and write; set by the
// application at start-up (nullptr: positions are neither restored nor stored and tool tips
// are on).
CPreferences* GetAppPreferences();
void SetAppPreferences(CPreferences* preferences);

// Moves the dialog to the position stored in the slot, keeping its size. A position that
// would leave the dialog off every screen is moved back into view on the nearest screen.
void RestoreDialogPos(wxWindow* dialog, int slot);
// Stores the dialog's screen position (its top-left corner) in the slot.
void SaveDialogPos(wxWindow* dialog, int slot);
// Switches the window's own tool tips, and the tool-tip control when given, by the option
// OPT_TOOLTIPS.
void EnableDialogToolTips(wxWindow* window, CToolTipCtrl* tip);

// Where a window of the given size at pos ends up so that it can be reached: unchanged when at
// least a strip of it (min(width, 50) x min(height, 20) pixels of its top) lies on a screen;
// otherwise moved into the screen nearest to it, as far as its size allows. Screens are
// left/top/right/bottom pixel rectangles; with none the position is kept.
CPoint BringIntoView(CPoint pos, CSize size, const std::vector<CRect>& screens);
