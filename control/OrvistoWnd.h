#pragma once
#include <wx/timer.h>
#include <wx/window.h>

class COrvistoCtrl;

// The window of a demo-figure control: a child of a host window, made and destroyed by the
// module. It paints through its control, passes mouse buttons, show and timer events on, and
// holds the control's timer. It tells its control when the host's window destroys it.
class COrvistoWnd : public wxWindow {
public:
    COrvistoWnd(COrvistoCtrl* owner, wxWindow* parent, int id, const wxPoint& pos,
                const wxSize& size);
    ~COrvistoWnd() override;

    // Cuts the link to the control (which is going away) and stops the timer.
    void Detach();
    // Whether an event of this window is being handled (the window must not be deleted then).
    bool InHandler() const { return m_handlerDepth > 0; }
    // Hides the window and deletes it once the event being handled is done.
    void DeleteLater();

    // A timer on this window: starting one with the id of a running one restarts its period
    // (there is only ever one). Returns the id. Milliseconds.
    unsigned SetTimer(unsigned id, int milliseconds);
    // Stops the timer of that id; false when none ran.
    bool KillTimer(unsigned id);
    bool IsTimerRunning() const { return m_timer.IsRunning(); }
    int TimerInterval() const { return m_timer.IsRunning() ? m_timer.GetInterval() : 0; }
    unsigned TimerId() const { return m_timerId; }

private:
    void OnPaint(class wxPaintEvent& event);
    void OnMouse(class wxMouseEvent& event);
    void OnTimer(class wxTimerEvent& event);
    void OnShow(class wxShowEvent& event);

    COrvistoCtrl* m_owner;
    wxTimer m_timer;
    unsigned m_timerId = 0;
    int m_handlerDepth = 0;
    bool m_deleteScheduled = false;
};
