#pragma once
#include <string>
#include <utility>
#include <vector>

class wxWindow;

// A window whose own tool tips (those it provides for its controls itself) can be switched.
class CToolTipOwner {
public:
    virtual ~CToolTipOwner() = default;
    virtual void EnableToolTips(bool enable) = 0;
};

// The tool tips of one dialog or pane: each tool is a control with its text. Deactivating it
// takes the tips off its controls; activating puts them back.
class CToolTipCtrl {
public:
    bool Create(wxWindow* owner);
    bool AddTool(wxWindow* control, const std::string& text); // Windows-1252
    void Activate(bool active);
    bool IsActive() const { return m_active; }
    wxWindow* GetOwner() const { return m_owner; }

    // The tip a control shows now ("" when none), Windows-1252.
    static std::string ShownTip(const wxWindow* control);

private:
    void Apply(wxWindow* control, const std::string& text) const;

    wxWindow* m_owner = nullptr;
    std::vector<std::pair<wxWindow*, std::string>> m_tools;
    bool m_active = true;
};
