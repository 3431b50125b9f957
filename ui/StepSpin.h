#pragma once
#include <functional>

#include <wx/window.h>

// A horizontal pair of arrow buttons that reports a step back (-1, left half) or on (+1,
// right half) at every click; it keeps no position, so a step is never refused.
class CStepSpin : public wxWindow {
public:
    CStepSpin(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetStepHandler(std::function<void(int)> handler) { m_handler = std::move(handler); }
    // A step as a click would give it.
    void Step(int delta);

private:
    void OnPaint(class wxPaintEvent& event);
    void OnLeftDown(class wxMouseEvent& event);

    std::function<void(int)> m_handler;
};
