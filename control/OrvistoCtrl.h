#pragma once
#include "control/FigSequence.h"
#include "platform/component/ComponentInterfaces.h"

#include <cstdint>
#include <vector>

class COrvistoWnd;
class wxWindow;

// The demo-figure control: shows one of the 24 sample figures, changes it on request or
// every two seconds by itself, and reports clicks to its host through the events Click and
// DblClick. Hosts reach it through IControl and, by dispatch id, through IDispatchById (the
// dispatch interface _DOrvisto); it is made by its class factory and ends through Release.
class COrvistoCtrl final : public IControl, public IDispatchById {
public:
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;
    static constexpr int kTimerPeriod = 2000; // milliseconds

    // Factory entry: a new control, interface iid handed out with one reference.
    static ComResult CreateObject(const CGuid& iid, void** object);

    // IComponent (shared by both interfaces).
    ComResult QueryInterface(const CGuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // IControl.
    ComResult GetClassID(CGuid* clsid) override;
    ComResult GetMiscStatus(std::uint32_t* status) override;
    ComResult CreateControlWindow(wxWindow* parent, std::int32_t id, std::int32_t x,
                                  std::int32_t y, std::int32_t cx, std::int32_t cy) override;
    ComResult DestroyControlWindow() override;
    wxWindow* GetControlWindow() override;
    ComResult Advise(const CGuid& eventIid, IEventSink* sink, std::uint32_t* cookie) override;
    ComResult Unadvise(std::uint32_t cookie) override;
    ComResult DoVerb(std::int32_t verb, wxWindow* parent) override;

    // IDispatchById: _DOrvisto.
    ComResult Invoke(std::int32_t dispid, DispatchKind kind, const CVariant* args,
                     std::int32_t argCount, CVariant* result) override;

    // The properties and methods behind the dispatch ids.
    long GetFigID() const { return m_figs.m_nCurrent; }
    void SetFigID(long value);
    long GetSampleID() const { return m_figs.GetSampleID(); }
    void SetInternalTimer(bool on);
    long NewFig();
    long NewFigure(long lNotThis);
    void AboutBox();
    // The "Properties" verb: the property page in its frame, modally.
    void OnProperties(wxWindow* parent);

    // Window events.
    void OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid);
    void OnTimer(unsigned id);
    void OnShowWindow(bool show);
    void OnButtonDown(int button);
    void OnButtonDblClk(int button);
    void OnButtonUp(int button, bool inside);
    void OnWindowGone();
    void OnResetState();

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    COrvistoWnd* Window() const { return m_wnd; }

    bool m_bTimerOn = false;    // the control advances by itself (InternalTimer)
    unsigned m_nTimerID = 10;   // timer id; the id the window's timer runs under
    CFigSequence m_figs;        // the figure shown and the shuffled order

private:
    COrvistoCtrl();
    ~COrvistoCtrl();

    void InvalidateControl();
    void KillControlTimer();
    void FireEvent(std::int32_t dispid);
    wxWindow* DialogParent() const;

    std::uint32_t m_refs = 1;
    COrvistoWnd* m_wnd = nullptr;
    bool m_modified = false;
    int m_buttonState = 0; // buttons pressed on the control
    int m_dblClkState = 0; // buttons whose press was a double click (no Click on release)
    struct Connection {
        std::uint32_t cookie;
        IEventSink* sink;
    };
    std::vector<Connection> m_sinks;
    std::uint32_t m_nextCookie = 1;
};
