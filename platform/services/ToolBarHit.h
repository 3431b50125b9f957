#pragma once
#include <wx/gdicmn.h>

class wxToolBar;

// The command id of the toolbar button at a point of the bar (client pixels); wxID_NONE when
// the point is on no button (a separator, the bar's empty end). wx cannot tell this on GTK, so
// the bar's own items are asked for their places.
int ToolIdAtPoint(wxToolBar* bar, const wxPoint& client);
// The middle of the button of that command id, in client pixels; (-1, -1) when it is not shown.
wxPoint ToolCentre(wxToolBar* bar, int toolId);
