#pragma once
#include <wx/gdicmn.h>

class wxWindow;

// The toolkit's scroll bars need room of their own: a scrolled control (a multi-line text
// field) lower or narrower than its bars keeps scrolling but hides the bars, and shows them as
// before once it has room for them again. Call before giving the control that size.
void FitScrollBarsTo(wxWindow* control, const wxSize& size);
