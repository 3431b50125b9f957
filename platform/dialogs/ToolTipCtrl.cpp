/*
 * Keeps controls together with their tip texts, so that Activate can take the tips off and put
 * them back without the caller giving them again. AddTool and Activate both end in Apply, where
 * the active flag decides between setting and removing.
 */
#include "platform/dialogs/ToolTipCtrl.h"

#include "platform/services/Text1252.h"

#include <wx/tooltip.h>
#include <wx/window.h>

bool CToolTipCtrl::Create(wxWindow* owner) {
    m_owner = owner;
    return owner != nullptr;
}

bool CToolTipCtrl::AddTool(wxWindow* control, const std::string& text) {
    if (!control)
        return false;
    m_tools.emplace_back(control, text);
    Apply(control, text);
    return true;
}

void CToolTipCtrl::Activate(bool active) {
    m_active = active;
    // Each remembered control must still exist here, as the pointers are not owned.
    for (const auto& [control, text] : m_tools)
        Apply(control, text);
}

void CToolTipCtrl::Apply(wxWindow* control, const std::string& text) const {
    if (m_active && !text.empty())
        control->SetToolTip(FromCp1252(text));
    else
        control->UnsetToolTip();
}

std::string CToolTipCtrl::ShownTip(const wxWindow* control) {
    if (!control)
        return {};
    const wxToolTip* tip = control->GetToolTip();
    return tip ? ToCp1252(tip->GetTip()) : std::string();
}
