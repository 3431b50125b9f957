#pragma once
#include <cstdint>

class CControlSite;
class wxWindow;

// The program's typed view of the demo-figure control's dispatch interface, over the site of
// one control. A wrapper without a control (the class is not registered or its module did not
// load) does nothing: the sample id is -1, and NewFigure changes nothing.
class COrvisto {
public:
    void Attach(CControlSite* site) { m_site = site; }
    CControlSite* GetSite() const { return m_site; }
    // The control's window; nullptr without a control.
    wxWindow* GetWindow() const;

    // The built-in sample index of the figure shown, -1 when none.
    long GetSampleID() const;
    // Whether the control changes its figure by itself (every 2 s).
    void SetInternalTimer(bool on);
    // Shows another figure than lNotThis and the current one; the figure shown afterwards
    // (lNotThis without a control).
    long NewFigure(long lNotThis);

private:
    CControlSite* m_site = nullptr;
};
