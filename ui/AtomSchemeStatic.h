#pragma once
#include <wx/window.h>

// The Atom Editor's picture area: painted by its pane's DrawSchematic; a right click opens the
// pane's context menu at the click.
class CAtomSchemeStatic : public wxWindow {
public:
    CAtomSchemeStatic(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

private:
    void OnPaint(class wxPaintEvent& event);
    void OnRightDown(class wxMouseEvent& event);
};
