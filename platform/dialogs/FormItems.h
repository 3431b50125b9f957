#pragma once
#include "platform/dialogs/Dialog.h"

#include <map>

// The controls of a form template laid out inside a pane (a form view): the pane creates them
// from the template in dialog units, addresses them by id and runs its data exchange through
// UpdateData, as a dialog does. The pane window itself is whatever window hosts the form.
class CFormItems : public CItemHost {
public:
    explicit CFormItems(const CDialogTemplate& formTemplate) : m_template(formTemplate) {}

    // Creates the template's controls as children of host (once).
    void CreateFormItems(wxWindow* host);
    bool HasFormItems() const { return m_host != nullptr; }

    wxWindow* GetDlgItem(int id) const override;
    wxWindow* GetHostWindow() const override { return m_host; }
    // Puts control (a child of the host) in the place of the template's control id: same
    // rectangle, tab position, enabled and shown state; the template's control is destroyed.
    // Returns control, or nullptr (control destroyed) when id has no control.
    wxWindow* SubclassDlgItem(int id, wxWindow* control);
    // Runs the data exchange; false after a failure (the focus is then on the failing control).
    bool UpdateData(bool saveAndValidate = true);

    const CDialogTemplate& FormTemplate() const { return m_template; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX) = 0;

private:
    CDialogTemplate m_template;
    wxWindow* m_host = nullptr;
    std::map<int, wxWindow*> m_items;
};
