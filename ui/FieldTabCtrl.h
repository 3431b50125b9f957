#pragma once
#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

// The Field Editor's row of tabs ("Amplitude", "Phase", "Detuning"): owner-drawn in the form's
// colours, the selected tab raised. A click on a tab selects it and tells the handler.
class CFieldTabCtrl : public wxWindow {
public:
    CFieldTabCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    int InsertItem(int index, const std::string& text); // Windows-1252
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    std::string GetItemText(int i) const;
    int GetCurSel() const { return m_nSel; }
    // Selects tab i (nothing for an index outside the tabs); the handler is not told.
    int SetCurSel(int i);
    // Rectangle of tab i in the control's client pixels (empty outside the tabs).
    wxRect GetItemRect(int i) const;
    void SetSelChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    // A click at a client point.
    void Click(const wxPoint& p);

private:
    void OnPaint(class wxPaintEvent& event);
    void OnLeftDown(class wxMouseEvent& event);

    std::vector<std::string> m_tabs;
    int m_nSel = -1;
    std::function<void()> m_onChange;
};
