#pragma once
#include "core/base/Types.h"

#include <wx/window.h>

// Two colours side by side in a black frame: the left half in the first, the part right of
// the middle in the second, a black line one pixel wide at the middle.
class CColourSwatch : public wxWindow {
public:
    CColourSwatch(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetColours(COLORREF left, COLORREF right);
    COLORREF GetLeft() const { return m_left; }
    COLORREF GetRight() const { return m_right; }

private:
    void OnPaint(class wxPaintEvent& event);

    COLORREF m_left = RGB(0, 0, 255);
    COLORREF m_right = RGB(0, 255, 0);
};
