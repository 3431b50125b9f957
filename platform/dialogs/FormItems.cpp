/*
 * Builds a form template's controls under a host window and maps them by template id for lookup,
 * replacement and data exchange. CreateFormItems has to run first: until then the map is empty,
 * and SubclassDlgItem destroys the control it is given.
 */
#include "platform/dialogs/FormItems.h"

#include <wx/textctrl.h>

void CFormItems::CreateFormItems(wxWindow* host) {
    if (m_host || !host)
        return;
    m_host = host;
    MarkCompactWindow(host);
    host->SetFont(CDialog::DialogFont());
    // IDC_STATIC items are created but not mapped, so GetDlgItem cannot find them.
    for (const CDialogItem& item : m_template.items)
        if (wxWindow* w = CreateTemplateItem(host, item); w && item.id != IDC_STATIC)
            m_items[item.id] = w;
}

wxWindow* CFormItems::GetDlgItem(int id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

wxWindow* CFormItems::SubclassDlgItem(int id, wxWindow* control) {
    if (!control)
        return nullptr;
    auto it = m_items.find(id);
    if (it == m_items.end()) {
        control->Destroy();
        return nullptr;
    }
    if (it->second == control)
        return control;
    wxWindow* old = it->second;
    // Everything is copied from the old control before it is destroyed.
    control->SetSize(old->GetRect());
    control->MoveAfterInTabOrder(old);
    control->Enable(old->IsThisEnabled());
    control->Show(old->IsShown());
    MarkCompactWindow(control);
    it->second = control;
    old->Destroy();
    return control;
}

bool CFormItems::UpdateData(bool saveAndValidate) {
    return RunDataExchange(saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}
