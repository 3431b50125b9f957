#pragma once
#include "core/base/Types.h"

#include <functional>

#include <wx/window.h>

class CDC;

// A dialog that takes clicks on its palette bars in its own coordinates.
class CColorFieldTarget {
public:
    virtual ~CColorFieldTarget() = default;
    // A left click at a point in screen pixels.
    virtual void OnColorFieldClick(const wxPoint& screenPoint) = 0;
};

// A control that shows palette colours: it paints itself through a painter (client pixels,
// the program's palette selected) and hands a left click, in screen coordinates, to its parent
// when that is a CColorFieldTarget, or to its own click handler when one is set.
class CColorField : public wxWindow {
public:
    using Painter = std::function<void(CDC& dc, const CRect& client)>;
    using ClickHandler = std::function<void()>;

    CColorField(wxWindow* parent, int id);

    void SetPainter(Painter painter) { m_painter = std::move(painter); }
    void SetClickHandler(ClickHandler handler) { m_click = std::move(handler); }
    // Repaints at once.
    void RedrawNow();
    // A left click at a client point, as the mouse gives it.
    void Click(const wxPoint& clientPoint);

private:
    void OnPaint(class wxPaintEvent& event);
    void OnLeftDown(class wxMouseEvent& event);

    Painter m_painter;
    ClickHandler m_click;
};
