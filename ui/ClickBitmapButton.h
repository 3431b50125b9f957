#pragma once
#include "core/drawing/BitmapResources.h"

#include <memory>

#include <wx/bitmap.h>
#include <wx/window.h>

// A picture button of two pictures (normal and pushed) that acts on the press of either mouse
// button rather than on the release: it sends its command (its id, as a button event) to its
// parent at once. The pushed state can also be set from outside, as a flash.
class CClickBitmapButton : public wxWindow {
public:
    CClickBitmapButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    // The two pictures from the program's bitmaps; false (and no picture) for one that is
    // missing.
    bool LoadBitmaps(const CBitmapResources& resources, unsigned normalId, unsigned pushedId);
    bool HasPictures() const { return m_normal.IsOk(); }

    bool GetPushed() const { return m_bPushed; }
    void SetPushed(bool pushed);

    // Presses the button as a mouse press does (tests).
    void Press();

private:
    void OnPaint(class wxPaintEvent& event);
    void OnMouseDown(class wxMouseEvent& event);

    wxBitmap m_normal;
    wxBitmap m_pushed;
    bool m_bPushed = false;
};

// The picture of a bitmap resource as a wx bitmap (invalid when there is none).
wxBitmap ResourceBitmap(const CBitmapResources& resources, unsigned id);
