#pragma once
#include "core/base/Types.h"

#include <string>

#include <wx/control.h>

// A push button painted in the calculation pane's colours: a button frame (sunken while
// pushed), the inside 2 pixels in filled with the background colour, the text centred in the
// text colour (one pixel up and left unless pushed), a focus rectangle 4 pixels in. A click
// sends wxEVT_BUTTON with the button's id, as a push button does. Outside the calculation
// pane it paints background 0x0070FF and text 0x800000.
class CMgrButton : public wxControl {
public:
    CMgrButton(wxWindow* parent, int id, const std::string& text, const wxPoint& pos,
               const wxSize& size);

    // The colours the pane gives (COLORREF): background and text.
    void SetColours(COLORREF background, COLORREF text);
    bool IsPushed() const { return m_pushed; }
    // A click as the mouse gives it (tests and the keyboard use it too).
    void Click();

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(class wxPaintEvent& e);
    void OnLeftDown(class wxMouseEvent& e);
    void OnLeftUp(class wxMouseEvent& e);
    void OnKey(class wxKeyEvent& e);

    bool m_pushed = false;
    bool m_hasColours = false;
    COLORREF m_background = RGB(0xFF, 0x70, 0x00); // 0x0070FF as a COLORREF
    COLORREF m_text = RGB(0x00, 0x00, 0x80);       // 0x800000 as a COLORREF
};
