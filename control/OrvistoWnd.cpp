/*
 * Connects a wxWidgets child window to its control: paint, mouse, timer and show events are passed
 * on while m_owner is set and dropped once Detach has cleared it. Each handler raises
 * m_handlerDepth for its duration, which InHandler reports. When the window is destroyed with its
 * owner still set, the control is told through OnWindowGone.
 */
#include "control/OrvistoWnd.h"

#include "control/OrvistoApp.h"
#include "control/OrvistoCtrl.h"
#include "platform/drawing/WxDC.h"

#include <wx/dcclient.h>

namespace {

// Counts the depth of event handling while an event of the window runs.
class CHandlerScope {
public:
    explicit CHandlerScope(int& depth) : m_depth(depth) { ++m_depth; }
    // Running in the destructor, the decrement also covers the early returns in the handlers.
    ~CHandlerScope() { --m_depth; }
    CHandlerScope(const CHandlerScope&) = delete;
    CHandlerScope& operator=(const CHandlerScope&) = delete;

private:
    int& m_depth;
};

} // namespace

COrvistoWnd::COrvistoWnd(COrvistoCtrl* owner, wxWindow* parent, int id, const wxPoint& pos,
                         const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_owner(owner), m_timer(this) {
    COrvistoApp::Instance().ObjectCreated();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &COrvistoWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_MIDDLE_UP, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_MIDDLE_DCLICK, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_RIGHT_UP, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_RIGHT_DCLICK, &COrvistoWnd::OnMouse, this);
    Bind(wxEVT_TIMER, &COrvistoWnd::OnTimer, this);
    Bind(wxEVT_SHOW, &COrvistoWnd::OnShow, this);
}

COrvistoWnd::~COrvistoWnd() {
    m_timer.Stop();
    // Null after Detach, so a control that has let go of the window is not called back.
    if (m_owner)
        m_owner->OnWindowGone();
    COrvistoApp::Instance().ObjectDestroyed();
}

void COrvistoWnd::Detach() {
    m_owner = nullptr;
    m_timer.Stop();
}

void COrvistoWnd::DeleteLater() {
    Detach();
    // The owner is already cleared, so the show event that Hide causes does not reach the control.
    Hide();
    if (m_deleteScheduled)
        return;
    m_deleteScheduled = true;
    // Queued on this window: if the host destroys the parent first, the window goes with it
    // and the queued call with the window.
    CallAfter([this] { delete this; });
}

unsigned COrvistoWnd::SetTimer(unsigned id, int milliseconds) {
    m_timer.Stop();
    m_timerId = id;
    m_timer.SetOwner(this, static_cast<int>(id));
    m_timer.Start(milliseconds);
    return id;
}

bool COrvistoWnd::KillTimer(unsigned id) {
    if (!m_timer.IsRunning() || id != m_timerId)
        return false;
    m_timer.Stop();
    return true;
}

void COrvistoWnd::OnPaint(wxPaintEvent&) {
    CHandlerScope scope(m_handlerDepth);
    // A paint handler must create its wxPaintDC even when it draws nothing; otherwise the region
    // may stay invalid and paint events keep coming. That is why it precedes the owner test.
    wxPaintDC dc(this);
    if (!m_owner)
        return;
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(this));
    const wxSize size = GetClientSize();
    const CRect bounds{0, 0, size.x, size.y};
    const wxRect box = GetUpdateRegion().GetBox();
    // Right and bottom are exclusive: x 10 with width 5 gives 10 to 15.
    const CRect invalid{box.x, box.y, box.x + box.width, box.y + box.height};
    m_owner->OnDraw(&cdc, bounds, invalid);
    cdc.Flush();
}

void COrvistoWnd::OnMouse(wxMouseEvent& event) {
    CHandlerScope scope(m_handlerDepth);
    event.Skip();
    if (!m_owner)
        return;
    // Only left, middle and right button events are bound to this handler, so the last branch can
    // only mean the right button.
    int button = 0;
    if (event.LeftDown() || event.LeftUp() || event.LeftDClick())
        button = COrvistoCtrl::kLeftButton;
    else if (event.MiddleDown() || event.MiddleUp() || event.MiddleDClick())
        button = COrvistoCtrl::kMiddleButton;
    else
        button = COrvistoCtrl::kRightButton;
    const wxSize size = GetClientSize();
    const wxPoint p = event.GetPosition();
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
    // The second press of a double click arrives as a DClick event instead of a down event, so
    // each press takes exactly one of the first two branches.
    if (event.ButtonDown())
        m_owner->OnButtonDown(button);
    else if (event.ButtonDClick())
        m_owner->OnButtonDblClk(button);
    else if (event.ButtonUp())
        m_owner->OnButtonUp(button, inside);
}

void COrvistoWnd::OnTimer(wxTimerEvent&) {
    CHandlerScope scope(m_handlerDepth);
    if (m_owner)
        m_owner->OnTimer(m_timerId);
}

void COrvistoWnd::OnShow(wxShowEvent& event) {
    CHandlerScope scope(m_handlerDepth);
    event.Skip();
    if (m_owner)
        m_owner->OnShowWindow(event.IsShown());
}
